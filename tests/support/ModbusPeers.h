#pragma once
// Peers for Modbus tests beside LibmodbusPeer: a pair of linked pseudo-terminals with paths (socat),
// so that an independent server can open one end while the code under test opens the other as a
// COM port; and the pymodbus RTU and TCP servers of tests/sim, which answer device identification.

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>

// Two pseudo-terminals whose data socat passes across: what is written to one is read on the other.
class LinkedPtys
{
public:
    LinkedPtys() = default;
    ~LinkedPtys();
    LinkedPtys(const LinkedPtys &) = delete;
    LinkedPtys &operator=(const LinkedPtys &) = delete;

    bool start();
    QString a() const { return m_a; }
    QString b() const { return m_b; }

private:
    QTemporaryDir m_dir;
    QProcess m_socat;
    QString m_a, m_b;
};

// tests/sim/modbus_devid_rtu_server.py run with the system's Python on a tty path; it ends by itself
// after lifetimeSeconds, or when this goes.
class PymodbusDevIdServer
{
public:
    PymodbusDevIdServer() = default;
    ~PymodbusDevIdServer();
    PymodbusDevIdServer(const PymodbusDevIdServer &) = delete;
    PymodbusDevIdServer &operator=(const PymodbusDevIdServer &) = delete;

    // python3-pymodbus is installed.
    static bool Available();
    // Returns once the server has the tty open.
    bool start(const QString &ttyPath, int unit, int lifetimeSeconds = 30);

private:
    QProcess m_process;
};

// tests/sim/modbus_devid_tcp_server.py: the same identification served over Modbus TCP on an
// ephemeral loopback port.
class PymodbusDevIdTcpServer
{
public:
    PymodbusDevIdTcpServer() = default;
    ~PymodbusDevIdTcpServer();
    PymodbusDevIdTcpServer(const PymodbusDevIdTcpServer &) = delete;
    PymodbusDevIdTcpServer &operator=(const PymodbusDevIdTcpServer &) = delete;

    // Returns once the server listens; port() then names its port.
    bool start(int unit, int lifetimeSeconds = 30);
    uint16_t port() const { return m_port; }

private:
    QProcess m_process;
    uint16_t m_port = 0;
};
