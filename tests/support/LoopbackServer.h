#pragma once
#include <QByteArray>
#include <QString>

// A plain TCP listener on 127.0.0.1 and an ephemeral port, standing in for an instrument on the
// network. The kernel completes connections on its own; acceptClient hands over the next one.
class LoopbackServer
{
public:
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer &) = delete;
    LoopbackServer &operator=(const LoopbackServer &) = delete;

    bool ok() const { return m_listener >= 0; }
    quint16 port() const { return m_port; }
    QString interfaceString() const;  // "127.0.0.1,<port>"

    // The accepted connection's descriptor (owned by the server until closeClient), -1 on time-out.
    int acceptClient(int timeoutMs = 5000);
    int client() const { return m_client; }
    void closeClient();
    void closeListener();

    bool write(const QByteArray &data, int timeoutMs = 5000) const;
    QByteArray read(int n, int timeoutMs = 5000) const;
    QByteArray readUntilQuiet(int quietMs = 50) const;

    // A loopback port on which nothing listens (bound once, then released).
    static quint16 unusedPort();

private:
    int m_listener = -1;
    int m_client = -1;
    quint16 m_port = 0;
};
