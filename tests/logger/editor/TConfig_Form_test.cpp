/*
 * Drives the configuration window through its public handlers and widgets and checks the working
 * copy Cfg_PC, the comparison copy Cfg_Logger, the tree, the tabs and the messages caught by the
 * scripted prompts. A test shows the form first and loads its own tree afterwards, because the
 * first offline show overwrites both copies with the factory configuration. Edits go to Cfg_PC,
 * and a difference from Cfg_Logger appears as state 1 on tree nodes. Code that writes to State
 * directly has to call DisplayChannelConfiguration or raise a frame's signal before the window
 * takes notice. File names are queued before the handler that asks for them.
 */
#include "logger/editor/TConfig_Form.h"

#include "ArchiveFixtures.h"
#include "../transfer/VkrCfgFixtures.h"
#include "EditorFixtures.h"
#include "logger/editor/GenSettingsPages.h"
#include "logger/editor/TCfgErrorList_Form.h"
#include "logger/editor/TGenSettingsView.h"
#include "logger/editor/TVkrCfgTextPage.h"
#include "logger/editor/VkrChannelTree.h"
#include "logger/editor/VkrDiffMarks.h"
#include "logger/model/TVkrChSettings_Frame.h"
#include "logger/transfer/ReportProductData.h"
#include "support/ScriptedPrompts.h"
#include "terminal/TIO_Data_Form.h"
#include "terminal/TerminalForms.h"
#include "support/TempDir.h"
#include "support/TestLanguage.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTableWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

using namespace editor_fixture;

namespace {

// Stands in for the program that would display a document. The path is recorded even when bAnswer
// is false, so a test can tell a refused opening from one that was never tried.
class RecordingOpener : public IDocumentOpener
{
public:
    bool OpenDocument(const QString &sPath) override
    {
        opened << sPath;
        return bAnswer;
    }
    QStringList opened;
    bool bAnswer = true;
};

// Members are built in the order written and destroyed in reverse, so the prompts and the data
// folder exist before the form and outlive it.
struct WindowFixture {
    ScriptedPrompts prompts;
    TempDataHome home;
    TConfig_Form form;
    RecordingOpener opener;

    WindowFixture()
    {
        // The expected messages are compared as German text, so the language has to be fixed here.
        SetLanguage(QStringLiteral("DEU"));
        form.SetProgramFolders(QStringLiteral(VDU_PROGRAM_DIR), home.path());
        form.SetDocumentOpener(&opener);
    }
    // Runs before any member is destroyed, so the form is already hidden when its opener goes.
    // hide() sends no close event, which keeps the window's close handling out of the teardown.
    ~WindowFixture() { form.hide(); }

    void showOffline()
    {
        // Default details describe a window without a device. They are set before show() because
        // the first show decides by them whether to load the factory configuration.
        form.SetDeviceDetails(TConfigDeviceDetails{});
        form.show();
    }
    // Works on the same form object, so whatever State holds has to survive the close and the new
    // show.
    void reopen()
    {
        form.close();
        form.show();
    }
    // Equal copies give a tree without difference marks. The two -1 arguments ask for neither a
    // channel nor a device to be selected. Call it after the first show, which would otherwise
    // replace this configuration.
    void loadTree()
    {
        form.State.Cfg_PC = TreeConfig();
        form.State.Cfg_Logger = form.State.Cfg_PC;
        form.DisplayChannelConfiguration(-1, -1);
    }
    // Gives the first node with the role, or -1 when the tree has none.
    int nodeOf(TVkrTreeRole role) const
    {
        for (std::size_t i = 0; i < form.Tree().size(); ++i)
            if (form.Tree()[i].role == role)
                return static_cast<int>(i);
        return -1;
    }
    int currentPage() const { return form.PageControl2->currentIndex(); }
    // Collects the page indexes in ascending order, so expected lists have to be written in that
    // order too.
    std::vector<int> visibleTabs() const
    {
        std::vector<int> tabs;
        for (int i = 0; i < enPageCount; ++i)
            if (form.PageControl2->isTabVisible(i))
                tabs.push_back(i);
        return tabs;
    }
};

// Looks at the device list alone; channels and general settings may hold anything.
bool AllSlotsFree(const TVkrConfig &cfg)
{
    for (const DeviceDesc_t &d : cfg.devices)
        if (d.uDevType != enDevType_NONE)
            return false;
    return true;
}

}  // namespace

TEST(TConfig_Form, FirstOfflineShowPutsTheFactoryConfigurationIntoBothCopies)
{
    WindowFixture f;
    f.showOffline();
    EXPECT_FALSE(AllSlotsFree(f.form.State.Cfg_PC));
    EXPECT_EQ(f.form.State.Cfg_PC, f.form.State.Cfg_Logger);
    EXPECT_FALSE(f.form.State.bFirstStart);
    EXPECT_TRUE(f.prompts.Log().isEmpty());
    // The whole tree is expanded and the general settings are on show.
    EXPECT_EQ(f.form.SelectedTreeNode(), 0);
    EXPECT_EQ(f.currentPage(), enPageGeneralSettings);
    EXPECT_FALSE(f.form.Undo_ToolButton->isEnabled());
    EXPECT_FALSE(f.form.Redo_ToolButton->isEnabled());
    EXPECT_FALSE(f.form.State.VkrCfgTextLines.isEmpty());
    // The first snapshot is the starting state itself. Undo needs a second one to step back from,
    // which is why both buttons are still disabled.
    EXPECT_EQ(f.form.State.aUndoRedo.size(), 1u);
    for (const TVkrTreeNode &node : f.form.Tree())
        EXPECT_NE(node.stateIndex, 1) << node.text.toStdString();
    EXPECT_FALSE(IsControlMarked(f.form.GenSettingsView().Controls().Station_Name_Edit));
}

TEST(TConfig_Form, ASecondShowKeepsEditsAndSelectionAndLoadsNothing)
{
    WindowFixture f;
    f.showOffline();
    f.loadTree();
    f.form.SelectTreeNode(FindTreeNodeByChannel(f.form.Tree(), kSensorChannel));
    // Written to Cfg_PC alone and without a rebuild: a second show that loaded anything would
    // overwrite 4711.
    f.form.State.Cfg_PC.genSett.uAB_no = 4711;
    f.reopen();
    EXPECT_EQ(f.form.State.Cfg_PC.genSett.uAB_no, 4711u);
    EXPECT_EQ(f.form.State.iChDescInd, kSensorChannel);
    EXPECT_EQ(f.form.SelectedTreeNode(), FindTreeNodeByChannel(f.form.Tree(), kSensorChannel));
}

TEST(TConfig_Form, AnOnlineFirstShowNeverLoadsTheFactoryConfiguration)
{
    WindowFixture f;
    TConfigDeviceDetails online;
    online.bVKR_Dev_Available = true;
    // COM97 has a device only by override: the open fails at once.
    online.DevPara.sPort = QStringLiteral("COM97");
    online.DevPara.sBaudrate = QStringLiteral("9600");
    f.form.SetDeviceDetails(online);
    f.form.show();
    EXPECT_TRUE(AllSlotsFree(f.form.State.Cfg_PC));
    // A link that cannot be opened leaves no status job that nothing would ever serve.
    EXPECT_EQ(f.prompts.Texts(QStringLiteral("message")),
              QStringList{QStringLiteral("Der COM-Port kann nicht geöffnet werden!")});
    EXPECT_EQ(f.form.State.iCFG_Cmd, 0);
    f.form.close();
    f.form.SetDeviceDetails(TConfigDeviceDetails{});
    // The first show has already happened with a device, so this offline one no longer counts as
    // first and the device slots stay free.
    f.form.show();
    EXPECT_TRUE(AllSlotsFree(f.form.State.Cfg_PC));
}

TEST(TConfig_Form, ClosingAlwaysGivesResultOneAndClosesTheIoDataWindow)
{
    WindowFixture f;
    TIO_Data_Form ioData;
    // The global points at a local object, so it is set back to nullptr below, before ioData is
    // destroyed and before the form is shown again.
    IO_Data_Form = &ioData;
    ioData.show();
    f.showOffline();
    f.form.reject();
    // QDialog::reject() by itself would leave 0 here; the window reports 1 for cancelling as well
    // as for OK.
    EXPECT_EQ(f.form.result(), 1);
    EXPECT_FALSE(ioData.isVisible());
    IO_Data_Form = nullptr;
    f.form.show();
    f.form.Ok_ButtonClick();
    EXPECT_EQ(f.form.result(), 1);
    EXPECT_FALSE(f.form.isVisible());
}

TEST(TConfig_Form, EachRootShowsItsPageAndOnlyThatTabAmongTheSettings)
{
    struct Case {
        TVkrTreeRole role;
        int page;
        std::vector<int> tabs;
    };
    // The text page enPageVkrCfg stays visible for every root. The calculated channels have no
    // settings page of their own, so it is their current page and their single tab.
    const Case cases[] = {
        {TVkrTreeRole::GeneralSettings, enPageGeneralSettings, {enPageGeneralSettings, enPageVkrCfg}},
        {TVkrTreeRole::FixedIo, enPageDevDesc, {enPageDevDesc, enPageVkrCfg}},
        {TVkrTreeRole::COM1, enPageCOM1, {enPageCOM1, enPageVkrCfg}},
        {TVkrTreeRole::COM2, enPageCOM2, {enPageCOM2, enPageVkrCfg}},
        {TVkrTreeRole::Ethernet, enPageEthernet, {enPageEthernet, enPageVkrCfg}},
        {TVkrTreeRole::Usb, enPageUSB, {enPageUSB, enPageVkrCfg}},
        {TVkrTreeRole::Calculated, enPageVkrCfg, {enPageVkrCfg}},
    };
    WindowFixture f;
    f.showOffline();
    f.loadTree();
    for (const Case &c : cases) {
        f.form.SelectTreeNode(f.nodeOf(c.role));
        EXPECT_EQ(f.currentPage(), c.page) << int(c.role);
        EXPECT_EQ(f.visibleTabs(), c.tabs) << int(c.role);
    }
    // The calculated channels' root is where new formula channels are added; a sensor on COM1
    // leaves room for another device there.
    EXPECT_TRUE(f.form.AddCh_ToolButton->isEnabled());
    f.form.SelectTreeNode(f.nodeOf(TVkrTreeRole::COM1));
    EXPECT_TRUE(f.form.NewDev_ToolButton->isEnabled());
}

TEST(TConfig_Form, AChannelNodeBindsTheFramesAndShowsItsMinOrMaxPage)
{
    WindowFixture f;
    f.showOffline();
    f.loadTree();
    f.form.SelectTreeNode(FindTreeNodeByChannel(f.form.Tree(), kSensorChannel));
    EXPECT_EQ(f.currentPage(), enPageChannelDesc);
    EXPECT_EQ(f.form.VkrChSet_MEAN_Frame->GetActChIndex(), kSensorChannel);
    EXPECT_EQ(f.form.VkrChSet_MAX_Frame->GetActChIndex(), kSensorMax);
    EXPECT_TRUE(f.form.MAX_VAL_CheckBox->isChecked());
    EXPECT_FALSE(f.form.MIN_VAL_CheckBox->isChecked());
    // The sensor channel has a MAX channel and no MIN channel, so the maximum tab joins the
    // channel tab and the minimum tab stays hidden.
    EXPECT_EQ(f.visibleTabs(), (std::vector<int>{enPageChannelDesc, enPageMaxValue, enPageVkrCfg}));
    EXPECT_EQ(f.form.State.iDevDescInd, kSensorDevice);
    // A channel of a sensor can be deleted.
    EXPECT_TRUE(f.form.DelCh_ToolButton->isEnabled());

    // The opposite case: this input has a MIN channel, so the minimum tab is shown, and the
    // channel cannot be deleted.
    f.form.SelectTreeNode(FindTreeNodeByChannel(f.form.Tree(), kLoggerInput));
    EXPECT_EQ(f.form.VkrChSet_MIN_Frame->GetActChIndex(), kLoggerMin);
    EXPECT_EQ(f.visibleTabs(), (std::vector<int>{enPageChannelDesc, enPageMinValue, enPageVkrCfg}));
    EXPECT_FALSE(f.form.DelCh_ToolButton->isEnabled());
}

TEST(TConfig_Form, AFormulaChannelWithoutDeviceIsBoundWithNoDeviceEntry)
{
    WindowFixture f;
    f.showOffline();
    f.loadTree();
    // Taken before the selection, so the comparison at the end catches any byte that binding the
    // frames might write.
    const TVkrConfig before = f.form.State.Cfg_PC;
    f.form.SelectTreeNode(FindTreeNodeByChannel(f.form.Tree(), kFormula));
    EXPECT_EQ(f.form.VkrChSet_MEAN_Frame->GetActChIndex(), kFormula);
    // Index 10 leads to no device entry: ChannelFrameDevice answers nullptr for it, and the frames
    // have to work without a device.
    EXPECT_EQ(f.form.State.iDevDescInd, 10);
    EXPECT_EQ(ChannelFrameDevice(f.form.State, f.form.State.iDevDescInd), nullptr);
    // Binding changed nothing past the device list (the channel list follows it in memory).
    EXPECT_EQ(f.form.State.Cfg_PC, before);
}

TEST(TConfig_Form, RebuildingWithAChannelNoNodeCarriesSelectsNothing)
{
    WindowFixture f;
    f.showOffline();
    f.loadTree();
    // A MAX channel is shown through the channel it belongs to and has no node of its own. The
    // search therefore fails, and both the tree selection and iChDescInd have to become -1 instead
    // of keeping the earlier choice.
    f.form.DisplayChannelConfiguration(kSensorMax, -1);
    EXPECT_EQ(f.form.SelectedTreeNode(), -1);
    EXPECT_EQ(f.form.State.iChDescInd, -1);
    // With -1 as channel the device index decides, and the device's own node and page are
    // selected.
    f.form.DisplayChannelConfiguration(-1, kSensorDevice);
    EXPECT_EQ(f.form.SelectedTreeNode(), FindTreeNodeByDevice(f.form.Tree(), kSensorDevice));
    EXPECT_EQ(f.currentPage(), enPageDevDesc);
}

TEST(TConfig_Form, PowerSavingIsSwitchedOffForTheLinuxBoardWithAMessage)
{
    WindowFixture f;
    f.showOffline();
    f.form.State.Cfg_PC.genSett.bPowerSaveMode = true;
    f.form.State.Cfg_PC.genSett.bLINUX_Board_Available = true;
    // Both flags were set behind the window's back; the rebuild finds the conflict, clears power
    // saving in Cfg_PC and reports it once.
    f.form.DisplayChannelConfiguration(-1, -1);
    EXPECT_FALSE(f.form.State.Cfg_PC.genSett.bPowerSaveMode);
    EXPECT_EQ(f.prompts.Texts(QStringLiteral("message")),
              QStringList{QStringLiteral("Für die Ethernet-Varainte darf der Stromsparmodus nicht aktiv sein! "
                                         "Stromsparmodus wird deaktiviert!")});
}

TEST(TConfig_Form, TheLinkedWindSpeedChannelIsDrawnLimeAndBold)
{
    WindowFixture f;
    f.showOffline();
    TVkrConfig cfg = TreeConfig();
    // The link is stored at the logger input and points to the sensor channel. Selecting the
    // sensor channel is what highlights the linked item, the first child of the second root.
    cfg.channels[kLoggerInput].uCh_WD_WS_DescIndex = kSensorChannel;
    f.form.State.Cfg_PC = cfg;
    f.form.DisplayChannelConfiguration(kSensorChannel, -1);
    QTreeWidgetItem *linked = f.form.Channel_TreeView->topLevelItem(1)->child(0);
    EXPECT_TRUE(linked->font(0).bold());
    EXPECT_EQ(linked->foreground(0).color(), QColor(0x32CD32));
    // Selecting another node has to take the highlight away again. The item pointer is used once
    // more after this, so a selection may restyle items but must not rebuild the tree.
    f.form.SelectTreeNode(0);
    EXPECT_FALSE(linked->font(0).bold());
}

TEST(TConfig_Form, OpenAndFactoryButtonsReplaceBothCopiesAndAFaultyFileChangesNothing)
{
    WindowFixture f;
    f.showOffline();
    f.loadTree();
    const QString bad = f.home.file(QStringLiteral("bad.cfg"));
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The section is there but holds an unusable entry, so the file is refused as a whole and
    // TreeConfig() stays in place.
    file.write("[GenSett]\r\nx=1\r\n");
    file.close();
    f.prompts.QueueFileName(bad);
    f.form.ReadFileCfg_ToolButtonClick();
    EXPECT_EQ(f.prompts.Texts(QStringLiteral("message")),
              QStringList{QStringLiteral("Die Datei enthält fehlerhafte Einträge!")});
    EXPECT_EQ(f.form.State.Cfg_PC, TreeConfig());

    f.form.ResetCfg_ToolButtonClick();
    EXPECT_FALSE(f.form.State.Cfg_PC == TreeConfig());
    EXPECT_EQ(f.form.State.Cfg_PC, f.form.State.Cfg_Logger);

    // A saved file opens again as both copies.
    f.form.State.Cfg_PC.genSett.uAB_no = 1234;
    // The name has no extension; saving appends .cfg, as the check for the file shows.
    const QString saved = f.home.file(QStringLiteral("station"));
    f.prompts.QueueFileName(saved);
    f.form.WriteFileCfg_ToolButtonClick();
    ASSERT_TRUE(QFile::exists(saved + QStringLiteral(".cfg")));
    // Resetting in between makes sure that the 1234 found below can come from the file alone.
    f.form.ResetCfg_ToolButtonClick();
    f.prompts.QueueFileName(saved + QStringLiteral(".cfg"));
    f.form.ReadFileCfg_ToolButtonClick();
    EXPECT_EQ(f.form.State.Cfg_PC.genSett.uAB_no, 1234u);
    EXPECT_EQ(f.form.State.Cfg_PC, f.form.State.Cfg_Logger);
}

TEST(TConfig_Form, AFileCutShortBeforeItsGeneralSettingsKeepsTheWindowsOnes)
{
    WindowFixture f;
    f.showOffline();
    f.loadTree();
    const QString saved = f.home.file(QStringLiteral("full"));
    f.prompts.QueueFileName(saved);
    f.form.WriteFileCfg_ToolButtonClick();
    const ChannelDesc_t savedChannel = f.form.State.Cfg_PC.channels[kSensorChannel];
    QFile full(saved + QStringLiteral(".cfg"));
    ASSERT_TRUE(full.open(QIODevice::ReadOnly));
    const QByteArray text = full.readAll();
    const qsizetype genSett = text.indexOf("[GenSett]");
    // Rules out -1, a missing section, and 0, which would leave nothing in the cut file.
    ASSERT_GT(genSett, 0);
    const QString cut = f.home.file(QStringLiteral("cut.cfg"));
    QFile file(cut);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.left(genSett));
    file.close();

    // Values that differ from the saved file show whose general settings survive. Had the window
    // taken them from elsewhere, 4711, index 7 or the GUID would be lost.
    tVKR_GeneralSettings previous = f.form.State.Cfg_Logger.genSett;
    previous.uAB_no = 4711;
    previous.iCOM1_Baudrate_Index = 7;
    SetBytes(previous.uStrGUID, "{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}");
    f.form.State.Cfg_Logger.genSett = previous;
    f.form.State.Cfg_PC.genSett = previous;
    // A probe set after saving: the file has no device in slot 5, so the slot ends up free only if
    // loading really clears the old list.
    f.form.State.Cfg_PC.devices[5].uDevType = enDevType_CommonSensor;
    f.prompts.ClearLog();
    f.prompts.QueueFileName(cut);
    f.form.ReadFileCfg_ToolButtonClick();
    EXPECT_EQ(f.form.State.Cfg_PC.genSett, previous);
    EXPECT_EQ(f.form.State.Cfg_PC, f.form.State.Cfg_Logger);
    EXPECT_EQ(f.form.State.Cfg_PC.devices[5].uDevType, enDevType_NONE) << "the device list is cleared first";
    // The channels stand before [GenSett] in the file, so they are still read from the shortened
    // one.
    EXPECT_EQ(f.form.State.Cfg_PC.channels[kSensorChannel], savedChannel);
    EXPECT_EQ(f.prompts.Texts(QStringLiteral("message")),
              QStringList{QStringLiteral("Die Datei enthält keine allgemeinen Einstellungen ([GenSett]). Die "
                                         "bisherigen allgemeinen Einstellungen bleiben erhalten.")});
    // The whole file says nothing of the kind.
    f.prompts.ClearLog();
    f.prompts.QueueFileName(saved + QStringLiteral(".cfg"));
    f.form.ReadFileCfg_ToolButtonClick();
    EXPECT_TRUE(f.prompts.Texts(QStringLiteral("message")).isEmpty());
}

TEST(TConfig_Form, ManualAndChannelDocumentGoThroughTheOpenerAndSayWhenNothingOpened)
{
    WindowFixture f;
    f.showOffline();
    QDir program(f.home.path());
    // Replaces the program folder chosen by the fixture with the temporary one, where no manual
    // exists yet.
    f.form.SetProgramFolders(f.home.path(), f.home.path());
    const QString manual = program.filePath(QLatin1String(ReportProductData::kManualFile_DEU));
    f.form.UserManual_ToolButtonClick();
    // A missing manual is noticed before the opener is asked, and the message names the full path.
    EXPECT_TRUE(f.opener.opened.isEmpty());
    ASSERT_EQ(f.prompts.Texts(QStringLiteral("message")).size(), 1);
    EXPECT_TRUE(f.prompts.Texts(QStringLiteral("message"))[0].contains(manual));

    // Opening for writing creates an empty file, and the temporary QFile closes it at the end of
    // the statement. Existence is enough, as the opener here never reads it.
    QFile(manual).open(QIODevice::WriteOnly);
    f.prompts.ClearLog();
    f.form.UserManual_ToolButtonClick();
    EXPECT_EQ(f.opener.opened, QStringList{manual});
    EXPECT_TRUE(f.prompts.Log().isEmpty());

    // Now the opener refuses. The channel document is still written and handed over, making two
    // recorded paths, and one message reports the failure.
    f.opener.bAnswer = false;
    f.form.Button1Click();
    ASSERT_EQ(f.opener.opened.size(), 2);
    EXPECT_TRUE(f.opener.opened[1].endsWith(QStringLiteral(".rtf")));
    EXPECT_TRUE(QFile::exists(f.opener.opened[1]));
    EXPECT_EQ(f.prompts.Texts(QStringLiteral("message")).size(), 1);
}

TEST(TConfig_Form, AKeystrokeMarksFieldAndRootAndUndoRedoThroughTheButtonsRestoreIt)
{
    WindowFixture f;
    f.showOffline();
    QLineEdit *name = f.form.GenSettingsView().Controls().Station_Name_Edit;
    const QString original = name->text();
    // setText() emits textChanged but not textEdited, so the edit reaches the window without real
    // key events and the marks can be checked at once.
    name->setText(QStringLiteral("XY"));
    EXPECT_TRUE(IsControlMarked(name));
    EXPECT_EQ(f.form.Tree()[0].stateIndex, 1);
    EXPECT_EQ(f.form.State.aUndoRedo.size(), 2u);
    ASSERT_TRUE(f.form.Undo_ToolButton->isEnabled());
    EXPECT_FALSE(f.form.Redo_ToolButton->isEnabled());

    f.form.Undo_ToolButton->click();
    EXPECT_EQ(name->text(), original);
    EXPECT_FALSE(IsControlMarked(name));
    EXPECT_EQ(f.form.Tree()[0].stateIndex, 0);
    EXPECT_EQ(f.currentPage(), enPageGeneralSettings);
    EXPECT_FALSE(f.form.Undo_ToolButton->isEnabled());
    ASSERT_TRUE(f.form.Redo_ToolButton->isEnabled());

    f.form.Redo_ToolButton->click();
    // Redo fills the field from the stored snapshot; blanks around the text are ignored in the
    // comparison.
    EXPECT_EQ(name->text().trimmed(), QStringLiteral("XY"));
    EXPECT_TRUE(IsControlMarked(name));
    // Undo and redo move within the list: 1 snapshot at the start, 2 after the edit and still 2
    // here.
    EXPECT_EQ(f.form.State.aUndoRedo.size(), 2u);
}

TEST(TConfig_Form, AChannelEditInAFrameMarksItsNodeDeviceAndRootAndTakesASnapshot)
{
    WindowFixture f;
    f.showOffline();
    f.loadTree();
    // A baseline instead of a fixed number, since loading the tree may itself have changed the
    // count.
    const std::size_t snapshots = f.form.State.aUndoRedo.size();
    f.form.SelectTreeNode(FindTreeNodeByChannel(f.form.Tree(), kSensorChannel));
    // The frame stores into the working copy and announces its handler; the window marks.
    f.form.State.Cfg_PC.channels[kSensorMax].uMaxPercDev = 77;
    emit f.form.VkrChSet_MAX_Frame->handlerDone(QStringLiteral("ChDesc_MaxVal_EditChange"));
    const int node = FindTreeNodeByChannel(f.form.Tree(), kSensorChannel);
    const TVkrTreeNode &channel = f.form.Tree()[node];
    EXPECT_EQ(channel.stateIndex, 1);
    EXPECT_EQ(f.form.Tree()[channel.parent].stateIndex, 1);
    // The mark climbs from the channel to its device and on to the root. The edited MAX channel
    // has no node, so the climb starts at the channel it belongs to.
    EXPECT_EQ(f.form.Tree()[f.form.Tree()[channel.parent].parent].stateIndex, 1);
    EXPECT_EQ(f.form.State.aUndoRedo.size(), snapshots + 1);
}

TEST(TConfig_Form, NodeImagesShowTheChannelKindAndItsMinMaxChannels)
{
    WindowFixture f;
    f.showOffline();
    f.loadTree();
    // Expects a channel that has a node; the -1 of a failed search would index outside the tree.
    const auto image = [&](int ch) { return f.form.Tree()[FindTreeNodeByChannel(f.form.Tree(), ch)].imageIndex; };
    EXPECT_EQ(image(kSensorChannel), 2);  // MAX only
    EXPECT_EQ(image(kLoggerInput), 3);    // MIN only
    EXPECT_EQ(image(kFormula), 1);        // neither
}

TEST(TConfig_Form, ScreensOfTheTreeAYellowFieldAndTheErrorList)
{
    const QString folder = qEnvironmentVariable("VDU_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "VDU_SCREENSHOT_DIR not set";
    QDir().mkpath(folder);
    WindowFixture f;
    f.form.resize(1280, 820);
    f.showOffline();
    f.form.State.Cfg_PC = TreeConfig();
    f.form.State.Cfg_Logger = f.form.State.Cfg_PC;
    // Changed in the comparison copy alone, so the channel counts as different when its page is
    // pictured.
    f.form.State.Cfg_Logger.channels[kSensorChannel].uMaxPercDev = 5;
    f.form.DisplayChannelConfiguration(-1, -1);
    f.form.GenSettingsView().Controls().Station_Name_Edit->setText(QStringLiteral("HAM01"));
    ASSERT_TRUE(IsControlMarked(f.form.GenSettingsView().Controls().Station_Name_Edit));
    // Makes sure that the last picture shows entries and not an empty list.
    ASSERT_FALSE(f.form.CfgErrorList_Form->Errors().isEmpty());
    f.form.Channel_TreeView->expandAll();
    QApplication::processEvents();
    EXPECT_TRUE(f.form.grab().save(QDir(folder).filePath(QStringLiteral("config_window_general_settings.png"))));

    f.form.SelectTreeNode(FindTreeNodeByChannel(f.form.Tree(), kSensorChannel));
    QApplication::processEvents();
    EXPECT_TRUE(f.form.grab().save(QDir(folder).filePath(QStringLiteral("config_window_channel.png"))));

    f.form.CfgErrorList_Form->resize(700, 360);
    f.form.CfgErrorList_Form->show();
    QApplication::processEvents();
    EXPECT_TRUE(
        f.form.CfgErrorList_Form->grab().save(QDir(folder).filePath(QStringLiteral("config_error_list.png"))));
}

TEST(TConfig_Form, ARebuildDrawsDifferingNodesMarkedEvenWhenNothingIsSelected)
{
    WindowFixture f;
    f.showOffline();
    f.form.State.Cfg_PC = TreeConfig();
    f.form.State.Cfg_Logger = f.form.State.Cfg_PC;
    f.form.State.Cfg_Logger.channels[kFormula].uMaxPercDev = 5;
    // The MAX channel has no node, so nothing gets selected and the marks can come only from the
    // rebuild itself.
    f.form.DisplayChannelConfiguration(kSensorMax, -1);
    ASSERT_EQ(f.form.SelectedTreeNode(), -1);
    const int node = FindTreeNodeByChannel(f.form.Tree(), kFormula);
    EXPECT_EQ(f.form.Tree()[node].stateIndex, 1);
    EXPECT_EQ(f.form.Tree()[f.form.Tree()[node].parent].stateIndex, 1);
    // The unchanged channel stays at 0, which shows that nodes are compared one by one.
    EXPECT_EQ(f.form.Tree()[FindTreeNodeByChannel(f.form.Tree(), kSensorChannel)].stateIndex, 0);
}

TEST(TConfig_Form, SatellitesFollowTheWindowAndTheArchiveButtonNumbersArchivesFirst)
{
    // Declared before the fixture, so the satellite windows are destroyed after the form that
    // shows and hides them.
    Satellites sat;
    WindowFixture f;
    f.showOffline();
    QApplication::processEvents();
    EXPECT_TRUE(sat.view.isVisible());

    ChannelDesc_t &ch = f.form.State.Cfg_PC.channels[0];
    // Channel 0 has to be in use in the factory configuration for the numbering below to concern
    // it.
    ASSERT_NE(ch.uChType, 0);
    ch.uArchiving = 1;
    // Archiving is on but no archive is assigned. The button has to give the channel a number from
    // 1 to 16 before the archive window fills its table.
    ch.uArchIndex = 0;
    f.form.ArchCfg_ToolButton->click();
    EXPECT_GE(f.form.State.Cfg_PC.channels[0].uArchIndex, 1);
    EXPECT_LE(f.form.State.Cfg_PC.channels[0].uArchIndex, 16);
    EXPECT_FALSE(f.form.VkrCfg_TabSheet->Lines().isEmpty());
    EXPECT_TRUE(sat.archive.isVisible());
    EXPECT_GT(sat.archive.ArchCfg_StringGrid->rowCount(), 0);

    f.form.close();
    EXPECT_FALSE(sat.view.isVisible());
    EXPECT_FALSE(sat.archive.isVisible());
}
