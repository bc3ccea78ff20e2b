/*
 * Checks the report that lists each character position of an instantaneous-value telegram, and the
 * 32-bit format word that controls it. TFormat packs readable fields into that word. The first
 * tests give it straight to the decoder functions; the later ones put it into a configuration with
 * TwoMembers, lay the report out in memory with Layout and read the table rows back. The telegram
 * cases compare position and length row by row, so one wrong length shifts all the rows after it.
 * The last test exports a real PDF and searches its text.
 */
#include "logger/transfer/InstValCfgReport.h"
#include "logger/transfer/MmFormatWord.h"
#include "logger/transfer/ReportPainter.h"

#include "ReportTestSupport.h"

namespace {

const TReportHeadlines kHeadlines{"Werkseinstellung Datalogger VKR", "Momentanwertkonfiguration", "AB7"};

// The format word from its fields.
struct TFormat {
    // The defaults are the factory format, so a test case names only what differs from it.
    // Designated initializers must follow this declaration order, which is why the cases write
    // stamp before sep and sep before framing.
    uint32_t date = 2, time = 1, dateSep = 1, timeSep = 1;
    bool dateAtEnd = true, timeAtEnd = true, stamp = true, stampAtEnd = false;
    uint32_t sep = 1, framing = 3;

    // Date takes bits 0 to 2, time 3 to 5, the date separator 6 and 7, the time separator 8 and 9,
    // the four switches 10 to 13, sep 14 to 17 and framing 18 to 20. Nothing is masked, so a value
    // too big for its field spills into the next one: date = 8 would set the lowest time bit.
    uint32_t Word() const
    {
        return date | time << 3 | dateSep << 6 | timeSep << 8 | uint32_t(dateAtEnd) << 10 | uint32_t(timeAtEnd) << 11 |
               uint32_t(stamp) << 12 | uint32_t(stampAtEnd) << 13 | sep << 14 | framing << 18;
    }
};

TEST(MmFormatWord, TheFactoryWordIsTheFieldsItIsSaidToHold)
{
    EXPECT_EQ(TFormat{}.Word(), DEF_mm_cfg);
    // 2 + 8 + 64 + 256 + 1024 + 2048 + 4096 + 16384 + 786432 = 810314. The literal pins the
    // constant itself, so changing the defaults and the constant together still fails here.
    EXPECT_EQ(DEF_mm_cfg, 810314u);
}

struct SepCase {
    uint32_t sep;
    char ch;
    const char *deu, *eng;
};

class MmSeparator : public ::testing::TestWithParam<SepCase> {};

TEST_P(MmSeparator, DecodesBits14To17)
{
    const SepCase &c = GetParam();
    TFormat f;
    f.sep = c.sep;
    // Starts as a character that no case expects, so that the 0 of separator code 0 must have been
    // written by the decoder.
    char ch = 'x';
    QString name;
    GetSepCharTele__mm_CFG(f.Word(), ch, name, true);
    EXPECT_EQ(ch, c.ch);
    EXPECT_EQ(name, QString::fromUtf8(c.deu));
    // The last argument picks the language: true gives the German name, false the English one.
    GetSepCharTele__mm_CFG(f.Word(), ch, name, false);
    EXPECT_EQ(name, QString::fromUtf8(c.eng));
}

// Code 15, the largest that fits the four bits, stands for a code without a meaning of its own and
// falls back to the space.
INSTANTIATE_TEST_SUITE_P(Values, MmSeparator,
                         ::testing::Values(SepCase{0, 0, "None", "None"}, SepCase{1, ' ', "Leerzeichen", "Space"},
                                           SepCase{2, ';', "Semikolon", "Semicolon"},
                                           SepCase{3, ',', "Komma", "Comma"},
                                           SepCase{4, '\t', "Tabulator", "Tabulator"},
                                           SepCase{15, ' ', "Leerzeichen", "Space"}));

struct FramingCase {
    uint32_t framing;
    const char *start, *startName, *end, *endName;
};

class MmFraming : public ::testing::TestWithParam<FramingCase> {};

TEST_P(MmFraming, DecodesBits18To20)
{
    const FramingCase &c = GetParam();
    TFormat f;
    f.framing = c.framing;
    QString str, name;
    GetFramingStartStr__mm_CFG(str, name, f.Word());
    EXPECT_EQ(str, QLatin1String(c.start));
    EXPECT_EQ(name, QLatin1String(c.startName));
    GetFramingEndStr__mm_CFG(str, name, f.Word());
    EXPECT_EQ(str, QLatin1String(c.end));
    EXPECT_EQ(name, QLatin1String(c.endName));
}

// Codes 2 to 4 only end a telegram: the start string is empty although the start name still reads
// CR, CRLF or LFCR. Code 7 falls back to STX and ETX, like code 1.
INSTANTIATE_TEST_SUITE_P(Values, MmFraming,
                         ::testing::Values(FramingCase{0, "", "None", "", "None"},
                                           FramingCase{1, "\x02", "STX", "\x03", "ETX"},
                                           FramingCase{2, "", "CR", "\r", "CR"},
                                           FramingCase{3, "", "CRLF", "\r\n", "CRLF"},
                                           FramingCase{4, "", "LFCR", "\n\r", "LFCR"},
                                           FramingCase{7, "\x02", "STX", "\x03", "ETX"}));

struct PatternCase {
    uint32_t date, time, dateSep, timeSep;
    const char *datePattern, *timePattern;
};

class MmPatterns : public ::testing::TestWithParam<PatternCase> {};

TEST_P(MmPatterns, BuildsDateAndTimeFromTheirFormatsAndSeparators)
{
    const PatternCase &c = GetParam();
    TFormat f;
    f.date = c.date;
    f.time = c.time;
    f.dateSep = c.dateSep;
    f.timeSep = c.timeSep;
    // The preset text shows whether a decoder wrote its pattern: for format 0 it has to leave the
    // string alone, so "unchanged" is the expected result there.
    QString date = QStringLiteral("unchanged"), dateName, time = QStringLiteral("unchanged"), timeName;
    GetDateStr__mm_CFG(date, dateName, f.Word(), true);
    GetTimeStr__mm_CFG(time, timeName, f.Word(), false);
    EXPECT_EQ(date, QLatin1String(c.datePattern));
    EXPECT_EQ(time, QLatin1String(c.timePattern));
    // The date was asked for in German and the time in English, so both languages are covered by
    // one call each. Format 0 leaves the name empty too.
    EXPECT_EQ(dateName, c.date ? QStringLiteral("Datum") : QString());
    EXPECT_EQ(timeName, c.time ? QStringLiteral("Time") : QString());
}

// Separator 0 gives a space, and codes 2 and 3 give the same point or colon as code 1. Date
// formats 3 and 7 fall back to DD.MM.YY and time format 7 to HH:MM:SS. Time format 5 carries a
// date of its own, which is joined with the time separator: DD:MM:YY, not DD.MM.YY.
INSTANTIATE_TEST_SUITE_P(
    Formats, MmPatterns,
    ::testing::Values(PatternCase{2, 1, 1, 1, "DD.MM.YY", "HH:MM:SS"}, PatternCase{1, 2, 0, 0, "YY MM DD", "SS MM HH"},
                      PatternCase{3, 3, 2, 3, "DD.MM.YY", "HH:MM:SS.XXX"},
                      PatternCase{7, 4, 1, 1, "DD.MM.YY", "SS:MM:HH.XXX"},
                      PatternCase{0, 5, 1, 1, "unchanged", "DD:MM:YY:HH:MM:SS.XXX"},
                      PatternCase{1, 0, 1, 1, "YY.MM.DD", "unchanged"},
                      PatternCase{1, 7, 1, 1, "YY.MM.DD", "HH:MM:SS"}));

TEST(MmFormatWord, ReadsTheFourSwitches)
{
    TFormat f;
    EXPECT_TRUE(GetLorixTimeEnable__mm_CFG(f.Word()));
    // The three position getters answer "at the begin?", while the bits mean "at the end", so each
    // returns the inverse of its bit. Only the enable getter returns its bit as it is.
    EXPECT_TRUE(GetLorixTimeStartPos__mm_CFG(f.Word()));
    EXPECT_FALSE(GetDateBeginPos__mm_CFG(f.Word()));
    EXPECT_FALSE(GetTimeBeginPos__mm_CFG(f.Word()));
    // Flips all four switches against the defaults, so a getter that reads a neighbouring bit or
    // returns a constant fails in one of the two halves.
    f = TFormat{.dateAtEnd = false, .timeAtEnd = false, .stamp = false, .stampAtEnd = true};
    EXPECT_FALSE(GetLorixTimeEnable__mm_CFG(f.Word()));
    EXPECT_FALSE(GetLorixTimeStartPos__mm_CFG(f.Word()));
    EXPECT_TRUE(GetDateBeginPos__mm_CFG(f.Word()));
    EXPECT_TRUE(GetTimeBeginPos__mm_CFG(f.Word()));
    EXPECT_TRUE(GetLorixTimeEnable__mm_CFG(TFormat{}.Word() | 0x80000000u)) << "other bits do not matter";
}

// Two members of 4 digits with 1 after the point in mean-value archive 1.
TTestConfig TwoMembers(uint32_t word)
{
    TTestConfig cfg;
    cfg.Channel(2, QStringLiteral("Temp"));
    cfg.Channel(5, QStringLiteral("Feuchte")).uChUnit_ger = {'%'};
    cfg.genSett.uPara_mm_CFG = word;
    return cfg;
}

// The report is laid out into a document in memory, so positions, fills and texts can be checked
// without writing a PDF.
TReportDocument Layout(const TTestConfig &cfg, const char *language = "DEU")
{
    const TReportInput in = cfg.Input(language);
    return LayoutReport([&](TReportCanvas &canvas) { LayoutInstValCfgReport(canvas, kHeadlines, in); });
}

// Example and name of every data row.
QStringList ExamplesAndNames(const TReportDocument &doc)
{
    QStringList out;
    // Title rows are recognised by their first cell and left out. value() yields an empty string
    // for a missing cell, so a short row cannot read out of range.
    for (const TDocRow &r : DocumentRows(doc))
        if (r.row.texts.value(0) != QLatin1String("Position"))
            out << r.row.texts.value(2) + QLatin1Char('|') + r.row.texts.value(3);
    return out;
}

TEST(InstValCfgReport, LaysOutTheFactoryFormatAsOneTableOfPositionsAndLengths)
{
    const TReportDocument doc = Layout(TwoMembers(DEF_mm_cfg));
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_NE(FindText(doc.pages[0], QStringLiteral("mm1")), nullptr);
    // Each position is the previous one plus its length: the stamp ##.#### fills 1 to 7, the
    // separator 8, the first value ###.# 9 to 13. A separator stands between two fields but not
    // before the framing end, so the time at 30 with length 8 is followed directly by CRLF at 38.
    EXPECT_EQ(PositionsAndLengths(doc),
              (QStringList{"1/7", "8/1", "9/5", "14/1", "15/5", "20/1", "21/8", "29/1", "30/8", "38/2"}));
    EXPECT_EQ(ExamplesAndNames(doc),
              (QStringList{"##.####|Lorix kompatible Zeit", " |Leerzeichen", "###.#|Temp", " |Leerzeichen",
                           "###.#|Feuchte", " |Leerzeichen", "DD.MM.YY|Datum", " |Leerzeichen", "HH:MM:SS|Uhrzeit",
                           "CRLF|CRLF"}));
    const std::vector<TRowView> rows = PageRows(doc.pages[0]);
    // Row 0 is the title row, so row 3 is the third data row, the value of Temp at position 9.
    EXPECT_EQ(rows[3].texts.value(4), QStringLiteral("°C"));
    EXPECT_EQ(rows[3].fill, QColor(230, 230, 230));
    EXPECT_EQ(rows[1].fill, QColor(Qt::white));
}

struct TelegramCase {
    const char *what;
    TFormat format;
    std::vector<const char *> rows;  // position/length
    // Exactly two entries, because the test reads index 0 and 1. Each is written as example, bar,
    // name, the form that ExamplesAndNames returns.
    std::vector<const char *> firstAndLastNames;
};

class InstValTelegram : public ::testing::TestWithParam<TelegramCase> {};

TEST_P(InstValTelegram, FollowsTheFormatWord)
{
    const TelegramCase &c = GetParam();
    const TReportDocument doc = Layout(TwoMembers(c.format.Word()));
    QStringList expected;
    for (const char *r : c.rows)
        expected << QLatin1String(r);
    EXPECT_EQ(PositionsAndLengths(doc), expected);
    const QStringList names = ExamplesAndNames(doc);
    // Stops here on an empty report, since first() and last() need at least one element.
    ASSERT_FALSE(names.isEmpty());
    EXPECT_EQ(names.first(), QString::fromUtf8(c.firstAndLastNames[0]));
    EXPECT_EQ(names.last(), QString::fromUtf8(c.firstAndLastNames[1]));
}

// A field switched off also drops its separator: without the date, the time follows at 13 rather
// than 22. Fields at the begin come in the order stamp, date, time, and those at the end keep that
// order after the values, so the late stamp at 22 precedes the time at 30. Framing characters get
// no separator: after STX at 1 the first value starts at 2. Pattern length sets the row length, 12
// for HH:MM:SS.XXX and 21 for time format 5.
INSTANTIATE_TEST_SUITE_P(
    Formats, InstValTelegram,
    ::testing::Values(
        TelegramCase{"STX and ETX", TFormat{.stamp = false, .framing = 1},
                     {"1/1", "2/5", "7/1", "8/5", "13/1", "14/8", "22/1", "23/8", "31/1"},
                     {"STX|STX", "ETX|ETX"}},
        TelegramCase{"framing 0: neither", TFormat{.stamp = false, .framing = 0},
                     {"1/5", "6/1", "7/5", "12/1", "13/8", "21/1", "22/8"},
                     {"###.#|Temp", "HH:MM:SS|Uhrzeit"}},
        TelegramCase{"framing 2: CR at the end", TFormat{.stamp = false, .framing = 2},
                     {"1/5", "6/1", "7/5", "12/1", "13/8", "21/1", "22/8", "30/1"},
                     {"###.#|Temp", "CR|CR"}},
        TelegramCase{"framing 4: LFCR at the end", TFormat{.stamp = false, .framing = 4},
                     {"1/5", "6/1", "7/5", "12/1", "13/8", "21/1", "22/8", "30/2"},
                     {"###.#|Temp", "LFCR|LFCR"}},
        TelegramCase{"date format 0: no date row and no separator for it", TFormat{.date = 0, .stamp = false},
                     {"1/5", "6/1", "7/5", "12/1", "13/8", "21/2"},
                     {"###.#|Temp", "CRLF|CRLF"}},
        TelegramCase{"time format 0 at the begin", TFormat{.time = 0, .timeAtEnd = false, .stamp = false},
                     {"1/5", "6/1", "7/5", "12/1", "13/8", "21/2"},
                     {"###.#|Temp", "CRLF|CRLF"}},
        TelegramCase{"nothing at the end: the last value meets the framing end",
                     TFormat{.dateAtEnd = false, .timeAtEnd = false, .stamp = true, .stampAtEnd = false},
                     {"1/7", "8/1", "9/8", "17/1", "18/8", "26/1", "27/5", "32/1", "33/5", "38/2"},
                     {"##.####|Lorix kompatible Zeit", "CRLF|CRLF"}},
        TelegramCase{"time stamp at the end, time format 3",
                     TFormat{.time = 3, .dateAtEnd = false, .stampAtEnd = true, .sep = 2},
                     {"1/8", "9/1", "10/5", "15/1", "16/5", "21/1", "22/7", "29/1", "30/12", "42/2"},
                     {"DD.MM.YY|Datum", "CRLF|CRLF"}},
        TelegramCase{"time format 5", TFormat{.date = 0, .time = 5, .stamp = false, .framing = 0},
                     {"1/5", "6/1", "7/5", "12/1", "13/21"},
                     {"###.#|Temp", "DD:MM:YY:HH:MM:SS.XXX|Uhrzeit"}},
        TelegramCase{"date format 1 with separator 0", TFormat{.date = 1, .time = 0, .dateSep = 0, .stamp = false,
                                                               .framing = 0},
                     {"1/5", "6/1", "7/5", "12/1", "13/8"},
                     {"###.#|Temp", "YY MM DD|Datum"}}));

TEST(InstValCfgReport, DrawsANulOrTabSeparatorBlank)
{
    for (uint32_t sep : {0u, 4u}) {
        const TReportDocument doc = Layout(TwoMembers(TFormat{.stamp = false, .sep = sep}.Word()));
        const QStringList names = ExamplesAndNames(doc);
        ASSERT_GE(names.size(), 2);
        // Without a stamp row 0 is the first value, so row 1 is the first separator. Its example
        // cell stays empty and only the name tells which character is sent.
        EXPECT_EQ(names[1], sep == 0 ? QStringLiteral("|None") : QStringLiteral("|Tabulator"));
        for (const TReportPage &page : doc.pages)
            for (const TReportText *t : PageTexts(page))
                EXPECT_FALSE(t->text.contains(QChar(0)) || t->text.contains(QLatin1Char('\t')));
    }
}

TEST(InstValCfgReport, ShowsMeanValueArchivesWithBaseMembersOnly)
{
    TTestConfig cfg;
    cfg.Channel(0, QStringLiteral("Basis"), 1);
    // Archive 2 has only a member whose uChDescIndex refers to channel 0, and archive 3 only a MAX
    // channel. Neither counts as a base member, so just mm1 and mm4 get a table.
    cfg.Channel(1, QStringLiteral("Abgeleitet"), 2).uChDescIndex = 0;
    cfg.Channel(2, QStringLiteral("Maximum"), 3).uChType = enChType_MAX;
    cfg.Channel(3, QStringLiteral("Vier"), 4);
    const TReportDocument doc = Layout(cfg, "ENG");
    QStringList titles;
    for (const TReportText *t : PageTexts(doc.pages[0]))
        if (t->text.startsWith(QLatin1String("mm")))
            titles << t->text;
    EXPECT_EQ(titles, (QStringList{"mm1", "mm4"}));
    EXPECT_TRUE(ExamplesAndNames(doc).contains(QStringLiteral("##.####|Lorix compatible time")));

    // Without channels there is still one page, but no table and not even a title row.
    const TReportDocument none = Layout(TTestConfig{});
    ASSERT_EQ(none.pages.size(), 1u);
    EXPECT_TRUE(PageRows(none.pages[0]).empty());
}

TEST(InstValCfgReport, WritesTheTelegramIntoThePdf)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("Station__InstValCfg.pdf"));
    // STX takes position 1 and the first value 2 to 6, which puts the NUL separator at 7. It still
    // counts as one character of the telegram.
    TTestConfig cfg = TwoMembers(TFormat{.stamp = false, .sep = 0, .framing = 1}.Word());
    QString error;
    ASSERT_EQ(ExportInstValCfg2Pdf(pdf, kHeadlines, cfg.Input(), &error), 0) << error.toStdString();
    const QString text = PdfLayoutText(pdf);
    EXPECT_TRUE(text.contains(QLatin1String("Momentanwertkonfiguration")));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("\\n\\s*1\\s+1\\s+STX\\s+STX")).match(text).hasMatch())
        << text.toStdString();
    // The blank example cell leaves nothing between the length and the name, so None follows the 1
    // directly.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("\\n\\s*7\\s+1\\s+None")).match(text).hasMatch());
    EXPECT_FALSE(text.contains(QChar(0)));
    EXPECT_FALSE(text.contains(QLatin1Char('\t')));
}

}  // namespace
