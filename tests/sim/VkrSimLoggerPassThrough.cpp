// The simulated logger's pass-through to the devices on its COM1 and COM2.
#include "sim/VkrSimLogger.h"

namespace {

// "#0D" and the like stand for the byte of that hex value; anything else stays as it is.
QByteArray Unescaped(const QByteArray &data)
{
    QByteArray out;
    for (qsizetype i = 0; i < data.size(); ++i) {
        bool ok = false;
        const int value = data[i] == '#' && i + 2 < data.size() ? data.mid(i + 1, 2).toInt(&ok, 16) : 0;
        if (ok) {
            out += char(value);
            i += 2;
        } else {
            out += data[i];
        }
    }
    return out;
}

}  // namespace

void VkrSimLogger::setPortDevice(int port, PortDevice device)
{
    std::lock_guard lock(m_lock);
    m_ports[port == 2 ? 1 : 0].device = std::move(device);
}

bool VkrSimLogger::passThroughOpen(int port) const
{
    std::lock_guard lock(m_lock);
    return m_ports[port == 2 ? 1 : 0].open;
}

QByteArray VkrSimLogger::portReceived(int port) const
{
    std::lock_guard lock(m_lock);
    return m_ports[port == 2 ? 1 : 0].received;
}

QList<QByteArray> VkrSimLogger::passThroughRequests() const
{
    std::lock_guard lock(m_lock);
    return m_passThroughRequests;
}

QByteArray VkrSimLogger::answerPassThrough(const QByteArray &cmd)
{
    m_passThroughRequests.append(m_currentId + cmd);
    // "WR_COM" + port digit, then "1" (open), "2" (close), nothing (fetch) or a blank and data.
    const QByteArray rest = cmd.mid(7);
    const char digit = cmd.size() > 6 ? cmd[6] : '?';
    if (digit != '1' && digit != '2')
        return refuse();
    PassThroughPort &port = m_ports[digit - '1'];
    if (rest == "1") {
        if (!m_unlockedB)
            return refuse();
        port.open = true;
        return line("WR", cmd.mid(2));
    }
    if (rest == "2") {
        port.open = false;
        port.buffered.clear();
        return line("WR", cmd.mid(2));
    }
    if (!port.open)
        return refuse();
    if (rest.isEmpty())
        return std::exchange(port.buffered, QByteArray());
    if (!rest.startsWith(' '))
        return refuse();
    const QByteArray data = Unescaped(rest.mid(1));
    port.received += data;
    if (port.device)
        port.buffered += port.device(data);
    return line("WR", cmd.mid(2, 5));
}
