/*
 * Drives the choice dialogs through their own buttons and checks what each closing returns.
 * closeBy opens a dialog, closes it in the requested way and hands back its result, so a test can
 * set a selection beforehand and read the dialog's state afterwards. In some dialogs the result is
 * the choice itself; in others OK gives 1 and the choice is read through a separate method.
 */
#include "app/TDlgSelListEntry_Form.h"
#include "app/TSelectBaudrate_Form.h"
#include "app/TSelectComPort_Form.h"
#include "app/TSelectInterpreter_Form.h"
#include "app/TSelect_IP_Or_COM_Form.h"
#include "ui/TRadioGroup.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

// The tests below pick entries by position: index 6 is 9600 and index 12 is 115200.
const QStringList kBaudrates = {"110",   "300",   "600",   "1200",  "2400",   "4800",   "9600",  "14400",
                                "19200", "38400", "56000", "57600", "115200", "128000", "256000"};

// Closes a shown dialog in one of the ways a user can.
enum class Close { OkButton, CancelButton, WindowCloseButton, Escape };

// open() returns at once, where exec() would block, so the closing action can follow in the same
// function. Escape is played by calling reject() directly. The result stays readable after the
// dialog has closed, and a dialog still visible fails the test.
template <typename Dialog> int closeBy(Dialog &dlg, Close how, QPushButton *ok, QPushButton *cancel)
{
    dlg.open();
    switch (how) {
    case Close::OkButton: ok->click(); break;
    case Close::CancelButton: cancel->click(); break;
    case Close::WindowCloseButton: dlg.close(); break;
    case Close::Escape: dlg.reject(); break;
    }
    EXPECT_FALSE(dlg.isVisible());
    return dlg.result();
}

}  // namespace

TEST(ChoiceDialogs, EveryWayOfClosingWithoutAChoiceGivesMinusOne)
{
    TSelect_IP_Or_COM_Form iface;
    TSelectComPort_Form port;
    TSelectInterpreter_Form protocol;
    TSelectBaudrate_Form baud(kBaudrates);
    for (Close how : {Close::CancelButton, Close::WindowCloseButton, Close::Escape}) {
        EXPECT_EQ(closeBy(iface, how, iface.OK_Button, iface.Abbruch_Button), -1);
        EXPECT_EQ(closeBy(port, how, port.Ok_Button, port.Abbruch_Button), -1);
        EXPECT_EQ(closeBy(protocol, how, protocol.Ok_Button, protocol.Abbruch_Button), -1);
        EXPECT_EQ(closeBy(baud, how, baud.Ok_Button, baud.Abbruch_Button), -1);
    }
    // The list dialog tells its Abort button (2) from the window's close button (-1), so it is
    // checked apart from the loop above.
    TDlgSelListEntry_Form list;
    EXPECT_EQ(closeBy(list, Close::CancelButton, list.Ok_Button, list.Abort_Button), 2);
    EXPECT_EQ(closeBy(list, Close::WindowCloseButton, list.Ok_Button, list.Abort_Button), -1);
    EXPECT_EQ(closeBy(list, Close::OkButton, list.Ok_Button, list.Abort_Button), 1);
}

TEST(ChoiceDialogs, InterfaceDialogStartsOnSerialAndTellsTheChoice)
{
    TSelect_IP_Or_COM_Form dlg;
    EXPECT_EQ(dlg.Interface_RadioGroup->Items(), QStringList({"Ethernet (Telnet)", "serial port (COMx)"}));
    // The result 1 only says that OK was pressed; the selected position comes from
    // GetInterfaceType, here 1 for the serial entry preselected at the start.
    EXPECT_EQ(closeBy(dlg, Close::OkButton, dlg.OK_Button, dlg.Abbruch_Button), 1);
    EXPECT_EQ(dlg.GetInterfaceType(), 1);
    dlg.Interface_RadioGroup->Button(0)->click();
    EXPECT_EQ(closeBy(dlg, Close::OkButton, dlg.OK_Button, dlg.Abbruch_Button), 1);
    EXPECT_EQ(dlg.GetInterfaceType(), 0);
}

TEST(ChoiceDialogs, ProtocolDialogReturnsTheProtocolNumberOfEachPosition)
{
    TSelectInterpreter_Form dlg;
    // Position and result do not run in step: MODBUS RTU at position 1 gives 4, while ASCII at
    // position 2 gives 3.
    const struct {
        int position;
        const char *name;
        int result;
    } rows[] = {{0, "VAREK", 2}, {1, "MODBUS RTU", 4}, {2, "ASCII", 3}, {3, "MODBUS OVER TCP/IP", 5}};
    for (const auto &row : rows) {
        dlg.Interpreter_RadioGroup->Button(row.position)->click();
        EXPECT_EQ(dlg.Interpreter_RadioGroup->Items().at(row.position), QLatin1String(row.name));
        EXPECT_EQ(closeBy(dlg, Close::OkButton, dlg.Ok_Button, dlg.Abbruch_Button), row.result) << row.name;
    }
    // With nothing selected, even OK must give the same -1 as a cancelled dialog.
    dlg.Interpreter_RadioGroup->SetItemIndex(-1);
    EXPECT_EQ(closeBy(dlg, Close::OkButton, dlg.Ok_Button, dlg.Abbruch_Button), -1);
}

TEST(ChoiceDialogs, ProtocolDialogOffersModbusTcpOnlyWhenEnabledAndNeverTwice)
{
    TSelectInterpreter_Form dlg;
    dlg.EnableModbusTcpIp(false);
    EXPECT_EQ(dlg.Interpreter_RadioGroup->Items(), QStringList({"VAREK", "MODBUS RTU", "ASCII"}));
    // The second call finds the entry already gone and must not take ASCII, now the last one, in
    // its place.
    dlg.EnableModbusTcpIp(false);
    EXPECT_EQ(dlg.Interpreter_RadioGroup->Items().size(), 3);
    dlg.EnableModbusTcpIp(true);
    dlg.EnableModbusTcpIp(true);
    EXPECT_EQ(dlg.Interpreter_RadioGroup->Items(), QStringList({"VAREK", "MODBUS RTU", "ASCII", "MODBUS OVER TCP/IP"}));
    // The last position after a removal maps to ASCII, not to Modbus TCP.
    dlg.EnableModbusTcpIp(false);
    dlg.Interpreter_RadioGroup->Button(2)->click();
    EXPECT_EQ(closeBy(dlg, Close::OkButton, dlg.Ok_Button, dlg.Abbruch_Button), 3);
}

TEST(ChoiceDialogs, BaudrateDialogReturnsTheChosenOrTypedRate)
{
    TSelectBaudrate_Form dlg(kBaudrates);
    EXPECT_EQ(dlg.Baudrate_ComboBox->currentText(), "9600");
    // A listed or typed number is returned as it is, even 1234, which is not in the list; text
    // that is no number, or an empty field, gives 9600.
    const struct {
        const char *typed;  // nullptr: choose the entry instead
        int entry;
        int result;
    } rows[] = {{nullptr, 6, 9600}, {nullptr, 12, 115200}, {"4800", -1, 4800}, {"1234", -1, 1234},
                {"abc", -1, 9600},  {"", -1, 9600}};
    for (const auto &row : rows) {
        // Typed text goes into the line edit alone, so these rows test the field's text and not a
        // chosen entry.
        if (row.typed)
            dlg.Baudrate_ComboBox->lineEdit()->setText(QLatin1String(row.typed));
        else
            dlg.Baudrate_ComboBox->setCurrentIndex(row.entry);
        EXPECT_EQ(closeBy(dlg, Close::OkButton, dlg.Ok_Button, dlg.Abbruch_Button), row.result)
            << (row.typed ? row.typed : "entry");
    }
}

// The same dialog object is used throughout, because the remembered port lives in its
// sLastSelComPort and must outlast new port lists.
TEST(ChoiceDialogs, ComPortDialogPrefersThePortChosenLastOverThePreselection)
{
    TSelectComPort_Form dlg;
    dlg.SetPortList({"COM1", "COM4"});
    dlg.SetItemIndex(1);
    EXPECT_EQ(closeBy(dlg, Close::OkButton, dlg.Ok_Button, dlg.Abbruch_Button), 1);
    EXPECT_EQ(dlg.sLastSelComPort, "COM4");

    dlg.SetPortList({"COM1", "COM3", "COM4"});
    dlg.SetItemIndex(0);
    dlg.open();
    // The caller asked for index 0, but COM4 was confirmed before and now stands at index 2;
    // opening the dialog moves the selection there.
    EXPECT_EQ(dlg.ItemIndex(), 2);
    dlg.Ok_Button->click();

    // A list without the remembered port keeps the caller's choice; OK without a selection keeps the memory.
    dlg.SetPortList({"COM2"});
    // COM4 is not in this list, so the selection stays at -1 and OK has no new port to remember.
    dlg.SetItemIndex(-1);
    EXPECT_EQ(closeBy(dlg, Close::OkButton, dlg.Ok_Button, dlg.Abbruch_Button), 1);
    EXPECT_EQ(dlg.ItemIndex(), -1);
    EXPECT_EQ(dlg.sLastSelComPort, "COM4");
}

TEST(ChoiceDialogs, ListDialogTakesCaptionDescriptionAndEntriesAndGivesTheIndex)
{
    TDlgSelListEntry_Form dlg;
    // An empty list is accepted and leaves no selection.
    dlg.Init("VKR Auswahl", "Wählen Sie einen VKR aus der Liste:", {});
    EXPECT_EQ(dlg.GetSelIndex(), -1);
    dlg.Init("VKR Auswahl", "Wählen Sie einen VKR aus der Liste:", {"VKR, COM3", "VKR, COM7"});
    EXPECT_EQ(dlg.windowTitle(), "VKR Auswahl");
    EXPECT_EQ(dlg.Desc_Label->text(), "Wählen Sie einen VKR aus der Liste:");
    // Filling the list must not select an entry by itself: the index stays -1 until a row is set.
    EXPECT_EQ(dlg.GetSelIndex(), -1);
    dlg.Entries_ListBox->setCurrentRow(1);
    EXPECT_EQ(dlg.GetSelIndex(), 1);
    // A new Init replaces the entries.
    dlg.Init("x", "y", {"A"});
    EXPECT_EQ(dlg.Entries_ListBox->count(), 1);
}
