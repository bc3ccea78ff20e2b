/*
 * Carries formatted output from a reader thread into two text panes. AddSegments packs guarded
 * pane pointers and a copy of the segments into a functor and queues it to the panes' thread,
 * where the panes are trimmed, then filled, then scrolled to the end.
 */
#include "terminal/TIoDataPanesSink.h"

#include "interpreter/ReaderOutput.h"

#include <QMetaObject>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

namespace {

// Cuts the pane back at the top in one edit before more is added.
void trimPane(QPlainTextEdit *edit)
{
    const int remove = IoMonitorLinesToDelete(edit->document()->blockCount());
    if (remove <= 0)
        return;
    QTextCursor cursor(edit->document());
    cursor.movePosition(QTextCursor::Start);
    // The selection ends at the start of block number "remove", so it includes the line breaks:
    // with 3, blocks 0 to 2 go and block 3 becomes the first.
    cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, remove);
    cursor.removeSelectedText();
}

}  // namespace

void AppendToPane(QPlainTextEdit *pane, const QString &text, const QTextCharFormat &format)
{
    QTextCursor cursor(pane->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text, format);
}

void ScrollPaneToEnd(QPlainTextEdit *pane)
{
    pane->verticalScrollBar()->setValue(pane->verticalScrollBar()->maximum());
}

// The flag is fixed here, so HasHexPane can answer a reader thread without touching the pane, even
// after the pane is gone.
TIoDataPanesSink::TIoDataPanesSink(QPlainTextEdit *textPane, QPlainTextEdit *hexPane)
    : m_text(textPane), m_hex(hexPane), m_hasHex(hexPane != nullptr)
{
}

void TIoDataPanesSink::AddSegments(const QList<IoMonitorSegment> &segments)
{
    QPointer<QPlainTextEdit> text = m_text;
    QPointer<QPlainTextEdit> hexPane = m_hex;
    // Either living pane can serve as context, which requires both to live in the same thread; Qt
    // drops the queued call if the context is destroyed first.
    QObject *context = text ? static_cast<QObject *>(text.data()) : hexPane.data();
    if (!context)
        return;
    QMetaObject::invokeMethod(
        context,
        [text, hexPane, segments] {
            for (QPlainTextEdit *pane : {text.data(), hexPane.data()})
                if (pane)
                    trimPane(pane);
            for (const IoMonitorSegment &s : segments) {
                QPlainTextEdit *pane = s.pane == IoMonitorSegment::Pane::Hex ? hexPane.data() : text.data();
                if (!pane)
                    continue;
                QTextCharFormat format;
                format.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
                format.setFontPointSize(s.pointSize);
                // An invalid colour leaves the foreground unset, so the pane's own text colour
                // applies.
                if (s.color.isValid())
                    format.setForeground(s.color);
                AppendToPane(pane, s.text, format);
            }
            for (QPlainTextEdit *pane : {text.data(), hexPane.data()})
                if (pane)
                    ScrollPaneToEnd(pane);
        },
        Qt::QueuedConnection);
}
