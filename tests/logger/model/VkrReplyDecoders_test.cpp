/*
 * Feeds raw reply bytes to the two decoders that turn them into string lists, and compares the
 * result code and the list row by row. The configuration decoder appends to the list it is given,
 * whereas the state decoder replaces its content.
 */
#include "logger/model/VkrReplyDecoders.h"

#include <gtest/gtest.h>

TEST(DecodeLoggerConfiguration, TakesTheSemicolonEndedItemsBetweenStxAndEtx)
{
    // The literals are split after \x02 because a hex escape would swallow a following A or B as a
    // further digit. An item counts only once its semicolon is met, so the C without one is
    // dropped.
    const struct {
        QByteArray reply;
        int result;
        QStringList items;
    } rows[] = {
        {"\x02" "A;B;C\x03", 0, {"A", "B"}},
        {"\x02" "A;B;C;\x03", 0, {"A", "B", "C"}},
        {"\x02" "A;;B;\x03", 0, {"A", "", "B"}},
        {"xx\x02" "12;34;\x03" "56;", 0, {"12", "34"}},
        {"AB;\x03", 0, {"AB"}},         // no STX: the walk starts at the first character
        {"\x03\x02" "A;B;", -1, {}},   // ETX before STX
        {"\x02" "A;\x03", -1, {}},     // fewer than three characters between
        {"\x02" "AB;", -1, {}},        // no ETX
        {"ab", -1, {}},
        {"", -1, {}},
        {"\x02" "Gr\xFC\xDF;\x03", 0, {"Grüß"}},
    };
    for (const auto &row : rows) {
        QStringList list;
        EXPECT_EQ(DecodeLoggerConfiguration2StringList(row.reply, list), row.result) << row.reply.toHex().constData();
        EXPECT_EQ(list, row.items) << row.reply.toHex().constData();
    }
}

TEST(DecodeLoggerConfiguration, AppendsToWhatTheListHolds)
{
    QStringList list{"old"};
    const QByteArray reply = "\x02" "A;B;\x03";
    DecodeLoggerConfiguration2StringList(reply, list);
    DecodeLoggerConfiguration2StringList(reply, list);
    EXPECT_EQ(list, QStringList({"old", "A", "B", "A", "B"}));
}

TEST(DecodeLoggerState, TakesKeyAndValueOfEveryLineFromTheStationLineOn)
{
    // Only the first colon of a line splits it, which keeps 12:30:05 whole. Blanks before a value
    // go, those after it stay, and a line without CR yields nothing.
    const struct {
        QByteArray reply;
        int result;
        QStringList items;
    } rows[] = {
        {"Version: 1.2\r\nStation: ST01\r\nTime: 12:30:05\r\n", 0, {"Station", "ST01", "Time", "12:30:05"}},
        {"Station:ST01\r\nDate:\t 2024-01-02\r\nlast: no CR", 0, {"Station", "ST01", "Date", "2024-01-02"}},
        {"StationName: X\r\nno colon here\r\n", 0, {"StationName", "X", "no colon here", ""}},
        {"Station: a b \r\n", 0, {"Station", "a b "}},
        {"Station: \xFC\r\n", 0, {"Station", "ü"}},
        {"Version: 1.2\r\nTime: 12:30:05\r\n", -1, {}},
        {"station: lower case\r\n", -1, {}},
        {"Station: ST01", -1, {}},  // the station line has no CR
        {"", -1, {}},
    };
    for (const auto &row : rows) {
        // The old entry must be gone in the rows with result -1 too, so a failed decode leaves an
        // empty list.
        QStringList list{"old"};
        EXPECT_EQ(DecodeLoggerState2StringList(row.reply, list), row.result) << row.reply.constData();
        EXPECT_EQ(list, row.items) << row.reply.constData();
    }
}
