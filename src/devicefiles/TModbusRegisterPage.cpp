/*
 * Shows the Modbus register list of a device description as a grid and writes edits back to the
 * record. Init binds the device, sets the headings and draws the rows. A typed cell reaches
 * SaveActInpRegLine through cellChanged, a list choice through takeChoice; both pass the whole row
 * to ApplyRow and then redraw it from the record. The buttons change the record first and redraw
 * the whole grid after. The grid is only a view: the registers live in the bound device, and row n
 * stands for position n.
 */
#include "devicefiles/TModbusRegisterPage.h"

#include "devicefiles/DescriptionForms.h"
#include "devicefiles/DeviceIniForms.h"
#include "devicefiles/GridCells.h"
#include "devicefiles/RegisterRows.h"
#include "devicefiles/TCellChoice.h"
#include "devicefiles/TCopy_MBUS_Reg_Settings_Form.h"
#include "devicefiles/Tx83ChoiceNames.h"
#include "ui/Prompts.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <array>

using namespace RegisterRows;

namespace {
// The chosen text itself goes into the cell, so the order here affects nothing but the list shown.
constexpr std::array<const char *, 4> kByteOrders = {"ABCD", "BADC", "DCBA", "CDAB"};

// Returns the fallback whenever ReadInteger refuses the text, whatever it may have left in value.
int cellInteger(const QString &text, int fallback)
{
    int32_t value = fallback;
    return DeviceIniForms::ReadInteger(text, value) ? value : fallback;
}
}  // namespace

// Builds the widgets first, then the in-cell choices that need the grid, and connects the signals
// last, so setting up the widgets runs none of the page's handlers. Qt's parent chain deletes the
// group box together with the grid and buttons inside it.
TModbusRegisterPage::TModbusRegisterPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MODBUS_RTU_TabSheet"));
    MODBUS_InputRegs_GroupBox = new QGroupBox(this);
    MODBUS_InputRegs_GroupBox->setObjectName(QStringLiteral("MODBUS_InputRegs_GroupBox"));
    InputRegs_StringGrid = new QTableWidget(MODBUS_InputRegs_GroupBox);
    InputRegs_StringGrid->setObjectName(QStringLiteral("InputRegs_StringGrid"));
    InputRegs_StringGrid->verticalHeader()->hide();
    InputRegs_StringGrid->horizontalHeader()->setDefaultSectionSize(130);
    InputRegs_StringGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                          | QAbstractItemView::AnyKeyPressed);

    // The group box is the parent of each button, so the lambda can be used only after that box
    // exists.
    const auto button = [this](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, MODBUS_InputRegs_GroupBox);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    Delete_InpReg_Button = button("Delete_InpReg_Button", QCoreApplication::translate("TModbusRegisterPage", "Delete"));
    DeleteAll_InpReg_Button = button("DeleteAll_InpReg_Button", QCoreApplication::translate("TModbusRegisterPage", "Delete all"));
    SetDef_InpReg_Button = button("SetDef_InpReg_Button", QCoreApplication::translate("TModbusRegisterPage", "Set default description"));
    CopyPropFromInpReg_Button = button("CopyPropFromInpReg_Button", QCoreApplication::translate("TModbusRegisterPage", "Copy properties"));
    // Stays hidden until InputRegs_StringGridSelectCell finds a cell whose row can take copied
    // properties.
    CopyPropFromInpReg_Button->hide();

    // The data type cell holds the type's number, its list starts with type 1.
    MBUS_DataType_ComboBox = new TCellChoice(InputRegs_StringGrid, colDataType, QStringLiteral("MBUS_DataType_ComboBox"),
                                             TCellChoice::Pick::ByNumber, -1);
    // Matched by text, because this cell holds the byte order itself, such as "CDAB", and no
    // number.
    MBUS_ByteOrder_ComboBox = new TCellChoice(InputRegs_StringGrid, colByteOrder,
                                              QStringLiteral("MBUS_ByteOrder_ComboBox"), TCellChoice::Pick::ByText);
    // Without the shift of the data type list: the cell number is the item index, so the first
    // item stands for 0.
    MBUS_TX83_UnitID_ComboBox = new TCellChoice(InputRegs_StringGrid, colTx83UnitId,
                                                QStringLiteral("MBUS_TX83_UnitID_ComboBox"), TCellChoice::Pick::ByNumber);
    MBUS_TX83_TypeID_ComboBox = new TCellChoice(InputRegs_StringGrid, colTx83TypeId,
                                                QStringLiteral("MBUS_TX83_TypeID_ComboBox"), TCellChoice::Pick::ByNumber);

    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {Delete_InpReg_Button, DeleteAll_InpReg_Button, SetDef_InpReg_Button, CopyPropFromInpReg_Button})
        buttons->addWidget(b);
    buttons->addStretch();
    auto *box = new QVBoxLayout(MODBUS_InputRegs_GroupBox);
    box->addWidget(InputRegs_StringGrid);
    box->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(MODBUS_InputRegs_GroupBox);

    connect(Delete_InpReg_Button, &QPushButton::clicked, this, [this] { Delete_InpReg_ButtonClick(); });
    connect(DeleteAll_InpReg_Button, &QPushButton::clicked, this, [this] { DeleteAll_InpReg_ButtonClick(); });
    connect(SetDef_InpReg_Button, &QPushButton::clicked, this, [this] { SetDef_InpReg_ButtonClick(); });
    connect(CopyPropFromInpReg_Button, &QPushButton::clicked, this, [this] { CopyPropFromInpReg_ButtonClick(); });
    // The signal also carries the previous cell; the lambda takes just the first two arguments,
    // the new row and column.
    connect(InputRegs_StringGrid, &QTableWidget::currentCellChanged, this,
            [this](int row, int column) { InputRegs_StringGridSelectCell(row, column); });
    // Qt sends no currentCellChanged when the cell that is already current is clicked, so clicks
    // need a path of their own. choices() reads all four pointers, so this must come after the
    // last choice is created.
    TCellChoice::ReopenOnClick(InputRegs_StringGrid, choices());
    // Qt sends cellChanged for changes made by the program too, not just for typing. Code that
    // fills cells must keep this signal quiet, or a redraw would end up in SaveActInpRegLine.
    connect(InputRegs_StringGrid, &QTableWidget::cellChanged, this,
            [this](int row, int column) { InputRegs_StringGridSetEditText(row, column); });
    // activated comes from the user's choice and not from setting the index in code, so preparing
    // a list for a cell writes nothing to the record.
    connect(MBUS_DataType_ComboBox, &QComboBox::activated, this, [this] { MBUS_DataType_ComboBoxSelect(); });
    connect(MBUS_ByteOrder_ComboBox, &QComboBox::activated, this, [this] { MBUS_ByteOrder_ComboBoxSelect(); });
    connect(MBUS_TX83_UnitID_ComboBox, &QComboBox::activated, this, [this] { MBUS_TX83_UnitID_ComboBoxSelect(); });
    connect(MBUS_TX83_TypeID_ComboBox, &QComboBox::activated, this, [this] { MBUS_TX83_TypeID_ComboBoxSelect(); });
}

// Clears each list before filling it, so a repeated call, for instance after a language change,
// doubles no items. Init does not call this.
void TModbusRegisterPage::FillChoiceLists()
{
    MBUS_DataType_ComboBox->clear();
    // The loop must run without gaps from the first type: the select handler turns index 0 into
    // type 1, index 1 into type 2, and so on.
    for (int t = enU8; t <= enMB_DOUBLE; ++t)
        MBUS_DataType_ComboBox->addItem(ModbusFormatTypeName(t));
    MBUS_ByteOrder_ComboBox->clear();
    for (const char *order : kByteOrders)
        MBUS_ByteOrder_ComboBox->addItem(QLatin1String(order));
    MBUS_TX83_UnitID_ComboBox->clear();
    // The list order is the id order, because the select handler stores the plain index.
    MBUS_TX83_UnitID_ComboBox->addItems(Tx83UnitNames());
    MBUS_TX83_TypeID_ComboBox->clear();
    MBUS_TX83_TypeID_ComboBox->addItems(Tx83TypeNames());
}

// Keeps the pointer and copies nothing, so the device must live as long as the page uses it. A
// null device still gets headings, but no rows are drawn.
void TModbusRegisterPage::Init(TIniDevice *pIniDev)
{
    m_device = pIniDev;
    QStringList headings;
    for (const char *heading : DevTester_MBUS_VarekIniEntries_Str)
        headings.append(QLatin1String(heading));
    GridCells::SetUp(InputRegs_StringGrid, headings, 1);
    DisplayModbusRtuRegs();
}

// Points into the bound device's own settings, so changes made through it are changes to the
// record. Null while no device is bound; callers check for that.
TModbusRTU_Interpreter *TModbusRegisterPage::modbus() const
{
    return m_device ? &m_device->DevicePara.InterpreterSettings.ModbusRTU : nullptr;
}

// Redraws one row from the record; a row without a register is left as it is.
void TModbusRegisterPage::showRow(int row)
{
    const TModbusRTU_Interpreter *m = modbus();
    if (!m || row < 0 || row >= m->aRegisterDef.size())
        return;
    // The English list may be shorter. With 5 German and 3 English registers, rows 3 and 4 are
    // drawn with a null English entry.
    const TModbusRTU_RegisterDef *english = row < m->aRegisterDef_ENG.size() ? &m->aRegisterDef_ENG[row] : nullptr;
    GridCells::SetRow(InputRegs_StringGrid, row, Cells(m->aRegisterDef[row], english));
}

// Rebuilds all rows from the record. Needed after any change that moves registers or touches
// several of them, since rows are tied to positions.
void TModbusRegisterPage::DisplayModbusRtuRegs()
{
    const TModbusRTU_Interpreter *m = modbus();
    if (!m)
        return;
    // An open choice belongs to a cell, so all are closed before the rows beneath them go away.
    for (TCellChoice *c : choices())
        c->Close();
    // One row stays even for an empty list, which is why the grid has to grow only from two
    // registers on.
    GridCells::CutToOneRow(InputRegs_StringGrid);
    const int rows = int(m->aRegisterDef.size());
    if (rows > 1) {
        // Keeps the edit and selection handlers from running while the new rows hold no texts yet.
        const QSignalBlocker block(InputRegs_StringGrid);
        InputRegs_StringGrid->setRowCount(rows);
    }
    for (int row = 0; row < rows; ++row)
        showRow(row);
}

// Writes one grid row into the record and then shows what the record holds. A refused text
// therefore vanishes from the cell, and a mark with the reason takes its place.
void TModbusRegisterPage::SaveActInpRegLine(int row)
{
    TModbusRTU_Interpreter *m = modbus();
    if (!m)
        return;
    // Used only for a row without a register, where the mark goes to the current cell, or to
    // column 0 when there is none.
    const int editedColumn = InputRegs_StringGrid->currentColumn();
    const EditOutcome outcome = ApplyRow(GridCells::Row(InputRegs_StringGrid, row), *m, row);
    if (outcome.result == EditResult::NoRegister) {
        // The page never adds a register: the row without one stays empty.
        GridCells::SetRow(InputRegs_StringGrid, row, QStringList(COLUMN_COUNT));
        GridCells::MarkRefused(InputRegs_StringGrid, row, editedColumn >= 0 ? editedColumn : 0,
                               tr("Diese Zeile gehört zu keinem Register!"));
        return;
    }
    // The order matters: redraw from the record, drop old marks, then set the new one. A mark set
    // earlier would be cleared again.
    showRow(row);
    GridCells::ClearMarks(InputRegs_StringGrid, row);
    switch (outcome.result) {
    // Nothing to mark. NoRegister has already returned above and is listed so that the switch
    // names each result.
    case EditResult::Applied:
    case EditResult::NoRegister: break;
    case EditResult::BadAddress:
        GridCells::MarkRefused(InputRegs_StringGrid, row, outcome.column,
                               tr("Die Registeradresse muss eine Zahl von 0 bis 65535 sein!"));
        break;
    case EditResult::Separator:
        GridCells::MarkRefused(InputRegs_StringGrid, row, outcome.column,
                               tr("Das Zeichen \";\" ist in diesem Feld nicht erlaubt!"));
        break;
    case EditResult::TooLong:
        GridCells::MarkRefused(InputRegs_StringGrid, row, outcome.column,
                               tr("Der Text ist länger als 255 Zeichen und wurde nicht übernommen!"));
        break;
    }
}

// Works on the record alone; the button handlers redraw the grid afterwards. The address -1 stands
// for the whole list, as DeleteAll_InpReg_ButtonClick passes it. The second argument is ignored.
void TModbusRegisterPage::Delete_MBUS_Reg(int iRegAddr, bool /*bInpReg*/)
{
    TModbusRTU_Interpreter *m = modbus();
    if (!m || m->aRegisterDef.isEmpty())
        return;
    // False means that the German and English lists do not match in size, which the user is told.
    if (!DeleteInputRegisters(*m, iRegAddr))
        Prompts().Message(QStringLiteral("Varek Device Utility"),
                          tr("Die Registerlisten für DEU und ENG sind unterschiedlich gross!"));
}

void TModbusRegisterPage::InputRegs_SetDefaultDescription()
{
    if (TModbusRTU_Interpreter *m = modbus())
        SetDefaultDescriptions(*m);
}

// Reads the address from the grid cell, not from the record. Without a current row, or with a text
// that is no integer, the caller's fallback comes back.
int TModbusRegisterPage::selectedAddress(int fallback) const
{
    const int row = InputRegs_StringGrid->currentRow();
    return row < 0 ? fallback : cellInteger(GridCells::Text(InputRegs_StringGrid, row, colRegAddr), fallback);
}

void TModbusRegisterPage::Delete_InpReg_ButtonClick()
{
    Delete_MBUS_Reg(selectedAddress(0), true);
    // Registers behind a deleted one move up, so redrawing a single row would not be enough.
    DisplayModbusRtuRegs();
}

void TModbusRegisterPage::DeleteAll_InpReg_ButtonClick()
{
    Delete_MBUS_Reg(-1, true);
    DisplayModbusRtuRegs();
}

void TModbusRegisterPage::SetDef_InpReg_ButtonClick()
{
    InputRegs_SetDefaultDescription();
    DisplayModbusRtuRegs();
}

// Lets the user pick a source register in a dialog and copies its properties onto the register of
// the current row. Everything needed is checked before the dialog opens, and any answer but mrOk
// changes nothing.
void TModbusRegisterPage::CopyPropFromInpReg_ButtonClick()
{
    const int row = InputRegs_StringGrid->currentRow();
    const int target = selectedAddress(-1);
    // A dialog set through SetCopyDialog wins over the program's shared instance.
    TCopy_MBUS_Reg_Settings_Form *dialog = m_copyDialog ? m_copyDialog : Copy_MBUS_Reg_Settings_Form;
    TModbusRTU_Interpreter *m = modbus();
    if (!IsCopyTarget(target) || !dialog || !m)
        return;
    dialog->Init(m_device, target, GridCells::Text(InputRegs_StringGrid, row, colName));
    // row and m were taken before the dialog and are used after it, so the device and its rows
    // must not change while it is open.
    if (dialog->exec() != TCopy_MBUS_Reg_Settings_Form::mrOk)
        return;
    // The chosen item's own register goes onto this row's register, even where addresses repeat.
    if (CopyProperties(*m, dialog->GetSelRegPos(), row))
        DisplayModbusRtuRegs();
}

void TModbusRegisterPage::InputRegs_StringGridSelectCell(int row, int column)
{
    // Qt reports -1 when the grid has no current cell, for example after rows were removed.
    if (row < 0 || column < 0)
        return;
    CopyPropFromInpReg_Button->setVisible(
        IsCopyTarget(cellInteger(GridCells::Text(InputRegs_StringGrid, row, colRegAddr), -1)));
    TCellChoice::OpenForCell(choices(), row, column);
}

// The column serves only the range check; whichever cell changed, the whole row is saved.
void TModbusRegisterPage::InputRegs_StringGridSetEditText(int row, int column)
{
    if (row < 0 || row >= InputRegs_StringGrid->rowCount() || column < 0 || column >= COLUMN_COUNT)
        return;
    SaveActInpRegLine(row);
}

void TModbusRegisterPage::takeChoice(TCellChoice *choice, const QString &cellText)
{
    const int row = choice->Take(cellText);
    // A negative row from Take means there is no row to save.
    if (row >= 0)
        SaveActInpRegLine(row);
}

QList<TCellChoice *> TModbusRegisterPage::choices() const
{
    return {MBUS_DataType_ComboBox, MBUS_ByteOrder_ComboBox, MBUS_TX83_UnitID_ComboBox, MBUS_TX83_TypeID_ComboBox};
}

void TModbusRegisterPage::MBUS_DataType_ComboBoxSelect()
{
    // Index plus one, since types start at 1: the third item has index 2 and puts "3" into the
    // cell.
    takeChoice(MBUS_DataType_ComboBox, QString::number(MBUS_DataType_ComboBox->currentIndex() + 1));
}

void TModbusRegisterPage::MBUS_ByteOrder_ComboBoxSelect()
{
    takeChoice(MBUS_ByteOrder_ComboBox, MBUS_ByteOrder_ComboBox->currentText());
}

void TModbusRegisterPage::MBUS_TX83_UnitID_ComboBoxSelect()
{
    // The plain index is the id: the first item writes "0".
    takeChoice(MBUS_TX83_UnitID_ComboBox, QString::number(MBUS_TX83_UnitID_ComboBox->currentIndex()));
}

void TModbusRegisterPage::MBUS_TX83_TypeID_ComboBoxSelect()
{
    takeChoice(MBUS_TX83_TypeID_ComboBox, QString::number(MBUS_TX83_TypeID_ComboBox->currentIndex()));
}
