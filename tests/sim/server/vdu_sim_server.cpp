// Serves the simulated instruments to a program run from outside (the end-to-end suite): each on a
// pseudo-terminal of its own, the logger also on loopback TCP. Usage:
//   vdu_sim_server --ready FILE [--record DIR] [--limit SECONDS] DEVICE...
// DEVICE is "sensor" (the maker's sensor of the search, answering live values to "TR"),
// "bootloader" (an instrument whose boot loader takes XMODEM-CRC at 57600 Bd), "logger" (the VKR
// logger on a pty), "logger-tcp" (the same on loopback); "logger,endless" keeps its reads going,
// "logger,slow" sends its configuration in small chunks at the line's pace.
// When all are up, FILE holds one "DEVICE=<slave path or TCP port>" line each and a last line
// "ready". Every 100 ms DIR/<device>.requests gets the requests so far (one a line, bytes other
// than printable ASCII as \xNN) and DIR/bootloader.image the received image once EOT came.
// Ends after the limit (120 s by default), on SIGTERM or SIGINT.
#include "logger/editor/EditorFixtures.h"
#include "interpreter/ProductData.h"
#include "logger/transfer/VkrCfgWriter.h"
#include "sim/BootLoaderSimInstrument.h"
#include "sim/IdentSimInstrument.h"
#include "sim/VkrSimLogger.h"
#include "support/PtyPair.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace {

std::atomic<bool> gStop{false};

void onSignal(int) { gStop.store(true); }

constexpr int kSensorBaud = 9600;
constexpr int kBootBaud = 57600;
constexpr uint8_t kTenMinutes = 12;  // the interval code of 10 min

// The sensor of the search that also answers its live-value telegram "TR": a temperature that
// moves with every answer and a fixed humidity, so a chart gets distinct points.
class LiveSensor : public IdentSimInstrument
{
public:
    LiveSensor() : IdentSimInstrument(1) { presetSensor(*this); }
    ~LiveSensor() override { stop(); }

protected:
    QByteArray answer(const QByteArray &frame) override
    {
        if (frame.size() >= 5 && frame.mid(2, 2) == "TR" && frame.endsWith('\r')) {
            const QByteArray temp = QByteArray::number(20.0 + double(m_count++ % 10) / 2.0, 'f', 1);
            return "!01TR" + temp + ";45.0\r";
        }
        return IdentSimInstrument::answer(frame);
    }

private:
    int m_count = 0;
};

// The logger as the device search meets it: it also tells its hardware variant ("CS") and its
// type ("TT"), which the logger simulator of the configuration jobs leaves unanswered.
class SearchableLogger : public VkrSimLogger
{
public:
    SearchableLogger() : VkrSimLogger(1) {}
    ~SearchableLogger() override { stop(); }

protected:
    QByteArray answer(const QByteArray &frame) override
    {
        const QByteArray id = frame.left(2);
        if (id == "99" || id == "01") {
            if (frame.mid(2) == "CS\r")
                return "!01CS" + QByteArray::number(ProductData::kLoggerVariants[0].csCode) + "V1.42-A\r";
            if (frame.mid(2) == "TT\r")
                return "!01TT0\r";
        }
        return VkrSimLogger::answer(frame);
    }
};

QByteArray escaped(const QByteArray &bytes)
{
    QByteArray out;
    for (char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7F && c != '\\')
            out += c;
        else
            out += "\\x" + QByteArray::number(u, 16).rightJustified(2, '0');
    }
    return out;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(bytes);
    return f.commit();
}

QByteArray joinedCrLf(const TVkrCfgLines &lines)
{
    QByteArray text;
    for (const QByteArray &l : lines)
        text += l + "\r\n";
    return text;
}

// One served device: what its ready line says and how its requests are recorded.
struct Served {
    QString name;
    QByteArray address;
    std::function<QList<QByteArray>()> requests;
    std::function<void(const QString &dir)> extra;
};

}  // namespace

int main(int argc, char **argv)
{
    QString readyFile;
    QString recordDir;
    int limitSeconds = 120;
    QStringList devices;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == QLatin1String("--ready") && i + 1 < argc)
            readyFile = QString::fromLocal8Bit(argv[++i]);
        else if (a == QLatin1String("--record") && i + 1 < argc)
            recordDir = QString::fromLocal8Bit(argv[++i]);
        else if (a == QLatin1String("--limit") && i + 1 < argc)
            limitSeconds = QString::fromLocal8Bit(argv[++i]).toInt();
        else
            devices << a;
    }
    if (readyFile.isEmpty() || devices.isEmpty()) {
        std::fprintf(stderr, "usage: vdu_sim_server --ready FILE [--record DIR] [--limit SECONDS] DEVICE...\n");
        return 2;
    }
    std::signal(SIGTERM, onSignal);
    std::signal(SIGINT, onSignal);

    std::vector<std::unique_ptr<PtyPair>> ptys;
    std::vector<std::unique_ptr<SimFrameServer>> frameServers;
    std::unique_ptr<BootLoaderSimInstrument> bootLoader;
    std::vector<Served> served;
    auto newPty = [&ptys]() -> PtyPair * {
        ptys.push_back(std::make_unique<PtyPair>());
        return ptys.back()->ok() ? ptys.back().get() : nullptr;
    };
    auto frameRequests = [](SimFrameServer *s) {
        return [s] {
            QList<QByteArray> out;
            for (const SimFrameServer::Request &r : s->requests())
                out << r.bytes;
            return out;
        };
    };

    for (const QString &spec : devices) {
        const QStringList parts = spec.split(QLatin1Char(','));
        const QString kind = parts.value(0);
        PtyPair *pty = kind == QLatin1String("logger-tcp") ? nullptr : newPty();
        if (!pty && kind != QLatin1String("logger-tcp")) {
            std::fprintf(stderr, "vdu_sim_server: no pty\n");
            return 1;
        }
        if (kind == QLatin1String("sensor")) {
            auto sim = std::make_unique<LiveSensor>();
            sim->attachPty(pty->master(), kSensorBaud);
            sim->start();
            served.push_back({kind, pty->slavePath().toLocal8Bit(), frameRequests(sim.get()), {}});
            frameServers.push_back(std::move(sim));
        } else if (kind == QLatin1String("bootloader")) {
            bootLoader = std::make_unique<BootLoaderSimInstrument>(pty->master(), kBootBaud);
            BootLoaderSimInstrument *b = bootLoader.get();
            served.push_back({kind, pty->slavePath().toLocal8Bit(),
                              [b] {
                                  QList<QByteArray> out;
                                  for (const BootLoaderSimInstrument::Request &r : b->requests())
                                      out << r.bytes;
                                  return out;
                              },
                              [b](const QString &dir) {
                                  if (b->imageComplete() && !QFile::exists(dir + QStringLiteral("/bootloader.image")))
                                      writeFile(dir + QStringLiteral("/bootloader.image"), b->image());
                              }});
        } else if (kind == QLatin1String("logger") || kind == QLatin1String("logger-tcp")) {
            auto sim = std::make_unique<SearchableLogger>();
            TVkrConfig cfg = editor_fixture::TreeConfig();
            cfg.genSett.bLINUX_Board_Available = true;
            // Two channels in the first mean-value archive, every 10 minutes, for the archive window.
            for (int ch : {editor_fixture::kLoggerInput, editor_fixture::kSensorChannel}) {
                cfg.channels[ch].uArchiving = 1;
                cfg.channels[ch].uArchIndex = 1;
                cfg.channels[ch].uCalcInt = kTenMinutes;
            }
            sim->setConfigText(joinedCrLf(VkrCfgTextLines(cfg)));
            sim->setChunkSize(1000);
            if (parts.contains(QLatin1String("slow"))) {
                // Small chunks at the line's pace: a configuration read lasts seconds.
                sim->setChunkSize(16);
                sim->setPacedAtLineRate(true);
            }
            if (parts.contains(QLatin1String("endless"))) {
                sim->setEndlessReads(true);
                sim->setFlashImage(QByteArray("\x01\x02\x03\x04"), 2);
                sim->setLogText("Zeile 1\r\nZeile 2\r\n");
            }
            QByteArray address;
            if (pty) {
                sim->attachPty(pty->master(), 0);
                address = pty->slavePath().toLocal8Bit();
            } else {
                address = QByteArray::number(sim->listenTcp());
            }
            sim->start();
            served.push_back({kind, address, frameRequests(sim.get()), {}});
            frameServers.push_back(std::move(sim));
        } else {
            std::fprintf(stderr, "vdu_sim_server: unknown device %s\n", qPrintable(spec));
            return 2;
        }
    }

    QByteArray ready;
    for (const Served &s : served)
        ready += s.name.toLocal8Bit() + "=" + s.address + "\n";
    ready += "ready\n";
    if (!writeFile(readyFile, ready)) {
        std::fprintf(stderr, "vdu_sim_server: cannot write %s\n", qPrintable(readyFile));
        return 1;
    }

    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(limitSeconds);
    while (!gStop.load() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (recordDir.isEmpty())
            continue;
        for (const Served &s : served) {
            QByteArray text;
            for (const QByteArray &r : s.requests())
                text += escaped(r) + "\n";
            writeFile(recordDir + QLatin1Char('/') + s.name + QStringLiteral(".requests"), text);
            if (s.extra)
                s.extra(recordDir);
        }
    }
    for (auto &s : frameServers)
        s->stop();
    return 0;
}
