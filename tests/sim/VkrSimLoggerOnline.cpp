// The simulated logger's online-mode commands: the channel frame and the traffic of COM1/COM2.
#include "sim/VkrSimLogger.h"

#include "logger/transfer/VkrLoggerProductData.h"

namespace {

constexpr char kStx = 2;
constexpr char kEtx = 3;

QByteArray Terminated(QByteArray text)
{
    const std::string_view t = VkrLoggerProductData::kAnswerTerminatorBytes;
    return text.append(t.data(), qsizetype(t.size()));
}

}  // namespace

void VkrSimLogger::setOnlineFields(const QList<QByteArray> &fields)
{
    std::lock_guard lock(m_lock);
    m_onlineFields = fields;
}

void VkrSimLogger::setTraffic(int port, const QByteArray &text)
{
    std::lock_guard lock(m_lock);
    m_traffic[port == 2 ? 1 : 0] = text;
}

QByteArray VkrSimLogger::TrafficText(const QList<QList<QByteArray>> &blocks)
{
    QByteArray text = "RESET\r\n";
    for (const QList<QByteArray> &lines : blocks) {
        text += "BEGIN\r\n";
        for (const QByteArray &l : lines)
            text += l + "\r\n";
        text += "END\r\n";
    }
    return text;
}

// Empty for a command that is none of online mode's. The commands carry the bus ID 00, and the
// answers name it back.
QByteArray VkrSimLogger::answerOnline(const QByteArray &cmd)
{
    const bool wrongId = faultApplies(cmd) && m_fault == Fault::WrongId;
    const QByteArray head = wrongId ? "!01" : "!00";
    if (cmd == "TF100") {
        QByteArray frame = head + "TF" + kStx;
        for (const QByteArray &f : m_onlineFields)
            frame += f + ';';
        return Terminated(frame + kEtx);
    }
    if (cmd == "LL32" || cmd == "LL35")
        return Terminated(head + "LL" + m_traffic[cmd == "LL35" ? 1 : 0]);
    return {};
}
