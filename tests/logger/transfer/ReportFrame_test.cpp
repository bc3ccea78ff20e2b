/*
 * Checks the header, footer and page numbers of the printed report at two levels: as items of the
 * laid-out document, where positions in mm compare exactly, and in a written PDF that the poppler
 * tools read back. ThreePages is the shared drawing routine: the footer test, the PDF fixture and
 * the write tests hand it on, so a change there shifts what they expect. The last two tests cover
 * the writer's result code, its error text and the replacement of an existing file.
 */
#include "logger/transfer/ReportFrame.h"
#include "logger/transfer/ReportPainter.h"

#include "ReportTestSupport.h"

namespace {

struct HeaderCase {
    TReportHeadlines headlines;
    // The value AddHeader returns, where the content below the header may start.
    double end_mm;
    double thirdTop_mm;  // 0: no third headline
};

class ReportHeader : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(ReportHeader, EndsBelowTheHeadlinesItDraws)
{
    const HeaderCase &c = GetParam();
    double end = 0;
    // end is captured by reference, so LayoutReport has to run the lambda before it returns;
    // otherwise end would stay 0.
    const TReportDocument doc = LayoutReport([&](TReportCanvas &canvas) { end = AddHeader(canvas, c.headlines); });
    EXPECT_DOUBLE_EQ(end, c.end_mm);
    const TReportPage &page = doc.pages.at(0);
    // FindText compares the whole string and takes the first hit, so the headlines of one case
    // must differ from each other.
    const TReportText *h1 = FindText(page, c.headlines.s1);
    ASSERT_NE(h1, nullptr);
    EXPECT_DOUBLE_EQ(h1->rect.top(), 10);
    EXPECT_EQ(h1->font, (TReportFont{TReportFace::Arial, 6, true}));
    EXPECT_TRUE(h1->flags & Qt::AlignHCenter);
    if (c.thirdTop_mm > 0) {
        const TReportText *h3 = FindText(page, c.headlines.s3);
        ASSERT_NE(h3, nullptr);
        EXPECT_DOUBLE_EQ(h3->rect.top(), c.thirdTop_mm);
    }
    // The logo: 16 mm high at the top left margin, as wide as its proportions say.
    const auto *logo = std::get_if<TReportImage>(&page.items.at(0));
    // Only the first item is looked at: the logo has to be drawn before the headlines.
    ASSERT_NE(logo, nullptr);
    EXPECT_NEAR(logo->rect.left(), 10, 0.1);
    EXPECT_NEAR(logo->rect.top(), 10, 0.1);
    EXPECT_NEAR(logo->rect.height(), 16, 0.1);
    // The product is a double before the division, so the proportion keeps its fraction.
    EXPECT_NEAR(logo->rect.width(), 16.0 * ReportLogo().width() / ReportLogo().height(), 0.2);
}

// An empty second headline moves the third up by 5 mm, from 22 to 17, and the end with it, from 33
// to 28. An empty third headline takes 7 mm off the end, from 33 to 26.
INSTANTIATE_TEST_SUITE_P(Headlines, ReportHeader,
                         ::testing::Values(HeaderCase{{"Eins", "Zwei", "Drei"}, 33, 22},
                                           HeaderCase{{"Eins", "", "Drei"}, 28, 17},
                                           HeaderCase{{"Eins", "Zwei", ""}, 26, 0}));

// Three pages with header and footer each, as a report lays them out.
void ThreePages(TReportCanvas &canvas)
{
    for (int i = 0; i < 3; ++i) {
        // The canvas starts with its first page open, so two added pages make three.
        if (i > 0)
            canvas.AddPage();
        AddHeader(canvas, {"Werkseinstellung Datalogger VKR", "Archivkonfiguration", "AB7"});
        AddFooter(canvas);
    }
    // Has to come after the last page is added, because "von 3" needs the final page count.
    AddPageNumbers(canvas);
}

TEST(ReportFrame, FooterAndPageNumbersStandInTheBottomBand)
{
    const TReportDocument doc = LayoutReport(ThreePages);
    ASSERT_EQ(doc.pages.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const TReportPage &page = doc.pages[static_cast<std::size_t>(i)];
        const TReportText *number = FindText(page, QStringLiteral("Seite %1 von 3").arg(i + 1));
        ASSERT_NE(number, nullptr) << i;
        EXPECT_TRUE(number->flags & Qt::AlignRight);
        EXPECT_DOUBLE_EQ(number->rect.top(), 281);
        EXPECT_DOUBLE_EQ(number->rect.bottom(), 287);
        EXPECT_EQ(number->font, (TReportFont{TReportFace::Calibri, 3, false}));
        const TReportLine *rule = nullptr;
        // Keeps the last line found, so a line drawn after the footer rule would be the one
        // compared.
        for (const TReportItem &item : page.items)
            if (const auto *l = std::get_if<TReportLine>(&item))
                rule = l;
        ASSERT_NE(rule, nullptr);
        EXPECT_EQ(rule->from, QPointF(10, 280));
        EXPECT_EQ(rule->to, QPointF(200, 280));
        EXPECT_EQ(rule->colour, QColor(236, 102, 8));
    }
}

class ReportFramePdf : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps gtest from running the test body, so the tests can rely
        // on a written PDF.
        ASSERT_TRUE(dir.isValid());
        pdf = dir.filePath(QStringLiteral("frame.pdf"));
        QString error;
        ASSERT_EQ(WriteReportPdf(pdf, QStringLiteral("Archivkonfiguration"), ThreePages, &error), 0)
            << error.toStdString();
    }
    // Removes the PDF and the page pictures with the fixture. Each test has its own fixture and so
    // writes its own PDF.
    QTemporaryDir dir;
    QString pdf;
};

TEST_F(ReportFramePdf, IsA4PortraitWithEmbeddedFonts)
{
    const QString info = PdfInfo(pdf);
    // Qt writes the page box in whole points: 595 x 842 for the 595.28 x 841.89 of A4.
    EXPECT_TRUE(info.contains(QLatin1String("595 x 842 pts (A4)"))) << info.toStdString();
    EXPECT_EQ(PdfPageCount(pdf), 3);
    const QStringList fonts = QString::fromUtf8(RunTool(QStringLiteral("pdffonts"), {pdf})).split(QLatin1Char('\n'));
    int faces = 0;
    bool arial = false, calibri = false;
    // pdffonts prints a heading and a line of dashes first; mid(2) drops both.
    for (const QString &line : fonts.mid(2)) {
        if (line.trimmed().isEmpty())
            continue;
        ++faces;
        // Counted from the end, because a font type such as "CID TrueType" contains a blank and
        // shifts the columns counted from the start. The object ID is two numbers, which puts
        // "emb" fifth from the end.
        const QStringList cols = line.simplified().split(QLatin1Char(' '));
        // The columns end in "emb sub uni object ID".
        EXPECT_EQ(cols.value(cols.size() - 5), QLatin1String("yes")) << line.toStdString();
        arial |= line.contains(QLatin1String("LiberationSans"));
        calibri |= line.contains(QLatin1String("Carlito"));
    }
    EXPECT_GT(faces, 0);
    EXPECT_TRUE(arial) << "Arial resolves to Liberation Sans";
    EXPECT_TRUE(calibri) << "Calibri resolves to Carlito";
}

TEST_F(ReportFramePdf, NumbersEveryPageAtTheBottomRight)
{
    const QString text = PdfLayoutText(pdf);
    for (const char *n : {"Seite 1 von 3", "Seite 2 von 3", "Seite 3 von 3"})
        EXPECT_TRUE(text.contains(QLatin1String(n))) << n;
    const std::vector<TPdfWord> words = PdfWords(pdf);
    for (int page = 1; page <= 3; ++page) {
        const TPdfWord *von = FindWord(words, QStringLiteral("von"), page);
        ASSERT_NE(von, nullptr);
        // In mm from the page top: below the rule at 280 and inside the number's box, which ends
        // at 287.
        EXPECT_GT(von->y0, 280.5);
        EXPECT_LT(von->y1, 286);
        // FindWord points into the vector, so the next element is the next word pdftotext printed.
        // The pointer holds only while words is left unchanged.
        const TPdfWord *total = von + 1;  // the word after "von"
        ASSERT_EQ(total->text, QLatin1String("3"));
        EXPECT_NEAR(total->x1, 200, 0.6) << "right-aligned at the right margin";
    }
}

TEST_F(ReportFramePdf, DrawsTheOrangeRuleAcrossThePrintableWidthAndLeavesTheMarginsWhite)
{
    // 150 dpi is the resolution behind ReportPageGeometry, so its pixel values fit this picture.
    const QImage page = PdfPageImage(pdf, 2, 150, dir.path());
    ASSERT_EQ(page.width(), 1240);
    // 842 points at 150 dpi are 1754.2 pixels, which may be rounded up to 1755; hence only a lower
    // bound.
    ASSERT_GE(page.height(), 1754);
    const TUnitConv g = ReportPageGeometry();
    const int ruleY = g.Vert_mm2Pix(280);
    // Accepts the colour in any of five rows around the rule, which leaves room for rounding and
    // for blended edges.
    auto orange = [&](int x) {
        for (int y = ruleY - 2; y <= ruleY + 2; ++y) {
            const QColor c = page.pixelColor(x, y);
            if (std::abs(c.red() - 236) < 12 && std::abs(c.green() - 102) < 12 && std::abs(c.blue() - 8) < 12)
                return true;
        }
        return false;
    };
    for (int x = g.Hor_mm2Pix(10) + 1; x < g.Hor_mm2Pix(200) - 1; x += 7)
        ASSERT_TRUE(orange(x)) << "x=" << x;
    // Four pixels are about 0.7 mm, clear of a blended end of the rule.
    EXPECT_FALSE(orange(g.Hor_mm2Pix(10) - 4));
    EXPECT_FALSE(orange(g.Hor_mm2Pix(200) + 4));
    // QRect's right() and bottom() are the last pixels inside, so both loops include them.
    auto whiteBand = [&](QRect r) {
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (page.pixel(x, y) != qRgb(255, 255, 255))
                    return false;
        return true;
    };
    EXPECT_TRUE(whiteBand(QRect(0, 0, 1240, g.Vert_mm2Pix(9.5))));
    EXPECT_TRUE(whiteBand(QRect(0, 0, g.Hor_mm2Pix(9.5), 1754)));
    EXPECT_TRUE(whiteBand(QRect(g.Hor_mm2Pix(200.5), 0, 1240 - g.Hor_mm2Pix(200.5), 1754)));
    // Runs to the real picture height, which may be one row more than 1754.
    EXPECT_TRUE(whiteBand(QRect(0, g.Vert_mm2Pix(290), 1240, page.height() - g.Vert_mm2Pix(290))));
}

TEST(ReportWrite, ReportsAFileThatCannotBeWrittenWithItsPath)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("missing/folder/x__ArchCfg.pdf"));
    QString error;
    EXPECT_EQ(WriteReportPdf(target, QString(), ThreePages, &error), -1);
    EXPECT_TRUE(error.contains(target)) << error.toStdString();
    EXPECT_FALSE(QFile::exists(target));
}

TEST(ReportWrite, ReplacesAnExistingFileWhole)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("r.pdf"));
    {
        // Closed at the end of this block, so the old bytes are on disk before the writer runs.
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old contents");
    }
    ASSERT_EQ(WriteReportPdf(target, QString(), ThreePages), 0);
    EXPECT_EQ(PdfPageCount(target), 3);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("r.pdf")}) << "no temporary left";
}

}  // namespace
