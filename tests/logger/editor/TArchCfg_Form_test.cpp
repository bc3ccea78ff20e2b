/*
 * Drives the archive window on a channel list owned by each test and reads back the grid rows,
 * interval boxes, pie slices and footer. The window keeps a pointer to that list, so a choice in
 * an interval box lands directly in the test's channels. SetChDescTab fills the view from the
 * list; after a choice, a single-shot timer of one second does the refill. Every list is declared
 * before its form and so outlives it.
 */
#include "logger/editor/TArchCfg_Form.h"

#include "ArchiveFixtures.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPieSeries>
#include <QPieSlice>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace archive_fixture;

namespace {

// Archive AV1: two mean channels at 10 min; archive EX1: the MAX channel of the first.
tChannelDescList Fixture()
{
    tChannelDescList list = EmptyChannels();
    list[0] = Archived("Temp", enChType_MEAN, 1, k10min);
    list[1] = Archived("Feuchte", enChType_MEAN, 1, k10min);
    list[2] = Archived("Temp max", enChType_MAX, 1, k10min, 0);
    return list;
}

QStringList SliceLabels(const QPieSeries *series)
{
    // The slice label holds an HTML line break, which becomes a newline here. The value follows
    // without decimals, so one entry reads ARCH_AV1, newline, (6912 Bytes/Day)=6912.
    QStringList labels;
    for (const QPieSlice *slice : series->slices())
        labels << QString(slice->label()).replace(QStringLiteral("<br>"), QStringLiteral("\n")) + QStringLiteral("=") + QString::number(slice->value(), 'f', 0);
    return labels;
}

}  // namespace

TEST(TArchCfg_Form, FillsRowsBoxesPieAndStoragePeriod)
{
    tChannelDescList list = Fixture();
    // Blanking slot 2 removes the MAX channel, which leaves AV1 as the one archive and the grid
    // with one row.
    list[2] = ChannelDesc_t{};
    TArchCfg_Form form;
    form.SetChDescTab(&list);

    QTableWidget *grid = form.ArchCfg_StringGrid;
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("ARCH_AV1"));
    EXPECT_EQ(grid->item(0, 2)->text(), QStringLiteral("Temp  Feuchte  "));
    EXPECT_EQ(grid->item(0, 0)->toolTip(), QStringLiteral("Das Archiv ARCH_AV1 enthält 2 Einträge."));
    ASSERT_NE(form.StoreIntBox(0), nullptr);
    EXPECT_EQ(form.StoreIntBox(0)->currentText(), QStringLiteral("10min"));
    // Ten minutes give 144 records a day, so 6912 bytes come to 48 bytes for one record of the two
    // channels.
    EXPECT_EQ(SliceLabels(form.s), QStringList{QStringLiteral("ARCH_AV1\n(6912 Bytes/Day)=6912")});
    EXPECT_EQ(form.FooterText(),
              QStringLiteral("(Speicherzeitraum: 9358.22Tage, Speicherverbrauch pro Tag: 6912 Bytes)"));
}

TEST(TArchCfg_Form, AnIntervalChangeReachesTheListAndRefillsASecondLater)
{
    tChannelDescList list = Fixture();
    TArchCfg_Form form;
    form.SetChDescTab(&list);
    ASSERT_EQ(form.ArchCfg_StringGrid->rowCount(), 2);
    const QStringList before = SliceLabels(form.s);

    form.StoreIntBox(0)->setCurrentIndex(k1min);  // ARCH_AV1
    EXPECT_EQ(list[0].uCalcInt, k1min);
    EXPECT_EQ(list[1].uCalcInt, k1min);
    EXPECT_EQ(list[2].uCalcInt, k10min);  // the EX archive keeps its interval
    // The lock lasts until the refill is done, so the wait below can use its release as the sign
    // that the rows and slices are new.
    EXPECT_TRUE(form.SelCellLocked());
    EXPECT_TRUE(form.Timer1->isActive());
    EXPECT_TRUE(form.Timer1->isSingleShot());
    EXPECT_EQ(form.Timer1->interval(), 1000);
    EXPECT_EQ(SliceLabels(form.s), before);  // not rebuilt under the box that fired

    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.SelCellLocked(); }, 5000));
    EXPECT_FALSE(form.Timer1->isActive());
    // AV1 now has 1440 records a day of 48 bytes, 69120 in all. EX1 stays at 144 records, and its
    // 4608 bytes make 32 for a record of one channel.
    EXPECT_EQ(SliceLabels(form.s), (QStringList{QStringLiteral("ARCH_AV1\n(69120 Bytes/Day)=69120"),
                                                QStringLiteral("ARCH_EX1\n(4608 Bytes/Day)=4608")}));
    EXPECT_EQ(form.StoreIntBox(0)->currentText(), QStringLiteral("1min"));

    // The EX row edits the MAX channel only.
    form.StoreIntBox(1)->setCurrentIndex(0);
    EXPECT_EQ(list[2].uCalcInt, 0);
    EXPECT_EQ(list[0].uCalcInt, k1min);
}

TEST(TArchCfg_Form, ThirtyTwoArchivesGetThirtyTwoBoxes)
{
    tChannelDescList list = AllArchives();
    TArchCfg_Form form;
    form.SetChDescTab(&list);
    ASSERT_EQ(form.ArchCfg_StringGrid->rowCount(), MAX_ARCHIVE_ROWS);
    EXPECT_EQ(form.ArchCfg_StringGrid->item(31, 0)->text(), QStringLiteral("ARCH_EX16"));
    ASSERT_NE(form.StoreIntBox(31), nullptr);
    // The last row must write to its own slot 31 and leave the row before it at 16.
    form.StoreIntBox(31)->setCurrentIndex(24);
    EXPECT_EQ(list[31].uCalcInt, 24);
    EXPECT_EQ(list[30].uCalcInt, 16);
}

TEST(TArchCfg_Form, WithoutArchivedChannelsShowsNoStoragePeriod)
{
    tChannelDescList list = Fixture();
    for (ChannelDesc_t &ch : list)
        ch.uArchiving = 0;
    TArchCfg_Form form;
    form.SetChDescTab(&list);
    // Without archives one row remains, but it has no interval box. The footer leaves out the
    // period, since zero bytes a day give no finite one.
    EXPECT_EQ(form.ArchCfg_StringGrid->rowCount(), 1);
    EXPECT_EQ(form.StoreIntBox(0), nullptr);
    EXPECT_EQ(form.s->count(), 0);
    EXPECT_EQ(form.FooterText(), QStringLiteral("(Speicherverbrauch pro Tag: 0 Bytes)"));

    // Without a list the one given last is read again.
    list[0].uArchiving = 1;
    form.SetChDescTab();
    EXPECT_EQ(form.ArchCfg_StringGrid->item(0, 0)->text(), QStringLiteral("ARCH_AV1"));
}

TEST(TArchCfg_Form, Screenshot)
{
    const QString folder = qEnvironmentVariable("VDU_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "VDU_SCREENSHOT_DIR not set";
    QDir().mkpath(folder);
    tChannelDescList list = Fixture();
    list[3] = Archived("Luftdruck", enChType_MEAN, 2, k1min);
    list[4] = Archived("Windgeschw.", enChType_MEAN, 3, 0);
    list[5] = Archived("Windricht.", enChType_MEAN, 3, 0);
    list[6] = Archived("Wind max", enChType_MAX, 2, 0, 4);
    TArchCfg_Form form;
    form.SetChDescTab(&list);
    form.show();
    // Layout and painting run in the event loop, so it has to turn once before the window is
    // grabbed.
    QApplication::processEvents();
    EXPECT_TRUE(form.grab().save(QDir(folder).filePath(QStringLiteral("archive_window.png")), "PNG"));
}
