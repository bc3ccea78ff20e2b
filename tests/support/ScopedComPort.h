#pragma once
#include <QByteArray>
#include <QString>

// VDU_COM_PORTS maps one COM port to a path of any kind (a linked pty, a missing file) while this
// lives; PtyPair::mapToComPort does the same for its own slave.
class ScopedComPort
{
public:
    ScopedComPort(int portNo, const QString &path)
        : m_old(qgetenv(kEnvVar)), m_had(qEnvironmentVariableIsSet(kEnvVar))
    {
        qputenv(kEnvVar, QStringLiteral("COM%1=%2").arg(portNo).arg(path).toLocal8Bit());
    }
    ~ScopedComPort()
    {
        if (m_had)
            qputenv(kEnvVar, m_old);
        else
            qunsetenv(kEnvVar);
    }
    ScopedComPort(const ScopedComPort &) = delete;
    ScopedComPort &operator=(const ScopedComPort &) = delete;

private:
    static constexpr char kEnvVar[] = "VDU_COM_PORTS";
    QByteArray m_old;
    bool m_had;
};
