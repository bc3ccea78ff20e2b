/*
 * Checks the formula language in both directions and the operator table behind it. SeperateExpr
 * cuts an infix text into tokens, Infix_2_RPN reorders them, and RPN_2_Infix builds a fully
 * parenthesised text again. The operator searches IsOperator and IsOperator2 are tested on their
 * own, as are the argument counts and help texts that belong to the rows of Operators. The exact
 * results matter, since the language has no precedence and evaluates strictly from the left.
 */
#include "logger/model/FormulaLanguage.h"
#include "logger/model/FormulaOperators.h"

#include <gtest/gtest.h>

namespace {

// Splits at blanks alone, so a tab stays inside its token, as the last conversion example needs.
QStringList Words(const QString &text)
{
    return text.split(u' ', Qt::SkipEmptyParts);
}

}  // namespace

TEST(FormulaLanguage, ConvertsTheExamplesBothWays)
{
    // Without precedence "Ch1 + Ch2 * 2" adds first: the RPN is Ch1 Ch2 + 2 *, and the way back
    // gives ((Ch1+Ch2)*2). Unbalanced parentheses are tolerated, so "(a+b" and "a+b)" both give a
    // b +.
    const struct {
        QString infix;
        QString tokens;  // SeperateExpr, blank-separated; empty: not checked
        QString rpn;
        QString back;  // RPN_2_Infix of rpn
    } rows[] = {
        {"Ch1 + Ch2 * 2", "Ch1 + Ch2 * 2", "Ch1 Ch2 + 2 *", "((Ch1+Ch2)*2)"},
        {"a+b*c", "", "a b + c *", "((a+b)*c)"},  // no precedence: strictly from the left
        {"a*b+c", "", "a b * c +", "((a*b)+c)"},
        {"a-b-c", "", "a b - c -", "((a-b)-c)"},
        {"a==b", "a == b", "a b ==", "(a==b)"},
        {"a!=b", "a != b", "a b !=", "(a!=b)"},
        {"a<=b", "a <= b", "a b <=", "(a<=b)"},
        {"!(a)", "! ( a )", "a !", "(!(a))"},
        {"sqrt(a)", "sqrt ( a )", "a sqrt", "(sqrt(a))"},
        {"sqr(a)", "sqr ( a )", "a sqr", "(sqr(a))"},
        {"sqrta", "sqrta", "sqrta", "sqrta"},
        {"Min()", "Min ( )", "Min", "(Min())"},
        {"Min", "Min", "Min", "(Min())"},  // a token equal to a symbol is that operator
        {"ts1()", "ts1 ( )", "ts1", "(ts1())"},
        {"sin(a)+1", "", "a sin 1 +", "((sin(a))+1)"},
        {"sin(a)*cos(b)+1", "", "a sin b cos * 1 +", "(((sin(a))*(cos(b)))+1)"},
        {"if(a,b,c)", "if ( a , b , c )", "a b c if", "(if(a,b,c))"},
        {"if(a>1,b,c)", "", "a 1 > b c if", "(if((a>1),b,c))"},
        {"dewpoint(Ch1,Ch2)", "", "Ch1 Ch2 dewpoint", "(dewpoint(Ch1,Ch2))"},
        {"(a+b", "", "a b +", "(a+b)"},
        {"a+b)", "", "a b +", "(a+b)"},
        {"1e-3", "1e - 3", "1e 3 -", "(1e-3)"},  // no unary minus, no signed exponent
        {"a&b|c^d", "", "a b & c | d ^", "(((a&b)|c)^d)"},
        {"Te mp\r\n+x\ty", "Temp + x\ty", "Temp x\ty +", "(Temp+x\ty)"},  // blanks and line ends go, tabs stay
    };
    for (const auto &row : rows) {
        if (!row.tokens.isEmpty()) {
            // The old entry must be gone afterwards, which shows that the function replaces the
            // content of the list and does not append to it.
            QStringList tokens{"stale"};
            SeperateExpr(row.infix, tokens);
            EXPECT_EQ(tokens, Words(row.tokens)) << row.infix.toStdString();
        }
        QStringList rpn{"stale"};
        EXPECT_EQ(Infix_2_RPN(row.infix, rpn), 0);
        EXPECT_EQ(rpn, Words(row.rpn)) << row.infix.toStdString();
        QString back;
        // Starts from the expected RPN and not from the computed one, so a fault in one direction
        // cannot hide or cause a failure in the other.
        EXPECT_EQ(RPN_2_Infix(Words(row.rpn), back), 0);
        EXPECT_EQ(back, row.back) << row.infix.toStdString();
        // The parenthesised form converts to the same tokens.
        Infix_2_RPN(row.back, rpn);
        // The added parentheses fix the order of evaluation, so a formula survives being shown as
        // infix and converted again. The return value is not checked here because the tokens
        // already tell the outcome.
        EXPECT_EQ(rpn, Words(row.rpn)) << row.back.toStdString();
    }
}

TEST(FormulaLanguage, RpnToInfixFillsMissingOperandsAndDropsSurplusOnes)
{
    // Missing operands become question marks, and of several leftovers the first one wins. For "a
    // b c +" the operator takes b and c, a and (b+c) remain, and the result is a.
    const struct {
        QString rpn;
        QString infix;
    } rows[] = {
        {"x sin", "(sin(x))"},
        {"+", "(?+?)"},
        {"a +", "(?+a)"},  // the last argument is taken first
        {"if", "(if(?,?,?))"},
        {"a b", "a"},
        {"a b c +", "a"},
        {"a b c if d", "(if(a,b,c))"},
    };
    for (const auto &row : rows) {
        QString infix;
        RPN_2_Infix(Words(row.rpn), infix);
        EXPECT_EQ(infix, row.infix) << row.rpn.toStdString();
    }
    // An empty token list leaves the output as it was, so a caller who needs an empty text has to
    // clear it beforehand.
    QString untouched = QStringLiteral("kept");
    RPN_2_Infix({}, untouched);
    EXPECT_EQ(untouched, "kept");
}

TEST(FormulaLanguage, FindsTheLongestOperatorOfAnAllowedKind)
{
    // The start position counts from 1: in "a==b" position 2 is the first equals sign. Positions 0
    // and 4 of the three characters "a+b" lie outside the text and give -1. The flags func and
    // infix say which kinds of operator may be found.
    const struct {
        QString text;
        qsizetype start;
        bool func, infix;
        int op;
    } rows[] = {
        {"a==b", 2, true, true, enOperator_Equal},
        {"a=b", 2, true, true, enOperator_SetValue},
        {"a!=b", 2, true, true, enOperator_NEqual},
        {"!(a)", 1, true, true, enOperator_Not},
        {"!a", 1, true, true, -1},  // a function symbol needs "("
        {"<=", 1, true, true, enOperator_SmallerEqual},
        {"sqrt(a)", 1, true, true, enOperator_Wurzel},
        {"sqr(a)", 1, true, true, enOperator_Quadrat},
        {"Min", 1, true, true, -1},
        {"Min(", 1, true, true, enOperator_ReadMin},
        {"sin(", 1, false, true, -1},
        {"a+b", 2, true, false, -1},
        {"a+b", 0, true, true, -1},
        {"a+b", 4, true, true, -1},
        {"", 1, true, true, -1},
    };
    // The longest match has to win, or "==" would be read as an assignment and "<=" as a plain
    // comparison.
    for (const auto &row : rows)
        EXPECT_EQ(IsOperator2(row.text, row.start, row.func, row.infix), row.op)
            << row.text.toStdString() << " @" << row.start;

    // Compares a whole token and needs no opening parenthesis, so "Min" is found here although
    // IsOperator2 above rejects it.
    EXPECT_EQ(IsOperator("Min", true, true), enOperator_ReadMin);
    EXPECT_EQ(IsOperator("min", true, true), -1);  // case-sensitive
    EXPECT_EQ(IsOperator("sin", false, true), -1);
    EXPECT_EQ(IsOperator("^", true, false), -1);
    EXPECT_EQ(IsOperator("^", false, true), enOperator_XOr);
}

TEST(FormulaLanguage, OperatorTableHasTheLoggersRowsAndHelpLayouts)
{
    int infix = 0;
    // Adds 1 for each row with function type 0, which marks an infix operator. The total catches a
    // row whose type is changed by mistake.
    for (const OperatorDef &op : Operators)
        infix += op.funcType == 0;
    EXPECT_EQ(infix, 14);
    // The table is indexed with the operator's enum value, so its rows have to stay in the order
    // of the enum.
    EXPECT_EQ(Operators[enOperator_GreaterEqual].funcType, 0);
    EXPECT_EQ(Operators[enOperator_And].funcType, 0);
    EXPECT_EQ(Operators[enOperator_Monoflop].numArgs, 2);
    EXPECT_EQ(Operators[enOperator_ReadStatus].numArgs, 2);  // its syntax line names one
    EXPECT_EQ(Operators[enOperator_AllChStatus].numArgs, 1);

    // The layout depends on the operator as well as on the language. Plus has headed sections for
    // "DEU" and a column with colons for "ENG", with the description still in German. The exact
    // comparison also fixes the line ends and the missing line break at the end.
    EXPECT_EQ(OperatorHelpText(enOperator_Plus, "DEU"),
              "+\r\n\r\nSyntax\r\nOperandA + OperandB\r\n\r\nOperanden\r\nOperandA  SummandA\r\nOperandB  SummandB\r\n"
              "\r\nBeschreibung\r\nDie Summe der beiden Operanden wird berechnet.");
    EXPECT_EQ(OperatorHelpText(enOperator_Plus, "ENG"),
              "Operator     : +\r\nSyntax       : OperandA + OperandB\r\nOperanden    : OperandA  SummandA\r\n"
              "               OperandB  SummandB\r\nBeschreibung : Die Summe der beiden Operanden wird berechnet.");
    // Operand names are padded to the longest one plus two blanks. "alternative Anweisung" has 21
    // characters, so the explanations start after 23.
    EXPECT_TRUE(OperatorHelpText(enOperator_IF_THEN_ELSE, "DEU")
                    .contains("\r\nBedingung              Ausdruck (logisch 1 oder 0)\r\n"
                              "Anweisung              Anweisung wenn Ausdruck logisch 1\r\n"
                              "alternative Anweisung  Anweisung wenn Ausdruck logisch 0\r\n\r\n"));
    // A wrapped explanation continues below its own first line, indented by the ten characters of
    // "OperandA" and its two blanks.
    EXPECT_TRUE(OperatorHelpText(enOperator_SwitchPwr, "DEU")
                    .contains("OperandA  Versorgungsklemme (0: 7/8, 1: 15/18, 2: 19/22,\r\n"
                              "          3: 23/26, 4: 32/33)\r\n"));
    EXPECT_TRUE(OperatorHelpText(enOperator_Timer, "DEU")
                    .endsWith("Der Puls beginnt wenn\r\n(OperandA mod OperandB) = 0\r\n"));
    EXPECT_TRUE(OperatorHelpText(enOperator_Calc_P_QNH, "ENG").startsWith("Operator      : cal_QNH\r\n"));
    EXPECT_TRUE(OperatorHelpText(enOperator_Calc_P_QNH, "ENG").contains("OperandB  Stationshöhe"));
    EXPECT_TRUE(OperatorHelpText(enOperator_SetValue, "ENG").endsWith("von OperandB zugewiesen"));
    // Timer has the same text for both languages, while the two texts of Not differ by nothing but
    // a final line end.
    EXPECT_EQ(OperatorHelpText(enOperator_Timer, "ENG"), OperatorHelpText(enOperator_Timer, "DEU"));
    EXPECT_EQ(OperatorHelpText(enOperator_Not, "ENG") + "\r\n", OperatorHelpText(enOperator_Not, "DEU"));
    EXPECT_EQ(OperatorHelpText(enOperator_Monoflop, "ENG"),
              "mf\r\n\r\nSyntax\r\nmf(OperandA, OperandB)\r\n\r\nOperanden\r\nOperandA  input\r\nOperandB  timespan\r\n"
              "\r\nDescription\r\nThe function checks input for logical one and triggers with this information a "
              "monoflop\r\nwith given timespan.\r\n");
    EXPECT_TRUE(OperatorHelpText(enOperator_And, "ENG")
                    .endsWith("Operands\r\nOperandA  boolean expression\r\nOperandB  boolean expression\r\n\r\n"
                              "Description\r\nOperandA will be linked with OperandB by \"logically and\"."));
    // The end marker of the enum has no help text and gives an empty string.
    EXPECT_EQ(OperatorHelpText(enLastOperatorType, "DEU"), "");
}
