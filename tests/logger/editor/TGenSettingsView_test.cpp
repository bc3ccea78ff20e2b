/*
 * Drives the logger's general settings page through its real widgets and compares the records it
 * fills. A record is put into the configuration state and shown, a control is edited or a cell
 * handler is called, and the edit writes back into the state's PC record, which the test then
 * reads. A counter on the stored signal tells whether a store took place. Modal pickers block the
 * call that opens them, so the code acting on them is scheduled beforehand. Messages are captured
 * by scripted prompts instead of appearing on screen.
 */
#include "logger/editor/TGenSettingsView.h"

#include "logger/editor/TSelDateSyncForm.h"
#include "logger/editor/TSelTimeSyncForm.h"
#include "logger/editor/TSelectTimeSliceDispLcd_Form.h"
#include "logger/editor/TSelectTimeSliceOutput_Form.h"
#include "logger/editor/TSelectTime_Form.h"
#include "logger/editor/MmCfgWord.h"
#include "logger/editor/TmmCFG_Form.h"
#include "logger/editor/VkrDiffMarks.h"
#include "logger/model/ChannelEditorKit.h"
#include "logger/model/FixedTextField.h"
#include "logger/model/VkrDescHelpers.h"
#include "support/ScriptedPrompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Acts on the dialog once its modal loop runs (the call that opens it comes after this).
void WhenShown(QDialog &dlg, std::function<void()> act)
{
    // The dialog owns the timer, so a dialog that is never shown takes it along when destroyed.
    // Polling is needed because the caller is about to block in the modal loop and cannot act
    // after it.
    auto *poll = new QTimer(&dlg);
    QObject::connect(poll, &QTimer::timeout, &dlg, [&dlg, poll, act] {
        // The timer may fire before the dialog is up; that tick is skipped and the next one, a
        // millisecond later, looks again.
        if (!dlg.isVisible())
            return;
        // Retired before acting so that the action runs once. It has to be deleteLater, since the
        // timer is still emitting its own timeout here and a direct delete would destroy the
        // sender.
        poll->deleteLater();
        act();
    });
    poll->start(1);
}
void ClickWhenShown(QDialog &dlg, const char *button)
{
    // The button name is captured as a bare pointer and read only when the timer fires, so pass a
    // string literal or something else that outlives the modal loop.
    WhenShown(dlg, [&dlg, button] { dlg.findChild<QPushButton *>(QString::fromLatin1(button))->click(); });
}

// Every field of the record set, each to a value of its own, so a crossed field shows.
tVKR_GeneralSettings FullRecord()
{
    // Starts from the defaults and overwrites them. Several tests call this twice and compare the
    // results, so it must stay free of anything that varies between calls.
    tVKR_GeneralSettings gs;
    gs.iUSB_Baudrate_Index = 3;
    gs.iUSB_Framing_Index = 1;
    gs.iCOM1_Baudrate_Index = 4;
    gs.iCOM1_Framing_Index = 2;
    gs.iCOM2_Baudrate_Index = 5;
    gs.iCOM2_Framing_Index = 3;
    // The first octet sits in the highest byte: 0xC0, 0xA8, 0x01, 0x02 is shown as 192.168.1.2.
    gs.uIP_Address = 0xC0A80102;
    gs.uIP_Subnetmask = 0xFFFFFF00;
    gs.uIP_Gateway = 0xC0A80101;
    gs.uWL_IP_Address = 0x0A000002;
    gs.uWL_IP_Subnetmask = 0xFFFF0000;
    gs.uWL_IP_Gateway = 0x0A000001;
    gs.uArchID = 0x2A65381A;
    gs.uAB_no = 1234567;
    gs.uPara_mm_CFG = 0x80000000u | 810314u;
    gs.bLINUX_Board_Available = true;
    gs.bLINUX_Use_NTP = true;
    SetFixedFieldText(gs.uNTP_IP_Addr, QStringLiteral("pool.ntp.org"));
    SetFixedFieldText(gs.uWLAN_SSID, QStringLiteral("Messfeld"));
    SetFixedFieldText(gs.uWLAN_PSK, QStringLiteral("geheim"));
    // The station name is five raw bytes padded with spaces, so a shorter name such as "WS1" needs
    // two trailing blanks to compare equal after a store.
    gs.uStationName = {'W', 'S', '1', ' ', ' '};
    SetFixedFieldText(gs.uStrGUID, QStringLiteral("{0F8FAD5B-D9CB-469F-A165-70867728950E}"));
    SetFixedFieldText(gs.uStrDateFormat, QStringLiteral("DD.MM.YYYY"));
    SetFixedFieldText(gs.uStrTimeFormat, QStringLiteral("hh:mm:ss"));
    gs.uSyncDateChInd = 7;
    gs.uSyncTimeChInd = 8;
    gs.uDisplayOff = 4;
    // Slice times are decimal digits in the order hhmmss, not seconds: 61500 is 06:15:00 and 10203
    // is 01:02:03.
    gs.uTS1_Begin = 61500;
    // Reads as 24:59:59, which no time editor can hold. It proves that a store leaves an untouched
    // cell's value alone instead of passing it through a time type.
    gs.uTS1_End = 245959;
    // The low bits choose the output and bit 7 switches the LCD display on, so 0x81 is output 1
    // with display, 2 is output 2 without, and 0x80 is display alone.
    gs.uTS1_Output = 0x81;
    gs.uTS2_Begin = 10203;
    gs.uTS2_End = 20304;
    gs.uTS2_Output = 2;
    gs.uTS3_End = 235959;
    gs.uTS3_Output = 0x80;
    gs.uTS4_Begin = 120000;
    gs.uTS4_Output = 1;
    // Scaled values are an integer plus a count of decimals in the low bits of the scale byte; bit
    // 7 is again the LCD flag. 4555 with 0x81 is therefore 455.5, displayed.
    gs.sStationHeight = 4555;
    gs.uGainStatHeight_Lcd_Scale = 0x81;
    gs.sConst2 = -12345;
    gs.uGainConst2_Lcd_Scale = 4;
    // The largest magnitude these tests see accepted. With no decimals it has no room to be
    // rescaled, so it must come back with scale 0.
    gs.sConst3 = 2000000000;
    gs.uGainConst3_Lcd_Scale = 0x80;
    gs.sVar1 = 1;
    gs.uGainVar1_Lcd_Scale = 3;
    gs.sVar2 = -2;
    gs.uGainVar2_Lcd_Scale = 0;
    gs.sVar3 = 33;
    gs.uGainVar3_Lcd_Scale = 2;
    gs.uSensorSupply = enChSensSupply_12V;
    return gs;
}

// Holds the state, a view built on it and the prompt script for each test. Members are built in
// declaration order and destroyed in reverse, so the prompts and the state are there before the
// view and outlive it; keep that order when adding members.
class GenSettingsViewTest : public ::testing::Test
{
protected:
    GenSettingsViewTest() : view(state, nullptr)
    {
        // Counts stores. A test expects an exact number, so an extra emission per edit shows up
        // just as a missing one does.
        QObject::connect(&view, &TGenSettingsView::generalSettingsStored, [this] { ++stored; });
    }
    // Searches the five pages in turn and returns the first widget of that type and object name. A
    // name found nowhere is recorded as a failure and gives null, so check the result before using
    // it where the test should stop cleanly.
    template <typename T>
    T *Find(const char *name) const
    {
        for (QWidget *page :
             {view.GeneralSettingsPage(), view.Com1Page(), view.Com2Page(), view.UsbPage(), view.EthernetPage()})
            if (T *w = page->findChild<T *>(QString::fromLatin1(name)))
                return w;
        ADD_FAILURE() << name;
        return nullptr;
    }
    QLineEdit *Edit(const char *name) const { return Find<QLineEdit>(name); }
    QCheckBox *Check(const char *name) const { return Find<QCheckBox>(name); }
    tVKR_GeneralSettings &PC() { return state.GeneralSettings_PC(); }
    // Takes row, then column. The view's select-cell handler takes column, then row, so the cell
    // opened with (1, 2) is read back here as (2, 1).
    QString Cell(int r, int c) const { return view.Controls().GenSett_TimeSlices_StringGrid->item(r, c)->text(); }
    void Show(const tVKR_GeneralSettings &gs)
    {
        // The state is set before the view is filled because later edits store into this same
        // record. If the two differed, a comparison after an edit would mix old state with shown
        // values.
        PC() = gs;
        view.ShowGeneralSettings(gs);
    }

    ScriptedPrompts prompts;
    TConfigState state;
    TGenSettingsView view;
    int stored = 0;
};

// Checks the freshly built pages before any record is shown, so the texts and counts here come
// from construction alone.
TEST_F(GenSettingsViewTest, PagesCarryTheirNamesListsAndDisabledPortCopies)
{
    EXPECT_EQ(view.GeneralSettingsPage()->objectName(), QStringLiteral("GeneralSettings_TabSheet"));
    EXPECT_EQ(view.Com1Page()->objectName(), QStringLiteral("COM1_Settings_TabSheet"));
    EXPECT_EQ(view.Com2Page()->objectName(), QStringLiteral("COM2_Settings_TabSheet"));
    EXPECT_EQ(view.UsbPage()->objectName(), QStringLiteral("USB_Settings_TabSheet"));
    EXPECT_EQ(view.EthernetPage()->objectName(), QStringLiteral("ETHERNET_Settings_TabSheet"));
    // Each row gives a combo box, its number of items and whether the user may change it. The two
    // disabled boxes are filled like the others but only display their value.
    const struct {
        const char *name;
        int count;
        bool enabled;
    } combos[] = {
        {"COM_USB_BR_ComboBox", 10, true},
        {"COM1_BR_ComboBox", 12, true},
        {"COM2_Framing_ComboBox", 5, true},
        {"COM1__SensorSupply_ComboBox", 7, true},
        {"COM2__SensorSupplyDelay_ComboBox", 17, true},
        {"COM1__DevType_ComboBox", 19, false},
        {"COM2__ComPortType_ComboBox", 4, true},
        {"COM2__InterpreterType_ComboBox", 2, false},
        {"DisplayOff_ComboBox", 6, true},
    };
    for (const auto &c : combos) {
        const QComboBox *combo = Find<QComboBox>(c.name);
        // Stops the test on a missing combo box; the next lines would dereference null.
        ASSERT_TRUE(combo);
        EXPECT_EQ(combo->count(), c.count) << c.name;
        EXPECT_EQ(combo->isEnabled(), c.enabled) << c.name;
    }
    EXPECT_EQ(Find<QComboBox>("COM_USB_BR_ComboBox")->currentText(), QStringLiteral("115200 Bd"));
    EXPECT_EQ(Find<QComboBox>("COM1_BR_ComboBox")->currentText(), QStringLiteral("9600 Bd"));
    EXPECT_EQ(Edit("Station_Name_Edit")->maxLength(), 5);
    EXPECT_EQ(Edit("WL_PSK_Edit")->maxLength(), 16);
    EXPECT_EQ(Edit("WL_PSK_Edit")->echoMode(), QLineEdit::Password);
    // Row 0 carries the headings and column 0 the slice names, so slice n is in row n and its data
    // starts at column 1.
    EXPECT_EQ(Cell(0, 3), QStringLiteral("Ausgang"));
    EXPECT_EQ(Cell(4, 0), QStringLiteral("Zeitschlitz4"));
}

// Covers the round trip twice: once into an empty record, where each value must come from a
// control, and once through an edit, where values the user left alone must stay bit for bit.
TEST_F(GenSettingsViewTest, ShowThenStoreGivesTheRecordBackWithoutAnEditStep)
{
    const tVKR_GeneralSettings gs = FullRecord();
    Show(gs);
    // Filling the controls fires their change signals too. The count staying 0 shows that the
    // guard suppressed them, and the next check that it was released afterwards.
    EXPECT_EQ(stored, 0);
    EXPECT_FALSE(state.bUpdateGenSettingsView);
    EXPECT_EQ(Edit("StationHeight_Edit")->text(), QStringLiteral("455.500000"));
    EXPECT_EQ(Edit("IP_address_Edit")->text(), QStringLiteral("192.168.1.2"));
    EXPECT_EQ(Cell(1, 2), QStringLiteral("24:59:59"));
    EXPECT_EQ(view.Controls().ArchID_DateTime_Label->text(), QStringLiteral("05.03.2021 07:00:52"));

    // Into a fresh record: every field arrives, the scaled reals at up to four decimals.
    tVKR_GeneralSettings back = tVKR_GeneralSettings{};
    back.uPara_mm_CFG = gs.uPara_mm_CFG;  // the mm word has no control on the page
    view.GeneralSettingsDetails2Record(back);
    // What the text fields yield when nothing is known about the former scale: as many decimals as
    // fit, up to four. 455.5 becomes 4555000 with scale 4, 0.001 becomes 10, -2 becomes -20000 and
    // 0.33 becomes 3300. Bit 7 of the scale is carried over.
    tVKR_GeneralSettings canonical = gs;
    canonical.sStationHeight = 4555000;
    canonical.uGainStatHeight_Lcd_Scale = 0x84;
    canonical.sVar1 = 10;
    canonical.uGainVar1_Lcd_Scale = 4;
    canonical.sVar2 = -20000;
    canonical.uGainVar2_Lcd_Scale = 4;
    canonical.sVar3 = 3300;
    canonical.uGainVar3_Lcd_Scale = 4;
    EXPECT_EQ(back, canonical);

    // An edit stores every control: the slice end that is no time of day and the values the user
    // did not touch survive it as they were.
    Edit("Station_Name_Edit")->setText(QStringLiteral("AB"));
    // Setting the text stores at once, without a focus change or a confirming key, and exactly
    // once.
    EXPECT_EQ(stored, 1);
    EXPECT_EQ(PC().uStationName, (std::array<uint8_t, 5>{'A', 'B', ' ', ' ', ' '}));
    EXPECT_EQ(PC().uTS1_End, 245959u);
    // Unlike the fresh record above, the stored one keeps its original scales: station height is
    // still 4555 with 0x81, not 4555000 with 0x84. Rewriting untouched values in canonical form
    // would break this.
    tVKR_GeneralSettings expected = gs;
    expected.uStationName = PC().uStationName;
    EXPECT_EQ(PC(), expected);
}

TEST_F(GenSettingsViewTest, StoringWhileTheGuardIsSetDoesNothing)
{
    Show(FullRecord());
    // The view sets this flag while it fills its controls. Setting it by hand puts the edits below
    // in that situation.
    state.bUpdateGenSettingsView = true;
    Edit("Station_Name_Edit")->setText(QStringLiteral("XY"));
    Check("PowerDown_CheckBox")->setChecked(true);
    // The direct call has to respect the guard as well, not only the change handlers.
    view.StoreGeneralSettings();
    EXPECT_EQ(PC(), FullRecord());
    EXPECT_EQ(stored, 0);
    // The record has the Linux board switched on, so checking power saving would normally raise a
    // message; under the guard it must stay silent.
    EXPECT_TRUE(prompts.Log().isEmpty());
}

TEST_F(GenSettingsViewTest, ScaledValuesThatTheFieldCannotHoldAreRefusedAndMarked)
{
    Show(FullRecord());
    QLineEdit *height = Edit("StationHeight_Edit");
    height->setText(QStringLiteral("2.5"));
    // 2.5 is stored with four decimals as 25000. The scale byte goes from 0x81 to 0x84: the
    // decimals change and the display bit remains.
    EXPECT_EQ(PC().sStationHeight, 25000);
    EXPECT_EQ(PC().uGainStatHeight_Lcd_Scale, 0x84);
    EXPECT_FALSE(IsMarkedRefused(height));

    // A number beyond the range, a text that is no number and an empty field are treated alike:
    // the last good value and its scale stay in the record and the field is marked.
    for (const char *text : {"3000000000", "abc", ""}) {
        height->setText(QString::fromLatin1(text));
        EXPECT_EQ(PC().sStationHeight, 25000) << text;
        EXPECT_EQ(PC().uGainStatHeight_Lcd_Scale, 0x84) << text;
        EXPECT_TRUE(IsMarkedRefused(height)) << text;
    }
    // One past the accepted magnitude. It would still fit a signed 32-bit integer, so the limit of
    // 2000000000 is the view's own and not the type's.
    Edit("Var2_Edit")->setText(QStringLiteral("-2000000001"));
    EXPECT_EQ(PC().sVar2, -2);
    EXPECT_TRUE(IsMarkedRefused(Edit("Var2_Edit")));

    // The display box changes bit 7 alone, even while the value is refused.
    Check("StationHeight_LCD_CheckBox")->setChecked(false);
    EXPECT_EQ(PC().sStationHeight, 25000);
    // 0x84 without bit 7 is 0x04. The field still holds the refused empty text here, and neither
    // the value nor the decimals may suffer from that.
    EXPECT_EQ(PC().uGainStatHeight_Lcd_Scale, 0x04);
    // The next valid text clears the mark and is stored with four decimals, 7 becoming 70000.
    height->setText(QStringLiteral("7"));
    EXPECT_FALSE(IsMarkedRefused(height));
    EXPECT_EQ(PC().sStationHeight, 70000);
}

TEST_F(GenSettingsViewTest, OrderNumberAndSynchronisationEntriesKeepTheirLimits)
{
    Show(FullRecord());
    QLineEdit *abNo = Edit("Cfg_AB_No_Edit");
    // Too large a number is capped and the field itself rewritten, so the user sees what was
    // stored.
    abNo->setText(QStringLiteral("12345678"));
    EXPECT_EQ(abNo->text(), QStringLiteral("9999999"));
    EXPECT_EQ(PC().uAB_no, 9999999u);
    // Text that is no number stores 0 here, whereas the scaled fields keep their old value.
    abNo->setText(QStringLiteral("x"));
    EXPECT_EQ(PC().uAB_no, 0u);

    QLineEdit *sync = Edit("TimeSyncChInd_Edit");
    sync->setText(QStringLiteral("300"));
    // The record caps the channel at 255 while the field keeps showing 300.
    EXPECT_EQ(PC().uSyncTimeChInd, 255);
    // The tooltip is worked out when the mouse moves over the field, so the test sends that event
    // itself. Delivery is immediate and needs no event loop.
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(sync, &move);
    // The record holds 255 in both cases, yet the hints differ: the hint follows the typed text,
    // where 300 is an error and 255 means no channel.
    EXPECT_EQ(sync->toolTip(), QStringLiteral("Error"));
    sync->setText(QStringLiteral("255"));
    QCoreApplication::sendEvent(sync, &move);
    EXPECT_EQ(sync->toolTip(), QStringLiteral("no link"));
}

// Power saving loses whichever of the two is switched on last, and the user is told each time.
TEST_F(GenSettingsViewTest, PowerSavingAndTheLinuxBoardExcludeEachOther)
{
    const QString message = QStringLiteral(
        "Für die Ethernet-Varainte darf der Stromsparmodus nicht aktiv sein! Stromsparmodus wird deaktiviert!");
    tVKR_GeneralSettings gs;
    gs.bLINUX_Board_Available = true;
    Show(gs);
    Check("PowerDown_CheckBox")->setChecked(true);
    EXPECT_EQ(prompts.Texts(QStringLiteral("message")), QStringList{message});
    EXPECT_FALSE(Check("PowerDown_CheckBox")->isChecked());
    EXPECT_FALSE(PC().bPowerSaveMode);

    // The same message is expected again, so the first one must be dropped or the list would hold
    // two.
    prompts.ClearLog();
    gs = tVKR_GeneralSettings{};
    gs.bPowerSaveMode = true;
    Show(gs);
    Check("LINUX_Board_available_CheckBox")->setChecked(true);
    EXPECT_EQ(prompts.Texts(QStringLiteral("message")), QStringList{message});
    EXPECT_FALSE(Check("PowerDown_CheckBox")->isChecked());
    EXPECT_FALSE(PC().bPowerSaveMode);
    EXPECT_TRUE(PC().bLINUX_Board_Available);
}

TEST_F(GenSettingsViewTest, DhcpSwitchesTheManualAddressesOff)
{
    tVKR_GeneralSettings gs;
    gs.bLINUX_WLAN_Use_DHCP = true;
    Show(gs);
    // The WLAN and the wired connection have separate DHCP switches; one must not disable the
    // other's fields.
    EXPECT_TRUE(Edit("IP_address_Edit")->isEnabled());
    EXPECT_FALSE(Edit("WL_IP_gateway_Edit")->isEnabled());
    EXPECT_FALSE(Find<QLabel>("WL_IP_address_PreText_Label")->isEnabled());
    Check("LINUX_Use_DHCP_CheckBox")->setChecked(true);
    EXPECT_FALSE(Edit("IP_subnetmask_Edit")->isEnabled());
    EXPECT_TRUE(PC().bLINUX_Use_DHCP);

    // A half-typed address keeps the last valid one.
    Check("LINUX_Use_DHCP_CheckBox")->setChecked(false);
    Edit("IP_address_Edit")->setText(QStringLiteral("10.1.2.3"));
    // Each setText stores at once: the first gives 0x0A010203, the second is incomplete and is
    // marked without touching that value.
    Edit("IP_address_Edit")->setText(QStringLiteral("10.1.2."));
    EXPECT_EQ(PC().uIP_Address, 0x0A010203u);
    EXPECT_TRUE(IsMarkedRefused(Edit("IP_address_Edit")));
}

// Walks through the dialogs behind the four columns of the slice grid: begin, end, output and LCD
// display. The action is always scheduled before the cell is selected, because selecting blocks
// until the dialog closes.
TEST_F(GenSettingsViewTest, TimeSliceCellDialogsStoreOnOkAndLeaveAllOnAbort)
{
    Show(FullRecord());
    TSelectTime_Form &timeDlg = view.SelectTime_Form();
    WhenShown(timeDlg, [&timeDlg] {
        timeDlg.DateTimePicker1()->setTime(QTime(8, 30, 5));
        timeDlg.findChild<QPushButton *>(QStringLiteral("Ok_Button"))->click();
    });
    // Column 1, row 2: the begin of slice 2, as title and label confirm.
    view.GenSett_TimeSlices_StringGridSelectCell(1, 2);
    EXPECT_EQ(timeDlg.windowTitle(), QStringLiteral("Zeitschlitz2"));
    EXPECT_EQ(timeDlg.Label()->text(), QStringLiteral("Beginn:"));
    EXPECT_EQ(Cell(2, 1), QStringLiteral("08:30:05"));
    // 08:30:05 is packed as the digits 83005.
    EXPECT_EQ(PC().uTS2_Begin, 83005u);
    EXPECT_EQ(stored, 1);

    const tVKR_GeneralSettings before = PC();
    ClickWhenShown(timeDlg, "Abort_Button");
    // The end of slice 1 holds 24:59:59, which the picker cannot represent. Cancelling must not
    // write the picker's substitute time into the cell or the record.
    view.GenSett_TimeSlices_StringGridSelectCell(2, 1);
    WhenShown(timeDlg, [&timeDlg] { timeDlg.close(); });  // the close box cancels too
    view.GenSett_TimeSlices_StringGridSelectCell(2, 1);
    EXPECT_EQ(Cell(1, 2), QStringLiteral("24:59:59"));
    EXPECT_EQ(PC(), before);
    EXPECT_EQ(stored, 1);

    TSelectTimeSliceOutput_Form &outDlg = view.SelectTimeSliceOutput_Form();
    WhenShown(outDlg, [&outDlg] {
        // The stored output 2 must already be selected when the dialog opens. This is checked
        // inside the modal loop, before the choice is changed.
        EXPECT_EQ(outDlg.TimeSlice_Output_ComboBox()->currentText(), QStringLiteral("switch2"));
        outDlg.TimeSlice_Output_ComboBox()->setCurrentIndex(1);
        outDlg.findChild<QPushButton *>(QStringLiteral("Ok_Button"))->click();
    });
    view.GenSett_TimeSlices_StringGridSelectCell(3, 2);
    EXPECT_EQ(PC().uTS2_Output, 1);

    TSelectTimeSliceDispLcd_Form &lcdDlg = view.SelectTimeSliceDispLcd_Form();
    WhenShown(lcdDlg, [&lcdDlg] {
        lcdDlg.DispOnLcd_CheckBox()->setChecked(true);
        lcdDlg.findChild<QPushButton *>(QStringLiteral("Ok_Button"))->click();
    });
    view.GenSett_TimeSlices_StringGridSelectCell(4, 2);
    EXPECT_EQ(lcdDlg.DispOnLcd_CheckBox()->text(), QStringLiteral("Anzeige im LCD"));
    // Only bit 7 is added: output 1 chosen in the previous dialog becomes 0x81.
    EXPECT_EQ(PC().uTS2_Output, 0x81);
}

TEST_F(GenSettingsViewTest, TimeSliceOutputPickerSelectsNoneForAnUnknownText)
{
    TSelectTimeSliceOutput_Form &dlg = view.SelectTimeSliceOutput_Form();
    // Selects something else first, so that "none" below results from the unknown text and not
    // from the initial state.
    dlg.SetTimeSliceStr(QStringLiteral("switch2"));
    dlg.SetTimeSliceStr(QStringLiteral("relay"));
    EXPECT_EQ(dlg.TimeSlice_Output_ComboBox()->currentText(), QStringLiteral("none"));
}

// Adds channels of three data types to the shown record so the pickers have something to filter.
// The gaps between the indices make a list row differ from its channel number.
class SyncPickerTest : public GenSettingsViewTest
{
protected:
    SyncPickerTest()
    {
        auto &ch = state.ChannelDescList_PC();
        const struct {
            int index;
            uint8_t dataType;
        } rows[] = {{3, enVKR_Tele_DataType_Time},
                    {4, enVKR_Tele_DataType_DateTime},
                    {6, enVKR_Tele_DataType_Date},
                    {9, enVKR_Tele_DataType_Time}};
        for (const auto &r : rows) {
            // A channel counts as used through its type. No device description is attached, so the
            // pickers have to cope with channels that have none.
            ch[static_cast<std::size_t>(r.index)].uChType = enChType_INST_VALUE;
            ch[static_cast<std::size_t>(r.index)].uTele_DataType = r.dataType;
            ch[static_cast<std::size_t>(r.index)].uDevDescIndex = CH_DESC_INDEX_NONE;
        }
        // Not in use, though of the right data type.
        ch[12].uTele_DataType = enVKR_Tele_DataType_Time;
        Show(FullRecord());
    }
};

TEST_F(SyncPickerTest, PickersOfferOnlyTheirDataTypeAndGive255WithoutAChoice)
{
    TSelTimeSyncForm &timePicker = view.SelTimeSyncForm();
    timePicker.Init(&state.DeviceDescList_PC(), &state.ChannelDescList_PC());
    // Channels 3 and 9. Channel 4, with date and time combined, is offered by neither picker, and
    // channel 12 is not in use.
    ASSERT_EQ(timePicker.Ch_ListBox()->count(), 2);
    EXPECT_TRUE(timePicker.Ch_ListBox()->item(1)->text().endsWith(QStringLiteral("(Channel9)")));
    EXPECT_EQ(timePicker.GetSelIndex(), 255);
    TSelDateSyncForm &datePicker = view.SelDateSyncForm();
    datePicker.Init(&state.DeviceDescList_PC(), &state.ChannelDescList_PC());
    ASSERT_EQ(datePicker.Ch_ListBox()->count(), 1);
    EXPECT_TRUE(datePicker.Ch_ListBox()->item(0)->text().endsWith(QStringLiteral("(Channel6)")));
    // A missing channel list empties the box instead of leaving the entries of the previous call.
    datePicker.Init(&state.DeviceDescList_PC(), nullptr);
    EXPECT_EQ(datePicker.Ch_ListBox()->count(), 0);

    // Ok without a choice stores 255 ("no channel").
    ClickWhenShown(timePicker, "Ok_Button");
    // Goes through a real double click, which proves the field is wired to the picker; the next
    // test calls the handler directly.
    QTest::mouseDClick(Edit("TimeSyncChInd_Edit"), Qt::LeftButton);
    EXPECT_EQ(Edit("TimeSyncChInd_Edit")->text(), QStringLiteral("255"));
    EXPECT_EQ(PC().uSyncTimeChInd, 255);
}

TEST_F(SyncPickerTest, OkTakesTheChosenChannelAbortAndCloseBoxReturnThree)
{
    TSelTimeSyncForm &picker = view.SelTimeSyncForm();
    WhenShown(picker, [&picker] {
        picker.Ch_ListBox()->setCurrentRow(1);
        picker.findChild<QPushButton *>(QStringLiteral("Ok_Button"))->click();
    });
    view.TimeSyncChInd_EditDblClick();
    // Row 1 stands for channel 9. The channel number is stored, not the row.
    EXPECT_EQ(PC().uSyncTimeChInd, 9);
    EXPECT_EQ(picker.result(), 1);

    ClickWhenShown(picker, "Abbruch_Button");
    view.TimeSyncChInd_EditDblClick();
    EXPECT_EQ(picker.result(), 3);
    WhenShown(picker, [&picker] { picker.close(); });
    view.TimeSyncChInd_EditDblClick();
    // The close box gives the same result as the abort button, so callers need only one test for
    // cancelling.
    EXPECT_EQ(picker.result(), 3);
    EXPECT_EQ(PC().uSyncTimeChInd, 9);
}

TEST_F(GenSettingsViewTest, MmDialogStoresOnOkOnlyAndMarksAgainstTheLoggersWord)
{
    tVKR_GeneralSettings gs = FullRecord();
    gs.uPara_mm_CFG = DEF_mm_cfg | 0x7;  // date format 7, which no item names
    // The logger's word differs from the factory word in bit 12 alone, so exactly one field should
    // be marked later.
    state.GeneralSettings_Logger().uPara_mm_CFG = DEF_mm_cfg ^ (1u << 12);
    Show(gs);
    TmmCFG_Form &dlg = view.mmCFG_Form();

    ClickWhenShown(dlg, "Abbruch_Button");
    view.mmCFG_ButtonClick();
    // This dialog reports an abort as -1, while the channel pickers above use 3.
    EXPECT_EQ(dlg.result(), -1);
    EXPECT_EQ(PC().uPara_mm_CFG, DEF_mm_cfg | 0x7);
    EXPECT_EQ(stored, 0);

    WhenShown(dlg, [&dlg] {
        EXPECT_EQ(dlg.findChild<QComboBox *>(QStringLiteral("DateFormat_ComboBox"))->currentText(),
                  QStringLiteral("none"));
        dlg.findChild<QPushButton *>(QStringLiteral("Ok_Button"))->click();
    });
    view.mmCFG_ButtonClick();
    // The unknown format 7 was shown as "none", and confirming writes what is shown: the low three
    // bits become 0 and the rest of the word stays.
    EXPECT_EQ(PC().uPara_mm_CFG, DEF_mm_cfg & ~0x7u);
    EXPECT_EQ(stored, 1);

    // The default button shows the factory word and marks what differs from the logger's word.
    WhenShown(dlg, [&dlg] {
        dlg.findChild<QPushButton *>(QStringLiteral("SetDef_Button"))->click();
        dlg.findChild<QPushButton *>(QStringLiteral("Ok_Button"))->click();
    });
    view.mmCFG_ButtonClick();
    EXPECT_EQ(PC().uPara_mm_CFG, DEF_mm_cfg);
    for (const auto &f : MmCfgFields()) {
        const QWidget *combo = dlg.findChild<QComboBox *>(QString::fromLatin1(f.control));
        // Goes through the whole field table, so a mark on a field that agrees with the logger
        // fails as well as a missing one.
        EXPECT_EQ(IsControlMarked(combo), f.shift == 12) << f.control;
    }
    EXPECT_FALSE(IsControlMarked(dlg.findChild<QCheckBox *>(QStringLiteral("TeleFraming_UseID_CheckBox"))));
    // Marks follow each change at once, even with the dialog closed; the check just before shows
    // that this box started unmarked.
    dlg.findChild<QCheckBox *>(QStringLiteral("TeleFraming_UseID_CheckBox"))->setChecked(true);
    EXPECT_TRUE(IsControlMarked(dlg.findChild<QCheckBox *>(QStringLiteral("TeleFraming_UseID_CheckBox"))));
}

}  // namespace
