/*
 * Checks the translation between a formula as a channel stores it and as the user edits it. Stored
 * text is RPN with a blank after each token and numbered operands such as Ch5, CV1 or VV0, while
 * the editor shows names in infix form. BuildFormulaOperandLists makes the name lists,
 * StoredToDisplayTokens and FormulaInfixLine lead to the shown line, and Infix_2_RPN and
 * DisplayToStoredText lead back. The way back works on text alone, so a display name must neither
 * split into tokens nor look like an operator, a number or another operand.
 */
#include "logger/model/FormulaOperands.h"

#include "logger/model/FixedTextField.h"
#include "logger/model/FormulaCheck.h"
#include "logger/model/FormulaLanguage.h"
#include "logger/model/FormulaOperators.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

namespace {

// Channels in use with German names; the English name is the German one with "EN" in front.
tChannelDescList Channels(const std::map<int, QString> &names)
{
    // Value-initialised, so a channel missing from the map stays out of use and must not turn up
    // in the operand lists.
    tChannelDescList list{};
    for (const auto &[k, name] : names) {
        list[k].uChType = enChType_MEAN;
        SetFixedFieldText(list[k].uChName_ger, name);
        SetFixedFieldText(list[k].uChName_eng, "EN" + name);
    }
    return list;
}

std::array<uint8_t, RPN_FORMULA_MAX_LEN> Stored(const QString &text)
{
    std::array<uint8_t, RPN_FORMULA_MAX_LEN> field{};
    SetFixedFieldText(field, text);
    return field;
}

// The editor's path for a formula the user leaves as it is: load, show, convert the shown text
// back and store.
QString ReopenedAndStored(const FormulaOperandLists &lists, const QString &stored)
{
    // Both directions have to use the same lists, because a display name such as "Temp_Ch5" has a
    // meaning only within the lists that made it.
    const QStringList shown = StoredToDisplayTokens(lists, SplitStoredFormula(Stored(stored)));
    QStringList rpn;
    Infix_2_RPN(FormulaInfixLine(shown), rpn);
    return DisplayToStoredText(lists, rpn);
}

}  // namespace

TEST(FormulaOperands, ShowsAStoredFormulaUnderDisplayNamesAndStoresItBackUnchanged)
{
    const FormulaOperandLists lists = BuildFormulaOperandLists(Channels({{0, "Temp"}, {3, "Druck"}, {5, "Wind"}}), "DEU");
    // Display names and stored names run in parallel: position 1 holds "Druck" here and "Ch3" in
    // slChNameList, so a position is not a channel number.
    EXPECT_EQ(lists.slChDisplayNames, QStringList({"Temp", "Druck", "Wind"}));
    EXPECT_EQ(lists.slChNameList, QStringList({"Ch0", "Ch3", "Ch5"}));
    EXPECT_EQ(lists.slConstDisplayNames, QStringList({"StsH", "CoVa2", "CoVa3"}));
    EXPECT_EQ(lists.slVarNameList, QStringList({"VV0", "VV1", "VV2"}));

    const QStringList shown = StoredToDisplayTokens(lists, SplitStoredFormula(Stored("Ch5 Ch3 + ")));
    EXPECT_EQ(shown, QStringList({"Wind", "Druck", "+"}));
    EXPECT_EQ(FormulaInfixLine(shown), "(Wind+Druck)");
    EXPECT_EQ(ReopenedAndStored(lists, "Ch5 Ch3 + "), "Ch5 Ch3 + ");
    // In infix this is Temp*dewpoint(StsH,Var3)-2: constants and variables are stored from 0 but
    // shown from 1, so VV2 appears as Var3.
    EXPECT_EQ(ReopenedAndStored(lists, "Ch0 CV0 VV2 dewpoint * 2 - "), "Ch0 CV0 VV2 dewpoint * 2 - ");

    // A token without a matching operand passes through as it is: channel 7 is free, CV3 lies
    // behind the three constants CV0 to CV2, and "VV", "Ch" and "Ch-1" carry no usable number.
    EXPECT_EQ(StoredToDisplayTokens(lists, {"Ch7", "Ch007", "CV1", "CV3", "VV2", "VV", "Ch", "Ch-1", "12"}),
              QStringList({"Ch7", "Ch007", "CoVa2", "CV3", "Var3", "VV", "Ch", "Ch-1", "12"}))
        << "channel 7 is not in use";
    // The number is read by value, so leading zeros still find channel 5.
    EXPECT_EQ(StoredToDisplayTokens(lists, {"Ch005"}), QStringList({"Wind"}));
    // An unknown name such as "Ch7" is written back untouched, so a formula on a channel not in
    // use keeps its text.
    EXPECT_EQ(DisplayToStoredText(lists, {"Wind", "Ch7", "StsH", "Var1", "2", "+"}), "Ch5 Ch7 CV0 VV0 2 + ");
    EXPECT_EQ(DisplayToStoredText(lists, {}), "");
}

TEST(FormulaOperands, DisplayNamesReadBackAsOneOperandOfTheirOwn)
{
    // A character that would split the name becomes "_", and a name that is empty, taken or
    // readable as something else gets "_Ch" and its channel number. The suffix is repeated until
    // the name is free: with channel 2 "Temp" and channel 3 "Temp_Ch5", channel 5 "Temp" first
    // becomes "Temp_Ch5", which is taken, and ends as "Temp_Ch5_Ch5".
    const struct {
        std::map<int, QString> names;
        QStringList shown;
    } rows[] = {
        {{{2, "Temp"}, {5, "Temp"}}, {"Temp", "Temp_Ch5"}},
        {{{7, "StsH"}, {8, "Var2"}}, {"StsH_Ch7", "Var2_Ch8"}},
        {{{1, "Temp out"}}, {"Temp_out"}},
        {{{1, "Temp-out"}, {2, "Temp out"}}, {"Temp_out", "Temp_out_Ch2"}},
        {{{3, "sin"}, {4, "Min"}, {5, "if"}, {6, "sinus"}}, {"sin_Ch3", "Min_Ch4", "if_Ch5", "sinus"}},
        {{{1, "a(b),c"}, {2, "x!=y"}, {3, "a!"}, {4, "p+q*r/s"}}, {"a_b__c", "x__y", "a_", "p_q_r_s"}},
        {{{1, "<>=&|^"}, {2, "T\r\nx"}}, {"______", "T__x"}},
        {{{4, ""}}, {"_Ch4"}},
        {{{2, "Temp_Ch5"}, {5, "Temp"}, {6, "Temp"}}, {"Temp_Ch5", "Temp", "Temp_Ch6"}},
        {{{2, "Temp"}, {3, "Temp_Ch5"}, {5, "Temp"}}, {"Temp", "Temp_Ch5", "Temp_Ch5_Ch5"}},
        {{{9, "Grüße"}, {10, "1.5"}}, {"Grüße", "1.5_Ch10"}},
        // Numbers and what the tokenizer leaves of one ("1e" of "1e-3") would capture literals.
        {{{1, "2"}, {2, "1e"}, {3, ".5"}, {4, "1.5E"}, {5, "3e7"}, {6, "12ab"}, {7, "e5"}},
         {"2_Ch1", "1e_Ch2", ".5_Ch3", "1.5E_Ch4", "3e7_Ch5", "12ab", "e5"}},
        {{{11, "0123456789ABCDEF"}}, {"0123456789ABCDEF"}},  // a name of the full 16 bytes
    };
    for (const auto &row : rows) {
        const FormulaOperandLists lists = BuildFormulaOperandLists(Channels(row.names), "DEU");
        EXPECT_EQ(lists.slChDisplayNames, row.shown);
        // The two conditions the way back rests on: the tokenizer returns the name in one piece,
        // and the operator lookup does not find it (-1).
        for (const QString &name : lists.slChDisplayNames) {
            QStringList tokens;
            SeperateExpr(name, tokens);
            EXPECT_EQ(tokens, QStringList{name});
            EXPECT_EQ(IsOperator(name, true, true), -1) << name.toStdString();
        }
    }
    EXPECT_EQ(BuildFormulaOperandLists(Channels({{1, "Temp"}}), "ENG").slChDisplayNames, QStringList({"ENTemp"}));
}

TEST(FormulaOperands, NamesWithOperatorsSurviveOkOnAnUntouchedFormula)
{
    // Channel 3 named "sin": "Ch2 sin " must not come back as "Ch2 Ch3 ".
    const FormulaOperandLists lists =
        BuildFormulaOperandLists(Channels({{1, "Temp-out"}, {2, "Wind"}, {3, "sin"}, {4, "a!"}}), "DEU");
    // The last formula reads if(a_=sin_Ch3,Temp_out,Wind): it mixes cleaned and suffixed names
    // with a three-operand function.
    for (const QString stored : {"Ch2 sin ", "Ch1 2 * ", "Ch3 Ch4 != ", "Ch4 Ch3 = Ch1 Ch2 if "})
        EXPECT_EQ(ReopenedAndStored(lists, stored), stored);
}

TEST(FormulaOperands, NumbersTypedBesideChannelsNamedLikeNumbersStayNumbers)
{
    // Channels 1 and 2 are shown as "2_Ch1" and "1e_Ch2", which leaves the plain texts "2" and
    // "1e" free for numbers.
    const FormulaOperandLists lists = BuildFormulaOperandLists(Channels({{0, "Wind"}, {1, "2"}, {2, "1e"}}), "DEU");
    QStringList rpn;
    // The tokenizer cuts "1e-3" at the minus, so "1e" arrives as a token of its own; under a
    // channel name "1e" it would be stored as Ch2.
    Infix_2_RPN("Wind*2+1e-3", rpn);
    EXPECT_EQ(CheckFormulaForOk(lists, rpn).storedText, QByteArray("Ch0 2 * 1e + 3 - "));
    // The same list is passed again and must hold just the new formula afterwards.
    Infix_2_RPN("2_Ch1+1e_Ch2", rpn);
    EXPECT_EQ(CheckFormulaForOk(lists, rpn).storedText, QByteArray("Ch1 Ch2 + "));
}

TEST(FormulaOperands, SplitsStoredFormulasAtBlanksUpToTheFirstZeroByte)
{
    EXPECT_EQ(SplitStoredFormula(Stored("Ch1 Ch2 + 2 * ")), QStringList({"Ch1", "Ch2", "+", "2", "*"}));
    // A token counts once its closing blank is there, so the "+" is dropped.
    EXPECT_EQ(SplitStoredFormula(Stored("Ch1 Ch2 +")), QStringList({"Ch1", "Ch2"}));  // no blank after "+"
    EXPECT_EQ(SplitStoredFormula(Stored("")), QStringList());
    // Six characters, so the zero byte at offset 6 ends the formula before the bytes copied to
    // offset 10.
    auto field = Stored("Ch1 2 ");
    std::memcpy(field.data() + 10, "Ch9 9 ", 6);  // old bytes behind the end
    EXPECT_EQ(SplitStoredFormula(field), QStringList({"Ch1", "2"}));
    field.fill('1');
    field.back() = ' ';  // a full field without a zero byte
    // The field has 128 bytes: 127 digits and the closing blank. Reading has to stop at the
    // field's end, as no zero byte does it.
    EXPECT_EQ(SplitStoredFormula(field), QStringList({QString(127, u'1')}));
}

TEST(FormulaOperands, SortsTheTokensOfAStoredFormulaByKind)
{
    ChannelDesc_t ch;
    ch.uRPN_Formula = Stored("Ch5 CV1 VV0 2 + Ch99 CV3 * Ch7x ");
    // The lists start filled to show that GetFormulaPara replaces their contents instead of
    // appending.
    QStringList channels{"old"}, consts{"old"}, vars{"old"}, others{"old"};
    GetFormulaPara(ch, channels, consts, vars, others);
    EXPECT_EQ(channels, QStringList({"Ch5", "Ch99"}));
    EXPECT_EQ(consts, QStringList({"CV1"}));
    EXPECT_EQ(vars, QStringList({"VV0"}));
    // "CV3" is no constant, as they end at CV2, and "Ch7x" is no channel because of the trailing
    // letter; both land among the others.
    EXPECT_EQ(others, QStringList({"2", "+", "CV3", "*", "Ch7x"}));
}

TEST(FormulaOperands, InsertsFunctionsWithTheirBracketPattern)
{
    // A function with one operand gets a blank between its brackets from the button but none when
    // dragged; patterns with commas and plain infix operators are the same both ways.
    const struct {
        int op;
        QString button, drag;
    } rows[] = {
        {enOperator_IF_THEN_ELSE, "if( , , )", "if( , , )"},
        {enOperator_Sinus, "sin( )", "sin()"},
        {enOperator_ReadTimeSlice1Sts, "ts1( )", "ts1()"},
        {enOperator_DewPoint, "dewpoint( , )", "dewpoint( , )"},
        {enOperator_Not, "!( )", "!()"},
        {enOperator_Plus, "+", "+"},
        {enOperator_GreaterEqual, ">=", ">="},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(OperatorInsertText(row.op, false), row.button);
        EXPECT_EQ(OperatorInsertText(row.op, true), row.drag);
    }
    // An inserted, not yet filled pattern shows its gaps.
    QStringList rpn;
    // The pattern has no operands, so the RPN holds just the operator and FormulaInfixLine puts
    // "?" where its three operands are missing.
    Infix_2_RPN(OperatorInsertText(enOperator_IF_THEN_ELSE, false), rpn);
    EXPECT_EQ(FormulaInfixLine(rpn), "(if(?,?,?))");
    EXPECT_EQ(FormulaInfixLine({}), "");
}
