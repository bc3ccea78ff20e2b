#pragma once
// The terminal's controls as outputs of its reader thread (the I/O data window has its own sink). Every call comes from the reader
// thread; each queues its work to the control's thread and returns at once, and work queued for
// a control that has gone is dropped.

#include "interpreter/ReaderSinks.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>

class MemoLogSink : public CommandLogSink
{
public:
    explicit MemoLogSink(QPlainTextEdit *memo) : m_memo(memo) {}
    void AddLine(const QString &line) override;
    void AppendText(const QString &text) override;

private:
    QPointer<QPlainTextEdit> m_memo;
};

class LabelCaptionSink : public InterfaceLabelSink
{
public:
    explicit LabelCaptionSink(QLabel *label) : m_label(label) {}
    void SetCaption(const QString &caption) override;

private:
    QPointer<QLabel> m_label;
};

// The thread's notices go to the prompts, on the main thread.
class PromptMessageSink : public ReaderMessageSink
{
public:
    explicit PromptMessageSink(QObject *context) : m_context(context) {}
    void ShowMessage(const QString &text) override;

private:
    QPointer<QObject> m_context;
};
