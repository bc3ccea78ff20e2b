/*
 * Checks the archive configuration report, first as a laid-out document and then as a painted PDF.
 * A test fills a TTestConfig with channels, lays the report out on a canvas and reads titles,
 * rows, fills and positions in millimetres back from the pages. The page break tests rest on rows
 * of 6 mm and a break line at 274 mm. Changing a row height, a margin or the title block therefore
 * moves the expected numbers in several tests at once.
 */
#include "logger/transfer/ArchCfgReport.h"
#include "logger/transfer/ReportPainter.h"

#include "ReportTestSupport.h"

namespace {

const TReportHeadlines kHeadlines{"Werkseinstellung Datalogger VKR", "Archivkonfiguration", "AB7"};

TReportDocument Layout(const TTestConfig &cfg, const char *language = "DEU")
{
    const TReportInput in = cfg.Input(language);
    return LayoutReport([&](TReportCanvas &canvas) { LayoutArchCfgReport(canvas, kHeadlines, in); });
}

// Titles are recognised by their ARCH_ prefix alone, so channel names in these tests must not
// begin with it.
QStringList Titles(const TReportDocument &doc)
{
    QStringList titles;
    for (const TReportPage &page : doc.pages)
        for (const TReportText *t : PageTexts(page))
            if (t->text.startsWith(QLatin1String("ARCH_")))
                titles << t->text;
    return titles;
}

// tot and post are the digits in all and those after the point; length is the number of characters
// the value takes in the archive line.
struct ExampleCase {
    uint8_t tot, post;
    const char *example;
    int length;
};

class ArchExample : public ::testing::TestWithParam<ExampleCase> {};

TEST_P(ArchExample, ShowsTheDigitsWithThePointBeforeThePostDigits)
{
    const ExampleCase &c = GetParam();
    EXPECT_EQ(GetExampleString(c.tot, c.post), QLatin1String(c.example));
    ChannelDesc_t ch;
    ch.uTotDigits = c.tot;
    ch.uPostDigits = c.post;
    // The length is tot plus one for the point whenever post is not 0: 6 and 2 give 7, 5 and 0
    // give 5. The positions of all later columns build on it.
    EXPECT_EQ(ValueLength(ch), c.length);
}

INSTANTIATE_TEST_SUITE_P(Digits, ArchExample,
                         ::testing::Values(ExampleCase{6, 2, "####.##", 7}, ExampleCase{5, 0, "#####", 5},
                                           ExampleCase{3, 3, ".###", 4},
                                           // More post digits than digits: no point, yet one more character.
                                           ExampleCase{2, 5, "##", 3}, ExampleCase{0, 0, "", 0}));

TEST(ArchCfgReport, ListsAnArchivesMembersInChannelOrderWithTheirPositions)
{
    TTestConfig cfg;
    // Channel 7 is entered before channel 3 on purpose: the report has to order by channel number.
    // Channel 3 thus comes first, and its uCalcInt of 12 supplies the 10min of the title.
    cfg.Channel(7, QStringLiteral("Druck"), 2, 6, 2).uCalcInt = 6;
    cfg.Channel(3, QStringLiteral("Temp"), 2, 4, 1).uCalcInt = 12;
    const TReportDocument doc = Layout(cfg);
    ASSERT_EQ(doc.pages.size(), 1u);
    // The title names the first member's interval only.
    EXPECT_EQ(Titles(doc), QStringList{QStringLiteral("ARCH_AV2 (Speicherintervall: 10min)")});
    const std::vector<TRowView> rows = PageRows(doc.pages[0]);
    // 11 rows are the heading, date/time with its semicolon, and four for each of the two members:
    // value, semicolon, status, semicolon.
    ASSERT_EQ(rows.size(), 11u);
    EXPECT_EQ(rows[0].texts, (QStringList{"Position", "Länge", "Beispiel", "Name", "Einheit"}));
    EXPECT_EQ(rows[0].fill, QColor(192, 192, 192));
    // Each position is the one before plus its length: 1 + 21 = 22 for the semicolon, 22 + 1 = 23
    // for Temp, then 23 + 5 = 28 and so on up to 48.
    EXPECT_EQ(rows[1].texts, (QStringList{"1", "21", "TT.MM.JJ SS:MM:SS.XXX", "Datum/Uhrzeit (TT.MM.JJ SS:MM:SS.XXX)", ""}));
    EXPECT_EQ(rows[2].texts, (QStringList{"22", "1", ";", "Semikolon", ""}));
    EXPECT_EQ(rows[3].texts, (QStringList{"23", "5", "###.#", "Temp", "°C"}));
    EXPECT_EQ(rows[3].fill, QColor(230, 230, 230));
    EXPECT_EQ(rows[4].texts.mid(0, 2), (QStringList{"28", "1"}));
    EXPECT_EQ(rows[5].texts, (QStringList{"29", "5", "#####", "Status", ""}));
    // The white fill separates status rows from the light grey channel rows; a later test finds
    // the channels by that grey.
    EXPECT_EQ(rows[5].fill, QColor(Qt::white));
    EXPECT_EQ(rows[6].texts.mid(0, 2), (QStringList{"34", "1"}));
    EXPECT_EQ(rows[7].texts, (QStringList{"35", "7", "####.##", "Druck", "°C"}));
    EXPECT_EQ(rows[10].texts.mid(0, 2), (QStringList{"48", "1"}));
    // The table spans the printable width; the Name column takes what the headings leave.
    EXPECT_NEAR(rows[0].cells.front().left(), 10, 0.1);
    EXPECT_NEAR(rows[0].cells.back().right(), 200, 0.1);
    EXPECT_NEAR(rows[0].top, 43, 0.1);
    EXPECT_NEAR(rows[1].top, 49, 0.1);
}

TEST(ArchCfgReport, PutsMeanValueArchivesBeforeExtremeValueArchivesAndKeepsDerivedChannelsOut)
{
    TTestConfig cfg;
    cfg.Channel(0, QStringLiteral("Temp"), 1);
    ChannelDesc_t &max = cfg.Channel(1, QStringLiteral("TempMax"), 1);
    max.uChType = enChType_MAX;
    max.uChDescIndex = 0;
    ChannelDesc_t &derivedMean = cfg.Channel(2, QStringLiteral("TempMittel"), 1);
    // A mean-value type with a base fits neither group: it is derived, so it is kept out of the
    // mean-value archive, and its type is no extreme. The expected names below lack it.
    derivedMean.uChDescIndex = 0;  // a mean-value type derived from another channel
    ChannelDesc_t &amount = cfg.Channel(4, QStringLiteral("Sonne"), 1);
    amount.uChType = enChType_TIME_AMOUNT;
    ChannelDesc_t &amountSum = cfg.Channel(5, QStringLiteral("SonneSumme"), 1);
    amountSum.uChType = enChType_TIME_AMOUNT;
    amountSum.uChDescIndex = 4;
    cfg.Channel(6, QStringLiteral("Aus"), 1).uArchiving = 0;
    // MIN without a base still goes to the extreme values, since that type decides alone.
    cfg.Channel(8, QStringLiteral("EX3"), 3).uChType = enChType_MIN;
    const TReportDocument doc = Layout(cfg);
    // Archive number 1 yields two tables, one per kind, and a number without members yields none.
    EXPECT_EQ(Titles(doc), (QStringList{"ARCH_AV1 (Speicherintervall: 1s)", "ARCH_EX1 (Speicherintervall: 1s)",
                                        "ARCH_EX3 (Speicherintervall: 1s)"}));
    QStringList names;
    // The grey fill marks the rows that carry a channel, which leaves out date, semicolon and
    // status rows.
    for (const TDocRow &r : DocumentRows(doc))
        if (r.row.fill == QColor(230, 230, 230))
            names << r.row.texts.value(3);
    EXPECT_EQ(names, (QStringList{"Temp", "Sonne", "TempMax", "SonneSumme", "EX3"}));
}

TEST(ArchCfgReport, WithoutArchivedChannelsIsTheFrameAlone)
{
    TTestConfig cfg;
    cfg.Channel(0, QStringLiteral("Temp"), 1).uArchiving = 0;
    const TReportDocument doc = Layout(cfg);
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_TRUE(PageRows(doc.pages[0]).empty());
    EXPECT_NE(FindText(doc.pages[0], QStringLiteral("AB7")), nullptr);
    EXPECT_NE(FindText(doc.pages[0], QStringLiteral("Seite 1 von 1")), nullptr);
}

TEST(ArchCfgReport, ShowsTheDeviceOfASensorChannelAndEnglishTexts)
{
    TTestConfig cfg;
    // The slot number 2 has to match uDevDescIndex below; that index is the only link from the
    // channel to its device.
    DeviceDesc_t &dev = cfg.devices[2];
    dev.uDevType = enDevType_CommonSensor;
    dev.uComPortNo = COM2;
    dev.uBusID = 4;
    TTestConfig::Put(dev.uDescStr, QStringLiteral("WS600"));
    ChannelDesc_t &ch = cfg.Channel(0, QStringLiteral("Temp"), 1);
    ch.uDevDescIndex = 2;
    TTestConfig::Put(ch.uChName_eng, QStringLiteral("Temperature"));
    // An index without an interval text shows as ?min and does not stop the report.
    ch.uCalcInt = 99;  // outside the interval table
    const TReportDocument doc = Layout(cfg, "ENG");
    EXPECT_EQ(Titles(doc), QStringList{QStringLiteral("ARCH_AV1 (Speicherintervall: ?min)")});
    QStringList names;
    for (const TDocRow &r : DocumentRows(doc))
        names << r.row.texts.value(3);
    EXPECT_EQ(names, (QStringList{"Name", "Date/Time (DD.MM.YY HH:MM:SS.XXX)", "Semicolon",
                                  "Temperature     (COM2, WS600, ID=4)", "Semicolon", "State", "Semicolon"}));
}

// One archive of n mean-value members, each 4 rows, after 2 leading rows.
TTestConfig OneArchive(int members, int archive = 1, int firstChannel = 0)
{
    // Channels are numbered from firstChannel upwards and keep the default digits and interval of
    // the test configuration, which the titles show as 1s.
    TTestConfig cfg;
    for (int i = 0; i < members; ++i)
        cfg.Channel(firstChannel + i, QStringLiteral("K%1").arg(firstChannel + i), archive);
    return cfg;
}

TEST(ArchCfgReport, BreaksThePageAfterTheRowThatReaches274mm)
{
    // 2 leading rows and 30 * 4 member rows make 122; the heading row is the one more in the count
    // below.
    const TReportDocument doc = Layout(OneArchive(30));  // 122 rows
    const std::vector<TDocRow> rows = DocumentRows(doc);
    ASSERT_EQ(rows.size(), 123u);
    ASSERT_EQ(doc.pages.size(), 4u);
    std::vector<int> perPage(doc.pages.size(), 0);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // A row counts as last on its page when the next one lies on another page. Such a row must
        // have reached 274 mm, and every other row must end above it, so the break comes neither
        // early nor late.
        ++perPage[static_cast<std::size_t>(rows[i].page)];
        const bool lastOnPage = i + 1 == rows.size() || rows[i + 1].page != rows[i].page;
        if (lastOnPage && i + 1 < rows.size())
            EXPECT_GE(rows[i].row.bottom, 274 - 0.1) << i;
        else
            EXPECT_LT(rows[i].row.bottom, 274 - 0.1) << i;
    }
    // Rows are 6 mm high: 38 rows from 43 mm end at 271, still above 274, and the 39th ends at 277
    // and triggers the break.
    EXPECT_EQ(perPage[0], 39);  // heading row and 38 rows from 43 mm on
    // Without a title the rows start at 33 mm: 40 of them end at 273, the 41st at 279. After 39 +
    // 41 + 41 rows, 2 are left for the fourth page.
    EXPECT_EQ(perPage[1], 41);
    EXPECT_EQ(perPage[2], 41);
    const std::vector<TRowView> second = PageRows(doc.pages[1]);
    EXPECT_NEAR(second.front().top, 33, 0.1) << "below the header, without a heading row";
    EXPECT_NE(second.front().texts.value(0), QLatin1String("Position"));
    EXPECT_NEAR(second.back().top, 273, 0.1);
    EXPECT_NEAR(second.back().bottom, 279, 0.1);
    for (const TReportPage &page : doc.pages)
        EXPECT_NE(FindText(page, QStringLiteral("Werkseinstellung Datalogger VKR")), nullptr);
}

// Member counts of mean-value archives 1, 2, ...
class ArchTitleBlockBreak : public ::testing::TestWithParam<std::vector<int>> {};

// A table that starts low on a page used to draw its title and heading row into the footer and
// break only after the heading row; now title, heading row and a first row stay together above
// the break line.
TEST_P(ArchTitleBlockBreak, KeepsTitleHeadingAndFirstRowAboveTheBreakLine)
{
    // Each entry of the parameter is the member count of one archive, and the channel numbers run
    // on across the archives so that no channel is set twice.
    TTestConfig cfg;
    int channel = 0;
    for (std::size_t a = 0; a < GetParam().size(); ++a)
        for (int m = 0; m < GetParam()[a]; ++m, ++channel)
            cfg.Channel(channel, QStringLiteral("K%1").arg(channel), static_cast<int>(a) + 1);
    const TReportDocument doc = Layout(cfg);
    for (std::size_t p = 0; p < doc.pages.size(); ++p) {
        const TReportPage &page = doc.pages[p];
        const std::vector<TRowView> rows = PageRows(page);
        // A row may begin above the break line and end below it, so only its top is checked here.
        for (const TRowView &r : rows)
            EXPECT_LT(r.top, 274 - 0.1) << "page " << p;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].texts.value(0) != QLatin1String("Position"))
                continue;
            // ASSERT because the next check reads row i + 1. The first data row must end by 274
            // mm, which is stricter than the rule for later rows.
            ASSERT_LT(i + 1, rows.size()) << "a heading row without a row on its page";
            EXPECT_LE(rows[i + 1].bottom, 274 + 0.1);
        }
    }
}

// The last archive but one ends at 205, 229, 253 and 277 mm; at 265 mm in the last case, where the
// title block and heading row reached into the footer.
INSTANTIATE_TEST_SUITE_P(Members, ArchTitleBlockBreak,
                         ::testing::Values(std::vector<int>{6, 1}, std::vector<int>{7, 1}, std::vector<int>{8, 1},
                                           std::vector<int>{9, 1}, std::vector<int>{1, 1, 1, 2, 1}));

TEST(ArchCfgReport, StartsTheNextArchiveOnANewPageWhenItsTitleBlockWouldNotFit)
{
    // The 35 rows with the heading end at 43 + 35 * 6 = 253 mm. A title block of 10 mm, as from 33
    // to 43 on a fresh page, plus heading and first row would end at 275, past 274, so the second
    // archive moves on.
    TTestConfig cfg = OneArchive(8, 1, 0);  // 34 rows, the last ending at 253 mm
    cfg.Channel(60, QStringLiteral("Zweites"), 2);
    const TReportDocument doc = Layout(cfg);
    ASSERT_EQ(doc.pages.size(), 2u);
    EXPECT_EQ(FindText(doc.pages[0], QStringLiteral("ARCH_AV2 (Speicherintervall: 1s)")), nullptr);
    const TReportText *title = FindText(doc.pages[1], QStringLiteral("ARCH_AV2 (Speicherintervall: 1s)"));
    ASSERT_NE(title, nullptr);
    // On the new page the title stands where it does on a first page, inside the block between 33
    // and 43 mm.
    EXPECT_DOUBLE_EQ(title->rect.top(), 37);
    EXPECT_NEAR(PageRows(doc.pages[0]).back().bottom, 253, 0.1);
}

TEST(ArchCfgReport, WritesItsTablesIntoThePdf)
{
    QTemporaryDir dir;
    TTestConfig cfg = OneArchive(30);
    // Replaces the fourth of the 30 members, so the row count and the four pages stay the same,
    // but one row gets a text that is easy to search for.
    cfg.Channel(3, QStringLiteral("Temp"), 1, 6, 2);
    const QString pdf = dir.filePath(QStringLiteral("Station__ArchCfg.pdf"));
    QString error;
    ASSERT_EQ(ExportArchCfg2Pdf(pdf, kHeadlines, cfg.Input(), &error), 0) << error.toStdString();
    EXPECT_EQ(PdfPageCount(pdf), 4);
    const QString text = PdfLayoutText(pdf);
    EXPECT_TRUE(text.contains(QLatin1String("ARCH_AV1 (Speicherintervall: 1s)")));
    EXPECT_TRUE(text.contains(QLatin1String("Seite 4 von 4")));
    // Position 59 is 23 + 3 * 12: each of the three members before takes 5 for the value, 5 for
    // the status and two semicolons.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("59\\s+7\\s+####\\.##\\s+Temp\\s+°C")).match(text).hasMatch())
        << text.left(3000).toStdString();
    const std::vector<TPdfWord> words = PdfWords(pdf);
    const TPdfWord *heading = FindWord(words, QStringLiteral("Beispiel"), 1);
    ASSERT_NE(heading, nullptr);
    // The heading row lies between 43 and 49 mm, so the word's box must fall inside it once
    // painted.
    EXPECT_GT(heading->y0, 43);
    EXPECT_LT(heading->y1, 49);
    // Heading cells silver, channel rows light grey, in the painted page.
    const QImage page = PdfPageImage(pdf, 1, 150, dir.path());
    // The pixel positions come from the report's own geometry, so they hit the right cells only if
    // the page image is rendered at the same resolution.
    const TUnitConv g = ReportPageGeometry();
    EXPECT_EQ(page.pixelColor(g.Hor_mm2Pix(10) + 5, g.Vert_mm2Pix(43) + 5), QColor(192, 192, 192));
    // The layout is run again to learn where the rows lie; row 3 is the first channel, row 1 the
    // date. The 5 pixels added below move the sample off the cell border.
    const std::vector<TRowView> rows = PageRows(LayoutReport([&](TReportCanvas &c) {
        LayoutArchCfgReport(c, kHeadlines, cfg.Input());
    }).pages[0]);
    EXPECT_EQ(page.pixelColor(g.Hor_mm2Pix(10) + 5, g.Vert_mm2Pix(rows[3].top) + 5), QColor(230, 230, 230));
    EXPECT_EQ(page.pixelColor(g.Hor_mm2Pix(10) + 5, g.Vert_mm2Pix(rows[1].top) + 5), QColor(Qt::white));
}

}  // namespace
