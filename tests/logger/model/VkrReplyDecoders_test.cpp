#include "logger/model/VkrReplyDecoders.h"

#include <gtest/gtest.h>

TEST(DecodeLoggerConfiguration, TakesTheSemicolonEndedItemsBetweenStxAndEtx)
{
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
