/*
 * Measures a window and its child widgets against the screen and against the width of their texts,
 * and returns one readable line for each fault. ScreenFaults is the entry: it checks the frame and
 * caption first, then buttons, labels, combo boxes and column headers, using the small helpers
 * above it. Nothing is changed or laid out here, so the window must be shown and have its final
 * size before the call. ShowsWholeText stands apart, for tests that name a single edit.
 */
#pragma once
// What a user on a 1280x800 laptop would see: a window's frame and its buttons on the screen, and
// no caption, label or column title cut short at the size the window has.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTableWidget>
#include <QTreeWidget>
#include <QWidget>

#include <initializer_list>

namespace screen_checks {

// Leaves out space the desktop reserves, such as a task bar. It looks at the primary screen only
// and needs a running application object.
inline QRect Available()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// Falls back to the class name, so that a widget without an object name can still be found from
// the fault text.
inline QString NameOf(const QWidget *w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// Shown and not scrolled out of sight on purpose: a control inside a scroll area is reached by
// scrolling.
inline bool InScrollArea(const QWidget *w)
{
    // Climbs to the window but does not look beyond it. Only a QScrollArea counts; tables and
    // trees scroll as well but are of another class.
    for (const QWidget *p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (qobject_cast<const QScrollArea *>(p))
            return true;
    return false;
}

// A title bar holds the caption in a bold font beside the icon and three buttons.
inline int CaptionWidthNeeded(const QWidget *window)
{
    QFont bold = QApplication::font();
    bold.setBold(true);
    // Four places of 24 pixels, 96 in all: a caption 200 pixels wide needs a frame of 296.
    constexpr int kIconAndButtons = 4 * 24;
    return QFontMetrics(bold).horizontalAdvance(window->windowTitle()) + kIconAndButtons;
}

// The style's margin counts on both sides, plus 4 pixels of reserve: a text of 50 with a margin of
// 4 needs 50 + 8 + 4 = 62.
inline int HeaderWidthNeeded(const QHeaderView *header, const QString &text, const QFont &font)
{
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    return QFontMetrics(font).horizontalAdvance(text) + 2 * margin + 4;
}

// The titles come through titleOf because table and tree keep them, and their fonts, in different
// places. Faults are appended, so one list can pass through several calls.
inline void CheckHeader(QStringList &faults, const QWidget *view, const QHeaderView *header,
                        const std::function<std::pair<QString, QFont>(int)> &titleOf)
{
    // A header counts as visible only when its window is shown as well. In a window not yet shown
    // its columns would pass unchecked.
    if (!header || !header->isVisible())
        return;
    for (int i = 0; i < header->count(); ++i) {
        // A column that is hidden or has no width shows no title that could be cut.
        if (header->isSectionHidden(i) || header->sectionSize(i) == 0)
            continue;
        const auto [text, font] = titleOf(i);
        if (text.isEmpty())
            continue;
        const int needed = HeaderWidthNeeded(header, text, font);
        if (header->sectionSize(i) < needed)
            faults << QStringLiteral("%1: column \"%2\" %3 < %4").arg(NameOf(view), text).arg(header->sectionSize(i)).arg(needed);
    }
}

// The faults a user would see in the window as it stands now.
inline QStringList ScreenFaults(QWidget *window)
{
    // A button's face beside its text: frame and the least padding a style gives.
    constexpr int kButtonPadding = 8;
    QStringList faults;
    const QRect screen = Available();
    const QString name = NameOf(window);
    // The frame includes the title bar and borders, so a title bar pushed off the screen is found
    // too.
    if (!screen.contains(window->frameGeometry()))
        faults << QStringLiteral("%1: frame %2,%3 %4x%5 outside the screen")
                      .arg(name).arg(window->frameGeometry().x()).arg(window->frameGeometry().y())
                      .arg(window->frameGeometry().width()).arg(window->frameGeometry().height());
    if (!window->windowTitle().isEmpty() && window->frameGeometry().width() < CaptionWidthNeeded(window))
        faults << QStringLiteral("%1: caption \"%2\" cut at width %3").arg(name, window->windowTitle()).arg(window->width());
    for (QAbstractButton *b : window->findChildren<QAbstractButton *>()) {
        // The search also reaches children of dialogs that belong to this window; comparing
        // window() keeps those out. Buttons a tab bar makes for itself are skipped, as the bar
        // places them.
        if (!b->isVisibleTo(window) || b->window() != window || qobject_cast<QTabBar *>(b->parentWidget()))
            continue;
        const QRect global(b->mapToGlobal(QPoint(0, 0)), b->size());
        // Both rectangles are in screen coordinates, since geometry() of a top-level window is. A
        // button in a scroll area is spared this check but not the one on its text.
        if (!InScrollArea(b) && !(screen.contains(global) && window->geometry().contains(global)))
            faults << QStringLiteral("%1/%2 \"%3\" outside the window or the screen").arg(name, NameOf(b), b->text());
        QString text = b->text();
        // The '&' marks the shortcut letter and is not drawn, so it must not add to the width.
        text.remove(QLatin1Char('&'));
        const int needed = b->fontMetrics().horizontalAdvance(text) + kButtonPadding;
        if (!text.isEmpty() && b->width() < needed)
            faults << QStringLiteral("%1/%2 \"%3\" cut: %4 < %5").arg(name, NameOf(b), text).arg(b->width()).arg(needed);
    }
    for (QLabel *l : window->findChildren<QLabel *>()) {
        // A wrapping label grows in height instead of width, and one with a picture has no text to
        // measure.
        if (!l->isVisibleTo(window) || l->window() != window || l->wordWrap() || l->text().isEmpty() || !l->pixmap().isNull())
            continue;
        if (l->width() < l->sizeHint().width())
            faults << QStringLiteral("%1/%2 \"%3\" cut: %4 < %5").arg(name, NameOf(l), l->text()).arg(l->width()).arg(l->sizeHint().width());
    }
    for (QComboBox *c : window->findChildren<QComboBox *>()) {
        // An editable box is left out because its edit field can scroll. Of the others only the
        // current entry is measured, not the rest of the list.
        if (!c->isVisibleTo(window) || c->window() != window || c->isEditable() || c->currentText().isEmpty())
            continue;
        QStyleOptionComboBox opt;
        opt.initFrom(c);
        // Asks the style for the text field alone, without the frame and the arrow, which take a
        // different width in each style.
        const QRect text = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
        if (text.width() < c->fontMetrics().horizontalAdvance(c->currentText()))
            faults << QStringLiteral("%1/%2 \"%3\" cut").arg(name, NameOf(c), c->currentText());
    }
    for (QTableWidget *t : window->findChildren<QTableWidget *>())
        if (t->isVisibleTo(window) && t->window() == window)
            CheckHeader(faults, t, t->horizontalHeader(), [t](int i) {
                // A column may have no header item. It then yields an empty title, which
                // CheckHeader skips.
                const QTableWidgetItem *item = t->horizontalHeaderItem(i);
                return std::pair<QString, QFont>(item ? item->text() : QString(), item ? item->font() : t->horizontalHeader()->font());
            });
    // A hidden tree header is sorted out here, before its titles are asked for.
    for (QTreeWidget *t : window->findChildren<QTreeWidget *>())
        if (t->isVisibleTo(window) && t->window() == window && !t->isHeaderHidden())
            CheckHeader(faults, t, t->header(), [t](int i) {
                return std::pair<QString, QFont>(t->headerItem()->text(i), t->headerItem()->font(i));
            });
    return faults;
}

// An edit wide enough to show the whole of its text.
inline bool ShowsWholeText(const QLineEdit *edit)
{
    // ScreenFaults does not check line edits, since long text scrolls in them. The 8 pixels cover
    // frame and cursor: a text of 100 without margins needs a width of 108.
    const QMargins m = edit->textMargins();
    constexpr int kFrameAndCursor = 8;
    return edit->width() >= edit->fontMetrics().horizontalAdvance(edit->text()) + m.left() + m.right() + kFrameAndCursor;
}

}  // namespace screen_checks
