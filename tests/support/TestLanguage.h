#pragma once
#include <QMap>
#include <QString>
#include <QStringList>

class QWidget;

// Puts the language marker to marker ("DEU", "ENG") without a module file, for tests of code that
// picks German or English tables; "DEU" takes the stand-in away again.
void SetLanguage(const QString &marker);

// The language walker: every text a user reads, keyed by where it stands, so that the texts of two
// languages can be laid side by side.
using TextMap = QMap<QString, QString>;

// The window and the control, by their names; unnamed containers between them do not count.
QString WidgetKey(const QWidget *w);
// Every text of every top-level window: titles, labels, buttons, groups, tabs, actions, headers,
// tooltips, list, table and tree entries (the whole tree).
TextMap WindowTexts();
// Texts that read the same in both languages, or are names and values rather than words.
bool SameInBothLanguages(const QString &text);
// "key = text" for every English text that still reads as its German one at the same place.
QStringList StillGerman(const TextMap &german, const TextMap &english);
// "key: before -> after" for every text of before that reads otherwise in after.
QStringList ChangedTexts(const TextMap &before, const TextMap &after);
