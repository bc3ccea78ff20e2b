#include "ui/Language.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>
#include <QWidget>

#include <memory>

namespace {
// The language in force; touched on the main thread only.
std::unique_ptr<QTranslator> g_module;
std::unique_ptr<QTranslator> g_qtTexts;
QString g_modulePath;

QString qtTextsName(const QString &name)
{
    return name.startsWith(QLatin1String("EN")) ? QStringLiteral("qtbase_en") : QStringLiteral("qtbase_de");
}

// Qt's own dialog texts ("Ja"/"Nein") of the language, when Debian's translations are installed.
void loadQtTexts(const QString &name)
{
    if (g_qtTexts)
        QCoreApplication::removeTranslator(g_qtTexts.get());
    auto qtTexts = std::make_unique<QTranslator>();
    if (qtTexts->load(qtTextsName(name), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        g_qtTexts = std::move(qtTexts);
        QCoreApplication::installTranslator(g_qtTexts.get());
    } else {
        g_qtTexts.reset();
    }
}
}  // namespace

QString Language()
{
    return QCoreApplication::translate("Language", "DEU");
}

QString LanguageModuleFile(const QString &programFile, const QString &name)
{
    QString base = programFile;
    if (base.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        base.chop(4);
    return base + QLatin1Char('.') + name;
}

QString FindLanguageModule(const QString &programFile, const QString &name)
{
    if (name.isEmpty())
        return {};
    for (const QString &candidate : {name, name.left(2)}) {
        const QString file = LanguageModuleFile(programFile, candidate);
        if (QFileInfo(file).isFile())
            return file;
    }
    return {};
}

bool LoadNewResourceModule(const QString &programFile, const QString &name)
{
    const QString file = FindLanguageModule(programFile, name);
    // QTranslator's own name search would cut "X.EN" at the dot and try "X.qm": we load only the
    // exact file found above.
    auto module = std::make_unique<QTranslator>();
    if (file.isEmpty() || !module->load(file))
        return false;
    if (g_module)
        QCoreApplication::removeTranslator(g_module.get());
    g_module = std::move(module);
    g_modulePath = file;
    QCoreApplication::installTranslator(g_module.get());
    loadQtTexts(name);
    return true;
}

bool LoadStartupLanguage(const QString &programFile, const QLocale &system)
{
    if (LoadNewResourceModule(programFile, StartupLanguageName(system)))
        return true;
    // The German base texts speak, and Qt's own buttons with them.
    loadQtTexts(QStringLiteral("DEU"));
    return false;
}

QString CurrentLanguageModule()
{
    return g_modulePath;
}

QString StartupLanguageName(const QLocale &locale)
{
    switch (locale.language()) {
    case QLocale::German: return QStringLiteral("DEU");
    case QLocale::English: return QStringLiteral("ENG");
    default: return {};
    }
}

void ReinitializeForms()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->windowType() == Qt::Desktop)
            continue;
        QEvent event(QEvent::LanguageChange);
        QCoreApplication::sendEvent(w, &event);
    }
}
