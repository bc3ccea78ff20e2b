/*
 * Checks the report that lists the Modbus register of every served channel, first as a page layout
 * in memory and then as a PDF written while a configuration is saved. Served builds channels with
 * ready addresses for the layout tests, which check row heights, page breaks, the choice of
 * channels and their names. ModbusSlaveConfig builds a whole logger configuration for
 * SaveVkrCfgFile, which decides which reports are due and has TPdfReportWriter write them.
 */
#include "logger/transfer/MdbRegCfgReport.h"
#include "logger/transfer/ReportPainter.h"
#include "logger/transfer/TPdfReportWriter.h"
#include "logger/transfer/VkrCfgFiles.h"

#include "ReportTestSupport.h"

namespace {

const TReportHeadlines kHeadlines{"Werkseinstellung Datalogger VKR", "Registeradressen der Momentanwerte (MODBUS-RTU)",
                                  "AB7"};
// The layout tests pass these lines in as plain text and look for them unchanged; they need not
// agree with the configuration laid out.
const TMdbReportLines kLines{"Bytereihenfolge: big endian", "Configuration GUID: {1234}", "COM-Port: COM2"};

TReportDocument Layout(const TTestConfig &cfg, const char *language = "DEU")
{
    const TReportInput in = cfg.Input(language);
    return LayoutReport([&](TReportCanvas &canvas) { LayoutMdbRegCfgReport(canvas, kHeadlines, kLines, in); });
}

// n archived channels with register addresses from 35001 on, three apart.
TTestConfig Served(int n)
{
    TTestConfig cfg;
    // A channel fills three registers: two for its FLOAT value and one for its U16 status. Channel
    // 0 has 35001 and 35003, channel 1 starts at 35004. The highest useful i is 10177, because the
    // next address would be 65535, which marks a channel without a register.
    for (int i = 0; i < n; ++i)
        cfg.Channel(i, QStringLiteral("K%1").arg(i)).uMdbRegAddr = static_cast<uint16_t>(35001 + 3 * i);
    return cfg;
}

TEST(MdbRegCfgReport, PlacesTheLinesAndTheTitleRowBelowTheHeader)
{
    const TReportDocument doc = Layout(Served(1));
    ASSERT_EQ(doc.pages.size(), 1u);
    const TReportPage &page = doc.pages[0];
    // Millimetres from the top of the page, one line every 5 mm.
    const double tops[3] = {41, 46, 51};
    const QString *lines[3] = {&kLines.s1, &kLines.s2, &kLines.s3};
    for (int i = 0; i < 3; ++i) {
        const TReportText *t = FindText(page, *lines[i]);
        ASSERT_NE(t, nullptr) << i;
        EXPECT_DOUBLE_EQ(t->rect.top(), tops[i]);
        EXPECT_EQ(t->font, (TReportFont{TReportFace::Arial, 4, false}));
    }
    const std::vector<TRowView> rows = PageRows(page);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].texts, (QStringList{"Registeradresse", "Datentyp", "Momentanwert", "Unit"}));
    EXPECT_EQ(rows[0].fill, QColor(192, 192, 192));
    EXPECT_NEAR(rows[0].top, 60, 0.1);
    EXPECT_NEAR(rows[0].bottom, 66, 0.1);
    EXPECT_EQ(rows[1].texts, (QStringList{"35001", "FLOAT", "K0", "°C"}));
    EXPECT_EQ(rows[2].texts, (QStringList{"35003", "U16", "Status K0", ""}));
    EXPECT_NEAR(rows[1].top, 66, 0.1);
    EXPECT_NEAR(rows[0].cells.back().right(), 200, 0.1) << "the value column takes the rest";
}

TEST(MdbRegCfgReport, Holds35RowsOnTheFirstPageAnd41OnTheNext)
{
    // Each channel gives a value row and a status row, so 40 channels make 80 rows: 35 on the
    // first page, 41 on the second and the last 4 on the third.
    const TReportDocument doc = Layout(Served(40));  // 80 rows
    ASSERT_EQ(doc.pages.size(), 3u);
    const std::vector<TRowView> first = PageRows(doc.pages[0]);
    ASSERT_EQ(first.size(), 36u);  // title row and 35 rows
    // Rows are 6 mm high: the title row ends at 66 and 35 rows add 210, which gives 276.
    EXPECT_NEAR(first.back().bottom, 276, 0.1);
    EXPECT_EQ(first.back().texts.value(2), QLatin1String("K17"));  // the value row of channel 17 ...
    const std::vector<TRowView> second = PageRows(doc.pages[1]);
    // The title row is not repeated, so all 41 rows are data. They start at 33 and end at 33 + 41
    // * 6 = 279.
    ASSERT_EQ(second.size(), 41u);
    EXPECT_EQ(second.front().texts.value(2), QLatin1String("Status K17"));  // ... its status row goes over
    EXPECT_NEAR(second.front().top, 33, 0.1);
    EXPECT_NEAR(second.back().bottom, 279, 0.1);
    EXPECT_EQ(PageRows(doc.pages[2]).size(), 4u);
    // The lines stand once, before the table.
    EXPECT_EQ(FindText(doc.pages[1], kLines.s1), nullptr);
    EXPECT_NE(FindText(doc.pages[2], QStringLiteral("Seite 3 von 3")), nullptr);
}

TEST(MdbRegCfgReport, ListsOnlyChannelsThatHaveARegister)
{
    TTestConfig cfg = Served(3);
    cfg.channels[1].uMdbRegAddr = 65535;  // a MIN/MAX or unarchived channel
    const std::vector<TRowView> rows = PageRows(Layout(cfg).pages[0]);
    QStringList addresses;
    for (const TRowView &r : rows)
        addresses << r.texts.value(0);
    // Leaving out channel 1 does not close the gap: channel 2 keeps 35007 and 35009, because the
    // addresses come from the configuration and are not counted while the rows are drawn.
    EXPECT_EQ(addresses, (QStringList{"Registeradresse", "35001", "35003", "35007", "35009"}));

    const TReportDocument none = Layout(TTestConfig{});
    ASSERT_EQ(none.pages.size(), 1u);
    EXPECT_EQ(PageRows(none.pages[0]).size(), 1u) << "the title row alone";
    EXPECT_NE(FindText(none.pages[0], kLines.s3), nullptr);
}

TEST(MdbRegCfgReport, NamesChannelsInTheLanguageWithTheirSensorDevice)
{
    TTestConfig cfg = Served(2);
    TTestConfig::Put(cfg.channels[0].uChName_eng, QStringLiteral("Temp"));
    TTestConfig::Put(cfg.channels[0].uChUnit_eng, QStringLiteral("degC"));
    DeviceDesc_t &dev = cfg.devices[0];
    dev.uDevType = enDevType_CommonSensor;
    dev.uComPortNo = COM1;
    dev.uBusID = 12;
    TTestConfig::Put(dev.uDescStr, QStringLiteral("Baro"));
    cfg.channels[1].uDevDescIndex = 0;
    // The document is a temporary that ends with this statement; only the rows taken from it live
    // on.
    const std::vector<TRowView> rows = PageRows(Layout(cfg, "ENG").pages[0]);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[1].texts.value(3), QLatin1String("degC"));
    EXPECT_EQ(rows[2].texts.value(2), QLatin1String("State Temp"));
    // Channel 1 refers to device 0, so port, description and bus ID follow its name, in the status
    // row as well. Channel 0 was given no device and stays bare.
    EXPECT_EQ(rows[3].texts.value(2), QLatin1String("K1     (COM1, Baro, ID=12)"));
    EXPECT_EQ(rows[4].texts.value(2), QLatin1String("State K1     (COM1, Baro, ID=12)"));
    // Row 2 is the status row of channel 0. In German it must show K0 again, not the English name
    // set above.
    EXPECT_EQ(PageRows(Layout(cfg, "DEU").pages[0])[2].texts.value(2), QLatin1String("Status K0"));
}

// A logger that is Modbus RTU slave on COM1, with two archived channels.
TVkrConfig ModbusSlaveConfig()
{
    // No register addresses are set here. The saving test still expects 35006 for the status of
    // channel 1, which is 35001 + 3 * 1 + 2.
    TVkrConfig cfg;
    cfg.devices[0].uDevType = enDevType_UNIVERSALLOGGER;
    cfg.devices[1].uDevType = enDevType_CmdInt;
    cfg.devices[1].uComPortNo = COM1;
    // This command interpreter type on a COM port is what makes the register report due; the
    // second half of the saving test changes just this field.
    cfg.devices[1].uInterpreterTyp = enCI_MODBUS_RTU;
    cfg.devices[1].uBusID = 5;
    cfg.genSett.uAB_no = 42;
    for (int i = 0; i < 2; ++i) {
        ChannelDesc_t &ch = cfg.channels[static_cast<std::size_t>(i)];
        ch.uChType = enChType_MEAN;
        ch.uTotDigits = 4;
        ch.uPostDigits = 1;
        ch.uArchiving = 1;
        ch.uActive = 1;
        ch.uArchIndex = 1;
        TTestConfig::Put(ch.uChName_ger, QStringLiteral("Kanal%1").arg(i));
    }
    return cfg;
}

TEST(MdbRegCfgReport, IsWrittenBesideASavedConfigurationOfAModbusSlave)
{
    QTemporaryDir dir;
    const TVkrConfig cfg = ModbusSlaveConfig();
    TPdfReportWriter writer(QStringLiteral("DEU"));
    const QDateTime now(QDate(2026, 3, 1), QTime(14, 5, 33));
    // The clock is passed in as a function, so the time of saving is fixed and does not depend on
    // when the test runs.
    const TVkrSaveResult saved =
        SaveVkrCfgFile(cfg, cfg, dir.filePath(QStringLiteral("Station")), [now] { return now; }, &writer);
    ASSERT_TRUE(saved.bOk) << saved.sError.toStdString();
    // The comparison covers the order too: the register report comes first, then the archive and
    // instantaneous-value reports.
    EXPECT_EQ(saved.slReportsWritten,
              (QStringList{dir.filePath("Station__MdbCfg.pdf"), dir.filePath("Station__ArchCfg.pdf"),
                           dir.filePath("Station__InstValCfg.pdf")}));
    const QString pdf = dir.filePath(QStringLiteral("Station__MdbCfg.pdf"));
    const QString text = PdfLayoutText(pdf);
    EXPECT_TRUE(text.contains(QLatin1String("Registeradressen der Momentanwerte (MODBUS-RTU)")));
    EXPECT_TRUE(text.contains(QLatin1String("AB42")));
    EXPECT_TRUE(text.contains(QLatin1String("COM-Port: COM1 (ID=5,")));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("35006\\s+U16\\s+Status Kanal1")).match(text).hasMatch())
        << text.toStdString();
    const std::vector<TPdfWord> words = PdfWords(pdf);
    const TPdfWord *line1 = FindWord(words, QStringLiteral("Bytereihenfolge:"));
    ASSERT_NE(line1, nullptr);
    // The bounds follow the layout: the first line lies between 41 and 46 mm and the title row
    // between 60 and 66, with half a millimetre of tolerance at the top.
    EXPECT_GT(line1->y0, 40.5);
    EXPECT_LT(line1->y1, 46);
    const TPdfWord *title = FindWord(words, QStringLiteral("Momentanwert"));
    ASSERT_NE(title, nullptr);
    EXPECT_GT(title->y0, 60.5);
    EXPECT_LT(title->y1, 66);
    const QImage page = PdfPageImage(pdf, 1, 150, dir.path());
    const TUnitConv g = ReportPageGeometry();
    // Five pixels inward from the cell corner keeps the sample off the border line. The image
    // resolution has to match the scale of ReportPageGeometry, or these coordinates would hit
    // another place.
    EXPECT_EQ(page.pixelColor(g.Hor_mm2Pix(10) + 5, g.Vert_mm2Pix(60) + 5), QColor(192, 192, 192));
    EXPECT_EQ(page.pixelColor(g.Hor_mm2Pix(10) + 5, g.Vert_mm2Pix(66) + 5), QColor(Qt::white));

    // Without the slave port the register report is not written again, and an old one stays.
    TVkrConfig plain = cfg;
    plain.devices[1].uInterpreterTyp = enCI_VAREK;
    // Keeps the bytes of the first report; the inner file object closes as the lambda returns,
    // before the next save. A failed read gives an empty array, which the comparison at the end
    // would expose.
    const QByteArray before = [&] {
        QFile f(pdf);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    const TVkrSaveResult again = SaveVkrCfgFile(plain, plain, dir.filePath(QStringLiteral("Station")),
                                                [now] { return now.addSecs(1); }, &writer);
    ASSERT_TRUE(again.bOk) << again.sError.toStdString();
    // Only the archive and instantaneous-value reports are left.
    EXPECT_EQ(again.slReportsWritten.size(), 2);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

TEST(MdbRegCfgReport, TheWriterNamesAReportItCannotWrite)
{
    QTemporaryDir dir;
    TVkrReportRequest request;
    request.kind = enVkrReport::ModbusRegisters;
    // The folder "gone" is never created, so the file cannot be opened and the error text has to
    // name the full path.
    request.sPath = dir.filePath(QStringLiteral("gone/Station__MdbCfg.pdf"));
    request.sHeadline1 = QStringLiteral("Werkseinstellung Datalogger VKR");
    TPdfReportWriter writer(QStringLiteral("DEU"));
    const QString error = writer.WriteReport(request, ModbusSlaveConfig());
    EXPECT_TRUE(error.contains(request.sPath)) << error.toStdString();
}

}  // namespace
