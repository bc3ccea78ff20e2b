#pragma once
#include "core/TypesUnit.h"
#include "interpreter/InterpreterSettings.h"
#include "interpreter/ReaderCmd.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

class ComLink;

// Seams where the device search's auto-detection and the XMODEM firmware send plug into the step
// function. Without a hook the keyword commands fail cleanly (see InterpreterClass).

class AutoDetectHook
{
public:
    virtual ~AutoDetectHook() = default;

    // Index of the next detection command; 0 or 1 means the command list must be (re)built.
    virtual int32_t AutoDetectIndex() const = 0;
    virtual void BuildCmdList(const QString &startId, const QStringList &baudrates) = 0;
    // The next detection command and its protocol type.
    virtual void NextCmd(QString &cmd, int32_t &interpreterType, QString &progressText) = 0;
    // Evaluates the finished detection command (code 0 or negative) with the answer read and the
    // answering bus ID; may rewrite the code. Sets ended when the detection is over; paraResult then
    // receives the search result block (or the run log when nothing was identified).
    virtual int32_t Evaluate(int32_t code, const QByteArray &result, const QByteArray &paraResult,
                             const QString &recId, ComLink *link, bool &ended, QByteArray &finalParaResult,
                             QString &progressText) = 0;
};

class XmodemSendHook
{
public:
    virtual ~XmodemSendHook() = default;

    virtual int32_t SetXmodemSendData(const QByteArray &image) = 0;
    // One transfer step on all bytes received since the last one (they are consumed):
    // 201 nothing to send, 202 send the loaded packet, 203 complete, or a negative code.
    virtual int32_t Process_XMODEM_SEND(const QByteArray &received, bool &synchronised, int64_t &startTick) = 0;
    // The loaded packet's bytes; code -234 when the packet type is neither data nor EOT.
    virtual QByteArray LoadedPacket(int32_t &code) const = 0;
    virtual tXMODEM_SEND_INFO GetXmodemSendInfo() const = 0;
};

// Live values of the reader thread: the live-value command, the parsing of its answers and their
// display. Without a hook the thread polls the plain live-value command of the settings and drops
// the answers.
class LiveValueHook
{
public:
    virtual ~LiveValueHook() = default;
    // Builds the live-value command (for Modbus also the value entries of the settings).
    virtual void InitDefaultCmd4InstValues(TInterpreterSettings &settings, TReaderCmd &defCmd) = 0;
    // A live-value answer arrived: parse its value part (for Modbus the values decoded into the
    // settings' register definitions), show and log the values. True when the answer reached the
    // value table: there are new values.
    virtual bool InstValuesReceived(const QByteArray &paraResult, const TInterpreterSettings &settings) = 0;
    // The live-value command failed: mark every value invalid and show that.
    virtual void InstValuesFailed() = 0;
};
