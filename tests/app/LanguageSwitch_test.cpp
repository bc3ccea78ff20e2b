// The language switch over every window of the program, with the built modules in a program folder
// of the test's own.
#include "app/AboutMail.h"
#include "app/AppTestSupport.h"
#include "app/TAbout_Form.h"
#include "core/Tx83Names.h"
#include "core/TypesUnit.h"
#include "devicefiles/DescriptionForms.h"
#include "terminal/TerminalForms.h"
#include "terminal/TTerminal_Form.h"
#include "ui/Language.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>

namespace {

using TextMap = QMap<QString, QString>;

// The window and the control, by their names; unnamed containers between them do not count.
QString keyOf(const QWidget *w)
{
    QStringList path;
    for (const QObject *o = w; o; o = o->parent())
        if (!o->objectName().isEmpty() && !o->objectName().startsWith(QLatin1String("qt_")))
            path.prepend(o->objectName());
    return path.join(QLatin1Char('/')) + QLatin1Char('@') + QString::fromLatin1(w->metaObject()->className());
}

void add(TextMap &texts, const QString &key, const QString &text)
{
    if (!text.trimmed().isEmpty())
        texts.insert(key, text);
}

void collectItemTexts(TextMap &texts, const QString &key, QWidget *w)
{
    if (auto *tabs = qobject_cast<QTabWidget *>(w))
        for (int i = 0; i < tabs->count(); ++i)
            add(texts, key + QStringLiteral(":tab%1").arg(i), tabs->tabText(i));
    if (auto *combo = qobject_cast<QComboBox *>(w))
        for (int i = 0; i < combo->count(); ++i)
            add(texts, key + QStringLiteral(":item%1").arg(i), combo->itemText(i));
    if (auto *list = qobject_cast<QListWidget *>(w))
        for (int i = 0; i < list->count(); ++i)
            add(texts, key + QStringLiteral(":item%1").arg(i), list->item(i)->text());
    if (auto *table = qobject_cast<QTableWidget *>(w)) {
        for (int c = 0; c < table->columnCount(); ++c)
            if (table->horizontalHeaderItem(c))
                add(texts, key + QStringLiteral(":header%1").arg(c), table->horizontalHeaderItem(c)->text());
        for (int r = 0; r < table->rowCount(); ++r)
            for (int c = 0; c < table->columnCount(); ++c)
                if (table->item(r, c))
                    add(texts, key + QStringLiteral(":cell%1,%2").arg(r).arg(c), table->item(r, c)->text());
    }
    if (auto *tree = qobject_cast<QTreeWidget *>(w)) {
        for (int c = 0; c < tree->columnCount(); ++c)
            add(texts, key + QStringLiteral(":header%1").arg(c), tree->headerItem()->text(c));
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            add(texts, key + QStringLiteral(":top%1").arg(i), tree->topLevelItem(i)->text(0));
    }
}

// Every text a user reads in every top-level window: titles, labels, buttons, groups, tabs,
// actions, headers, tooltips and list entries.
TextMap WindowTexts()
{
    TextMap texts;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        QList<QWidget *> widgets = window->findChildren<QWidget *>();
        widgets.prepend(window);
        for (QWidget *w : widgets) {
            const QString key = keyOf(w);
            if (w->isWindow())
                add(texts, key + QStringLiteral(":title"), w->windowTitle());
            if (auto *b = qobject_cast<QAbstractButton *>(w))
                add(texts, key + QStringLiteral(":text"), b->text());
            if (auto *l = qobject_cast<QLabel *>(w))
                add(texts, key + QStringLiteral(":text"), l->text());
            if (auto *g = qobject_cast<QGroupBox *>(w))
                add(texts, key + QStringLiteral(":title"), g->title());
            add(texts, key + QStringLiteral(":tip"), w->toolTip());
            for (QAction *a : w->actions()) {
                add(texts, key + QStringLiteral(":action:") + a->objectName() + a->text(), a->text());
            }
            collectItemTexts(texts, key, w);
        }
    }
    return texts;
}

// Texts that read the same in both languages, or are names and values rather than words.
bool SameInBothLanguages(const QString &text)
{
    // Already English in the base, or names; "keine Pruefsumme" is a word of the description files.
    static const QStringList same = {
        "Terminal", "Abort", "OK", "Ok", "Status", "Info", "VKR Config", "German", "English", "Test",
        "Device Init-Files", "Port:", "Transaction ID:", "Protocol ID:", "Unit ID:", "Ethernet",
        "Modbus over TCP/IP", "[ms]", "Varek Device Utility", "Ethernet (Telnet)", "serial port (COMx)",
        "Start:", "Device: ", "Save", "Delete", "Delete all", "Set default description", "Copy properties",
        "float", "text", "int", "int(hex)", "int(bin)", "CR LF", "LF CR", "VAREK >> MODBUS-RTU",
        "MODBUS Device Identification", "Object Id", "Object Name / Description", "Category",
        "Object Length", "Object Value", "keine Pruefsumme", "FLOAT", "DOUBLE", "IniDevicesInfoForm"};
    if (same.contains(text))
        return true;
    // Rows of the marker-chosen tables that read the same in both.
    for (int i = 0; i < TX83_TypeID_List_DEU.Count(); ++i)
        if (text == TX83_TypeID_List_DEU.Text(i) && text == TX83_TypeID_List_ENG.Text(i))
            return true;
    for (int i = 0; i < TX83_UnitID_List_DEU.Count(); ++i)
        if (text == TX83_UnitID_List_DEU.Text(i) && text == TX83_UnitID_List_ENG.Text(i))
            return true;
    for (const char *c : aMODBUS_FCT_CODES_DESC)
        if (text == QLatin1String(c))
            return true;
    for (const char *c : aMODBUS_READ_DEV_ID_CODES_DESC)
        if (text == QLatin1String(c))
            return true;
    static const QRegularExpression noWords(QStringLiteral("^[^A-Za-zÄÖÜäöüß]*$"));
    static const QRegularExpression names(QStringLiteral(
        "^([0-9A-F]{1,4}|COM\\d+|V\\d+(\\.\\d+)*|web:  .*|Email: .*|MODBUS.*|VAREK|ASCII|TX83|ROTRONIC.*|ELKA.*|[A-Z]{1,3}\\d*)$"));
    return noWords.match(text).hasMatch() || names.match(text).hasMatch();
}

class LanguageSwitch : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        for (const char *ext : {"ENG", "DEU"})
            CopyModule(ext, ext);
    }
    void TearDown() override
    {
        // The next test builds its windows in the German base texts again.
        if (!CurrentLanguageModule().isEmpty() && MainForm)
            MainForm->SwitchLanguage(QStringLiteral("DEU"));
        DestroyDescriptionForms();
        DestroyTerminalForms();
        AppFixture::TearDown();
    }

    void CopyModule(const char *ext, const char *as)
    {
        const QString target = ProgramFile(QStringLiteral("VarekDeviceUtility.") + QLatin1String(as));
        QFile::remove(target);
        ASSERT_TRUE(QFile::copy(QStringLiteral(VDU_PROGRAM_DIR "/VarekDeviceUtility.") + QLatin1String(ext), target));
    }

    // All windows, as the program creates them at start.
    TMainForm &StartAll()
    {
        TMainForm &main = Start();
        CreateTerminalForms();
        CreateDescriptionForms(main.IniDeviceList);
        return main;
    }
};

TEST_F(LanguageSwitch, EnglishLeavesNoGermanTextAndGermanRestoresTheStartTexts)
{
    TMainForm &main = StartAll();
    const TextMap german = WindowTexts();
    ASSERT_GT(german.size(), 100);

    main.English_ToolButtonClick();
    EXPECT_EQ(Language(), "ENG");
    const TextMap english = WindowTexts();
    QStringList stillGerman;
    for (auto it = english.cbegin(); it != english.cend(); ++it)
        if (german.value(it.key()) == it.value() && !SameInBothLanguages(it.value()))
            stillGerman.append(it.key() + QStringLiteral(" = ") + it.value());
    EXPECT_TRUE(stillGerman.isEmpty()) << stillGerman.join(QLatin1Char('\n')).toStdString();

    main.German_ToolButtonClick();
    EXPECT_EQ(Language(), "DEU");
    const TextMap back = WindowTexts();
    QStringList changed;
    for (auto it = german.cbegin(); it != german.cend(); ++it)
        if (back.contains(it.key()) && back.value(it.key()) != it.value())
            changed.append(it.key() + QStringLiteral(": ") + it.value() + QStringLiteral(" -> ") + back.value(it.key()));
    EXPECT_TRUE(changed.isEmpty()) << changed.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
