// The service jobs of the engine: storing on and off (9, 8), deleting all archives (10), reset
// (11), setting the date or time (12) and reading or writing the serial number (23, 24). Each runs
// a list of commands, one per completed answer.
#include "logger/transfer/TVkrJobEngine.h"

#include "comm/TMyComObject.h"
#include "core/ErrorCodes.h"
#include "core/FieldCodecs.h"
#include "core/TypesUnit.h"
#include "core/Win1252.h"
#include "logger/transfer/VkrCfgFiles.h"
#include "ui/Prompts.h"

namespace {

constexpr int32_t kDeleteArchivesWriteTimeoutMs = 4000;
constexpr int32_t kDateTimeTimeoutMs = 4000;
constexpr int32_t kSerialNumberTimeoutMs = 4000;

constexpr const char *kCmdStoringOn = "STOP_ST0";
constexpr const char *kCmdStoringOff = "STOP_ST1";
constexpr const char *kCmdDeleteArchives = "DEL_MEM1";
constexpr const char *kCmdReset = "RS2";
constexpr const char *kCmdSerialNumber = "SN";
// The logger answers the deletion with this text instead of an echo.
constexpr const char *kArchivesDeletedAnswer = "!!! ALL ARCHIVES DELETED !!!";

}  // namespace

void TVkrJobEngine::StartSetDateAfterProbe(const QDate &date)
{
    // The logger counts years from 2000: a date in 2005 gives five digits.
    const qint64 number = qint64(date.year()) * 10000 + date.month() * 100 + date.day() - 20000000;
    m_dateTimeCmd = QStringLiteral("DD") + QString::number(number);
    StartJobAfterProbe(VKR_JOB_SET_DATE_TIME);
}

void TVkrJobEngine::StartSetTimeAfterProbe(const QTime &time)
{
    m_dateTimeCmd = QStringLiteral("ZZ") + QString::number(time.hour() * 10000 + time.minute() * 100 + time.second());
    StartJobAfterProbe(VKR_JOB_SET_DATE_TIME);
}

void TVkrJobEngine::StartWriteSerialNumberAfterProbe(const QString &text)
{
    m_serialNumberCmd = QLatin1String(kCmdSerialNumber) + QString::number(StrToIntDef(text, 0));
    StartJobAfterProbe(VKR_JOB_WRITE_SERIAL_NUMBER);
}

bool TVkrJobEngine::startServiceJob(int32_t jobCode)
{
    const QString unlockA = QLatin1String(VKR_CMD_UNLOCK) + m_accessCodes.sCodeA;
    const QString lock = QLatin1String(VKR_CMD_LOCK);
    switch (jobCode) {
    case VKR_JOB_STORE_ON:
        startCmdList(jobCode, {unlockA, QLatin1String(kCmdStoringOn), lock});
        return true;
    case VKR_JOB_STORE_OFF:
        startCmdList(jobCode, {unlockA, QLatin1String(kCmdStoringOff), lock});
        return true;
    case VKR_JOB_DELETE_ARCHIVES:
        if (!Prompts().Question(VkrMessageCaption(),
                                tr("Wollen Sie alle im Vkr gespeicherten Werte löschen?") + QStringLiteral("\n\n")))
            return false;
        setTimeouts(m_readTimeout, kDeleteArchivesWriteTimeoutMs);
        startCmdList(jobCode, {unlockA, QLatin1String(kCmdDeleteArchives), lock});
        return true;
    case VKR_JOB_RESET:
        // The reset restarts the logger; no lock follows.
        startCmdList(jobCode, {QLatin1String(VKR_CMD_UNLOCK) + m_accessCodes.sCodeB, QLatin1String(kCmdReset)});
        return true;
    case VKR_JOB_SET_DATE_TIME:
        if (m_dateTimeCmd.isEmpty())
            return false;
        setTimeouts(kDateTimeTimeoutMs, kDateTimeTimeoutMs);
        startCmdList(jobCode, {unlockA, m_dateTimeCmd, lock});
        return true;
    case VKR_JOB_READ_LOGFILE:
    case VKR_JOB_READ_FLASH: startReadJob(jobCode); return true;
    case VKR_JOB_READ_SERIAL_NUMBER:
        setTimeouts(kSerialNumberTimeoutMs, kSerialNumberTimeoutMs);
        startCmdList(jobCode, {QLatin1String(kCmdSerialNumber)});
        return true;
    case VKR_JOB_WRITE_SERIAL_NUMBER:
        if (m_serialNumberCmd.isEmpty())
            return false;
        setTimeouts(kSerialNumberTimeoutMs, kSerialNumberTimeoutMs);
        startCmdList(jobCode, {unlockA, m_serialNumberCmd, lock});
        return true;
    default: return false;
    }
}

void TVkrJobEngine::startCmdList(int32_t jobCode, const QStringList &cmds, bool hourglass)
{
    setHourglass(hourglass);
    m_state.slLoggerCmds = cmds;
    m_devCmd.sCmd = cmds.first();
    m_devCmd.iInterpreterType = enVAREK_INTERPRETER;
    m_state.iCFG_Cmd = jobCode;
    m_state.bCFG_Cmd_State = 1;
}

void TVkrJobEngine::stepCmdList()
{
    if (m_state.slLoggerCmds.isEmpty()) {
        endCmdList();
        return;
    }
    if (!collect())
        return;
    const QString done = m_state.slLoggerCmds.takeFirst();
    const bool accepted = cmdListAnswerAccepted(done);
    if (!accepted)
        showParameterError(done);
    if (m_state.iCFG_Cmd == VKR_JOB_FW_DOWNLOAD)
        firmwareCommandDone(accepted);
    if (m_state.slLoggerCmds.isEmpty()) {
        endCmdList();
        return;
    }
    m_devCmd.sCmd = m_state.slLoggerCmds.first();
}

bool TVkrJobEngine::cmdListAnswerAccepted(const QString &cmd)
{
    if (m_state.iCFG_Cmd == VKR_JOB_FW_DOWNLOAD)
        return firmwareDownloadAnswerAccepted();
    // Pass-through traffic belongs to the device behind the port; the logger's answer judges nothing.
    if (m_state.iCFG_Cmd == VKR_JOB_PASS_THROUGH_SEND || m_state.iCFG_Cmd == VKR_JOB_PASS_THROUGH_FETCH)
        return true;
    if (m_state.iCFG_Cmd == VKR_JOB_READ_CAL)
        return takeCalReadAnswer();
    if (cmd == QLatin1String(kCmdDeleteArchives))
        return m_devCmd.sInBuffer.trimmed() == kArchivesDeletedAnswer;
    if (cmd == QLatin1String(kCmdReset))
        return true;
    return WriteAnswerAccepted(m_devCmd.iError);
}

void TVkrJobEngine::endCmdList()
{
    switch (m_state.iCFG_Cmd) {
    case VKR_JOB_STORE_ON:
    case VKR_JOB_STORE_OFF:
        // The status read shows the new storing state and sets the storing buttons; the next
        // command goes out in this tick.
        m_devCmd.sCmd = QLatin1String(VKR_CMD_STATUS);
        m_state.iCFG_Cmd = VKR_JOB_READ_STATUS;
        return;
    case VKR_JOB_RESET: endJob(); return;
    case VKR_JOB_FW_DOWNLOAD: endFirmwareJob(); return;
    case VKR_JOB_WRITE_CAL_DEFAULTS: endCalWrite(); return;
    case VKR_JOB_CALIBRATION: calListDone(); return;
    case VKR_JOB_PASS_THROUGH_FETCH: endPassThroughFetch(); return;
    case VKR_JOB_READ_SERIAL_NUMBER:
        takeSerialNumber();
        restoreTimeouts();
        endJob();
        return;
    default:
        restoreTimeouts();
        endJob();
        return;
    }
}

void TVkrJobEngine::takeSerialNumber()
{
    // The list's one command is "SN": its answer is still in the record. A refusal has been named.
    if (WriteAnswerAccepted(m_devCmd.iError))
        emit serialNumberRead(StrToIntDef(Win1252::toUnicode(m_devCmd.sCmdParaRes), 0));
}
