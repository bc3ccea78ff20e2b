/*
 * Checks the functions that turn protocol settings, link parameters and error codes into the
 * numbers and texts the terminal works with. The tests fill plain settings objects in memory, open
 * no window or port, and share no state, so they can run in any order. Many texts are compared in
 * full, so a changed separator or line break fails here as well as a changed word. The length and
 * timeout tests belong together: the 160 bytes expected for registers 35001 to 35061 are the input
 * of the first timeout case.
 */
#include "terminal/TerminalRules.h"

#include "core/ErrorCodes.h"
#include "terminal/QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

TEST(TerminalRules, MinimumReadTimeoutFollowsAnswerLengthAndBaudRate)
{
    struct Case
    {
        int32_t bytes;
        const char *baud;
        int32_t ms;
    };
    // The expected times fit ten bits per byte plus 45 ms, rounded to the nearest millisecond. 160
    // bytes at 9600 baud take 166.7 ms, which gives 212; 270 bytes at 115200 baud take 23.4 ms,
    // which gives 68.
    const Case cases[] = {
        {160, "9600", 212},  // registers 35001 to 35061
        {40, "", 87},        // a TCP device counts with 9600
        {270, "115200", 68},
        {10, "0", 55},       // no rate to divide by: 9600
    };
    for (const Case &c : cases)
        EXPECT_EQ(MinimumReadTimeout(c.bytes, QString::fromLatin1(c.baud)), c.ms) << c.bytes << " " << c.baud;
    EXPECT_EQ(ReadTimeoutRaisedText(100, 212),
              QStringLiteral("Die Timeoutzeit zum Lesen der Schnittstelle ist zu klein (100ms).\r\n\r\n"
                             "Setze Timeoutzeit zum Lesen der Schnittstelle auf 212ms !"));
}

TEST(TerminalRules, ExpectedAnswerLengthByProtocol)
{
    TInterpreterSettings modbus;
    modbus.sInterpreter = QLatin1String(aINTERPRETER_STRING_TYPES[enMODBUS_RTU_INTERPRETER]);
    modbus.ModbusRTU.iPollStartAddress = 35001;
    modbus.ModbusRTU.iPollEndAddress = 35061;
    EXPECT_EQ(ExpectedAnswerLength(modbus), 160);
    // Addresses 0 to 200 are 201 registers, or 402 bytes of data alone. The expected 270 lies
    // below that, so the estimate is capped and does not grow with the range.
    modbus.ModbusRTU.iPollStartAddress = 0;
    modbus.ModbusRTU.iPollEndAddress = 200;
    EXPECT_EQ(ExpectedAnswerLength(modbus), 270);

    TInterpreterSettings varek;
    varek.sInterpreter = QLatin1String(aINTERPRETER_STRING_TYPES[enVAREK_INTERPRETER]);
    varek.aConfigInstValues = {QStringLiteral("a;"), QStringLiteral("b;"), QStringLiteral("c;")};
    varek.sEndeKennungAntwort = QStringLiteral("\r");
    varek.bSTX_ETX_Frame_4_InstValues = true;
    varek.sChecksumType = QStringLiteral("XOR");
    // Entries, answer ending, frame and checksum are checked through one total, so a mismatch does
    // not tell which setting caused it.
    EXPECT_EQ(ExpectedAnswerLength(varek), 30);
}

TEST(TerminalRules, InterfaceStringCaptionAndOpenFailureFitTheLink)
{
    TAutoDetectDevPara serial;
    serial.sPort = QStringLiteral("COM7");
    serial.sBaudrate = QStringLiteral("19200");
    serial.iParity = 2;
    serial.iStopbits = 1;
    serial.iDatabits = 7;
    serial.sIniFilename = QStringLiteral("wind.ini");
    // Parity, stop bits and data bits follow the baud rate in that order and as raw numbers. The
    // trailing comma belongs to the string: it closes with an empty field.
    EXPECT_EQ(TerminalInterfaceString(serial), QStringLiteral("COM7,19200,2,1,7,0,"));
    EXPECT_EQ(TerminalCaption(serial), QStringLiteral("Terminal (COM7, 19200baud, wind.ini)"));

    // Only the IP fields are filled and sPort stays empty, which is enough to select the short
    // network form. The unset ini file name leaves its separator in the caption.
    TAutoDetectDevPara tcp;
    tcp.sIP_Address = QStringLiteral("10.0.0.5");
    tcp.sIP_Port_No = QStringLiteral("502");
    EXPECT_EQ(TerminalInterfaceString(tcp), QStringLiteral("10.0.0.5,502"));
    EXPECT_EQ(TerminalCaption(tcp), QStringLiteral("Terminal (10.0.0.5, 502, )"));

    EXPECT_EQ(OpenFailedText(true), QStringLiteral("Der COM-Port kann nicht geöffnet werden!"));
    EXPECT_FALSE(OpenFailedText(false).contains(QStringLiteral("COM")));
}

TEST(TerminalRules, ErrorAndExceptionTexts)
{
    EXPECT_EQ(ModbusExceptionText(1),
              QStringLiteral("Der Funktionscode in der Anforderung ist für die Registeradresse nicht zulässig!"));
    EXPECT_EQ(ModbusExceptionText(3), QStringLiteral("Die angegebenen Daten in der Anforderung sind nicht zulässig "
                                                     "oder der Parameter ist schreibgeschützt!"));
    // Code 4 has no text of its own and gets the general one.
    EXPECT_EQ(ModbusExceptionText(4), QStringLiteral("Unbekannte MODBUS Exception empfangen!"));
    // The number is spelled out, so renumbering the constant fails this test, while the last line
    // comes from GetErrorString and may be reworded freely.
    EXPECT_EQ(CommandErrorReport(QStringLiteral("01TT"), ERROR_INTERPRETER_CMD_TIMEOUT),
              QStringLiteral("Fehler bei Kommando \"01TT\"\r\nFehlernummer: -206\r\n") +
                  GetErrorString(ERROR_INTERPRETER_CMD_TIMEOUT));
    for (const char *key : {"CI", "ID", "KY0"})
        EXPECT_TRUE(IsSilentErrorKey(QString::fromLatin1(key))) << key;
    // KY0 is silent but KY is not, so a key that merely begins like a silent one must still be
    // reported.
    EXPECT_FALSE(IsSilentErrorKey(QStringLiteral("KY")));
}

TEST(TerminalRules, SequenceItemsAreThePiecesBeforeEachSemicolon)
{
    EXPECT_EQ(SequenceItems(QStringLiteral("40021;1;")), (QStringList{QStringLiteral("40021"), QStringLiteral("1")}));
    // XY has no semicolon after it and is dropped. For the same reason the closing semicolon in
    // the case above adds no empty item.
    EXPECT_EQ(SequenceItems(QStringLiteral("RS;XY")), QStringList{QStringLiteral("RS")});
    EXPECT_TRUE(SequenceItems(QString()).isEmpty());
}

TEST(TerminalRules, LineEndingsAndGroupCaption)
{
    EXPECT_EQ(LineEndingNames(true).first(), QStringLiteral("keine"));
    EXPECT_EQ(LineEndingNames(false).first(), QStringLiteral("none"));
    EXPECT_EQ(LineEnding(3), QStringLiteral("\r\n"));
    EXPECT_EQ(LineEnding(4), QStringLiteral("\n\r"));
    EXPECT_TRUE(LineEnding(-1).isEmpty());

    TInterpreterSettings s;
    s.sInterpreter = QStringLiteral("VAREK");
    s.sTeleNrMomentanwerte = QStringLiteral("6");
    EXPECT_EQ(InstValuesGroupCaption(s), QStringLiteral("Momentanwerte (Telegramm6)"));
    // The telegram number 6 stays set, so this shows that the interpreter decides whether the
    // caption names it.
    s.sInterpreter = QStringLiteral("ASCII");
    EXPECT_EQ(InstValuesGroupCaption(s), QStringLiteral("Momentanwerte"));
}

}  // namespace
