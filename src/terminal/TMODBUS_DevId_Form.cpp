/*
 * Presents Modbus device identification objects in a grid whose row 0 is the header and whose row
 * n belongs to object id n - 1. The constructor fills the id column, showEvent writes the header
 * texts, and ShowObjects fills the other four columns. Cell texts go through setCell, which
 * creates missing items. The dialog is modeless and hands nothing back to its caller.
 */
#include "terminal/TMODBUS_DevId_Form.h"

#include "ui/Language.h"
#include "ui/ScreenFit.h"

#include <QCoreApplication>
#include <QEvent>

#include "interpreter/ModbusValues.h"

#include <QHBoxLayout>
#include <QLayout>
#include <QHeaderView>
#include <QStyle>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// Starting widths in pixels, one per grid column; the array size is tied to kColumns.
constexpr std::array<int, TMODBUS_DevId_Form::kColumns> kColumnWidths = {55, 140, 55, 65, 200};
}

TMODBUS_DevId_Form::TMODBUS_DevId_Form(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("MODBUS_DevId_Form"));
    setWindowTitle(QStringLiteral("MODBUS Device Identification"));
    setModal(false);

    DevId_StringGrid = new QTableWidget(kRows, kColumns, this);
    DevId_StringGrid->setObjectName(QStringLiteral("DevId_StringGrid"));
    DevId_StringGrid->horizontalHeader()->hide();
    DevId_StringGrid->verticalHeader()->hide();
    // Interactive mode honours the widths set below and still lets the user drag them.
    DevId_StringGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    for (int c = 0; c < kColumns; ++c)
        DevId_StringGrid->setColumnWidth(c, kColumnWidths[size_t(c)]);
    // Row 0 is left for the header. Row 11 stands for id 10, which is formatted in base 16 as "0a"
    // and raised to "0A".
    for (int row = 1; row < kRows; ++row)
        setCell(row, 0, QStringLiteral("%1").arg(row - 1, 2, 16, QLatin1Char('0')).toUpper());

    Ok_Button = new QPushButton(QStringLiteral("Ok"), this);
    Ok_Button->setObjectName(QStringLiteral("Ok_Button"));
    Reset_Button = new QPushButton(QCoreApplication::translate("TMODBUS_DevId_Form", "rücksetzen"), this);
    Reset_Button->setObjectName(QStringLiteral("Reset_Button"));
    // Ok merely closes the window, since there is no input to accept.
    connect(Ok_Button, &QPushButton::clicked, this, &QDialog::close);
    connect(Reset_Button, &QPushButton::clicked, this, &TMODBUS_DevId_Form::ResetButtonClick);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Reset_Button);
    buttons->addWidget(Ok_Button);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(DevId_StringGrid);
    layout->addLayout(buttons);
    resize(560, 420);
    RetranslateUi();
}

void TMODBUS_DevId_Form::setCell(int row, int column, const QString &text)
{
    // A new QTableWidget has no items, so item() returns null until a cell is first written. The
    // table takes ownership of the item; later writes reuse it and replace the text.
    QTableWidgetItem *item = DevId_StringGrid->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        DevId_StringGrid->setItem(row, column, item);
    }
    item->setText(text);
}

void TMODBUS_DevId_Form::showEvent(QShowEvent *event)
{
    const QStringList header = {QStringLiteral("Object Id"), QStringLiteral("Object Name / Description"),
                                QStringLiteral("Category"), QStringLiteral("Object Length"),
                                QStringLiteral("Object Value")};
    for (int c = 0; c < kColumns; ++c)
        setCell(0, c, header[c]);
    // Both sides of a cell keep the style's text margin.
    const int margin = 2 * (DevId_StringGrid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, DevId_StringGrid) + 1);
    // Has to come after the header texts are written, because the widening refers to row 0.
    WidenColumnsToRow(DevId_StringGrid, 0, DevId_StringGrid->font(), margin + 2);
    // The wider columns still show side by side, without scrolling.
    int columns = 0;
    for (int c = 0; c < kColumns; ++c)
        columns += DevId_StringGrid->columnWidth(c);
    const QMargins m = layout()->contentsMargins();
    const int needed = columns + 2 * DevId_StringGrid->frameWidth() + 4 + m.left() + m.right();
    if (!isVisible() && width() < needed)
        resize(needed, height());
    QDialog::showEvent(event);
}

void TMODBUS_DevId_Form::ShowObjects(std::span<const TModbusRTU_ReadDevId_ObjItem> objects)
{
    // Stops at the end of the grid or of the list, whichever comes first. With three objects, ids
    // 0 to 2 fill rows 1 to 3, and the rows below keep what an earlier call left there. An empty
    // list therefore changes nothing; ResetButtonClick clears old values.
    for (int id = 0; id + 1 < kRows && size_t(id) < objects.size(); ++id) {
        const TModbusRTU_ReadDevId_ObjItem &obj = objects[size_t(id)];
        const int row = id + 1;
        setCell(row, 1, MODBUS_ReadDevId_Get_ObjName_Description(uint8_t(id)));
        setCell(row, 2, MODBUS_ReadDevId_Get_Category(uint8_t(id)));
        setCell(row, 3, QString::number(obj.uObjLength));
        setCell(row, 4, obj.uObjStrValue);
    }
}

// The name and category columns stay, because they depend on the object id alone and not on the
// device's answer.
void TMODBUS_DevId_Form::ResetButtonClick()
{
    for (int row = 1; row < kRows; ++row) {
        setCell(row, 3, QString());
        setCell(row, 4, QString());
    }
}

void TMODBUS_DevId_Form::RetranslateUi()
{
    RetranslateFormTexts(this);
}

void TMODBUS_DevId_Form::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    QDialog::changeEvent(event);
}
