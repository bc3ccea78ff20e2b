// The configuration jobs of the engine: status (1), read (2), the logger's CRC (6) and write (3).
#include "logger/transfer/TVkrJobEngine.h"

#include "comm/TMyComObject.h"
#include "core/ErrorCodes.h"
#include "core/TypesUnit.h"
#include "logger/model/FixedTextField.h"
#include "logger/model/VkrCfgReader.h"
#include "logger/model/VkrReplyDecoders.h"
#include "logger/transfer/ConfigWindowText.h"
#include "logger/transfer/TReadWriteCfgProgress_Form.h"
#include "logger/transfer/VkrCfgCrc.h"
#include "logger/transfer/VkrCfgFiles.h"
#include "logger/transfer/VkrCfgTextFile.h"
#include "logger/transfer/VkrCfgWriter.h"
#include "ui/Companion.h"
#include "ui/Prompts.h"

#include <QUuid>

namespace {

constexpr int32_t kStatusTimeoutMs = 4000;
constexpr int32_t kReadCfgTimeoutMs = 10000;
// The write job uses separate limits for reading and writing; the status and read jobs here pass
// one value for both.
constexpr int32_t kWriteCfgReadTimeoutMs = 8000;
constexpr int32_t kWriteCfgWriteTimeoutMs = 12000;

QString CrcPairText(uint16_t pc, uint16_t logger)
{
    return QStringLiteral("\nCRC (PC): ") + VkrCrcText(pc) + QStringLiteral("\nCRC (Logger): ") + VkrCrcText(logger);
}

}  // namespace

// A setting command whose answer is not its parameter's echo: how "LC ..." answers come back.
bool TVkrJobEngine::WriteAnswerAccepted(int32_t iError)
{
    return iError == 0 || iError == ERROR_INTERPRETER_WRONG_CMD_PARAMETER;
}

// Sends nothing itself: it sets the job code and state 1, and the next timer tick calls
// stepReadStatus(), which sets the command and posts it.
void TVkrJobEngine::startStatusJob()
{
    setHourglass(true);
    emit statusGridReset();
    setTimeouts(kStatusTimeoutMs, kStatusTimeoutMs);
    m_devCmd.iInterpreterType = enVAREK_INTERPRETER;
    m_state.iCFG_Cmd = VKR_JOB_READ_STATUS;
    m_state.bCFG_Cmd_State = 1;
}

void TVkrJobEngine::stepReadStatus()
{
    // Set again on each tick, because the starter leaves sCmd alone and the same command has to
    // stand in m_devCmd until collect() reports its answer.
    m_devCmd.sCmd = QLatin1String(VKR_CMD_STATUS);
    if (!collect())
        return;
    // A failed status is reported but does not stop the job from going on to the configuration
    // read below.
    if (m_devCmd.iError != 0 || DecodeLoggerState2StringList(m_devCmd.sCmdRes, m_state.slLoggerStatus) != 0)
        Prompts().Message(VkrMessageCaption(), tr("Loggerstatus kann nicht gelesen werden!"), IPrompts::Icon::Warning);
    else
        applyStatus(VkrStatusRows(m_state.slLoggerStatus));

    // The first status after ShowWithLogger() turns straight into a configuration read if the
    // window was opened with that wish. The flag is cleared here, so later status jobs end
    // normally. The job code changes without endJob(), so the wait cursor stays and jobEnded is
    // not emitted for the status part.
    if (m_state.bOnFirstShowReadSettings && m_state.bVKR_ReadCfg) {
        m_state.bOnFirstShowReadSettings = false;
        sRecCfgStr.clear();
        m_readLoaded = false;
        m_devCmd.sCmd = QLatin1String(VKR_CMD_CFG_SIZE);
        setReadTimeout(kReadCfgTimeoutMs);
        m_devCmd.iInterpreterType = enVAREK_INTERPRETER;
        m_state.iCFG_Cmd = VKR_JOB_READ_CFG;
        m_state.bCFG_Cmd_State = 1;
        return;
    }
    restoreTimeouts();
    endJob();
}

// The rows go out in any case; the caption and storing signals are sent when the rows yield a
// value, so otherwise the window keeps what it showed.
void TVkrJobEngine::applyStatus(const QList<TVkrStatusRow> &rows)
{
    m_statusRows = rows;
    emit statusRowsChanged(rows);
    if (const std::optional<QString> caption = VkrStatusSourceCaption(rows))
        emit sourceCaptionChanged(*caption);
    if (const std::optional<bool> started = VkrStatusStoringStarted(rows))
        emit storingStateChanged(*started);
}

void TVkrJobEngine::startReadCfgJob()
{
    // The page keeps its text until a complete one has come in.
    setHourglass(true);
    sRecCfgStr.clear();
    m_readLoaded = false;
    // Unlike the status job, the starter sets the first command, because stepReadCfg() tells its
    // phase from the command that was just answered.
    m_devCmd.sCmd = QLatin1String(VKR_CMD_CFG_SIZE);
    setTimeouts(kReadCfgTimeoutMs, kReadCfgTimeoutMs);
    m_devCmd.iInterpreterType = enVAREK_INTERPRETER;
    m_state.iCFG_Cmd = VKR_JOB_READ_CFG;
    m_state.bCFG_Cmd_State = 1;
}

// The command in m_devCmd.sCmd doubles as the phase: size query, then first block, then next block
// repeated. An accepted but empty block marks the end of the text. Each return after collect()
// leaves either a new command for postNextCmd() to send or a changed job.
void TVkrJobEngine::stepReadCfg()
{
    if (!collect())
        return;
    if (m_devCmd.sCmd == QLatin1String(VKR_CMD_CFG_SIZE)) {
        // The size feeds the progress window alone; the end of the text is found by the empty
        // block and not by counting bytes.
        m_progress->InitHeader(true, VkrCfgSizeFromAnswer(m_devCmd.sCmdParaRes));
        ShowCompanion(m_progressOwner, m_progress.get(), CompanionPlacement::Keep);
        m_devCmd.sCmd = QLatin1String(VKR_CMD_CFG_FIRST);
        return;
    }
    // A user abort skips both loading and the CRC job. The partial text stays in sRecCfgStr, which
    // the next read clears, and the page is not touched.
    if (m_progress->GetAbortState()) {
        CloseCompanion(m_progress.get());
        endJob();
        return;
    }
    if (!BlockAnswerAccepted(m_devCmd.iError)) {
        finishReadCfg();
        return;
    }
    QByteArray part = m_devCmd.sCmdParaRes;
    // One character replaces one, so a separator cannot be split between two blocks and the size
    // used for the progress step stays that of the answer.
    part.replace(VKR_CFG_LINE_SEPARATOR, '\r');
    if (!part.isEmpty()) {
        sRecCfgStr += part;
        m_progress->StepBy(int(std::min<qsizetype>(part.size(), INT32_MAX)));
        m_devCmd.sCmd = QLatin1String(VKR_CMD_CFG_NEXT);
        return;
    }
    finishReadCfg();
}

// Reached from the empty last block and from a refused one. The error is tested again here, and
// the short circuit keeps loadReadCfg() from running on a partial text. The CRC is fetched in both
// cases; m_readLoaded tells stepReadCrc() whether a comparison makes sense.
void TVkrJobEngine::finishReadCfg()
{
    CloseCompanion(m_progress.get());
    // A read cut short by an error keeps the page and VkrCfg.ini of the last complete one.
    if (!BlockAnswerAccepted(m_devCmd.iError) || !loadReadCfg(sRecCfgStr))
        Prompts().Message(VkrMessageCaption(), tr("Kanalkonfiguration kann nicht gelesen werden!"), IPrompts::Icon::Warning);
    startReadCrcJob();
}

// Takes over a complete text in a fixed order: page lines and PC checksum first, then the ini
// file, then the device and channel lists parsed from that file. The parser works on the written
// file and not on the bytes, so the file has to exist before the lists are rebuilt.
bool TVkrJobEngine::loadReadCfg(const QByteArray &text)
{
    const QList<QByteArray> lines = SplitVkrCfgText(text);
    m_state.VkrCfgTextLines = VkrCfgLinesToPage(lines);
    m_state.wCRC_PC = VkrCfgTextCrc(lines);
    emit cfgTextChanged();

    const TVkrFileResult file = WriteVkrCfgINI(text, m_appDataPath);
    if (!file.bOk) {
        Prompts().Message(VkrMessageCaption(), file.sError, IPrompts::Icon::Warning);
        return false;
    }
    TVkrConfig &logger = m_state.Cfg_Logger;
    // Both lists are emptied before the parser fills them again, so entries of the previous
    // configuration do not mix with the new ones.
    DeInitDevDescList(logger.devices);
    DeInitChDescList(logger.channels);
    if (GetDevChaDescListsFromIniString(&logger.devices, &logger.channels, file.sPath, logger.genSett) != 0)
        return false;
    AdjTeleInpUnit(logger.channels);
    // The working copy starts out equal to the logger's configuration; a later write generates its
    // text from Cfg_PC with Cfg_Logger beside it.
    m_state.Cfg_PC.devices = logger.devices;
    m_state.Cfg_PC.channels = logger.channels;
    m_state.Cfg_PC.genSett = logger.genSett;
    // Set after the last step that can fail, so a true value means that text, file and lists all
    // belong to this read.
    m_readLoaded = true;
    emit configurationLoaded();
    return true;
}

// Continues a read job and does not start a fresh one: bCFG_Cmd_State is not set here and must
// still be 1 from the read. The error is zeroed so that the code of a refused block does not
// linger in the new command.
void TVkrJobEngine::startReadCrcJob()
{
    m_devCmd.iInterpreterType = enVAREK_INTERPRETER;
    m_devCmd.sCmd = QLatin1String(VKR_CMD_CFG_READ_CRC);
    m_devCmd.iError = 0;
    setReadTimeout(iTimeoutWrite_BAK);
    m_state.iCFG_Cmd = VKR_JOB_READ_CRC;
}

void TVkrJobEngine::stepReadCrc()
{
    if (!collect())
        return;
    // The answer carries the logger's CRC where an echo would stand, so the wrong-parameter code
    // counts as success too.
    const bool crcRead = WriteAnswerAccepted(m_devCmd.iError);
    if (crcRead) {
        m_state.wCRC_LOGGER = VkrLoggerCrcFromAnswer(m_devCmd.sCmdParaRes);
        emit loggerCrcLabelChanged(VkrCfgCrcLoggerLabelText(m_state.wCRC_LOGGER));
    }
    emit crcsCompared();
    // All three conditions are needed: without a fresh logger CRC or a loaded text, the two values
    // would belong to different reads and the warning would mean nothing.
    if (crcRead && m_readLoaded && m_state.wCRC_PC != m_state.wCRC_LOGGER)
        Prompts().Message(VkrMessageCaption(),
                          tr("Die CRC der gelesenen Konfiguration stimmt nicht mit der CRC des Loggers überein!") +
                              CrcPairText(m_state.wCRC_PC, m_state.wCRC_LOGGER),
                          IPrompts::Icon::Warning);
    if (!m_appDataPath.isEmpty() && !m_state.VkrCfgTextLines.isEmpty()) {
        const TVkrAutoCopyResult copy = AutoSaveReadCfg(m_state.VkrCfgTextLines, m_state.wCRC_PC, m_state.wCRC_LOGGER,
                                                        m_state.GeneralSettings_Logger(), m_appDataPath, m_localClock);
        if (!copy.sError.isEmpty())
            Prompts().Message(VkrMessageCaption(), copy.sError, IPrompts::Icon::Warning);
    }
    endJob();
}

// Returns true when the write must not go on, after telling the user why.
bool TVkrJobEngine::writeBlockedByFirmware()
{
    const QString &version = m_devParaDetails.sSW_Version;
    if (Get_VKR_FW_Ver(version) >= VKR_CFG_WRITE_MIN_FW)
        return false;
    Prompts().Message(tr("Firmware"), VkrFwTooOldText(version), IPrompts::Icon::Warning);
    return true;
}

// Asks before anything is changed, so a refusal or an abort leaves the configuration as it was.
// Answering No to the GUID question continues with the present GUID; Yes stores a new one before
// the text is generated, so the written text can carry it.
bool TVkrJobEngine::confirmWrite()
{
    if (!m_state.GeneralSettings_PC().bLINUX_Board_Available &&
        !Prompts().Question(VkrMessageCaption(), tr("Wollen Sie mit dem Download fortfahren?") + QStringLiteral("\n\n") +
                                           tr("Das Linuxboard wird deaktiviert! Dies hat zur Folge, das eine ggf. "
                                              "konfigurierte Netzwerkverbindung nicht mehr funktioniert!") +
                                           QStringLiteral("\n\n")))
        return false;
    const IPrompts::Answer guid = Prompts().QuestionYesNoAbort(
        VkrMessageCaption(), tr("Wollen Sie eine neue GUID für die Konfiguration erzeugen?") + QStringLiteral("\n\n") +
                       tr("Eine neue GUID führt zum Löschen der Archive im Vkr!") + QStringLiteral("\n\n"));
    if (guid == IPrompts::Answer::Abort)
        return false;
    if (guid == IPrompts::Answer::Yes) {
        // The braces add two characters to the 36 of a plain GUID, which makes 38 that the fixed
        // field has to hold.
        const QString text = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
        SetFixedFieldText(m_state.GeneralSettings_PC().uStrGUID, text);
        emit guidChanged(text);
    }
    return true;
}

// A false result means that no job was started and the configuration was not changed. Otherwise
// the text is generated, cut into a command list and left for stepWriteCfg() to work off.
bool TVkrJobEngine::startWriteCfgJob()
{
    if (writeBlockedByFirmware() || !confirmWrite())
        return false;
    setHourglass(true);
    setTimeouts(kWriteCfgReadTimeoutMs, kWriteCfgWriteTimeoutMs);
    TVkrCfgGeneration gen = GenerateVkrCfgINI(m_state.Cfg_PC, m_state.Cfg_Logger, m_localClock);
    m_state.Cfg_PC = gen.config;
    for (const QString &message : gen.archiveMessages)
        Prompts().Message(ConfigWindowText(VKR_ARCHIVE_MESSAGE_CAPTION), message);
    m_state.VkrCfgTextLines = VkrCfgLinesToPage(gen.lines);
    emit workingCopyChanged();

    // Without a device, the serial block size is chosen.
    const bool socket = m_device && m_device->Describe().kind == LinkKind::Tcp;
    const TVkrCfgWriteCmds write = BuildVkrCfgWriteCmds(
        gen.lines, socket ? VKR_CFG_WRITE_BLOCK_SOCKET : VKR_CFG_WRITE_BLOCK_SERIAL, m_accessCodes.sCodeA);
    // Kept as the reference that checkWrittenCrc() compares with the CRC read back from the
    // logger.
    m_state.wCRC_PC = write.crc;
    emit cfgTextChanged();
    m_state.slLoggerCmds = write.cmds;
    m_progress->InitHeader(false, int(write.cmds.size()));
    ShowCompanion(m_progressOwner, m_progress.get(), CompanionPlacement::Keep);
    m_writeStopping = false;
    m_devCmd.sCmd = m_state.slLoggerCmds.first();
    m_devCmd.iInterpreterType = enVAREK_INTERPRETER;
    m_state.iCFG_Cmd = VKR_JOB_WRITE_CFG;
    m_state.bCFG_Cmd_State = 1;
    return true;
}

// The head of slLoggerCmds is the command in flight. It stays in the list until its answer is in,
// is then judged, and the new head is sent. If a block is refused with the lock command still
// queued, the list shrinks to that one command, which goes out before the job ends.
void TVkrJobEngine::stepWriteCfg()
{
    if (m_state.slLoggerCmds.isEmpty()) {
        endWrite();
        return;
    }
    if (!collect())
        return;
    const QString done = m_state.slLoggerCmds.takeFirst();
    const bool accepted = writeCmdAccepted(done);
    if (done == QLatin1String(VKR_CMD_CFG_READ_CRC)) {
        checkWrittenCrc(accepted);
    } else if (!accepted) {
        showParameterError(done);
        stopWrite();
    }
    // The abort button is looked at after an answer, so a command under way is completed first.
    // m_writeStopping keeps stopWrite() from being run again by the same abort while the lock is
    // being sent.
    if (!m_writeStopping && m_progress->GetAbortState())
        stopWrite();
    if (m_state.slLoggerCmds.isEmpty()) {
        endWrite();
        return;
    }
    m_devCmd.sCmd = m_state.slLoggerCmds.first();
    // Once stopping, the progress window is closed and is not stepped any more.
    if (!m_writeStopping)
        m_progress->StepBy(1);
}

bool TVkrJobEngine::writeCmdAccepted(const QString &cmd) const
{
    // The logger takes the text by echoing "LC END CFG" with its CRC; anything else refuses it,
    // even when the CRC read back equals the old text's.
    if (cmd.startsWith(QLatin1String(VKR_CMD_CFG_END)))
        return m_devCmd.iError == ERROR_NO_ERROR;
    return WriteAnswerAccepted(m_devCmd.iError);
}

// A refused CRC query is reported without calling stopWrite(), so the commands still queued behind
// it are sent as planned.
void TVkrJobEngine::checkWrittenCrc(bool answered)
{
    if (!answered) {
        showParameterError(QLatin1String(VKR_CMD_CFG_READ_CRC));
        return;
    }
    m_state.wCRC_LOGGER = VkrLoggerCrcFromAnswer(m_devCmd.sCmdParaRes);
    emit loggerCrcLabelChanged(VkrCfgCrcLoggerLabelText(m_state.wCRC_LOGGER));
    emit crcsCompared();
    // A logger that echoes the end of a write may still hold another text: its CRC tells.
    if (m_state.wCRC_LOGGER != m_state.wCRC_PC)
        Prompts().Message(VkrMessageCaption(),
                          tr("Die Konfiguration wurde vom Logger nicht übernommen!") +
                              CrcPairText(m_state.wCRC_PC, m_state.wCRC_LOGGER),
                          IPrompts::Icon::Warning);
}

void TVkrJobEngine::stopWrite()
{
    // After an unlock the logger is locked again whatever stopped the write.
    m_writeStopping = true;
    CloseCompanion(m_progress.get());
    // Must be read before the list is cleared. If the lock has already been answered, nothing is
    // queued again and stepWriteCfg() ends the job in the same tick.
    const bool lockDue = m_state.slLoggerCmds.contains(QLatin1String(VKR_CMD_LOCK));
    m_state.slLoggerCmds.clear();
    if (lockDue)
        m_state.slLoggerCmds.append(QLatin1String(VKR_CMD_LOCK));
}

void TVkrJobEngine::endWrite()
{
    CloseCompanion(m_progress.get());
    restoreTimeouts();
    endJob();
}

void TVkrJobEngine::showParameterError(const QString &cmd)
{
    Prompts().Message(VkrMessageCaption(), tr("Parameter kann nicht gesetzt werden:") + QStringLiteral("\n") + cmd,
                      IPrompts::Icon::Warning);
}
