/*
 * Drives the Modbus register page inside a complete editor: a test selects a description, types
 * into cells or clicks buttons, and compares the grid with the records behind it. An accepted edit
 * reaches the form's working copy at once, while the entry in the device list receives it when
 * another description is selected. That is why some tests select kVarek before they read
 * e.entry(). German and English registers live in two lists matched by row index, so several
 * checks look at the same index in both.
 */
#include "devicefiles/EditorFixture.h"

#include "devicefiles/GridCells.h"
#include "devicefiles/RegisterRows.h"
#include "devicefiles/TCellChoice.h"
#include "ui/TRadioGroup.h"

#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace EditorFixtures;
using namespace RegisterRows;

namespace {

// Reads the form's working copy, German list. Use e.entry() instead to see what has been stored.
const QList<TModbusRTU_RegisterDef> &working(const Editor &e)
{
    return e.form->LocIniDev().DevicePara.InterpreterSettings.ModbusRTU.aRegisterDef;
}

// The fixture's English list lacks its last register; some cases need both of equal length.
void completeEnglishList(Editor &e)
{
    // Changes the stored entry, not the working copy, so it has to run before the description is
    // selected. The English list grows from seven registers to eight.
    auto &m = e.entry(kModbus).DevicePara.InterpreterSettings.ModbusRTU;
    m.aRegisterDef_ENG.append(m.aRegisterDef.last());
}

// Answers the copy dialog once it is open: picks `item` (or none) and closes with `button`.
void answerCopyDialog(Editor &e, int item, const char *button, QStringList *items = nullptr, QString *caption = nullptr)
{
    // Must be called before the click that opens the dialog, since that click does not return
    // until the dialog closes. The zero timer then fires inside the dialog's own event loop. The
    // captured pointers refer to the caller's locals, which have to live until the click returns.
    QTimer::singleShot(0, [&e, item, button, items, caption] {
        TCopy_MBUS_Reg_Settings_Form *d = e.copyDialog.get();
        if (items)
            *items = d->MBUS_Register_RadioGroup->Items();
        if (caption)
            *caption = d->windowTitle();
        // With -1 no item is clicked, which leaves the dialog as it opened.
        if (item >= 0)
            d->MBUS_Register_RadioGroup->Button(item)->click();
        d->findChild<QPushButton *>(QLatin1String(button))->click();
    });
}

}  // namespace

TEST(TModbusRegisterPage, ShowsBothListsRowByRowWithPointDecimals)
{
    // Remembers the default locale so that the last line can restore it; the setting is
    // process-wide and would otherwise leak into later tests. German writes a decimal comma, so
    // "0.5" in the grid shows that the locale is not used.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Editor e;
    e.select(kModbus);
    QTableWidget *grid = e.regs()->InputRegs_StringGrid;
    ASSERT_EQ(grid->rowCount(), 8);
    EXPECT_EQ(grid->horizontalHeaderItem(colVkrAdd)->text(), "VKR add channel");
    EXPECT_EQ(GridCells::Row(grid, 1), QStringList({"30005", "Böe", "Gust", "WGboe", "WSgust", "[m/s]", "[m/s]", "10", "5",
                                                    "ABCD", "1", "1", "0", "0.5", "75"}));
    // Row 7 is the register without an English twin: its English cell is empty, but the row is
    // still shown.
    EXPECT_EQ(Editor::cell(grid, 7, colNameEng), "");

    // 0.5 survives a typed edit of its row and the store, whatever the user's locale.
    Editor::type(grid, 1, colName, "Böe neu");
    EXPECT_EQ(Editor::cell(grid, 1, colVkrMin), "0.5");
    e.select(kVarek);
    EXPECT_EQ(e.entry(kModbus).DevicePara.InterpreterSettings.ModbusRTU.aRegisterDef[1].dVkrMIN, 0.5);
    // The grid shows the data type as the number 5, the file as the text U32. The bytes are
    // decoded from Windows-1252 before the comparison because of the umlaut in the name.
    EXPECT_TRUE(Win1252::toUnicode(writtenBytes(e.list, e.entry(kModbus), e.home.file("b.ini")))
                    .contains("Register1=30005;Böe neu;WGboe;[m/s];10;U32;ABCD;1;1;0;0.5;75;"
                              "\r\nRegister_ENG_1=30005;Gust;"));
    QLocale::setDefault(saved);
}

TEST(TModbusRegisterPage, TypedEditChangesTheRegisterOfItsRowOnly)
{
    Editor e;
    e.select(kModbus);
    QTableWidget *grid = e.regs()->InputRegs_StringGrid;
    // Rows 1 and 2 both hold address 30005, so this edit shows that the register is found by its
    // row and not by its address.
    Editor::type(grid, 2, colRegAddr, "30007");
    Editor::type(grid, 2, colUnitEng, "[km/h]");
    ASSERT_EQ(working(e).size(), 8);
    EXPECT_EQ(working(e)[1].uRegAddr, 30005);
    EXPECT_EQ(working(e)[1].sName, "Böe");
    EXPECT_EQ(working(e)[2].uRegAddr, 30007);
    EXPECT_EQ(e.form->LocIniDev().DevicePara.InterpreterSettings.ModbusRTU.aRegisterDef_ENG[2].sUnit, "[km/h]");

    // An empty row 1 address is refused, so the store keeps the whole register map.
    Editor::type(grid, 0, colRegAddr, "");
    // A refused edit marks the cell and puts the recorded value back. The name "A;B" is refused
    // because the semicolon separates the fields of a register line in the file.
    EXPECT_TRUE(GridCells::IsMarked(grid, 0, colRegAddr));
    EXPECT_EQ(Editor::cell(grid, 0, colRegAddr), "30001");
    Editor::type(grid, 0, colName, "A;B");
    EXPECT_TRUE(GridCells::IsMarked(grid, 0, colName));
    EXPECT_EQ(Editor::cell(grid, 0, colName), "Windgeschwindigkeit");
    e.select(kVarek);
    EXPECT_EQ(e.entry(kModbus).DevicePara.InterpreterSettings.ModbusRTU.aRegisterDef.size(), 8);
    EXPECT_EQ(e.entry(kModbus).DevicePara.InterpreterSettings.ModbusRTU.aRegisterDef[0].uRegAddr, 30001);

    // The empty row of a description without registers adds none.
    ASSERT_EQ(grid->rowCount(), 1);
    // The one row shown here has no register behind it, so even a valid address is refused and the
    // cell becomes empty again.
    Editor::type(grid, 0, colRegAddr, "30001");
    EXPECT_TRUE(GridCells::IsMarked(grid, 0, colRegAddr));
    EXPECT_EQ(Editor::cell(grid, 0, colRegAddr), "");
    EXPECT_TRUE(working(e).isEmpty());
}

TEST(TModbusRegisterPage, AChoiceWritesTheRecordSoADeleteOfAnotherRowKeepsIt)
{
    Editor e;
    completeEnglishList(e);
    e.select(kModbus);
    TModbusRegisterPage *page = e.regs();
    QTableWidget *grid = page->InputRegs_StringGrid;
    grid->setCurrentCell(0, colDataType);
    ASSERT_FALSE(page->MBUS_DataType_ComboBox->isHidden());
    EXPECT_EQ(page->MBUS_DataType_ComboBox->currentText(), "U32");
    // Setting the index in code and then calling the select handler stands for a user's pick. The
    // cell holds the index plus one: item 8 is stored as "9", just as U32 is item 4 and appears as
    // "5".
    page->MBUS_DataType_ComboBox->setCurrentIndex(8);
    page->MBUS_DataType_ComboBoxSelect();
    EXPECT_EQ(working(e)[0].uDataType, enMB_FLOAT);

    // Deleting row 3 moves 34999 up from row 4. Row 0 still showing "9" afterwards proves that the
    // choice went into the record and not just into the cell.
    grid->setCurrentCell(3, colRegAddr);  // 30002
    page->Delete_InpReg_Button->click();
    ASSERT_EQ(grid->rowCount(), 7);
    EXPECT_EQ(Editor::cell(grid, 0, colDataType), "9");
    EXPECT_EQ(Editor::cell(grid, 3, colRegAddr), "34999");

    grid->setCurrentCell(0, colByteOrder);
    page->MBUS_ByteOrder_ComboBox->setCurrentIndex(2);
    page->MBUS_ByteOrder_ComboBoxSelect();
    EXPECT_EQ(working(e)[0].sByteOrder, "DCBA");
    grid->setCurrentCell(0, colTx83UnitId);
    EXPECT_EQ(page->MBUS_TX83_UnitID_ComboBox->currentIndex(), 1);
    // Here the item index is the stored id itself, without the offset of the data type: item 5
    // gives 5. The value is shared by both languages, so the English register has to receive it
    // too.
    page->MBUS_TX83_UnitID_ComboBox->setCurrentIndex(5);
    page->MBUS_TX83_UnitID_ComboBoxSelect();
    EXPECT_EQ(working(e)[0].iTX83_UnitID, 5);
    EXPECT_EQ(e.form->LocIniDev().DevicePara.InterpreterSettings.ModbusRTU.aRegisterDef_ENG[0].iTX83_UnitID, 5);
}

TEST(TModbusRegisterPage, DeleteAllLeavesHoldingRegistersAndUnequalListsGiveTheMessage)
{
    {
        // The English list is left at seven registers against eight German ones. The click then
        // gives the message and removes nothing.
        Editor e;
        e.select(kModbus);
        e.regs()->DeleteAll_InpReg_Button->click();
        EXPECT_EQ(e.prompts.Texts("message"), QStringList({"Die Registerlisten für DEU und ENG sind unterschiedlich gross!"}));
        EXPECT_EQ(working(e).size(), 8);
    }
    Editor e;
    completeEnglishList(e);
    e.select(kModbus);
    e.regs()->DeleteAll_InpReg_Button->click();
    EXPECT_TRUE(e.prompts.Texts("message").isEmpty());
    // Six of the eight registers have addresses from 30001 to 35003 and go; 40001 and 40003 stay
    // in their old order.
    ASSERT_EQ(working(e).size(), 2);
    EXPECT_EQ(working(e)[0].uRegAddr, 40001);
    EXPECT_EQ(working(e)[1].uRegAddr, 40003);
    EXPECT_EQ(e.regs()->InputRegs_StringGrid->rowCount(), 2);

    // With only the two 4xxxx registers left, a second delete-all removes nothing, and the other
    // button does not add a register either.
    e.regs()->DeleteAll_InpReg_Button->click();
    e.regs()->SetDef_InpReg_Button->click();
    EXPECT_EQ(working(e).size(), 2);
}

TEST(TModbusRegisterPage, CopyPropertiesCopiesTheChosenRegisterOntoTheSelectedRow)
{
    Editor e;
    e.select(kModbus);
    TModbusRegisterPage *page = e.regs();
    QTableWidget *grid = page->InputRegs_StringGrid;
    // The copy button depends on the selected row: hidden for 30001, offered for 35003.
    grid->setCurrentCell(0, colName);
    EXPECT_TRUE(page->CopyPropFromInpReg_Button->isHidden());
    grid->setCurrentCell(5, colName);  // 35003
    EXPECT_FALSE(page->CopyPropFromInpReg_Button->isHidden());

    QStringList items;
    QString caption;
    // Confirming without a choice has to leave the register as it was. The list offers neither the
    // selected register nor the two 4xxxx ones.
    answerCopyDialog(e, -1, "Ok_Button", &items, &caption);
    page->CopyPropFromInpReg_Button->click();
    EXPECT_EQ(caption, "Einstellungen für Register 35003 (Zielregister)");
    EXPECT_EQ(items, QStringList({"30001 (Windgeschwindigkeit)", "30005 (Böe)", "30005 (Böe (Kopie))",
                                  "30002 (Eigenes Register)", "34999 (Fehler)"}));
    EXPECT_EQ(working(e)[5].sName, "Zielregister");

    // Cancelling discards the choice even though an item was picked.
    answerCopyDialog(e, 1, "Abbruch_Button");
    page->CopyPropFromInpReg_Button->click();
    EXPECT_EQ(working(e)[5].sName, "Zielregister");

    // The second of two registers 30005 is the one copied when its item is chosen.
    answerCopyDialog(e, 2, "Ok_Button");
    page->CopyPropFromInpReg_Button->click();
    EXPECT_EQ(working(e)[5].sName, "Böe (Kopie)");
    EXPECT_EQ(working(e)[5].sParaName, "WGboe2");
    // The address is what identifies the target, so it stays 35003 while name, parameter name and
    // data type come from the source. The English register at the same index is copied along with
    // it.
    EXPECT_EQ(working(e)[5].uRegAddr, 35003);
    EXPECT_EQ(working(e)[5].uDataType, enU32);
    EXPECT_EQ(e.form->LocIniDev().DevicePara.InterpreterSettings.ModbusRTU.aRegisterDef_ENG[5].sName, "Gust (copy)");
    EXPECT_EQ(Editor::cell(grid, 5, colName), "Böe (Kopie)");
}
