// The configuration window's dialog buttons, clicked on the window with the real dialogs run
// modally and answered by scripted clicks.
#include "logger/editor/TConfig_Form.h"

#include "EditorFixtures.h"
#include "ScriptedDialogAnswer.h"
#include "devicefiles/TIniDeviceList.h"
#include "logger/editor/TCfgInputCh_Form.h"
#include "logger/editor/TSelCalcMode_Form.h"
#include "logger/editor/TSelCh2CpyAllCh_Form.h"
#include "logger/editor/TSelPreciSensor_Form.h"
#include "logger/editor/TSelWindspeedSensor_Form.h"
#include "logger/editor/TSelectVkrDeviceTypeForm.h"
#include "logger/editor/VkrChannelTree.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"
#include "support/TestLanguage.h"
#include "support/TestPaths.h"
#include "support/UserInput.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTimer>

#include <cstdlib>
#include <functional>
#include <optional>

using namespace editor_fixture;

namespace {

constexpr int kSensorSecond = 10;  // a second channel of the COM1 sensor, a copy target
constexpr int kCounter = 11;       // a counter input of the logger device

// Fixture holding the window, the real dialogs its buttons open and the prompt script. The dialogs
// stand before the form because members are destroyed in reverse order, so the form goes while the
// dialogs it points to still exist. The device type dialog is a pointer since its constructor
// takes the device list, which the fixture body fills first.
struct DialogWindow : ::testing::Test {
    ScriptedPrompts prompts;
    TempDataHome home;
    TIniDeviceList list;
    TSelCh2CpyAllCh_Form copy;
    TSelWindspeedSensor_Form wind;
    TSelPreciSensor_Form preci;
    TSelCalcMode_Form calcMode;
    TCfgInputCh_Form inputCh;
    std::unique_ptr<TSelectVkrDeviceTypeForm> devType;
    TConfig_Form form;

    DialogWindow()
    {
        // The tests compare captions and questions with their German wording, so the language is
        // fixed here.
        SetLanguage(QStringLiteral("DEU"));
        list.SetAppDataPath(home.file(QStringLiteral("VarekDeviceUtility")));
        const QFileInfo ascii(TestDataDir() + QStringLiteral("/devicefiles/devtype/devtype_ascii.ini"));
        // The list has to be read before the next line builds the dialog on it. The ASCII sensor
        // description loaded here is the one the new-device tests get as their first choice.
        list.ReadDevCfgByIniFile(ascii.path(), ascii.filePath(), false, nullptr, ascii.fileName());
        devType = std::make_unique<TSelectVkrDeviceTypeForm>(list);
        form.SetProgramFolders(QStringLiteral(VDU_PROGRAM_DIR), home.path());
        // The form gets the addresses of the fixture's own dialogs, so a click scripted on copy or
        // wind lands in the very dialog the form's button opens.
        form.SetChannelPageDialogs({&copy, &wind, &preci, &calcMode, &inputCh});
        form.SetDeviceTypeDialog(devType.get());
        form.SetDeviceDetails(TConfigDeviceDetails{});
        form.show();

        // One configuration goes into both the working copy and the logger's copy. They start
        // equal, so a channel marked later is marked because of what the test did. The source
        // channel gets 6 total digits here, and kSensorSecond is left without that assignment so
        // that the copy test can see the 6 arrive.
        TVkrConfig cfg = TreeConfig();
        cfg.channels[kSensorChannel].uTotDigits = 6;
        cfg.channels[kSensorMax].uTotDigits = 6;
        cfg.channels[kSensorSecond] = Channel("Feuchte", enChType_MEAN, enAdcCh_COMMON_SENSOR, kSensorDevice);
        cfg.channels[kCounter] = Channel("Zaehler", enChType_MEAN, enAdcCh_NS1, 0);
        form.State.Cfg_PC = cfg;
        form.State.Cfg_Logger = cfg;
        // The state was assigned directly, past the window. The display call brings the tree in
        // line with it, and the helpers below need that because they look channels up in Tree().
        form.DisplayChannelConfiguration(-1, -1);
        // Prompts raised during the setup must not count in the tests that expect an empty log or
        // exactly one entry.
        prompts.ClearLog();
    }
    ~DialogWindow() override { form.hide(); }

    void selectChannel(int channel) { form.SelectTreeNode(FindTreeNodeByChannel(form.Tree(), channel)); }
    // Finds the top node of a port. The parent test skips nodes further down that carry the same
    // role, and -1 means there is no such root.
    int rootNode(TVkrTreeRole role) const
    {
        for (std::size_t i = 0; i < form.Tree().size(); ++i)
            if (form.Tree()[i].role == role && form.Tree()[i].parent < 0)
                return static_cast<int>(i);
        return -1;
    }
    // Returns the mark of a channel's node, where the tests read 1 as differing from the logger's
    // copy. The channel must have a node in the tree, as the index found is used without a check.
    int stateOf(int channel) const
    {
        return form.Tree()[static_cast<std::size_t>(FindTreeNodeByChannel(form.Tree(), channel))].stateIndex;
    }
    // Clicks the new-device button on a port root and answers the dialog with the given button
    // after pick; without one the first description (the ASCII sensor) and its preselected values
    // are the choice.
    void newDeviceOn(TVkrTreeRole port, const char *button, std::function<void()> pick = {})
    {
        form.SelectTreeNode(rootNode(port));
        // A failed ASSERT in a void helper leaves the helper and not the calling test, which then
        // goes on and fails at its own checks.
        ASSERT_TRUE(form.NewDev_ToolButton->isEnabled());
        // The answer is scheduled before the click because the dialog runs modally: click()
        // returns only after the dialog has closed, and the timer fires inside its event loop.
        // With devType as the context object the call is dropped if the dialog is gone. The pick
        // runs first, since the button closes the dialog with whatever is selected then.
        QTimer::singleShot(20, devType.get(), [this, button, pick] {
            if (pick)
                pick();
            devType->findChild<QPushButton *>(QString::fromLatin1(button))->click();
        });
        form.NewDev_ToolButton->click();
    }
    void newDeviceOnCom1(const char *button) { newDeviceOn(TVkrTreeRole::COM1, button); }
    // Finds the device slot that was free in the copy taken before the click and is in use now.
    // The lowest such slot is returned, or -1 when no device was added, so the caller must take
    // its copy before pressing the button.
    int newSlot(const TVkrConfig &before) const
    {
        for (int i = 0; i < MAX_NUM_DEVICES; ++i)
            if (before.devices[static_cast<std::size_t>(i)].uDevType == enDevType_NONE
                && form.State.Cfg_PC.devices[static_cast<std::size_t>(i)].uDevType != enDevType_NONE)
                return i;
        return -1;
    }
};

}  // namespace

TEST_F(DialogWindow, CopyButtonCopiesToTheDeviceMarksTheTargetAndTakesASnapshot)
{
    selectChannel(kSensorChannel);
    const std::size_t snapshots = form.State.aUndoRedo.size();
    // The answer has to exist before the click, which blocks until the dialog closes. Ticking the
    // total digits box selects the setting whose value 6 is expected in the target channel below.
    ScriptedAnswer ok(copy, "Ok_Button", [&] {
        copy.findChild<QCheckBox *>(QStringLiteral("TotalDigits_CheckBox"))->setChecked(true);
    });
    form.Cpy_ChSett_2_Other_Ch_Button->click();
    EXPECT_TRUE(ok.Shown());
    EXPECT_EQ(form.State.Cfg_PC.channels[kSensorSecond].uTotDigits, 6);
    // The working copy now has 6 digits in this channel while the logger's copy still has the old
    // value, and that difference sets the mark.
    EXPECT_EQ(stateOf(kSensorSecond), 1);
    // The logger's copy serves as the reference for the source channel because both copies were
    // equal at the start.
    EXPECT_EQ(form.State.Cfg_PC.channels[kSensorChannel], form.State.Cfg_Logger.channels[kSensorChannel])
        << "the source itself is unchanged";
    // One copy action adds exactly one snapshot, whatever number the setup had left.
    EXPECT_EQ(form.State.aUndoRedo.size(), snapshots + 1);
    EXPECT_TRUE(form.Undo_ToolButton->isEnabled());
    EXPECT_EQ(form.State.iChDescInd, kSensorChannel);

    // Taken after the successful copy, so the cancelled round is compared with that result and not
    // with the initial state.
    const TVkrConfig before = form.State.Cfg_PC;
    ScriptedAnswer cancel(copy, "Abbruch_Button");
    form.Cpy_ChSett_2_Other_Ch_Button->click();
    EXPECT_TRUE(cancel.Shown());
    EXPECT_EQ(form.State.Cfg_PC, before);
    EXPECT_EQ(form.State.aUndoRedo.size(), snapshots + 1);
}

TEST_F(DialogWindow, WindPresetThroughTheButtonRefreshesThePageAndMarksTheChannel)
{
    selectChannel(kCounter);
    ASSERT_TRUE(form.Sel_WS_Sensor_ToolButton->isEnabled());
    const TVkrConfig before = form.State.Cfg_PC;
    // The row is selected before cancelling too, so an unchanged configuration shows that the
    // selection alone has no effect and OK is what applies it.
    ScriptedAnswer cancel(wind, "Abbruch_Button", [&] { wind.ListBox1()->setCurrentRow(0); });
    form.Sel_WS_Sensor_ToolButton->click();
    EXPECT_TRUE(cancel.Shown());
    EXPECT_EQ(form.State.Cfg_PC, before);

    ScriptedAnswer ok(wind, "OK_Button", [&] { wind.ListBox1()->setCurrentRow(0); });
    form.Sel_WS_Sensor_ToolButton->click();
    EXPECT_TRUE(ok.Shown());
    const ChannelDesc_t &ch = form.State.Cfg_PC.channels[kCounter];
    // The setup made this a MEAN channel with no wind type, so both the channel type and the
    // sensor type must come from the preset.
    EXPECT_EQ(ch.uChType, enChType_COUNTER_FREQ);
    EXPECT_EQ(ch.uTX83_Type_Index, enTX83_TypeID_WG);
    EXPECT_EQ(form.State.iChDescInd, kCounter);
    // The node is looked up again by channel, because a refreshed tree need not keep its old node
    // numbers.
    EXPECT_EQ(form.SelectedTreeNode(), FindTreeNodeByChannel(form.Tree(), kCounter));
    EXPECT_EQ(stateOf(kCounter), 1);
    EXPECT_TRUE(form.Undo_ToolButton->isEnabled());
}

TEST_F(DialogWindow, AnalogInputOkRunsTheTypeRuleOnTheChannelAndItsDerivedOne)
{
    selectChannel(kLoggerInput);
    ASSERT_TRUE(form.Analog_Cfg_Ch_Button->isVisible());
    // The type constant is used directly as the row, which relies on the combo box listing the
    // types in the order of their numbers.
    ScriptedAnswer ok(inputCh, "Ok_Button",
                      [&] { inputCh.Output_DataType_ComboBox->setCurrentIndex(enTX83_TypeID_Luftfeuchte); });
    ClickAsUser(form.Analog_Cfg_Ch_Button);
    EXPECT_TRUE(ok.Shown());
    const ChannelDesc_t &ch = form.State.Cfg_PC.channels[kLoggerInput];
    const ChannelDesc_t &min = form.State.Cfg_PC.channels[kLoggerMin];
    EXPECT_EQ(ch.uTX83_Type_Index, enTX83_TypeID_Luftfeuchte);
    // The dialog was opened for the input channel alone. The minimum channel derived from it must
    // follow in type, unit and unit text, or the two would show one measurement in different
    // units.
    EXPECT_EQ(min.uTX83_Type_Index, ch.uTX83_Type_Index);
    EXPECT_EQ(min.uTX83_Unit_Index, ch.uTX83_Unit_Index);
    // Guards the comparison above, which would also hold if both unit indexes had stayed at 0.
    EXPECT_NE(min.uTX83_Unit_Index, 0);
    EXPECT_EQ(min.uChUnit_ger, ch.uChUnit_ger);
    // Only the first 33 characters are compared, the length of the expected opening words.
    // value(0) yields an empty string when no question was asked, so the check fails instead of
    // reading past the end of the list.
    EXPECT_EQ(prompts.Texts(QStringLiteral("question")).value(0).left(33),
              QStringLiteral("Wollen Sie die Standardkanalnamen"));
    EXPECT_EQ(form.State.iChDescInd, kLoggerInput);
}

TEST_F(DialogWindow, AveragingButtonOnlyRefreshesThePage)
{
    // The wind type is set in both copies, so the channel is not marked beforehand. The mark
    // checked at the end then comes from the change of channel type made by the button.
    for (TVkrConfig *cfg : {&form.State.Cfg_PC, &form.State.Cfg_Logger})
        cfg->channels[kCounter].uTX83_Type_Index = enTX83_TypeID_WG;
    form.DisplayChannelConfiguration(-1, -1);
    selectChannel(kCounter);
    ASSERT_TRUE(form.CalcMode_ToolButton->isEnabled());
    prompts.ClearLog();
    // Wind speed without any wind-direction channel turns scalar without the dialog.
    ClickAsUser(form.CalcMode_ToolButton);
    const ChannelDesc_t &ch = form.State.Cfg_PC.channels[kCounter];
    EXPECT_EQ(ch.uChType, enChType_COUNTER_FREQ);
    // The name given in the setup survives, so switching the averaging does not rename the
    // channel.
    EXPECT_EQ(GetChName_ger(&ch), QStringLiteral("Zaehler"));
    EXPECT_TRUE(prompts.Log().isEmpty()) << prompts.Log().value(0).sText.toStdString();
    EXPECT_EQ(stateOf(kCounter), 1) << "the page and the tree are refreshed";
}

TEST_F(DialogWindow, NewSensorOnCom1GetsItsChannelsTheAnsweredBusIdAndIsSelected)
{
    // An answer of std::nullopt stands for a cancelled input. "12" is taken as it is, "x" is no
    // number and ends at 1, "300" ends at 1 as well, and the cancelled input leaves the 7 of the
    // description.
    struct Case {
        std::optional<QString> answer;
        int busId;
    };
    // The description's identification number (7) stands unless the user answers.
    const Case cases[] = {{QStringLiteral("12"), 12}, {QStringLiteral("x"), 1}, {QStringLiteral("300"), 1},
                          {std::nullopt, 7}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer.value_or(QStringLiteral("<cancel>")).toStdString());
        // The configuration is not reset between the cases, so the sensors pile up on COM1 and
        // each round needs a fresh copy to tell its own new slot from the earlier ones.
        const TVkrConfig before = form.State.Cfg_PC;
        prompts.ClearLog();
        prompts.QueueInput(c.answer);
        newDeviceOnCom1("Ok_Button");
        const int slot = newSlot(before);
        ASSERT_GE(slot, 0);
        const DeviceDesc_t &dev = form.State.Cfg_PC.devices[static_cast<std::size_t>(slot)];
        EXPECT_EQ(dev.uDevType, enDevType_CommonSensor);
        EXPECT_EQ(dev.uComPortNo, COM1);
        EXPECT_EQ(dev.uBusID, c.busId);
        int made = 0;
        // Each comparison adds 0 or 1, which counts the channels attached to the new slot. Unused
        // entries are left out by their type, since their device index says nothing.
        for (const ChannelDesc_t &ch : form.State.Cfg_PC.channels)
            made += ch.uChType != enChType_NONE && ch.uDevDescIndex == slot;
        EXPECT_GT(made, 0);
        ASSERT_EQ(prompts.Log().size(), 1);
        EXPECT_EQ(prompts.Log()[0].sKind, QStringLiteral("input"));
        EXPECT_EQ(prompts.Log()[0].sCaption, QStringLiteral("Bus-ID für den Sensor"));
        EXPECT_EQ(prompts.Log()[0].sText, QStringLiteral("Bus-ID:"));
        EXPECT_EQ(form.SelectedTreeNode(), FindTreeNodeByDevice(form.Tree(), slot));
    }
}

TEST_F(DialogWindow, LoggerRolesOnAnEmptyPortAskForAnAddressOnlyAsModbusSlave)
{
    // One row of the dialog's type list with the device it must create. Row 2 is the MODBUS slave
    // and asks for an address, while rows 3 and 4 must create their device without a prompt.
    struct Case {
        int kindRow;
        uint8_t devType;
        uint8_t interpreter;
        bool bAsks;
    };
    const Case cases[] = {{2, enDevType_CmdInt, enCI_MODBUS_RTU, true},
                          {3, enDevType_CmdInt, enCI_VAREK, false},
                          {4, enDevType_Tele_mm1, enCI_VAREK, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kindRow);
        // Going back to the logger's copy removes the device of the previous case, so COM2 is
        // empty again for each one.
        form.State.Cfg_PC = form.State.Cfg_Logger;
        form.DisplayChannelConfiguration(-1, -1);
        const TVkrConfig before = form.State.Cfg_PC;
        prompts.ClearLog();
        // The 5 is queued even where no question is expected. A case that wrongly asked would show
        // up in the log and with bus ID 5 instead of 0.
        prompts.QueueInput(QStringLiteral("5"));
        newDeviceOn(TVkrTreeRole::COM2, "Ok_Button",
                    [&] { devType->VkrDevTypes_ComboBox->setCurrentIndex(c.kindRow); });
        const int slot = newSlot(before);
        ASSERT_GE(slot, 0);
        const DeviceDesc_t &dev = form.State.Cfg_PC.devices[static_cast<std::size_t>(slot)];
        EXPECT_EQ(dev.uDevType, c.devType);
        EXPECT_EQ(dev.uInterpreterTyp, c.interpreter);
        EXPECT_EQ(dev.uComPortNo, COM2);
        if (c.bAsks) {
            ASSERT_EQ(prompts.Log().size(), 1);
            EXPECT_EQ(prompts.Log()[0].sCaption, QStringLiteral("Slave-Adresse für den VKR (MODBUS-RTU Slave)"));
            EXPECT_EQ(prompts.Log()[0].sText, QStringLiteral("Slave-Adresse:"));
            EXPECT_EQ(dev.uBusID, 5);
        } else {
            EXPECT_TRUE(prompts.Log().isEmpty());
            EXPECT_EQ(dev.uBusID, 0);
        }
        prompts.ClearLog();
    }
}

TEST_F(DialogWindow, NewDeviceCancelledOrOffAPortRootChangesNothing)
{
    const TVkrConfig before = form.State.Cfg_PC;
    newDeviceOnCom1("Abbruch_Button");
    EXPECT_EQ(form.State.Cfg_PC, before);
    EXPECT_TRUE(prompts.Log().isEmpty());

    // Called directly on a channel node (the button is disabled there): no dialog, no change.
    selectChannel(kSensorChannel);
    // Two flags are needed: fired tells that the timer has run, shown tells whether the dialog was
    // open at that moment.
    bool fired = false;
    bool shown = false;
    QTimer::singleShot(20, devType.get(), [&] {
        fired = true;
        shown = devType->isVisible();
        // Should the dialog open after all, it is answered here so that the modal call returns and
        // the test fails instead of hanging.
        if (shown)
            devType->findChild<QPushButton *>(QStringLiteral("Ok_Button"))->click();
    });
    form.NewDev_ToolButtonClick();
    // The check means nothing until the timer has run. The lambda also holds references to the
    // local flags, so it must have finished before the test returns.
    while (!fired)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_FALSE(shown);
    EXPECT_EQ(form.State.Cfg_PC, before);
}

TEST_F(DialogWindow, TheDialogsAreCentredOnTheWindowBySizeTheyShowWith)
{
    // Within the offscreen platform's 800x600 screen, so that keeping them on it moves none.
    form.setGeometry(60, 40, 680, 520);
    // The positions are worked out after the window has its final geometry, which spans 60 to 740
    // across and 40 to 560 down, frame not counted.
    form.SetCenterPositions();
    const QPoint centre = form.frameGeometry().center();
    for (QDialog *d : std::initializer_list<QDialog *>{&copy, &wind, &preci, &calcMode, &inputCh, devType.get()}) {
        SCOPED_TRACE(d->metaObject()->className());
        d->show();
        // The events of showing are handled first, so the frame is measured at the size the dialog
        // really has on screen.
        QApplication::processEvents();
        // Centres are whole pixels and halving odd sizes rounds, so a deviation of up to 2 is
        // accepted.
        EXPECT_LE(std::abs(d->frameGeometry().center().x() - centre.x()), 2);
        EXPECT_LE(std::abs(d->frameGeometry().center().y() - centre.y()), 2);
        d->hide();
    }
}
