/*
 * Shows one settings record as a tree in which a setting is a name node with its value as a child
 * node below it. SetInterpreterDetails discards the old tree and builds a new one, handing a
 * parent node down to the helpers in the unnamed namespace, which hang their nodes below it.
 * Modbus registers and format lists become numbered groups, with a placeholder node when a list is
 * empty. The tree holds plain texts and keeps no link to the record, so a later change to the
 * settings shows after the next call of SetInterpreterDetails.
 */
#include "terminal/TInterpreterInfo_Form.h"

#include "core/FieldCodecs.h"
#include "core/Win1252.h"
#include "ui/Language.h"

#include <QEvent>
#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <array>

namespace {

// Indexed directly by uDataType, so the order must match the type codes: 1 gives "U8", 9 gives
// "FLOAT", 10 gives "DOUBLE", and 0 gives an empty text.
constexpr std::array<const char *, 11> kDataTypeNames = {"",    "U8",  "S8",  "U16", "S16",  "U32",
                                                         "S32", "U64", "S64", "FLOAT", "DOUBLE"};

QString boolText(bool b) { return b ? QStringLiteral("TRUE") : QStringLiteral("FALSE"); }

// The parent owns the new item and deletes it with itself, so the returned pointer serves for
// adding children and must not be kept past the next clear of the tree.
QTreeWidgetItem *node(QTreeWidgetItem *parent, const QString &text)
{
    auto *item = new QTreeWidgetItem(parent);
    item->setText(0, text);
    return item;
}

// The inner call creates the name node and the outer one hangs the value below it, so the value
// becomes visible once the name node is expanded.
void valueNode(QTreeWidgetItem *parent, const QString &name, const QString &value) { node(node(parent, name), value); }
void valueNode(QTreeWidgetItem *parent, const QString &name, int64_t value)
{
    valueNode(parent, name, QString::number(value));
}
void boolNode(QTreeWidgetItem *parent, const QString &name, bool value) { valueNode(parent, name, boolText(value)); }

// Entries are numbered from 0 in list order: two entries give the nodes "0" and "1", each with a
// "Format" node that holds the entry's text.
void formatEntries(QTreeWidgetItem *parent, const QString &name, const QStringList &entries)
{
    QTreeWidgetItem *group = node(parent, name);
    if (entries.isEmpty()) {
        // A free function has no tr() of its own, so the form's translation context is named
        // explicitly.
        node(group, TInterpreterInfo_Form::tr("keine Definitionen"));
        return;
    }
    for (qsizetype i = 0; i < entries.size(); ++i)
        valueNode(node(group, QString::number(i)), QStringLiteral("Format"), entries[i]);
}

void registerNodes(QTreeWidgetItem *parent, const TModbusRTU_Interpreter &m)
{
    QTreeWidgetItem *modbus = node(parent, QStringLiteral("MODBUS-RTU"));
    valueNode(modbus, TInterpreterInfo_Form::tr("Slave Adresse"), m.iSlaveAddress);
    QTreeWidgetItem *regs = node(modbus, TInterpreterInfo_Form::tr("Register"));
    // The slave address above is shown even when no register is defined; the early return leaves
    // the placeholder as the group's sole child.
    if (m.aRegisterDef.isEmpty()) {
        node(regs, TInterpreterInfo_Form::tr("keine Register definiert"));
        return;
    }
    for (qsizetype i = 0; i < m.aRegisterDef.size(); ++i) {
        const TModbusRTU_RegisterDef &r = m.aRegisterDef[i];
        QTreeWidgetItem *reg = node(regs, QString::number(i));
        valueNode(reg, TInterpreterInfo_Form::tr("Name"), r.sName);
        valueNode(reg, TInterpreterInfo_Form::tr("Parametername"), r.sParaName);
        valueNode(reg, TInterpreterInfo_Form::tr("Einheit"), r.sUnit);
        valueNode(reg, TInterpreterInfo_Form::tr("Adresse"), r.uRegAddr);
        valueNode(reg, TInterpreterInfo_Form::tr("Multiplikator"), r.iMultiplikator);
        // The bounds check keeps a type code of 11 or more from reading past the name table; such
        // a register shows an empty data type.
        valueNode(reg, TInterpreterInfo_Form::tr("Datentyp"),
                  r.uDataType < kDataTypeNames.size() ? QLatin1String(kDataTypeNames[r.uDataType]) : QString());
        valueNode(reg, TInterpreterInfo_Form::tr("Bytereihenfolge"), r.sByteOrder);
    }
}

}  // namespace

QString TerminatorAsHex(const QString &terminator)
{
    QString chars;
    // Resolves the stored escape notation first, so that the loop below sees the real characters
    // and not their spelling.
    ParseString(terminator, chars);
    QString out;
    // The conversion yields one byte per character, and the cast to uint8_t keeps bytes from 0x80
    // up from turning negative where char is signed. A tab is byte 9, becomes "9", is padded to
    // "09" and is added as "#09". An empty terminator gives an empty result.
    for (const char byte : Win1252::fromUnicode(chars))
        out += QLatin1Char('#') + QString::number(uint8_t(byte), 16).toUpper().rightJustified(2, QLatin1Char('0'));
    return out;
}

TInterpreterInfo_Form::TInterpreterInfo_Form(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("InterpreterInfo_Form"));
    setWindowTitle(tr("Protokolleinstellungen"));
    resize(535, 348);
    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setIndentation(19);
    auto *layout = new QVBoxLayout(this);
    // Without margins the tree fills the whole dialog and follows its size.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(TreeView1);
    RetranslateUi();
}

void TInterpreterInfo_Form::SetInterpreterDetails(const TInterpreterSettings &s)
{
    // Deletes the items of an earlier call, so repeated calls replace the tree instead of adding a
    // second root.
    TreeView1->clear();
    auto *root = new QTreeWidgetItem(TreeView1);
    root->setText(0, tr("Interpreter: ") + s.sInterpreter);
    valueNode(root, tr("Endekennung"), TerminatorAsHex(s.sEndeKennung));
    valueNode(root, tr("Endekennung (Antwort)"), TerminatorAsHex(s.sEndeKennungAntwort));
    boolNode(root, tr("STX...ETX Rahmen für Befehle"), s.bSTX_ETX_Frame_4_Cmds_Req);
    boolNode(root, tr("STX...ETX Rahmen für Antworten"), s.bSTX_ETX_Frame_4_Cmds_Answer);
    valueNode(root, tr("Befehl (Momentanwerte)"), s.sCmdMomentanwerte);
    valueNode(root, tr("Telegrammnummer (Momentanwerte)"), s.sTeleNrMomentanwerte);
    valueNode(root, tr("Trennzeichen (Momentanwerte)"), QString(s.cTrennzeichenTele));
    valueNode(root, tr("Trennzeichen Prüfsumme (Momentanwerte)"), QString(s.cTrennzeichenPruefsumme));
    valueNode(root, tr("Checksumme"), s.sChecksumType);
    boolNode(root, tr("STX...ETX Rahmen für Momentanwerte"), s.bSTX_ETX_Frame_4_InstValues);
    boolNode(root, tr("aufeinander folgende Trennzeichen als 1 Trennzeichen"), s.bMultipleSepCharAsOne);
    boolNode(root, tr("Checksumme nur für Momentanwerte"), s.bChecksum4TeleOnly);
    boolNode(root, tr("Pollen der Momentanwerte"), s.bPollInstValues);
    boolNode(root, tr("Sensor mit selbstständiger Telegrammausgabe"), s.bDeviceWithAutoInstValues);
    valueNode(root, tr("Poll-Intervall"), s.iPollIntervall);
    valueNode(root, tr("Timeout Lesen"), s.iTimeoutRead);
    valueNode(root, tr("Timeout Schreiben"), s.iTimeoutWrite);
    valueNode(root, tr("Anzahl Zeichen für Befehl"), s.iNumCharsPerCmd);
    valueNode(root, tr("Anzahl Wiederholungen"), s.uNumRetries);
    registerNodes(root, s.ModbusRTU);
    QTreeWidgetItem *mbap = node(root, QStringLiteral("MODBUS-MBAP Header"));
    valueNode(mbap, QStringLiteral("Transaction ID"), s.ModbusMBAP_Header.uTransaction_ID);
    valueNode(mbap, QStringLiteral("Protocol ID"), s.ModbusMBAP_Header.uProtocol_ID);
    valueNode(mbap, QStringLiteral("Unit ID"), s.ModbusMBAP_Header.uUnit_ID);
    formatEntries(root, tr("Momentanwerttelegramm"), s.aConfigInstValues);
    formatEntries(root, tr("Befehle"), s.aConfigCmds);
    // Expands the first level alone; the values and groups below stay folded until the user opens
    // them.
    root->setExpanded(true);
}

void TInterpreterInfo_Form::RetranslateUi()
{
    RetranslateFormTexts(this);
}

void TInterpreterInfo_Form::changeEvent(QEvent *event)
{
    // Qt sends this event when a translator is installed or removed. The event goes on to QDialog
    // in either case, so the default handling still runs.
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    QDialog::changeEvent(event);
}
