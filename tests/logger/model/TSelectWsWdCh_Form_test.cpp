/*
 * Checks which channels are offered as the wind partner of a given channel, first in the function
 * that builds the offer and then in the dialog around it. LinkedChannelOfferFor returns a header,
 * the lines to show and, in parallel, the channel indices. InitForm puts such an offer into the
 * list box, and GetSelChIndex turns the chosen row back into a channel index.
 */
#include "logger/model/TSelectWsWdCh_Form.h"

#include "logger/model/VkrDescHelpers.h"
#include "ui/Language.h"
#include "support/TestLanguage.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>

namespace {

struct Lists {
    tChannelDescList ch{};
    tDeviceDescList dev{};
    void channel(int i, uint8_t type, uint8_t meas, uint8_t input, uint8_t dev, const char *name)
    {
        ch[i].uChType = type;
        ch[i].uTX83_Type_Index = meas;
        ch[i].uAdcChannel = input;
        ch[i].uDevDescIndex = dev;
        SetChName_ger(&ch[i], QString::fromLatin1(name));
        SetChName_eng(&ch[i], QString::fromLatin1(name) + QStringLiteral("_en"));
    }
};

Lists WindFixture()
{
    Lists l;
    l.dev[0].uComPortNo = COM1;
    l.dev[0].uBusID = 3;
    // The zero byte in the middle is skipped and does not end the text: the lines show "WSX".
    l.dev[0].uDescStr = {'W', 'S', 0, 'X'};
    l.dev[1].uComPortNo = COM_NONE;
    // Measurement type 1 is wind speed here and 2 is wind direction. Each further channel tests
    // one condition: maximum and minimum are left out, and so are inputs 0 and 18, while 17 is
    // accepted.
    l.channel(0, enChType_VECT, 1, 5, 0, "WG");
    l.channel(2, enChType_MEAN, 2, 1, 0, "WR");
    l.channel(3, enChType_MAX, 2, 1, 0, "WRmax");
    l.channel(4, enChType_MIN, 2, 1, 0, "WRmin");
    l.channel(5, enChType_MEAN, 2, 0, 0, "WRnoIn");
    l.channel(6, enChType_INST_VALUE, 2, 17, 1, "WRinst");
    l.channel(7, enChType_MEAN, 2, 18, 0, "WR18");
    // Device 12 is left at its defaults; the channel is still offered, but its line names no
    // device.
    l.channel(9, enChType_MEAN, 2, 2, 12, "WRnoDev");
    l.channel(10, enChType_MEAN, 1, 2, 0, "WGmean");
    // A deleted wind direction: its slot is free, its other bytes are stale.
    l.channel(11, 0, 2, 1, 0, "WRdeleted");
    return l;
}

}  // namespace

TEST(LinkedChannelChooser, OffersTheOtherWindQuantityWithInputOutsideMinAndMax)
{
    const Lists l = WindFixture();
    // The last argument selects the German channel names; with false the lines use the English
    // ones.
    const LinkedChannelOffer dir = LinkedChannelOfferFor(l.ch.data(), l.dev.data(), 0, true);
    EXPECT_EQ(dir.sHeader, QStringLiteral("Wählen Sie den Kanal für die Windrichtung:"));
    EXPECT_EQ(dir.iaChIndList, (QList<int>{2, 6, 9}));
    EXPECT_EQ(dir.slLines, (QStringList{QStringLiteral("WR     (COM1, WSX, ID=3, Channel2)"),
                                        QStringLiteral("WRinst     (VKR, Channel6)"),
                                        QStringLiteral("WRnoDev     (Channel9)")}));

    const LinkedChannelOffer speed = LinkedChannelOfferFor(l.ch.data(), l.dev.data(), 2, false);
    EXPECT_EQ(speed.sHeader, QStringLiteral("Wählen Sie den Kanal für die Windgeschwindigkeit:"));
    EXPECT_EQ(speed.iaChIndList, (QList<int>{0, 10}));
    EXPECT_EQ(speed.slLines.value(0), QStringLiteral("WG_en     (COM1, WSX, ID=3, Channel0)"));

    // Channel 10 measures speed but is a mean, not a vector channel, so it has no partner and gets
    // the neutral header with an empty list.
    const LinkedChannelOffer none = LinkedChannelOfferFor(l.ch.data(), l.dev.data(), 10, true);
    EXPECT_EQ(none.sHeader, QStringLiteral("Wählen Sie den Kanal für die Verknüpfung:"));
    EXPECT_TRUE(none.iaChIndList.isEmpty());
}

TEST(LinkedChannelChooser, DialogListsOnlyTheNewChannelsAndGivesTheChosenIndex)
{
    const Lists l = WindFixture();
    SetLanguage(QStringLiteral("DEU"));
    TSelectWsWdCh_Form form;
    auto *list = form.findChild<QListWidget *>(QStringLiteral("SelCh_ListBox"));
    EXPECT_EQ(form.InitForm(l.ch.data(), l.dev.data(), 0), 3);
    EXPECT_EQ(form.GetSelChIndex(), -1) << "nothing chosen";
    // Row 2 is the third offer and stands for channel 9, so the row must not be taken for the
    // channel index.
    list->setCurrentRow(2);
    EXPECT_EQ(form.GetSelChIndex(), 9);
    // The second call replaces the earlier offer: two rows, not five.
    EXPECT_EQ(form.InitForm(l.ch.data(), l.dev.data(), 2), 2);
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("WG     (COM1, WSX, ID=3, Channel0)"));
    EXPECT_EQ(form.InitForm(l.ch.data(), l.dev.data(), 10), 0);
    EXPECT_EQ(form.findChild<QLabel *>(QStringLiteral("SelCh_HeaderText_Label"))->text(),
              QStringLiteral("Wählen Sie den Kanal für die Verknüpfung:"));
    EXPECT_EQ(form.GetSelChIndex(), -1);
}
