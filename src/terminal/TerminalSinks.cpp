#include "terminal/TerminalSinks.h"

#include "app/Prompts.h"
#include "interpreter/ReaderOutput.h"
#include "terminal/TerminalRules.h"

#include <QLabel>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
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

// Cuts the pane back at the top in one edit before more is added.
void trimPane(QPlainTextEdit *edit)
{
    const int remove = IoMonitorLinesToDelete(edit->document()->blockCount());
    if (remove <= 0)
        return;
    QTextCursor cursor(edit->document());
    cursor.movePosition(QTextCursor::Start);
    cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, remove);
    cursor.removeSelectedText();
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

void IoPanesSink::AddSegments(const QList<IoMonitorSegment> &segments)
{
    QPointer<QPlainTextEdit> text = m_text;
    QPointer<QPlainTextEdit> hexPane = m_hex;
    QObject *context = text ? text.data() : hexPane.data();
    if (!context)
        return;
    QMetaObject::invokeMethod(
        context, [text, hexPane, segments] {
            if (text)
                trimPane(text);
            if (hexPane)
                trimPane(hexPane);
            for (const IoMonitorSegment &s : segments) {
                QPlainTextEdit *pane = s.pane == IoMonitorSegment::Pane::Hex ? hexPane.data() : text.data();
                if (!pane)
                    continue;
                QTextCharFormat format;
                format.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
                format.setFontPointSize(s.pointSize);
                if (s.color.isValid())
                    format.setForeground(s.color);
                appendAtEnd(pane, s.text, format);
            }
            if (text)
                scrollToEnd(text);
            if (hexPane)
                scrollToEnd(hexPane);
        },
        Qt::QueuedConnection);
}
