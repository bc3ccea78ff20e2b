/*
 * Simulates a data logger that is read, configured and serviced by text commands. answer() splits
 * a burst into requests, strips the bus ID and passes each to answerOne(), which tries handlers in
 * turn; an empty result from one means the next is asked. Transfers, unlocking and uploads span
 * several requests, so their progress is kept in members. An uploaded configuration is collected
 * block by block and replaces the stored text when its CRC matches. The accessors lock m_lock,
 * while answer() and its helpers do not and count on it being held.
 */
#include "sim/VkrSimLogger.h"

#include "logger/transfer/VkrLoggerProductData.h"

#include <cctype>

namespace {

QByteArray Bytes(std::string_view s)
{
    return QByteArray(s.data(), qsizetype(s.size()));
}

constexpr char kSeparator = 6;

}  // namespace

VkrSimLogger::VkrSimLogger(int busId) : m_busId(busId)
{
    // The ID is padded to two digits, so bus ID 5 gives "!05LL" as the first line.
    m_statusLines = {"!" + QByteArray::number(busId).rightJustified(2, '0') + "LL", "Datalogger VKR",
                     "Firmware: 6.05", "Station: Teststation", "HW-ID: 120001", "Speicherung: gestartet",
                     "GUID: {00000000-0000-0000-0000-000000000001}"};
}

VkrSimLogger::~VkrSimLogger()
{
    // The thread uses members of this class, so it must end before they are destroyed.
    stop();
}

void VkrSimLogger::setConfigText(const QByteArray &text)
{
    std::lock_guard lock(m_lock);
    m_cfgText = text;
}

QByteArray VkrSimLogger::configText() const
{
    std::lock_guard lock(m_lock);
    return m_cfgText;
}

uint16_t VkrSimLogger::storedCrc() const
{
    std::lock_guard lock(m_lock);
    return textCrc();
}

// Line ends do not count: "a", CR LF, "b", CR LF gives the CRC of "ab". endWrite() sums its lines
// the same way, so both values can be compared. Takes no lock, because answerOne() calls it too;
// storedCrc() is the locking form.
uint16_t VkrSimLogger::textCrc() const
{
    uint16_t crc = 0xFFFF;
    for (const QByteArray &l : m_cfgText.split('\n'))
        crc = Crc16(crc, QByteArray(l).replace("\r", ""));
    return crc;
}

// Works on a copy, so a new configuration text does not disturb a running transfer. Each CR LF
// shrinks to one separator byte: two lines of one letter take 4 bytes on the wire instead of 6,
// and LC0 reports that shorter size.
void VkrSimLogger::startSending()
{
    m_wire = m_cfgText;
    m_wire.replace("\r\n", QByteArray(1, kSeparator));
    m_chunkPos = 0;
    m_chunksSent = 0;
}

void VkrSimLogger::setChunkSize(int bytes)
{
    std::lock_guard lock(m_lock);
    m_chunkSize = bytes;
}

void VkrSimLogger::setFirmware(const QByteArray &version)
{
    std::lock_guard lock(m_lock);
    m_firmware = version;
}

void VkrSimLogger::setStatusLines(const QList<QByteArray> &lines)
{
    std::lock_guard lock(m_lock);
    m_statusLines = lines;
}

void VkrSimLogger::setAccessCode(const QByteArray &code)
{
    std::lock_guard lock(m_lock);
    m_accessCode = code;
}

void VkrSimLogger::setAccessCodeB(const QByteArray &code)
{
    std::lock_guard lock(m_lock);
    m_accessCodeB = code;
}

void VkrSimLogger::setDeleteAnswer(const QByteArray &text)
{
    std::lock_guard lock(m_lock);
    m_deleteAnswer = text;
}

bool VkrSimLogger::storing() const
{
    std::lock_guard lock(m_lock);
    return m_storing;
}

int VkrSimLogger::archiveDeletions() const
{
    std::lock_guard lock(m_lock);
    return m_archiveDeletions;
}

int VkrSimLogger::resets() const
{
    std::lock_guard lock(m_lock);
    return m_resets;
}

QByteArray VkrSimLogger::dateNumber() const
{
    std::lock_guard lock(m_lock);
    return m_dateNumber;
}

QByteArray VkrSimLogger::timeNumber() const
{
    std::lock_guard lock(m_lock);
    return m_timeNumber;
}

QList<QByteArray> VkrSimLogger::statusLines() const
{
    QList<QByteArray> lines = m_statusLines;
    // The storage line follows m_storing, whatever text was set behind its prefix.
    for (QByteArray &l : lines)
        if (l.startsWith("Speicherung: "))
            l = m_storing ? "Speicherung: gestartet" : "Speicherung: gestoppt";
    return lines;
}

bool VkrSimLogger::locked() const
{
    std::lock_guard lock(m_lock);
    return !m_unlocked;
}

// The prefix is compared with the command without its bus ID, and an empty prefix matches every
// command. What n counts depends on the fault: requests, chunks sent or blocks received.
void VkrSimLogger::setFault(Fault fault, const QByteArray &cmdPrefix, int n)
{
    std::lock_guard lock(m_lock);
    m_fault = fault;
    m_faultPrefix = cmdPrefix;
    m_faultN = n;
}

QList<QByteArray> VkrSimLogger::commands() const
{
    std::lock_guard lock(m_lock);
    return m_commands;
}

int VkrSimLogger::commandCount(const QByteArray &prefix) const
{
    std::lock_guard lock(m_lock);
    int n = 0;
    for (const QByteArray &c : m_commands)
        n += c.startsWith(prefix) ? 1 : 0;
    return n;
}

// The byte counters restart as well, but the request number used by SilentFromRequest runs on.
void VkrSimLogger::clearCommands()
{
    std::lock_guard lock(m_lock);
    m_commands.clear();
    m_answeredBytes = 0;
    m_requestedBytes = 0;
}

qsizetype VkrSimLogger::answeredBytes() const
{
    std::lock_guard lock(m_lock);
    return m_answeredBytes;
}

qsizetype VkrSimLogger::requestedBytes() const
{
    std::lock_guard lock(m_lock);
    return m_requestedBytes;
}

// The CRC-16 of Modbus, lowest bit first with the reflected polynomial 0xA001. The running value
// is passed in, so lines can be chained. Started at 0xFFFF, "123456789" gives 0x4B37.
uint16_t VkrSimLogger::Crc16(uint16_t crc, const QByteArray &bytes)
{
    for (const char c : bytes) {
        crc ^= uint8_t(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? uint16_t((crc >> 1) ^ 0xA001) : uint16_t(crc >> 1);
    }
    return crc;
}

QByteArray VkrSimLogger::answer(const QByteArray &frame)
{
    QByteArray out;
    // Counts the bytes as received, with bus IDs and terminators.
    m_requestedBytes += frame.size();
    const QByteArray terminator = Bytes(VkrLoggerProductData::kRequestTerminatorBytes);
    for (QByteArray request : frame.split(terminator[0])) {
        if (request.isEmpty())
            continue;
        // The two leading digits are the bus ID the request addresses ("99" reaches every logger).
        m_currentId.clear();
        if (request.size() >= 2 && std::isdigit(uchar(request[0])) && std::isdigit(uchar(request[1]))) {
            m_currentId = request.left(2);
            request = request.mid(2);
        }
        m_commands.append(request);
        // Kept so that line() can test the fault prefix against the full command, as it is given
        // just the word to echo.
        m_currentCmd = request;
        out += answerOne(request);
        ++m_requestNo;
    }
    m_answeredBytes += out.size();
    return out;
}

bool VkrSimLogger::faultApplies(const QByteArray &cmd) const
{
    return m_fault != Fault::None && cmd.startsWith(m_faultPrefix);
}

QByteArray VkrSimLogger::line(const QByteArray &word, const QByteArray &value) const
{
    int id = m_busId;
    QByteArray echo = word;
    const bool faulty = faultApplies(m_currentCmd);
    // The remainder keeps two digits: bus ID 99 answers as 00.
    if (faulty && m_fault == Fault::WrongId)
        id = (m_busId + 1) % 100;
    if (faulty && m_fault == Fault::WrongEcho)
        echo = "XX";
    QByteArray a = "!" + QByteArray::number(id).rightJustified(2, '0') + echo + value;
    if (!(faulty && m_fault == Fault::CutBeforeTerminator))
        a += Bytes(VkrLoggerProductData::kAnswerTerminatorBytes);
    return a;
}

// Built without line(), so the ID, echo and terminator faults leave a refusal unchanged.
QByteArray VkrSimLogger::refuse() const
{
    return "!" + QByteArray::number(m_busId).rightJustified(2, '0') + "ER1" +
           Bytes(VkrLoggerProductData::kAnswerTerminatorBytes);
}

QByteArray VkrSimLogger::answerOne(const QByteArray &cmd)
{
    // Checked before the handlers, so the silence covers all of them. The request number is raised
    // after the answer is built, so it does not yet include this request.
    if (faultApplies(cmd) && m_fault == Fault::SilentFromRequest && m_requestNo >= m_faultN)
        return {};
    if (QByteArray a = answerCalibration(cmd); !a.isEmpty())
        return a;
    const QByteArray word = cmd.left(2);
    const QByteArray param = cmd.mid(2);
    if (word == "SV") {
        // The probe is addressed to 99 and answered from it.
        return "!99SV" + m_firmware + Bytes(VkrLoggerProductData::kAnswerTerminatorBytes);
    }
    if (cmd == "LL") {
        QByteArray a;
        for (const QByteArray &l : statusLines())
            a += l + Bytes(VkrLoggerProductData::kAnswerTerminatorBytes);
        // Status lines do not pass through line(), so the ID is falsified here: for bus ID 5 the
        // leading "!05" becomes "!06". The first line must therefore begin with "!" and two
        // digits.
        if (faultApplies(cmd) && m_fault == Fault::WrongId)
            a.replace(0, 3, "!" + QByteArray::number((m_busId + 1) % 100).rightJustified(2, '0'));
        return a + Bytes(VkrLoggerProductData::kMultiLineEndMarkBytes);
    }
    if (cmd == "LC0") {
        startSending();
        return line("LC", QByteArray::number(m_wire.size()));
    }
    // LC1 starts again from the beginning and LC2 continues. Ten bytes with a chunk size of 4 go
    // out as 4, 4 and 2; a further LC2 gets the answer head with no data.
    if (cmd == "LC1" || cmd == "LC2") {
        if (cmd == "LC1")
            startSending();
        // With n = 2 two chunks are answered and the third request meets silence. LC1 has set the
        // count back to 0 just before.
        if (faultApplies(cmd) && m_fault == Fault::SilentAfterChunks && m_chunksSent >= m_faultN)
            return {};
        ++m_chunksSent;
        return line("LC", nextChunk());
    }
    // Has to come before the general "LC " branch, which would take it for a configuration block
    // and refuse it while locked.
    if (cmd == "LC READ CRC CFG") {
        uint16_t crc = textCrc();
        // Flipping the lowest bit gives a wrong value that still fits 16 bits.
        if (faultApplies(cmd) && m_fault == Fault::WrongCrc)
            crc ^= 1;
        return line("LC", QByteArray::number(crc));
    }
    if (cmd.startsWith("WR_COM"))
        return answerPassThrough(cmd);
    if (word == "KY") {
        // Each KY sets both flags anew, so a code that matches neither withdraws earlier access.
        // "0" locks in the same way but is echoed instead of refused, unless it is itself a code.
        m_unlocked = param == m_accessCode;
        m_unlockedB = param == m_accessCodeB;
        if (param != "0" && !m_unlocked && !m_unlockedB)
            return refuse();
        return line("KY", param);
    }
    if (QByteArray a = answerService(cmd); !a.isEmpty())
        return a;
    if (word == "LC" && param.startsWith(' ')) {
        // Writing needs the first access code; the second alone is refused.
        if (!m_unlocked)
            return refuse();
        if (param == " BEGIN CFG") {
            m_writing = true;
            m_received.clear();
            m_blocksReceived = 0;
            return line("LC", param);
        }
        // The prefix has 9 characters, so the rest is the CRC in decimal digits.
        if (param.startsWith(" END CFG "))
            return endWrite(param.mid(9));
        return receiveBlock(param.mid(1));
    }
    // Whatever no branch above has taken is echoed as accepted.
    return line(word, param);
}

// Empty for a command that is none of the service commands.
QByteArray VkrSimLogger::answerService(const QByteArray &cmd)
{
    const bool unlocked = m_unlocked;
    if (QByteArray a = answerFirmware(cmd); !a.isEmpty())
        return a;
    if (QByteArray a = answerReadJobs(cmd); !a.isEmpty())
        return a;
    if (QByteArray a = answerOnline(cmd); !a.isEmpty())
        return a;
    if (cmd == "STOP_ST0" || cmd == "STOP_ST1") {
        if (!unlocked)
            return refuse();
        m_storing = cmd == "STOP_ST0";
        // The echo word is the first two letters, so the pieces join to the full command again:
        // "!05STOP_ST0" for bus ID 5.
        return line("ST", cmd.mid(2));
    }
    if (cmd == "DEL_MEM1") {
        if (!unlocked)
            return refuse();
        ++m_archiveDeletions;
        return m_deleteAnswer + Bytes(VkrLoggerProductData::kAnswerTerminatorBytes);
    }
    if (cmd == "RS2") {
        if (!m_unlockedB)
            return refuse();
        ++m_resets;
        // The second code is good for one reset; another RS2 needs a new KY.
        m_unlockedB = false;
        return line("RS", "2");
    }
    if (cmd.startsWith("DD") || cmd.startsWith("ZZ")) {
        if (!unlocked)
            return refuse();
        (cmd.startsWith("DD") ? m_dateNumber : m_timeNumber) = cmd.mid(2);
        return line(cmd.left(2), cmd.mid(2));
    }
    return {};
}

QByteArray VkrSimLogger::nextChunk()
{
    const QByteArray chunk = m_wire.mid(m_chunkPos, m_chunkSize);
    // Advances by the bytes really taken, so the position stops at the end of the data.
    m_chunkPos += chunk.size();
    return chunk;
}

QByteArray VkrSimLogger::receiveBlock(const QByteArray &payload)
{
    if (!m_writing)
        return refuse();
    // The test is for equality and the count still rises, so one block is refused and a repeat of
    // it is accepted. n = 0 refuses the first block. The refused payload is not stored.
    if (faultApplies(m_currentCmd) && m_fault == Fault::RefuseBlock && m_blocksReceived == m_faultN) {
        ++m_blocksReceived;
        return refuse();
    }
    ++m_blocksReceived;
    m_received += payload;
    return line("LC", "OK");
}

QByteArray VkrSimLogger::endWrite(const QByteArray &crcText)
{
    // Ends the upload whatever the outcome, so after "ERR" the sender has to begin again with
    // BEGIN CFG.
    m_writing = false;
    QList<QByteArray> lines = m_received.split(kSeparator);
    // A closed block ends with the separator; the piece after it is no line.
    if (m_received.endsWith(kSeparator) || m_received.isEmpty())
        lines.removeLast();
    // An upload without blocks leaves no lines and the CRC at its start value, so " END CFG 65535"
    // is accepted and empties the configuration.
    uint16_t crc = 0xFFFF;
    for (const QByteArray &l : lines)
        crc = Crc16(crc, l);
    bool ok = false;
    const uint sentCrc = crcText.toUInt(&ok);
    // Text that is no number fails as well. On failure the old configuration stays, since
    // m_cfgText is set further down.
    if (!ok || sentCrc != crc || (faultApplies(m_currentCmd) && m_fault == Fault::RejectCrcOnWrite))
        return line("LC", "ERR");
    QByteArray text;
    // Puts back the CR LF that startSending() replaces, so an uploaded configuration can be read
    // back.
    for (const QByteArray &l : lines)
        text += l + "\r\n";
    m_cfgText = text;
    return line("LC", " END CFG " + crcText);
}
