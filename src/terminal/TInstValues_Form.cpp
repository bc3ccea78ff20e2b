/*
 * Shows live measured values in a three-column grid (name, value, and unit or status) and hands
 * every update on to a chart when one is set. Updates come in through m_mailbox, whose callback
 * runs UpdateInstVal. An update marked layoutChanged goes through layoutRows first, which sets the
 * row count, the column widths and the status row that later updates rely on. User actions run the
 * other way: the context menu and the log file commands call into the engine held in m_source, and
 * leave it alone while that is null.
 */
#include "terminal/TInstValues_Form.h"

#include "interpreter/LiveValueEngine.h"
#include "interpreter/LiveValueText.h"
#include "terminal/TIO_Data_Form.h"
#include "ui/Language.h"
#include "ui/Prompts.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Pixels added to a measured text width when layoutRows sizes the columns.
constexpr int kPadding = 10;
constexpr int kCellMargin = 3;
constexpr int kRowHeightOnDoubleClick = 24;
const char *const kSampleValue = " 24.03.2013 15:33:33 ";

// Draws each cell narrowed by 3 pixels on either side, as the value grid always did.
class CellMarginDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem o = option;
        // Shrinking the rectangle before the base class paints narrows the background as well as
        // the text: a cell 100 pixels wide is painted 94 wide.
        o.rect.adjust(kCellMargin, 0, -kCellMargin, 0);
        QStyledItemDelegate::paint(painter, o, index);
    }
};

// The width a cell needs to show text in font whole: what the style gives the item text, the
// delegate's margins and the grid line.
int FittingCellWidth(const QTableWidget *grid, const QString &text, const QFont &font)
{
    QStyleOptionViewItem option;
    option.initFrom(grid);
    // These must follow initFrom, which fills in the grid's own font metrics and would otherwise
    // overwrite the ones for the font asked for.
    option.font = font;
    option.fontMetrics = QFontMetrics(font);
    option.text = text;
    // Without HasDisplay the style leaves the text out of its size calculation.
    option.features = QStyleOptionViewItem::HasDisplay;
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    const int content = grid->style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), grid).width();
    // With the grid shown, a content width of 80 gives 80 + 6 + 1 = 87.
    return content + 2 * kCellMargin + (grid->showGrid() ? 1 : 0);
}

// Returns the item of a cell, creating it on first use, so callers never get null. The row and
// column must lie inside the grid, which takes ownership of the new item. The flags leave out
// editing, so the cells are read-only.
QTableWidgetItem *CellAt(QTableWidget *grid, int row, int col)
{
    QTableWidgetItem *item = grid->item(row, col);
    if (!item) {
        item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        grid->setItem(row, col, item);
    }
    return item;
}

}  // namespace

TInstValues_Form::TInstValues_Form(QWidget *parent)
    : QWidget(parent, Qt::Window),
      m_mailbox(this, [this](const TInstValuesUpdate &u) { UpdateInstVal(u); })
{
    setObjectName(QStringLiteral("InstValues_Form"));
    setWindowTitle(tr("Messwerte"));
    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    InstVal_StringGrid = new QTableWidget(0, 3, GroupBox1);
    InstVal_StringGrid->setObjectName(QStringLiteral("InstVal_StringGrid"));
    InstVal_StringGrid->horizontalHeader()->hide();
    InstVal_StringGrid->verticalHeader()->hide();
    InstVal_StringGrid->setItemDelegate(new CellMarginDelegate(InstVal_StringGrid));
    // Needed for customContextMenuRequested to be emitted, which the handler below uses to fill in
    // the menu before it opens.
    InstVal_StringGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    InstVal_StringGrid->setWordWrap(false);
    LogFile_Button = new QPushButton(tr("Logdatei"), this);
    LogFile_Button->setObjectName(QStringLiteral("LogFile_Button"));
    Enable_Graphic_CheckBox = new QCheckBox(tr("Grafik aktivieren"), this);
    Enable_Graphic_CheckBox->setObjectName(QStringLiteral("Enable_Graphic_CheckBox"));
    InstValues_PopupMenu = new QMenu(this);
    InstValues_PopupMenu->setObjectName(QStringLiteral("InstValues_PopupMenu"));
    Logdatei1 = InstValues_PopupMenu->addAction(tr("Logdatei"));
    Logdatei1->setObjectName(QStringLiteral("Logdatei1"));
    AddSeries = InstValues_PopupMenu->addAction(QStringLiteral(" "));
    AddSeries->setObjectName(QStringLiteral("AddSeries"));

    auto *groupLayout = new QVBoxLayout(GroupBox1);
    groupLayout->addWidget(InstVal_StringGrid);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(LogFile_Button);
    buttons->addWidget(Enable_Graphic_CheckBox);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addLayout(buttons);

    connect(LogFile_Button, &QPushButton::clicked, this, &TInstValues_Form::LogFile_ButtonClick);
    connect(Logdatei1, &QAction::triggered, this, &TInstValues_Form::Logdatei1Click);
    connect(AddSeries, &QAction::triggered, this, &TInstValues_Form::AddSeriesClick);
    connect(Enable_Graphic_CheckBox, &QCheckBox::toggled, this, &TInstValues_Form::GraphicEnabled);
    // The row becomes -1 when there is no current cell, hence the range check in the double-click
    // handler.
    connect(InstVal_StringGrid, &QTableWidget::currentCellChanged, this,
            [this](int row) { iPruefling_Messwerte_Row = row; });
    connect(InstVal_StringGrid, &QTableWidget::cellDoubleClicked, this, [this] {
        if (iPruefling_Messwerte_Row >= 0 && iPruefling_Messwerte_Row < InstVal_StringGrid->rowCount())
            InstVal_StringGrid->setRowHeight(iPruefling_Messwerte_Row, kRowHeightOnDoubleClick);
    });
    connect(InstVal_StringGrid, &QTableWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        // The entry's text must be set before the menu pops up. The position is in viewport
        // coordinates, so it is mapped through the viewport and not the grid.
        PrepareContextMenu(pos);
        InstValues_PopupMenu->popup(InstVal_StringGrid->viewport()->mapToGlobal(pos));
    });
    RetranslateUi();
}

void TInstValues_Form::SetSource(LiveValueEngine *engine)
{
    m_source = engine;
}

void TInstValues_Form::closeEvent(QCloseEvent *event)
{
    // Closing the window also switches the graphic off: unchecking emits toggled, which is
    // connected to GraphicEnabled. Nothing is emitted if the box was already unchecked.
    Enable_Graphic_CheckBox->setChecked(false);
    QWidget::closeEvent(event);
}

void TInstValues_Form::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_source)
        Realign();
}

void TInstValues_Form::Realign()
{
    // A negative width counts as not set, and that column keeps the width it has.
    for (int c = 0; c < 3; ++c)
        if (m_columnWidths[c] >= 0)
            InstVal_StringGrid->setColumnWidth(c, m_columnWidths[c]);
}

// Rebuilds the rows for a new set of values and works out column widths from the texts in the
// update. The widths are stored so that Realign can apply them again after a resize.
void TInstValues_Form::layoutRows(const TInstValuesUpdate &u)
{
    QTableWidget *grid = InstVal_StringGrid;
    // This deletes the items with their fonts and colours, which is why the loop at the end
    // formats every cell afresh.
    grid->clearContents();
    grid->setRowCount(int(u.values.size()));
    m_statusRow = u.statusRow;
    QFont bold = grid->font();
    bold.setBold(true);
    const QFontMetrics boldMetrics(bold);
    const QFontMetrics metrics(grid->font());
    int nameWidth = 0;
    int unitWidth = 0;
    for (const TInstMeasVal &v : u.values) {
        // Names are drawn bold, so they are measured bold. The larger of two measures wins: a text
        // of 70 gives 80 with padding, but if the style asks for 87 the column gets 87.
        nameWidth = std::max({nameWidth, boldMetrics.horizontalAdvance(v.sBezeichner) + kPadding,
                              FittingCellWidth(grid, v.sBezeichner, bold)});
        unitWidth = std::max(unitWidth, metrics.horizontalAdvance(v.sPreText + QLatin1Char(' ')));
    }
    // Status names share the third column with the units, so the widest of both decides: units up
    // to 30 and a status of 62 give 62 + 10 = 72.
    for (const TStatusConfig &s : u.status)
        unitWidth = std::max(unitWidth, metrics.horizontalAdvance(s.sBezeichnung + QStringLiteral("    ")));
    m_columnWidths[0] = nameWidth;
    // Measured from a fixed sample, so the value column does not depend on the current values.
    m_columnWidths[1] = metrics.horizontalAdvance(QLatin1String(kSampleValue)) + kPadding;
    m_columnWidths[2] = unitWidth + kPadding;
    Realign();
    const QColor face = palette().color(QPalette::Button);
    for (int r = 0; r < grid->rowCount(); ++r) {
        QTableWidgetItem *name = CellAt(grid, r, 0);
        name->setFont(bold);
        name->setBackground(face);
        name->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        QTableWidgetItem *value = CellAt(grid, r, 1);
        value->setBackground(Qt::white);
        value->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QTableWidgetItem *unit = CellAt(grid, r, 2);
        unit->setBackground(face);
        unit->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    grid->show();
}

void TInstValues_Form::UpdateInstVal(const TInstValuesUpdate &u)
{
    // Must come first, because the loop below uses the row count and m_statusRow set there.
    if (u.layoutChanged)
        layoutRows(u);
    QTableWidget *grid = InstVal_StringGrid;
    const QLocale locale;
    // Both limits are checked because an update without layoutChanged may hold more or fewer
    // values than the grid has rows.
    for (int r = 0; r < grid->rowCount() && r < u.values.size(); ++r) {
        const TInstMeasVal &v = u.values[r];
        QTableWidgetItem *value = CellAt(grid, r, 1);
        value->setForeground(v.bValid ? QColor(Qt::darkGreen) : QColor(Qt::red));
        CellAt(grid, r, 0)->setText(v.sBezeichner);
        const QString text = InstValDisplayText(v, locale);
        // A null text keeps the value shown before, while an empty but non-null one clears the
        // cell. The colour follows bValid in either case.
        if (!text.isNull())
            value->setText(text);
        if (r == m_statusRow) {
            // Several lines: one status name per line.
            QString status = InstValStatusText(v, u.status);
            status.replace(QLatin1String("\r\n"), QLatin1String("\n"));
            CellAt(grid, r, 2)->setText(status);
            // Fits the height to the current number of status lines on every update, replacing any
            // height set by a double-click on this row.
            grid->resizeRowToContents(r);
        } else {
            CellAt(grid, r, 2)->setText(v.sPreText);
        }
    }
    if (m_chart)
        m_chart->AddInstValues(u);
}

// Puts the name from the clicked row into the menu entry, whichever column was hit. A click
// outside the rows or columns gives a single blank instead.
void TInstValues_Form::PrepareContextMenu(const QPoint &pos)
{
    const int row = InstVal_StringGrid->rowAt(pos.y());
    const QTableWidgetItem *name = row >= 0 ? InstVal_StringGrid->item(row, 0) : nullptr;
    AddSeries->setText(name && InstVal_StringGrid->columnAt(pos.x()) >= 0 ? name->text() : QStringLiteral(" "));
}

void TInstValues_Form::AddSeriesClick()
{
    if (!m_source)
        return;
    QString name = AddSeries->text();
    // Qt reads an ampersand in an action's text as a shortcut marker, so the first one is taken
    // out before the text serves as a name: "&Druck" becomes "Druck".
    const qsizetype amp = name.indexOf(QLatin1Char('&'));
    if (amp >= 0)
        name.remove(amp, 1);
    m_source->EnableXYPlot4InstVal(name);
}

void TInstValues_Form::LogFile_ButtonClick()
{
    startLogFile();
}

void TInstValues_Form::Logdatei1Click()
{
    startLogFile();
}

// Shared by the button and the menu entry. The user is asked for a file name first; an empty
// answer or a null engine then ends it without a message. Only a failed start is reported, with
// the error text the engine filled in.
void TInstValues_Form::startLogFile()
{
    const QString chosen =
        Prompts().SaveFileName(tr("Logdatei speichern als..."), tr("Textdatei (*.txt)"), QString());
    if (chosen.isEmpty() || !m_source)
        return;
    QString error;
    if (!m_source->GenerateInstValLogFile(TIO_Data_Form::WithTxtExtension(chosen), error))
        Prompts().Message(QStringLiteral("Varek Device Utility"),
                          tr("Die Logdatei kann nicht geöffnet werden:") + QLatin1Char('\n') + error,
                          IPrompts::Icon::Error);
}

void TInstValues_Form::RetranslateUi()
{
    RetranslateFormTexts(this);
}

void TInstValues_Form::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    QWidget::changeEvent(event);
}
