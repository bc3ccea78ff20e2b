#include "support/ModbusPeers.h"
#include "support/TestPaths.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QThread>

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
    process.terminate();
    if (!process.waitForFinished(kStopMs))
        process.kill();
    process.waitForFinished(kStopMs);
}

}  // namespace

bool LinkedPtys::start()
{
    if (!m_dir.isValid())
        return false;
    m_a = m_dir.filePath(QStringLiteral("a"));
    m_b = m_dir.filePath(QStringLiteral("b"));
    m_socat.start(QStringLiteral("socat"), {QStringLiteral("PTY,link=%1,raw,echo=0").arg(m_a),
                                            QStringLiteral("PTY,link=%1,raw,echo=0").arg(m_b)});
    if (!m_socat.waitForStarted(kStartMs))
        return false;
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
    return probe.waitForFinished(10000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
}

bool PymodbusDevIdServer::start(const QString &ttyPath, int unit, int lifetimeSeconds)
{
    const QString script = QDir(TestDataDir()).filePath(QStringLiteral("../sim/modbus_devid_rtu_server.py"));
    if (!QFileInfo::exists(script))
        return false;
    m_process.start(QString::fromLatin1(kPython),
                    {script, ttyPath, QString::number(unit), QString::number(lifetimeSeconds)});
    if (!m_process.waitForStarted(kStartMs))
        return false;
    // READY may arrive in pieces.
    QDeadlineTimer deadline(kReadyMs);
    QByteArray out;
    while (!(out += m_process.readAllStandardOutput()).contains("READY")) {
        if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning)
            return false;
        m_process.waitForReadyRead(100);
    }
    return true;
}

PymodbusDevIdServer::~PymodbusDevIdServer() { Stop(m_process); }
