// The log-file read (16) and the flash read (19): one command after another, each answer's text
// shown, until the logger answers with an empty text, the user aborts or the flash is read through.
// Abbruch serves the firmware read too.
#include "logger/transfer/TVkrJobEngine.h"

#include "core/ErrorCodes.h"
#include "core/FieldCodecs.h"
#include "core/TypesUnit.h"
#include "core/Win1252.h"

#include <algorithm>

namespace {

constexpr int32_t kReadTimeoutMs = 4000;

constexpr const char *kCmdLogfileFirst = "TF51";
constexpr const char *kCmdLogfileNext = "TF52";
constexpr const char *kCmdFlashFirst = "TF35";
constexpr const char *kCmdFlashNext = "TF36";
// The logger sends its log lines with this byte between them.
constexpr char kLogLineSeparator = 6;

// "<address> : " and each byte as two hexadecimal digits and a blank.
QString FlashLine(int64_t address, const QByteArray &bytes)
{
    return HexText(uint64_t(address), 8) + QStringLiteral(" : ") + HexBytesText(bytes);
}

QByteArray DecodedFlashBlock(const QByteArray &para)
{
    QString decoded;
    ParseString(Win1252::toUnicode(para), decoded);
    return Win1252::fromUnicode(decoded);
}

}  // namespace

bool TVkrJobEngine::BlockAnswerAccepted(int32_t iError)
{
    // A block is the value in place of the echoed number: not a number (-214), or by chance one
    // (-215, or 0 when it equals the command's).
    return iError == ERROR_NO_ERROR || iError == ERROR_INTERPRETER_WRONG_CMD_RESPONSE_PARAMETER ||
           iError == ERROR_INTERPRETER_PARAMETER_COULD_NOT_BE_SET;
}

void TVkrJobEngine::startReadJob(int32_t jobCode)
{
    const bool flash = jobCode == VKR_JOB_READ_FLASH;
    setHourglass(true);
    m_readAborted = false;
    uRdDataAddr = 0;
    emit logTextCleared();
    emit readStarted(jobCode);
    if (flash)
        emit readProgressChanged(0, m_flashSize);
    setTimeouts(kReadTimeoutMs, kReadTimeoutMs);
    m_devCmd.sCmd = QLatin1String(flash ? kCmdFlashFirst : kCmdLogfileFirst);
    m_devCmd.iInterpreterType = enVAREK_INTERPRETER;
    m_state.iCFG_Cmd = jobCode;
    m_state.bCFG_Cmd_State = 1;
}

void TVkrJobEngine::AbortRead()
{
    const int32_t job = m_state.iCFG_Cmd;
    if (job == VKR_JOB_READ_LOGFILE || job == VKR_JOB_READ_FLASH || job == VKR_JOB_FW_READ)
        m_readAborted = true;
}

bool TVkrJobEngine::collectReadAnswer()
{
    if (!collect())
        return false;
    // The answer in flight is taken first.
    if (m_readAborted) {
        endRead(true);
        return false;
    }
    // An error (a wrong echo, another bus ID, no answer) ends the read as the empty text does.
    if (!BlockAnswerAccepted(m_devCmd.iError) || m_devCmd.sCmdParaRes.isEmpty()) {
        endRead(false);
        return false;
    }
    return true;
}

void TVkrJobEngine::stepReadLogfile()
{
    if (!collectReadAnswer())
        return;
    QByteArray text = m_devCmd.sCmdParaRes;
    text.replace(kLogLineSeparator, '\r');
    emit logTextAppended(Win1252::toUnicode(text));
    m_devCmd.sCmd = QLatin1String(kCmdLogfileNext);
}

void TVkrJobEngine::stepReadFlash()
{
    if (!collectReadAnswer())
        return;
    const QByteArray bytes = DecodedFlashBlock(m_devCmd.sCmdParaRes);
    emit logLineAdded(FlashLine(uRdDataAddr, bytes));
    uRdDataAddr += bytes.size();
    emit readProgressChanged(int(std::min<int64_t>(uRdDataAddr, m_flashSize)), m_flashSize);
    // A logger that keeps answering would otherwise keep the read running for ever.
    if (uRdDataAddr >= m_flashSize) {
        endRead(false);
        return;
    }
    m_devCmd.sCmd = QLatin1String(kCmdFlashNext);
}

void TVkrJobEngine::endRead(bool aborted)
{
    m_readAborted = false;
    // A finished read keeps its timeouts (every job sets its own); an aborted one gives the window
    // its own back.
    if (aborted)
        restoreTimeouts();
    endJob();
}
