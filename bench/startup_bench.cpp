// Time from starting the built program until its main window is visible on an X display (Xvfb with
// openbox when it is installed), median of several warm starts, beside the same for a bare Qt
// window. A window counts as visible when the X server reports it viewable (xdotool --onlyvisible).
// An argument names another build of the program to time (an older one, to compare).
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

constexpr int kRounds = 9;
constexpr int kTargetMs = 300;
constexpr int kGiveUpMs = 10000;
constexpr int kPollMs = 3;

using Clock = std::chrono::steady_clock;

struct Subject
{
    const char *label;
    QString program;
    QString title;  // a regular expression for xdotool
    std::vector<double> ms;
};

bool Installed(const char *tool) { return !QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(); }

// Xvfb on a free display, which it names through -displayfd.
std::optional<QString> StartXvfb(QProcess &xvfb)
{
    xvfb.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                        QStringLiteral("0"), QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
                                        QStringLiteral("tcp")});
    if (!xvfb.waitForStarted(5000))
        return std::nullopt;
    QByteArray out;
    while (!out.contains('\n') && xvfb.waitForReadyRead(5000))
        out += xvfb.readAllStandardOutput();
    const QByteArray number = out.trimmed();
    return number.isEmpty() ? std::nullopt : std::optional<QString>(QStringLiteral(":") + QString::fromLatin1(number));
}

bool WindowVisible(const QProcessEnvironment &env, const QString &title)
{
    QProcess search;
    search.setProcessEnvironment(env);
    search.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                             QStringLiteral("--name"), title});
    search.waitForFinished(2000);
    return search.exitStatus() == QProcess::NormalExit && search.exitCode() == 0;
}

// One start: milliseconds until the window is visible, or a negative value when it never was.
double TimeStart(const Subject &s, const QProcessEnvironment &env)
{
    QProcess program;
    program.setProcessEnvironment(env);
    program.setProgram(s.program);
    const Clock::time_point t0 = Clock::now();
    program.start();
    double ms = -1;
    if (program.waitForStarted(kGiveUpMs)) {
        while (program.state() == QProcess::Running) {
            if (WindowVisible(env, s.title)) {
                ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
                break;
            }
            if (Clock::now() - t0 > std::chrono::milliseconds(kGiveUpMs))
                break;
            QThread::msleep(kPollMs);
        }
    }
    program.terminate();
    if (!program.waitForFinished(5000)) {
        program.kill();
        program.waitForFinished(2000);
    }
    return ms;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString dir = QCoreApplication::applicationDirPath();
    std::vector<Subject> subjects = {
        {"program", argc > 1 ? QString::fromLocal8Bit(argv[1]) : dir + QStringLiteral("/VarekDeviceUtility"),
         QStringLiteral("^Varek Device Utility$"), {}},
        {"bare Qt window", dir + QStringLiteral("/bare_qt_window"), QStringLiteral("^Bare Qt Window$"), {}},
    };
    for (const Subject &s : subjects) {
        if (!QFileInfo(s.program).isExecutable()) {
            std::printf("startup_bench: skipped, %s not built\n", qPrintable(s.program));
            return 0;
        }
    }
    if (!Installed("Xvfb") || !Installed("xdotool")) {
        std::printf("startup_bench: skipped, needs Xvfb and xdotool\n");
        return 0;
    }

    QProcess xvfb;
    const std::optional<QString> display = StartXvfb(xvfb);
    if (!display) {
        std::printf("startup_bench: Xvfb did not start\n");
        return 1;
    }
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), *display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    env.remove(QStringLiteral("VDU_COM_PORTS"));

    QProcess windowManager;
    const bool withWm = Installed("openbox");
    if (withWm) {
        windowManager.setProcessEnvironment(env);
        windowManager.start(QStringLiteral("openbox"), {});
        windowManager.waitForStarted(5000);
        QThread::msleep(500);
    }

    // A start of each first, so that both run warm; then alternating, so that both see the same load.
    for (Subject &s : subjects)
        TimeStart(s, env);
    for (int round = 0; round < kRounds; ++round) {
        for (Subject &s : subjects) {
            const double ms = TimeStart(s, env);
            if (ms < 0) {
                std::printf("startup_bench: %s showed no window\n", s.label);
                return 1;
            }
            s.ms.push_back(ms);
        }
    }
    windowManager.terminate();
    windowManager.waitForFinished(2000);
    xvfb.terminate();
    xvfb.waitForFinished(2000);

    std::printf("start until the main window is visible, %d warm starts each (Xvfb 1280x800%s)\n", kRounds,
                withWm ? ", openbox" : ", no window manager");
    for (const Subject &s : subjects)
        std::printf("  %-16s median %6.1f ms  (min %6.1f, max %6.1f)\n", s.label, Median(s.ms),
                    *std::min_element(s.ms.begin(), s.ms.end()), *std::max_element(s.ms.begin(), s.ms.end()));
    const double program = Median(subjects[0].ms);
    std::printf("  program beyond the bare window: %.1f ms; goal: median under %d ms: %s\n",
                program - Median(subjects[1].ms), kTargetMs, program < kTargetMs ? "met" : "NOT met");
    return 0;
}
