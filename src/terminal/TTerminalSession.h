#pragma once
#include "comm/LinkClock.h"
#include "interpreter/InterpreterSettings.h"
#include "interpreter/LiveValueEngine.h"
#include "interpreter/ReaderCmd.h"
#include "interpreter/ReaderSinks.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

class ReaderThread;
class TMyComObject;

// The terminal's link to its instrument and its command pump, without widgets: one command at a
// time goes to the link's reader thread, either typed by the user or taken from a queued sequence
// (protocol switch, firmware update) with a pause between its commands. The window shows what a
// finished command brought.
class TTerminalSession
{
public:
    // Pause between the commands of a queued sequence.
    static constexpr int kQueuedCmdPauseMs = 500;

    TTerminalSession();
    ~TTerminalSession();

    // Creates the link for the interface string and opens it; false (and no link) when it fails.
    bool OpenLink(const QString &sInterface);
    // Starts the reader thread on the open link.
    void StartReader(const TInterpreterSettings &settings, const ReaderControls &controls, bool bGerman,
                     bool bBinaryView, bool bIoLog);
    // Ends the reader thread, then frees the link.
    void CloseLink();
    ReaderThread *Reader() const { return DeviceReaderThread.get(); }
    // The reader thread's live values: chart switches and the log of the live-value windows.
    LiveValueEngine &LiveValues() { return m_liveValues; }

    // Hands a command to the pump; nothing while one is pending.
    bool Post(const QString &sCmd);
    bool CommandPending() const { return bNewDeviceCmd; }
    // Forgets a pending command (the window closes).
    void DropPending() { bNewDeviceCmd = false; }
    TReaderCmd &Command() { return DevCmd; }
    const TReaderCmd &Command() const { return DevCmd; }

    // Queued sequences: entry k of the three lists belongs to one command; the error key decides
    // whether its failure is reported.
    void QueueCommand(const QString &sCmd, int32_t iInterpreterType, const QString &sErrorKey);
    void StartCommandSequence();
    void ClearQueue();
    // The error key of the command in flight, empty outside a sequence.
    QString CurrentErrorKey() const;
    // One pump step: true when the pending command finished now; Command() holds its result.
    bool CollectFinished();
    // After a finished command: the next queued command is pending (true), or the sequence is
    // over and nothing is pending (false).
    bool TakeNextQueuedCmd();

    void SetClock(LinkClock clock) { m_clock = std::move(clock); }
    const LinkClock &Clock() const { return m_clock; }
    // The next command is posted no earlier than ms from now (in place of a sleep).
    void HoldPostsFor(int ms) { m_nextPostNotBeforeMs = m_clock.nowMs() + ms; }

private:
    std::unique_ptr<TMyComObject> Device;
    LiveValueEngine m_liveValues;  // outlives the thread that calls it
    std::unique_ptr<ReaderThread> DeviceReaderThread;
    TReaderCmd DevCmd;
    bool bNewDeviceCmd = false;
    QStringList slSwitchInterpreter;
    QStringList slSwitchInterpreterUsedIntType;
    QStringList slSwitchInterpreterSuppressErrors;
    LinkClock m_clock = LinkClock::System();
    // A queued command is posted no earlier than this (steady ms); replaces a sleep.
    int64_t m_nextPostNotBeforeMs = 0;
};
