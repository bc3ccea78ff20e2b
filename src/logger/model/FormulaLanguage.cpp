/*
 * Converts formulas between typed infix text and RPN token lists, without judging whether they
 * make sense. SeperateExpr cuts the text into tokens, Infix_2_RPN reorders them with an operator
 * stack, and RPN_2_Infix builds bracketed text from them again. Operators are handled as indices
 * into the Operators table, and Symbols runs parallel to it. Precedence is not known here:
 * brackets, commas and the associativity flag decide the grouping.
 */
#include "logger/model/FormulaLanguage.h"

#include "logger/model/FormulaOperators.h"

#include <QRegularExpression>

#include <array>

namespace {

// The symbols with their lengths, measured once.
constexpr auto Symbols = [] {
    std::array<QLatin1StringView, enLastOperatorType> symbols{};
    for (int k = 0; k < enLastOperatorType; ++k)
        symbols[k] = QLatin1StringView(Operators[k].symbol);
    return symbols;
}();

bool KindAllowed(const OperatorDef &op, bool bFuncAllowed, bool bInfixAllowed)
{
    return op.funcType == 1 ? bFuncAllowed : bInfixAllowed;
}

bool IsAnyOperator(const QString &sText)
{
    return IsOperator(sText, true, true) >= 0;
}

QString Symbol(int k)
{
    return Symbols[k];
}

bool TopIsOperator(const QStringList &stack)
{
    return !stack.isEmpty() && IsAnyOperator(stack.last());
}

void PopOperatorsToOutput(QStringList &stack, QStringList &out)
{
    while (TopIsOperator(stack))
        out.append(stack.takeLast());
}

// Pops up to and including the first "("; without one the whole stack goes.
void PopToOpenBracket(QStringList &stack, QStringList &out)
{
    while (!stack.isEmpty()) {
        QString entry = stack.takeLast();
        if (entry == u'(')
            return;
        out.append(std::move(entry));
    }
}

QString ApplyOperator(int k, const QStringList &args)
{
    const OperatorDef &op = Operators[k];
    const QString symbol = Symbol(k);
    switch (op.numArgs) {
    case 3:
        return symbol + u'(' + args[0] + u',' + args[1] + u',' + args[2] + u')';
    case 2:
        if (op.funcType == 1)
            return symbol + u'(' + args[0] + u',' + args[1] + u')';
        return args[0] + symbol + args[1];
    case 1:
        return symbol + u'(' + args[0] + u')';
    default:
        return symbol + QStringLiteral("()");
    }
}

}  // namespace

int IsOperator(const QString &sText, bool bFuncAllowed, bool bInfixAllowed)
{
    for (int k = 0; k < enLastOperatorType; ++k)
        if (sText.size() == Symbols[k].size() && KindAllowed(Operators[k], bFuncAllowed, bInfixAllowed) &&
            sText == Symbols[k])
            return k;
    return -1;
}

int IsOperator2(const QString &sText, qsizetype iStart, bool bFuncAllowed, bool bInfixAllowed)
{
    if (iStart < 1 || iStart > sText.size())
        return -1;
    const qsizetype from = iStart - 1;
    int best = -1;
    qsizetype bestLen = 0;
    for (int k = 0; k < enLastOperatorType; ++k) {
        const OperatorDef &op = Operators[k];
        const QLatin1StringView symbol = Symbols[k];
        if (sText.at(from) != symbol.front() || !KindAllowed(op, bFuncAllowed, bInfixAllowed))
            continue;
        const qsizetype len = symbol.size();
        if (from + len > sText.size() || QStringView(sText).sliced(from, len) != symbol)
            continue;
        // A function name counts when "(" follows at once; otherwise its letters can be the start
        // of an operand name.
        if (op.funcType == 1 && (from + len >= sText.size() || sText.at(from + len) != u'('))
            continue;
        // The longest match wins, so a symbol that begins with a shorter one is not split. The
        // row's type is returned and SeperateExpr indexes Symbols with it, so type must equal the
        // row's position in Operators.
        if (len > bestLen) {
            best = op.type;
            bestLen = len;
        }
    }
    return best;
}

void SeperateExpr(const QString &sExpr, QStringList &slTokens)
{
    slTokens.clear();
    QString text = sExpr;
    text.remove(u' ').remove(u'\r').remove(u'\n');
    QString pending;
    auto flush = [&] {
        if (!pending.isEmpty())
            slTokens.append(pending);
        pending.clear();
    };
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c == u'(' || c == u')' || c == u',') {
            flush();
            slTokens.append(QString(c));
            ++i;
            continue;
        }
        const int k = IsOperator2(text, i + 1, true, true);
        if (k >= 0) {
            flush();
            slTokens.append(Symbol(k));
            i += Symbols[k].size();
            continue;
        }
        // The operator search runs at every position, also inside a name, so a name containing an
        // infix symbol falls into several tokens.
        pending += c;
        ++i;
    }
    flush();
}

int Infix_2_RPN(const QString &sFormula, QStringList &slOut)
{
    slOut.clear();
    QStringList tokens;
    SeperateExpr(sFormula, tokens);
    QStringList stack;  // operators and "(" only
    for (const QString &t : tokens) {
        const int k = IsOperator(t, true, true);
        // If + and * are both marked 'L', a+b*c becomes a b + c *, that is (a+b)*c.
        if (k >= 0) {
            // No precedence: a left-grouped operator first closes every operator since the last "(".
            if (Operators[k].associativity == 'L')
                PopOperatorsToOutput(stack, slOut);
            stack.append(t);
        } else if (t == u',') {
            PopOperatorsToOutput(stack, slOut);
        } else if (t == u'(') {
            stack.append(t);
        } else if (t == u')') {
            // A function name below the bracket stays on the stack until a later left-grouped
            // operator, comma, closing bracket or the end moves it out.
            PopToOpenBracket(stack, slOut);
        } else {
            slOut.append(t);
        }
    }
    while (!stack.isEmpty()) {
        QString entry = stack.takeLast();
        if (entry != u'(')
            slOut.append(std::move(entry));
    }
    return 0;
}

int RPN_2_Infix(const QStringList &slTokens, QString &sFormula)
{
    // sFormula is left as it was, so a caller that reuses a string must clear it first.
    if (slTokens.isEmpty())
        return 0;
    QStringList stack;
    for (const QString &t : slTokens) {
        const int k = IsOperator(t, true, true);
        if (k < 0) {
            stack.append(t);
            continue;
        }
        // Filled from the back, because the top of the stack is the last argument: for a b and a
        // two-operand operator, b comes off first and goes into args[1].
        QStringList args(Operators[k].numArgs);
        for (qsizetype j = args.size() - 1; j >= 0; --j)
            args[j] = stack.isEmpty() ? QStringLiteral("?") : stack.takeLast();
        // Brackets go round each operation, since Infix_2_RPN knows no precedence and could
        // otherwise regroup it.
        stack.append(u'(' + ApplyOperator(k, args) + u')');
    }
    // Each token leaves an entry, so the stack is not empty here; entries above the first are
    // dropped without notice, which CheckStructure reports as surplus operands.
    sFormula = stack.first();
    return 0;
}

QString OperatorHelpText(int k, const QString &sLanguage)
{
    if (k < 0 || k >= enLastOperatorType)
        return {};
    return QString::fromUtf8(sLanguage == u"DEU" ? Operators[k].descriptionDEU : Operators[k].descriptionENG);
}

bool IsFormulaNumber(const QString &sToken)
{
    // Accepts "5", "5.", ".5" and "2e3". A sign is not part of a number, neither in front nor in
    // the exponent.
    static const QRegularExpression number(QStringLiteral("^([0-9]+(\\.[0-9]*)?|\\.[0-9]+)([eE][0-9]+)?$"));
    return number.match(sToken).hasMatch();
}

bool IsFormulaNumberPart(const QString &sToken)
{
    // Differs from IsFormulaNumber in allowing an exponent without digits, so "2e" passes as the
    // beginning of "2e3".
    static const QRegularExpression part(QStringLiteral("^([0-9]+(\\.[0-9]*)?|\\.[0-9]+)([eE][0-9]*)?$"));
    return part.match(sToken).hasMatch();
}
