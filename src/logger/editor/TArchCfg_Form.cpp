/*
 * Shows computed archive shares as a grid with one interval box per archive, a pie and a footer
 * line. Fill is the one path that refreshes them: it computes m_shares from the channel list, then
 * grid, chart and footer read that result. A choice in a box goes to ComboBoxChange, which writes
 * into the channel list and starts Timer1; the timer then runs Fill again. bFilling separates the
 * program's own box changes from the user's, and bSelCellLocked is set from an accepted change
 * until the refill is through.
 */
#include "logger/editor/TArchCfg_Form.h"

#include "logger/editor/VkrArchiveIntervals.h"
#include "logger/model/VkrTables.h"
#include "ui/Language.h"
#include "ui/TextTableCombo.h"
#include "ui/WidgetCells.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPieSeries>
#include <QPieSlice>
#include <QSplitter>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int COL_NAME = 0;
constexpr int COL_INTERVAL = 1;
constexpr int COL_CONTENT = 2;
constexpr int REFILL_DELAY_MS = 1000;

QTableWidgetItem *CentredItem(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

// An in-grid interval box that knows its grid row.
class TStoreIntBox : public QComboBox
{
public:
    // The box carries its own row because currentIndexChanged delivers only the chosen index.
    explicit TStoreIntBox(int iRow) { fields.iRow = iRow; }
    TMyCBoxFields fields;
};

}  // namespace

TArchCfg_Form::TArchCfg_Form(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("ArchCfg_Form"));
    resize(760, 640);
    ArchCfg_StringGrid = new QTableWidget(1, 3, this);
    ArchCfg_StringGrid->setObjectName(QStringLiteral("ArchCfg_StringGrid"));
    ArchCfg_StringGrid->setFont(QFont(QStringLiteral("Tahoma"), 8));
    ArchCfg_StringGrid->verticalHeader()->hide();
    ArchCfg_StringGrid->setWordWrap(true);
    ArchCfg_StringGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QFont headerFont = ArchCfg_StringGrid->font();
    headerFont.setBold(true);
    ArchCfg_StringGrid->horizontalHeader()->setFont(headerFont);
    ArchCfg_StringGrid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    ArchCfg_StringGrid->horizontalHeader()->setStretchLastSection(true);
    // A selected cell reads as any other: black on white.
    QPalette gridPalette = ArchCfg_StringGrid->palette();
    gridPalette.setColor(QPalette::Highlight, Qt::white);
    gridPalette.setColor(QPalette::HighlightedText, Qt::black);
    ArchCfg_StringGrid->setPalette(gridPalette);
    // Rows at least as high as a line of the grid's font, and room for four of them.
    const int rowHeight = QFontMetrics(ArchCfg_StringGrid->font()).height() + 8;
    QHeaderView *rows = ArchCfg_StringGrid->verticalHeader();
    if (rowHeight < rows->defaultSectionSize())
        rows->setDefaultSectionSize(rowHeight);
    ArchCfg_StringGrid->setMinimumHeight(std::max(ArchCfg_StringGrid->minimumHeight(), 4 * rowHeight));

    auto *chart = new QChart;
    chart->legend()->hide();
    s = new QPieSeries(chart);
    s->setName(QStringLiteral("Chart Linie 1"));
    s->setPieSize(0.6);  // room for the two-line labels
    chart->addSeries(s);
    // Ownership passes along the chain: the chart takes the series and the view takes the chart,
    // so s is valid only as long as the view lives.
    ArchCfg_Chart = new QChartView(chart);
    ArchCfg_Chart->setObjectName(QStringLiteral("ArchCfg_Chart"));
    ArchCfg_Chart->setRenderHint(QPainter::Antialiasing);
    ArchCfg_Footer = new QLabel;
    ArchCfg_Footer->setObjectName(QStringLiteral("ArchCfg_Footer"));
    ArchCfg_Footer->setAlignment(Qt::AlignCenter);
    auto *chartPane = new QWidget;
    auto *chartLayout = new QVBoxLayout(chartPane);
    chartLayout->setContentsMargins(0, 0, 0, 4);
    chartLayout->addWidget(ArchCfg_Chart, 1);
    chartLayout->addWidget(ArchCfg_Footer);

    Splitter1 = new QSplitter(Qt::Vertical, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->addWidget(ArchCfg_StringGrid);
    Splitter1->addWidget(chartPane);
    // 260 and 380 share out the initial window height of 640.
    Splitter1->setSizes({260, 380});
    connect(Splitter1, &QSplitter::splitterMoved, this, &TArchCfg_Form::ScaleColSize);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Splitter1);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(REFILL_DELAY_MS);
    connect(Timer1, &QTimer::timeout, this, &TArchCfg_Form::Timer1Timer);
    // Together with the C locale this keeps numbers the same in every language: 1234.5 with two
    // decimals reads 1234.50, without a thousands separator.
    formatSettings.setNumberOptions(QLocale::OmitGroupSeparator);
    // Comes last because it writes into the grid header and the chart, which must exist by then.
    SetTexts();
}

void TArchCfg_Form::SetTexts()
{
    setWindowTitle(tr("Archivinformationen"));
    ArchCfg_StringGrid->setHorizontalHeaderLabels({tr("Archivname"), tr("Speicherintervall"), tr("Inhalt")});
    ArchCfg_Chart->chart()->setTitle(tr("Speicheraufteilung"));
}

// The list is kept by pointer and not owned. It has to outlive every later refill, since the timer
// and a language change read it again without asking the caller.
void TArchCfg_Form::SetChDescTab(tChannelDescList *pChDescList)
{
    if (pChDescList)
        pLocChDescList = pChDescList;
    Fill();
}

// Without a list the shares are empty, which clears the display. The guard spans the whole
// rebuild, because filling a box and setting its index both change the current index and would
// otherwise be taken for a user's choice and written back.
void TArchCfg_Form::Fill()
{
    m_shares = pLocChDescList ? ComputeArchShares(*pLocChDescList, IsGermanLanguage()) : TArchShares{};
    bFilling = true;
    FillGrid();
    FillChart();
    bFilling = false;
}

void TArchCfg_Form::FillGrid()
{
    QTableWidget *grid = ArchCfg_StringGrid;
    // One row stays below the header even without archives, as an empty row without a box.
    grid->setRowCount(0);
    // Going through 0 rows first discards all old items and boxes, so nothing is left over when
    // the number of archives shrinks. Two archives give two rows; none still gives one.
    grid->setRowCount(std::max<int>(1, static_cast<int>(m_shares.rows.size())));
    for (int r = 0; r < static_cast<int>(m_shares.rows.size()); ++r) {
        const TArchRow &row = m_shares.rows[static_cast<std::size_t>(r)];
        const QString hint = RowHint(row);
        grid->setItem(r, COL_NAME, CentredItem(row.name()));
        // The empty item lies beneath the box; it gives the cell a tool tip and lets the loop
        // below reach an item in each column.
        grid->setItem(r, COL_INTERVAL, CentredItem(QString()));
        auto *content = new QTableWidgetItem(row.sContent);
        content->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        content->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        grid->setItem(r, COL_CONTENT, content);
        for (int c = 0; c < grid->columnCount(); ++c)
            grid->item(r, c)->setToolTip(hint);
        QComboBox *box = CreateStoreIntBox(r);
        // The box is already connected here, so this fires its signal; bFilling keeps it from
        // reaching ComboBoxChange.
        box->setCurrentIndex(row.iStoreInt);
        box->setToolTip(hint);
        grid->setCellWidget(r, COL_INTERVAL, box);
    }
    ScaleColSize();
}

QComboBox *TArchCfg_Form::CreateStoreIntBox(int iRow)
{
    // A box per row: with 16 AV and 16 EX archives there are 32 rows, and each needs its interval.
    auto *box = new TStoreIntBox(iRow);
    box->setObjectName(QStringLiteral("StoreInt_CBox%1").arg(iRow));
    box->setFrame(false);
    box->setFont(ArchCfg_StringGrid->font());
    AddTextTableRows(box, TStoreTimeInterval_str);
    // The box is captured by pointer, which holds because the connection ends when the box is
    // destroyed.
    connect(box, &QComboBox::currentIndexChanged, this, [this, box](int code) {
        if (!bFilling)
            ComboBoxChange(box->fields.iRow, code);
    });
    return box;
}

QString TArchCfg_Form::RowHint(const TArchRow &row) const
{
    return tr("Das Archiv") + QLatin1Char(' ') + row.name() + QLatin1Char(' ') + tr("enthält") + QLatin1Char(' ') +
           QString::number(row.iChCnt) + QLatin1Char(' ') + tr("Einträge") + QLatin1Char('.');
}

void TArchCfg_Form::FillChart()
{
    s->clear();
    // The label is copied first because replace() changes the string in place and the slice is
    // const. Each slice's size is its bytes per day; the pie turns these into proportions itself.
    for (const TArchSlice &slice : ArchPieSlices(m_shares)) {
        // Slice labels are rich text, where a line break is a tag.
        QString label = slice.sLabel;
        QPieSlice *piece = s->append(label.replace(QLatin1Char('\n'), QStringLiteral("<br>")),
                                     static_cast<qreal>(slice.iBytesPerDay));
        piece->setLabelVisible(true);
    }
    ArchCfg_Footer->setText(FooterText());
}

QString TArchCfg_Form::FooterText() const
{
    const QString usage = tr("Speicherverbrauch pro Tag") + QStringLiteral(": ") +
                          QString::number(m_shares.iBytesPerDay) + QStringLiteral(" Bytes");
    // Nothing archived: no storage period to give, rather than a division by zero.
    const std::optional<double> days = StoragePeriodDays(m_shares.iBytesPerDay);
    if (!days)
        return QStringLiteral("(") + usage + QStringLiteral(")");
    return QStringLiteral("(") + tr("Speicherzeitraum") + QStringLiteral(": ") +
           formatSettings.toString(*days, 'f', 2) + tr("Tage") + QStringLiteral(", ") + usage + QStringLiteral(")");
}

// Finds the archive by parsing the name shown in the row, so the text in COL_NAME must stay
// readable by ParseArchRowName. A missing list, a row without a name item or an unreadable name
// leaves the list unchanged.
void TArchCfg_Form::ComboBoxChange(int iRow, int iCode)
{
    const QTableWidgetItem *nameItem = ArchCfg_StringGrid->item(iRow, COL_NAME);
    bool bAV = true;
    int archNo = 0;
    if (!pLocChDescList || !nameItem || !ParseArchRowName(nameItem->text(), bAV, archNo))
        return;
    // A result of 0 or less starts no refill and leaves the lock as it was.
    if (SetArchStoreInt(*pLocChDescList, archNo, bAV, iCode) <= 0)
        return;
    // The box that fired lives in the table; it is rebuilt after this handler has returned.
    bSelCellLocked = true;
    // Starting a running timer restarts it, so several quick choices lead to one refill, 1000 ms
    // after the last of them.
    Timer1->start();
}

// Also callable directly as a slot; stopping the timer first keeps a pending timeout from filling
// a second time. The lock is released only once the grid has been rebuilt.
void TArchCfg_Form::Timer1Timer()
{
    Timer1->stop();
    Fill();
    bSelCellLocked = false;
}

// Gives null for a row without a box, such as the placeholder row of an empty grid, and for a row
// outside the grid. A box obtained here is gone after the next refill, so don't keep the pointer.
QComboBox *TArchCfg_Form::StoreIntBox(int iRow) const
{
    return qobject_cast<QComboBox *>(ArchCfg_StringGrid->cellWidget(iRow, COL_INTERVAL));
}

// A viewport 758 wide asks for 540 for the contents; at 258 or less the request stays at 40. Row
// heights come last, because the height of wrapped text depends on the column width.
void TArchCfg_Form::ScaleColSize()
{
    QTableWidget *grid = ArchCfg_StringGrid;
    grid->setColumnWidth(COL_NAME, 90);
    grid->setColumnWidth(COL_INTERVAL, 120);
    grid->setColumnWidth(COL_CONTENT, std::max(40, grid->viewport()->width() - 218));
    grid->resizeRowsToContents();
}

void TArchCfg_Form::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    ScaleColSize();
}

// New headings alone are not enough: the shares are computed for a language, and the hints,
// interval texts and footer are created during filling. Hence the full refill.
void TArchCfg_Form::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        SetTexts();
        Fill();
    }
    QWidget::changeEvent(event);
}
