/*
 * Keeps a table widget in step with a list of search results that it reads but does not own.
 * ManageButtons is the meeting point: after the list changes it must be called, and it adds or
 * drops rows and has CreateRowButtons fill them. The button pointers in m_buttons run parallel to
 * the table rows, while the widgets themselves belong to the table's cells. A click goes from the
 * button's stored row text to one of the signals, carrying the row index.
 */
#include "app/TResultsGrid.h"

#include "app/SearchResultRows.h"
#include "app/TResultsGridDelegate.h"
#include "ui/TMyButton.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

constexpr int kButtonHeight = 30;

}  // namespace

TResultsGrid::TResultsGrid(QTableWidget *grid, const QList<TAutoDetectDevPara> *rows,
                           std::function<bool()> comInterface, QObject *parent)
    : QObject(parent), m_grid(grid), m_rows(rows)
{
    // The table does not take ownership of an item delegate, so it is parented to this object.
    m_delegate = new TResultsGridDelegate(rows, std::move(comInterface), this);
    m_grid->setItemDelegate(m_delegate);
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setFocusPolicy(Qt::NoFocus);
    // Per-item scrolling makes the scroll bar count rows. The wheel handling in eventFilter
    // depends on it, as it adds or subtracts 1 to move by one row.
    m_grid->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->verticalHeader()->setDefaultSectionSize(TResultsGridDelegate::RowHeight());
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_viewport = m_grid->viewport();
    // Wheel events over a scroll area arrive at its viewport, so the filter sits there and not on
    // the table.
    m_viewport->installEventFilter(this);
}

// The target signal is passed as a member pointer, so one click handler serves all kinds of
// button. The row is read from sFctName at the moment of the click, and text that is not a number
// emits nothing.
TMyButton *TResultsGrid::MakeButton(const QString &caption, int row, void (TResultsGrid::*signal)(int),
                                    QWidget *parent)
{
    auto *button = new TMyButton(caption, parent);
    button->sFctName = QString::number(row);
    button->setFixedSize(button->fontMetrics().horizontalAdvance(QStringLiteral("  ") + caption + QStringLiteral("  ")),
                         kButtonHeight);
    // Buttons made while the grid is disabled start out disabled too; SetButtonsEnabled releases
    // them later.
    button->setEnabled(m_enabled);
    connect(button, &QPushButton::clicked, this, [this, button, signal] {
        bool ok = false;
        const int index = button->sFctName.toInt(&ok);
        if (ok)
            emit(this->*signal)(index);
    });
    return button;
}

// The stretches share the height the buttons leave over. In a cell 180 high, two buttons of 30
// leave 120, so three gaps of 40; a single button gets 75 above and below. The cell becomes the
// parent of the buttons, which were created without one.
QWidget *TResultsGrid::ButtonCell(const QList<TMyButton *> &buttons)
{
    // Equal gaps above, between and below the buttons, centred across the cell.
    auto *cell = new QWidget;
    cell->setAutoFillBackground(false);
    auto *layout = new QVBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addStretch(1);
    for (TMyButton *b : buttons) {
        b->setParent(cell);
        layout->addWidget(b, 0, Qt::AlignHCenter);
        layout->addStretch(1);
    }
    return cell;
}

// Builds both button cells of one row, which must already exist in the table. The row is either
// one that has buttons, whose entry is replaced, or exactly the next one: with three entries
// stored, only row 3 may be added, or the list and the table drift apart.
void TResultsGrid::CreateRowButtons(int row)
{
    const TAutoDetectDevPara &record = m_rows->at(row);
    RowButtons b;
    b.pdf = MakeButton(QStringLiteral("PDF"), row, &TResultsGrid::PdfButtonClick, nullptr);
    b.webPdf = MakeButton(QStringLiteral("WEB PDF"), row, &TResultsGrid::PdfWebButtonClick, nullptr);
    b.terminal = MakeButton(QStringLiteral("Terminal"), row, &TResultsGrid::TerminalButtonClick, nullptr);
    QList<TMyButton *> column3{b.terminal};
    if (IsVkrArticleNumber(record.sArtNo)) {
        b.config = MakeButton(QStringLiteral("Configuration"), row, &TResultsGrid::ConfigButtonClick, nullptr);
        column3.append(b.config);
    }
    // A cell widget set over an old one deletes the old one.
    m_grid->setCellWidget(row, 2, ButtonCell({b.pdf, b.webPdf}));
    m_grid->setCellWidget(row, 3, ButtonCell(column3));
    if (row < m_buttons.size())
        m_buttons[row] = b;
    else
        m_buttons.append(b);
}

// Growing from 3 to 5 results only builds rows 3 and 4, leaving existing buttons alone. Shrinking
// from 5 to 2 clears everything and builds both rows afresh.
void TResultsGrid::ManageButtons()
{
    const int count = int(m_rows->size());
    // Rows emptied (a new search), or the grid emptied behind our back (the window's
    // re-initialisation): the buttons went with the rows.
    if (count < m_buttons.size() || m_grid->rowCount() != m_buttons.size()) {
        // The table gives up its cell widgets with the rows, so the stored pointers must be
        // dropped in the same step.
        m_grid->setRowCount(0);
        m_buttons.clear();
    }
    m_grid->setRowCount(count);
    for (int r = 0; r < m_buttons.size(); ++r) {
        // A row replaced by one of the other kind gets its own buttons.
        if ((m_buttons[r].config != nullptr) != IsVkrArticleNumber(m_rows->at(r).sArtNo))
            CreateRowButtons(r);
    }
    for (int r = int(m_buttons.size()); r < count; ++r) {
        m_grid->setRowHeight(r, TResultsGridDelegate::RowHeight());
        CreateRowButtons(r);
    }
    // A record changed in place does not notify the table, so the repaint is requested here.
    m_grid->viewport()->update();
}

// The state is kept as well as applied, since MakeButton reads it for rows added later.
void TResultsGrid::SetButtonsEnabled(bool enabled)
{
    m_enabled = enabled;
    for (const RowButtons &b : m_buttons)
        for (TMyButton *button : {b.pdf, b.webPdf, b.terminal, b.config})
            if (button)
                button->setEnabled(enabled);
}

TMyButton *TResultsGrid::RowButton(Button kind, int row) const
{
    if (row < 0 || row >= m_buttons.size())
        return nullptr;
    const RowButtons &b = m_buttons[row];
    switch (kind) {
    case Button::Pdf: return b.pdf;
    case Button::WebPdf: return b.webPdf;
    case Button::Terminal: return b.terminal;
    case Button::Config: return b.config;
    }
    return nullptr;
}

bool TResultsGrid::eventFilter(QObject *watched, QEvent *event)
{
    // Compared with the viewport kept at the start: the grid may already be half destroyed when its
    // viewport's last events arrive.
    if (event->type() == QEvent::Wheel && watched == m_viewport) {
        // One row per wheel step.
        const auto *wheel = static_cast<QWheelEvent *>(event);
        QScrollBar *bar = m_grid->verticalScrollBar();
        // Only the sign counts: 120 and 240 both move one row. A purely horizontal movement gives
        // 0 and moves nothing.
        const int delta = wheel->angleDelta().y();
        if (delta < 0)
            bar->setValue(bar->value() + 1);
        else if (delta > 0)
            bar->setValue(bar->value() - 1);
        // Swallowing the event keeps the table from scrolling a second time by its own step.
        return true;
    }
    return QObject::eventFilter(watched, event);
}
