/*
 * Builds the two settings pages from constant tables, one row per control, and moves values
 * between those controls and a record. Building appends each control to a list in table order, so
 * one index leads from a row to its control when loading, storing and marking. Init hands the
 * record to the telegram and register pages, whereas Load and Store work on the record passed to
 * them. FillChoiceLists belongs before Load, because it resets the checksum choice to its first
 * item. Integers and separators are checked while typing by the same tests that Store applies, so
 * a marked edit is one whose text Store refuses.
 */
#include "devicefiles/TIniDeviceSettings_Frame.h"

#include "core/Win1252.h"
#include "devicefiles/DeviceIniForms.h"
#include "devicefiles/RegisterRows.h"
#include "devicefiles/TModbusRegisterPage.h"
#include "devicefiles/TTeleDataPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <array>
#include <limits>
#include <optional>
#include <variant>

namespace {

// Ties one line edit of the program page to one text member of the record. Load and Store both go
// through the member pointer, so a new row is shown and saved without further code.
struct ProgramRow
{
    const char *control;
    // Holds the untranslated source text; trFrame looks it up when the page is built.
    const char *label;
    QString TIniDevice::*field;
};

// The row order is both the order on the form and the index into m_programControls.
constexpr auto kProgramRows = std::to_array<ProgramRow>({
    {"sName_Edit", QT_TRANSLATE_NOOP("TIniDeviceSettings_Frame", "Name:"), &TIniDevice::sName},
    {"sArtNo_Edit", QT_TRANSLATE_NOOP("TIniDeviceSettings_Frame", "Artikelnummer:"), &TIniDevice::sArtNo},
    {"sPicture_Edit", QT_TRANSLATE_NOOP("TIniDeviceSettings_Frame", "Bild:"), &TIniDevice::sPicture},
    {"sFW_File_Extension_Edit", QT_TRANSLATE_NOOP("TIniDeviceSettings_Frame", "Erweiterung FW file:"),
     &TIniDevice::sFW_File_Extension},
    {"sBaudrate4Bootloader_Edit", QT_TRANSLATE_NOOP("TIniDeviceSettings_Frame", "Baudrate Bootloader:"),
     &TIniDevice::sBaudrate4Bootloader},
    {"sPW4FB_Edit", QT_TRANSLATE_NOOP("TIniDeviceSettings_Frame", "PW Befehl FB:"), &TIniDevice::sPW4FB},
    {"sCmd4SavePara_Edit", QT_TRANSLATE_NOOP("TIniDeviceSettings_Frame", "Befehl zum Speichern:"),
     &TIniDevice::sCmd4SavePara},
    {"sCmdValue4SavePara_Edit", QT_TRANSLATE_NOOP("TIniDeviceSettings_Frame", "Parameterwert Speichern:"),
     &TIniDevice::sCmdValue4SavePara},
    {"sPW4CI_Edit", QT_TRANSLATE_NOOP("TIniDeviceSettings_Frame", "PW Befehl CI:"), &TIniDevice::sPW4CI},
    {"sDisableCI_Edit", QT_TRANSLATE_NOOP("TIniDeviceSettings_Frame", "Disable CI:"), &TIniDevice::sDisableCI},
    {"sMinSV4CI_Edit", QT_TRANSLATE_NOOP("TIniDeviceSettings_Frame", "Min SV Befehl CI:"), &TIniDevice::sMinSV4CI},
    {"sUserManual_DEU_Edit", QT_TRANSLATE_NOOP("TIniDeviceSettings_Frame", "User Manual DEU:"),
     &TIniDevice::sUserManual_DEU},
    {"sUserManual_ENG_Edit", QT_TRANSLATE_NOOP("TIniDeviceSettings_Frame", "User Manual ENG:"),
     &TIniDevice::sUserManual_ENG},
    {"sWebUserManual_DEU_Edit", QT_TRANSLATE_NOOP("TIniDeviceSettings_Frame", "WEB User Manual DEU:"),
     &TIniDevice::sUserManualWeb_DEU},
    {"sWebUserManual_ENG_Edit", QT_TRANSLATE_NOOP("TIniDeviceSettings_Frame", "WEB User Manual ENG:"),
     &TIniDevice::sUserManualWeb_ENG},
    {"ReserSeq_VAREK_Edit", QT_TRANSLATE_NOOP("TIniDeviceSettings_Frame", "Resetsequenz (VAREK):"),
     &TIniDevice::sResetSeq_VAREK},
    {"ReserSeq_MODBUS_RTU_Edit", QT_TRANSLATE_NOOP("TIniDeviceSettings_Frame", "Resetsequenz (MODBUS-RTU):"),
     &TIniDevice::sResetSeq_MODBUS_RTU},
});

using S = TInterpreterSettings;
using SettingsField = std::variant<QString S::*, bool S::*, int32_t S::*, uint8_t S::*, QChar S::*>;

// The values serve as indexes into kGroupTitles and into the box and form arrays of
// buildProtocolPage, so order and count must match there. The position on the page is set
// separately in the grid.
enum class Group { Endekennung, Kommandos, Momentanwerte, Allgemein };

// Kind of control and how its text is read back.
enum class Kind { Text, Flag, Integer, Separator, Checksum };

// Describes one control of the protocol page. Kind and field have to agree, since std::get throws
// for the wrong alternative: Text and Checksum need a QString member, Flag a bool, Separator a
// QChar, Integer an int32_t or uint8_t.
struct ProtocolRow
{
    const char *control;
    const char *label;  // null: the edit joins the previous row
    Group group;
    Kind kind;
    SettingsField field;
    int32_t storeDefault;  // integers: for a text that is no number; separators: for an empty edit
};

// The order matters beyond the layout: a row with a null label joins the latest labelled separator
// row before it. SepChar2InTele_Edit to SepChar4InTele_Edit therefore have to stay behind
// SepChar1InTele_Edit, with no other labelled separator row in between.
constexpr auto kProtocolRows = std::to_array<ProtocolRow>({
    {"Endekennung_Anforderung_Edit", QT_TRANSLATE_NOOP("TIniDeviceSettings_Frame", "Endekennung Anforderung:"), Group::Endekennung, Kind::Text, &S::sEndeKennung, 0},
    {"Endekennung_Antwort_Edit", QT_TRANSLATE_NOOP("TIniDeviceSettings_Frame", "Endekennung Antwort:"), Group::Endekennung, Kind::Text, &S::sEndeKennungAntwort, 0},
    {"Endekennung_Antwort_multilline_Edit", QT_TRANSLATE_NOOP("TIniDeviceSettings_Frame", "Endekennung Anf. mehrz.:"), Group::Endekennung, Kind::Text,
     &S::sEndeKennungAntwortMultiLine, 0},
    {"STX_ETX_Anforderung_CheckBox", QT_TRANSLATE_NOOP("TIniDeviceSettings_Frame", "STX...ETX Anforderung"), Group::Kommandos, Kind::Flag,
     &S::bSTX_ETX_Frame_4_Cmds_Req, 0},
    {"STX_ETX_Antwort_CheckBox", QT_TRANSLATE_NOOP("TIniDeviceSettings_Frame", "STX...ETX Antwort"), Group::Kommandos, Kind::Flag, &S::bSTX_ETX_Frame_4_Cmds_Answer, 0},
    {"ExtendedVarekProtocol_CheckBox", QT_TRANSLATE_NOOP("TIniDeviceSettings_Frame", "erweitertes VAREK Protokoll"), Group::Kommandos, Kind::Flag,
     &S::bExtendedVarekProtocol, 0},
    {"NumCharsPerCmd_Edit", QT_TRANSLATE_NOOP("TIniDeviceSettings_Frame", "Anzahl Zeichen pro Kommando:"), Group::Kommandos, Kind::Integer, &S::iNumCharsPerCmd, 2},
    {"NumDigitsParameter_Edit", QT_TRANSLATE_NOOP("TIniDeviceSettings_Frame", "Anzahl Zeichen Parameter:"), Group::Kommandos, Kind::Integer, &S::iNumDigits_Cmds, 0},
    {"Kommando_Momentanwerte_Edit", QT_TRANSLATE_NOOP("TIniDeviceSettings_Frame", "Kommando Momentanwerte:"), Group::Momentanwerte, Kind::Text,
     &S::sCmdMomentanwerte, 0},
    {"Telegrammnummer_Momentanwerte_Edit", QT_TRANSLATE_NOOP("TIniDeviceSettings_Frame", "Telegrammnr. Momentanwerte:"), Group::Momentanwerte, Kind::Text,
     &S::sTeleNrMomentanwerte, 0},
    {"Anzahl_Stellen_Edit", QT_TRANSLATE_NOOP("TIniDeviceSettings_Frame", "Anzahl Stellen:"), Group::Momentanwerte, Kind::Integer,
     &S::iNumDigits_TeleNrMomentanwerte, 0},
    {"Auto_Telegrammausgabe_CheckBox", QT_TRANSLATE_NOOP("TIniDeviceSettings_Frame", "automatische Telegrammausgabe"), Group::Momentanwerte, Kind::Flag,
     &S::bDeviceWithAutoInstValues, 0},
    {"Telegrammnummer_anhaengen_CheckBox", QT_TRANSLATE_NOOP("TIniDeviceSettings_Frame", "Telegrammnummer anhängen"), Group::Momentanwerte, Kind::Flag,
     &S::bUseTeleNoAutoInstValues, 0},
    {"STX_ETX_Momentanwerttelegramm_CheckBox", QT_TRANSLATE_NOOP("TIniDeviceSettings_Frame", "STX...ETX Momentanwerttelegramm"), Group::Momentanwerte, Kind::Flag,
     &S::bSTX_ETX_Frame_4_InstValues, 0},
    {"Endekennung_Antwort_vor_ETX_CheckBox", QT_TRANSLATE_NOOP("TIniDeviceSettings_Frame", "Endekennung (Antwort) vor ETX"), Group::Momentanwerte, Kind::Flag,
     &S::bSTX_LastChar_4_InstValues, 0},
    {"Warte_auf_Endekennung_Antwort_CheckBox", QT_TRANSLATE_NOOP("TIniDeviceSettings_Frame", "Warte auf Endekennung (Antwort)"), Group::Momentanwerte, Kind::Flag,
     &S::bWait4Endekennung, 0},
    {"SepChar1InTele_Edit", QT_TRANSLATE_NOOP("TIniDeviceSettings_Frame", "Trennzeichen im Telegramm:"), Group::Momentanwerte, Kind::Separator,
     &S::cTrennzeichenTele, ';'},
    {"SepChar2InTele_Edit", nullptr, Group::Momentanwerte, Kind::Separator, &S::cTrennzeichenTele2, 0},
    {"SepChar3InTele_Edit", nullptr, Group::Momentanwerte, Kind::Separator, &S::cTrennzeichenTele3, 0},
    {"SepChar4InTele_Edit", nullptr, Group::Momentanwerte, Kind::Separator, &S::cTrennzeichenTele4, 0},
    {"AufeinanderFolgendeTrennzeichenAls1Trennzeichen_CheckBox", QT_TRANSLATE_NOOP("TIniDeviceSettings_Frame", "Aufeinander folgende Trennzeichen zusammenfassen"),
     Group::Momentanwerte, Kind::Flag, &S::bMultipleSepCharAsOne, 0},
    {"Trennzeichen_Pruefsumme_Edit", QT_TRANSLATE_NOOP("TIniDeviceSettings_Frame", "Trennzeichen Prüfsumme:"), Group::Momentanwerte, Kind::Separator,
     &S::cTrennzeichenPruefsumme, 0},
    {"Trennzeichen_nach_Pruefsumme_CheckBox", QT_TRANSLATE_NOOP("TIniDeviceSettings_Frame", "Trennzeichen nach Prüfsumme"), Group::Momentanwerte, Kind::Flag,
     &S::bSepCharTeleAfterChecksum, 0},
    {"Art_Pruefsumme_ComboBox", QT_TRANSLATE_NOOP("TIniDeviceSettings_Frame", "Art der Prüfsumme:"), Group::Momentanwerte, Kind::Checksum, &S::sChecksumType, 0},
    {"Checksum4TeleOnly_CheckBox", QT_TRANSLATE_NOOP("TIniDeviceSettings_Frame", "Prüfsumme nur für Momentanwerttelegramm"), Group::Momentanwerte, Kind::Flag,
     &S::bChecksum4TeleOnly, 0},
    {"Identifikationsnummer_Edit", QT_TRANSLATE_NOOP("TIniDeviceSettings_Frame", "Identifikationsnummer:"), Group::Allgemein, Kind::Text,
     &S::sIdentifikationsNummer, 0},
    {"Wiederholungen_Edit", QT_TRANSLATE_NOOP("TIniDeviceSettings_Frame", "Wiederholungen:"), Group::Allgemein, Kind::Integer, &S::uNumRetries, 0},
    {"Timeout_Lesen_Edit", QT_TRANSLATE_NOOP("TIniDeviceSettings_Frame", "Timeout Lesen (ms):"), Group::Allgemein, Kind::Integer, &S::iTimeoutRead, 1000},
    {"Timeout_Schreiben_Edit", QT_TRANSLATE_NOOP("TIniDeviceSettings_Frame", "Timeout Schreiben (ms):"), Group::Allgemein, Kind::Integer, &S::iTimeoutWrite, 1000},
    {"Wartezeit_nach_Befehl_Edit", QT_TRANSLATE_NOOP("TIniDeviceSettings_Frame", "Wartezeit nach Ausführung eines Befehls (ms):"), Group::Allgemein, Kind::Integer,
     &S::iDelayTimeAfterCmd, 1000},
    {"PollIntervall_Edit", QT_TRANSLATE_NOOP("TIniDeviceSettings_Frame", "Poll-Intervall (ms):"), Group::Allgemein, Kind::Integer, &S::iPollIntervall, 1000},
    {"AutoPollInstValues_CheckBox", QT_TRANSLATE_NOOP("TIniDeviceSettings_Frame", "Automatisches Pollen der Momentanwerte"), Group::Allgemein, Kind::Flag,
     &S::bPollInstValues, 0},
});
#undef TR

// Indexed by Group, so the titles follow the order of its values.
constexpr std::array<const char *, 4> kGroupTitles = {
    QT_TRANSLATE_NOOP("TIniDeviceSettings_Frame", "Endekennung"),
    QT_TRANSLATE_NOOP("TIniDeviceSettings_Frame", "Kommandos"),
    QT_TRANSLATE_NOOP("TIniDeviceSettings_Frame", "Momentanwerte / Telegramme"),
    QT_TRANSLATE_NOOP("TIniDeviceSettings_Frame", "Allgemein")};

// Translates table texts under the same context name that QT_TRANSLATE_NOOP marks them with; a
// different name here would miss the translations.
QString trFrame(const char *text)
{
    return QCoreApplication::translate("TIniDeviceSettings_Frame", text);
}

// Code 0 stands for "no separator" and becomes an empty text, so the edit does not receive a null
// character.
QString separatorText(QChar c)
{
    return c.unicode() == 0 ? QString() : QString(c);
}

// Both bounds are inclusive; int64_t holds the limits of either integer type without conversion
// trouble.
struct IntegerRange
{
    int64_t lo;
    int64_t hi;
};

// Derives the limits from the member's type: 0 to 255 for uint8_t, the int32_t limits for whatever
// else the variant holds. The result has a meaning for Integer rows only.
IntegerRange rangeOf(const SettingsField &field)
{
    if (std::holds_alternative<uint8_t S::*>(field))
        return {std::numeric_limits<uint8_t>::min(), std::numeric_limits<uint8_t>::max()};
    return {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
}

// A typed integer: its value when the field holds it, the default for a text that is no number,
// nothing for a number the field cannot hold (refused, so the record keeps what it had).
std::optional<int32_t> typedInteger(const QString &text, const ProtocolRow &row)
{
    // Tells a number that could not be read from a text that is no number at all. Being static,
    // the pattern is built once.
    static const QRegularExpression digits(QStringLiteral("^[+-]?[0-9]+$"));
    int32_t value = 0;
    // When ReadInteger fails, the pattern decides. "99999999999" consists of digits and is refused
    // as too large, while "abc" or an empty edit yields the row's default, such as 1000 for
    // Timeout_Lesen_Edit.
    if (!DeviceIniForms::ReadInteger(text, value))
        return digits.match(text.trimmed()).hasMatch() ? std::nullopt : std::optional(row.storeDefault);
    // This check matters for the narrow type: 300 fits an int32_t but exceeds the 255 of a uint8_t
    // field and is refused instead of being cut to 44. For int32_t fields it cannot fail.
    const IntegerRange range = rangeOf(row.field);
    if (value < range.lo || value > range.hi)
        return std::nullopt;
    return value;
}

// Sets property, colour and tool tip together, and a call with refused false clears colour and
// tool tip again, so the caller can run it on every text change without tracking the former state.
void markRefused(QLineEdit *edit, bool refused, const QString &reason)
{
    edit->setProperty("refused", refused);
    edit->setStyleSheet(refused ? QStringLiteral("background: rgb(255, 200, 200);") : QString());
    edit->setToolTip(refused ? reason : QString());
}

// Asks whether the character has a place in the code page; only the success of the conversion
// counts and the resulting byte is dropped.
bool encodable(QChar c)
{
    char byte = 0;
    return Win1252::encodeChar(c, byte);
}

}  // namespace

// Creates the pages before the tabs. The pages have no parent at first; addTab puts them under the
// tab widget, which then owns them. Choice lists stay empty and no record is bound until
// FillChoiceLists and Init are called.
TIniDeviceSettings_Frame::TIniDeviceSettings_Frame(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("IniDeviceSettings_Frame1"));
    TeleData_DeviceTester_PageControl = new QTabWidget(this);
    TeleData_DeviceTester_PageControl->setObjectName(QStringLiteral("TeleData_DeviceTester_PageControl"));
    TeleData_TabSheet = new TTeleDataPage;
    MODBUS_RTU_TabSheet = new TModbusRegisterPage;
    // Also sets Art_Pruefsumme_ComboBox, which FillChoiceLists and loadChecksumType use without a
    // null check.
    DeviceTesterSettings_TabSheet = buildProtocolPage();
    VarekDeviceUtility_TabSheet = buildProgramPage();
    TeleData_DeviceTester_PageControl->addTab(TeleData_TabSheet, tr("Telegramme (VAREK)"));
    TeleData_DeviceTester_PageControl->addTab(MODBUS_RTU_TabSheet, QStringLiteral("MODBUS-RTU"));
    TeleData_DeviceTester_PageControl->addTab(DeviceTesterSettings_TabSheet, tr("DeviceTester Einstellungen"));
    TeleData_DeviceTester_PageControl->addTab(VarekDeviceUtility_TabSheet, tr("VarekDeviceUtility Einstellungen"));
    // The first tab added becomes the current one, so the protocol page has to be selected
    // explicitly.
    TeleData_DeviceTester_PageControl->setCurrentWidget(DeviceTesterSettings_TabSheet);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(TeleData_DeviceTester_PageControl);
}

// Creates one edit per table row and appends it at the row's index, which Load and Store rely on
// when they cast the entry back to QLineEdit.
QWidget *TIniDeviceSettings_Frame::buildProgramPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("VarekDeviceUtility_TabSheet"));
    auto *form = new QFormLayout(page);
    for (const ProgramRow &row : kProgramRows) {
        auto *edit = new QLineEdit(page);
        edit->setObjectName(QLatin1String(row.control));
        // The limit also applies to setText, so a longer text from a record is already shortened
        // when it is shown.
        edit->setMaxLength(TEXT255_MAX_LEN);
        edit->setMinimumWidth(420);
        form->addRow(trFrame(row.label), edit);
        m_programControls.append(edit);
    }
    return page;
}

// Runs once through the table, creates the control that fits each row's kind and places it in the
// box of its group. Each row appends exactly one control, the joined ones included, which keeps
// m_protocolControls parallel to the table.
QWidget *TIniDeviceSettings_Frame::buildProtocolPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("DeviceTesterSettings_TabSheet"));
    std::array<QFormLayout *, 4> forms{};
    std::array<QGroupBox *, 4> boxes{};
    for (std::size_t g = 0; g < boxes.size(); ++g) {
        boxes[g] = new QGroupBox(trFrame(kGroupTitles[g]), page);
        forms[g] = new QFormLayout(boxes[g]);
    }
    // Layout of the latest labelled separator row. It is null until such a row has been met, so
    // the table must not begin its separators with a row that lacks a label.
    QHBoxLayout *joined = nullptr;
    for (std::size_t i = 0; i < kProtocolRows.size(); ++i) {
        const ProtocolRow &row = kProtocolRows[i];
        QWidget *parent = boxes[std::size_t(row.group)];
        QWidget *control = nullptr;
        switch (row.kind) {
        case Kind::Flag: control = new QCheckBox(trFrame(row.label), parent); break;
        // The box is kept in a member because its items are filled later and may gain an extra one
        // on loading.
        case Kind::Checksum:
            Art_Pruefsumme_ComboBox = new QComboBox(parent);
            control = Art_Pruefsumme_ComboBox;
            break;
        case Kind::Text:
        case Kind::Integer:
        case Kind::Separator: {
            auto *edit = new QLineEdit(parent);
            edit->setMaxLength(TEXT255_MAX_LEN);
            if (row.kind == Kind::Separator) {
                edit->setMaximumWidth(36);
                // The row index is captured by value, since the loop variable is gone when the
                // signal arrives. The handler finds the edit through m_protocolControls, which is
                // filled further down; no text is set before that, so it cannot run too early.
                connect(edit, &QLineEdit::textChanged, this, [this, i] { markSeparator(int(i)); });
            } else if (row.kind == Kind::Integer) {
                connect(edit, &QLineEdit::textChanged, this, [this, i] { markInteger(int(i)); });
            }
            control = edit;
            break;
        }
        }
        control->setObjectName(QLatin1String(row.control));
        m_protocolControls.append(control);
        QFormLayout *form = forms[std::size_t(row.group)];
        // The last item of the joined layout is the stretch, so inserting at count - 1 puts the
        // edit in front of it. After the first separator the layout holds edit and stretch, count
        // 2, and the second edit goes to position 1; the third goes to position 2.
        if (!row.label) {
            joined->insertWidget(joined->count() - 1, control);
        } else if (row.kind == Kind::Separator) {
            // Each labelled separator gets a layout of its own, even when no later row joins it.
            // The stretch keeps the narrow edits at the left.
            joined = new QHBoxLayout;
            joined->addWidget(control);
            joined->addStretch();
            form->addRow(trFrame(row.label), joined);
        } else if (row.kind == Kind::Flag) {
            // A check box carries its label itself, so it takes the whole row instead of the field
            // column.
            form->addRow(control);
        } else {
            form->addRow(trFrame(row.label), control);
        }
    }
    // Three boxes are stacked in the left column, and the box for Momentanwerte spans the same
    // three rows in the right one.
    auto *grid = new QGridLayout(page);
    grid->addWidget(boxes[std::size_t(Group::Endekennung)], 0, 0);
    grid->addWidget(boxes[std::size_t(Group::Kommandos)], 1, 0);
    grid->addWidget(boxes[std::size_t(Group::Allgemein)], 2, 0);
    grid->addWidget(boxes[std::size_t(Group::Momentanwerte)], 0, 1, 3, 1);
    // The empty fourth row takes up the spare height, so the boxes are not stretched apart in a
    // tall window.
    grid->setRowStretch(3, 1);
    // Sized for every row, though only separator rows use their entry, so that the row index fits
    // here as well and Load can assign by index.
    m_loadedSeparatorTexts = QStringList(int(kProtocolRows.size()));
    return page;
}

// Replaces the items and goes back to the first one, so a call after Load loses the shown checksum
// type and Store would then write the first item's text.
void TIniDeviceSettings_Frame::FillChoiceLists()
{
    // Clearing and adding items changes the current index; the blocker keeps these steps from
    // being signalled as choices until the function ends.
    const QSignalBlocker block(Art_Pruefsumme_ComboBox);
    Art_Pruefsumme_ComboBox->clear();
    for (int t = enNO_CHECKSUM; t <= enQXV_CHECKSUM; ++t)
        Art_Pruefsumme_ComboBox->addItem(ChecksumTypeName(t));
    Art_Pruefsumme_ComboBox->setCurrentIndex(0);
    TeleData_TabSheet->FillChoiceLists();
    MODBUS_RTU_TabSheet->FillChoiceLists();
}

// Keeps the pointer without taking ownership, so the record has to stay in place while it is
// bound. The controls of the two settings pages are not touched; Load fills them.
void TIniDeviceSettings_Frame::Init(TIniDevice *pIniDev)
{
    m_device = pIniDev;
    TeleData_TabSheet->Init(pIniDev);
    MODBUS_RTU_TabSheet->Init(pIniDev);
}

// First drops what an earlier record added behind the fixed items, then looks for the type and
// appends it if it is absent. With n fixed items an unknown type gets index n, and the next load
// removes it again.
void TIniDeviceSettings_Frame::loadChecksumType(const QString &type)
{
    // A type the list does not know is shown as an extra item, so a store writes it back unchanged.
    while (Art_Pruefsumme_ComboBox->count() > NUM_INTERPRETER_CHECKSUM_TYPES)
        Art_Pruefsumme_ComboBox->removeItem(Art_Pruefsumme_ComboBox->count() - 1);
    // The case has to match too; otherwise a type that differs only in case would select the
    // list's spelling and be stored in that form.
    int item = Art_Pruefsumme_ComboBox->findText(type, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (item < 0) {
        Art_Pruefsumme_ComboBox->addItem(type);
        item = Art_Pruefsumme_ComboBox->count() - 1;
    }
    Art_Pruefsumme_ComboBox->setCurrentIndex(item);
}

// Fills the controls by row index. Setting a new text emits textChanged, so the marks of integer
// and separator edits are brought up to date by the load itself.
void TIniDeviceSettings_Frame::Load(const TIniDevice &device)
{
    for (std::size_t i = 0; i < kProgramRows.size(); ++i)
        static_cast<QLineEdit *>(m_programControls[int(i)])->setText(device.*kProgramRows[i].field);

    const TInterpreterSettings &s = device.DevicePara.InterpreterSettings;
    for (std::size_t i = 0; i < kProtocolRows.size(); ++i) {
        const ProtocolRow &row = kProtocolRows[i];
        QWidget *control = m_protocolControls[int(i)];
        switch (row.kind) {
        case Kind::Text: static_cast<QLineEdit *>(control)->setText(s.*std::get<QString S::*>(row.field)); break;
        case Kind::Flag: static_cast<QCheckBox *>(control)->setChecked(s.*std::get<bool S::*>(row.field)); break;
        case Kind::Integer: {
            // The variant tells which integer type the member has; asking std::get for the other
            // one would throw.
            const QString text = std::holds_alternative<uint8_t S::*>(row.field)
                                     ? QString::number(s.*std::get<uint8_t S::*>(row.field))
                                     : QString::number(s.*std::get<int32_t S::*>(row.field));
            static_cast<QLineEdit *>(control)->setText(text);
            break;
        }
        case Kind::Separator: {
            const QString text = separatorText(s.*std::get<QChar S::*>(row.field));
            // Store compares the edit with this copy. A loaded code 0 shows as an empty text, and
            // the copy lets it stay code 0 rather than turn into the row's default.
            m_loadedSeparatorTexts[int(i)] = text;
            static_cast<QLineEdit *>(control)->setText(text);
            break;
        }
        case Kind::Checksum: loadChecksumType(s.*std::get<QString S::*>(row.field)); break;
        }
    }
    // This call passes no record, so the telegram page depends on the one given to Init, which
    // therefore has to come before Load.
    TeleData_TabSheet->LoadTelegrams();
}

// Writes back row by row into the given record and leaves a field as it is when its text is
// refused. Nothing is reported to the caller; the marks on the edits are the only sign of a
// refusal.
void TIniDeviceSettings_Frame::Store(TIniDevice &device)
{
    for (std::size_t i = 0; i < kProgramRows.size(); ++i)
        device.*kProgramRows[i].field = CutText255(static_cast<QLineEdit *>(m_programControls[int(i)])->text());

    TInterpreterSettings &s = device.DevicePara.InterpreterSettings;
    for (std::size_t i = 0; i < kProtocolRows.size(); ++i) {
        const ProtocolRow &row = kProtocolRows[i];
        QWidget *control = m_protocolControls[int(i)];
        // Null for check boxes and the combo box; only the cases whose control is a line edit use
        // it.
        const auto *edit = qobject_cast<QLineEdit *>(control);
        switch (row.kind) {
        case Kind::Text: s.*std::get<QString S::*>(row.field) = CutText255(edit->text()); break;
        case Kind::Flag: s.*std::get<bool S::*>(row.field) = static_cast<QCheckBox *>(control)->isChecked(); break;
        case Kind::Integer: {
            // An empty result leaves the switch before the assignment, so the record keeps its
            // number while the edit still shows the refused text.
            const std::optional<int32_t> value = typedInteger(edit->text(), row);
            if (!value)
                break;
            // The cast loses nothing, because typedInteger has already limited the value to 0 to
            // 255 for this type.
            if (std::holds_alternative<uint8_t S::*>(row.field))
                s.*std::get<uint8_t S::*>(row.field) = static_cast<uint8_t>(*value);
            else
                s.*std::get<int32_t S::*>(row.field) = *value;
            break;
        }
        case Kind::Separator: {
            // An untouched edit keeps the loaded character, code 0 included; a character the file's
            // code page cannot hold is refused.
            const QString text = edit->text();
            QChar &field = s.*std::get<QChar S::*>(row.field);
            if (text == m_loadedSeparatorTexts[int(i)])
                break;
            // An edit that was emptied gets the row's default: clearing a loaded "," in
            // SepChar1InTele_Edit stores ";", in the other separator edits code 0. Of a longer
            // text only the first character is stored.
            if (text.isEmpty())
                field = QChar(char16_t(row.storeDefault));
            else if (encodable(text.at(0)))
                field = text.at(0);
            break;
        }
        // Takes the text and not the index, so the extra item of an unknown type needs no special
        // case.
        case Kind::Checksum: s.*std::get<QString S::*>(row.field) = CutText255(Art_Pruefsumme_ComboBox->currentText()); break;
        }
    }
    RegisterRows::MakeListsParallel(s.ModbusRTU);
}

// Runs on every change of a separator edit. An empty edit is not marked, as it has a valid meaning
// for Store, and testing for it first also protects the access to the first character.
void TIniDeviceSettings_Frame::markSeparator(int row)
{
    auto *edit = static_cast<QLineEdit *>(m_protocolControls[row]);
    markRefused(edit, !edit->text().isEmpty() && !encodable(edit->text().at(0)),
                tr("Dieses Zeichen kann in der Datei nicht gespeichert werden!"));
}

// Uses typedInteger just as Store does, so mark and refusal agree. A text such as "abc" stays
// unmarked because it is replaced by the default; only a number outside the field's range is
// marked.
void TIniDeviceSettings_Frame::markInteger(int row)
{
    auto *edit = static_cast<QLineEdit *>(m_protocolControls[row]);
    const IntegerRange range = rangeOf(kProtocolRows[std::size_t(row)].field);
    // The tool tip names the limits of the field's own type, for example 0 and 255 for a uint8_t
    // member.
    markRefused(edit, !typedInteger(edit->text(), kProtocolRows[std::size_t(row)]),
                tr("Der Wert muss eine Zahl von %1 bis %2 sein und wird nicht übernommen!")
                    .arg(range.lo)
                    .arg(range.hi));
}
