#include "logger/transfer/ChannelDocument.h"

#include "ReportTestSupport.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QTextDocumentFragment>

namespace {

// The office program a user opens the document in: LibreOffice headless, with a profile folder of
// its own for this run, converting the document into the folder.
QString Convert(const QString &document, const QString &format, const QTemporaryDir &dir)
{
    // LibreOffice expects the profile as a file URL, so the path is percent-encoded.
    const QString profile =
        QString::fromLatin1(QUrl::fromLocalFile(dir.filePath(QStringLiteral("lo-profile"))).toEncoded());
    RunTool(QStringLiteral("soffice"), {QStringLiteral("-env:UserInstallation=") + profile, QStringLiteral("--headless"),
                                        QStringLiteral("--norestore"), QStringLiteral("--convert-to"), format,
                                        QStringLiteral("--outdir"), dir.filePath(QStringLiteral("out")), document});
    // soffice names its output after the document and the target extension. A format may carry a
    // filter name after a colon, and only the part before it is the extension.
    const QString out = dir.filePath(QStringLiteral("out/")) + QFileInfo(document).completeBaseName() +
                        QLatin1Char('.') + format.section(QLatin1Char(':'), 0, 0);
    // Has to be an EXPECT, as ASSERT returns without a value and does not compile in a function
    // that returns one. A missing file is reported and the caller still gets the path.
    EXPECT_TRUE(QFile::exists(out)) << out.toStdString();
    return out;
}

QString Plain(const QString &html)
{
    // Going through a document fragment drops the tags and resolves entities, so the result can be
    // compared with plain names and units.
    return QTextDocumentFragment::fromHtml(html).toPlainText().trimmed();
}

// What the office program read: the heading, the paragraphs and the table, row by row.
struct TReadBack {
    QString sHtml;
    QStringList headings1;
    QList<QStringList> rows;
    QStringList titleCellTags;  // the opening tags of the title row's cells
};

TReadBack ReadBack(const QByteArray &rtf)
{
    // The folder is deleted when the function returns, so everything needed from the HTML is
    // copied into the result.
    QTemporaryDir dir;
    const QString doc = dir.filePath(QStringLiteral("Messwerte.rtf"));
    QFile f(doc);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(rtf);
    // Closing flushes the bytes to disk before the other process reads them.
    f.close();
    QFile html(Convert(doc, QStringLiteral("html"), dir));
    EXPECT_TRUE(html.open(QIODevice::ReadOnly));
    TReadBack back;
    back.sHtml = QString::fromUtf8(html.readAll());
    // Cells and headings may span several lines, so the dot has to match line breaks too. The
    // matches are lazy and end at the first closing tag, which works as long as the table holds no
    // nested one.
    const QRegularExpression::PatternOptions dot = QRegularExpression::DotMatchesEverythingOption;
    auto h1 = QRegularExpression(QStringLiteral("<h1[^>]*>(.*?)</h1>"), dot).globalMatch(back.sHtml);
    while (h1.hasNext())
        back.headings1 << Plain(h1.next().captured(1));
    auto tr = QRegularExpression(QStringLiteral("<tr[^>]*>(.*?)</tr>"), dot).globalMatch(back.sHtml);
    while (tr.hasNext()) {
        const QString row = tr.next().captured(1);
        QStringList cells;
        auto td = QRegularExpression(QStringLiteral("(<td[^>]*>)(.*?)</td>"), dot).globalMatch(row);
        while (td.hasNext()) {
            const auto m = td.next();
            cells << Plain(m.captured(2));
            // back.rows is filled only after the cell loop, so it is empty just for the first row.
            // The start of the content is kept along with the cell tag because the bold tag stands
            // inside the cell.
            if (back.rows.isEmpty())
                back.titleCellTags << m.captured(1) + m.captured(2).left(200);
        }
        back.rows << cells;
    }
    return back;
}

struct TDocConfig {
    tChannelDescList channels{};

    // The English texts get the prefixes EN and en, so a test can see which language the document
    // took.
    ChannelDesc_t &Channel(int i, const QString &name, const QString &unit, uint8_t meas, uint8_t calc)
    {
        ChannelDesc_t &ch = channels[static_cast<std::size_t>(i)];
        ch.uChType = enChType_MEAN;
        ch.uMeasInt = meas;
        ch.uCalcInt = calc;
        TTestConfig::Put(ch.uChName_ger, name);
        TTestConfig::Put(ch.uChUnit_ger, unit);
        TTestConfig::Put(ch.uChName_eng, QStringLiteral("EN ") + name);
        TTestConfig::Put(ch.uChUnit_eng, QStringLiteral("en") + unit);
        return ch;
    }
};

const QStringList kTitles{"Kanalname", "Kanaleinheit", "Messintervall", "Berechnungszeitraum"};

TEST(ChannelDocument, OpensInTheOfficeProgramWithHeadingSentenceAndChannelTable)
{
    TDocConfig cfg;
    // The channels are entered as 4, 0, 9, and the table must list them by number. Measuring and
    // calculation intervals use separate index tables: 13 in the one and 6 in the other both mean
    // 1min.
    cfg.Channel(4, QStringLiteral("Strahlung"), QStringLiteral("W/m²"), 2, 12);
    cfg.Channel(0, QStringLiteral("Lufttemperatur"), QStringLiteral("°C"), 13, 6);
    // Braces and the backslash are control characters in RTF and must be escaped, or the name
    // would break the table. The index 99 has no text and shows as ?min.
    cfg.Channel(9, QStringLiteral("Set {a}\\b"), QStringLiteral("µS"), 99, 24);  // outside the measuring table
    const TReadBack back = ReadBack(BuildChannelDocumentRtf(cfg.channels, true));
    EXPECT_EQ(back.headings1, QStringList{QStringLiteral("Messwerte")});
    EXPECT_TRUE(Plain(back.sHtml).contains(QLatin1String("Der Datalogger erfasst die nachfolgenden Messwerte.")));
    ASSERT_EQ(back.rows.size(), 4);
    EXPECT_EQ(back.rows[0], kTitles);
    EXPECT_EQ(back.rows[1], (QStringList{"Lufttemperatur", "°C", "1min", "1min"}));
    EXPECT_EQ(back.rows[2], (QStringList{"Strahlung", "W/m²", "1s", "10min"}));
    EXPECT_EQ(back.rows[3], (QStringList{"Set {a}\\b", "µS", "?min", "24h"}));
    ASSERT_EQ(back.titleCellTags.size(), 4);
    for (const QString &cell : back.titleCellTags) {
        // d9 is 217 in decimal, the same grey as the colour entry checked in the RTF itself below.
        EXPECT_TRUE(cell.contains(QLatin1String("#d9d9d9"), Qt::CaseInsensitive)) << cell.toStdString();
        EXPECT_TRUE(cell.contains(QLatin1String("<b>")) || cell.contains(QLatin1String("<strong>")))
            << cell.toStdString();
    }
    EXPECT_TRUE(back.sHtml.contains(QLatin1String("Arial")));
}

TEST(ChannelDocument, TakesNamesAndUnitsInEnglishAndHasTheTitleRowAloneWithoutChannels)
{
    TDocConfig cfg;
    cfg.Channel(1, QStringLiteral("Druck"), QStringLiteral("hPa"), 2, 0);
    const QByteArray english = BuildChannelDocumentRtf(cfg.channels, false);
    // In RTF \cell ends a table cell, so finding it directly after the text proves that the text
    // closes its cell.
    EXPECT_TRUE(english.contains("EN Druck\\cell") && english.contains("enhPa\\cell"));
    // The heading stays Messwerte in the English document; only names and units are checked as
    // translated.
    EXPECT_TRUE(english.contains("\\s1") && english.contains("Messwerte"));

    const TReadBack empty = ReadBack(BuildChannelDocumentRtf(tChannelDescList{}, true));
    EXPECT_EQ(empty.headings1, QStringList{QStringLiteral("Messwerte")});
    ASSERT_EQ(empty.rows.size(), 1);
    EXPECT_EQ(empty.rows[0], kTitles);
}

TEST(ChannelDocument, IsPlainCodePage1252Rtf)
{
    TDocConfig cfg;
    cfg.Channel(0, QStringLiteral("Grad"), QStringLiteral("°C"), 0, 0);
    const QByteArray rtf = BuildChannelDocumentRtf(cfg.channels, true);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
    // The degree sign is byte B0 in code page 1252 and is written as the escape \'b0.
    EXPECT_TRUE(rtf.contains("\\'b0C\\cell"));
    EXPECT_TRUE(rtf.contains("heading 1;") && rtf.contains("Normal;"));
    EXPECT_TRUE(rtf.contains("\\red217\\green217\\blue217"));
    // The cast matters where char is signed: a byte of 0x80 or more would be negative there and
    // pass the comparison.
    for (char c : rtf)
        EXPECT_TRUE(static_cast<unsigned char>(c) < 0x80) << "only 7-bit characters in the file";
}

// Takes the place of the real opener: it notes each path it is asked to open and gives the answer
// set in the constructor.
class RecordingOpener : public IDocumentOpener
{
public:
    explicit RecordingOpener(bool opens) : m_opens(opens) {}
    bool OpenDocument(const QString &sPath) override
    {
        opened << sPath;
        return m_opens;
    }
    QStringList opened;

private:
    bool m_opens;
};

TEST(ChannelDocument, IsWrittenToTheDataFolderAndHandedToTheOpener)
{
    TempDataHome home;
    const QString folder = home.file(QStringLiteral("VAREK Zento/VarekDeviceUtility"));
    TDocConfig cfg;
    cfg.Channel(0, QStringLiteral("Temp"), QStringLiteral("°C"), 2, 0);
    // The time is handed in and not read from the clock, so the file name can be predicted:
    // 14:05:33 becomes 14_05_33.
    const QDateTime now(QDate(2026, 3, 1), QTime(14, 5, 33));
    RecordingOpener opener(true);
    const TDocumentResult r = Generate_UserManual({}, cfg.channels, {}, QStringLiteral("DEU"), folder, now, opener);
    EXPECT_EQ(r.state, TDocumentResult::Opened);
    EXPECT_EQ(r.sPath, folder + QStringLiteral("/Messwerte_2026-03-01__14_05_33.rtf"));
    EXPECT_EQ(opener.opened, QStringList{r.sPath});
    EXPECT_TRUE(r.sMessage.isEmpty());
    QFile f(r.sPath);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), BuildChannelDocumentRtf(cfg.channels, true));

    RecordingOpener refuses(false);
    // One second later gives a different file name, so the existence check below cannot be met by
    // the file of the first run.
    const TDocumentResult notOpened =
        Generate_UserManual({}, cfg.channels, {}, QStringLiteral("DEU"), folder, now.addSecs(1), refuses);
    EXPECT_EQ(notOpened.state, TDocumentResult::NotOpened);
    // When opening fails the document stays on disk, and the message names its path so that the
    // user can find it.
    EXPECT_TRUE(notOpened.sMessage.contains(notOpened.sPath)) << notOpened.sMessage.toStdString();
    EXPECT_TRUE(QFile::exists(notOpened.sPath));
}

TEST(ChannelDocument, ReportsAFolderItCannotWriteTo)
{
    QTemporaryDir dir;
    // A plain file in place of the folder makes writing fail for every user, whereas a
    // write-protected folder would not stop an administrator.
    const QString notAFolder = dir.filePath(QStringLiteral("file"));
    QFile(notAFolder).open(QIODevice::WriteOnly);
    RecordingOpener opener(true);
    const TDocumentResult r =
        Generate_UserManual({}, {}, {}, QStringLiteral("DEU"), notAFolder, QDateTime::currentDateTime(), opener);
    EXPECT_EQ(r.state, TDocumentResult::NotWritten);
    // The path is filled in even when nothing was written, because the message has to name it; the
    // opener must not be called then.
    EXPECT_TRUE(r.sMessage.contains(r.sPath)) << r.sMessage.toStdString();
    EXPECT_TRUE(opener.opened.isEmpty());
}

TEST(UserManual, OpensTheLanguagesManualOrNamesTheMissingOne)
{
    QTemporaryDir dir;
    RecordingOpener opener(true);
    // No manual exists in the fresh folder yet. The state is the same NotWritten as for a failed
    // document, and sPath still tells which file was looked for.
    const TDocumentResult missing = OpenUserManual(dir.path(), QStringLiteral("DEU"), opener);
    EXPECT_EQ(missing.state, TDocumentResult::NotWritten);
    EXPECT_TRUE(missing.sMessage.contains(missing.sPath));
    EXPECT_TRUE(opener.opened.isEmpty());

    const QString english = UserManualPath(dir.path(), QStringLiteral("ENG"));
    EXPECT_NE(english, missing.sPath);
    // An empty file is enough, since only its existence is checked before the opener gets the
    // path. The temporary QFile closes it at once.
    QFile(english).open(QIODevice::WriteOnly);
    const TDocumentResult opened = OpenUserManual(dir.path(), QStringLiteral("ENG"), opener);
    EXPECT_EQ(opened.state, TDocumentResult::Opened);
    EXPECT_EQ(opener.opened, QStringList{english});
}

TEST(ChannelDocument, ConvertsToAPdfThatShowsTheTable)
{
    QTemporaryDir dir;
    TDocConfig cfg;
    cfg.Channel(0, QStringLiteral("Lufttemperatur"), QStringLiteral("°C"), 13, 6);
    cfg.Channel(1, QStringLiteral("Globalstrahlung"), QStringLiteral("W/m²"), 2, 12);
    const QString doc = dir.filePath(QStringLiteral("Messwerte_2026-03-01__14_05_33.rtf"));
    QFile f(doc);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(BuildChannelDocumentRtf(cfg.channels, true));
    f.close();
    const QString pdf = Convert(doc, QStringLiteral("pdf"), dir);
    const QString text = PdfLayoutText(pdf);
    EXPECT_TRUE(text.contains(QLatin1String("Messwerte")));
    // Whitespace between the columns is matched loosely because its width depends on the PDF
    // layout; the pattern only demands the four cells in order on a row.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("Globalstrahlung\\s+W/m²\\s+1s\\s+10min")).match(text).hasMatch())
        << text.toStdString();
    // Set this variable to a path to keep the PDF for viewing. QFile::copy does not overwrite, so
    // an existing file there stays as it is.
    if (!qEnvironmentVariableIsEmpty("VDU_KEEP_DOCUMENT_PDF"))
        QFile::copy(pdf, qEnvironmentVariable("VDU_KEEP_DOCUMENT_PDF"));
}

}  // namespace
