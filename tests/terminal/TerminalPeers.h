#pragma once
// Peers of the terminal tests: a pair of linked pseudo-terminals with paths (socat), so that an
// independent Modbus server can open one end while the terminal opens the other as a COM port;
// libmodbus as RTU and TCP server; pymodbus for device identification; and a COM port mapping
// that lasts as long as the test.

#include "support/TestPaths.h"
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <modbus/modbus.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <functional>
#include <thread>
#include <vector>

// Runs the event loop until pred holds or the time is up; returns pred().
inline bool PumpUntil(const std::function<bool()> &pred, int timeoutMs = 5000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!pred()) {
        if (deadline.hasExpired())
            return pred();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    }
    return true;
}

// VDU_COM_PORTS maps one COM port while this lives.
class ScopedComPort
{
public:
    ScopedComPort(int portNo, const QString &path) : m_old(qgetenv("VDU_COM_PORTS")), m_had(qEnvironmentVariableIsSet("VDU_COM_PORTS"))
    {
        qputenv("VDU_COM_PORTS", QStringLiteral("COM%1=%2").arg(portNo).arg(path).toLocal8Bit());
    }
    ~ScopedComPort()
    {
        if (m_had)
            qputenv("VDU_COM_PORTS", m_old);
        else
            qunsetenv("VDU_COM_PORTS");
    }

private:
    QByteArray m_old;
    bool m_had;
};

// Two pseudo-terminals whose data socat passes across: what is written to one is read on the other.
class LinkedPtys
{
public:
    bool start()
    {
        if (!m_dir.isValid())
            return false;
        m_a = m_dir.filePath(QStringLiteral("a"));
        m_b = m_dir.filePath(QStringLiteral("b"));
        m_socat.start(QStringLiteral("socat"), {QStringLiteral("PTY,link=%1,raw,echo=0").arg(m_a),
                                                QStringLiteral("PTY,link=%1,raw,echo=0").arg(m_b)});
        if (!m_socat.waitForStarted(5000))
            return false;
        QDeadlineTimer deadline(5000);
        while (!(QFileInfo::exists(m_a) && QFileInfo::exists(m_b)) && !deadline.hasExpired())
            QThread::msleep(10);
        return QFileInfo::exists(m_a) && QFileInfo::exists(m_b);
    }
    ~LinkedPtys()
    {
        m_socat.terminate();
        m_socat.waitForFinished(3000);
    }
    QString a() const { return m_a; }
    QString b() const { return m_b; }

private:
    QTemporaryDir m_dir;
    QProcess m_socat;
    QString m_a, m_b;
};

// A libmodbus server answering on its own thread: 16 input registers from 30001 and 16 holding
// registers from 40001, both numbered as the terminal sends them.
class LibmodbusServer
{
public:
    static constexpr uint16_t kInputStart = 30001;
    static constexpr uint16_t kHoldingStart = 40001;
    static constexpr int kRegisters = 16;

    explicit LibmodbusServer(std::vector<uint16_t> inputs) : m_inputs(std::move(inputs)) {}
    ~LibmodbusServer() { stop(); }

    bool startRtu(const QString &path, int slave)
    {
        m_ctx = modbus_new_rtu(path.toLocal8Bit().constData(), 19200, 'N', 8, 1);
        if (!m_ctx || modbus_set_slave(m_ctx, slave) != 0 || modbus_connect(m_ctx) != 0)
            return false;
        return startThread(-1);
    }

    bool startTcp()
    {
        m_ctx = modbus_new_tcp("127.0.0.1", 0);
        if (!m_ctx)
            return false;
        const int listener = modbus_tcp_listen(m_ctx, 1);
        if (listener < 0)
            return false;
        sockaddr_in addr{};
        socklen_t len = sizeof addr;
        if (getsockname(listener, reinterpret_cast<sockaddr *>(&addr), &len) != 0)
            return false;
        m_port = ntohs(addr.sin_port);
        return startThread(listener);
    }

    uint16_t port() const { return m_port; }
    // After a reply: the server wrote the register before it answered.
    uint16_t holding(int index) const { return m_holding[size_t(index)].load(); }

    void stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_listener >= 0)
            ::close(m_listener);
        m_listener = -1;
        if (m_ctx) {
            modbus_close(m_ctx);
            modbus_free(m_ctx);
            m_ctx = nullptr;
        }
        if (m_map)
            modbus_mapping_free(m_map);
        m_map = nullptr;
    }

private:
    bool startThread(int listener)
    {
        m_listener = listener;
        m_map = modbus_mapping_new_start_address(0, 0, 0, 0, kHoldingStart, kRegisters, kInputStart, kRegisters);
        if (!m_map)
            return false;
        std::copy(m_inputs.begin(), m_inputs.end(), m_map->tab_input_registers);
        modbus_set_indication_timeout(m_ctx, 0, 50000);
        m_thread = std::thread([this] { serve(); });
        return true;
    }

    void serve()
    {
        if (m_listener >= 0) {
            pollfd p{m_listener, POLLIN, 0};
            while (!m_stop && ::poll(&p, 1, 20) <= 0) {
            }
            if (m_stop)
                return;
            int listener = m_listener;
            if (modbus_tcp_accept(m_ctx, &listener) < 0)
                return;
        }
        uint8_t query[MODBUS_TCP_MAX_ADU_LENGTH];
        while (!m_stop) {
            const int n = modbus_receive(m_ctx, query);
            if (n > 0) {
                modbus_reply(m_ctx, query, n, m_map);
                for (int i = 0; i < kRegisters; ++i)
                    m_holding[size_t(i)].store(m_map->tab_registers[i]);
            } else if (n < 0 && errno != ETIMEDOUT && m_listener >= 0) {
                return;  // the client went away
            }
        }
    }

    std::vector<uint16_t> m_inputs;
    modbus_t *m_ctx = nullptr;
    modbus_mapping_t *m_map = nullptr;
    int m_listener = -1;
    uint16_t m_port = 0;
    std::atomic<bool> m_stop{false};
    std::array<std::atomic<uint16_t>, kRegisters> m_holding{};
    std::thread m_thread;
};

// The pymodbus RTU server of tests/sim, which answers device identification.
class PymodbusDevIdServer
{
public:
    static bool Available()
    {
        QProcess probe;
        probe.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral("import pymodbus")});
        return probe.waitForFinished(10000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
    }

    bool start(const QString &ptyPath, int unit, int lifetimeSeconds = 30)
    {
        const QString script =
            QDir(TestDataDir()).filePath(QStringLiteral("../sim/modbus_devid_rtu_server.py"));
        m_process.start(QStringLiteral("/usr/bin/python3"),
                        {script, ptyPath, QString::number(unit), QString::number(lifetimeSeconds)});
        if (!m_process.waitForStarted(5000))
            return false;
        QDeadlineTimer deadline(15000);
        QByteArray out;
        while (!(out += m_process.readAllStandardOutput()).contains("READY")) {
            if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning)
                return false;
            m_process.waitForReadyRead(100);
        }
        return true;
    }
    ~PymodbusDevIdServer()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(3000))
                m_process.kill();
            m_process.waitForFinished(3000);
        }
    }

private:
    QProcess m_process;
};
