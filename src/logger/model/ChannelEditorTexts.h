#pragma once
// Texts of our own in the channel settings windows, for the maker to confirm: captions the windows
// leave to the language modules and the marks of refused entries. German base texts; English
// comes from the language module.

#include <QCoreApplication>
#include <QString>

enum class ChannelEditorText {
    FormulaCaption,
    FormulaInsertOperand,
    FormulaInsertConstant,
    FormulaInsertVariable,
    FormulaInsertOperator,
    FormulaGroupingLabel,
    FormulaCheckCaption,
    RefusedNumber,
    RefusedRange,
};

struct ChannelEditorTextRow {
    ChannelEditorText id;
    const char *text;
};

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
    for (const ChannelEditorTextRow &row : ChannelEditorTexts)
        if (row.id == id)
            return QCoreApplication::translate("ChannelEditor", row.text);
    return {};
}
