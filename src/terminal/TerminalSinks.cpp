/*
 * Passes the reader thread's output to the terminal's widgets and message prompts through one
 * helper, PostIfAlive. Each sink wraps its widget update in a lambda, which the event loop of the
 * target's thread runs later.
 */
#include "terminal/TerminalSinks.h"

#include "terminal/TIoDataPanesSink.h"
#include "terminal/TerminalRules.h"
#include "ui/Prompts.h"

#include <QLabel>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QTextCharFormat>

namespace {

// Queues work on target's thread; work for a target that has gone by then is dropped.
template <typename T, typename Work>
void PostIfAlive(const QPointer<T> &target, Work work)
{
    // Checked before posting because invokeMethod needs an existing object.
    if (!target)
        return;
    QMetaObject::invokeMethod(
        target.data(),
        [target, work] {
            // Checked again on delivery, as the target can be destroyed while the call waits in
            // the queue.
            if (target)
                work(target.data());
        },
        Qt::QueuedConnection);
}

}  // namespace

void MemoLogSink::AddLine(const QString &line)
{
    // The text is captured by value, since the caller's reference may be gone when the lambda
    // runs.
    PostIfAlive(m_memo, [line](QPlainTextEdit *memo) { memo->appendPlainText(line); });
}

void MemoLogSink::AppendText(const QString &text)
{
    PostIfAlive(m_memo, [text](QPlainTextEdit *memo) {
        AppendToPane(memo, text, QTextCharFormat());
        ScrollPaneToEnd(memo);
    });
}

void LabelCaptionSink::SetCaption(const QString &caption)
{
    PostIfAlive(m_label, [caption](QLabel *label) { label->setText(caption); });
}

void PromptMessageSink::ShowMessage(const QString &text)
{
    // The context object is not used by the work; it only determines the thread and whether the
    // message is still shown.
    PostIfAlive(m_context, [text](QObject *) {
        Prompts().Message(QLatin1String(kTerminalCaption), text, IPrompts::Icon::Error);
    });
}
