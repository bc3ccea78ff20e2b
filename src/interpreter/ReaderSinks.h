#pragma once
#include "core/TypesUnit.h"
#include "interpreter/LiveValues.h"
#include "interpreter/ReaderCmd.h"

#include <QColor>
#include <QList>
#include <QString>

// Where a reader thread's output goes. The windows implement these on their controls; every call
// comes from the reader thread and must not block on the main thread: implementations queue the
// work there (QMetaObject::invokeMethod with a queued connection) and return at once. A window
// hands in only the controls it has; a missing one is a null pointer.

// The terminal's command log memo.
class CommandLogSink
{
public:
    virtual ~CommandLogSink() = default;
    virtual void AddLine(const QString &line) = 0;
    // Text appended to the end of the memo without a line break of its own, then scrolled to the
    // end, all in one update (an ASCII instrument's own line ends show).
    virtual void AppendText(const QString &text) = 0;
};

// One piece of formatted text for a pane of the I/O data window.
struct IoMonitorSegment
{
    enum class Pane { Text, Hex };
    Pane pane = Pane::Text;
    QString text;
    bool bold = false;
    int pointSize = 10;
    QColor color;
};

// The I/O data window's text pane and, when handed in, its hexadecimal pane. Before adding one
// call's segments the implementation cuts each pane back (IoMonitorLinesToDelete) as one range delete.
class IoMonitorSink
{
public:
    virtual ~IoMonitorSink() = default;
    virtual bool HasHexPane() const = 0;
    virtual void AddSegments(const QList<IoMonitorSegment> &segments) = 0;
};

// The interface label ("Schnittstelle: ...").
class InterfaceLabelSink
{
public:
    virtual ~InterfaceLabelSink() = default;
    virtual void SetCaption(const QString &caption) = 0;
};

// Message boxes and other notices of the thread (an unhandled exception).
class ReaderMessageSink
{
public:
    virtual ~ReaderMessageSink() = default;
    virtual void ShowMessage(const QString &text) = 0;
};

// Live values and firmware progress; the live-value grid and chart and the terminal implement it.
class ReaderLiveValueSink
{
public:
    virtual ~ReaderLiveValueSink() = default;
    virtual void XmodemProgress(const tXMODEM_SEND_INFO &info) = 0;
    // A copy of the value table after each live-value poll (and its rows after Init). An
    // implementation that has not shown the last copy yet replaces it (LiveValueMailbox).
    virtual void ShowInstValues(const TInstValuesUpdate &update) { (void)update; }
};

struct ReaderControls
{
    CommandLogSink *commandLog = nullptr;
    IoMonitorSink *ioMonitor = nullptr;
    InterfaceLabelSink *label = nullptr;
    ReaderMessageSink *messages = nullptr;
    ReaderLiveValueSink *liveValues = nullptr;
};
