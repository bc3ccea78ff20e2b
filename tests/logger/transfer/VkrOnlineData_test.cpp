// Online mode's decoders: the channel frame, the status bits and the traffic blocks.
#include "logger/transfer/VkrOnlineData.h"

#include <gtest/gtest.h>

namespace {

QString Frame(const QString &fields)
{
    return QStringLiteral("!00TF") + QChar(2) + fields + QChar(3) + QStringLiteral("\r");
}

QString Block(const QStringList &lines)
{
    return QStringLiteral("BEGIN\r\n") + lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\nEND\r\n");
}

}  // namespace

TEST(VkrOnlineData, FrameGivesTheTimeAndOneRowWithValueAndStatusText)
{
    const auto frame = VkrOmDecodeFrame(Frame(QStringLiteral("12:34:56;0;Temperatur;2345;23.4(000002);")));
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->sTime, "12:34:56");
    ASSERT_EQ(frame->rows.size(), 1);
    EXPECT_EQ(frame->rows[0].cells,
              (QStringList{"0", "Temperatur", "2345", "23.4", "000002(ADC Error, )"}));
    EXPECT_EQ(frame->rows[0].status, 2u);
}

TEST(VkrOnlineData, FrameFieldsStandBetweenStxAndEtxEachEndedBySemicolon)
{
    struct Case {
        QString answer;
        QStringList fields;
    };
    const QList<Case> cases = {
        {Frame(QStringLiteral("a;b;c")), {"a", "b"}},  // a last piece without ";" is dropped
        {QStringLiteral("x;y;") + QChar(2), {}},      // no ETX after the STX
        {QChar(3) + QStringLiteral("a;") + QChar(2), {}},
        {QStringLiteral("no frame;"), {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(VkrOmFrameFields(c.answer), c.fields) << c.answer.toStdString();
}

TEST(VkrOnlineData, FrameWhoseFieldCountDoesNotFitIsNone)
{
    EXPECT_FALSE(VkrOmDecodeFrame(Frame(QStringLiteral("12:00;0;Name;1;"))));
    EXPECT_FALSE(VkrOmDecodeFrame(Frame(QString())));
    // The time alone: no channel rows.
    const auto timeOnly = VkrOmDecodeFrame(Frame(QStringLiteral("12:00;")));
    ASSERT_TRUE(timeOnly);
    EXPECT_TRUE(timeOnly->rows.isEmpty());
    // A value without brackets goes in unchanged and carries no status.
    const auto plain = VkrOmDecodeFrame(Frame(QStringLiteral("t;1;A;2;7)x(;")));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->rows[0].cells[3], "7)x(");
    EXPECT_FALSE(plain->rows[0].status);
}

TEST(VkrOnlineData, StatusTextCollectsTheTextsOfItsBits)
{
    struct Case {
        QString status;
        uint32_t bits;
        QString text;
    };
    const QList<Case> cases = {
        {"000002", 2, "000002(ADC Error, )"},
        {"0002", 0, "0002"},      // shorter than 6: as it is
        {"000000", 0, "000000"},  // no bits
        {"002001", 0x2001, "002001"},  // bits 0 and 13 have no text
        {"00C00A", 0xC00A, "00C00A(ADC Error, Wire break, No archive value, Channel switched off, )"},
        {"00zz12", 0, "00zz12"},  // not hexadecimal
    };
    for (const Case &c : cases) {
        QString text = c.status;
        EXPECT_EQ(Add_VKR_StatusText(text), c.bits) << c.status.toStdString();
        EXPECT_EQ(text, c.text);
    }
}

TEST(VkrOnlineData, SingleBlockGivesItsLinesWithoutTheTimeMarks)
{
    EXPECT_EQ(Decode_Single_COM_Data(QStringLiteral("\r\nTime:100ms\r\nABC\r\nTime:130ms\r\ntail")),
              (QStringList{"100ms", "ABC", "130ms"}));
    EXPECT_EQ(Decode_Single_COM_Data(QStringLiteral("\r\n")), QStringList{});
    EXPECT_EQ(VKR_OM_GetTime(QStringLiteral("100ms")), 100);
    EXPECT_EQ(VKR_OM_GetTime(QStringLiteral("abc")), 0);
}

TEST(VkrOnlineData, TrafficRowsFollowTheBlocksAfterReset)
{
    const QString six = Block({"Time:100ms", "01RD", "Time:145ms", "!01RD 12.5", "OK", "7"});
    const QString answer = QStringLiteral("!00LL") + Block({"Time:1ms", "ignored", "Time:2ms"}) +
                           QStringLiteral("RESET\r\n") + six + Block({"Time:200ms", "02RD", "Time:190ms"}) +
                           QStringLiteral("BEGIN\r\nTime:5ms\r\n");  // an unended block
    const QList<QStringList> rows = Decode_OM_COM_Data(answer);
    ASSERT_EQ(rows.size(), 2);
    // Six lines fill six columns; the duration goes into the seventh.
    EXPECT_EQ(rows[0], (QStringList{"100ms", "01RD", "145ms", "!01RD 12.5", "OK", "7", "45ms"}));
    // An end before the start wraps as the unsigned number it is.
    EXPECT_EQ(rows[1].last(), "4294967286ms");
    EXPECT_TRUE(Decode_OM_COM_Data(six).isEmpty());
}

TEST(VkrOnlineData, BlockWithoutAnEndTimeHasNoDuration)
{
    const QList<QStringList> rows =
        Decode_OM_COM_Data(QStringLiteral("RESET") + Block({"Time:100ms", "01RD"}) +
                           QStringLiteral("BEGIN\r\nEND\r\n") + Block({"x"}));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0], (QStringList{"100ms", "01RD"}));
    EXPECT_EQ(rows[1], QStringList{"x"});
}
