/*
 * Starts helper processes for Modbus tests and returns once they are usable or a time limit has
 * passed. The two pymodbus servers share StartPymodbusScript, which waits for a READY line on
 * standard output; for socat the sign is that both its links exist. Each destructor ends its
 * process through Stop.
 */
#include "support/ModbusPeers.h"
#include "support/TestPaths.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <optional>

namespace {

constexpr int kStartMs = 5000;
constexpr int kStopMs = 3000;
// The interpreter loads pymodbus before it prints READY; that takes a while on a busy machine.
constexpr int kReadyMs = 15000;
constexpr char kPython[] = "/usr/bin/python3";

void Stop(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    // Asks politely first and kills only after 3 s. The last wait collects the killed process, so
    // the QProcess is not destroyed while it still runs.
    process.terminate();
    if (!process.waitForFinished(kStopMs))
        process.kill();
    process.waitForFinished(kStopMs);
}

// Starts one of the pymodbus scripts of tests/sim and waits for its READY line; returns what
// follows READY on that line, or nothing when it did not start.
std::optional<QByteArray> StartPymodbusScript(QProcess &process, const QString &scriptName,
                                              const QStringList &arguments)
{
    const QString script = QDir(TestDataDir()).filePath(QStringLiteral("../sim/") + scriptName);
    if (!QFileInfo::exists(script))
        return std::nullopt;
    process.start(QString::fromLatin1(kPython), QStringList{script} + arguments);
    if (!process.waitForStarted(kStartMs))
        return std::nullopt;
    // READY may arrive in pieces.
    QDeadlineTimer deadline(kReadyMs);
    QByteArray out;
    for (;;) {
        out += process.readAllStandardOutput();
        const qsizetype ready = out.indexOf("READY");
        // The line end is searched from READY on, so earlier output lines do not count. "READY
        // 5020\n" gives ready = 0 and end = 10, hence "5020" after trimming; a bare "READY\n"
        // gives an empty value, which still counts as started.
        const qsizetype end = ready >= 0 ? out.indexOf('\n', ready) : -1;
        if (end >= 0)
            return out.mid(ready + 5, end - ready - 5).trimmed();
        if (deadline.hasExpired() || process.state() == QProcess::NotRunning)
            return std::nullopt;
        // Short waits let the loop recheck the deadline and notice a script that has died.
        process.waitForReadyRead(100);
    }
}

}  // namespace

bool LinkedPtys::start()
{
    if (!m_dir.isValid())
        return false;
    m_a = m_dir.filePath(QStringLiteral("a"));
    m_b = m_dir.filePath(QStringLiteral("b"));
    // Raw mode without echo keeps the ttys from altering binary frames or sending them back to the
    // writer.
    m_socat.start(QStringLiteral("socat"), {QStringLiteral("PTY,link=%1,raw,echo=0").arg(m_a),
                                            QStringLiteral("PTY,link=%1,raw,echo=0").arg(m_b)});
    if (!m_socat.waitForStarted(kStartMs))
        return false;
    // exists() follows the links, so it holds only once the ptys behind them are there too.
    const auto bothThere = [this] { return QFileInfo::exists(m_a) && QFileInfo::exists(m_b); };
    QDeadlineTimer deadline(kStartMs);
    while (!bothThere() && !deadline.hasExpired())
        QThread::msleep(10);
    return bothThere();
}

LinkedPtys::~LinkedPtys() { Stop(m_socat); }

bool PymodbusDevIdServer::Available()
{
    QProcess probe;
    probe.start(QString::fromLatin1(kPython), {QStringLiteral("-c"), QStringLiteral("import pymodbus")});
    // A failed import makes Python exit with a code other than 0, and a missing interpreter
    // already fails waitForFinished.
    return probe.waitForFinished(10000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
}

bool PymodbusDevIdServer::start(const QString &ttyPath, int unit, int lifetimeSeconds)
{
    return StartPymodbusScript(m_process, QStringLiteral("modbus_devid_rtu_server.py"),
                               {ttyPath, QString::number(unit), QString::number(lifetimeSeconds)})
        .has_value();
}

PymodbusDevIdServer::~PymodbusDevIdServer() { Stop(m_process); }

bool PymodbusDevIdTcpServer::start(int unit, int lifetimeSeconds)
{
    const std::optional<QByteArray> port = StartPymodbusScript(
        m_process, QStringLiteral("modbus_devid_tcp_server.py"),
        {QString::number(unit), QString::number(lifetimeSeconds)});
    bool ok = false;
    // toUShort clears ok for text that is no number or exceeds 65535; ok also stays false when the
    // script did not start.
    m_port = port ? port->toUShort(&ok) : 0;
    return ok && m_port != 0;
}

PymodbusDevIdTcpServer::~PymodbusDevIdTcpServer() { Stop(m_process); }
