/*
 * Checks the examination of a formula before it is stored. Tokens in RPN order, as the user sees
 * them, go through CheckFormulaForOk together with the known operands, and the result carries the
 * findings, the text to store and whether storing is refused. Doubtful formulas give warnings and
 * can still be stored, while a text that is too long or has a character that cannot be stored is
 * refused. FormulaCheckMessage turns the result into the text for the user.
 */
#include "logger/model/FormulaCheck.h"

#include "core/Win1252.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Builds operands from two channels in slots 0 and 3. The gap matters: a mix-up of the position
// among the used channels with the channel number would turn "Druck" into Ch1 instead of Ch3.
FormulaOperandLists Lists()
{
    tChannelDescList channels{};
    const char *names[] = {"Temp", "Druck"};
    for (int i = 0; i < 2; ++i) {
        channels[i * 3].uChType = enChType_MEAN;
        // Copies the letters without a terminator, so the rest of the name field keeps what
        // channels{} put there.
        std::memcpy(channels[i * 3].uChName_ger.data(), names[i], std::strlen(names[i]));
    }
    return BuildFormulaOperandLists(channels, "DEU");  // Ch0 "Temp", Ch3 "Druck"
}

// Empty parts are skipped, so an empty text gives an empty list and not a list with one empty
// token.
QStringList Words(const QString &text)
{
    return text.split(u' ', Qt::SkipEmptyParts);
}

using F = FormulaFault;

}  // namespace

TEST(FormulaCheck, WarnsOfMissingSurplusAndUnknownOperands)
{
    // Surplus operands are what is left beside the first one after all operators have taken
    // theirs. "Temp Druck 2 + 3" leaves Temp, (Druck+2) and 3, so the last two are reported, each
    // in infix form.
    const struct {
        QString shown;
        QList<FormulaFinding> findings;
    } rows[] = {
        {"Temp 2 +", {}},
        {"Temp Druck dewpoint StsH CoVa3 * Var1 VV2 CV0 if - +", {}},
        {"Ch3 Ch0 + CV1 VV0 *", {{F::SurplusOperand, "(CV1*VV0)"}}},
        {"3.5 .5 7. 1e3 2E10 + + + +", {}},
        {"ts1 Hour +", {}},
        {"", {{F::Empty, ""}}},
        {"+", {{F::MissingOperand, "+"}}},
        {"Temp sin if", {{F::MissingOperand, "if"}}},
        {"Temp Druck", {{F::SurplusOperand, "Druck"}}},
        {"Temp Druck 2 +", {{F::SurplusOperand, "(Druck+2)"}}},
        {"Temp Druck 2 + 3", {{F::SurplusOperand, "(Druck+2)"}, {F::SurplusOperand, "3"}}},
        {"Ch7 Temp +", {{F::UnusedChannel, "Ch7"}}},
        {"Temp1 Temp +", {{F::UnknownOperand, "Temp1"}}},
        {"1e 3 -", {{F::UnknownOperand, "1e"}}},  // what "1e-3" becomes
        {"1.2.3 CV3 VV +", {{F::UnknownOperand, "1.2.3"}, {F::UnknownOperand, "CV3"}, {F::UnknownOperand, "VV"},
                            {F::SurplusOperand, "(CV3+VV)"}}},
        {"? 1 +", {{F::UnknownOperand, "?"}}},
    };
    for (const auto &row : rows) {
        const FormulaCheckResult result = CheckFormulaForOk(Lists(), Words(row.shown));
        EXPECT_EQ(result.findings, row.findings) << row.shown.toStdString();
        EXPECT_FALSE(result.refused()) << row.shown.toStdString();
    }
    const FormulaCheckResult ok = CheckFormulaForOk(Lists(), Words("Temp Druck + 2 *"));
    EXPECT_TRUE(ok.sound());
    // Display names are stored as channel numbers, and each token is followed by a blank, the last
    // one included. That blank counts towards the length limit.
    EXPECT_EQ(ok.storedText, "Ch0 Ch3 + 2 * ");
    EXPECT_EQ(FormulaCheckMessage(ok), "");
}

TEST(FormulaCheck, RefusesATokenTextTheRecordCannotHold)
{
    // "100 " and 31 times "1 + " make exactly 128 bytes.
    QStringList tokens{"100"};
    for (int i = 0; i < 31; ++i)
        tokens << "1" << "+";
    const FormulaCheckResult fits = CheckFormulaForOk(Lists(), tokens);
    EXPECT_EQ(fits.storedText.size(), 128);
    EXPECT_TRUE(fits.sound());

    // One digit more makes 129 bytes, the first length that is refused.
    tokens[0] = "1000";
    const FormulaCheckResult tooLong = CheckFormulaForOk(Lists(), tokens);
    EXPECT_TRUE(tooLong.refused());
    EXPECT_EQ(tooLong.findings, QList<FormulaFinding>({{F::TooLong, "129"}}));
    EXPECT_EQ(FormulaCheckMessage(tooLong), "Die Formel ist 129 Bytes lang; gespeichert werden höchstens 128 Bytes.");

    const FormulaCheckResult omega = CheckFormulaForOk(Lists(), {"Temp", QString::fromUtf8("Ω")});
    EXPECT_TRUE(omega.refused());
    // Looks at the last finding alone, so warnings about the same tokens may stand before it.
    EXPECT_EQ(omega.findings.last(), (FormulaFinding{F::NotStorable, QString::fromUtf8("Ω")}));
    // Only the refusal is shown when OK cannot store at all.
    EXPECT_EQ(FormulaCheckMessage(omega), QString::fromUtf8("Das Zeichen \"Ω\" kann in einer Formel nicht gespeichert werden."));

    // All of these characters exist in Windows-1252, so the word may be unknown as an operand but
    // can be stored.
    EXPECT_FALSE(CheckFormulaForOk(Lists(), {QString::fromUtf8("Grüße€")}).refused());
}

TEST(FormulaCheck, WarningMessageListsTheFindingsAndAsksWhetherToStore)
{
    // Here sin takes Temp1, which leaves two operands for if, one short of the three it needs. The
    // findings appear in the order of the tokens, one per line.
    const FormulaCheckResult result = CheckFormulaForOk(Lists(), Words("Ch7 Temp1 sin if"));
    EXPECT_FALSE(result.refused());
    EXPECT_EQ(FormulaCheckMessage(result), QString::fromUtf8("Der Kanal \"Ch7\" ist nicht in Benutzung.\n"
                                                             "\"Temp1\" ist weder Kanal noch Konstante, Variable oder Zahl.\n"
                                                             "Dem Operator \"if\" fehlen Operanden.\n\n"
                                                             "Formel trotzdem übernehmen?"));
    EXPECT_EQ(FormulaCheckMessage(CheckFormulaForOk(Lists(), {})), QString::fromUtf8("Die Formel ist leer.\n\nFormel trotzdem übernehmen?"));
}
