// The simulated logger's firmware commands: the read in pieces and the download reassembled.
#include "sim/VkrSimLogger.h"

#include "logger/transfer/VkrLoggerProductData.h"

namespace {

QByteArray Terminator()
{
    return QByteArray(VkrLoggerProductData::kAnswerTerminatorBytes.data(),
                      qsizetype(VkrLoggerProductData::kAnswerTerminatorBytes.size()));
}

// The download's commands carry bus ID 00, and the logger answers from it.
QByteArray DownloadLine(bool taken)
{
    return QByteArray("!00FW ") + (taken ? "0" : "1") + Terminator();
}

// Undoes a one-for-one substitution, so the length stays the same and the download's size and CRC
// are checked over the restored bytes.
QByteArray Unescaped(QByteArray chunk)
{
    for (char &c : chunk) {
        if (c == 5)
            c = ' ';
        else if (c == 6)
            c = '\r';
        else if (c == 7)
            c = '\n';
    }
    return chunk;
}

}  // namespace

void VkrSimLogger::setFirmwareHex(const QByteArray &hex, int pieceChars)
{
    std::lock_guard lock(m_lock);
    // Each CR LF grows from 2 to 6 characters, and both the "FW3" size and the piece length count
    // this longer text. A piece may therefore end in the middle of a "#0D".
    m_fwReadText = QByteArray(hex).replace("\r\n", "#0D#0A");
    m_fwPieceChars = pieceChars;
}

void VkrSimLogger::setFirmwareEmptyBeforePiece(int n)
{
    std::lock_guard lock(m_lock);
    m_fwEmptyBeforePiece = n;
}

void VkrSimLogger::setFirmwareRefuseChunk(int n)
{
    std::lock_guard lock(m_lock);
    m_fwRefuseChunk = n;
}

QByteArray VkrSimLogger::firmwareReceived() const
{
    std::lock_guard lock(m_lock);
    return m_fwReceived;
}

bool VkrSimLogger::firmwareAccepted() const
{
    std::lock_guard lock(m_lock);
    return m_fwAccepted;
}

// Empty for a command that is none of the firmware commands.
QByteArray VkrSimLogger::answerFirmware(const QByteArray &cmd)
{
    if (cmd == "FW3" || cmd == "FW0" || cmd == "FW1")
        return answerFirmwareRead(cmd);
    if (cmd.startsWith("FW "))
        return answerFirmwareDownload(cmd.mid(3));
    return {};
}

QByteArray VkrSimLogger::answerFirmwareRead(const QByteArray &cmd)
{
    if (cmd == "FW3")
        return line("FW", QByteArray::number(m_fwReadText.size()));
    // "FW0" rewinds and then falls through to send the first piece itself; "FW1" continues from
    // the stored position.
    if (cmd == "FW0") {
        m_fwReadPos = 0;
        m_fwPiecesSent = 0;
        m_fwEmptyGiven = false;
    }
    // The flag limits this to one empty answer. An empty answer does not advance the piece count,
    // so without the flag every later "FW1" would match again. With n = 2 the order is piece 0,
    // piece 1, empty, piece 2.
    if (m_fwPiecesSent == m_fwEmptyBeforePiece && !m_fwEmptyGiven) {
        m_fwEmptyGiven = true;
        return line("FW", {});
    }
    const QByteArray piece = m_fwReadText.mid(m_fwReadPos, m_fwPieceChars);
    if (piece.isEmpty())
        return line("FW", {});
    // Advances by the text taken, without the blank put in front of it; at the end mid() returns
    // nothing and the answers stay empty.
    m_fwReadPos += piece.size();
    ++m_fwPiecesSent;
    return line("FW", " " + piece);
}

QByteArray VkrSimLogger::answerFirmwareDownload(const QByteArray &what)
{
    if (what == "BEGIN_FW") {
        if (!m_unlocked)
            return refuse();
        // Starting again in the middle of a download discards what had arrived, including the
        // outcome of the previous one.
        m_fwReceiving = true;
        m_fwSizeMatched = false;
        m_fwAccepted = false;
        m_fwChunks = 0;
        m_fwReceived.clear();
        return DownloadLine(true);
    }
    if (!m_fwReceiving)
        return DownloadLine(false);
    if (what.startsWith("DATA ")) {
        // Refused commands count too, so a repeat of the refused chunk carries the next number and
        // is taken.
        if (m_fwChunks++ == m_fwRefuseChunk)
            return DownloadLine(false);
        m_fwReceived += Unescaped(what.mid(5));
        return DownloadLine(true);
    }
    if (what.startsWith("SIZE ")) {
        // Compares decimal text, so a size with leading zeros does not match.
        m_fwSizeMatched = what.mid(5) == QByteArray::number(m_fwReceived.size());
        return DownloadLine(m_fwSizeMatched);
    }
    if (what.startsWith("CRC ")) {
        // Ends the download whether or not the CRC matches; another attempt has to begin with
        // "BEGIN_FW". Acceptance also needs an earlier "SIZE " that matched.
        m_fwReceiving = false;
        m_fwAccepted = m_fwSizeMatched && what.mid(4) == QByteArray::number(Crc16(0xFFFF, m_fwReceived));
        return DownloadLine(m_fwAccepted);
    }
    return DownloadLine(false);
}
