#pragma once
// Operands of the formula editor: the channels in use under display names, the constants and
// variables of the general settings, and the mapping between the stored tokens ("Ch5", "CV0",
// "VV1") and what the editor shows ("Wind", "StsH", "Var2").

#include "logger/model/VkrTypes.h"

#include <QString>
#include <QStringList>

// Entry i of a display list and entry i of its token list belong to the same operand.
struct FormulaOperandLists {
    QStringList slChDisplayNames;  // the operand list: channels in use, in channel order
    QStringList slChNameList;      // "Ch" + channel index
    QStringList slConstDisplayNames;
    QStringList slConstNameList;  // "CV0" .. "CV2"
    QStringList slVarDisplayNames;
    QStringList slVarNameList;  // "VV0" .. "VV2"
};

// The operand lists of a configuration; display names in the marker's language ("DEU": German).
// Every display name reads back from the tokenizer as one operand of its own: blanks, CR, LF,
// brackets, commas and characters that begin an operator become "_"; a name that is empty, equal
// to an operator symbol, reads as a number (or its start, "1e") or is already listed gets "_Ch" + k.
FormulaOperandLists BuildFormulaOperandLists(const tChannelDescList &channels, const QString &sLanguage);

// Splits a stored formula into its blank-ended tokens; text after the last blank and from the
// first zero byte on is ignored.
QStringList SplitStoredFormula(const std::array<uint8_t, RPN_FORMULA_MAX_LEN> &uRPN_Formula);

// Index of a stored token "Ch" + k, "CV" + k or "VV" + k (k in decimal digits), or -1.
int StoredTokenIndex(const QString &sToken, QLatin1StringView prefix);

// Stored tokens to what the editor shows: channels in the operand list, constants and variables
// by their display names; everything else (a channel not in use among them) stays.
QStringList StoredToDisplayTokens(const FormulaOperandLists &lists, const QStringList &slStored);

// Shown tokens to the stored token text, each token followed by one blank ("" for no tokens).
QString DisplayToStoredText(const FormulaOperandLists &lists, const QStringList &slDisplay);

// The tokens of a channel's stored formula sorted by kind: channels, constants, variables, others
// (each list cleared first).
void GetFormulaPara(const ChannelDesc_t &channel, QStringList &slChannels, QStringList &slConsts,
                    QStringList &slVars, QStringList &slOthers);

// The read-only line under the formula: how the tokens will be grouped ("a b + c *" shows
// "((a+b)*c)"); empty for no tokens.
QString FormulaInfixLine(const QStringList &slTokens);

// What inserting operator k puts into the formula: a function symbol with its bracket pattern
// ("sin( )", "if( , , )" by button; "sin()", "if( , , )" by drag), an infix symbol alone.
QString OperatorInsertText(int k, bool bByDrag);
