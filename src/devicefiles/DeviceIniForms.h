#pragma once
#include <QChar>
#include <QString>

#include <cstdint>

// The value forms of a device description file: how a record field becomes a key's text and back.
namespace DeviceIniForms {

// Only the exact text "TRUE" is true.
bool ReadBool(const QString &value);
QString BoolText(bool value);

// A decimal integer, sign allowed, nothing else; false leaves value untouched.
bool ReadInteger(const QString &value, int32_t &result);

// Separator: one character as itself; "#" and two hexadecimal digits give that code; zero or two
// characters give a blank; three or more whose second and third are not hexadecimal give ";".
QChar ReadSeparator(const QString &value);
QString SeparatorText(QChar separator);

// Checksum separator: the first character, a blank when empty; written as the character itself,
// and as an empty value for code 0 so the file never holds a NUL byte.
QChar ReadChecksumSeparator(const QString &value);
QString ChecksumSeparatorText(QChar separator);

}  // namespace DeviceIniForms
