// The online values window fed with answers as the logger sends them: the channel grid, its red
// rows, the time label and the COM1/COM2 traffic grids.
#include "logger/editor/TVkr_OnlineMode_Form.h"

#include "logger/editor/TVkrOmGridDelegate.h"
#include "sim/VkrSimLogger.h"

#include <QCheckBox>
#include <QLabel>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

QByteArray Frame(const QByteArray &fields)
{
    // The fields stand between STX and ETX, with a carriage return closing the answer. Traffic()
    // adds no such pair around its text.
    return "!00TF\x02" + fields + "\x03\r";
}

QByteArray Traffic(const QList<QList<QByteArray>> &blocks)
{
    return "!00LL" + VkrSimLogger::TrafficText(blocks) + "\r";
}

QStringList Row(const QTableWidget *grid, int r)
{
    QStringList cells;
    for (int c = 0; c < grid->columnCount(); ++c) {
        // A cell without an item reads as an empty string, so a row has as many entries as the
        // grid has columns. A row that does not exist looks empty too, which is why the tests
        // check rowCount() separately.
        const QTableWidgetItem *item = grid->item(r, c);
        cells << (item ? item->text() : QString());
    }
    return cells;
}

QColor TextColor(const QTableWidget *grid, int row)
{
    // The colour is the delegate's decision and is not stored in the item. The cast is unchecked,
    // so the grid must carry a TVkrOmGridDelegate.
    return static_cast<TVkrOmGridDelegate *>(grid->itemDelegate())->TextColor(row);
}

QList<QByteArray> SixLineBlock(int n)
{
    return {"Time:" + QByteArray::number(100 * n) + "ms", "01RD" + QByteArray::number(n),
            "Time:" + QByteArray::number(100 * n + 40) + "ms", "!01RD 12.5", "OK", QByteArray::number(n)};
}

}  // namespace

TEST(TVkr_OnlineMode_Form, FrameFillsARowAndTheLabelAndAStatusBitMakesTheRowRed)
{
    TVkr_OnlineMode_Form form;
    form.show();
    // After the time come four fields per channel: index, name, raw value, and value with the
    // status in brackets. Two channels plus the header make three rows.
    form.SetActual_OM_Data(Frame("12:34:56;0;Temperatur;2345;23.4(000002);1;Druck;17;1013(0000);"));

    EXPECT_EQ(form.VKR_OM_DateTime_Label->text(), "12:34:56");
    ASSERT_EQ(form.OM_Data_StringGrid->rowCount(), 3);
    EXPECT_EQ(Row(form.OM_Data_StringGrid, 0),
              (QStringList{"Kanalindex", "Kanalname", "Rohwert Kanal", "Wert Kanal", "Status"}));
    EXPECT_EQ(Row(form.OM_Data_StringGrid, 1), (QStringList{"0", "Temperatur", "2345", "23.4", "000002(ADC Error, )"}));
    // A status of fewer than 6 characters stands as it is, with no bits.
    EXPECT_EQ(Row(form.OM_Data_StringGrid, 2), (QStringList{"1", "Druck", "17", "1013", "0000"}));
    // One entry per channel: "000002" gives 2, whose set bit is named in the status cell and turns
    // row 1 red, while the short "0000" gives 0.
    EXPECT_EQ(form.ChannelStatus(), (std::vector<uint32_t>{2, 0}));
    EXPECT_EQ(TextColor(form.OM_Data_StringGrid, 1), QColor(Qt::red));
    EXPECT_EQ(TextColor(form.OM_Data_StringGrid, 2), QColor(Qt::black));

    // A frame whose field count does not fit leaves the grid as it was.
    form.SetActual_OM_Data(Frame("12:35:00;0;Temperatur;2345;"));
    EXPECT_EQ(form.OM_Data_StringGrid->rowCount(), 3);
    EXPECT_EQ(form.VKR_OM_DateTime_Label->text(), "12:34:56");
}

TEST(TVkr_OnlineMode_Form, EveryTrafficBlockGetsARowAndTheDurationGoesIntoInfo)
{
    TVkr_OnlineMode_Form form;
    form.show();
    QList<QList<QByteArray>> blocks;
    for (int n = 1; n <= 6; ++n)
        blocks.append(SixLineBlock(n));

    // Traffic before any channel frame is not shown.
    form.SetActual_COM1_OM_Data(Traffic(blocks));
    EXPECT_EQ(Row(form.OM_COM1_StringGrid, 1), QStringList(7, QString()));

    // A frame with a time and no channels is enough for traffic to be shown from now on.
    form.SetActual_OM_Data(Frame("12:00:00;"));
    form.SetActual_COM1_OM_Data(Traffic(blocks));
    form.SetActual_COM2_OM_Data(Traffic({{"Time:5ms", "02RD", "Time:9ms"}}));
    ASSERT_EQ(form.OM_COM1_StringGrid->rowCount(), 7);
    // Six lines fill columns 0 to 5 and the duration takes the last one: 140 - 100 = 40ms.
    EXPECT_EQ(Row(form.OM_COM1_StringGrid, 1), (QStringList{"100ms", "01RD1", "140ms", "!01RD 12.5", "OK", "1", "40ms"}));
    EXPECT_EQ(Row(form.OM_COM1_StringGrid, 6), (QStringList{"600ms", "01RD6", "640ms", "!01RD 12.5", "OK", "6", "40ms"}));
    // One block needs only two rows with the header, but the grid keeps five; with six blocks the
    // COM1 grid has seven.
    EXPECT_EQ(form.OM_COM2_StringGrid->rowCount(), 5);
    // With three lines the duration moves up to the first free column, 9 - 5 = 4ms, and the rest
    // stays empty.
    EXPECT_EQ(Row(form.OM_COM2_StringGrid, 1), (QStringList{"5ms", "02RD", "9ms", "4ms", "", "", ""}));
    // Traffic rows are never red.
    EXPECT_EQ(TextColor(form.OM_COM1_StringGrid, 1), QColor(Qt::black));
}

TEST(TVkr_OnlineMode_Form, FirstFrameAfterEachShowEmptiesTheTrafficGrids)
{
    TVkr_OnlineMode_Form form;
    form.show();
    form.SetActual_OM_Data(Frame("12:00:00;"));
    form.SetActual_COM1_OM_Data(Traffic({SixLineBlock(1)}));
    // A second frame while the window stays open leaves the traffic alone; otherwise each poll
    // would wipe what was just read.
    form.SetActual_OM_Data(Frame("12:00:01;"));
    EXPECT_EQ(Row(form.OM_COM1_StringGrid, 1).first(), "100ms");

    form.close();
    form.show();
    // Closing and showing again makes the next frame empty the grid. The header row survives, as
    // the last check shows.
    form.SetActual_OM_Data(Frame("12:00:02;"));
    EXPECT_EQ(Row(form.OM_COM1_StringGrid, 1), QStringList(7, QString()));
    EXPECT_EQ(Row(form.OM_COM1_StringGrid, 0).last(), "Info");
}
