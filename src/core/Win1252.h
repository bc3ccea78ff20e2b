#pragma once
#include <QByteArray>
#include <QChar>
#include <QString>

// The one Windows-1252 codec of the program. Files and instruments speak Windows-1252; the five
// undefined bytes map to the C1 controls U+0081, U+008D, U+008F, U+0090, U+009D and back, so every
// byte string survives decode and encode unchanged.
namespace Win1252 {

QChar toUnicode(unsigned char byte);
QString toUnicode(const QByteArray &bytes);

// Returns false in *ok (when given) if a character has no Windows-1252 byte; such characters become '?'.
QByteArray fromUnicode(const QString &text, bool *ok = nullptr);
bool encodeChar(QChar ch, char &byte);

}  // namespace Win1252
