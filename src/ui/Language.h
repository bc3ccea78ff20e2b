#pragma once
#include <QLocale>
#include <QString>

class QWidget;

// The language marker of the user interface: the resource text "DEU", which the English module
// turns into "ENG". Code that picks German or English tables compares it with "DEU".
QString Language();
inline bool IsGermanLanguage() { return Language() == QLatin1String("DEU"); }

// The module file of a language beside the program: the program file with "." + name appended,
// an ".exe" extension (any case) replaced.
QString LanguageModuleFile(const QString &programFile, const QString &name);
// The module that would load: name first, then its first two letters; empty when neither exists.
QString FindLanguageModule(const QString &programFile, const QString &name);
// Makes the module of name the source of all texts, releasing the previous one, and loads Qt's own
// dialog texts of that language. False (and nothing changed) when no module file exists.
bool LoadNewResourceModule(const QString &programFile, const QString &name);
// The path of the module in force; empty while the German base texts speak.
QString CurrentLanguageModule();
// The module name chosen at start from the system language: German "DEU", English of any
// country "ENG", empty for any other language (the German base texts stay).
QString StartupLanguageName(const QLocale &locale);
// The language at start: the module of the system language (StartupLanguageName); without one the
// German base texts speak and Qt's own dialog texts are German too. True when a module loaded.
bool LoadStartupLanguage(const QString &programFile, const QLocale &system);
// Every existing window re-applies its texts now (not at the next event loop pass).
void ReinitializeForms();

// A window's texts as its construction set them, re-applied in the current language: titles,
// labels, buttons, group titles, tabs, actions, headers, tooltips and list entries. Texts the window
// changed since are left to it, it rebuilds them itself. The contexts tried are the window's class
// and the classes of the frames on the way to each control.
void RetranslateFormTexts(QWidget *window);
