/*
 * Switches the language marker and gathers what the windows show, so that a text left in German
 * can be found. SetLanguage installs a translator that answers a single lookup; WindowTexts walks
 * the widgets and files non-blank texts under keys made from object names and positions. A test
 * takes one map per language with the same windows open, and StillGerman reports the entries equal
 * in both unless SameInBothLanguages accepts them. Entries are matched by key alone, so object
 * names and item order must not differ between the two walks.
 */
#include "support/TestLanguage.h"

#include "core/Tx83Names.h"
#include "core/TypesUnit.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
#include <QTabWidget>
#include <QTableWidget>
#include <QTranslator>
#include <QTreeWidget>

#include <cstring>
#include <memory>

namespace {

class TMarkerTranslator : public QTranslator
{
public:
    explicit TMarkerTranslator(QString marker) : m_marker(std::move(marker)) {}
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        // One lookup is answered. The null string returned for the rest makes Qt go on to the
        // translators installed earlier and at last to the source text; an empty but non-null
        // string would blank those texts.
        if (context && source && std::strcmp(context, "Language") == 0 && std::strcmp(source, "DEU") == 0)
            return m_marker;
        return {};
    }
    // A translator without loaded data counts as empty by default, and Qt sends no LanguageChange
    // event when an empty one is installed.
    bool isEmpty() const override { return false; }

private:
    QString m_marker;
};

// Qt keeps only a raw pointer to an installed translator, so this owns it for as long as it is in
// use. Null after SetLanguage("DEU").
std::unique_ptr<TMarkerTranslator> g_marker;

// The texts the English module keeps as they are: its translator judged them English already.
const QSet<QString> &KeptByTheEnglishModule()
{
    // Read once, at the first call, and kept for the rest of the run. If the file cannot be opened
    // the set stays empty, and texts must then pass by the other rules.
    static const QSet<QString> kept = [] {
        QSet<QString> texts;
        QFile file(QStringLiteral(VDU_ENGLISH_TS));
        if (!file.open(QIODevice::ReadOnly))
            return texts;
        QXmlStreamReader xml(&file);
        QString source;
        // Within a message the source element comes before its translation, so source holds the
        // text to compare with when the translation is reached. A parse error also ends the loop,
        // and the texts found up to there are kept.
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("source"))
                source = xml.readElementText();
            else if (xml.name() == QLatin1String("translation") && xml.readElementText() == source)
                texts.insert(source);
        }
        return texts;
    }();
    return kept;
}

// Drops blank texts. A key that comes twice keeps the later text.
void add(TextMap &texts, const QString &key, const QString &text)
{
    if (!text.trimmed().isEmpty())
        texts.insert(key, text);
}

// The key grows with the depth: the tooltip in column 1 of the second child of top-level node 0
// ends in ":node0/1,1:tip".
void addTreeItem(TextMap &texts, const QString &key, const QTreeWidgetItem *item)
{
    for (int c = 0; c < item->columnCount(); ++c) {
        add(texts, key + QStringLiteral(",%1").arg(c), item->text(c));
        add(texts, key + QStringLiteral(",%1:tip").arg(c), item->toolTip(c));
    }
    for (int i = 0; i < item->childCount(); ++i)
        addTreeItem(texts, key + QStringLiteral("/%1").arg(i), item->child(i));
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
    // A header or cell that was never set has no item object, hence the null checks.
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
            addTreeItem(texts, key + QStringLiteral(":node%1").arg(i), tree->topLevelItem(i));
    }
}

}  // namespace

void SetLanguage(const QString &marker)
{
    if (g_marker)
        QCoreApplication::removeTranslator(g_marker.get());
    g_marker.reset();
    // The lookup's source text is itself "DEU", so German needs no translator here.
    if (marker == QLatin1String("DEU"))
        return;
    g_marker = std::make_unique<TMarkerTranslator>(marker);
    QCoreApplication::installTranslator(g_marker.get());
}

QString WidgetKey(const QWidget *w)
{
    QStringList path;
    // Walks up to the outermost parent and prepends, so a QLineEdit named edName in frmMain gives
    // "frmMain/edName@QLineEdit". Unnamed siblings of one class share a key.
    for (const QObject *o = w; o; o = o->parent())
        if (!o->objectName().isEmpty() && !o->objectName().startsWith(QLatin1String("qt_")))
            path.prepend(o->objectName());
    return path.join(QLatin1Char('/')) + QLatin1Char('@') + QString::fromLatin1(w->metaObject()->className());
}

TextMap WindowTexts()
{
    TextMap texts;
    // Hidden windows are included. A dialog with a parent is met twice, as a top-level widget and
    // among its parent's children, but both visits give the same keys.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        QList<QWidget *> widgets = window->findChildren<QWidget *>();
        widgets.prepend(window);
        for (QWidget *w : widgets) {
            const QString key = WidgetKey(w);
            if (w->isWindow())
                add(texts, key + QStringLiteral(":title"), w->windowTitle());
            if (auto *b = qobject_cast<QAbstractButton *>(w))
                add(texts, key + QStringLiteral(":text"), b->text());
            if (auto *l = qobject_cast<QLabel *>(w))
                add(texts, key + QStringLiteral(":text"), l->text());
            if (auto *g = qobject_cast<QGroupBox *>(w))
                add(texts, key + QStringLiteral(":title"), g->title());
            add(texts, key + QStringLiteral(":tip"), w->toolTip());
            for (QAction *a : w->actions())
                add(texts, key + QStringLiteral(":action:") + a->objectName() + a->text(), a->text());
            collectItemTexts(texts, key, w);
        }
    }
    return texts;
}

// Goes from fixed lists to patterns and stops at the first that accepts. Two patterns cut off an
// addition and ask again about the rest; that text is shorter each time, so the recursion ends.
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
        "Object Length", "Object Value", "keine Pruefsumme", "FLOAT", "DOUBLE", "IniDevicesInfoForm", "Reset",
        "Information",
        // Names of the maker's register table that its English rows keep.
        "Sensorstatus", "Life-Counter", "Fastboot",
        // The series editor's line types, shown by their pen-style names in both languages.
        "psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear", "psInsideFrame", "psUserStyle",
        "psAlternate"};
    if (same.contains(text) || KeptByTheEnglishModule().contains(text))
        return true;
    // Values with their units, and framings such as "8N1".
    static const QRegularExpression values(QStringLiteral(
        "^([+-]*[0-9][0-9,.]*\\s?(ms|s|min|h|Bd|V|mV|mA|µA|Bit)?( switched)?( [+-][0-9]+V)?|\\d[NOESM]\\d)$"));
    // Accepts "9600 Bd", "1,5 mA" and "8N1", for example; the anchors demand that the whole text
    // fits.
    if (values.match(text).hasMatch())
        return true;
    // A register as the register lists show it: its name, then its address.
    static const QRegularExpression withAddress(QStringLiteral("^(.+) \\(\\d+\\)$"));
    // "Status (4001)" is judged as "Status", and that answer is final.
    if (const auto m = withAddress.match(text); m.hasMatch())
        return SameInBothLanguages(m.captured(1));
    // A tree node's hint: its text, then its slots and supply.
    static const QRegularExpression withSlot(QStringLiteral("^(.+?)\\s+\\[(Device|Channel)\\d+\\].*$"));
    // "Info  [Channel2] 12V" is judged as "Info": the lazy group leaves the spaces before the
    // bracket to the pattern after it.
    if (const auto m = withSlot.match(text); m.hasMatch())
        return SameInBothLanguages(m.captured(1));
    // Rows of the marker-chosen tables that read the same in both.
    for (int i = 0; i < TX83_TypeID_List_DEU.Count(); ++i)
        if (text == TX83_TypeID_List_DEU.Text(i) && text == TX83_TypeID_List_ENG.Text(i))
            return true;
    // Row i is compared with row i under the German count, so both lists must keep the same order
    // and length.
    for (int i = 0; i < TX83_UnitID_List_DEU.Count(); ++i)
        if (text == TX83_UnitID_List_DEU.Text(i) && text == TX83_UnitID_List_ENG.Text(i))
            return true;
    for (const char *c : aMODBUS_FCT_CODES_DESC)
        if (text == QLatin1String(c))
            return true;
    for (const char *c : aMODBUS_READ_DEV_ID_CODES_DESC)
        if (text == QLatin1String(c))
            return true;
    // Units that are symbols.
    static const QRegularExpression units(QStringLiteral("^\\[(m/s|°C?|hPa|k?Lux|mm/[hd]|SYNOP|m|ms|g/m\\^3)\\]$"));
    if (units.match(text).hasMatch())
        return true;
    // A text without letters, such as "12:30" or "---", has nothing to translate.
    static const QRegularExpression noWords(QStringLiteral("^[^A-Za-zÄÖÜäöüß]*$"));
    // Accepts "COM12", "V1.2.3" and "HH:MM:SS", among others. One to three capitals pass as a name
    // whatever they mean, and so do up to four capital hex digits.
    static const QRegularExpression names(QStringLiteral(
        "^([0-9A-F]{1,4}|0x[0-9A-F]+|mm\\d+|[DMYHSX]{2,3}([.: ][DMYHSX]{2,3})*|CRLF|LFCR|COM\\d+|Terminal \\(.*\\)|V\\d+(\\.\\d+)*|web:  .*|Email: .*|MODBUS.*|VAREK|ASCII|TX83|ROTRONIC.*|ELKA.*|[A-Z]{1,3}\\d*)$"));
    return noWords.match(text).hasMatch() || names.match(text).hasMatch();
}

QStringList StillGerman(const TextMap &german, const TextMap &english)
{
    QStringList still;
    // A key missing from german yields a null string, which equals no text from WindowTexts
    // because blank ones were dropped; such an entry is not reported.
    for (auto it = english.cbegin(); it != english.cend(); ++it)
        if (german.value(it.key()) == it.value() && !SameInBothLanguages(it.value()))
            still.append(it.key() + QStringLiteral(" = ") + it.value());
    return still;
}

QStringList ChangedTexts(const TextMap &before, const TextMap &after)
{
    QStringList changed;
    // Only keys present in both maps are compared, so a control that came or went is no change.
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (after.contains(it.key()) && after.value(it.key()) != it.value())
            changed.append(it.key() + QStringLiteral(": ") + it.value() + QStringLiteral(" -> ") + after.value(it.key()));
    return changed;
}
