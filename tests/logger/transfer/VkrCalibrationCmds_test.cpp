// The pure rules of the calibration jobs: answers into cell texts, the logger's measuring lines,
// and the write list of a finished calibration.

#include "logger/transfer/VkrCalibrationCmds.h"

#include <gtest/gtest.h>

TEST(VkrCalibrationCmds, ReadBackAnswersBecomeCellTexts)
{
    struct Case {
        QByteArray answer;
        QString gain;
        QString offset;
    };
    const Case cases[] = {
        {"!00AIN1_BOFF_G 1000000", "1.000000", "1000000"},
        {"!00AIN1_BOFF_O 4294967291", "1.000000", "-5"},
        {"!00PT100_G 1025679", "1.025679", "1025679"},
        {"!00RH_O -7", "-0.000007", "-7"},
        // Not a number: the gain is 1, the offset 0.
        {"!00RH_G abc", "1.000000", "0"},
        // Without a blank the answer carries no value.
        {"!00UBAT_G1000000", "?", "?"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(CalGainCellText(c.answer), c.gain) << c.answer.constData();
        EXPECT_EQ(CalOffsetCellText(c.answer), c.offset) << c.answer.constData();
    }
}

TEST(VkrCalibrationCmds, TrimHelpersChangeTheTextInPlace)
{
    // Characters are cut from the end until a digit or a blank is met, so "12 5 uV" keeps its
    // blank. The first character is never cut: "x" stays and "ab" becomes "a".
    const QList<QPair<QString, QString>> noNumber = {
        {" 123.4mV", " 123.4"}, {"12 5 uV\r", "12 5 "}, {"x", "x"}, {"ab", "a"}, {"7", "7"}};
    for (const auto &[in, out] : noNumber) {
        QString t = in;
        DelNoNumberChars(t);
        EXPECT_EQ(t, out) << in.toStdString();
    }
    QString lead = QStringLiteral("   12 34 ");
    DelLeadingSpaces(lead);
    EXPECT_EQ(lead, QStringLiteral("12 34 "));
}

TEST(VkrCalibrationCmds, MeasuredValueFollowsTheChannelNameAndColon)
{
    // The list mixes CR and CR LF as line ends, and both must separate the entries. The unit
    // behind the number is cut off before the conversion.
    const QByteArray list = "!01MM ADI\rUbat intern: 12.0V\r\nAnalog 1: 123.4mV\r\nEND\r";
    EXPECT_EQ(ParseCalMeasuredValue(list, QStringLiteral("Analog 1")), 123.4);
    EXPECT_EQ(ParseCalMeasuredValue(list, QStringLiteral("Ubat intern")), 12.0);
    EXPECT_EQ(ParseCalMeasuredValue(list, QStringLiteral("Analog 2")), std::nullopt);
    EXPECT_EQ(ParseCalMeasuredValue("Analog 1 without colon\r", QStringLiteral("Analog 1")), std::nullopt);
    // A name the logger sends in Windows-1252.
    EXPECT_EQ(ParseCalMeasuredValue("Temp. f\xfc""hler: -3.5\xb0""C\r", QStringLiteral("Temp. fühler")), -3.5);
    // A channel that is listed but has no number gives 0, while a channel that is not listed gives
    // no value at all. Callers can tell the two apart.
    EXPECT_EQ(ParseCalMeasuredValue("Analog 1: ---\r", QStringLiteral("Analog 1")), 0.0);
}

TEST(VkrCalibrationCmds, AdcLineGivesLsbAndMicrovoltsOrKeepsBoth)
{
    // The start values 1 and 2 act as markers: if they are still there after the call, the outputs
    // were not written.
    double lsb = 1;
    double uv = 2;
    EXPECT_TRUE(ParseCalAdcValues("!01MM ADC\rADC CH2/3 (AIN1):   1234567 98765uV\r\nEND\r",
                                  QStringLiteral("ADC CH2/3 (AIN1)"), lsb, uv));
    EXPECT_EQ(lsb, 1234567.0);
    EXPECT_EQ(uv, 98765.0);

    lsb = 1;
    uv = 2;
    // The line is found but holds one number instead of two. The result is still true and both
    // outputs keep their old values, so true alone does not mean that there are new readings.
    EXPECT_TRUE(ParseCalAdcValues("ADC CH0/1 (PT100): 555\r", QStringLiteral("ADC CH0/1 (PT100)"), lsb, uv));
    EXPECT_EQ(lsb, 1.0);
    EXPECT_EQ(uv, 2.0);
    EXPECT_FALSE(ParseCalAdcValues("ADC CH4/5 (AIN2): 1 2\r", QStringLiteral("ADC CH2/3 (AIN1)"), lsb, uv));
}

TEST(VkrCalibrationCmds, CalibrationWriteCarriesRoundedGainAndUnsignedOffset)
{
    tVKR_Cal_Struct cal;
    cal.iCalRow = 3;
    cal.iCalStep = 10;
    cal.dGain = 1.0256789;
    cal.dOffset = -5.2;
    // Row 3 at step 10 gives the write list. 1.0256789 times a million rounds to 1025679, and -5.2
    // rounds to -5, which is sent as 2^32 - 5.
    EXPECT_EQ(GenerateCalCmdList(cal, QStringLiteral("3958")),
              (QStringList{"KY3958", "AIN2_BOFF_G1025679", "AIN2_BOFF_O4294967291", "KY0"}));

    // Rounds halves to even, as the logger's tools always did.
    cal.dGain = 0.0000025;
    cal.dOffset = 2.5;
    EXPECT_EQ(GenerateCalCmdList(cal, QStringLiteral("3958")).mid(1, 2),
              (QStringList{"AIN2_BOFF_G2", "AIN2_BOFF_O2"}));

    // Before the last step, or with a gain that is not finite, the list is empty as a whole. Not
    // even the unlock goes out, so the logger is never opened without something to write.
    cal.iCalStep = 0;
    EXPECT_TRUE(GenerateCalCmdList(cal, QStringLiteral("3958")).isEmpty());
    cal.iCalStep = 10;
    cal.dGain = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(GenerateCalCmdList(cal, QStringLiteral("3958")).isEmpty());
}

TEST(VkrCalibrationCmds, ListsAddressTheLoggerAsZeroAndSetUpOnlyTheAnalogInputs)
{
    const QStringList all = CalReadAllCmds();
    // Ten rows with a gain and an offset each. Rows count from 1, so row r sits at 2r - 2 and 2r -
    // 1: the PT100 in row 7 has its offset at index 13.
    ASSERT_EQ(all.size(), 20);
    EXPECT_EQ(all.first(), QStringLiteral("00AIN1_BOFF_G"));
    EXPECT_EQ(all[13], QStringLiteral("00PT100_O"));
    EXPECT_EQ(all.last(), QStringLiteral("00UBATC_O"));
    // The two numbers are the first and last row, both included. The defaults are a gain of
    // 1000000 millionths, which is 1, and an offset of 0.
    EXPECT_EQ(CalDefaultCmds(QStringLiteral("3958"), 8, 8),
              (QStringList{"KY3958", "00RH_G1000000", "00RH_O0", "KY0"}));
    EXPECT_EQ(CalSetupCmds(QStringLiteral("3958"), 4), (QStringList{"KY3958", "AIN2_CFG1", "KY0"}));
    EXPECT_EQ(CalSetupCmds(QStringLiteral("3958"), 5), (QStringList{"KY3958", "AIN3_CFG2", "KY0"}));
    // Row 7 needs no input setup, and then the unlock and lock are left out too.
    EXPECT_TRUE(CalSetupCmds(QStringLiteral("3958"), 7).isEmpty());
    EXPECT_EQ(CalRefPrompt(7, 1), QStringLiteral("1. Referenzwert (°C):"));
    EXPECT_EQ(CalRefPrompt(10, 2), QStringLiteral("2. Referenzwert (A):"));
}

TEST(VkrCalibrationCmds, LogLinesOfTheSteps)
{
    tVKR_Cal_Struct cal;
    cal.dRefVal = {10, 990};
    cal.dVal = {10.5, 989.5};
    cal.dValAdc = {1000, 99000};
    cal.dValAdc_uV = {100, 9900};
    cal.iCalStep = 1;
    // The first step opens a new block in the log with a line of 62 equals signs. Step 9 below
    // logs the second measurement, so it takes the entries at index 1.
    EXPECT_EQ(CalLogLines(cal), (QStringList{QString(62, QLatin1Char('=')), "Referenzwert 1=10"}));
    cal.iCalStep = 9;
    EXPECT_EQ(CalLogLines(cal),
              QStringList{"Prüflingswert 2=989.5  Prüflingswert 2=99000[LSB]  Prüflingswert 2=9900[0.1uV]"});
    cal.iCalStep = 3;
    EXPECT_TRUE(CalLogLines(cal).isEmpty());
}
