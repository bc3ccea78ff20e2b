// The channel page's dialog buttons from showing the dialog to the changed list, with the real
// dialogs run modally and answered by a scripted click.
#include "logger/editor/VkrChannelDialogRuns.h"

#include "logger/editor/TCfgInputCh_Form.h"
#include "logger/editor/TSelCalcMode_Form.h"
#include "logger/editor/TSelCh2CpyAllCh_Form.h"
#include "logger/editor/TSelPreciSensor_Form.h"
#include "logger/editor/TSelWindspeedSensor_Form.h"
#include "logger/editor/VkrChannelTree.h"
#include "ui/TRadioGroup.h"

#include "ScriptedDialogAnswer.h"
#include "VkrEditorFixtures.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace {

// One counter input, one plain analog input and one analog input typed as wind direction. No wind
// speed is among them, so tests that need a pair set slot 0 to the WG type themselves.
tChannelDescList WindChannels()
{
    tChannelDescList l{};
    l[0] = TestChannel(enChType_MEAN, 0, QStringLiteral("Zaehler"), enAdcCh_NS1);
    l[1] = TestChannel(enChType_MEAN, 0, QStringLiteral("Analog"), enAdcCh_extADC_0);
    l[2] = TestChannel(enChType_MEAN, 0, QStringLiteral("WR"), enAdcCh_extADC_0);
    l[2].uTX83_Type_Index = enTX83_TypeID_WR;
    return l;
}

}  // namespace

TEST(VkrChannelDialogRuns, SensorPresetsAskOnlyForCounterInputsAndApplyOnlyOnOk)
{
    TSelWindspeedSensor_Form wind;
    tChannelDescList l = WindChannels();
    const tChannelDescList before = l;
    // The answer has to be set up before the run, because the dialog is modal and the call returns
    // only once it is closed.
    ScriptedAnswer analog(wind, "OK_Button");
    EXPECT_FALSE(RunWindSpeedPreset(l, 1, wind));
    EXPECT_FALSE(analog.Shown()) << "no dialog for input 1";

    // A sensor is chosen before cancelling, so an unchanged list proves that the choice is
    // dropped.
    ScriptedAnswer cancel(wind, "Abbruch_Button", [&] { wind.ListBox1()->setCurrentRow(0); });
    EXPECT_FALSE(RunWindSpeedPreset(l, 0, wind));
    EXPECT_TRUE(cancel.Shown());
    EXPECT_EQ(l, before);

    ScriptedAnswer ok(wind, "OK_Button", [&] { wind.ListBox1()->setCurrentRow(0); });
    EXPECT_TRUE(RunWindSpeedPreset(l, 0, wind));
    EXPECT_TRUE(ok.Shown());
    EXPECT_EQ(l[0].uChType, enChType_COUNTER_FREQ);
    EXPECT_EQ(l[0].uTX83_Type_Index, enTX83_TypeID_WG);

    TSelPreciSensor_Form preci;
    // A link is planted first so that the 255 below shows the rain preset clearing it.
    l[0].uCh_WD_WS_DescIndex = 2;
    ScriptedAnswer rain(preci, "OK_Button");
    EXPECT_TRUE(RunPrecipitationPreset(l, 0, preci));
    EXPECT_TRUE(rain.Shown());
    EXPECT_EQ(l[0].uChType, enChType_COUNTER_DIFF);
    EXPECT_EQ(l[0].uCh_WD_WS_DescIndex, 255);
    EXPECT_EQ(l[0].sOffset, 1000000000) << "no row chosen: offset 1, as the dialog has always answered";
}

TEST(VkrChannelDialogRuns, AveragingModeAsksWhereThereIsAChoice)
{
    TSelCalcMode_Form form;
    tChannelDescList l = WindChannels();
    l[2].uChType = enChType_VECT;

    bool preselected = false;
    // The preselection can only be read while the dialog is up, so the script stores it just
    // before the click on OK.
    ScriptedAnswer vector(form, "Ok_Button", [&] { preselected = form.IsCalcMode_Vectorial(); });
    TCalcModeRun run = RunCalcMode(l, 2, form);
    EXPECT_TRUE(vector.Shown());
    EXPECT_TRUE(preselected) << "a VECT channel preselects vector averaging";
    EXPECT_TRUE(run.bChanged);
    EXPECT_FALSE(run.bChooseLink) << "a wind direction without any wind speed has no partner";
    EXPECT_EQ(l[2].uChType, enChType_VECT);

    // Slot 0 now counts as a wind speed, so the same run on slot 2 has a partner to offer and asks
    // for the link.
    l[0].uTX83_Type_Index = enTX83_TypeID_WG;
    ScriptedAnswer again(form, "Ok_Button");
    run = RunCalcMode(l, 2, form);
    EXPECT_TRUE(again.Shown());
    EXPECT_TRUE(run.bChooseLink);

    // The counter input decides what scalar means here: slot 0 gets COUNTER_FREQ, not MEAN.
    ScriptedAnswer scalar(form, "Ok_Button", [&] { form.CalcMode_RadioGroup()->SetItemIndex(0); });
    run = RunCalcMode(l, 0, form);
    EXPECT_TRUE(scalar.Shown());
    EXPECT_EQ(l[0].uChType, enChType_COUNTER_FREQ) << "scalar on a counter input";
    EXPECT_FALSE(run.bChooseLink);

    const tChannelDescList before = l;
    // The other mode is picked before cancelling; comparing the whole list shows that neither type
    // nor link was touched.
    ScriptedAnswer cancel(form, "Abbruch_Button", [&] { form.CalcMode_RadioGroup()->SetItemIndex(1); });
    EXPECT_FALSE(RunCalcMode(l, 0, form).bChanged);
    EXPECT_TRUE(cancel.Shown());
    EXPECT_EQ(l, before);

    // With the only wind direction removed, a vector channel has nothing to pair with. The run
    // still reports a change, although no dialog came up.
    l[2] = ChannelDesc_t{};
    l[0].uChType = enChType_COUNTER_FREQ_VECT;
    ScriptedAnswer none(form, "Ok_Button");
    run = RunCalcMode(l, 0, form);
    EXPECT_FALSE(none.Shown()) << "wind speed without wind direction turns scalar at once";
    EXPECT_TRUE(run.bChanged);
    EXPECT_EQ(l[0].uChType, enChType_COUNTER_FREQ);
    ScriptedAnswer other(form, "Ok_Button");
    // A channel that is neither wind speed nor wind direction has no mode to choose: no dialog and
    // no change.
    EXPECT_FALSE(RunCalcMode(l, 1, form).bChanged);
    EXPECT_FALSE(other.Shown());
}

TEST(VkrChannelDialogRuns, AnalogInputTakesTheResultOnlyOnOk)
{
    TCfgInputCh_Form form;
    tChannelDescList l = WindChannels();
    l[1].sPreScaleGain = PRE_SCALE_GAIN_MULT;
    l[1].uAdcCh_Type = enAdcChType_P_10V_M_2V;
    const tChannelDescList before = l;
    // Both limits are entered for the cancelled run as well, so the two runs differ only in the
    // button.
    auto enter = [&] {
        form.Input_MIN_Edit->setText(QStringLiteral("0"));
        form.Input_MAX_Edit->setText(QStringLiteral("1"));
    };
    ScriptedAnswer cancel(form, "Abbruch_Button", enter);
    EXPECT_FALSE(RunCfgInputCh(l, 1, form));
    EXPECT_TRUE(cancel.Shown());
    EXPECT_EQ(l, before);

    ScriptedAnswer ok(form, "Ok_Button", enter);
    EXPECT_TRUE(RunCfgInputCh(l, 1, form));
    EXPECT_TRUE(ok.Shown());
    // The limits 0 and 1 replace the type set above with the one for plus or minus 1024 mV. Slot 0
    // is compared to show that only the edited input changes.
    EXPECT_EQ(l[1].uAdcCh_Type, enAdcChType_PM_1024mV);
    EXPECT_EQ(l[0], before[0]);
}

TEST(VkrChannelDialogRuns, CopyRunsOnlyOnOkWithATick)
{
    TConfigState state;
    state.DeviceDescList_PC() = TestDevices();
    // A reference into the state, not a copy: the tree built below sees these channels, and the
    // copy writes into the same list.
    tChannelDescList &l = state.ChannelDescList_PC();
    l = tChannelDescList{};
    l[0] = TestChannel(enChType_MEAN, 1, QStringLiteral("Quelle"), enAdcCh_COMMON_SENSOR);
    l[0].uTotDigits = 6;
    l[1] = TestChannel(enChType_MEAN, 1, QStringLiteral("Ziel"), enAdcCh_COMMON_SENSOR);
    // Built once both channels are in place, since the run gets the tree along with the list.
    const TVkrTree tree = BuildChannelTree(state, true).tree;
    const tChannelDescList before = l;
    TSelCh2CpyAllCh_Form form;
    auto tick = [&] { form.findChild<QCheckBox *>(QStringLiteral("TotalDigits_CheckBox"))->setChecked(true); };

    ScriptedAnswer cancel(form, "Abbruch_Button", tick);
    EXPECT_FALSE(RunCopyChSettings(l, state.DeviceDescList_PC(), tree, 0, false, false, form).bCopied);
    EXPECT_TRUE(cancel.Shown());
    EXPECT_EQ(l, before);

    // The form is reused, so the box is cleared explicitly rather than relying on how the
    // cancelled run left it. OK without a tick copies nothing.
    ScriptedAnswer untick(form, "Ok_Button", [&] {
        form.findChild<QCheckBox *>(QStringLiteral("TotalDigits_CheckBox"))->setChecked(false);
    });
    EXPECT_FALSE(RunCopyChSettings(l, state.DeviceDescList_PC(), tree, 0, false, false, form).bCopied);
    EXPECT_TRUE(untick.Shown());
    EXPECT_EQ(l, before);

    ScriptedAnswer ok(form, "Ok_Button", tick);
    const TCopyChSettingsRun run = RunCopyChSettings(l, state.DeviceDescList_PC(), tree, 0, false, false, form);
    EXPECT_TRUE(ok.Shown());
    EXPECT_TRUE(run.bCopied);
    EXPECT_FALSE(run.result.bDerivedHandled);
    // Slot 0 is the source, and its 6 digits arrive in slot 1.
    EXPECT_EQ(l[1].uTotDigits, 6);

    ScriptedAnswer noChannel(form, "Ok_Button");
    // With -1 there is no source channel, so the run returns before showing the dialog.
    EXPECT_FALSE(RunCopyChSettings(l, state.DeviceDescList_PC(), tree, -1, false, false, form).bCopied);
    EXPECT_FALSE(noChannel.Shown());
}
