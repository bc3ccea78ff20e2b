/*
 * Displays the online values and the COM traffic from raw answer bytes, which are converted from
 * Windows-1252 and split by the decode functions. A channel answer is kept in sOM_Data, and
 * traffic is ignored while that is empty. The first channel answer after each opening also empties
 * both traffic grids, with bFirstValues recording that this was done. Status bits go into caSts,
 * from which the channel grid's delegate takes the row colour.
 */
#include "logger/editor/TVkr_OnlineMode_Form.h"

#include "core/Win1252.h"
#include "devicefiles/GridCells.h"
#include "logger/editor/TVkrOmGridDelegate.h"
#include "logger/transfer/VkrOnlineData.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

#include <array>

namespace {

// The title is the untranslated source text, marked for translation in the tables below and looked
// up by tr() when a grid is built. The width is a starting value that fitting may increase.
struct GridColumn {
    const char *title;
    int width;
};

constexpr std::array<GridColumn, VKR_OM_DATA_COLS> kDataColumns = {{
    {QT_TRANSLATE_NOOP("TVkr_OnlineMode_Form", "Kanalindex"), 80},
    {QT_TRANSLATE_NOOP("TVkr_OnlineMode_Form", "Kanalname"), 150},
    {QT_TRANSLATE_NOOP("TVkr_OnlineMode_Form", "Rohwert Kanal"), 150},
    {QT_TRANSLATE_NOOP("TVkr_OnlineMode_Form", "Wert Kanal"), 150},
    {QT_TRANSLATE_NOOP("TVkr_OnlineMode_Form", "Status"), 80},
}};

constexpr std::array<GridColumn, VKR_OM_COM_COLS> kComColumns = {{
    {QT_TRANSLATE_NOOP("TVkr_OnlineMode_Form", "Startzeit"), 80},
    {QT_TRANSLATE_NOOP("TVkr_OnlineMode_Form", "Gesendete Zeichen"), 115},
    {QT_TRANSLATE_NOOP("TVkr_OnlineMode_Form", "Endzeit"), 80},
    {QT_TRANSLATE_NOOP("TVkr_OnlineMode_Form", "Empfangene Zeichen"), 190},
    {QT_TRANSLATE_NOOP("TVkr_OnlineMode_Form", "Status Empfang"), 110},
    {QT_TRANSLATE_NOOP("TVkr_OnlineMode_Form", "Anforderungsnummer"), 125},
    {QT_TRANSLATE_NOOP("TVkr_OnlineMode_Form", "Info"), 90},
}};

// Titles and a data row at least; the COM grids start with four data rows.
constexpr int kComGridRows = 5;

// N comes from the column table, so the grid has exactly as many columns as the table has entries.
// The row count includes the title row.
template <std::size_t N>
QTableWidget *NewGrid(QWidget *parent, const char *name, const std::array<GridColumn, N> &columns, int rows)
{
    auto *grid = new QTableWidget(rows, int(N), parent);
    grid->setObjectName(QLatin1String(name));
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setWordWrap(false);
    // Uses the same face and size as the delegate's CellFont, so the row height suits the text it
    // draws.
    grid->verticalHeader()->setDefaultSectionSize(QFontMetrics(QFont(QStringLiteral("Tahoma"), 8)).height() + 6);
    for (int c = 0; c < int(N); ++c) {
        grid->setColumnWidth(c, columns[std::size_t(c)].width);
        GridCells::SetText(grid, 0, c, TVkr_OnlineMode_Form::tr(columns[std::size_t(c)].title));
    }
    // Comes after the loop because it needs both the titles and the starting widths.
    TVkrOmGridDelegate::FitColumnsToTitles(grid);
    return grid;
}

}  // namespace

TVkr_OnlineMode_Form::TVkr_OnlineMode_Form(QWidget *parent) : QWidget(parent, Qt::Window)
{
    FormCreate();
}

void TVkr_OnlineMode_Form::FormCreate()
{
    setObjectName(QStringLiteral("Vkr_OnlineMode_Form"));
    setWindowTitle(tr("Online-Modus"));
    resize(820, 640);
    VKR_OM_DateTime_Label = new QLabel(this);
    VKR_OM_DateTime_Label->setObjectName(QStringLiteral("VKR_OM_DateTime_Label"));
    OM_Data_StringGrid = NewGrid(this, "OM_Data_StringGrid", kDataColumns, 2);
    // Passes the vector's own address, not that of its elements, so it remains valid when caSts
    // grows.
    OM_Data_StringGrid->setItemDelegate(new TVkrOmGridDelegate(&caSts, OM_Data_StringGrid));
    Enable_COM1_CheckBox = new QCheckBox(tr("Datenverkehr COM1"), this);
    Enable_COM1_CheckBox->setObjectName(QStringLiteral("Enable_COM1_CheckBox"));
    OM_COM1_StringGrid = NewGrid(this, "OM_COM1_StringGrid", kComColumns, kComGridRows);
    OM_COM1_StringGrid->setItemDelegate(new TVkrOmGridDelegate(nullptr, OM_COM1_StringGrid));
    Enable_COM2_CheckBox = new QCheckBox(tr("Datenverkehr COM2"), this);
    Enable_COM2_CheckBox->setObjectName(QStringLiteral("Enable_COM2_CheckBox"));
    OM_COM2_StringGrid = NewGrid(this, "OM_COM2_StringGrid", kComColumns, kComGridRows);
    OM_COM2_StringGrid->setItemDelegate(new TVkrOmGridDelegate(nullptr, OM_COM2_StringGrid));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(VKR_OM_DateTime_Label);
    layout->addWidget(OM_Data_StringGrid, 2);
    layout->addWidget(Enable_COM1_CheckBox);
    layout->addWidget(OM_COM1_StringGrid, 1);
    layout->addWidget(Enable_COM2_CheckBox);
    layout->addWidget(OM_COM2_StringGrid, 1);
}

void TVkr_OnlineMode_Form::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, for example on restoring a minimised
    // window. It does not count as a new opening, so the traffic shown is kept.
    if (!event->spontaneous())
        FormShow();
}

void TVkr_OnlineMode_Form::closeEvent(QCloseEvent *event)
{
    FormClose();
    QWidget::closeEvent(event);
}

void TVkr_OnlineMode_Form::FormShow()
{
    // Makes the next channel answer empty the traffic grids of the previous session.
    bFirstValues = false;
}

void TVkr_OnlineMode_Form::FormClose()
{
    bFirstValues = false;
    emit closed();
}

bool TVkr_OnlineMode_Form::Get_COM1_ActState() const
{
    return Enable_COM1_CheckBox->isChecked();
}

bool TVkr_OnlineMode_Form::Get_COM2_ActState() const
{
    return Enable_COM2_CheckBox->isChecked();
}

void TVkr_OnlineMode_Form::SetActual_OM_Data(const QByteArray &data)
{
    // Stored before the rest, as Show_OM_Data reads it from here and the traffic decoder tests it.
    sOM_Data = data;
    if (!bFirstValues) {
        ClearComGrids();
        bFirstValues = true;
    }
    Show_OM_Data();
}

void TVkr_OnlineMode_Form::SetActual_COM1_OM_Data(const QByteArray &data)
{
    Decode_OM_COM_Data(data, 1);
}

void TVkr_OnlineMode_Form::SetActual_COM2_OM_Data(const QByteArray &data)
{
    Decode_OM_COM_Data(data, 2);
}

// Starts at row 1 to keep the titles. Cells that were never written have no item and are skipped.
void TVkr_OnlineMode_Form::ClearComGrids()
{
    for (QTableWidget *grid : {OM_COM1_StringGrid, OM_COM2_StringGrid})
        for (int r = 1; r < grid->rowCount(); ++r)
            for (int c = 0; c < grid->columnCount(); ++c)
                if (QTableWidgetItem *item = grid->item(r, c))
                    item->setText(QString());
}

void TVkr_OnlineMode_Form::Show_OM_Data()
{
    if (sOM_Data.isEmpty())
        return;
    // A frame whose field count does not fit leaves the grid as it was.
    const std::optional<TVkrOmFrame> frame = VkrOmDecodeFrame(Win1252::toUnicode(sOM_Data));
    if (!frame)
        return;
    // One row more than the channels, for the titles: 5 channels give 6 rows.
    OM_Data_StringGrid->setRowCount(int(frame->rows.size()) + 1);
    VKR_OM_DateTime_Label->setText(frame->sTime);
    for (int i = 0; i < frame->rows.size(); ++i) {
        const TVkrOmChannelRow &row = frame->rows[i];
        // These four cells are written for each row in the frame; the fifth, the status, follows
        // only if the row has one.
        for (int c = 0; c < 4; ++c)
            GridCells::SetText(OM_Data_StringGrid, i + 1, c, row.cells[c]);
        // Without a status, both the cell and the entry in caSts keep their earlier values.
        if (!row.status)
            continue;
        // Entries added on the way to index i are 0, which the delegate draws in black.
        if (caSts.size() <= std::size_t(i))
            caSts.resize(std::size_t(i) + 1, 0);
        caSts[std::size_t(i)] = *row.status;
        GridCells::SetText(OM_Data_StringGrid, i + 1, 4, row.cells[4]);
    }
    // The row colour depends on caSts, which the table's model knows nothing about, so the repaint
    // is requested explicitly.
    OM_Data_StringGrid->viewport()->update();
}

void TVkr_OnlineMode_Form::Decode_OM_COM_Data(const QByteArray &data, int port)
{
    // Traffic is shown only once a channel frame has arrived.
    if (sOM_Data.isEmpty())
        return;
    // The leading :: picks the free function; without it the name would find this member instead.
    const QList<QStringList> rows = ::Decode_OM_COM_Data(Win1252::toUnicode(data));
    QTableWidget *grid = port == 1 ? OM_COM1_StringGrid : OM_COM2_StringGrid;
    // Every block of the answer gets a row of its own.
    if (grid->rowCount() < rows.size() + 1)
        grid->setRowCount(int(rows.size()) + 1);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size() && c < VKR_OM_COM_COLS; ++c)
            GridCells::SetText(grid, r + 1, c, rows[r][c]);
}
