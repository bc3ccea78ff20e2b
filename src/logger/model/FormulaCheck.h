#pragma once
// The check the formula editor runs on OK. The converters accept anything, so a formula with a
// missing or surplus operand or a misspelt name would otherwise reach the logger unnoticed; these
// findings are warnings the user may override. A token text the channel record cannot hold (over
// 128 bytes, or a character Windows-1252 lacks) is refused instead of being cut.

#include "logger/model/FormulaOperands.h"

#include <QByteArray>
#include <QList>
#include <QString>

enum class FormulaFault {
    Empty,           // no tokens at all
    MissingOperand,  // text: the operator short of arguments
    SurplusOperand,  // text: an operand (as infix) that no operator takes and that would be dropped
    UnknownOperand,  // text: neither channel, constant, variable nor number
    UnusedChannel,   // text: a stored channel token of a channel not in use
    TooLong,         // text: the length in bytes (refused)
    NotStorable,     // text: the character (refused)
};

struct FormulaFinding {
    FormulaFault fault;
    QString text;
    bool operator==(const FormulaFinding &) const = default;
};

struct FormulaCheckResult {
    QByteArray storedText;  // the stored token text in Windows-1252, as OK would store it
    QList<FormulaFinding> findings;
    bool refused() const;  // OK must not store
    bool sound() const { return findings.isEmpty(); }
};

// Checks the tokens the editor shows (display names, as Infix_2_RPN made them from the edit).
FormulaCheckResult CheckFormulaForOk(const FormulaOperandLists &lists, const QStringList &slShown);

// The prompt text for a result with findings: one line per finding, and for warnings the question
// whether to store anyway. Empty for a sound formula.
QString FormulaCheckMessage(const FormulaCheckResult &result);
