// The firmware jobs of the engine: reading the logger's firmware back as text (21) and downloading
// a firmware file in escaped chunks with its size and CRC (22).
#include "logger/transfer/TVkrJobEngine.h"

#include "core/ErrorCodes.h"
#include "logger/transfer/VkrCfgFiles.h"
#include "logger/transfer/VkrFirmwareImage.h"
#include "ui/Prompts.h"

#include <QFile>

namespace {

constexpr int32_t kFirmwareReadTimeoutMs = 8000;
constexpr int32_t kFirmwareDownloadTimeoutMs = 6000;
// Empty answers in a row that end a firmware read.
constexpr uint8_t kFirmwareReadEmptyEnd = 2;

}  // namespace

void TVkrJobEngine::startFirmwareReadJob()
{
    setHourglass(true);
    emit firmwareTextCleared();
    uRetry = 0;
    m_readAborted = false;
    emit readStarted(VKR_JOB_FW_READ);
    setTimeouts(kFirmwareReadTimeoutMs, kFirmwareReadTimeoutMs);
    m_devCmd.sCmd = QLatin1String(VKR_CMD_FW_SIZE_QUERY);
    m_devCmd.iInterpreterType = enVAREK_INTERPRETER;
    m_state.iCFG_Cmd = VKR_JOB_FW_READ;
    m_state.bCFG_Cmd_State = 1;
}

void TVkrJobEngine::stepFirmwareRead()
{
    if (!collect())
        return;
    if (m_readAborted) {
        endFirmwareJob();
        return;
    }
    if (m_devCmd.sCmd == QLatin1String(VKR_CMD_FW_SIZE_QUERY)) {
        // The logger answers the size query with its size in place of the echoed parameter.
        if (m_devCmd.iError == ERROR_INTERPRETER_VAREK_WRONG_ID_NO ||
            m_devCmd.iError == ERROR_INTERPRETER_PARAMETER_COULD_NOT_BE_SET)
            emit firmwareProgressShown(VkrFwReadSizeFromAnswer(m_devCmd.sCmdParaRes));
        m_devCmd.sCmd = QLatin1String(VKR_CMD_FW_READ_FIRST);
        return;
    }
    if (!BlockAnswerAccepted(m_devCmd.iError)) {
        endFirmwareJob();
        return;
    }
    if (m_devCmd.sCmdParaRes.isEmpty()) {
        // One empty answer may be a pause of the logger; the same command asks again.
        if (++uRetry >= kFirmwareReadEmptyEnd)
            endFirmwareJob();
        return;
    }
    takeFirmwarePiece();
}

void TVkrJobEngine::takeFirmwarePiece()
{
    const QString piece = VkrFwReadPiece(m_devCmd.sCmdParaRes);
    uRetry = 0;
    emit firmwareProgressAdvanced(int(piece.size()));
    emit firmwareTextAppended(piece);
    m_devCmd.sCmd = QLatin1String(VKR_CMD_FW_READ_NEXT);
}

void TVkrJobEngine::endFirmwareJob()
{
    emit firmwareProgressHidden();
    m_readAborted = false;
    restoreTimeouts();
    endJob();
}

void TVkrJobEngine::StartFirmwareDownloadAfterProbe(const QString &fileName)
{
    m_fwFileName = fileName;
    StartJobAfterProbe(VKR_JOB_FW_DOWNLOAD);
}

bool TVkrJobEngine::startFirmwareDownloadJob()
{
    QFile file(m_fwFileName);
    QByteArray image;
    if (file.open(QIODevice::ReadOnly))
        image = file.readAll();
    if (image.isEmpty() || file.error() != QFileDevice::NoError) {
        Prompts().Message(VkrMessageCaption(),
                          tr("Die Firmware-Datei kann nicht gelesen werden:") + QStringLiteral("\n") + m_fwFileName,
                          IPrompts::Icon::Error);
        return false;
    }
    emit firmwareTextCleared();
    const TVkrFwDownloadCmds list = BuildVkrFwDownloadCmds(image, m_accessCodes.sCodeA);
    emit firmwareProgressShown(int(list.cmds.size()));
    iCmdNo = 1;
    setTimeouts(kFirmwareDownloadTimeoutMs, kFirmwareDownloadTimeoutMs);
    startCmdList(VKR_JOB_FW_DOWNLOAD, list.cmds);
    return true;
}

bool TVkrJobEngine::firmwareDownloadAnswerAccepted() const
{
    const int32_t e = m_devCmd.iError;
    if (e != ERROR_NO_ERROR && e != ERROR_INTERPRETER_WRONG_CMD_PARAMETER &&
        e != ERROR_INTERPRETER_PARAMETER_COULD_NOT_BE_SET)
        return false;
    // The unlock echoes its code; every firmware command after it answers 0 when taken.
    return iCmdNo <= 1 || VkrFwAnswerValue(m_devCmd.sCmdParaRes) == 0;
}

void TVkrJobEngine::firmwareCommandDone(bool accepted)
{
    emit firmwareProgressAdvanced(1);
    if (!accepted && !m_writeStopping)
        stopFirmwareDownload();
    ++iCmdNo;
}

void TVkrJobEngine::stopFirmwareDownload()
{
    // A gap in the image must never be followed by its size and CRC; once unlocked, the logger
    // is locked again, as after a stopped configuration write.
    m_writeStopping = true;
    m_state.slLoggerCmds.clear();
    if (iCmdNo > 1)
        m_state.slLoggerCmds.append(QLatin1String(VKR_CMD_LOCK));
}
