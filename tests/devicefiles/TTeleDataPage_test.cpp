/*
 * Drives the telegram page inside a complete editor. Each telegram keeps its items as
 * semicolon-separated strings in the form's working copy; choosing a number fills the grid from
 * them, and an accepted cell edit rewrites the string at once, in German and in English. A refused
 * edit leaves the record alone, marks the cell and restores its text. The tests therefore compare
 * the cell with the string behind it after each step.
 */
#include "devicefiles/EditorFixture.h"

#include "devicefiles/GridCells.h"
#include "devicefiles/TCellChoice.h"
#include "devicefiles/TelegramRows.h"

#include <gtest/gtest.h>

using namespace EditorFixtures;
using namespace TelegramRows;

namespace {
// The position is the index in the German list, not the telegram number: positions 0 and 1 both
// carry number 1.
const TVarekTelegramm &workingTelegram(const Editor &e, int position)
{
    return e.form->LocIniDev().DevicePara.InterpreterSettings.aConfigTeleValues[position];
}
}  // namespace

TEST(TTeleDataPage, ShowsTheFirstTelegramOfEachNumberWithItsItems)
{
    Editor e;
    e.select(kVarek);
    TTeleDataPage *page = e.tele();
    QStringList numbers;
    for (int i = 0; i < page->Tele_No_ComboBox->count(); ++i)
        numbers.append(page->Tele_No_ComboBox->itemText(i));
    EXPECT_EQ(numbers, QStringList({"1", "1", "5", "7"}));
    QTableWidget *grid = page->Tele_StringGrid;
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->columnCount(), COLUMN_COUNT);
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), "Index");
    EXPECT_EQ(grid->horizontalHeaderItem(12)->text(), "Tx83 UnitID");
    EXPECT_EQ(grid->columnWidth(colName), 150);
    // Seventeen cells come from fourteen German fields: the item index is put in front, and the
    // English name and pretext are placed beside their German partners.
    EXPECT_EQ(GridCells::Row(grid, 1), QStringList({"1", "Gerätestatus", "Device state", "", "", "int(hex)", "", "", "",
                                                    "4", "0", "20", "0", "0", "0", "0", "0"}));

    // The second telegram numbered 1 is never shown; the first takes the visibility.
    page->Tele_No_ComboBox->setCurrentIndex(1);
    EXPECT_EQ(Editor::cell(grid, 0, colName), "Lufttemperatur");
    page->Tele_Visible_Edit->setText("0");
    EXPECT_EQ(workingTelegram(e, 0).iVisible, 0);
    EXPECT_EQ(workingTelegram(e, 1).iVisible, 0);
    // Text that is not a number is ignored, so the last valid value, 0, stays in force.
    page->Tele_Visible_Edit->setText("x");
    EXPECT_EQ(workingTelegram(e, 0).iVisible, 0);
    page->Tele_Visible_Edit->setText("1");
    EXPECT_EQ(workingTelegram(e, 0).iVisible, 1);
}

TEST(TTeleDataPage, TypedEditGoesIntoTheRecordAtOnceAndStaysAcrossTelegramSwitches)
{
    Editor e;
    e.select(kVarek);
    TTeleDataPage *page = e.tele();
    QTableWidget *grid = page->Tele_StringGrid;
    Editor::type(grid, 0, colVkrMin, "-50");
    // Only the lower limit changes, from -40 to -50. The English entry takes the same number but
    // keeps its own name, because the two languages share the numeric fields.
    EXPECT_EQ(workingTelegram(e, 0).aConfigInstValues[0], "Lufttemperatur;[°C];float;.;;;3;1;3;3;1;-50;60;1;");
    EXPECT_EQ(workingTelegram(e, 0).aConfigInstValues.size(), 2);
    EXPECT_EQ(e.form->LocIniDev().DevicePara.InterpreterSettings.aConfigTeleValues_ENG[0].aConfigInstValues[0],
              "Air temperature;[°C];float;.;;;3;1;3;3;1;-50;60;1;");
    // Switching away and back refills the grid from the records, so "-50" can only reappear if the
    // edit was stored. Index 3 is telegram 7.
    page->Tele_No_ComboBox->setCurrentIndex(3);
    EXPECT_EQ(Editor::cell(grid, 0, colName), "Taupunkt");
    page->Tele_No_ComboBox->setCurrentIndex(0);
    EXPECT_EQ(Editor::cell(grid, 0, colVkrMin), "-50");
}

TEST(TTeleDataPage, TelegramWithoutItemsShowsOneEmptyRowThatChangesNothing)
{
    Editor e;
    e.select(kVarek);
    TTeleDataPage *page = e.tele();
    page->Tele_No_ComboBox->setCurrentIndex(2);
    QTableWidget *grid = page->Tele_StringGrid;
    ASSERT_EQ(grid->rowCount(), 1);
    for (int c = colName; c < COLUMN_COUNT; ++c)
        EXPECT_EQ(Editor::cell(grid, 0, c), "");
    // There is no item behind this row, and typing must not create one.
    Editor::type(grid, 0, colName, "neu");
    EXPECT_TRUE(workingTelegram(e, 2).aConfigInstValues.isEmpty());

    // A description without telegrams: no choice, one empty row, also after one with telegrams.
    e.select(kModbus);
    EXPECT_EQ(page->Tele_No_ComboBox->count(), 0);
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(Editor::cell(grid, 0, colName), "");
}

TEST(TTeleDataPage, RefusedEditIsMarkedAndTheCellShowsTheRecordAgain)
{
    Editor e;
    e.select(kVarek);
    QTableWidget *grid = e.tele()->Tele_StringGrid;
    // A copy of the string, not a reference, so that it still holds the old text after the edits.
    const QString before = workingTelegram(e, 0).aConfigInstValues[0];
    // An accepted semicolon would split the pretext into two fields and shift all the fields after
    // it.
    Editor::type(grid, 0, colPreText, "[°C];x");
    EXPECT_EQ(workingTelegram(e, 0).aConfigInstValues[0], before);
    EXPECT_EQ(Editor::cell(grid, 0, colPreText), "[°C]");
    EXPECT_TRUE(GridCells::IsMarked(grid, 0, colPreText));

    // The other fields and separators take 35 characters, so the entry would reach 285 and pass
    // the limit of 255.
    Editor::type(grid, 0, colName, QString(250, u'x'));
    EXPECT_EQ(workingTelegram(e, 0).aConfigInstValues[0], before);
    EXPECT_TRUE(GridCells::IsMarked(grid, 0, colName));

    Editor::type(grid, 0, colName, "Luft");
    // After the accepted edit neither cell is marked, including the pretext cell refused earlier.
    EXPECT_FALSE(GridCells::IsMarked(grid, 0, colName));
    EXPECT_FALSE(GridCells::IsMarked(grid, 0, colPreText));
    EXPECT_TRUE(workingTelegram(e, 0).aConfigInstValues[0].startsWith("Luft;"));
}

TEST(TTeleDataPage, InCellChoicesOpenOnTheirColumnAndWriteTheirValue)
{
    Editor e;
    e.select(kVarek);
    TTeleDataPage *page = e.tele();
    QTableWidget *grid = page->Tele_StringGrid;
    ASSERT_EQ(page->TX83_TypeID_ComboBox->count(), 52);
    ASSERT_EQ(page->TX83_UnitID_ComboBox->count(), 67);
    EXPECT_EQ(page->FormatType_ComboBox->count(), 5);

    grid->setCurrentCell(1, colTx83TypeId);
    EXPECT_FALSE(page->TX83_TypeID_ComboBox->isHidden());
    // The type list is indexed by id: the cell's "20" opens item 20, and picking item 7 writes
    // "7".
    EXPECT_EQ(page->TX83_TypeID_ComboBox->currentIndex(), 20);
    page->TX83_TypeID_ComboBox->setCurrentIndex(7);
    page->TX83_TypeID_ComboBoxSelect();
    EXPECT_TRUE(page->TX83_TypeID_ComboBox->isHidden());
    EXPECT_EQ(Editor::cell(grid, 1, colTx83TypeId), "7");
    // The whole entry is rewritten, not just the type. Its empty decimal separator therefore
    // becomes a point, although that cell was never touched.
    EXPECT_EQ(workingTelegram(e, 0).aConfigInstValues[1], "Gerätestatus;;int(hex);.;;;4;0;7;0;0;0;0;0;");

    grid->setCurrentCell(0, colFormatType);
    EXPECT_FALSE(page->FormatType_ComboBox->isHidden());
    EXPECT_EQ(page->FormatType_ComboBox->currentText(), "float");
    // Changing the index in code writes nothing by itself; the value is taken over in the select
    // handler.
    page->FormatType_ComboBox->setCurrentIndex(2);
    grid->setCurrentCell(0, colName);  // moving on closes the choice; a late pick changes nothing
    EXPECT_TRUE(page->FormatType_ComboBox->isHidden());
    page->FormatType_ComboBoxSelect();
    EXPECT_EQ(Editor::cell(grid, 0, colFormatType), "float");
}
