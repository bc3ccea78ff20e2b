#pragma once
#include "interpreter/ReaderSinks.h"

#include <QPointer>

class QPlainTextEdit;
class QString;
class QTextCharFormat;

// Pane edits shared by the windows that show a reader thread's output; main thread only.
void AppendToPane(QPlainTextEdit *pane, const QString &text, const QTextCharFormat &format);
void ScrollPaneToEnd(QPlainTextEdit *pane);

// The I/O data window's two panes as the output of the search's reader threads. Every call comes
// from a reader thread; it queues the work to the panes' thread and returns at once, and work
// queued for a pane that has gone is dropped.
class TIoDataPanesSink : public IoMonitorSink
{
public:
    TIoDataPanesSink(QPlainTextEdit *textPane, QPlainTextEdit *hexPane);
    bool HasHexPane() const override { return m_hasHex; }
    void AddSegments(const QList<IoMonitorSegment> &segments) override;

private:
    QPointer<QPlainTextEdit> m_text;
    QPointer<QPlainTextEdit> m_hex;
    bool m_hasHex;
};
