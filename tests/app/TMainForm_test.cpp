#include "app/AppTestSupport.h"
#include "app/TDlgSelListEntry_Form.h"
#include "app/TSelectBaudrate_Form.h"
#include "app/TSelectComPort_Form.h"
#include "app/TSelectInterpreter_Form.h"
#include "app/TSelect_IP_Or_COM_Form.h"
#include "core/TMemIniFile.h"
#include "support/TestPaths.h"
#include "support/UserInput.h"
#include "terminal/TIO_Data_Form.h"
#include "terminal/TerminalWindow.h"
#include "ui/TRadioGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QToolButton>

namespace {

// Stands in for the terminal window and records what the main window hands over.
class RecordingTerminal : public ITerminalWindow
{
public:
    QWidget *Window() override { return &window; }
    void SetPollIntervall(uint32_t u) override { pollIntervall = u; }
    void EnableBaudSelect() override { baudSelect = 1; }
    void DisableBaudSelect() override { baudSelect = 0; }
    void SetDeviceDetails(const TTerminalDeviceDetails &d) override { details.append(d); }
    // Returns at once, so the caller runs to its end without anyone having to close a window.
    int ShowModal() override { return 0; }

    QWidget window;
    uint32_t pollIntervall = 0;
    // -1 means that neither call came, so a test can tell a disabled rate choice (0) from one that
    // was never set.
    int baudSelect = -1;
    // Gets one entry per hand-over: the size shows how often a terminal was prepared, and an empty
    // list that none was.
    QList<TTerminalDeviceDetails> details;
};

QStringList checkedPorts(const TMainForm &f)
{
    QStringList names;
    const TCheckListState s = f.ComPortState();
    for (qsizetype i = 0; i < s.slItems.size(); ++i)
        if (s.abChecked[i])
            names.append(s.slItems[i]);
    return names;
}

// Gives -1 when the text is not listed, which the port tests use as proof that an entry is gone.
int rowOf(const QListWidget *list, const QString &text)
{
    const auto found = list->findItems(text, Qt::MatchExactly);
    return found.isEmpty() ? -1 : list->row(found.first());
}

bool isChecked(const TMainForm &f, const QString &port)
{
    return checkedPorts(f).contains(port);
}

void tick(TMainForm &f, const QString &port)
{
    // This is a copy, so the tick takes effect only through SetComPortState. The port must already
    // be listed, otherwise indexOf gives -1 and the access is out of range.
    TCheckListState s = f.ComPortState();
    s.abChecked[s.slItems.indexOf(port)] = true;
    f.SetComPortState(s);
}

class MainFormTest : public AppFixture
{
protected:
    void TearDown() override
    {
        Terminal_Form = nullptr;
        AppFixture::TearDown();
    }
    RecordingTerminal terminal;
};

}  // namespace

TEST_F(MainFormTest, StartsWithTheToolbarAndTheLargeSearchButtonOnly)
{
    TMainForm &f = Start();
    EXPECT_EQ(f.windowTitle(), "Varek Device Utility");
    EXPECT_GE(f.width(), TMainForm::kMinWidth);
    EXPECT_GE(f.height(), TMainForm::kMinHeight);
    EXPECT_FALSE(f.Settings_Panel->isVisible());
    EXPECT_FALSE(f.Results_GroupBox->isVisible());
    EXPECT_TRUE(f.Search_BitBtn->isVisible());
    EXPECT_EQ(f.Search_BitBtn->text(), "Hier klicken um angeschlossene Geräte zu suchen");
    EXPECT_TRUE(f.RadioButton_COM->isChecked());
    EXPECT_NE(f.RadioButton_Modbus_TCP_IP->text(), f.RadioButton_Ethernet->text());
    EXPECT_FALSE(f.Test_ToolButton->isVisible());
    EXPECT_FALSE(f.GenDevIni_ToolButton->isVisible());
    EXPECT_EQ(f.VarekInterpreterSettings.sInterpreter, "VAREK");
    EXPECT_EQ(f.VarekInterpreterSettings.iTimeoutRead, 500);
    EXPECT_EQ(f.VarekInterpreterSettings.iDelayTimeAfterCmd, 20);
    EXPECT_EQ(f.VarekInterpreterSettings.ModbusMBAP_Header.uUnit_ID, 1);
    QStringList bauds;
    const TCheckListState b = f.BaudrateState();
    for (qsizetype i = 0; i < b.slItems.size(); ++i)
        if (b.abChecked[i])
            bauds.append(b.slItems[i]);
    EXPECT_EQ(bauds, QStringList({"9600", "19200", "57600", "115200"}));
    EXPECT_EQ(f.Databits_ComboBox->currentText(), "8");
    EXPECT_EQ(f.Paritaet_ComboBox->currentText(), "Keine");
    EXPECT_EQ(f.Stopbits_ComboBox->currentText(), "1");

    // isVisible is false for a widget whose parent is hidden, so the controls of the panel are
    // checked only after it has been opened.
    f.Details_ToolButtonClick();
    EXPECT_TRUE(f.Settings_Panel->isVisible());
    EXPECT_TRUE(f.ComPorts_CheckListBox->isVisible());
    EXPECT_FALSE(f.IP_Address_Edit->isVisible());
    // The radio buttons switch both the visible controls and the protocol, so going back to
    // Ethernet has to undo the Modbus choice as well as hide the unit ID.
    f.RadioButton_Modbus_TCP_IP->click();
    EXPECT_TRUE(f.Unit_ID_Edit->isVisible());
    EXPECT_FALSE(f.ComPorts_CheckListBox->isVisible());
    EXPECT_EQ(f.VarekInterpreterSettings.sInterpreter, "MODBUS OVER TCP/IP");
    f.RadioButton_Ethernet->click();
    EXPECT_TRUE(f.IP_Address_Edit->isVisible());
    EXPECT_FALSE(f.Unit_ID_Edit->isVisible());
    EXPECT_EQ(f.VarekInterpreterSettings.sInterpreter, "VAREK");
}

TEST_F(MainFormTest, StartAndCloseWritesASettingsFileWhoseValuesComeBackAtTheNextStart)
{
    // The three blocks are three program runs that share these ports and one settings file.
    // DestroyAppForms ends a run, so each f is confined to its block and must not be used after
    // it.
    PlugPort(97);
    PlugPort(98);
    {
        TMainForm &f = Start();
        EXPECT_TRUE(f.close());  // unchanged settings are written too
        ASSERT_TRUE(QFile::exists(SettingsFile()));
        const TMemIniFile ini(SettingsFile());
        EXPECT_EQ(ini.ReadString("Timeouts", "Read", ""), "500");
        EXPECT_EQ(ini.ReadString("Bus addresses", "Check ID", ""), "FALSE");
        // The number is the rate's place in the full list, not among the ticked ones: 9600 is the
        // first ticked rate and still gets 6.
        EXPECT_EQ(ini.ReadString("Checked Baudrates", "Baudrate6", ""), "9600");
        EXPECT_EQ(ini.ReadString("Window Settings", "MainForm Width", ""), QString::number(f.width()));
    }
    DestroyAppForms();
    {
        TMainForm &f = Start();
        f.IP_Address_Edit->setText("10.1.2.3");
        f.IP_Port_No_Edit->setText("2323");
        tick(f, "COM98");
        f.SearchID_CheckBox->setChecked(true);
        f.EndID_Edit->setText("12");
        f.ReadTimeout_Edit->setText("750");
        f.IO_Data_CheckBox->setChecked(true);
        // Ticking the box opens the data window at once; the last run checks that the saved tick
        // opens it again without a click.
        EXPECT_TRUE(IO_Data_Form->isVisible());
        f.close();
    }
    DestroyAppForms();
    {
        TMainForm &f = Start();
        EXPECT_EQ(f.IP_Address_Edit->text(), "10.1.2.3");
        EXPECT_EQ(f.IP_Port_No_Edit->text(), "2323");
        EXPECT_TRUE(isChecked(f, "COM98"));
        EXPECT_FALSE(isChecked(f, "COM97"));
        EXPECT_TRUE(f.SearchID_CheckBox->isChecked());
        EXPECT_TRUE(f.EndID_Edit->isEnabled());
        EXPECT_EQ(f.EndID_Edit->text(), "12");
        EXPECT_EQ(f.VarekInterpreterSettings.iTimeoutRead, 750);
        EXPECT_TRUE(IO_Data_Form->isVisible());
    }
}

TEST_F(MainFormTest, TheDefaultCopyStandsInUntilTheFirstCloseWritesTheUserFile)
{
    PlugPort(97);
    PlugPort(99);
    // The 3 in COM_Port3 is no position to restore: COM99 is found by its name wherever it stands
    // in the list, and COM97 stays unticked.
    const QByteArray defaults = "[Ethernet]\nIP-address=192.168.7.7\n[Checked COM Ports]\nCOM_Port3=COM99\n"
                                "[Bus addresses]\nCheck ID=TRUE\n[Timeouts]\nAfter command=35\n"
                                "[Window Settings]\nTerminalForm Left=40\n";
    WriteFile(ProgramFile(SETTINGS_INI_DEFAULT_FILE_NAME), defaults);
    TMainForm &f = Start();
    EXPECT_EQ(f.IP_Address_Edit->text(), "192.168.7.7");
    EXPECT_EQ(checkedPorts(f), QStringList{"COM99"});
    EXPECT_TRUE(f.SearchID_CheckBox->isChecked());
    EXPECT_EQ(f.VarekInterpreterSettings.iDelayTimeAfterCmd, 35);
    f.close();
    EXPECT_TRUE(QFile::exists(SettingsFile()));
    // Positions of windows that are not there are kept as read.
    EXPECT_EQ(TMemIniFile(SettingsFile()).ReadString("Window Settings", "TerminalForm Left", ""), "40");
    // Closing writes the user's own file and leaves the default copy byte for byte as it was set
    // up, with CRLF line ends.
    QFile copy(ProgramFile(SETTINGS_INI_DEFAULT_FILE_NAME));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), QByteArray(defaults).replace("\n", "\r\n"));
}

TEST_F(MainFormTest, ASecondShowReadsNeitherSettingsNorDescriptionsAgain)
{
    // The test's own source folder stands in where the environment does not name the data folder.
    const QString data = TestDataDir()
                         + "/devicefiles/program/";
    // One description is in place before the start. The second one and the changed settings file
    // arrive only afterwards, so a repeated read would show as two devices or as the new address.
    ASSERT_TRUE(QFile::copy(data + "ascii_sensor.ini", ProgramFile("ascii_sensor.ini")));
    TMainForm &f = Start();
    ASSERT_EQ(f.IniDevices().size(), 1);
    EXPECT_EQ(f.slSubDevTypes4Vkr.size(), 1);

    ASSERT_TRUE(QFile::copy(data + "varek_wind.ini", AppDataFile("varek_wind.ini")));
    WriteFile(SettingsFile(), "[Ethernet]\nIP-address=172.16.0.9\n");
    f.hide();
    f.show();
    EXPECT_EQ(f.IniDevices().size(), 1);
    EXPECT_NE(f.IP_Address_Edit->text(), "172.16.0.9");
}

TEST_F(MainFormTest, PortPathsOfTheSettingsFileServeTheFirstPortList)
{
    PlugPort(96);
    // COM50 exists only through this mapping to the device path of port 96. The mapping has to be
    // in force before the first list is built, since a saved tick whose name is not listed is
    // dropped.
    WriteFile(SettingsFile(), ("[Linux COM ports]\nCOM50=" + PortLink(96) + "\n[Checked COM Ports]\nCOM_Port0=COM50\n")
                                  .toLocal8Bit());
    TMainForm &f = Start();
    EXPECT_EQ(checkedPorts(f), QStringList{"COM50"});
}

TEST_F(MainFormTest, ProgramIniShowsOptionalButtonsAndSetsTheTerminalPollInterval)
{
    WriteFile(AppDataFile(PROGRAM_INI_FILE_NAME), "[TERMINAL]\nPoll Intervall=300\n[GENERAL]\nTest Button=1\n");
    // Set before Start, because the interval is handed over while the window starts.
    Terminal_Form = &terminal;
    TMainForm &f = Start();
    EXPECT_TRUE(f.Test_ToolButton->isVisible());
    EXPECT_FALSE(f.GenDevIni_ToolButton->isVisible());
    EXPECT_EQ(terminal.pollIntervall, 300u);
}

TEST_F(MainFormTest, APortThatAppearsOrVanishesUpdatesTheListAndKeepsTheOtherTicks)
{
    PlugPort(97);
    PlugPort(99);
    TMainForm &f = Start();
    tick(f, "COM99");
    PlugPort(98);
    // Called directly, so the result can be checked on the next line without waiting for an event.
    // The update must carry the ticks over: COM99 keeps its own, while the new COM98 starts clear.
    f.CheckDeviceChange();
    EXPECT_GE(rowOf(f.ComPorts_CheckListBox, "COM98"), 0);
    EXPECT_FALSE(isChecked(f, "COM98"));
    EXPECT_TRUE(isChecked(f, "COM99"));
    EXPECT_TRUE(f.Status_Memo->toPlainText().contains("event: DBT_DEVICEARRIVAL (0x8000)"));
    EXPECT_EQ(f.ComPorts_CheckListBox->item(rowOf(f.ComPorts_CheckListBox, "COM98"))->toolTip(), PortLink(98));

    UnplugPort(97);
    f.CheckDeviceChange();
    EXPECT_EQ(rowOf(f.ComPorts_CheckListBox, "COM97"), -1);
    EXPECT_TRUE(isChecked(f, "COM99"));
    EXPECT_TRUE(f.Status_Memo->toPlainText().contains("event: DBT_DEVICEREMOVECOMPLETE (0x8004)"));

    // No change, no refresh.
    const QString memo = f.Status_Memo->toPlainText();
    f.CheckDeviceChange();
    EXPECT_EQ(f.Status_Memo->toPlainText(), memo);
}

TEST_F(MainFormTest, TimeoutEditsPutTheLastValueBackOrCapTheDelay)
{
    TMainForm &f = Start();
    // The rows run in order on one window and build on each other: abc brings back the 800 typed
    // in the first row, and 4o the 40 before it. The empty write timeout returns to 500, its value
    // from the start. Only the delay has a cap, so 2500 becomes 1000.
    const struct {
        QLineEdit *edit;
        const char *typed;
        const char *shown;
        int32_t TInterpreterSettings::*field;
        int stored;
    } rows[] = {
        {f.ReadTimeout_Edit, "800", "800", &TInterpreterSettings::iTimeoutRead, 800},
        {f.ReadTimeout_Edit, "abc", "800", &TInterpreterSettings::iTimeoutRead, 800},
        {f.ReadTimeout_Edit, "-1", "800", &TInterpreterSettings::iTimeoutRead, 800},
        {f.WriteTimeout_Edit, "", "500", &TInterpreterSettings::iTimeoutWrite, 500},
        {f.NachBefehTimeout_Edit, "2500", "1000", &TInterpreterSettings::iDelayTimeAfterCmd, 1000},
        {f.NachBefehTimeout_Edit, "40", "40", &TInterpreterSettings::iDelayTimeAfterCmd, 40},
        {f.NachBefehTimeout_Edit, "4o", "40", &TInterpreterSettings::iDelayTimeAfterCmd, 40},
    };
    for (const auto &row : rows) {
        // setText sets off the check straight away, so text and stored value can be compared
        // without leaving the field.
        row.edit->setText(QLatin1String(row.typed));
        EXPECT_EQ(row.edit->text(), QLatin1String(row.shown)) << row.typed;
        EXPECT_EQ(f.VarekInterpreterSettings.*row.field, row.stored) << row.typed;
    }
}

TEST_F(MainFormTest, ClickingAPortsTextTogglesItAndClickingItsBoxTogglesItOnce)
{
    PlugPort(97);
    TMainForm &f = Start();
    f.Details_ToolButtonClick();
    QListWidget *list = f.ComPorts_CheckListBox;
    QListWidgetItem *item = list->item(rowOf(list, "COM97"));
    // Scroll before taking the rectangle: visualItemRect depends on the scroll position, and a
    // click outside the viewport would miss the item.
    list->scrollToItem(item);
    const QRect rect = list->visualItemRect(item);

    // Near the right edge the click lies on the row but outside the check box, where Qt does not
    // toggle by itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(rect.right() - 4, rect.center().y()));
    EXPECT_EQ(item->checkState(), Qt::Checked);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(rect.right() - 4, rect.center().y()));
    EXPECT_EQ(item->checkState(), Qt::Unchecked);

    // The style is asked where it places the box, because that differs between styles; a fixed
    // offset could hit the text instead.
    QStyleOptionViewItem opt;
    opt.initFrom(list);
    opt.rect = rect;
    opt.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    opt.text = item->text();
    const QRect box = list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, list);
    // Here Qt toggles the box itself. If the click handler toggled as well, the item would be back
    // at Unchecked, so Checked shows a single toggle.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box.center());
    EXPECT_EQ(item->checkState(), Qt::Checked);
    EXPECT_FALSE(f.bComPorts_ClickChecked);
}

TEST_F(MainFormTest, CancellingTheFirstTerminalDialogLeavesTheResultsAlone)
{
    Terminal_Form = &terminal;
    TMainForm &f = Start();
    TAutoDetectDevPara found;
    found.sName = "found";
    f.DevParaDetails.append(found);
    // Only one answer is queued: rejecting the first dialog has to end the whole sequence.
    AnswerDialogs({[](QDialog *d) { d->reject(); }});
    f.StartTerminalFunc();
    ASSERT_EQ(f.DevParaDetails.size(), 1);
    EXPECT_EQ(f.DevParaDetails[0].sName, "found");
    EXPECT_TRUE(terminal.details.isEmpty());
    EXPECT_TRUE(m_prompts.Log().isEmpty());
}

TEST_F(MainFormTest, ASerialTerminalGetsThePortRateFramingAndTypedIds)
{
    PlugPort(97);
    PlugPort(98);
    Terminal_Form = &terminal;
    TMainForm &f = Start();
    // Data bits reach the terminal as the number 7, parity and stop bits as the positions chosen
    // here.
    f.Databits_ComboBox->setCurrentIndex(3);  // 7 data bits
    f.Paritaet_ComboBox->setCurrentIndex(2);  // even
    f.Stopbits_ComboBox->setCurrentIndex(2);  // two
    f.ReadTimeout_Edit->setText("900");
    // The prompts take these replies in order, first the bus ID and then the password, as the log
    // at the end confirms.
    m_prompts.QueueInput(QStringLiteral("7"));
    m_prompts.QueueInput(QStringLiteral("4711"));
    int protocolChoices = 0;
    // The answers are used in the order of the dialogs: interface, port, protocol, rate. Each
    // static_cast relies on that order, so a dialog that is added or moved needs its answer at the
    // same place.
    AnswerDialogs({
        [](QDialog *d) { static_cast<TSelect_IP_Or_COM_Form *>(d)->OK_Button->click(); },
        [](QDialog *d) {
            auto *dlg = static_cast<TSelectComPort_Form *>(d);
            dlg->ComPort_ListBox->setCurrentRow(rowOf(dlg->ComPort_ListBox, "COM98"));
            dlg->Ok_Button->click();
        },
        [&protocolChoices](QDialog *d) {
            auto *dlg = static_cast<TSelectInterpreter_Form *>(d);
            protocolChoices = int(dlg->Interpreter_RadioGroup->Items().size());
            dlg->Interpreter_RadioGroup->Button(1)->click();  // MODBUS RTU
            dlg->Ok_Button->click();
        },
        [](QDialog *d) {
            auto *dlg = static_cast<TSelectBaudrate_Form *>(d);
            dlg->Baudrate_ComboBox->setCurrentIndex(dlg->Baudrate_ComboBox->findText("115200"));
            dlg->Ok_Button->click();
        },
    });
    f.StartTerminalFunc();

    EXPECT_EQ(protocolChoices, 3);
    ASSERT_EQ(terminal.details.size(), 1);
    const TTerminalDeviceDetails &d = terminal.details[0];
    EXPECT_EQ(d.DevPara.sPort, "COM98");
    EXPECT_EQ(d.DevPara.sName, "unknown device");
    EXPECT_EQ(d.DevPara.sInterpreter, "MODBUS RTU");
    EXPECT_EQ(d.DevPara.sBaudrate, "115200");
    EXPECT_EQ(d.DevPara.sId, "07");
    EXPECT_EQ(d.DevPara.iDatabits, 7);
    EXPECT_EQ(d.DevPara.iParity, 2);
    EXPECT_EQ(d.DevPara.iStopbits, 2);
    EXPECT_TRUE(d.DevPara.sIP_Address.isEmpty());
    EXPECT_FALSE(d.Settings.has_value());
    // The typed password replaces the default for FB only; CI keeps 861.
    EXPECT_EQ(d.iPW4FB, 4711);
    EXPECT_EQ(d.iPW4CI, 861);
    EXPECT_EQ(d.iBaudrate4Bootloader, 115200);
    EXPECT_EQ(d.sFW_File_Extension, "*.*");
    EXPECT_EQ(d.iTimeoutRead, 900);
    EXPECT_EQ(terminal.baudSelect, 1);
    EXPECT_EQ(m_prompts.Log()[0].sCaption, "Bus-ID");
    EXPECT_EQ(m_prompts.Log()[0].sText, "ID:");
    EXPECT_EQ(m_prompts.Log()[1].sCaption, "Passwort für den Parameter FB");
    EXPECT_TRUE(f.DevParaDetails.isEmpty());
    EXPECT_EQ(SelectComPort_Form->sLastSelComPort, "COM98");
}

TEST_F(MainFormTest, AnEthernetTerminalOffersModbusTcpAndTakesTheAddressEdits)
{
    Terminal_Form = &terminal;
    TMainForm &f = Start();
    f.IP_Address_Edit->setText("10.0.0.8");
    f.IP_Port_No_Edit->setText("502");
    f.Unit_ID_Edit->setText("3");
    // 100 exceeds two digits and falls back to ID 00, and the cancelled password box leaves 861.
    // Neither stops the terminal from opening.
    m_prompts.QueueInput(QStringLiteral("100"));  // no valid ID
    m_prompts.QueueInput(std::nullopt);           // password box cancelled
    // Two answers are enough, since a network connection asks for neither a port nor a rate.
    // Without a rate the bootloader value is 0 and the rate choice is disabled.
    AnswerDialogs({
        [](QDialog *d) {
            auto *dlg = static_cast<TSelect_IP_Or_COM_Form *>(d);
            dlg->Interface_RadioGroup->Button(0)->click();
            dlg->OK_Button->click();
        },
        [](QDialog *d) {
            auto *dlg = static_cast<TSelectInterpreter_Form *>(d);
            dlg->Interpreter_RadioGroup->Button(3)->click();
            dlg->Ok_Button->click();
        },
    });
    f.StartTerminalFunc();
    ASSERT_EQ(terminal.details.size(), 1);
    const TTerminalDeviceDetails &d = terminal.details[0];
    EXPECT_EQ(d.DevPara.sInterpreter, "MODBUS OVER TCP/IP");
    EXPECT_EQ(d.DevPara.sIP_Address, "10.0.0.8");
    EXPECT_EQ(d.DevPara.sIP_Port_No, "502");
    EXPECT_EQ(d.DevPara.sUnitID, "3");
    EXPECT_TRUE(d.DevPara.sBaudrate.isEmpty());
    EXPECT_EQ(d.DevPara.sId, "00");
    EXPECT_EQ(d.iPW4FB, 861);
    EXPECT_EQ(d.iBaudrate4Bootloader, 0);
    EXPECT_EQ(terminal.baudSelect, 0);
}

TEST_F(MainFormTest, AnEthernetTerminalToAnAddressThatIsNoneSaysSoInsteadOfOpening)
{
    Terminal_Form = &terminal;
    TMainForm &f = Start();
    f.IP_Address_Edit->setText("127.0.0.abc");
    // The address is refused right after the interface choice, before a protocol is asked for, so
    // a single answer is queued.
    AnswerDialogs({[](QDialog *d) {
        auto *dlg = static_cast<TSelect_IP_Or_COM_Form *>(d);
        ClickAsUser(dlg->Interface_RadioGroup->Button(0));
        ClickAsUser(dlg->OK_Button);
    }});
    f.StartTerminalFunc();
    EXPECT_TRUE(terminal.details.isEmpty());
    ASSERT_EQ(m_prompts.Texts("message").size(), 1);
    EXPECT_TRUE(m_prompts.Texts("message")[0].startsWith("Die IP-Adresse \"127.0.0.abc\""));
    EXPECT_TRUE(f.DevParaDetails.isEmpty());
}

TEST_F(MainFormTest, ASerialTerminalWithoutAChosenPortSaysSoInsteadOfOpening)
{
    Terminal_Form = &terminal;
    TMainForm &f = Start();
    AnswerDialogs({
        [](QDialog *d) { static_cast<TSelect_IP_Or_COM_Form *>(d)->OK_Button->click(); },
        [](QDialog *d) {
            auto *dlg = static_cast<TSelectComPort_Form *>(d);
            // Clearing the list makes sure that OK is pressed with nothing selected, however many
            // ports are present.
            dlg->ComPort_ListBox->clear();
            dlg->Ok_Button->click();
        },
    });
    f.StartTerminalFunc();
    EXPECT_TRUE(terminal.details.isEmpty());
    EXPECT_EQ(m_prompts.Texts("message"), QStringList{"Keine serielle Schnittstelle ausgewählt!"});
    EXPECT_TRUE(f.DevParaDetails.isEmpty());
}

TEST_F(MainFormTest, TheChosenLoggerOfTheListOpensItsOwnRow)
{
    TMainForm &f = Start();
    QList<int> opened;
    f.OnOpenConfiguration = [&opened](int row) { opened.append(row); };
    TAutoDetectDevPara other, logger1, logger2;
    other.sArtNo = "1.1234.00.000";
    logger1.sArtNo = logger2.sArtNo = TMainForm::LoggerArticleNumber();
    logger1.sPort = "COM3";
    logger2.sPort = "COM7";
    f.DevParaDetails = {other, logger1, logger2};

    QStringList offered;
    m_prompts.QueueQuestion(false);
    // Only the two loggers are offered, so list row 1 is logger2. That is row 2 of DevParaDetails,
    // because other stands before them, and the callback must get this second number.
    AnswerDialogs({[&offered](QDialog *d) {
        auto *dlg = static_cast<TDlgSelListEntry_Form *>(d);
        for (int i = 0; i < dlg->Entries_ListBox->count(); ++i)
            offered.append(dlg->Entries_ListBox->item(i)->text());
        dlg->Entries_ListBox->setCurrentRow(1);
        dlg->Ok_Button->click();
    }});
    f.VKR_CFG_ToolButtonClick();
    EXPECT_EQ(offered, QStringList({"VKR, COM3", "VKR, COM7"}));
    EXPECT_EQ(m_prompts.Log()[0].sCaption, "Offline Konfiguration");
    EXPECT_EQ(m_prompts.Log()[0].sText, "Wollen Sie die Konfiguration offline (ohne VKR) erstellen ?");

    m_prompts.QueueQuestion(true);
    f.VKR_CFG_ToolButtonClick();
    m_prompts.QueueQuestion(false);
    AnswerDialogs({[](QDialog *d) { static_cast<TDlgSelListEntry_Form *>(d)->Abort_Button->click(); }});
    f.VKR_CFG_ToolButtonClick();
    f.DevParaDetails = {other};
    f.VKR_CFG_ToolButtonClick();
    // Four clicks leave three calls: 2 for the chosen logger, then -1 twice, which stands for no
    // row of DevParaDetails.
    EXPECT_EQ(opened, QList<int>({2, -1, -1}));
}

TEST_F(MainFormTest, FunctionsNotThereYetSayItInsteadOfFailing)
{
    TMainForm &f = Start();
    // Taking the About form away makes the button meet a missing window. The pointer is put back
    // before the checks, so it is intact for whatever runs afterwards.
    TAbout_Form *about = std::exchange(About_Form, nullptr);
    f.ToolButton1->click();
    About_Form = about;
    EXPECT_EQ(m_prompts.Texts("message").size(), 1);
    for (const QString &text : m_prompts.Texts("message"))
        EXPECT_TRUE(text.endsWith("Diese Funktion ist noch nicht verfügbar.")) << text.toStdString();
    // Not a check: when the variable names a file, a picture of the window with the panel toggled
    // is saved there.
    const QString shot = qEnvironmentVariable("VDU_SCREENSHOT");
    if (!shot.isEmpty()) {
        f.Details_ToolButtonClick();
        f.resize(1151, 620);
        f.grab().save(shot);
    }
}

TEST_F(MainFormTest, SavedPositionsOffEveryScreenAndSizesBelowTheMinimumAreMended)
{
    Terminal_Form = &terminal;
    // Set before Start, since the saved 100 x 100 is applied then and has to be raised to this
    // minimum.
    terminal.window.setMinimumSize(300, 200);
    WriteFile(SettingsFile(), "[Window Settings]\nMainForm Top=4000\nMainForm Left=-9000\nMainForm Width=898\n"
                              "MainForm Height=504\nTerminalForm Top=30\nTerminalForm Left=40\n"
                              "TerminalForm Width=100\nTerminalForm Height=100\n");
    TMainForm &f = Start();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_GE(f.width(), TMainForm::kMinWidth);
    // The window need not fit the screen as a whole, but a point just inside its top left corner
    // has to be on it.
    EXPECT_TRUE(screen.contains(QPoint(f.x() + 50, f.y() + 10))) << f.x() << "," << f.y();
    // QPoint takes x first, so Left=40 and Top=30 become (40, 30). This position needs no mending
    // and is kept.
    EXPECT_EQ(terminal.window.pos(), QPoint(40, 30));
    EXPECT_EQ(terminal.window.size(), QSize(300, 200));
}
