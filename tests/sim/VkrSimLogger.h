#pragma once
#include "sim/SimFrameServer.h"

#include <QByteArray>
#include <QList>

#include <cstdint>

// A simulated VKR logger on a pty master or a loopback TCP connection, speaking what the
// configuration jobs need: the probe "99SV", the status "LL" (lines closed by the logger's
// multi-line end mark), "LC0" (text length), "LC1"/"LC2" (chunks of its configuration text with
// byte 6 between lines, then an empty one), "LC READ CRC CFG", the access codes "KY" + code and
// "KY0", and a configuration write ("LC BEGIN CFG", blocks, "LC END CFG " + CRC) reassembled,
// checked with its own CRC-16 and stored. Protected commands are refused while it is locked.
// The service commands: "STOP_ST0"/"STOP_ST1" switch the storing its status shows, "DEL_MEM1"
// answers only the text "!!! ALL ARCHIVES DELETED !!!" (no ID), "RS2" wants code B, "DD"/"ZZ"
// store the date and time numbers.
//
// Refusals are our simulator's convention: a refused command is answered "!<id>ER1" (a wrong echo);
// "LC END CFG" with a CRC it does not accept is answered "!<id>LCERR", as a logger that answers
// the end of a write alike either way.
class VkrSimLogger : public SimFrameServer
{
public:
    enum class Fault {
        None,
        SilentFromRequest,   // no answer from request n (counted from 0) on
        WrongId,             // the answer carries another bus ID
        WrongEcho,           // the answer echoes another command word
        CutBeforeTerminator, // the answer lacks its terminator
        WrongCrc,            // "LC READ CRC CFG" reports a CRC one off
        RejectCrcOnWrite,    // "LC END CFG" is not taken
        SilentAfterChunks,   // no answer after n configuration chunks
        RefuseBlock,         // block n (counted from 0) of a write is refused
    };

    explicit VkrSimLogger(int busId = 1);
    ~VkrSimLogger() override;

    // The configuration text the logger holds: lines, each ended by CR LF.
    void setConfigText(const QByteArray &text);
    QByteArray configText() const;
    uint16_t storedCrc() const;
    void setChunkSize(int bytes);
    void setFirmware(const QByteArray &version);  // the probe's answer value, "605" by default
    void setStatusLines(const QList<QByteArray> &lines);
    void setAccessCode(const QByteArray &code);
    void setAccessCodeB(const QByteArray &code);
    // What "DEL_MEM1" answers, the logger's text by default.
    void setDeleteAnswer(const QByteArray &text);
    bool storing() const;
    int archiveDeletions() const;
    int resets() const;
    QByteArray dateNumber() const;
    QByteArray timeNumber() const;
    bool locked() const;

    // Firmware: "FW3" answers the size of the read text in place of its parameter; "FW0"/"FW1"
    // answer the hex file in pieces with a leading blank and "#0D#0A" for each line end, then
    // empty answers. A download ("00FW BEGIN_FW", "00FW DATA " + escaped chunk, "00FW SIZE ",
    // "00FW CRC ") is answered from bus ID 00 with the value 0, or 1 for what it does not take.
    void setFirmwareHex(const QByteArray &hex, int pieceChars = 200);
    // One empty answer before read piece n (counted from 0).
    void setFirmwareEmptyBeforePiece(int n);
    // Data command n (counted from 0) of a download answered 1 and its bytes dropped.
    void setFirmwareRefuseChunk(int n);
    QByteArray firmwareReceived() const;
    // The last download's size and CRC matched what it received.
    bool firmwareAccepted() const;

    // Faults apply to commands that begin with cmdPrefix (all when empty); n as the fault says.
    void setFault(Fault fault, const QByteArray &cmdPrefix = {}, int n = 0);

    // Every request as the logger parsed it: without bus ID and terminator.
    QList<QByteArray> commands() const;
    int commandCount(const QByteArray &prefix) const;
    void clearCommands();

    // Bytes answered since the start (or the last clearCommands), terminators included.
    qsizetype answeredBytes() const;
    qsizetype requestedBytes() const;

    // CRC-16/MODBUS of its own (reflected 0xA001, start 0xFFFF), chained over the pieces.
    static uint16_t Crc16(uint16_t crc, const QByteArray &bytes);

protected:
    QByteArray answer(const QByteArray &frame) override;

private:
    QByteArray answerOne(const QByteArray &cmd);
    QByteArray answerService(const QByteArray &cmd);
    QList<QByteArray> statusLines() const;
    QByteArray line(const QByteArray &word, const QByteArray &value) const;
    QByteArray refuse() const;
    QByteArray nextChunk();
    void startSending();
    uint16_t textCrc() const;
    bool faultApplies(const QByteArray &cmd) const;
    QByteArray receiveBlock(const QByteArray &payload);
    QByteArray endWrite(const QByteArray &crcText);
    QByteArray answerFirmware(const QByteArray &cmd);
    QByteArray answerFirmwareRead(const QByteArray &cmd);
    QByteArray answerFirmwareDownload(const QByteArray &what);

    int m_busId;
    QByteArray m_cfgText;
    QByteArray m_wire;  // the text as it travels: lines joined by byte 6
    qsizetype m_chunkPos = 0;
    int m_chunkSize = 200;
    int m_chunksSent = 0;
    QByteArray m_firmware = "605";
    QList<QByteArray> m_statusLines;
    QByteArray m_accessCode = "3958";
    bool m_unlocked = false;
    QByteArray m_accessCodeB = "861";
    bool m_unlockedB = false;
    QByteArray m_deleteAnswer = "!!! ALL ARCHIVES DELETED !!!";
    bool m_storing = true;
    int m_archiveDeletions = 0;
    int m_resets = 0;
    QByteArray m_dateNumber;
    QByteArray m_timeNumber;
    bool m_writing = false;
    int m_blocksReceived = 0;
    QByteArray m_received;
    Fault m_fault = Fault::None;
    QByteArray m_faultPrefix;
    int m_faultN = 0;
    int m_requestNo = 0;
    QList<QByteArray> m_commands;
    QByteArray m_currentCmd;
    qsizetype m_answeredBytes = 0;
    qsizetype m_requestedBytes = 0;

    // Firmware read and download.
    QByteArray m_fwReadText;
    int m_fwPieceChars = 200;
    qsizetype m_fwReadPos = 0;
    int m_fwPiecesSent = 0;
    int m_fwEmptyBeforePiece = -1;
    bool m_fwEmptyGiven = false;
    int m_fwRefuseChunk = -1;
    int m_fwChunks = 0;
    bool m_fwReceiving = false;
    bool m_fwSizeMatched = false;
    bool m_fwAccepted = false;
    QByteArray m_fwReceived;
};
