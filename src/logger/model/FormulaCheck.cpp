/*
 * Checks a formula's tokens before they are stored and words the findings for the user.
 * CheckFormulaForOk first simulates the evaluation on a stack, then converts the tokens to stored
 * text and tests whether that fits the record. Structural faults and unknown names are warnings; a
 * text that is too long or has an unsupported character is a refusal. FormulaCheckMessage turns
 * the collected findings into a prompt and changes nothing.
 */
#include "logger/model/FormulaCheck.h"

#include "core/Win1252.h"
#include "logger/model/FormulaLanguage.h"
#include "logger/model/FormulaOperators.h"

#include <QCoreApplication>

namespace {

struct FaultText {
    FormulaFault fault;
    const char *text;
};

// Texts of our own, for the maker to confirm: German base texts, English from the language module.
constexpr FaultText FaultTexts[] = {
    {FormulaFault::Empty, QT_TRANSLATE_NOOP("FormulaCheck", "Die Formel ist leer.")},
    {FormulaFault::MissingOperand, QT_TRANSLATE_NOOP("FormulaCheck", "Dem Operator \"%1\" fehlen Operanden.")},
    {FormulaFault::SurplusOperand,
     QT_TRANSLATE_NOOP("FormulaCheck", "Der Operand \"%1\" wird von keinem Operator verwendet und entfällt.")},
    {FormulaFault::UnknownOperand,
     QT_TRANSLATE_NOOP("FormulaCheck", "\"%1\" ist weder Kanal noch Konstante, Variable oder Zahl.")},
    {FormulaFault::UnusedChannel, QT_TRANSLATE_NOOP("FormulaCheck", "Der Kanal \"%1\" ist nicht in Benutzung.")},
    {FormulaFault::TooLong,
     QT_TRANSLATE_NOOP("FormulaCheck", "Die Formel ist %1 Bytes lang; gespeichert werden höchstens 128 Bytes.")},
    {FormulaFault::NotStorable,
     QT_TRANSLATE_NOOP("FormulaCheck", "Das Zeichen \"%1\" kann in einer Formel nicht gespeichert werden.")},
};
constexpr const char *StoreAnywayText = QT_TRANSLATE_NOOP("FormulaCheck", "Formel trotzdem übernehmen?");

QString Translated(const char *text)
{
    return QCoreApplication::translate("FormulaCheck", text);
}

QString FaultLine(const FormulaFinding &f)
{
    for (const FaultText &row : FaultTexts)
        if (row.fault == f.fault) {
            const QString text = Translated(row.text);
            return text.contains(QLatin1StringView("%1")) ? text.arg(f.text) : text;
        }
    return {};
}

bool IsRefusal(FormulaFault fault)
{
    return fault == FormulaFault::TooLong || fault == FormulaFault::NotStorable;
}

void CheckOperand(const FormulaOperandLists &lists, const QString &t, QList<FormulaFinding> &findings)
{
    // Display names win: a token that is the shown name of a channel is accepted before it could
    // be read as a stored token such as Ch5.
    if (lists.slChDisplayNames.contains(t) || lists.slConstDisplayNames.contains(t) ||
        lists.slVarDisplayNames.contains(t) || IsFormulaNumber(t))
        return;
    if (const int k = StoredTokenIndex(t, QLatin1StringView("Ch")); k >= 0) {
        if (!lists.slChNameList.contains(QStringLiteral("Ch") + QString::number(k)))
            findings.append({FormulaFault::UnusedChannel, t});
        return;
    }
    if (lists.slConstNameList.contains(t) || lists.slVarNameList.contains(t))
        return;
    findings.append({FormulaFault::UnknownOperand, t});
}

// Evaluates the tokens on a stack, as RPN_2_Infix does, and notes where an operator is short of
// arguments and what would be dropped at the end. A stack entry is the index of the first token of
// its subexpression, so a dropped one can be shown as RPN_2_Infix shows it.
void CheckStructure(const FormulaOperandLists &lists, const QStringList &slShown, QList<FormulaFinding> &findings)
{
    if (slShown.isEmpty()) {
        findings.append({FormulaFault::Empty, {}});
        return;
    }
    QList<qsizetype> stack;
    for (qsizetype i = 0; i < slShown.size(); ++i) {
        const QString &t = slShown.at(i);
        const int k = IsOperator(t, true, true);
        if (k < 0) {
            CheckOperand(lists, t, findings);
            stack.append(i);
            continue;
        }
        const qsizetype n = Operators[k].numArgs;
        qsizetype first = i;
        // The operator takes whatever is there, as RPN_2_Infix does with "?" for the rest, and the
        // check goes on with a single combined entry.
        if (stack.size() < n) {
            findings.append({FormulaFault::MissingOperand, t});
            if (!stack.isEmpty())
                first = stack.first();
            stack.clear();
        } else if (n > 0) {
            first = stack.at(stack.size() - n);
            stack.resize(stack.size() - n);
        }
        stack.append(first);
    }
    // An end mark, so that each subexpression runs up to the next entry. With + taking two
    // operands, the tokens a b + c leave 0, 3 and 4 here: entry 0 is the result RPN_2_Infix keeps,
    // and the loop starting at 1 reports the span from 3 to 4, which is c, as surplus.
    stack.append(slShown.size());
    for (qsizetype e = 1; e + 1 < stack.size(); ++e) {
        QString text;
        RPN_2_Infix(slShown.mid(stack.at(e), stack.at(e + 1) - stack.at(e)), text);
        findings.append({FormulaFault::SurplusOperand, text});
    }
}

}  // namespace

bool FormulaCheckResult::refused() const
{
    for (const FormulaFinding &f : findings)
        if (IsRefusal(f.fault))
            return true;
    return false;
}

// storedText is filled in even when the result is refused, so a caller has to ask refused() before
// storing it.
FormulaCheckResult CheckFormulaForOk(const FormulaOperandLists &lists, const QStringList &slShown)
{
    FormulaCheckResult result;
    CheckStructure(lists, slShown, result.findings);
    const QString text = DisplayToStoredText(lists, slShown);
    bool ok = true;
    result.storedText = Win1252::fromUnicode(text, &ok);
    if (!ok) {
        for (qsizetype i = 0; i < text.size(); ++i) {
            char byte = 0;
            if (!Win1252::encodeChar(text.at(i), byte)) {
                // A character outside the basic plane takes two QChar units; both are reported
                // together, since half a pair cannot be displayed. The search stops at the first
                // character that does not fit.
                const qsizetype len = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
                result.findings.append({FormulaFault::NotStorable, text.mid(i, len)});
                break;
            }
        }
    }
    // Counts the bytes of the stored form, not the characters in the editor, where display names
    // may differ in length.
    if (result.storedText.size() > RPN_FORMULA_MAX_LEN)
        result.findings.append({FormulaFault::TooLong, QString::number(result.storedText.size())});
    return result;
}

QString FormulaCheckMessage(const FormulaCheckResult &result)
{
    if (result.sound())
        return {};
    QStringList lines;
    const bool refused = result.refused();
    // Once something is refused, warnings are left out along with the question, because there is
    // nothing for the user to confirm.
    for (const FormulaFinding &f : result.findings)
        if (!refused || IsRefusal(f.fault))
            lines.append(FaultLine(f));
    QString message = lines.join(u'\n');
    if (!refused)
        message += QStringLiteral("\n\n") + Translated(StoreAnywayText);
    return message;
}
