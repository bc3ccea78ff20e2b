// The channel and device operations of the configuration window, driven through its tree, tool
// buttons, check boxes and page controls.
#include "logger/editor/TConfig_Form.h"

#include "EditorFixtures.h"
#include "logger/editor/GenSettingsPages.h"
#include "logger/editor/TGenSettingsView.h"
#include "logger/editor/VkrChannelList.h"
#include "logger/editor/VkrChannelTree.h"
#include "logger/editor/VkrDeviceList.h"
#include "logger/editor/VkrDiffMarks.h"
#include "logger/editor/VkrModbusRegMap.h"
#include "logger/model/TVkrChSettings_Frame.h"
#include "logger/model/VkrDescHelpers.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"
#include "support/TestLanguage.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>

#include <cmath>

using namespace editor_fixture;

namespace {

// Opens the window without a logger link and puts the same configuration on both sides, PC and
// logger. Marks show where the two differ, so a mark seen in a test comes from that test's own
// edit. The form is declared last and so is destroyed before the folder and the prompts it uses.
struct ChannelWindow {
    ScriptedPrompts prompts;
    TempDataHome home;
    TConfig_Form form;

    explicit ChannelWindow(const TVkrConfig &cfg = TreeConfig())
    {
        SetLanguage(QStringLiteral("DEU"));
        form.SetProgramFolders(QStringLiteral(VDU_PROGRAM_DIR), home.path());
        form.SetDeviceDetails(TConfigDeviceDetails{});
        form.show();
        // State is written directly, which redraws nothing; DisplayChannelConfiguration then
        // builds the tree and pages from it. This comes after show() so that opening the window
        // cannot replace the test's configuration.
        form.State.Cfg_PC = cfg;
        form.State.Cfg_Logger = cfg;
        form.DisplayChannelConfiguration(-1, -1);
    }
    ~ChannelWindow() { form.hide(); }

    // Hands out the live list. A reference into it names a slot, not a channel, so after a
    // deletion or a move it may show a different channel.
    tChannelDescList &channels() { return form.State.Cfg_PC.channels; }
    // Tests name channels and devices by slot. The tree node is looked up on each call, because
    // node positions change whenever the tree is rebuilt.
    void selectChannel(int ch) { form.SelectTreeNode(FindTreeNodeByChannel(form.Tree(), ch)); }
    void selectDevice(int dev) { form.SelectTreeNode(FindTreeNodeByDevice(form.Tree(), dev)); }
    int selectedChannel() const
    {
        const int node = form.SelectedTreeNode();
        // The node index is checked first, since -1 for no selection would turn into a huge index
        // after the cast.
        return node < 0 ? -1 : form.Tree()[static_cast<std::size_t>(node)].iChDescIndex;
    }
    template <typename W>
    W *child(QWidget *parent, const char *name)
    {
        return parent->findChild<W *>(QLatin1StringView(name));
    }
    // Selecting everything first makes the typed text replace the old one. Real key events emit
    // textEdited, which setText does not, and each key triggers the handlers separately, so
    // half-typed values pass through them too.
    void typeInto(QWidget *parent, const char *name, const QString &text)
    {
        QLineEdit *edit = child<QLineEdit>(parent, name);
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
};

}  // namespace

TEST(TConfig_FormChannels, AddingUnderASensorGivesACommonSensorChannelAndKeepsTheDeviceSelected)
{
    ChannelWindow w;
    w.selectDevice(kSensorDevice);
    w.form.AddCh_ToolButton->click();
    // Slot 2 is the first free one in the fixture, and the default name takes its number from the
    // slot, hence Kanal2. The input and device index come from the selected device.
    const ChannelDesc_t &added = w.channels()[2];
    EXPECT_EQ(added.uChType, enChType_MEAN);
    EXPECT_EQ(added.uAdcChannel, enAdcCh_COMMON_SENSOR);
    EXPECT_EQ(added.uDevDescIndex, kSensorDevice);
    EXPECT_EQ(GetChName_ger(&added), QStringLiteral("Kanal2"));
    EXPECT_GE(FindTreeNodeByChannel(w.form.Tree(), 2), 0);
    EXPECT_EQ(w.form.SelectedTreeNode(), FindTreeNodeByDevice(w.form.Tree(), kSensorDevice));
}

TEST(TConfig_FormChannels, DeletingAChannelTakesItsMaxChannelAlongAndRenumbersFormulasAndLinks)
{
    TVkrConfig cfg = TreeConfig();
    // Gives the formula channel two kinds of reference, slot numbers in the formula text and a
    // linked slot index. Both have to follow when slots close up.
    SetCh_RPN_Formula(&cfg.channels[kFormula], QStringLiteral("Ch9 Ch0 + "));
    cfg.channels[kFormula].uCh_WD_WS_DescIndex = kLoggerInput17;
    ChannelWindow w(cfg);
    w.selectChannel(kSensorChannel);

    // Answering No changes nothing, after the references were named.
    w.form.DelCh_ToolButton->click();
    // No answer is queued, which counts as No. The whole configuration is compared, so even a
    // partly done deletion would show.
    EXPECT_EQ(w.form.State.Cfg_PC, cfg);
    ASSERT_EQ(w.prompts.Texts(QStringLiteral("message")).size(), 1);
    EXPECT_TRUE(w.prompts.Texts(QStringLiteral("message"))[0].contains(QStringLiteral("Referenz zu Kanal8 (Temp max)")));
    ASSERT_EQ(w.prompts.Texts(QStringLiteral("question")).size(), 1);
    EXPECT_TRUE(w.prompts.Texts(QStringLiteral("question"))[0].contains(QStringLiteral("Temp max")));

    // The answer must be queued before the click, because the question is asked and answered while
    // click() is still running.
    w.prompts.QueueQuestion(true);
    w.form.DelCh_ToolButton->click();
    EXPECT_EQ(GetChName_ger(&w.channels()[7]), QStringLiteral("Versteckt"));
    const ChannelDesc_t &formula = w.channels()[kFormula - 2];
    // The channel and its MAX channel both lay below slot 9, so Ch9 becomes Ch7, while Ch0 lies
    // below both and keeps its number. The linked index drops by two in the same way.
    EXPECT_EQ(GetCh_RPN_Formula(&formula), QStringLiteral("Ch7 Ch0 + "));
    EXPECT_EQ(formula.uCh_WD_WS_DescIndex, kLoggerInput17 - 2);
    // The selected node is gone, so the selection falls back to the device that owned the channel.
    EXPECT_EQ(w.form.SelectedTreeNode(), FindTreeNodeByDevice(w.form.Tree(), kSensorDevice));
}

TEST(TConfig_FormChannels, TheMinBoxAddsADerivedChannelAndUncheckingAMinBelowKeepsTheChannelAtItsNewSlot)
{
    ChannelWindow w;
    w.selectChannel(kSensorChannel);
    w.form.MIN_VAL_CheckBox->click();
    // The MIN channel goes into free slot 2, so no other channel moves. Its uChDescIndex points
    // back to the channel it is derived from, and its name is that channel's name plus _MIN.
    const ChannelDesc_t &min = w.channels()[2];
    EXPECT_EQ(min.uChType, enChType_MIN);
    EXPECT_EQ(min.uChDescIndex, kSensorChannel);
    EXPECT_EQ(GetChName_ger(&min), QStringLiteral("Temp_MIN"));
    EXPECT_EQ(w.form.VkrChSet_MIN_Frame->GetActChIndex(), 2);
    EXPECT_TRUE(w.form.PageControl2->isTabVisible(enPageMinValue));
    EXPECT_EQ(w.selectedChannel(), kSensorChannel);

    w.prompts.QueueQuestion(true);
    w.form.MIN_VAL_CheckBox->click();
    // Removing slot 2 moves all later channels down by one, so Temp is now at kSensorChannel - 1.
    // The reference min taken above still means slot 2, which no longer holds the MIN channel.
    EXPECT_EQ(w.channels()[kSensorChannel - 1].uChType, enChType_MEAN);
    EXPECT_EQ(GetChName_ger(&w.channels()[kSensorChannel - 1]), QStringLiteral("Temp"));
    // The selection and the frame must follow the channel, not the old number; otherwise the next
    // edit would go to its neighbour.
    EXPECT_EQ(w.selectedChannel(), kSensorChannel - 1);
    EXPECT_EQ(w.form.VkrChSet_MEAN_Frame->GetActChIndex(), kSensorChannel - 1);
    // The MAX channel moved as well, so both its own slot and the link it stores are one lower.
    EXPECT_EQ(w.channels()[kSensorMax - 1].uChDescIndex, kSensorChannel - 1);
    EXPECT_FALSE(w.form.MIN_VAL_CheckBox->isChecked());

    // A refused question keeps the MAX channel and its box.
    w.form.MAX_VAL_CheckBox->click();
    EXPECT_EQ(w.channels()[kSensorMax - 1].uChType, enChType_MAX);
    // The click had already cleared the box before the question came up, so a refusal has to tick
    // it again.
    EXPECT_TRUE(w.form.MAX_VAL_CheckBox->isChecked());
}

TEST(TConfig_FormChannels, UpMovesAChannelWithinItsDeviceAndItsLinksFollow)
{
    ChannelWindow w;
    w.selectDevice(kSensorDevice);
    w.form.AddCh_ToolButton->click();  // slot 2, the device's first channel
    w.selectChannel(2);
    // The first channel of a device has nothing above it to change places with, so the button is
    // hidden instead of moving the channel into another device.
    EXPECT_TRUE(w.form.ChUp_ToolButton->isHidden());
    w.selectChannel(kSensorChannel);
    ASSERT_FALSE(w.form.ChUp_ToolButton->isHidden());
    w.form.ChUp_ToolButton->click();
    EXPECT_EQ(GetChName_ger(&w.channels()[kSensorChannel - 1]), QStringLiteral("Temp"));
    // The MAX channel stays in its own slot here; only the link it stores changes.
    EXPECT_EQ(w.channels()[kSensorMax].uChDescIndex, kSensorChannel - 1);
    EXPECT_EQ(w.selectedChannel(), kSensorChannel - 1);
}

TEST(TConfig_FormChannels, TypedMeanFrameEditsKeepDerivedChannelsAndTheTreeInStep)
{
    ChannelWindow w;
    w.selectChannel(kSensorChannel);
    QWidget *mean = w.form.VkrChSet_MEAN_Frame;

    w.typeInto(mean, "ChDesc_MaxVal_Edit", QStringLiteral("55"));
    // A limit is stored as an integer with a decimal scale, and neither means anything alone, so
    // both parts must reach the MAX channel.
    EXPECT_NE(w.channels()[kSensorChannel].sMaxVal, 0);
    EXPECT_EQ(w.channels()[kSensorMax].sMaxVal, w.channels()[kSensorChannel].sMaxVal);
    EXPECT_EQ(w.channels()[kSensorMax].uMaxVal_Scale, w.channels()[kSensorChannel].uMaxVal_Scale);

    w.typeInto(mean, "ChDesc_TotalDigits_Edit", QStringLiteral("7"));
    EXPECT_EQ(w.channels()[kSensorMax].uTotDigits, 7);
    // The MAX frame shows the same digits as the model. A stale edit there could write the old
    // number back later.
    EXPECT_EQ(w.child<QLineEdit>(w.form.VkrChSet_MAX_Frame, "ChDesc_TotalDigits_Edit")->text(), QStringLiteral("7"));

    w.typeInto(mean, "ChDesc_Name_ger_Edit", QStringLiteral("Luft"));
    const int node = FindTreeNodeByChannel(w.form.Tree(), kSensorChannel);
    EXPECT_TRUE(w.form.Tree()[node].text.startsWith(QStringLiteral("Luft (")));
    EXPECT_EQ(w.form.Channel_TreeView->currentItem()->text(0), w.form.Tree()[node].text);
    // Only the PC side has the new name; the logger side still holds Temp. That difference sets
    // the node's state to 1 and marks the edit.
    EXPECT_EQ(w.form.Tree()[node].stateIndex, 1);
    EXPECT_TRUE(IsControlMarked(w.child<QLineEdit>(mean, "ChDesc_Name_ger_Edit")));

    w.child<QCheckBox>(mean, "ChDesc_ArchivationOnOff_CheckBox")->click();
    EXPECT_EQ(w.channels()[kSensorMax].uArchiving, w.channels()[kSensorChannel].uArchiving);
}

TEST(TConfig_FormChannels, TheMeasuredValueTypeSetsTheChannelTypeByInputAndOffersStandardNames)
{
    struct Case {
        uint8_t input;
        int type;
        uint8_t expected;
    };
    // The first two rows share type 1 but differ in input: NS1 makes it a frequency counter, a
    // common sensor a mean value. The last two keep the input and show that the measured type can
    // decide as well.
    const Case cases[] = {
        {enAdcCh_NS1, 1, enChType_COUNTER_FREQ},
        {enAdcCh_COMMON_SENSOR, 1, enChType_MEAN},
        {enAdcCh_COMMON_SENSOR, 12, enChType_TIME_AMOUNT},
        {enAdcCh_COMMON_SENSOR, 24, enChType_SYNOP_TAB4680},
    };
    for (const Case &c : cases) {
        TVkrConfig cfg = TreeConfig();
        cfg.channels[kSensorChannel].uAdcChannel = c.input;
        // The MAX channel is moved to the same input, so the pair stays consistent before the type
        // changes.
        cfg.channels[kSensorMax].uAdcChannel = c.input;
        ChannelWindow w(cfg);
        w.selectChannel(kSensorChannel);
        w.prompts.QueueQuestion(true);  // standard names
        auto *box = w.child<QComboBox>(w.form.VkrChSet_MEAN_Frame, "ChDesc_TX83_Types_ComboBox");
        box->setCurrentIndex(c.type);
        // setCurrentIndex does not emit activated, the signal of a user's choice, so it is sent by
        // hand.
        emit box->activated(c.type);
        const ChannelDesc_t &ch = w.channels()[kSensorChannel];
        EXPECT_EQ(ch.uChType, c.expected) << int(c.input) << " " << c.type;
        EXPECT_EQ(ch.uTX83_Type_Index, c.type);
        const ChannelDesc_t &max = w.channels()[kSensorMax];
        EXPECT_EQ(max.uTX83_Type_Index, c.type);
        EXPECT_EQ(max.uTX83_Unit_Index, ch.uTX83_Unit_Index);
        const QString typeName = GetChName_ger(&ch);
        // The base name is cut to 12 characters before _MAX is added, which keeps the derived name
        // within 16.
        EXPECT_EQ(GetChName_ger(&max), typeName.left(12) + QStringLiteral("_MAX"));
        EXPECT_EQ(box->property("tag").toInt(), -1);
    }
}

TEST(TConfig_FormChannels, TheDevicePageShowsAndStoresTheSelectedDeviceWithMarks)
{
    TVkrConfig cfg = TreeConfig();
    cfg.devices[kSensorDevice].uComPortTyp = 9;  // no entry of the port-type list
    ChannelWindow w(cfg);
    w.selectDevice(kSensorDevice);
    QWidget *page = w.form.Pages[enPageDevDesc];
    EXPECT_EQ(w.form.PageControl2->currentIndex(), enPageDevDesc);
    EXPECT_EQ(w.child<QLineEdit>(page, "DescStr_Edit")->text(), QStringLiteral("WS600"));
    EXPECT_TRUE(w.child<QComboBox>(page, "DevType_ComboBox")->isHidden());
    EXPECT_FALSE(w.child<QLineEdit>(page, "ReqCmd_Edit")->isHidden());

    // The edit takes #0D as the hexadecimal code of one byte. Five typed characters therefore
    // store three bytes, M, 1 and 13, followed by the terminating zero.
    w.typeInto(page, "ReqCmd_Edit", QStringLiteral("M1#0D"));
    const DeviceDesc_t &dev = w.form.State.Cfg_PC.devices[kSensorDevice];
    EXPECT_EQ(dev.uReqCmd[0], 'M');
    EXPECT_EQ(dev.uReqCmd[2], 13);
    EXPECT_EQ(dev.uReqCmd[3], 0);
    EXPECT_TRUE(w.child<QLineEdit>(page, "ReqCmd_Edit")->toolTip().contains(QStringLiteral("<CR>")));
    EXPECT_TRUE(IsControlMarked(w.child<QLineEdit>(page, "ReqCmd_Edit")));

    w.typeInto(page, "DescStr_Edit", QStringLiteral("Mast"));
    const int node = FindTreeNodeByDevice(w.form.Tree(), kSensorDevice);
    // The new name reaches the tree while typing, and the node is marked because the logger side
    // still has WS600.
    EXPECT_EQ(w.form.Tree()[node].text, QStringLiteral("Mast"));
    EXPECT_EQ(w.form.Tree()[node].stateIndex, 1);

    // An empty separator stores the default; a bus ID beyond a byte is refused, not wrapped.
    w.typeInto(page, "BusID_Edit", QStringLiteral("12"));
    w.child<QLineEdit>(page, "DevSepCharTele_Edit")->clear();
    EXPECT_EQ(dev.uSepCharTele, ';');
    // Cut to a byte, 300 would turn into 44, a valid but wrong address, so the last accepted value
    // 12 has to remain.
    w.child<QLineEdit>(page, "BusID_Edit")->setText(QStringLiteral("300"));
    EXPECT_EQ(dev.uBusID, 12);
    // Storing the page keeps a value its box cannot show.
    EXPECT_EQ(dev.uComPortTyp, 9);
}

TEST(TConfig_FormChannels, AModbusSensorShowsItsRegisterMapInTheInfoBox)
{
    TVkrConfig cfg = TreeConfig();
    cfg.devices[kSensorDevice].uInterpreterTyp = enCI_MODBUS_RTU;
    cfg.channels[kSensorChannel].uModbusRTU_RegAddr = 100;
    cfg.channels[kSensorChannel].uModbusRTU_DataType = enVKR_MDB_Type_FLOAT;
    // A second channel is moved to this sensor to leave a gap in the map. The float at 100 fills
    // registers 100 and 101, the next value starts at 104, and so 102 and 103 appear as the two
    // Dummy entries counted below.
    cfg.channels[kLoggerInput17].uDevDescIndex = kSensorDevice;
    cfg.channels[kLoggerInput17].uModbusRTU_RegAddr = 104;
    cfg.channels[kLoggerInput17].uModbusRTU_DataType = enVKR_MDB_Type_U16;
    ChannelWindow w(cfg);
    w.selectDevice(kSensorDevice);
    QTextEdit *box = w.form.MODBUS_RTU_Info_RichEdit;
    EXPECT_FALSE(box->isHidden());
    // The expected lines come from the same function on the same data, so this checks that the box
    // shows them unchanged; the Dummy count is the check on the content.
    const QStringList lines = ModbusRegMapInfoLines(cfg.genSett, cfg.channels, cfg.devices[kSensorDevice],
                                                    kSensorDevice, QStringLiteral("DEU"));
    EXPECT_EQ(box->toPlainText(), lines.join(u'\n'));
    EXPECT_EQ(box->toPlainText().count(QStringLiteral("Dummy")), 2);
    // Modbus hides the telegram controls.
    EXPECT_TRUE(w.child<QLineEdit>(w.form.Pages[enPageDevDesc], "ReqCmd_Edit")->isHidden());

    w.selectChannel(kSensorChannel);
    EXPECT_TRUE(box->isHidden());
}

TEST(TConfig_FormChannels, DeletingADeviceRemovesItsChannelsAndShiftsTheRest)
{
    ChannelWindow w;
    w.selectDevice(kSensorDevice);
    ASSERT_TRUE(w.form.DelDev_ToolButton->isEnabled());
    // The deletion goes through without a queued yes, unlike that of a channel with a MAX channel.
    w.form.DelDev_ToolButton->click();
    EXPECT_EQ(w.form.State.Cfg_PC.devices[kSensorDevice].uDevType, enDevType_NONE);
    // Two channels belonged to the sensor, so the channels behind them move down by two, just as
    // after deleting the pair by hand. The device's slot is only marked as empty with
    // enDevType_NONE.
    EXPECT_EQ(GetChName_ger(&w.channels()[7]), QStringLiteral("Versteckt"));
    EXPECT_EQ(GetChName_ger(&w.channels()[kFormula - 2]), QStringLiteral("Taupunkt"));
    EXPECT_EQ(FindTreeNodeByDevice(w.form.Tree(), kSensorDevice), -1);
}

TEST(TConfig_FormChannels, ChangingTheOutputUnitConvertsTheLimitsWhereTheTableHoldsAWay)
{
    struct Case {
        uint8_t to;
        double max;
        double min;
        bool bConverts;
    };
    // m/s to km/h is in the table; m/s to degrees Celsius is not and converts nothing.
    const Case cases[] = {{enTX83_UnitID_km_p_hour, 36.0, 3.6, true},
                          {enTX83_UnitID_degCelsius, 10.0, 1.0, false}};
    for (const Case &c : cases) {
        TVkrConfig cfg = TreeConfig();
        cfg.channels[kSensorChannel].uTX83_Unit_Index = enTX83_UnitID_mps;
        // Only the mean channel gets the limits 1 and 10. Its MAX channel keeps others, so equal
        // limits at the end show that they were copied.
        StoreChLimits(cfg.channels[kSensorChannel], 1.0, 10.0);
        ChannelWindow w(cfg);
        w.selectChannel(kSensorChannel);
        auto *box = w.child<QComboBox>(w.form.VkrChSet_MEAN_Frame, "ChDesc_TX83_Unit_ComboBox");
        box->setCurrentIndex(c.to);
        emit box->activated(c.to);
        const ChannelDesc_t &ch = w.channels()[kSensorChannel];
        // The real limit is the stored integer divided by ten to its scale. From m/s to km/h the
        // factor is 3.6, so 10 becomes 36 and 1 becomes 3.6.
        EXPECT_NEAR(ch.sMaxVal / std::pow(10.0, ch.uMaxVal_Scale), c.max, 1e-3) << int(c.to);
        EXPECT_NEAR(ch.sMinVal / std::pow(10.0, ch.uMinVal_Scale), c.min, 1e-3) << int(c.to);
        const ChannelDesc_t &max = w.channels()[kSensorMax];
        EXPECT_EQ(max.uTX83_Unit_Index, c.to);
        // Converted limits are stored as typed ones and go to the derived channels too.
        EXPECT_EQ(max.sMaxVal == ch.sMaxVal && max.sMinVal == ch.sMinVal, c.bConverts);
        // The chosen unit is remembered even when no conversion was possible.
        EXPECT_EQ(w.form.State.uLast_ChOutUnit_Index, c.to);
    }
}

TEST(TConfig_FormChannels, ThePortPageShowsItsFirstDeviceAndItsBaudRateRecomputesSensorTimeouts)
{
    TVkrConfig cfg = TreeConfig();
    cfg.devices[kSensorDevice].uComPortTyp = 2;
    cfg.devices[kSensorDevice].uInterpreterTyp = enCI_MODBUS_RTU;
    cfg.channels[kSensorChannel].uModbusRTU_RegAddr = 100;
    cfg.channels[kSensorChannel].uModbusRTU_DataType = enVKR_MDB_Type_FLOAT;
    ChannelWindow w(cfg);
    // The position of the port's node depends on the tree's content, so it is found by its role.
    int com1 = -1;
    for (std::size_t i = 0; i < w.form.Tree().size(); ++i)
        if (w.form.Tree()[i].role == TVkrTreeRole::COM1)
            com1 = static_cast<int>(i);
    w.form.SelectTreeNode(com1);
    const ComPageControls &c = w.form.GenSettingsView().Controls().COM1;
    EXPECT_EQ(c.DevType->currentIndex(), enDevType_CommonSensor);
    EXPECT_EQ(c.InterpreterType->currentIndex(), enCI_MODBUS_RTU);
    EXPECT_EQ(c.ComPortType->currentIndex(), 2);

    // The port type goes to every device on the port.
    c.ComPortType->setCurrentIndex(1);
    emit c.ComPortType->activated(1);
    EXPECT_EQ(w.form.State.Cfg_PC.devices[kSensorDevice].uComPortTyp, 1);

    // A reference to the live device, so each baud rate change shows through it. The timeouts
    // below are copied by value, otherwise slow and fast would be the same number.
    const DeviceDesc_t &dev = w.form.State.Cfg_PC.devices[kSensorDevice];
    // Finds a rate by the start of its text, since the rows may carry more than the number. A
    // missing rate gives -1, which the assertions catch before setCurrentIndex(-1) could clear the
    // box.
    const auto rate = [&c](const char *text) {
        for (int i = 0; i < c.BR->count(); ++i)
            if (c.BR->itemText(i).startsWith(QLatin1StringView(text)))
                return i;
        return -1;
    };
    ASSERT_GE(rate("1200"), 0);
    ASSERT_GE(rate("115200"), 0);
    // No activated signal is needed here: the baud rate box reacts to a change of its index,
    // unlike the port type box above.
    c.BR->setCurrentIndex(rate("1200"));
    const uint8_t slow = dev.uTimeout;
    c.BR->setCurrentIndex(rate("115200"));
    const uint8_t fast = dev.uTimeout;
    // A telegram takes longer at 1200 Bd than at 115200 Bd, so the sensor needs more time to
    // answer.
    EXPECT_GT(slow, fast);
    // Computing once more on a copy must give the stored value, which shows that the window used
    // the same calculation and that repeating it changes nothing.
    tDeviceDescList devices = w.form.State.Cfg_PC.devices;
    AdjustTimeoutsCOM(w.form.State.Cfg_PC.genSett, devices, w.form.State.Cfg_PC.channels, COM1);
    EXPECT_EQ(devices[kSensorDevice].uTimeout, fast);
}

TEST(TConfig_FormChannels, ThePortSupplyListRefusesRowsTheFirstSensorChannelCannotUse)
{
    ChannelWindow w;
    const ComPageControls &c = w.form.GenSettingsView().Controls().COM1;
    int invalid = -1;
    int valid = -1;
    for (int row = 0; row < c.SensorSupply->count(); ++row) {
        // Each row is judged by the rule for the first sensor channel and its device. The
        // assignment picks its target by the result, so the last row of each kind remains.
        const bool ok = IsSensSupplyValid(row, &w.channels()[kSensorChannel],
                                          &w.form.State.Cfg_PC.devices[kSensorDevice]);
        (ok ? valid : invalid) = row;
    }
    // Both kinds must exist, or the test would have nothing to accept or nothing to refuse.
    ASSERT_GE(invalid, 0);
    ASSERT_GE(valid, 0);
    c.SensorSupply->setCurrentIndex(valid);
    emit c.SensorSupply->activated(valid);
    EXPECT_EQ(w.channels()[kSensorChannel].uSensorSupply, valid);
    // The MAX channel is measured on the same sensor, so it takes over the supply as well.
    EXPECT_EQ(w.channels()[kSensorMax].uSensorSupply, valid);
    c.SensorSupply->setCurrentIndex(invalid);
    emit c.SensorSupply->activated(invalid);
    // The box already shows the refused row when the signal arrives, so it has to be set back to
    // the stored one.
    EXPECT_EQ(c.SensorSupply->currentIndex(), valid);
    EXPECT_EQ(w.channels()[kSensorChannel].uSensorSupply, valid);
}

TEST(TConfig_FormChannels, ScreensOfTheChannelPageAndTheModbusDevicePage)
{
    // Runs only when a target folder is given, so a normal test run writes no pictures.
    const QString folder = qEnvironmentVariable("VDU_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "VDU_SCREENSHOT_DIR not set";
    QDir().mkpath(folder);
    TVkrConfig cfg = TreeConfig();
    cfg.devices[kSensorDevice].uInterpreterTyp = enCI_MODBUS_RTU;
    cfg.channels[kSensorChannel].uModbusRTU_RegAddr = 100;
    cfg.channels[kSensorChannel].uModbusRTU_DataType = enVKR_MDB_Type_FLOAT;
    cfg.channels[kLoggerInput17].uDevDescIndex = kSensorDevice;
    cfg.channels[kLoggerInput17].uModbusRTU_RegAddr = 104;
    cfg.channels[kLoggerInput17].uModbusRTU_DataType = enVKR_MDB_Type_U16;
    ChannelWindow w(cfg);
    w.form.resize(1280, 820);
    w.selectChannel(kSensorChannel);
    // Adds a MIN channel next to the existing MAX channel, so the first picture shows the tabs and
    // tree nodes of both.
    w.form.MIN_VAL_CheckBox->click();
    w.form.Channel_TreeView->expandAll();
    QApplication::processEvents();
    EXPECT_TRUE(w.form.grab().save(QDir(folder).filePath(QStringLiteral("config_window_channel_min_max.png"))));
    w.selectDevice(kSensorDevice);
    // The typed name differs from the logger side, so the second picture includes difference marks
    // beside the register map.
    w.typeInto(w.form.Pages[enPageDevDesc], "DescStr_Edit", QStringLiteral("Mast"));
    QApplication::processEvents();
    EXPECT_TRUE(w.form.grab().save(QDir(folder).filePath(QStringLiteral("config_window_modbus_device.png"))));
}
