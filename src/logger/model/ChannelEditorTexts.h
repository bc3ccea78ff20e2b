/*
 * Turns an entry id or a control name into the caption to display. Two constant tables hold the
 * German texts, and each has a lookup function that walks its table and has Qt translate the text
 * found. QT_TRANSLATE_NOOP merely marks a literal for the translation tools; the translation
 * itself happens at the time of the call, so a language installed later takes effect the next time
 * a caption is fetched. Captions already set on a widget do not change by themselves.
 */
#pragma once
// Texts of our own in the channel settings windows, for the maker to confirm: captions the windows
// leave to the language modules and the marks of refused entries. German base texts; English
// comes from the language module.

#include <QCoreApplication>
#include <QString>

// The values serve as keys into ChannelEditorTexts. A new one needs a row there, as nothing checks
// at compile time that each has one; without a row the lookup returns an empty text.
enum class ChannelEditorText {
    FormulaCaption,
    FormulaInsertOperand,
    FormulaInsertConstant,
    FormulaInsertVariable,
    FormulaInsertOperator,
    FormulaGroupingLabel,
    FormulaCheckCaption,
    RefusedNumber,
    // Its message speaks of a permitted range, so it fits a text that does read as a number;
    // RefusedNumber fits one that does not.
    RefusedRange,
};

struct ChannelEditorTextRow {
    ChannelEditorText id;
    // Serves as both the default display text and the key for its translation: after a change of
    // wording, translations made for the old text are no longer found.
    const char *text;
};

// Rows are found by id, so their order is free. Being inline constexpr, the table is one object
// shared by all source files that include it.
inline constexpr ChannelEditorTextRow ChannelEditorTexts[] = {
    {ChannelEditorText::FormulaCaption, QT_TRANSLATE_NOOP("ChannelEditor", "Formel eingeben")},
    {ChannelEditorText::FormulaInsertOperand, QT_TRANSLATE_NOOP("ChannelEditor", "Kanal einfügen")},
    {ChannelEditorText::FormulaInsertConstant, QT_TRANSLATE_NOOP("ChannelEditor", "Konstante einfügen")},
    {ChannelEditorText::FormulaInsertVariable, QT_TRANSLATE_NOOP("ChannelEditor", "Variable einfügen")},
    {ChannelEditorText::FormulaInsertOperator, QT_TRANSLATE_NOOP("ChannelEditor", "Operator einfügen")},
    {ChannelEditorText::FormulaGroupingLabel, QT_TRANSLATE_NOOP("ChannelEditor", "Auswertung:")},
    {ChannelEditorText::FormulaCheckCaption, QT_TRANSLATE_NOOP("ChannelEditor", "Formelprüfung")},
    {ChannelEditorText::RefusedNumber, QT_TRANSLATE_NOOP("ChannelEditor", "Keine gültige Zahl: der Wert bleibt unverändert.")},
    {ChannelEditorText::RefusedRange,
     QT_TRANSLATE_NOOP("ChannelEditor", "Der Wert liegt außerhalb des erlaubten Bereichs und bleibt unverändert.")},
};

inline QString ChannelEditorTextOf(ChannelEditorText id)
{
    // The context "ChannelEditor" has to match the one in the table's macros, or the translation
    // is not found. Without a matching translation Qt returns the German text itself, so an
    // untranslated entry is still readable.
    for (const ChannelEditorTextRow &row : ChannelEditorTexts)
        if (row.id == id)
            return QCoreApplication::translate("ChannelEditor", row.text);
    return {};
}

// Captions of the channel settings frame's labels and check boxes, by control name.
struct ChSettingsCaptionRow {
    // Must equal the control's name letter for letter, as used in the groups of
    // ChSettingsVisibility.cpp; a renamed control would lose its caption without any message.
    const char *control;
    const char *caption;
};

// Has rows for labels and check boxes; edits, combo boxes and buttons have none, so asking for
// "ChDesc_Polynom_Edit" gives an empty text while "ChDesc_Polynom_PreText_Label" gives "Polynom:"
// or its translation.
inline constexpr ChSettingsCaptionRow ChSettingsCaptions[] = {
    {"ChDesc_ArchivationOnOff_CheckBox", QT_TRANSLATE_NOOP("ChannelEditor", "Archivierung")},
    {"ChDesc_ActivationOnOff_CheckBox", QT_TRANSLATE_NOOP("ChannelEditor", "Kanal aktiv")},
    {"ChDesc_Name_ger_PreText_Label", QT_TRANSLATE_NOOP("ChannelEditor", "Name (deutsch):")},
    {"ChDesc_Unit_ger_PreText_Label", QT_TRANSLATE_NOOP("ChannelEditor", "Einheit (deutsch):")},
    {"ChDesc_Name_eng_PreText_Label", QT_TRANSLATE_NOOP("ChannelEditor", "Name (englisch):")},
    {"ChDesc_Unit_eng_PreText_Label", QT_TRANSLATE_NOOP("ChannelEditor", "Einheit (englisch):")},
    {"ChDesc_TX83_Unit_PreText_Label", QT_TRANSLATE_NOOP("ChannelEditor", "Ausgabeeinheit:")},
    {"ChDesc_MaxVal_PreText_Label", QT_TRANSLATE_NOOP("ChannelEditor", "Maximum:")},
    {"ChDesc_MaxValDev_PreText_Label", QT_TRANSLATE_NOOP("ChannelEditor", "Toleranz MAX [%]:")},
    {"ChDesc_MinVal_PreText_Label", QT_TRANSLATE_NOOP("ChannelEditor", "Minimum:")},
    {"ChDesc_MinValDev_PreText_Label", QT_TRANSLATE_NOOP("ChannelEditor", "Toleranz MIN [%]:")},
    {"ChDesc_ChType_PreText_Label", QT_TRANSLATE_NOOP("ChannelEditor", "Kanaltyp:")},
    {"ChDesc_TX83_Types_PreText_Label", QT_TRANSLATE_NOOP("ChannelEditor", "Messgröße:")},
    {"ChDesc_StoreIntervall_PreText_Label", QT_TRANSLATE_NOOP("ChannelEditor", "Speicherintervall:")},
    {"ChDesc_TotalDigits_PreText_Label", QT_TRANSLATE_NOOP("ChannelEditor", "Stellen gesamt:")},
    {"ChDesc_PostDigits_PreText_Label", QT_TRANSLATE_NOOP("ChannelEditor", "Nachkommastellen:")},
    {"ChDesc_SensorSupply_PreText_Label", QT_TRANSLATE_NOOP("ChannelEditor", "Sensorversorgung:")},
    {"ChDesc_SensorSupply_PreDelay_PreText_Label", QT_TRANSLATE_NOOP("ChannelEditor", "Vorlaufzeit:")},
    {"ChDesc_PreScale_PreText_Label", QT_TRANSLATE_NOOP("ChannelEditor", "Vorskalierung:")},
    {"ChDesc_MaxCntVal_PreText_Label", QT_TRANSLATE_NOOP("ChannelEditor", "Max. Zählerstand:")},
    {"ChDesc_AdcChannel_PreText_Label", QT_TRANSLATE_NOOP("ChannelEditor", "Eingang:")},
    {"ChDesc_MeasIntervall_PreText_Label", QT_TRANSLATE_NOOP("ChannelEditor", "Messintervall:")},
    {"ChDesc_AdcPT100_PreText_Label", QT_TRANSLATE_NOOP("ChannelEditor", "PT100-Strom:")},
    {"ChDesc_AdcChannelType_PreText_Label", QT_TRANSLATE_NOOP("ChannelEditor", "Messbereich:")},
    {"ChDesc_VarekSyncSerType_PreText_Label", QT_TRANSLATE_NOOP("ChannelEditor", "Sync.-seriell:")},
    {"ChDesc_Master_ModbusRegAddr_Label", QT_TRANSLATE_NOOP("ChannelEditor", "Modbus-Register (Master):")},
    {"ChDesc_TeleStartPos_PreText_Label", QT_TRANSLATE_NOOP("ChannelEditor", "Telegramm Startposition:")},
    {"ChDesc_TeleLen_PreText_Label", QT_TRANSLATE_NOOP("ChannelEditor", "Telegramm Länge:")},
    {"ChDesc_TelePostDotLen_PreText_Label", QT_TRANSLATE_NOOP("ChannelEditor", "Telegramm Nachkommastellen:")},
    {"ChDesc_SepChar_PreText_Label", QT_TRANSLATE_NOOP("ChannelEditor", "Trennzeichen:")},
    {"ChDesc_ModbusRegAddr_Label", QT_TRANSLATE_NOOP("ChannelEditor", "Modbus-Register:")},
    {"ChDesc_ModbusDataType_Label", QT_TRANSLATE_NOOP("ChannelEditor", "Modbus-Datentyp:")},
    {"ChDesc_ModbusByteOrder_Label", QT_TRANSLATE_NOOP("ChannelEditor", "Modbus-Bytefolge:")},
    {"ChDesc_DevDescIndex_PreText_Label", QT_TRANSLATE_NOOP("ChannelEditor", "Geräteindex:")},
    {"ChDesc_WS_WD_Index_PreText_Label", QT_TRANSLATE_NOOP("ChannelEditor", "Verknüpfter Kanal:")},
    {"ChDesc_Arch_Index_PreText_Label", QT_TRANSLATE_NOOP("ChannelEditor", "Archivindex:")},
    {"ChDesc_TeleType_Label", QT_TRANSLATE_NOOP("ChannelEditor", "Telegramm-Werttyp:")},
    {"ChDesc_WebCtrlType_Label", QT_TRANSLATE_NOOP("ChannelEditor", "Web-Anzeige:")},
    {"ChDesc_TeleInput_TX83_Unit_PreText_Label", QT_TRANSLATE_NOOP("ChannelEditor", "Telegramm-Einheit:")},
    {"ChDesc_Polynom_PreText_Label", QT_TRANSLATE_NOOP("ChannelEditor", "Polynom:")},
    {"ChDesc_RPN_Formula_PreText_Label", QT_TRANSLATE_NOOP("ChannelEditor", "Formel:")},
};

inline QString ChSettingsCaptionOf(const char *control)
{
    // Wrapping both names in views compares their characters; comparing the two pointers would
    // fail for equal names stored at different addresses. The comparison is case-sensitive.
    for (const ChSettingsCaptionRow &row : ChSettingsCaptions)
        if (QLatin1StringView(row.control) == QLatin1StringView(control))
            return QCoreApplication::translate("ChannelEditor", row.caption);
    return {};
}
