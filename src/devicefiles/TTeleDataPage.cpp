/*
 * Edits the telegrams of a device description, one telegram at a time. Init must bind the device
 * before LoadTelegrams fills the number list and shows the first telegram; a later choice there
 * runs ShowSelTele. Grid edits and list choices meet in SaveActTeleLine, which has ApplyRow write
 * the German and English entries and then redraws the row. No telegram pointer is kept between
 * calls: selectedTelegram looks it up again from the chosen number.
 */
#include "devicefiles/TTeleDataPage.h"

#include "devicefiles/DeviceIniForms.h"
#include "devicefiles/GridCells.h"
#include "devicefiles/TCellChoice.h"
#include "devicefiles/TelegramRows.h"
#include "devicefiles/Tx83ChoiceNames.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace TelegramRows;

// Creates the widgets, then the choices that sit in the grid, and connects the signals last, so
// that nothing reaches a handler during construction.
TTeleDataPage::TTeleDataPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TeleData_TabSheet"));
    Tele_No_ComboBox = new QComboBox(this);
    Tele_No_ComboBox->setObjectName(QStringLiteral("Tele_No_ComboBox"));
    Tele_No_ComboBox->setMinimumWidth(100);
    Tele_Visible_Edit = new QLineEdit(this);
    Tele_Visible_Edit->setObjectName(QStringLiteral("Tele_Visible_Edit"));
    Tele_Visible_Edit->setMaximumWidth(60);
    Tele_StringGrid = new QTableWidget(this);
    Tele_StringGrid->setObjectName(QStringLiteral("Tele_StringGrid"));
    Tele_StringGrid->verticalHeader()->hide();
    Tele_StringGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    Tele_StringGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                     | QAbstractItemView::AnyKeyPressed);

    // This cell holds the name of the format, so the matching item is found by text; the two TX83
    // cells hold ids and are matched by number.
    FormatType_ComboBox = new TCellChoice(Tele_StringGrid, colFormatType, QStringLiteral("FormatType_ComboBox"),
                                          TCellChoice::Pick::ByText);
    TX83_TypeID_ComboBox = new TCellChoice(Tele_StringGrid, colTx83TypeId, QStringLiteral("TX83_TypeID_ComboBox"),
                                           TCellChoice::Pick::ByNumber);
    TX83_UnitID_ComboBox = new TCellChoice(Tele_StringGrid, colTx83UnitId, QStringLiteral("TX83_UnitID_ComboBox"),
                                           TCellChoice::Pick::ByNumber);

    auto *bar = new QHBoxLayout;
    bar->addWidget(new QLabel(tr("Telegrammnummer:"), this));
    bar->addWidget(Tele_No_ComboBox);
    bar->addSpacing(20);
    bar->addWidget(new QLabel(tr("Sichtbar:"), this));
    bar->addWidget(Tele_Visible_Edit);
    bar->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(Tele_StringGrid);

    // currentIndexChanged also fires when code fills the list or sets the index, so LoadTelegrams
    // has to block it.
    connect(Tele_No_ComboBox, &QComboBox::currentIndexChanged, this, [this] { ShowSelTele(); });
    // textChanged reports setText as well as typing. ShowSelTele blocks it while it shows the
    // stored value.
    connect(Tele_Visible_Edit, &QLineEdit::textChanged, this, [this] { SaveActTeleVisible(); });
    connect(Tele_StringGrid, &QTableWidget::currentCellChanged, this,
            [this](int row, int column) { Tele_StringGridSelectCell(row, column); });
    TCellChoice::ReopenOnClick(Tele_StringGrid, {FormatType_ComboBox, TX83_TypeID_ComboBox, TX83_UnitID_ComboBox});
    connect(Tele_StringGrid, &QTableWidget::cellChanged, this,
            [this](int row, int column) { Tele_StringGridSetEditText(row, column); });
    connect(FormatType_ComboBox, &QComboBox::activated, this, [this] { FormatType_ComboBoxSelect(); });
    connect(TX83_TypeID_ComboBox, &QComboBox::activated, this, [this] { TX83_TypeID_ComboBoxSelect(); });
    connect(TX83_UnitID_ComboBox, &QComboBox::activated, this, [this] { TX83_UnitID_ComboBoxSelect(); });
}

void TTeleDataPage::FillChoiceLists()
{
    FormatType_ComboBox->clear();
    // The cell takes the chosen name, so the item position is not stored anywhere.
    for (int t = enFLOAT; t <= enINT_BIN; ++t)
        FormatType_ComboBox->addItem(TeleItemFormatTypeName(t));
    TX83_TypeID_ComboBox->clear();
    // Item order is id order here: the select handlers store the index as the id.
    TX83_TypeID_ComboBox->addItems(Tx83TypeNames());
    TX83_UnitID_ComboBox->clear();
    TX83_UnitID_ComboBox->addItems(Tx83UnitNames());
}

// Binds without loading: the telegram list and rows stay as they are until LoadTelegrams runs.
void TTeleDataPage::Init(TIniDevice *pIniDev)
{
    m_device = pIniDev;
    // The heading array starts at column 1, so the index heading goes in front. 1 plus 16 headings
    // make the 17 columns.
    QStringList headings{tr("Index")};
    for (const char *heading : DevTester_VarekIniEntries_Str)
        headings.append(tr(heading));
    GridCells::SetUp(Tele_StringGrid, headings, 1);
    for (int c = 0; c < COLUMN_COUNT; ++c)
        Tele_StringGrid->setColumnWidth(c, c == colName ? 150 : 100);
}

void TTeleDataPage::LoadTelegrams()
{
    {
        // Adding the first item to an empty combo box makes it current and would call ShowSelTele
        // while the list is still being filled.
        const QSignalBlocker block(Tele_No_ComboBox);
        Tele_No_ComboBox->clear();
        if (m_device) {
            for (const TVarekTelegramm &t : m_device->DevicePara.InterpreterSettings.aConfigTeleValues)
                Tele_No_ComboBox->addItem(QString::number(t.iTeleNr));
        }
        // An empty list gets no selection, which selectedTelegram reads as no telegram.
        Tele_No_ComboBox->setCurrentIndex(Tele_No_ComboBox->count() > 0 ? 0 : -1);
    }
    // Called by hand, and after the blocker's scope has ended: blocked signals are dropped, not
    // sent later.
    ShowSelTele();
}

// Turns the chosen number into a pointer into the record, so writing through it edits the record
// directly. The pointer holds only until the telegram list changes.
TVarekTelegramm *TTeleDataPage::selectedTelegram(TVarekTelegramm **english) const
{
    // Set first, so that each early return leaves the caller with null and not with an old
    // pointer.
    if (english)
        *english = nullptr;
    if (!m_device || Tele_No_ComboBox->currentIndex() < 0)
        return nullptr;
    int32_t teleNr = -1;
    if (!DeviceIniForms::ReadInteger(Tele_No_ComboBox->currentText(), teleNr) || teleNr < 0)
        return nullptr;
    TInterpreterSettings &s = m_device->DevicePara.InterpreterSettings;
    const int p = FindTelegram(s.aConfigTeleValues, teleNr);
    if (p < 0)
        return nullptr;
    // The twin is found by position, not by number, and the English list may be shorter than the
    // German one.
    if (english && p < s.aConfigTeleValues_ENG.size())
        *english = &s.aConfigTeleValues_ENG[p];
    return &s.aConfigTeleValues[p];
}

void TTeleDataPage::showRow(int row)
{
    TVarekTelegramm *english = nullptr;
    const TVarekTelegramm *german = selectedTelegram(&english);
    if (!german || row >= german->aConfigInstValues.size())
        return;
    // Also null when the English telegram has fewer items, so its columns stay empty for the
    // surplus rows.
    const QString *englishEntry =
        english && row < english->aConfigInstValues.size() ? &english->aConfigInstValues[row] : nullptr;
    GridCells::SetRow(Tele_StringGrid, row, Cells(row, german->aConfigInstValues[row], englishEntry));
}

// Fills the page from the chosen telegram. The grid is cut down first, so rows of a longer
// telegram shown before do not remain.
void TTeleDataPage::ShowSelTele()
{
    GridCells::CutToOneRow(Tele_StringGrid);
    const TVarekTelegramm *german = selectedTelegram();
    if (!german)
        return;
    {
        // Without the block, showing the value would run SaveActTeleVisible and write it straight
        // back.
        const QSignalBlocker block(Tele_Visible_Edit);
        Tele_Visible_Edit->setText(QString::number(german->iVisible));
    }
    const int items = int(german->aConfigInstValues.size());
    if (items < 1)
        return;
    {
        // Growing the grid must not look like an edit or a change of cell.
        const QSignalBlocker block(Tele_StringGrid);
        Tele_StringGrid->setRowCount(items);
    }
    for (int row = 0; row < items; ++row)
        showRow(row);
    // Runs after the rows are filled, because the flags belong to items that must exist. Qt
    // reports a flag change through cellChanged too; Tele_StringGridSetEditText ignores it, since
    // it skips the index column.
    for (int row = 0; row < items; ++row)
        if (QTableWidgetItem *index = Tele_StringGrid->item(row, colIndex))
            index->setFlags(index->flags() & ~Qt::ItemIsEditable);
}

// Saves the whole row, whichever cell was edited. After a refusal ApplyRow has changed nothing, so
// the redraw brings back the stored texts before the cell is marked.
void TTeleDataPage::SaveActTeleLine(int row)
{
    TVarekTelegramm *english = nullptr;
    TVarekTelegramm *german = selectedTelegram(&english);
    if (!german)
        return;
    const int editedColumn = Tele_StringGrid->currentColumn();
    const EditOutcome outcome = ApplyRow(GridCells::Row(Tele_StringGrid, row), *german, english, row);
    // Such as the single row that remains for a telegram without items: there is nothing to store
    // or redraw.
    if (outcome.result == EditResult::NoItem)
        return;
    // A ";" is reported with its column. An entry that is too long has no single culprit and gives
    // -1, so the current cell gets the mark.
    const int column = outcome.column >= 0 ? outcome.column : editedColumn;
    showRow(row);
    GridCells::ClearMarks(Tele_StringGrid, row);
    if (outcome.result == EditResult::Separator)
        GridCells::MarkRefused(Tele_StringGrid, row, column, tr("Das Zeichen \";\" ist in diesem Feld nicht erlaubt!"));
    else if (outcome.result == EditResult::TooLong)
        GridCells::MarkRefused(Tele_StringGrid, row, column,
                               tr("Der Eintrag würde länger als 255 Zeichen werden und wurde nicht übernommen!"));
}

// Runs at every change of the text, so values in the middle of typing are stored too; a text that
// is no integer stores 0. The German telegram alone is written.
void TTeleDataPage::SaveActTeleVisible()
{
    TVarekTelegramm *german = selectedTelegram();
    if (!german)
        return;
    int32_t visible = 0;
    if (!DeviceIniForms::ReadInteger(Tele_Visible_Edit->text(), visible))
        visible = 0;
    german->iVisible = visible;
}

void TTeleDataPage::Tele_StringGridSelectCell(int row, int column)
{
    if (row >= 0 && column >= 0)
        TCellChoice::OpenForCell({FormatType_ComboBox, TX83_TypeID_ComboBox, TX83_UnitID_ComboBox}, row, column);
}

void TTeleDataPage::Tele_StringGridSetEditText(int row, int column)
{
    // Turns away the index column, which is computed and not stored, as well as a column of -1.
    if (row < 0 || column <= colIndex)
        return;
    SaveActTeleLine(row);
}

void TTeleDataPage::takeChoice(TCellChoice *choice, const QString &cellText)
{
    const int row = choice->Take(cellText);
    // A negative row means the choice belongs to no row, so nothing is saved.
    if (row >= 0)
        SaveActTeleLine(row);
}

void TTeleDataPage::FormatType_ComboBoxSelect()
{
    takeChoice(FormatType_ComboBox, FormatType_ComboBox->currentText());
}

void TTeleDataPage::TX83_TypeID_ComboBoxSelect()
{
    // Stores the item's index, which is the id; the fifth item writes "4".
    takeChoice(TX83_TypeID_ComboBox, QString::number(TX83_TypeID_ComboBox->currentIndex()));
}

void TTeleDataPage::TX83_UnitID_ComboBoxSelect()
{
    takeChoice(TX83_UnitID_ComboBox, QString::number(TX83_UnitID_ComboBox->currentIndex()));
}
