#pragma once
// The channel formula language: infix text as the user writes it, reverse Polish tokens as the
// logger evaluates them. Operators have no precedence: infix operators group strictly from the
// left ("a+b*c" is (a+b)*c), as stored formulas and the logger's evaluation rely on.
// The converters never fail: unknown texts are operands, a missing operand shows as "?", stray
// brackets are absorbed and surplus operands dropped; whether a formula is sound is judged by
// CheckFormulaForOk (FormulaCheck.h).

#include <QString>
#include <QStringList>

// Index of the first operator whose symbol equals the text exactly (case-sensitive) and whose kind
// is allowed (function kind, infix kind), or -1.
int IsOperator(const QString &sText, bool bFuncAllowed, bool bInfixAllowed);

// Index of the longest operator symbol that begins at the 1-based position iStart of the text, or
// -1; a function symbol counts only when "(" follows it. Equally long matches go to the lower row.
int IsOperator2(const QString &sText, qsizetype iStart, bool bFuncAllowed, bool bInfixAllowed);

// Splits an infix text into operands, operators, brackets and commas (the list is cleared first).
// Blanks, CR and LF are dropped; an operand is a maximal run of characters at which no operator,
// bracket or comma begins, so "-" is always the two-operand minus ("1e-3" is "1e" "-" "3").
void SeperateExpr(const QString &sExpr, QStringList &slTokens);

// Infix text to RPN tokens, one per entry (cleared first). Returns 0.
int Infix_2_RPN(const QString &sFormula, QStringList &slOut);

// RPN tokens to a fully parenthesised infix text without blanks ("Ch1 Ch2 + 2 *" gives
// "((Ch1+Ch2)*2)"). An empty list leaves sFormula as it was. Returns 0.
int RPN_2_Infix(const QStringList &slTokens, QString &sFormula);

// A number as the logger reads it from a formula: digits with an optional fraction and exponent.
bool IsFormulaNumber(const QString &sToken);
// A number, or what the tokenizer leaves of one before the sign of its exponent ("1e" of "1e-3").
bool IsFormulaNumberPart(const QString &sToken);

// Help text of operator k in the language of the marker ("DEU": German, else English).
QString OperatorHelpText(int k, const QString &sLanguage);
