/*
 * Fills the device identification window with a full table of 256 objects and reads the grid back
 * at both ends, then resets it and expects the values gone but the object IDs still there.
 */
#include "terminal/TMODBUS_DevId_Form.h"

#include <QTableWidget>

#include <gtest/gtest.h>

#include <array>

namespace {

QString cell(const QTableWidget *grid, int row, int col)
{
    return grid->item(row, col) ? grid->item(row, col)->text() : QString();
}

TEST(TMODBUS_DevId_Form, CarriesEveryObjectIdUpToFF)
{
    // The reader thread's copy is as large as the window's table.
    std::array<TModbusRTU_ReadDevId_ObjItem, MODBUS_READ_DEV_ID_MAX_NUM_OBJECTS> objects{};
    ASSERT_EQ(objects.size(), 256u);
    objects[0] = {0, 3, QStringLiteral("VAR")};
    objects[255] = {255, 2, QStringLiteral("äü")};

    TMODBUS_DevId_Form form;
    form.ShowObjects(objects);
    const QTableWidget *grid = form.DevId_StringGrid;
    // One header row plus 256 objects, so ID n sits in row n + 1 and FF (255) in row 256.
    ASSERT_EQ(grid->rowCount(), 257);
    EXPECT_EQ(cell(grid, 1, 0), QStringLiteral("00"));
    EXPECT_EQ(cell(grid, 1, 4), QStringLiteral("VAR"));
    EXPECT_EQ(cell(grid, 256, 0), QStringLiteral("FF"));
    EXPECT_EQ(cell(grid, 256, 2), QStringLiteral("Extended"));
    // The length is shown as passed in, not counted from the text.
    EXPECT_EQ(cell(grid, 256, 3), QStringLiteral("2"));
    EXPECT_EQ(cell(grid, 256, 4), QStringLiteral("äü"));

    form.ResetButtonClick();
    EXPECT_TRUE(cell(grid, 256, 4).isEmpty());
    EXPECT_EQ(cell(grid, 256, 0), QStringLiteral("FF"));
}

}  // namespace
