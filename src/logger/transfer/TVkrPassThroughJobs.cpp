// The pass-through jobs of the engine: switching a logger port (COM1 or COM2) to pass-through,
// sending to the device behind it and closing it again (20), and fetching what the device sent
// (18). Both run on the shared command list without judging the answers.
#include "logger/transfer/TVkrJobEngine.h"

#include "core/TypesUnit.h"
#include "interpreter/ReaderThread.h"

#include <QThread>

#include <algorithm>

namespace {

constexpr int32_t kOpeningTimeoutMs = 500;
constexpr int32_t kTrafficTimeoutMs = 100;
// Beyond the longest timeout in force, how long a command sent at once may take.
constexpr int32_t kSendAtOnceMarginMs = 1000;

}  // namespace

QString TVkrJobEngine::PassThroughPortCmd(bool bCOM1)
{
    return bCOM1 ? QStringLiteral("00WR_COM1") : QStringLiteral("00WR_COM2");
}

void TVkrJobEngine::StartPassThrough(bool bCOM1)
{
    if (!IsLoggerCmdDone())
        return;
    setTimeouts(kOpeningTimeoutMs, kOpeningTimeoutMs);
    startCmdList(VKR_JOB_PASS_THROUGH_SEND,
                 {QLatin1String(VKR_CMD_UNLOCK) + m_accessCodes.sCodeB,
                  bCOM1 ? QStringLiteral("WR_COM11") : QStringLiteral("WR_COM21")});
}

void TVkrJobEngine::SendPassThrough(const QString &cmd)
{
    if (!IsLoggerCmdDone())
        return;
    setTimeouts(kTrafficTimeoutMs, kTrafficTimeoutMs);
    startCmdList(VKR_JOB_PASS_THROUGH_SEND, {cmd});
}

void TVkrJobEngine::FetchPassThrough(bool bCOM1)
{
    if (!IsLoggerCmdDone())
        return;
    setTimeouts(kTrafficTimeoutMs, kTrafficTimeoutMs);
    // Every 100 ms: an hourglass would flicker.
    startCmdList(VKR_JOB_PASS_THROUGH_FETCH, {PassThroughPortCmd(bCOM1)}, false);
}

void TVkrJobEngine::endPassThroughFetch()
{
    // The device's bytes come raw, without the logger's frame: the command's result says nothing.
    if (!m_devCmd.sInBuffer.isEmpty())
        emit passThroughReceived(m_devCmd.sInBuffer);
    endJob();
}

bool TVkrJobEngine::SendAtOnce(const QString &cmd)
{
    if (!m_reader)
        return false;
    const QDeadlineTimer deadline(std::max(m_readTimeout, m_writeTimeout) + kTrafficTimeoutMs + kSendAtOnceMarginMs);
    if (m_state.iCFG_Cmd != VKR_JOB_NONE)
        endJob();
    m_collected = false;
    m_probePosted = false;
    setTimeouts(kTrafficTimeoutMs, kTrafficTimeoutMs);
    TReaderCmd c;
    c.sCmd = cmd;
    c.iInterpreterType = enVAREK_INTERPRETER;
    bool sent = false;
    // The hand-over returns whatever command was out; ours has gone once its own text comes back.
    while (!sent && !deadline.hasExpired()) {
        if (m_reader->ExecCmd(c) == 1) {
            sent = c.sCmd == cmd;
            c = TReaderCmd{};
            c.sCmd = cmd;
            c.iInterpreterType = enVAREK_INTERPRETER;
        } else {
            QThread::msleep(1);
        }
    }
    restoreTimeouts();
    return sent;
}
