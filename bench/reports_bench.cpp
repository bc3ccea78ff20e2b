// The three configuration reports of a configuration with 100 channels in 16 mean-value archives
// and the logger as Modbus slave on COM1, each and together, against a bare QPdfWriter loop that
// draws the same strings at the same places on as many pages (goal: together under 1 s and
// within 2x the loop). An optional argument names a folder that keeps the written reports.
#include "core/Win1252.h"
#include "logger/transfer/ReportLayout.h"
#include "logger/transfer/ReportPainter.h"
#include "logger/transfer/TPdfReportWriter.h"
#include "logger/transfer/VkrCfgFiles.h"
#include "logger/transfer/VkrCfgWriter.h"
#include "logger/transfer/ArchCfgReport.h"
#include "logger/transfer/InstValCfgReport.h"
#include "logger/transfer/MdbRegCfgReport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Fills a fixed-size text field of the configuration. The text is encoded first and cut
// afterwards, so the limit of N counts Windows-1252 bytes: the degree sign takes one. Clearing the
// field first pads short text with zeros; text of N bytes or more fills it completely and leaves
// no closing zero.
template <std::size_t N>
void Put(std::array<uint8_t, N> &field, const QString &text)
{
    const QByteArray bytes = Win1252::fromUnicode(text).left(static_cast<int>(N));
    field.fill(0);
    std::memcpy(field.data(), bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// Device 1 is the Modbus slave on COM1 that the register report needs, and device 2 is a sensor on
// COM2. The result is not cfg itself but the configuration that GenerateVkrCfgINI returns, so the
// reports show what a save would have produced.
TVkrConfig BenchConfig()
{
    TVkrConfig cfg;
    cfg.devices[0].uDevType = enDevType_UNIVERSALLOGGER;
    cfg.devices[1].uDevType = enDevType_CmdInt;
    cfg.devices[1].uComPortNo = COM1;
    cfg.devices[1].uInterpreterTyp = enCI_MODBUS_RTU;
    cfg.devices[1].uBusID = 1;
    cfg.devices[2].uDevType = enDevType_CommonSensor;
    cfg.devices[2].uComPortNo = COM2;
    cfg.devices[2].uBusID = 2;
    Put(cfg.devices[2].uDescStr, QStringLiteral("WS600"));
    // Each channel is active and archived as a mean value, so none drops out for lack of a
    // setting.
    for (int i = 0; i < MAX_NUM_CHANNELS; ++i) {
        ChannelDesc_t &ch = cfg.channels[static_cast<std::size_t>(i)];
        ch.uChType = enChType_MEAN;
        ch.uTotDigits = 6;
        ch.uPostDigits = 2;
        ch.uArchiving = 1;
        ch.uActive = 1;
        // One interval per archive, so the writer keeps 16 archives.
        ch.uCalcInt = static_cast<uint8_t>(6 + i % 16);
        // Runs in step with uCalcInt, so channels that share an archive share an interval:
        // channels 1 and 17 both get interval 7 and archive 2. With 100 channels, the first four
        // archives hold 7 channels and the other twelve 6.
        ch.uArchIndex = static_cast<uint8_t>(1 + i % 16);
        ch.uDevDescIndex = i % 3 == 0 ? 2 : 10;
        Put(ch.uChName_ger, QStringLiteral("Kanal %1 Wert").arg(i));
        Put(ch.uChName_eng, QStringLiteral("Channel %1").arg(i));
        Put(ch.uChUnit_ger, QStringLiteral("°C"));
        Put(ch.uChUnit_eng, QStringLiteral("°C"));
    }
    // The save command renumbers and assigns registers before the reports are written.
    return GenerateVkrCfgINI(cfg, cfg, [] { return QDateTime(QDate(2026, 3, 1), QTime(12, 0)); }).config;
}

// The order of the three requests matters: main() pairs them by index with its names, times and
// page counts.
std::vector<TVkrReportRequest> Requests(const TVkrConfig &cfg, const QString &folder)
{
    std::vector<TVkrReportRequest> out(3);
    const QString base = QDir(folder).filePath(QStringLiteral("Bench"));
    out[0].kind = enVkrReport::ModbusRegisters;
    out[0].sPath = base + QStringLiteral("__MdbCfg.pdf");
    out[0].sHeadline2 = QStringLiteral("Registeradressen der Momentanwerte (MODBUS-RTU)");
    // LayoutOf reads these lines by position, so their number and order must stay. The plus binds
    // tighter than the stream operator, so the port text joins its label in one entry.
    out[0].slLinesBeforeTable << QStringLiteral("Bytereihenfolge: big endian") << QStringLiteral("Configuration GUID: ")
                              << QStringLiteral("COM-Port: ") + GetModbusCmdIntStr(cfg);
    out[1].kind = enVkrReport::ArchiveLayout;
    out[1].sPath = base + QStringLiteral("__ArchCfg.pdf");
    out[1].sHeadline2 = QStringLiteral("Archivkonfiguration");
    out[2].kind = enVkrReport::OutputTelegrams;
    out[2].sPath = base + QStringLiteral("__InstValCfg.pdf");
    out[2].sHeadline2 = QStringLiteral("Momentanwertkonfiguration");
    for (TVkrReportRequest &r : out) {
        r.sHeadline1 = QStringLiteral("Werkseinstellung Datalogger VKR");
        r.sHeadline3 = QStringLiteral("AB") + QString::number(cfg.genSett.uAB_no);
    }
    return out;
}

// Lays out the report of a request without writing a file, to get the strings for the bare loop.
// The language must be the one main() gives to TPdfReportWriter, or the two sides would draw
// different text.
TReportDocument LayoutOf(const TVkrReportRequest &r, const TVkrConfig &cfg)
{
    const TReportInput in{cfg.devices, cfg.channels, cfg.genSett, QStringLiteral("DEU")};
    const TReportHeadlines h{r.sHeadline1, r.sHeadline2, r.sHeadline3};
    const QStringList &l = r.slLinesBeforeTable;
    return LayoutReport([&](TReportCanvas &c) {
        switch (r.kind) {
        case enVkrReport::ModbusRegisters:
            // value() gives an empty string for a missing line, where indexing would run past the
            // end of the list.
            LayoutMdbRegCfgReport(c, h, {l.value(0), l.value(1), l.value(2)}, in);
            break;
        case enVkrReport::ArchiveLayout:
            LayoutArchCfgReport(c, h, in);
            break;
        case enVkrReport::OutputTelegrams:
            LayoutInstValCfgReport(c, h, in);
            break;
        }
    });
}

// The strings of a laid-out report, ready for the bare loop.
struct TBareText {
    int page;
    QRect rect;
    QFont font;
    int flags;
    QString text;
};

// Works out rectangles and fonts ahead of time, so BareLoop has only drawing left to do. Items
// other than text are dropped. The result is in page order, which BareLoop relies on.
std::vector<TBareText> BareTexts(const TReportDocument &doc, int &pages)
{
    const TUnitConv g = ReportPageGeometry();
    const TReportCanvas conv(TReportMetrics(nullptr, g), g);
    std::vector<TBareText> out;
    for (std::size_t p = 0; p < doc.pages.size(); ++p)
        for (const TReportItem &item : doc.pages[p].items)
            if (const auto *t = std::get_if<TReportText>(&item))
                out.push_back({static_cast<int>(p), conv.PixRect(t->rect), ReportQFont(t->font, g), t->flags, t->text});
    // Taken from the document and not from the last text, so that pages without text count as
    // well.
    pages = static_cast<int>(doc.pages.size());
    return out;
}

// Needs the texts sorted by page, because a PDF writer can only go forward: a text of an earlier
// page would land on the current one.
void BareLoop(const std::vector<TBareText> &texts, int pages, const QString &path)
{
    QPdfWriter writer(path);
    // Comes before the painter starts, so that the settings already hold for the first page.
    ConfigureReportWriter(writer, QString());
    QPainter p(&writer);
    int page = 0;
    for (const TBareText &t : texts) {
        // A loop and not a single step, because pages without text may lie between: from page 0 to
        // a text on page 2 it starts two pages.
        while (page < t.page) {
            writer.newPage();
            ++page;
        }
        p.setFont(t.font);
        p.drawText(t.rect, t.flags, t.text);
    }
    // Adds the pages after the last text. With 5 pages and the last text on page 2, it starts
    // pages 3 and 4 and stops at 5.
    while (++page < pages)
        writer.newPage();
    p.end();
}

// Needs at least one value. With the 11 runs used here it returns the sixth smallest.
double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// runs must be at least 1, as Median cannot take an empty list. The median keeps a single slow
// run, such as the first with cold caches, from moving the result.
template <typename F>
double MedianMs(int runs, F &&f)
{
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        // Nanoseconds divided by a million keep the fractions that a whole-millisecond reading
        // would lose.
        ms.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    }
    return Median(ms);
}

}  // namespace

int main(int argc, char **argv)
{
    // Fonts and text drawing in Qt need a GUI application object, even though no window is shown.
    QApplication app(argc, argv);
    // Deletes its folder when main() returns, so without an argument the reports are gone
    // afterwards.
    QTemporaryDir tmp;
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : tmp.path();
    QDir().mkpath(folder);
    const TVkrConfig cfg = BenchConfig();
    const std::vector<TVkrReportRequest> requests = Requests(cfg, folder);
    TPdfReportWriter writer(QStringLiteral("DEU"));
    constexpr int kRuns = 11;

    // An empty string from WriteReport means success. An error ends the program with status 1,
    // since times of failed writes would mean nothing.
    auto write = [&](const TVkrReportRequest &r) {
        const QString error = writer.WriteReport(r, cfg);
        if (!error.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            std::exit(1);
        }
    };
    const char *names[3] = {"Modbus register", "archive layout", "output telegram"};
    double each[3];
    for (int k = 0; k < 3; ++k)
        each[k] = MedianMs(kRuns, [&] { write(requests[static_cast<std::size_t>(k)]); });
    // Timed as a run of its own, not added up from the three medians, so it is the real time of
    // one complete set.
    const double together = MedianMs(kRuns, [&] {
        for (const TVkrReportRequest &r : requests)
            write(r);
    });

    std::vector<std::vector<TBareText>> bare;
    std::vector<int> pages(3);
    int totalPages = 0;
    for (int k = 0; k < 3; ++k) {
        // The layout is made here, outside the clock, so the loop below is charged for drawing and
        // writing the PDF only.
        bare.push_back(BareTexts(LayoutOf(requests[static_cast<std::size_t>(k)], cfg), pages[static_cast<std::size_t>(k)]));
        totalPages += pages[static_cast<std::size_t>(k)];
    }
    const double loop = MedianMs(kRuns, [&] {
        for (int k = 0; k < 3; ++k)
            BareLoop(bare[static_cast<std::size_t>(k)], pages[static_cast<std::size_t>(k)],
                     QDir(folder).filePath(QStringLiteral("bare_%1.pdf").arg(k)));
    });

    for (int k = 0; k < 3; ++k)
        std::printf("reports: %s report, %d pages: median %.1f ms\n", names[k], pages[static_cast<std::size_t>(k)],
                    each[k]);
    std::printf("reports: all three together, %d pages: median %.1f ms (goal < 1000 ms)\n", totalPages, together);
    // If the three reports take 300 ms and the loop 200 ms, this prints 1.50. The goals are only
    // printed; missing one does not change the exit status.
    std::printf("reports: bare QPdfWriter loop of the same strings on %d pages: median %.1f ms; together / loop = "
                "%.2f (goal <= 2.00)\n",
                totalPages, loop, together / loop);
    return 0;
}
