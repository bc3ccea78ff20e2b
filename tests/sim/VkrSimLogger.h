#pragma once
#include "sim/SimFrameServer.h"

#include <QByteArray>
#include <QList>

#include <cstdint>
#include <functional>

// A simulated VKR logger on a pty master or a loopback TCP connection, speaking what the
// configuration jobs need: the probe "99SV", the status "LL" (lines closed by the logger's
// multi-line end mark), "LC0" (text length), "LC1"/"LC2" (chunks of its configuration text with
// byte 6 between lines, then an empty one), "LC READ CRC CFG", the access codes "KY" + code and
// "KY0", and a configuration write ("LC BEGIN CFG", blocks, "LC END CFG " + CRC) reassembled,
// checked with its own CRC-16 and stored. Protected commands are refused while it is locked.
// The service commands: "STOP_ST0"/"STOP_ST1" switch the storing its status shows, "DEL_MEM1"
// answers only the text "!!! ALL ARCHIVES DELETED !!!" (no ID), "RS2" wants code B, "DD"/"ZZ"
// store the date and time numbers. Online mode's commands: see its block below.
//
// Refusals are our simulator's convention: a refused command is answered "!<id>ER1" (a wrong echo);
// "LC END CFG" with a CRC it does not accept is answered "!<id>LCERR" (no echo, but a setting's
// answer all the same).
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
    // The log file ("TF51"/"TF52": the text in chunks, lines separated by byte 6, then an empty
    // answer), the flash ("TF35"/"TF36": the image in blocks, bytes other than printable ones as
    // "#xx", then an empty answer) and the serial number ("SN" read, "SN<n>" write with code A).
    void setLogText(const QByteArray &text);  // lines, each ended by CR LF
    void setLogChunkSize(int bytes);
    void setFlashImage(const QByteArray &image, int blockSize);
    // The blocks as they travel, escapes written out, e.g. "#41#42C".
    void setFlashWireBlocks(const QList<QByteArray> &blocks);
    // A logger that keeps answering: the log text and the flash image start over, never empty.
    void setEndlessReads(bool endless);
    void setSerialNumber(const QByteArray &number);
    QByteArray serialNumber() const;
    // Blocks of the flash image sent since the last "TF35".
    int flashBlocksSent() const;

    // The devices behind the logger's COM1 (port 1) and COM2 (port 2), reached in pass-through
    // (VkrSimLoggerPassThrough.cpp): "WR_COM11"/"WR_COM21" (code B) open a port, "WR_COM1 " + data
    // hands the device the data ("#xx" escapes undone), whose reply is buffered until "WR_COM1"
    // fetches it raw (nothing when none), and "WR_COM12"/"WR_COM22" close the port.
    using PortDevice = std::function<QByteArray(const QByteArray &data)>;
    void setPortDevice(int port, PortDevice device);
    bool passThroughOpen(int port) const;
    // Everything the device on that port was handed.
    QByteArray portReceived(int port) const;
    // The pass-through requests as they came, with the bus ID they addressed.
    QList<QByteArray> passThroughRequests() const;

    // Faults apply to commands that begin with cmdPrefix (all when empty); n as the fault says.
    void setFault(Fault fault, const QByteArray &cmdPrefix = {}, int n = 0);

    // Every request as the logger parsed it: without bus ID and terminator.
    QList<QByteArray> commands() const;
    int commandCount(const QByteArray &prefix) const;
    void clearCommands();

    // Bytes answered since the start (or the last clearCommands), terminators included.
    qsizetype answeredBytes() const;
    qsizetype requestedBytes() const;

    // ---- Calibration (VkrSimLoggerCalibration.cpp) ----
    // Gains and offsets stored under their keys: "00" + key reads " " + value, "00" + key + value
    // and key + value (with the bus ID) write it, both behind code A; "AINn_CFG" + digit sets an
    // input. A request addressed "00" is answered "!00". "MM ADI " and "MM ADC " answer multi-line
    // lists; each answers the next of the scripted points (the last one repeats).
    struct CalPoint {
        QByteArray chName;    // "<chName>: <value>" in the "MM ADI " list
        QByteArray value;     // "123.4mV"
        QByteArray adcName;   // "<adcName>: <adcValue>" in the "MM ADC " list
        QByteArray adcValue;  // "<lsb> <0.1 uV>"
    };
    struct TimedCmd {
        QByteArray cmd;
        qint64 ms;  // steady clock
    };
    void setCalValue(const QByteArray &key, const QByteArray &value);
    QByteArray calValue(const QByteArray &key) const;
    QByteArray inputSetup(int input) const;
    void setCalPoints(const QList<CalPoint> &points);
    // A logger that lists other channels but never the one asked for.
    void setCalNamesChannel(bool names);
    QList<TimedCmd> calTimeline() const;

    // CRC-16/MODBUS of its own (reflected 0xA001, start 0xFFFF), chained over the pieces.
    static uint16_t Crc16(uint16_t crc, const QByteArray &bytes);

protected:
    QByteArray answer(const QByteArray &frame) override;

private:
    QByteArray answerOne(const QByteArray &cmd);
    QByteArray answerService(const QByteArray &cmd);
    QByteArray answerReadJobs(const QByteArray &cmd);
    QByteArray nextLogChunk();
    QByteArray nextFlashBlock();
    QByteArray answerCalibration(const QByteArray &cmd);
    QByteArray calKeyOf(const QByteArray &cmd) const;
    QByteArray calList(const QByteArray &word, const QList<QByteArray> &lines) const;
    QByteArray answerPassThrough(const QByteArray &cmd);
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
    QByteArray m_logWire;  // the log text as it travels: lines separated by byte 6
    qsizetype m_logPos = 0;
    int m_logChunkSize = 40;
    QList<QByteArray> m_flashBlocks;
    int m_flashBlocksSent = 0;
    bool m_endlessReads = false;
    QByteArray m_serialNumber = "0";
    Fault m_fault = Fault::None;
    QByteArray m_faultPrefix;
    int m_faultN = 0;
    int m_requestNo = 0;
    QList<QByteArray> m_commands;
    QByteArray m_currentCmd;
    QByteArray m_currentId;  // the two ID digits the request began with, empty for none
    QList<QPair<QByteArray, QByteArray>> m_calValues;
    QByteArray m_inputSetup[4];
    QList<CalPoint> m_calPoints;
    int m_adiAnswers = 0;
    int m_adcAnswers = 0;
    bool m_calNamesChannel = true;
    QList<TimedCmd> m_calTimeline;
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
    // Online mode, in VkrSimLoggerOnline.cpp: "TF100" answers "!00TF", then STX, the fields each
    // ended by ";", ETX; "LL32" (COM1) and "LL35" (COM2) answer "!00LL" and the port's traffic
    // text ("RESET", then blocks "BEGIN" CR LF ... lines ... "END" CR LF).
public:
    void setOnlineFields(const QList<QByteArray> &fields);
    void setTraffic(int port, const QByteArray &text);
    // A traffic text of these blocks, each a list of lines.
    static QByteArray TrafficText(const QList<QList<QByteArray>> &blocks);

private:
    QByteArray answerOnline(const QByteArray &cmd);
    QList<QByteArray> m_onlineFields = {"12:00:00", "0", "Temperatur", "2345", "23.4(000002)"};
    QByteArray m_traffic[2];
    struct PassThroughPort {
        bool open = false;
        PortDevice device;
        QByteArray received;
        QByteArray buffered;
    };
    PassThroughPort m_ports[2];
    QList<QByteArray> m_passThroughRequests;
};
