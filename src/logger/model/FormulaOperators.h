/*
 * Fixed tables that the formula code looks things up in; nothing here changes at run time. An
 * operator's number is at once its enumerator value and its row in Operators, so a row can be
 * reached directly by number, and a compile-time check at the end holds the two together. A row's
 * symbol, operand count and notation decide how the operator is written, while its two texts serve
 * only as help. Constants and variables follow the same pattern on a smaller scale: the row number
 * is also the digit in the stored token.
 */
#pragma once
// Vocabulary of the channel formulas: the 43 operators the logger evaluates, in the logger's order
// (the index is the operator's number), with their help texts, and the constants and variables of
// the general settings a formula may use. Help texts are UTF-8, lines separated by CR LF.

#include <array>

// Values are written out because they are the logger's numbers. A new operator goes directly
// before enLastOperatorType with the next free number, and its row goes to the end of Operators;
// renumbering would break the match with the logger.
enum enOperatorType : int {
    // With no precedence, "2+3*4" is (2+3)*4 = 20, not 14; the user has to write "2+(3*4)" to get
    // 14.
    enOperator_Plus = 0,
    // Operand order matters: the first is the minuend, so "10-4-3" is (10-4)-3 = 3. There is no
    // one-operand form; a negative value can be written as "0-5".
    enOperator_Minus = 1,
    // Groups with whatever stands to its left, so "a-b*c" multiplies the difference: 10-4*2 gives
    // 12.
    enOperator_Multiplikator = 2,
    // The first operand is the dividend. "12/3*2" is (12/3)*2 = 8, and in reverse Polish "12 3 /"
    // keeps the same operand order.
    enOperator_Divisor = 3,
    // Assigns the value of the second operand to the first, per its help text; a test for equality
    // is "==". Because of the grouping from the left, "a=b+c" is read as (a=b)+c, so a computed
    // right side needs brackets: "a=(b+c)".
    enOperator_SetValue = 4,
    // Gives 1 for equal and 0 for unequal. "=" is the start of this symbol, so the tokenizer
    // depends on the longest match to avoid reading "a==b" as two assignments.
    enOperator_Equal = 5,
    // Gives 1 for unequal and 0 for equal. It shares its first character with the function "!",
    // which counts only when "(" follows, so "a!=b" cannot be mistaken for a negation.
    enOperator_NEqual = 6,
    // Gives 1 or 0, which the next operator takes as a plain number. "5<3<2" is therefore (5<3)<2,
    // that is 0<2 = 1; a range test is written with "ir" instead.
    enOperator_Smaller = 7,
    // Equality counts as fulfilled: 3<=3 gives 1 where 3<3 gives 0. The longest match keeps "<="
    // from being split into "<" and "=".
    enOperator_SmallerEqual = 8,
    // Gives 1 or 0. A sum on the right needs brackets: "a>b+1" is (a>b)+1, which gives 1 or 2 and
    // so never 0.
    enOperator_Greater = 9,
    // Equality counts as fulfilled: 3>=3 gives 1 where 3>3 gives 0.
    enOperator_GreaterEqual = 10,
    // The square of its operand: sqr(3) is 9. The symbol is also the start of "sqrt", but in
    // "sqrt(9)" the text "sqr" is followed by "t" and not by "(", so it does not match there.
    enOperator_Quadrat = 11,
    // The square root, the inverse of "sqr" for operands from 0 up: sqrt(9) is 3.
    enOperator_Wurzel = 12,
    // First of three trigonometric functions with one operand each. Their help texts do not say
    // whether the angle is in degrees or radians.
    enOperator_Sinus = 13,
    // The cosine; its symbol is "cos", although the enumerator uses the German spelling with K.
    enOperator_Kosinus = 14,
    // The tangent, with the symbol "tan".
    enOperator_Tangens = 15,
    // Takes a condition, then what applies for logical 1, then what applies for logical 0. In
    // reverse Polish the symbol comes last: "if(a>3,5,7)" becomes "a 3 > 5 7 if".
    enOperator_IF_THEN_ELSE = 16,
    // Tests value, lower limit and upper limit, in that order, with both limits excluded:
    // ir(5,0,10) gives 1, but ir(10,0,10) gives 0.
    enOperator_InRange = 17,
    // Gives 1 when the value lies below the lower or above the upper limit. It is not the exact
    // opposite of "ir": for a value right on a limit, as in or(10,0,10), both give 0. The symbol
    // "or" is this range test; the logical operation is "|".
    enOperator_OutRange = 18,
    // Turns switch sw1 on or off according to its one operand. This acts on the device and does
    // not merely calculate, so the evaluation of a formula with it has an effect outside the
    // formula.
    enOperator_Switch1 = 19,
    // The same for switch sw2. The switch is part of the symbol and not an operand, which is why
    // each switch has a number of its own.
    enOperator_Switch2 = 20,
    // Dew point from air temperature and relative humidity, in that order; exchanging them still
    // makes a well-formed formula, but a wrong result.
    enOperator_DewPoint = 21,
    // Natural logarithm, base e: ln(100) is about 4.605.
    enOperator_ln = 22,
    // Logarithm to base 10: log(100) is 2. Confusing it with "ln" changes a result by a factor of
    // about 2.303.
    enOperator_log = 23,
    // Reduces a measured air pressure to QNH. The station height is the second operand, and the
    // constant "StsH" holds just such a height, as in "cal_QNH(p,StsH)". The symbol has to be
    // typed with its capitals.
    enOperator_Calc_P_QNH = 24,
    // Sets the status of a channel: the channel comes first, the new status second. The first
    // operand thus stands for the channel itself, not merely for its measured value.
    enOperator_SetStatus = 25,
    // Reads the status of a channel through a bit mask, the counterpart of "sts". The channel
    // comes first and the mask second.
    enOperator_ReadStatus = 26,
    // Reads the status of time slice 1. It has no operands, but the brackets are still needed:
    // "ts1()" is the operator, while "ts1" without them is taken for an operand.
    enOperator_ReadTimeSlice1Sts = 27,
    // As "ts1", for time slice 2; the slice is fixed by the symbol.
    enOperator_ReadTimeSlice2Sts = 28,
    // As "ts1", for time slice 3.
    enOperator_ReadTimeSlice3Sts = 29,
    // As "ts1", for time slice 4, the last one with a symbol of its own.
    enOperator_ReadTimeSlice4Sts = 30,
    // The current hour, without operands. Symbols are case-sensitive, so "hour()" is not this
    // operator.
    enOperator_ReadHour = 31,
    // The current minute, not a minimum. It takes no operands, so "Min(a,b)" does not pick the
    // smaller of two values.
    enOperator_ReadMin = 32,
    // The current second, without operands. It can serve as the running variable of "tmr".
    enOperator_ReadSec = 33,
    // Periodic pulse from a running variable, a modulus and a pulse length. The pulse begins when
    // the variable modulo the second operand is 0, and its length is in the unit of the variable:
    // "tmr(Sec(),10,2)" starts a pulse of 2 seconds at seconds 0, 10, 20 and so on.
    enOperator_Timer = 34,
    // Reads the statuses of all active channels through one bit mask. Its single operand is that
    // mask, whereas "rsts" takes a channel before the mask.
    enOperator_AllChStatus = 35,
    // Switches a supply terminal. The first two operands are codes, not terminal numbers or volts:
    // terminal 0 to 4, voltage 4 for 3.3 V, 5 for 5 V and 6 for 12 V; the third is 1 for on and 0
    // for off. "sw_pwr(1,6,1)" turns on terminal 15/18 with 12 V.
    enOperator_SwitchPwr = 36,
    // Logical negation, written as a function and so the only one of them whose symbol is not a
    // word. "!(a)" is the operator, but in "!a" no operator begins, and the whole text becomes one
    // operand.
    enOperator_Not = 37,
    // Logical, not bit by bit. Comparisons beside it need brackets: with a = 5 and b = 3,
    // "a>1&b>2" is ((a>1)&b)>2, that is 1>2 = 0, while "(a>1)&(b>2)" gives 1.
    enOperator_And = 38,
    // Logical or of two boolean values. It has the same rank as "&", so "a|b&c" is (a|b)&c: with a
    // = 1, b = 0 and c = 0 the result is 0.
    enOperator_Or = 39,
    // Logical exclusive or: 1 when exactly one of the two operands is true. It does not raise to a
    // power; for squares there is "sqr".
    enOperator_XOr = 40,
    // Checks a measured value against a lower and an upper threshold with hysteresis. The operand
    // order is the same as for "ir" and "or": value, lower, upper.
    enOperator_Hyst = 41,
    // Triggers a monoflop of the given duration when the input is logical 1. The input comes
    // first, the duration second; the help text names no unit for it.
    enOperator_Monoflop = 42,
    // Not an operator but their count. It sizes the table and bounds the loops and checks over it,
    // so it has to stay last and one above the highest number.
    enLastOperatorType = 43
};

// One row per operator. The members are filled by position in the table below, so a change of
// their order has to be carried through all the rows.
struct OperatorDef {
    // Repeats the row's own index, which lets OperatorsInOrder notice a misplaced row.
    enOperatorType type;
    // What stands in the formula text, compared with case. Plain ASCII, since OperatorInsertText
    // reads it as Latin-1. Infix symbols must also be covered by the characters in EndsOperand, or
    // a channel name could contain an operator.
    const char *symbol;
    // OperatorInsertText goes by this letter: 'L' inserts the bare symbol, 'R' adds brackets.
    char associativity;  // 'L': infix, grouped from the left; 'R': written as a function
    // The operands the operator takes, 0 to 3 in this table. It also selects the bracket pattern
    // on insertion, two commas for 3 and one for 2, so a function with more operands would need a
    // new case there.
    int numArgs;
    // Says the same as associativity in another form; the two must agree in each row, 0 with 'L'
    // and 1 with 'R', or the build stops.
    int funcType;  // 1: symbol "(" arguments separated by "," ")"; 0: infix
    // Contains umlauts, so unlike the symbol it has to be read as UTF-8. The adjoining literals of
    // a row are joined by the compiler into one string; a stray comma between them would shift the
    // members.
    const char *descriptionDEU;
    // Shown for every language marker other than "DEU". The rows "&", "|", "^", "hyst" and "mf"
    // have a text in English.
    const char *descriptionENG;
};

// The English help of most rows is the German text, as the maker ships it.
inline constexpr std::array<OperatorDef, enLastOperatorType> Operators{{
    {enOperator_Plus, "+", 'L', 2, 0,
     "+\r\n" "\r\n" "Syntax\r\n" "OperandA + OperandB\r\n" "\r\n" "Operanden\r\n"
     "OperandA  SummandA\r\n" "OperandB  SummandB\r\n" "\r\n" "Beschreibung\r\n"
     "Die Summe der beiden Operanden wird berechnet.",
     "Operator     : +\r\n" "Syntax       : OperandA + OperandB\r\n"
     "Operanden    : OperandA  SummandA\r\n" "               OperandB  SummandB\r\n"
     "Beschreibung : Die Summe der beiden Operanden wird berechnet."},
    {enOperator_Minus, "-", 'L', 2, 0,
     "-\r\n" "\r\n" "Syntax\r\n" "OperandA - OperandB\r\n" "\r\n" "Operanden\r\n" "OperandA  Minuend\r\n"
     "OperandB  Subtrahend\r\n" "\r\n" "Beschreibung\r\n"
     "Die Differenz der beiden Operanden wird berechnet.",
     "Operator     : -\r\n" "Syntax       : OperandA - OperandB\r\n"
     "Operanden    : OperandA  Minuend\r\n" "               OperandB  Subtrahend\r\n"
     "Beschreibung : Die Differenz der beiden Operanden wird berechnet."},
    {enOperator_Multiplikator, "*", 'L', 2, 0,
     "*\r\n" "\r\n" "Syntax\r\n" "OperandA * OperandB\r\n" "\r\n" "Operanden\r\n" "OperandA  Faktor\r\n"
     "OperandB  Faktor\r\n" "\r\n" "Beschreibung\r\n" "Das Produkt der beiden Operanden wird berechnet.",
     "Operator     : *\r\n" "Syntax       : OperandA * OperandB\r\n"
     "Operanden    : OperandA  Faktor\r\n" "               OperandB  Faktor\r\n"
     "Beschreibung : Das Produkt der beiden Operanden wird berechnet."},
    {enOperator_Divisor, "/", 'L', 2, 0,
     "/\r\n" "\r\n" "Syntax\r\n" "OperandA / OperandB\r\n" "\r\n" "Operanden\r\n"
     "OperandA  Dividend\r\n" "OperandB  Divisor\r\n" "\r\n" "Beschreibung\r\n"
     "Der Quotient der beiden Operanden wird berechnet.",
     "Operator     : /\r\n" "Syntax       : OperandA / OperandB\r\n"
     "Operanden    : OperandA  Dividend\r\n" "               OperandB  Divisor\r\n"
     "Beschreibung : Der Quotient der beiden Operanden wird berechnet."},
    {enOperator_SetValue, "=", 'L', 2, 0,
     "=\r\n" "\r\n" "Syntax\r\n" "OperandA = OperandB\r\n" "\r\n" "Operanden\r\n" "OperandA  Wert\r\n"
     "OperandB  Wert\r\n" "\r\n" "Beschreibung\r\n" "Dem OperandA wird der Wert von OperandB zugewiesen.",
     "Operator     : =\r\n" "Syntax       : OperandA = OperandB\r\n" "Operanden    : OperandA  Wert\r\n"
     "               OperandB  Wert\r\n"
     "Beschreibung : Dem OperandA wird der Wert von OperandB zugewiesen"},
    {enOperator_Equal, "==", 'L', 2, 0,
     "==\r\n" "\r\n" "Syntax\r\n" "OperandA == OperandB\r\n" "\r\n" "Operanden\r\n" "OperandA  Wert\r\n"
     "OperandB  Wert\r\n" "\r\n" "Beschreibung\r\n"
     "Die beiden Operanden werden auf Gleichheit geprüft. Das Ergebnis ist 1 (gleich) oder 0 "
     "(ungleich).",
     "Operator     : ==\r\n" "Syntax       : OperandA == OperandB\r\n"
     "Operanden    : OperandA  Wert\r\n" "               OperandB  Wert\r\n"
     "Beschreibung : Die beiden Operanden werden auf Gleichheit geprüft. Das Ergebnis ist 1 "
     "(gleich) oder 0 (ungleich)."},
    {enOperator_NEqual, "!=", 'L', 2, 0,
     "!=\r\n" "\r\n" "Syntax\r\n" "OperandA != OperandB\r\n" "\r\n" "Operanden\r\n" "OperandA  Wert\r\n"
     "OperandB  Wert\r\n" "\r\n" "Beschreibung\r\n"
     "Die beiden Operanden werden auf Ungleichheit geprüft. Das Ergebnis ist 1 (ungleich) oder "
     "0 (gleich).",
     "Operator     : !=\r\n" "Syntax       : OperandA != OperandB\r\n"
     "Operanden    : OperandA  Wert\r\n" "               OperandB  Wert\r\n"
     "Beschreibung : Die beiden Operanden werden auf Ungleichheit geprüft. Das Ergebnis ist 1 "
     "(ungleich) oder 0 (gleich)."},
    {enOperator_Smaller, "<", 'L', 2, 0,
     "<\r\n" "\r\n" "Syntax\r\n" "OperandA < OperandB\r\n" "\r\n" "Operanden\r\n" "OperandA  Wert\r\n"
     "OperandB  Wert\r\n" "\r\n" "Beschreibung\r\n"
     "Es wird geprüft ob OperandA kleiner als OperandB ist. Das Ergebnis ist 1 (kleiner) oder 0 "
     "(größer oder gleich).",
     "Operator     : <\r\n" "Syntax       : OperandA < OperandB\r\n" "Operanden    : OperandA  Wert\r\n"
     "               OperandB  Wert\r\n"
     "Beschreibung : Es wird geprüft ob OperandA kleiner als OperandB ist. Das Ergebnis ist 1 "
     "(kleiner) oder 0 (größer oder gleich)."},
    {enOperator_SmallerEqual, "<=", 'L', 2, 0,
     "<=\r\n" "\r\n" "Syntax\r\n" "OperandA <= OperandB\r\n" "\r\n" "Operanden\r\n" "OperandA  Wert\r\n"
     "OperandB  Wert\r\n" "\r\n" "Beschreibung\r\n"
     "Es wird geprüft ob OperandA kleiner oder gleich OperandB ist. Das Ergebnis ist 1 (kleiner "
     "oder gleich) oder 0 (größer).",
     "Operator     : <=\r\n" "Syntax       : OperandA <= OperandB\r\n"
     "Operanden    : OperandA  Wert\r\n" "               OperandB  Wert\r\n"
     "Beschreibung : Es wird geprüft ob OperandA kleiner oder gleich OperandB ist. Das Ergebnis "
     "ist 1 (kleiner oder gleich) oder 0 (größer)."},
    {enOperator_Greater, ">", 'L', 2, 0,
     ">\r\n" "\r\n" "Syntax\r\n" "OperandA > OperandB\r\n" "\r\n" "Operanden\r\n" "OperandA  Wert\r\n"
     "OperandB  Wert\r\n" "\r\n" "Beschreibung\r\n"
     "Es wird geprüft ob OperandA größer als OperandB ist. Das Ergebnis ist 1 (größer) oder 0 "
     "(kleiner oder gleich).",
     "Operator     : >\r\n" "Syntax       : OperandA > OperandB\r\n" "Operanden    : OperandA  Wert\r\n"
     "               OperandB  Wert\r\n"
     "Beschreibung : Es wird geprüft ob OperandA größer als OperandB ist. Das Ergebnis ist 1 "
     "(größer) oder 0 (kleiner oder gleich)."},
    {enOperator_GreaterEqual, ">=", 'L', 2, 0,
     ">=\r\n" "\r\n" "Syntax\r\n" "OperandA >= OperandB\r\n" "\r\n" "Operanden\r\n" "OperandA  Wert\r\n"
     "OperandB  Wert\r\n" "\r\n" "Beschreibung\r\n"
     "Es wird geprüft ob OperandA größer oder gleich OperandB ist. Das Ergebnis ist 1 (größer "
     "oder gleich) oder 0 (kleiner).",
     "Operator     : >=\r\n" "Syntax       : OperandA >= OperandB\r\n"
     "Operanden    : OperandA  Wert\r\n" "               OperandB  Wert\r\n"
     "Beschreibung : Es wird geprüft ob OperandA größer oder gleich OperandB ist. Das Ergebnis "
     "ist 1 (größer oder gleich) oder 0 (kleiner)."},
    {enOperator_Quadrat, "sqr", 'R', 1, 1,
     "sqr\r\n" "\r\n" "Syntax\r\n" "sqr(Operand)\r\n" "\r\n" "Operanden\r\n" "Operand  Wert\r\n" "\r\n"
     "Beschreibung\r\n" "Es wird das Quadrate des Operanden berechnet.",
     "Operator     : sqr\r\n" "Syntax       : sqr(Operand)\r\n" "Operanden    : Operand  Wert\r\n"
     "Beschreibung : Es wird das Quadrate des Operanden berechnet."},
    {enOperator_Wurzel, "sqrt", 'R', 1, 1,
     "sqrt\r\n" "\r\n" "Syntax\r\n" "sqrt(Operand)\r\n" "\r\n" "Operanden\r\n" "Operand  Wert\r\n" "\r\n"
     "Beschreibung\r\n" "Es wird die Wurzel aus dem Operanden berechnet.",
     "Operator     : sqrt\r\n" "Syntax       : sqrt(Operand)\r\n" "Operanden    : Operand  Wert\r\n"
     "Beschreibung : Es wird die Wurzel aus dem Operanden berechnet."},
    {enOperator_Sinus, "sin", 'R', 1, 1,
     "sin\r\n" "\r\n" "Syntax\r\n" "sin(Operand)\r\n" "\r\n" "Operanden\r\n" "Operand  Wert\r\n" "\r\n"
     "Beschreibung\r\n" "Es wird der Sinus des Operanden berechnet.",
     "Operator     : sin\r\n" "Syntax       : sin(Operand)\r\n" "Operanden    : Operand  Wert\r\n"
     "Beschreibung : Es wird der Sinus des Operanden berechnet."},
    {enOperator_Kosinus, "cos", 'R', 1, 1,
     "cos\r\n" "\r\n" "Syntax\r\n" "cos(Operand)\r\n" "\r\n" "Operanden\r\n" "Operand  Wert\r\n" "\r\n"
     "Beschreibung\r\n" "Es wird der Kosinus des Operanden berechnet.",
     "Operator     : cos\r\n" "Syntax       : cos(Operand)\r\n" "Operanden    : Operand  Wert\r\n"
     "Beschreibung : Es wird der Kosinus des Operanden berechnet."},
    {enOperator_Tangens, "tan", 'R', 1, 1,
     "tan\r\n" "\r\n" "Syntax\r\n" "tan(Operand)\r\n" "\r\n" "Operanden\r\n" "Operand  Wert\r\n" "\r\n"
     "Beschreibung\r\n" "Es wird der Tangens des Operanden berechnet.",
     "Operator     : tan\r\n" "Syntax       : tan(Operand)\r\n" "Operanden    : Operand  Wert\r\n"
     "Beschreibung : Es wird der Tangens des Operanden berechnet."},
    {enOperator_IF_THEN_ELSE, "if", 'R', 3, 1,
     "if\r\n" "\r\n" "Syntax\r\n" "if(Bedingung, Anweisung, alternative Anweisung)\r\n" "\r\n"
     "Operanden\r\n" "Bedingung              Ausdruck (logisch 1 oder 0)\r\n"
     "Anweisung              Anweisung wenn Ausdruck logisch 1\r\n"
     "alternative Anweisung  Anweisung wenn Ausdruck logisch 0\r\n" "\r\n" "Beschreibung\r\n"
     "Ergibt die Bedingung logisch 1, dann wird die Anweisung ausgeführt. Ansonsten wird die "
     "alternative Anweisung ausgeführt.",
     "Operator     : if\r\n" "Syntax       : if(Bedingung, Anweisung, alternative Anweisung)\r\n"
     "Operanden    : Bedingung              Ausdruck (logisch 1 oder 0)\r\n"
     "               Anweisung              Anweisung wenn Ausdruck logisch 1\r\n"
     "               alternative Anweisung  Anweisung wenn Ausdruck logisch 0\r\n"
     "Beschreibung : Ergibt die Bedingung logisch 1, dann wird die Anweisung ausgeführt. "
     "Ansonsten wird die alternative Anweisung ausgeführt."},
    {enOperator_InRange, "ir", 'R', 3, 1,
     "ir\r\n" "\r\n" "Syntax\r\n" "ir(OperandA, OperandB, OperandC)\r\n" "\r\n" "Operanden\r\n"
     "OperandA  Wert\r\n" "OperandB  untere Grenze\r\n" "OperandC  obere Grenze\r\n" "\r\n"
     "Beschreibung\r\n"
     "Es wird geprüft ob OperandA die Bedingung \"OperandB < OperandA < OperandC\" erfüllt. Das "
     "Ergebnis ist 1 (Bedingung erfüllt) oder 0 (Bedingung nicht erfüllt).",
     "Operator     : ir\r\n" "Syntax       : ir(OperandA, OperandB, OperandC)\r\n"
     "Operanden    : OperandA  Wert\r\n" "               OperandB  untere Grenze\r\n"
     "               OperandC  obere Grenze\r\n"
     "Beschreibung : Es wird geprüft ob OperandA die Bedingung \"OperandB < OperandA < "
     "OperandC\" erfüllt. Das Ergebnis ist 1 (Bedingung erfüllt) oder 0 (Bedingung nicht " "erfüllt)."},
    {enOperator_OutRange, "or", 'R', 3, 1,
     "or\r\n" "\r\n" "Syntax\r\n" "or(OperandA, OperandB, OperandC)\r\n" "\r\n" "Operanden\r\n"
     "OperandA  Wert\r\n" "OperandB  untere Grenze\r\n" "OperandC  obere Grenze\r\n" "\r\n"
     "Beschreibung\r\n"
     "Es wird geprüft ob OperandA die Bedingung \"OperandA < OperandB oder OperandA > "
     "OperandC\" erfüllt. Das Ergebnis ist 1 (Bedingung erfüllt) oder 0 (Bedingung nicht " "erfüllt).",
     "Operator     : or\r\n" "Syntax       : or(OperandA, OperandB, OperandC)\r\n"
     "Operanden    : OperandA  Wert\r\n" "               OperandB  untere Grenze\r\n"
     "               OperandC  obere Grenze\r\n"
     "Beschreibung : Es wird geprüft ob OperandA die Bedingung \"OperandA < OperandB oder "
     "OperandA > OperandC\" erfüllt. Das Ergebnis ist 1 (Bedingung erfüllt) oder 0 (Bedingung "
     "nicht erfüllt)."},
    {enOperator_Switch1, "sw1", 'R', 1, 1,
     "sw1\r\n" "\r\n" "Syntax\r\n" "sw1(Operand)\r\n" "\r\n" "Operanden\r\n" "Operand  Wert\r\n" "\r\n"
     "Beschreibung\r\n" "Der Schalter sw1 wird ein oder aus geschaltet.",
     "Operator     : sw1\r\n" "Syntax       : sw1(Operand)\r\n" "Operanden    : Operand  Wert\r\n"
     "Beschreibung : Der Schalter sw1 wird ein oder aus geschaltet."},
    {enOperator_Switch2, "sw2", 'R', 1, 1,
     "sw2\r\n" "\r\n" "Syntax\r\n" "sw2(Operand)\r\n" "\r\n" "Operanden\r\n" "Operand  Wert\r\n" "\r\n"
     "Beschreibung\r\n" "Der Schalter sw2 wird ein oder aus geschaltet.",
     "Operator     : sw2\r\n" "Syntax       : sw2(Operand)\r\n" "Operanden    : Operand  Wert\r\n"
     "Beschreibung : Der Schalter sw2 wird ein oder aus geschaltet."},
    {enOperator_DewPoint, "dewpoint", 'R', 2, 1,
     "dewpoint\r\n" "\r\n" "Syntax\r\n" "dewpoint(OperandA, OperandB)\r\n" "\r\n" "Operanden\r\n"
     "OperandA  Lufttemperatur\r\n" "OperandB  rel. Feuchte\r\n" "\r\n" "Beschreibung\r\n"
     "Der Taupunkt wird berechnet.",
     "Operator     : dewpoint\r\n" "Syntax       : dewpoint(OperandA, OperandB)\r\n"
     "Operanden    : OperandA  Lufttemperatur\r\n" "               OperandB  rel. Feuchte\r\n"
     "Beschreibung : Der Taupunkt wird berechnet."},
    {enOperator_ln, "ln", 'R', 1, 1,
     "ln\r\n" "\r\n" "Syntax\r\n" "ln(Operand)\r\n" "\r\n" "Operanden\r\n" "Operand  Wert\r\n" "\r\n"
     "Beschreibung\r\n" "Der natürliche Logarithmus des Operanden wird berechnet (Basis e).",
     "Operator     : ln\r\n" "Syntax       : ln(Operand)\r\n" "Operanden    : Operand  Wert\r\n"
     "Beschreibung : Der natürliche Logarithmus des Operanden wird berechnet (Basis e)."},
    {enOperator_log, "log", 'R', 1, 1,
     "log\r\n" "\r\n" "Syntax\r\n" "log(Operand)\r\n" "\r\n" "Operanden\r\n" "Operand  Wert\r\n" "\r\n"
     "Beschreibung\r\n" "Der dekadische Logarithmus des Operanden wird berechnet (Basis 10).",
     "Operator     : log\r\n" "Syntax       : log(Operand)\r\n" "Operanden    : Operand  Wert\r\n"
     "Beschreibung : Der dekadische Logarithmus des Operanden wird berechnet (Basis 10)."},
    {enOperator_Calc_P_QNH, "cal_QNH", 'R', 2, 1,
     "cal_QNH\r\n" "\r\n" "Syntax\r\n" "cal_QNH(OperandA, OperandB)\r\n" "\r\n" "Operanden\r\n"
     "OperandA  Luftdruck (Pqfe)\r\n" "OperandB  Stationshöhe\r\n" "\r\n" "Beschreibung\r\n"
     "Der reduzierte Luftdruck QNH wird berechnet.",
     "Operator      : cal_QNH\r\n" "Syntax       : cal_QNH(OperandA, OperandB)\r\n"
     "Operanden    : OperandA  Luftdruck (Pqfe)\r\n" "               OperandB  Stationshöhe\r\n"
     "Beschreibung : Der reduzierte Luftdruck QNH wird berechnet."},
    {enOperator_SetStatus, "sts", 'R', 2, 1,
     "sts\r\n" "\r\n" "Syntax\r\n" "sts(OperandA, OperandB)\r\n" "\r\n" "Operanden\r\n"
     "OperandA  Kanal\r\n" "OperandB  Status\r\n" "\r\n" "Beschreibung\r\n"
     "Der Status des Kanals wird gesetzt.",
     "Operator      : sts\r\n" "Syntax       : sts(OperandA, OperandB)\r\n"
     "Operanden    : OperandA  Kanal\r\n" "               OperandB  Status\r\n"
     "Beschreibung : Der Status des Kanals wird gesetzt."},
    {enOperator_ReadStatus, "rsts", 'R', 2, 1,
     "rsts\r\n" "\r\n" "Syntax\r\n" "rsts(OperandA)\r\n" "\r\n" "Operanden\r\n" "OperandA  Kanal\r\n"
     "OperandB  Status-Bitmaske\r\n" "\r\n" "Beschreibung\r\n"
     "Der Status des Kanals wird unter Verwendung der Bitmaske gelesen.",
     "rsts\r\n" "\r\n" "Syntax\r\n" "rsts(OperandA)\r\n" "\r\n" "Operanden\r\n" "OperandA  Kanal\r\n"
     "OperandB  Status-Bitmaske\r\n" "\r\n" "Beschreibung\r\n"
     "Der Status des Kanals wird unter Verwendung der Bitmaske gelesen."},
    {enOperator_ReadTimeSlice1Sts, "ts1", 'R', 0, 1,
     "ts1\r\n" "\r\n" "Syntax\r\n" "ts1()\r\n" "\r\n" "Operanden\r\n" "-\r\n" "\r\n" "Beschreibung\r\n"
     "Der Status für den Zeitschlitz1 wird gelesen.",
     "ts1\r\n" "\r\n" "Syntax\r\n" "ts1()\r\n" "\r\n" "Operanden\r\n" "-\r\n" "\r\n" "Beschreibung\r\n"
     "Der Status für den Zeitschlitz1 wird gelesen."},
    {enOperator_ReadTimeSlice2Sts, "ts2", 'R', 0, 1,
     "ts2\r\n" "\r\n" "Syntax\r\n" "ts2()\r\n" "\r\n" "Operanden\r\n" "-\r\n" "\r\n" "Beschreibung\r\n"
     "Der Status für den Zeitschlitz2 wird gelesen.",
     "ts2\r\n" "\r\n" "Syntax\r\n" "ts2()\r\n" "\r\n" "Operanden\r\n" "-\r\n" "\r\n" "Beschreibung\r\n"
     "Der Status für den Zeitschlitz2 wird gelesen."},
    {enOperator_ReadTimeSlice3Sts, "ts3", 'R', 0, 1,
     "ts3\r\n" "\r\n" "Syntax\r\n" "ts3()\r\n" "\r\n" "Operanden\r\n" "-\r\n" "\r\n" "Beschreibung\r\n"
     "Der Status für den Zeitschlitz3 wird gelesen.",
     "ts3\r\n" "\r\n" "Syntax\r\n" "ts3()\r\n" "\r\n" "Operanden\r\n" "-\r\n" "\r\n" "Beschreibung\r\n"
     "Der Status für den Zeitschlitz3 wird gelesen."},
    {enOperator_ReadTimeSlice4Sts, "ts4", 'R', 0, 1,
     "ts4\r\n" "\r\n" "Syntax\r\n" "ts4()\r\n" "\r\n" "Operanden\r\n" "-\r\n" "\r\n" "Beschreibung\r\n"
     "Der Status für den Zeitschlitz4 wird gelesen.",
     "ts4\r\n" "\r\n" "Syntax\r\n" "ts4()\r\n" "\r\n" "Operanden\r\n" "-\r\n" "\r\n" "Beschreibung\r\n"
     "Der Status für den Zeitschlitz4 wird gelesen."},
    {enOperator_ReadHour, "Hour", 'R', 0, 1,
     "Hour\r\n" "\r\n" "Syntax\r\n" "Hour()\r\n" "\r\n" "Operanden\r\n" "-\r\n" "\r\n" "Beschreibung\r\n"
     "Die aktuelle Stunde wird gelesen.",
     "Hour\r\n" "\r\n" "Syntax\r\n" "Hour()\r\n" "\r\n" "Operanden\r\n" "-\r\n" "\r\n" "Beschreibung\r\n"
     "Die aktuelle Stunde wird gelesen."},
    {enOperator_ReadMin, "Min", 'R', 0, 1,
     "Min\r\n" "\r\n" "Syntax\r\n" "Min()\r\n" "\r\n" "Operanden\r\n" "-\r\n" "\r\n" "Beschreibung\r\n"
     "Die aktuelle Minute wird gelesen.",
     "Min\r\n" "\r\n" "Syntax\r\n" "Min()\r\n" "\r\n" "Operanden\r\n" "-\r\n" "\r\n" "Beschreibung\r\n"
     "Die aktuelle Minute wird gelesen."},
    {enOperator_ReadSec, "Sec", 'R', 0, 1,
     "Sec\r\n" "\r\n" "Syntax\r\n" "Sec()\r\n" "\r\n" "Operanden\r\n" "-\r\n" "\r\n" "Beschreibung\r\n"
     "Die aktuelle Sekunde wird gelesen.",
     "Sec\r\n" "\r\n" "Syntax\r\n" "Sec()\r\n" "\r\n" "Operanden\r\n" "-\r\n" "\r\n" "Beschreibung\r\n"
     "Die aktuelle Sekunde wird gelesen."},
    {enOperator_Timer, "tmr", 'R', 3, 1,
     "tmr\r\n" "\r\n" "Syntax\r\n" "tmr(OperandA, OperandB, OperandC)\r\n" "\r\n" "Operanden\r\n"
     "OperandA  Laufvariable\r\n" "OperandB  Modulo Operand\r\n" "OperandC  Pulsdauer\r\n" "\r\n"
     "Beschreibung\r\n" "Die Funktion dient als Timer und erzeugt periodisch ein \"1\" Signal\r\n"
     "mit der eingestellten Pulsdauer. Die Einheit der Pulsdauer entspricht\r\n"
     "der Einheit der Laufvariablen. Der Puls beginnt wenn\r\n" "(OperandA mod OperandB) = 0\r\n",
     "tmr\r\n" "\r\n" "Syntax\r\n" "tmr(OperandA, OperandB, OperandC)\r\n" "\r\n" "Operanden\r\n"
     "OperandA  Laufvariable\r\n" "OperandB  Modulo Operand\r\n" "OperandC  Pulsdauer\r\n" "\r\n"
     "Beschreibung\r\n" "Die Funktion dient als Timer und erzeugt periodisch ein \"1\" Signal\r\n"
     "mit der eingestellten Pulsdauer. Die Einheit der Pulsdauer entspricht\r\n"
     "der Einheit der Laufvariablen. Der Puls beginnt wenn\r\n" "(OperandA mod OperandB) = 0\r\n"},
    {enOperator_AllChStatus, "rasts", 'R', 1, 1,
     "rasts\r\n" "\r\n" "Syntax\r\n" "rasts()\r\n" "\r\n" "Operanden\r\n" "OperandA  Status-Bitmaske\r\n"
     "\r\n" "Beschreibung\r\n"
     "Die Funktion liest die Stati aller aktiven Kanäle mit der Bitmaske in OperandA.\r\n",
     "rasts\r\n" "\r\n" "Syntax\r\n" "rasts()\r\n" "\r\n" "Operanden\r\n" "OperandA  Status-Bitmaske\r\n"
     "\r\n" "Beschreibung\r\n"
     "Die Funktion liest die Stati aller aktiven Kanäle mit der Bitmaske in OperandA.\r\n"},
    {enOperator_SwitchPwr, "sw_pwr", 'R', 3, 1,
     "sw_pwr\r\n" "\r\n" "Syntax\r\n" "sw_pwr(OperandA, OperandB, OperandC)\r\n" "\r\n" "Operanden\r\n"
     "OperandA  Versorgungsklemme (0: 7/8, 1: 15/18, 2: 19/22,\r\n" "          3: 23/26, 4: 32/33)\r\n"
     "OperandB  Versorgungsspannung (4: 3,3V, 5: 5V, 6: 12V)\r\n"
     "OperandC  Versorgung Ein/Aus (1: Ein, 0: Aus)\r\n" "\r\n" "Beschreibung\r\n"
     "Die mit OperandA angegebene Versorgungsklemme wird ein\r\n" "oder aus geschaltet.\r\n",
     "sw_pwr\r\n" "\r\n" "Syntax\r\n" "sw_pwr(OperandA, OperandB, OperandC)\r\n" "\r\n" "Operanden\r\n"
     "OperandA  Versorgungsklemme (0: 7/8, 1: 15/18, 2: 19/22,\r\n" "          3: 23/26, 4: 32/33)\r\n"
     "OperandB  Versorgungsspannung (4: 3,3V, 5: 5V, 6: 12V)\r\n"
     "OperandC  Versorgung Ein/Aus (1: Ein, 0: Aus)\r\n" "\r\n" "Beschreibung\r\n"
     "Die mit OperandA angegebene Versorgungsklemme wird ein\r\n" "oder aus geschaltet.\r\n"},
    {enOperator_Not, "!", 'R', 1, 1,
     "!\r\n" "\r\n" "Syntax\r\n" "!(Operand)\r\n" "\r\n" "Operanden\r\n" "Operand  Wert\r\n" "\r\n"
     "Beschreibung\r\n" "Der boolsche Operand wird invertiert (logisch not).\r\n",
     "!\r\n" "\r\n" "Syntax\r\n" "!(Operand)\r\n" "\r\n" "Operanden\r\n" "Operand  Wert\r\n" "\r\n"
     "Beschreibung\r\n" "Der boolsche Operand wird invertiert (logisch not)."},
    {enOperator_And, "&", 'L', 2, 0,
     "&\r\n" "\r\n" "Syntax\r\n" "OperandA & OperandB\r\n" "\r\n" "Operanden\r\n"
     "OperandA  boolscher Wert\r\n" "OperandB  boolscher Wert\r\n" "\r\n" "Beschreibung\r\n"
     "Der OperandA wird \"logisch und\" mit dem OperandB verknüpft.",
     "&\r\n" "\r\n" "Syntax\r\n" "OperandA & OperandB\r\n" "\r\n" "Operands\r\n"
     "OperandA  boolean expression\r\n" "OperandB  boolean expression\r\n" "\r\n" "Description\r\n"
     "OperandA will be linked with OperandB by \"logically and\"."},
    {enOperator_Or, "|", 'L', 2, 0,
     "|\r\n" "\r\n" "Syntax\r\n" "OperandA | OperandB\r\n" "\r\n" "Operanden\r\n"
     "OperandA  boolscher Wert\r\n" "OperandB  boolscher Wert\r\n" "\r\n" "Beschreibung\r\n"
     "Der OperandA wird \"logisch oder\" mit dem OperandB verknüpft.",
     "|\r\n" "\r\n" "Syntax\r\n" "OperandA | OperandB\r\n" "\r\n" "Operands\r\n"
     "OperandA  boolean expression\r\n" "OperandB  boolean expression\r\n" "\r\n" "Description\r\n"
     "OperandA will be linked with OperandB by \"logically or\"."},
    {enOperator_XOr, "^", 'L', 2, 0,
     "^\r\n" "\r\n" "Syntax\r\n" "OperandA ^ OperandB\r\n" "\r\n" "Operanden\r\n"
     "OperandA  boolscher Wert\r\n" "OperandB  boolscher Wert\r\n" "\r\n" "Beschreibung\r\n"
     "Der OperandA wird \"logisch exklusiv oder\" mit dem OperandB verknüpft.",
     "^\r\n" "\r\n" "Syntax\r\n" "OperandA ^ OperandB\r\n" "\r\n" "Operands\r\n"
     "OperandA  boolean expression\r\n" "OperandB  boolean expression\r\n" "\r\n" "Description\r\n"
     "OperandA will be linked with OperandB by \"logically exclusive or\"."},
    {enOperator_Hyst, "hyst", 'R', 3, 1,
     "hyst\r\n" "\r\n" "Syntax\r\n" "hyst(OperandA, OperandB, OperandC)\r\n" "\r\n" "Operanden\r\n"
     "OperandA  Messwert\r\n" "OperandB  untere Schwelle\r\n" "OperandC  obere Schwelle\r\n" "\r\n"
     "Beschreibung\r\n" "Die Funktion prüft den Messwert unter Verwendung der Hystereseschwellen.\r\n",
     "hyst\r\n" "\r\n" "Syntax\r\n" "hyst(OperandA, OperandB, OperandC)\r\n" "\r\n" "Operands\r\n"
     "OperandA  value\r\n" "OperandB  lower level\r\n" "OperandC  upper level\r\n" "\r\n"
     "Description\r\n" "The function checks value with response to hysteresis levels.\r\n"},
    {enOperator_Monoflop, "mf", 'R', 2, 1,
     "mf\r\n" "\r\n" "Syntax\r\n" "mf(OperandA, OperandB)\r\n" "\r\n" "Operanden\r\n"
     "OperandA  Eingang\r\n" "OperandB  Zeitdauer\r\n" "\r\n" "Beschreibung\r\n"
     "Die Funktion prüft den Eingang auf logisch 1 und triggert damit ein Monoflop\r\n"
     "mit der angegebenen Zeitdauer.\r\n",
     "mf\r\n" "\r\n" "Syntax\r\n" "mf(OperandA, OperandB)\r\n" "\r\n" "Operanden\r\n"
     "OperandA  input\r\n" "OperandB  timespan\r\n" "\r\n" "Description\r\n"
     "The function checks input for logical one and triggers with this information a " "monoflop\r\n"
     "with given timespan.\r\n"},
}};

// The constants and variables of the general settings: display name, stored token, German description
// (shown in both languages). The vocabulary tables hold the names and descriptions alone
// (ConstOperands, VarOperands); these rows add the stored tokens.
struct FormulaOperandDef {
    // Goes into the operand lists as it is, without the mending that channel names get. A new name
    // must therefore be free of blanks, brackets, commas and operator characters, and must not
    // read as a number or operator.
    const char *displayName;
    // The prefix "CV" or "VV" followed by the row number. ClassifyStored turns that number
    // straight back into a row, so token and position must agree.
    const char *token;
    // Written without umlauts ("Stationshoehe"), unlike the operator help texts.
    const char *descriptionDEU;
};

// Each value is both a row of ConstOperandDefs and the digit of the token: enRPN_ConstOp__CoVal2
// is 1, the row with "CV1". The display name there counts from 2 and so differs from the token by
// one.
enum enRPN_ConstOp_Type : int { enRPN_ConstOp__StsH = 0, enRPN_ConstOp__CoVal2 = 1, enRPN_ConstOp__CoVal3 = 2 };
// Numbered from 0 although the names count from 1: enRPN_VarOp__Var2 is 1, the row with "VV1".
enum enRPN_VarOp_Type : int { enRPN_VarOp__Var1 = 0, enRPN_VarOp__Var2 = 1, enRPN_VarOp__Var3 = 2 };

// Rows may be added at the end but not moved, since stored formulas hold "CV" plus the row number.
// The size also sets the limit of valid tokens: with three rows, "CV3" is no constant.
inline constexpr std::array<FormulaOperandDef, 3> ConstOperandDefs{{
    {"StsH", "CV0", "Stationshoehe"},
    {"CoVa2", "CV1", "Konstante2"},
    {"CoVa3", "CV2", "Konstante3"},
}};

// The same rules hold here for "VV": moving "Var2" to the first row would make stored formulas
// with "VV1" refer to another variable.
inline constexpr std::array<FormulaOperandDef, 3> VarOperandDefs{{
    {"Var1", "VV0", "Variable1"},
    {"Var2", "VV1", "Variable2"},
    {"Var3", "VV2", "Variable3"},
}};

// The table's order is the operators' numbering, so a row out of place would change stored formulas;
// the infix rows are exactly the left-grouped ones.
consteval bool OperatorsInOrder()
{
    // Catches two mistakes: a row whose type differs from its position, and a row whose
    // associativity and funcType contradict each other. A forgotten last row is found too, because
    // it would be filled with zeros and type 0 does not match its index. Symbols and operand
    // counts are not compared, so they need care when a row is edited.
    for (int k = 0; k < enLastOperatorType; ++k)
        if (Operators[k].type != k || (Operators[k].associativity == 'L') != (Operators[k].funcType == 0))
            return false;
    // Reached only when every row has passed; a single bad row ends the loop with false.
    return true;
}
// Evaluated while compiling, so a table in the wrong order stops the build instead of changing the
// meaning of stored formulas at run time.
static_assert(OperatorsInOrder());
