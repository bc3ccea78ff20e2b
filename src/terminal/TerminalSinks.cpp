#include "terminal/TerminalSinks.h"

#include "app/Prompts.h"
#include "terminal/TerminalRules.h"

#include <QLabel>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>

namespace {

void appendAtEnd(QPlainTextEdit *edit, const QString &text, const QTextCharFormat &format)
{
    QTextCursor cursor(edit->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text, format);
}

void scrollToEnd(QPlainTextEdit *edit)
{
    edit->verticalScrollBar()->setValue(edit->verticalScrollBar()->maximum());
}

}  // namespace

void MemoLogSink::AddLine(const QString &line)
{
    QPointer<QPlainTextEdit> memo = m_memo;
    if (!memo)
        return;
    QMetaObject::invokeMethod(
        memo, [memo, line] {
            if (memo)
                memo->appendPlainText(line);
        },
        Qt::QueuedConnection);
}

void MemoLogSink::AppendText(const QString &text)
{
    QPointer<QPlainTextEdit> memo = m_memo;
    if (!memo)
        return;
    QMetaObject::invokeMethod(
        memo, [memo, text] {
            if (!memo)
                return;
            appendAtEnd(memo, text, QTextCharFormat());
            scrollToEnd(memo);
        },
        Qt::QueuedConnection);
}

void LabelCaptionSink::SetCaption(const QString &caption)
{
    QPointer<QLabel> label = m_label;
    if (!label)
        return;
    QMetaObject::invokeMethod(
        label, [label, caption] {
            if (label)
                label->setText(caption);
        },
        Qt::QueuedConnection);
}

void PromptMessageSink::ShowMessage(const QString &text)
{
    QPointer<QObject> context = m_context;
    if (!context)
        return;
    QMetaObject::invokeMethod(
        context, [text] { Prompts().Message(QLatin1String(kTerminalCaption), text, IPrompts::Icon::Error); },
        Qt::QueuedConnection);
}
