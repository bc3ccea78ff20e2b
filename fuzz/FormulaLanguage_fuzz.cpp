// Formulas come from configuration files, the logger and the user's typing. Input layout: one byte
// with the number of named channels (low 3 bits) and the language (bit 3), 16 bytes of name per
// channel, then the rest: taken as formula text, and also read as a program that builds a
// well-formed RPN formula (a byte below 0x80 pushes an operand, any other applies an operator).
#include "core/Win1252.h"
#include "logger/model/FormulaCheck.h"
#include "logger/model/FormulaLanguage.h"
#include "logger/model/FormulaOperators.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// Every display name must come back from the tokenizer and the converter as itself.
void CheckDisplayNames(const FormulaOperandLists &lists)
{
    const QStringList all = lists.slChDisplayNames + lists.slConstDisplayNames + lists.slVarDisplayNames;
    for (const QString &name : all) {
        QStringList tokens;
        SeperateExpr(name, tokens);
        Require(tokens == QStringList{name});
        Infix_2_RPN(name, tokens);
        Require(tokens == QStringList{name});
        Require(all.count(name) == 1);
    }
}

void ArbitraryText(const FormulaOperandLists &lists, const QByteArray &bytes)
{
    const QString text = Win1252::toUnicode(bytes);
    QStringList tokens;
    SeperateExpr(text, tokens);
    QStringList rpn;
    Infix_2_RPN(text, rpn);
    QString infix;
    RPN_2_Infix(rpn, infix);
    RPN_2_Infix(text.split(u' '), infix);
    const FormulaCheckResult result = CheckFormulaForOk(lists, rpn);
    Require(result.sound() == FormulaCheckMessage(result).isEmpty());
    const bool notStorable = std::any_of(result.findings.begin(), result.findings.end(), [](const FormulaFinding &f) {
        return f.fault == FormulaFault::NotStorable;
    });
    Require(result.refused() == (result.storedText.size() > RPN_FORMULA_MAX_LEN || notStorable));
    std::array<uint8_t, RPN_FORMULA_MAX_LEN> stored{};
    std::memcpy(stored.data(), bytes.constData(), std::min<std::size_t>(stored.size(), bytes.size()));
    StoredToDisplayTokens(lists, SplitStoredFormula(stored));
}

QStringList BuildWellFormedRpn(const FormulaOperandLists &lists, const QByteArray &program)
{
    const QStringList pool = lists.slChDisplayNames + lists.slConstDisplayNames + lists.slVarDisplayNames +
                             QStringList{"0", "12", "3.5", ".5", "1e3", "7.", "2E10"};
    QStringList tokens;
    int depth = 0;
    for (const char c : program) {
        const auto b = static_cast<uint8_t>(c);
        if (b < 0x80) {
            tokens.append(pool.at(b % pool.size()));
            ++depth;
            continue;
        }
        const OperatorDef &op = Operators[b % enLastOperatorType];
        if (depth < op.numArgs)
            continue;
        tokens.append(QString::fromLatin1(op.symbol));
        depth += 1 - op.numArgs;
    }
    if (depth == 0) {
        tokens.append(QStringLiteral("1"));
        depth = 1;
    }
    for (; depth > 1; --depth)
        tokens.append(QStringLiteral("+"));
    return tokens;
}

void WellFormedRoundTrip(const FormulaOperandLists &lists, const QByteArray &program)
{
    const QStringList tokens = BuildWellFormedRpn(lists, program);
    QString infix;
    RPN_2_Infix(tokens, infix);
    QStringList back;
    Infix_2_RPN(infix, back);
    Require(back == tokens);

    const FormulaCheckResult result = CheckFormulaForOk(lists, tokens);
    const bool tooLong = result.storedText.size() > RPN_FORMULA_MAX_LEN;
    Require(result.findings.size() == (tooLong ? 1 : 0));
    if (tooLong)
        return;
    // What OK stores reads back into the same shown tokens.
    std::array<uint8_t, RPN_FORMULA_MAX_LEN> stored{};
    std::memcpy(stored.data(), result.storedText.constData(), result.storedText.size());
    Require(StoredToDisplayTokens(lists, SplitStoredFormula(stored)) == tokens);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const int named = data[0] & 7;
    const QString language = (data[0] & 8) ? QStringLiteral("ENG") : QStringLiteral("DEU");
    size_t pos = 1;
    tChannelDescList channels{};
    for (int i = 0; i < named && pos + CH_NAME_LENGTH <= size; ++i, pos += CH_NAME_LENGTH) {
        ChannelDesc_t &ch = channels[(i * 37 + data[pos]) % MAX_NUM_CHANNELS];
        ch.uChType = enChType_MEAN;
        std::memcpy(ch.uChName_ger.data(), data + pos, CH_NAME_LENGTH);
        for (int j = 0; j < CH_NAME_LENGTH; ++j)
            ch.uChName_eng[j] = data[pos + CH_NAME_LENGTH - 1 - j];
    }
    const FormulaOperandLists lists = BuildFormulaOperandLists(channels, language);
    CheckDisplayNames(lists);
    const QByteArray rest(reinterpret_cast<const char *>(data + pos), static_cast<qsizetype>(size - pos));
    ArbitraryText(lists, rest);
    // Formulas are stored in 128 bytes; longer programs only cost time.
    WellFormedRoundTrip(lists, rest.first(std::min<qsizetype>(rest.size(), 1024)));
    return 0;
}
