// The device search end to end through the main window: simulated instruments on pseudo-terminals
// mapped to COM97..COM99, and one on loopback TCP.
#include "app/AppTestSupport.h"
#include "app/SearchResultRows.h"
#include "app/TDeviceSearch.h"
#include "app/TResultsGrid.h"
#include "interpreter/ProductData.h"
#include "sim/IdentSimInstrument.h"
#include "sim/ModbusSimInstrument.h"
#include "support/LoopbackServer.h"
#include "support/PtyPair.h"
#include "support/UserInput.h"
#include "terminal/TIO_Data_Form.h"
#include "ui/TMyButton.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace {

// Answers every bus ID, always with its own: each answer carries the wrong ID.
class AnyIdSim : public IdentSimInstrument
{
public:
    explicit AnyIdSim(int busId) : IdentSimInstrument(busId) {}
    // Stopped here, while the object is still an AnyIdSim: once this destructor has finished, a
    // call of answer() would reach the base version and not the one below.
    ~AnyIdSim() override { stop(); }

protected:
    // The request is readdressed before the base class sees it. With bus ID 7 the frame "01SV\r"
    // becomes "07SV\r", so the base class takes it as meant for this instrument and answers as 07.
    QByteArray answer(const QByteArray &frame) override
    {
        QByteArray own = frame;
        // A frame of fewer than two bytes has no complete ID to replace and goes on unchanged.
        if (own.size() >= 2)
            own.replace(0, 2, QByteArray::number(busId()).rightJustified(2, '0'));
        return IdentSimInstrument::answer(own);
    }
};

// The same number as in pyrano.ini, there in its dotted form. The simulator reports it, and the
// row gets its name from the description file that carries it, so both have to change together.
constexpr uint64_t kModbusArtNo = 8123410000ULL;  // 8.1234.10.000

TDeviceSearch &searchOf(TMainForm &f)
{
    return *f.DeviceSearch;
}

// Rows are looked up by port, because the ports are searched side by side and the order of the
// finds is not fixed. The result points into DevParaDetails, so it is good only until that list
// changes. It is nullptr if no row has the port, and callers check that before they use it.
const TAutoDetectDevPara *rowOnPort(const TMainForm &f, const QString &port)
{
    for (const TAutoDetectDevPara &r : f.DevParaDetails)
        if (r.sPort == port)
            return &r;
    return nullptr;
}

class DeviceSearchTest : public AppFixture
{
protected:
    // The description files are written before a test starts the main window. Each pairs an
    // article number with a device name, and the tests expect these names in the rows of the
    // simulated instruments.
    void SetUp() override
    {
        AppFixture::SetUp();
        // A fatal failure in SetUp keeps googletest from running the test body, so no test works
        // with a pseudo-terminal that could not be opened.
        for (const PtyPair &p : ptys)
            ASSERT_TRUE(p.ok());
        WriteFile(ProgramFile("wind.ini"), "[VarekDeviceUtility]\nName=Windgeber\nVarek article number=4.1234.56.789\n"
                                           "Picture=\nFileVersion=1.0\n");
        WriteFile(ProgramFile("pyrano.ini"), "[VarekDeviceUtility]\nName=Pyranometer MB\n"
                                             "Varek article number=8.1234.10.000\nPicture=\nFileVersion=1.0\n");
        // The name is joined in from the constant that the test later compares with the row, so
        // file and expectation cannot drift apart.
        WriteFile(ProgramFile("vkr.ini"), QByteArray("[VarekDeviceUtility]\nName=") + kVkrRowName
                                              + "\nVarek article number=4.1200.01.000\nPicture=\nFileVersion=1.0\n");
    }

    void TearDown() override
    {
        Terminal_Form = nullptr;
        AppFixture::TearDown();
    }

    // COM97 + n is the slave of pty n.
    void MapPorts()
    {
        // Index 0 becomes COM97 and index 2 becomes COM99. This has to run before StartWith, which
        // checks the ports by name in the list it finds, and only once in a test, as QFile::link
        // does not replace an existing link.
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(QFile::link(ptys[i].slavePath(), PortLink(97 + i)));
    }

    // Starts the main window and checks exactly the given ports and rates. A name that is not in
    // the window's list is passed over without an error, so ports must be linked or plugged before
    // this call.
    TMainForm &StartWith(const QStringList &ports, const QStringList &bauds)
    {
        TMainForm &f = Start();
        f.UpdateComPortList();
        TCheckListState p = f.ComPortState();
        // Each entry is written, checked or not, so the marks the window starts with have no
        // influence on the test.
        for (qsizetype i = 0; i < p.slItems.size(); ++i)
            p.abChecked[i] = ports.contains(p.slItems[i]);
        // The state was changed in a local copy and takes effect only when it is handed back.
        f.SetComPortState(p);
        TCheckListState b = f.BaudrateState();
        for (qsizetype i = 0; i < b.slItems.size(); ++i)
            b.abChecked[i] = bauds.contains(b.slItems[i]);
        f.SetBaudrateState(b);
        // Short waits keep the silent requests of the auto-detection quick.
        f.ReadTimeout_Edit->setText("120");
        f.WriteTimeout_Edit->setText("120");
        f.NachBefehTimeout_Edit->setText("0");
        searchOf(f);
        return f;
    }

    // Waits with the event loop running, so the search's timer keeps ticking meanwhile. The result
    // is false if the search still runs after the timeout. A search that never started counts as
    // ended, so a test that needs proof of the start has to check IsRunning() itself.
    static bool WaitForEnd(TMainForm &f, int timeoutMs = 60000)
    {
        return QTest::qWaitFor([&] { return !searchOf(f).IsRunning(); }, timeoutMs);
    }

    PtyPair ptys[3];
};

}  // namespace

TEST_F(DeviceSearchTest, OneSearchFindsEverySerialInstrumentWithItsProperties)
{
    MapPorts();
    IdentSimInstrument sensor(1);
    IdentSimInstrument::presetSensor(sensor);
    sensor.attachPty(ptys[0].master(), 19200);
    ModbusSimInstrument modbus(5);
    modbus.setArticleNumber(kModbusArtNo);
    modbus.setFirmwareVersion(305);
    modbus.attachPty(ptys[1].master(), 9600);
    IdentSimInstrument logger(0);
    IdentSimInstrument::presetLogger(logger);
    logger.attachPty(ptys[2].master(), 9600);
    // The list type is spelled out because the three addresses have different pointer types, from
    // which no common type would be deduced. The simulators start only after all of them are
    // attached.
    for (SimFrameServer *s : std::initializer_list<SimFrameServer *>{&sensor, &modbus, &logger})
        s->start();

    // With both rates checked, the sensor answers only at 19200 and the other two at 9600, so the
    // search has to find the right rate for each port by itself.
    TMainForm &f = StartWith({"COM97", "COM98", "COM99"}, {"9600", "19200"});
    f.Suchen_ToolButton->click();
    // Checked directly after the click, as WaitForEnd would also succeed for a search that never
    // began.
    EXPECT_TRUE(searchOf(f).IsRunning());
    EXPECT_FALSE(f.ComPorts_CheckListBox->isEnabled());
    ASSERT_TRUE(WaitForEnd(f));
    EXPECT_EQ(searchOf(f).Controller().LinkCount(), 0);
    EXPECT_TRUE(f.ComPorts_CheckListBox->isEnabled());

    ASSERT_EQ(f.DevParaDetails.size(), 3) << f.Status_Memo->toPlainText().toStdString();
    const TAutoDetectDevPara *s = rowOnPort(f, "COM97");
    const TAutoDetectDevPara *m = rowOnPort(f, "COM98");
    const TAutoDetectDevPara *l = rowOnPort(f, "COM99");
    // The rows are dereferenced below, so a missing one has to end the test here.
    ASSERT_TRUE(s && m && l);
    EXPECT_EQ(s->sName, "Windgeber");
    EXPECT_EQ(s->sIniFilename, "wind.ini");
    EXPECT_EQ(s->sBaudrate, "19200");
    EXPECT_EQ(s->sArtNo, "4.1234.56.789");
    EXPECT_EQ(s->sInterpreter, "VAREK");
    EXPECT_EQ(s->sId, "01");
    EXPECT_EQ(m->sName, "Pyranometer MB");
    EXPECT_EQ(m->sInterpreter, "MODBUS RTU");
    EXPECT_EQ(m->sBaudrate, "9600");
    EXPECT_EQ(m->sArtNo, "8.1234.10.000");
    // The ID has the form of its protocol: a plain "5" for Modbus, but two digits, "01", for the
    // sensor above.
    EXPECT_EQ(m->sId, "5");
    EXPECT_EQ(l->sName, kVkrRowName);
    EXPECT_EQ(l->sBaudrate, "9600");

    // Every row has its buttons, usable now; only the logger has the configuration button.
    TResultsGrid &grid = searchOf(f).Grid();
    EXPECT_EQ(grid.Grid()->rowCount(), 3);
    for (int r = 0; r < 3; ++r) {
        // The row numbers depend on the order of the finds, so the logger is recognised by its
        // port.
        const bool isLogger = f.DevParaDetails[r].sPort == "COM99";
        // Fatal, because the next line calls a method on this button. A missing configuration
        // button is a valid result and is compared with nullptr instead.
        ASSERT_NE(grid.RowButton(TResultsGrid::Button::Terminal, r), nullptr);
        EXPECT_TRUE(grid.RowButton(TResultsGrid::Button::Terminal, r)->isEnabled());
        EXPECT_EQ(grid.RowButton(TResultsGrid::Button::Config, r) != nullptr, isLogger) << r;
        // The button carries its row number as text, so the button in row 2 has to hold "2".
        EXPECT_EQ(grid.RowButton(TResultsGrid::Button::Pdf, r)->sFctName, QString::number(r));
    }
    const QString memo = f.Status_Memo->toPlainText();
    for (const char *port : {"open COM97", "open COM98", "open COM99"})
        EXPECT_TRUE(memo.contains(QLatin1String(port))) << port;

    // The next search tries the rate found last on each port first.
    sensor.attachPty(ptys[0].master(), 19200);
    f.Suchen_ToolButton->click();
    ASSERT_TRUE(WaitForEnd(f));
    ASSERT_FALSE(sensor.requests().isEmpty());
    EXPECT_EQ(sensor.requests().last().baudrate, 19200);
}

TEST_F(DeviceSearchTest, TheModbusTcpSearchFindsTheInstrumentOnTheNetwork)
{
    ModbusSimInstrument tcp(1, true);
    tcp.setArticleNumber(kModbusArtNo);
    tcp.setFirmwareVersion(412);
    // The simulator reports the port it listens on, so the number is known only from here on and
    // is passed to the edit as text.
    const int port = tcp.listenTcp();
    ASSERT_GT(port, 0);
    tcp.start();

    TMainForm &f = StartWith({}, {"9600"});
    f.RadioButton_Modbus_TCP_IP->click();
    f.IP_Address_Edit->setText("127.0.0.1");
    f.IP_Port_No_Edit->setText(QString::number(port));
    // The simulator was built with 1, but the search asks for unit 7. The row has to show the 7
    // from this edit.
    f.Unit_ID_Edit->setText("7");
    f.IO_Data_CheckBox->setChecked(true);  // the thread's traffic goes to the I/O data window
    f.Suchen_ToolButton->click();
    ASSERT_TRUE(WaitForEnd(f));

    ASSERT_EQ(f.DevParaDetails.size(), 1) << f.Status_Memo->toPlainText().toStdString();
    const TAutoDetectDevPara &r = f.DevParaDetails[0];
    EXPECT_EQ(r.sInterpreter, "MODBUS OVER TCP/IP");
    EXPECT_EQ(r.sIP_Address, "127.0.0.1");
    EXPECT_EQ(r.sIP_Port_No, QString::number(port));
    EXPECT_EQ(r.sName, "Pyranometer MB");
    EXPECT_EQ(r.sUnitID, "7");
    EXPECT_TRUE(f.Status_Memo->toPlainText().contains("open 127.0.0.1," + QString::number(port)));
    // The traffic may reach the window a little after the search has ended, so this waits up to
    // two seconds instead of looking once.
    EXPECT_TRUE(QTest::qWaitFor([] { return !IO_Data_Form->IO_BINAER_RichEdit->toPlainText().isEmpty(); }, 2000));
}

TEST_F(DeviceSearchTest, AnAddressThatIsNoneIsRefusedAtTheEditAndStartsNoSearch)
{
    TMainForm &f = StartWith({}, {"9600"});
    // The user opens the settings, chooses Ethernet and an address, closes the settings and searches.
    if (f.ComPort_GroupBox->isHidden())
        ClickAsUser(f.Details_ToolButton);
    ClickAsUser(f.RadioButton_Ethernet);
    f.IP_Address_Edit->setText("127.0.0.abc");
    f.IP_Port_No_Edit->setText("23");
    // The settings are closed again on purpose: the refusal has to bring them back, as checked
    // below, so that the user sees the edit in question.
    ClickAsUser(f.Details_ToolButton);
    ASSERT_TRUE(f.ComPort_GroupBox->isHidden());
    ClickAsUser(f.Suchen_ToolButton);
    // Fatal, because the next lines read the first message.
    ASSERT_EQ(m_prompts.Texts("message").size(), 1);
    EXPECT_TRUE(m_prompts.Texts("message")[0].startsWith("Die IP-Adresse \"127.0.0.abc\" ist ungültig."))
        << m_prompts.Texts("message")[0].toStdString();
    EXPECT_FALSE(f.DeviceSearch->IsRunning());
    EXPECT_TRUE(f.Status_Memo->toPlainText().isEmpty());
    EXPECT_TRUE(f.ComPort_GroupBox->isVisibleTo(&f));
    // The whole refused address is selected, so the user's next typing replaces it.
    EXPECT_EQ(f.IP_Address_Edit->selectedText(), "127.0.0.abc");
}

TEST_F(DeviceSearchTest, ARefusedConnectionEndsTheNetworkSearchInsteadOfTryingEveryId)
{
    TMainForm &f = StartWith({}, {"9600"});
    f.RadioButton_Ethernet->click();
    // Nobody listens on this port, so the connection is refused at once instead of running into a
    // timeout.
    const quint16 port = LoopbackServer::unusedPort();
    f.IP_Address_Edit->setText("127.0.0.1");
    f.IP_Port_No_Edit->setText(QString::number(port));
    f.SearchID_CheckBox->setChecked(true);
    f.StartID_Edit->setText("1");
    f.EndID_Edit->setText("98");
    f.Suchen_ToolButton->click();
    // 98 IDs would take minutes of timeouts.
    ASSERT_TRUE(WaitForEnd(f, 20000));
    // The text after the colon is the reason for the failure and is left out of the comparison.
    EXPECT_TRUE(f.Status_Memo->toPlainText().contains("could not open 127.0.0.1," + QString::number(port) + ": "))
        << f.Status_Memo->toPlainText().toStdString();
    EXPECT_TRUE(f.DevParaDetails.isEmpty());
}

TEST_F(DeviceSearchTest, ABusIdRangeAsksEveryIdInTurnAndWrongIdAnswersGiveRows)
{
    MapPorts();
    // ID 7 lies outside the range 1 to 3 searched below, so no request carries the instrument's
    // own ID.
    AnyIdSim sensor(7);
    IdentSimInstrument::presetSensor(sensor);
    sensor.attachPty(ptys[0].master(), 19200);
    sensor.start();

    TMainForm &f = StartWith({"COM97"}, {"19200"});
    f.SearchID_CheckBox->setChecked(true);
    f.StartID_Edit->setText("1");
    f.EndID_Edit->setText("3");
    f.Suchen_ToolButton->click();
    ASSERT_TRUE(WaitForEnd(f));

    // The maker's requests carry the ID under test, in rising order.
    QList<QByteArray> ids;
    // Other requests reach the simulator too, so only those ending in "SV\r" count. From "02SV\r"
    // the first two bytes give "02".
    for (const SimFrameServer::Request &r : sensor.requests())
        if (r.bytes.endsWith("SV\r"))
            ids.append(r.bytes.left(2));
    EXPECT_EQ(ids, (QList<QByteArray>{"01", "02", "03"}));
    // One instrument gives three rows, one for each ID asked. They show the ID from the answer,
    // 07, and not the one in the request.
    ASSERT_EQ(f.DevParaDetails.size(), 3);
    for (const TAutoDetectDevPara &r : f.DevParaDetails)
        EXPECT_EQ(r.sId, "07");
}

TEST_F(DeviceSearchTest, StopAfterTheFirstFindEndsInTheTickThatAddsTheRow)
{
    MapPorts();
    IdentSimInstrument sensor(1);
    IdentSimInstrument::presetSensor(sensor);
    sensor.attachPty(ptys[0].master(), 9600);
    sensor.start();
    // COM98 and COM99 stay silent and would keep the search busy for every rate.

    TMainForm &f = StartWith({"COM97", "COM98", "COM99"}, {"9600", "19200", "57600"});
    // With the timer stopped, the loop below makes the ticks itself and can look at the search
    // directly after each one.
    f.SearchTimer->stop();
    f.Stop_Search_After_First_Found_Device_CheckBox->setChecked(true);
    TDeviceSearch &search = searchOf(f);
    search.StartSearch();
    bool found = false;
    // The number of rounds is limited, so a search that never ends fails the test after some ten
    // seconds instead of blocking it.
    for (int i = 0; i < 2000 && search.IsRunning(); ++i) {
        search.SearchTimerTimer();
        if (!found && !f.DevParaDetails.isEmpty()) {
            found = true;
            // Seen in the very tick that added the row: the search step is already back at 0,
            // while the three links still exist. They are gone only when IsRunning() turns false,
            // as the checks after the loop show.
            EXPECT_EQ(search.Controller().iPortSearchStep, 0);
            EXPECT_EQ(search.Controller().LinkCount(), 3);
        }
        // Lets events and answers come in between two ticks.
        QTest::qWait(5);
    }
    EXPECT_TRUE(found);
    EXPECT_FALSE(search.IsRunning());
    EXPECT_EQ(search.Controller().LinkCount(), 0);
    EXPECT_EQ(f.DevParaDetails.size(), 1);
}

TEST_F(DeviceSearchTest, APortThatDoesNotOpenIsReportedAndDoneAtOnce)
{
    PlugPort(97);  // /dev/null: present, but no serial port
    TMainForm &f = StartWith({"COM97"}, {"9600", "19200"});
    // 98 IDs at two rates make 196 combinations. The short limit of five seconds below holds only
    // if a port that failed to open is given up as a whole.
    f.SearchID_CheckBox->setChecked(true);
    f.StartID_Edit->setText("1");
    f.EndID_Edit->setText("98");
    f.Suchen_ToolButton->click();
    ASSERT_TRUE(WaitForEnd(f, 5000));
    EXPECT_TRUE(f.Status_Memo->toPlainText().contains("could not open COM97"));
    EXPECT_TRUE(f.DevParaDetails.isEmpty());
}

TEST_F(DeviceSearchTest, ASearchWithoutPortAsksForOneAndDoesNotStart)
{
    TMainForm &f = StartWith({}, {"9600"});
    f.Details_ToolButtonClick();  // the settings panel hidden
    f.Suchen_ToolButton->click();
    EXPECT_FALSE(searchOf(f).IsRunning());
    // The whole list is compared, so a second message would fail the test too.
    EXPECT_EQ(m_prompts.Texts("message"), QStringList{"Keine seriellen Schnittstellen ausgewählt!"});
    EXPECT_TRUE(f.ComPort_GroupBox->isVisibleTo(&f));
}

TEST_F(DeviceSearchTest, StoppingOrClosingDuringASearchFreesEverything)
{
    MapPorts();  // nothing answers: the search would run for a long time
    TMainForm &f = StartWith({"COM97", "COM98", "COM99"}, {"9600", "19200", "57600", "115200"});
    f.Suchen_ToolButton->click();
    // Waits until all three ports have their link, so that the stop below hits a search in full
    // operation.
    ASSERT_TRUE(QTest::qWaitFor([&] { return searchOf(f).Controller().LinkCount() == 3; }, 2000));
    QTest::qWait(200);
    QTest::keyClick(&f, Qt::Key_Escape);
    // Nothing is awaited after the key, so the stop has to be complete, links included, when the
    // key press returns.
    EXPECT_FALSE(searchOf(f).IsRunning());
    EXPECT_EQ(searchOf(f).Controller().LinkCount(), 0);
    EXPECT_TRUE(f.Suchen_ToolButton->isEnabled());
    EXPECT_TRUE(f.ComPorts_CheckListBox->isEnabled());

    // The second start also shows that a stopped search can run again. This time the window is
    // closed in the middle of it, with the same result expected.
    f.Suchen_ToolButton->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return searchOf(f).Controller().LinkCount() == 3; }, 2000));
    QTest::qWait(200);
    f.close();
    EXPECT_FALSE(searchOf(f).IsRunning());
    EXPECT_EQ(searchOf(f).Controller().LinkCount(), 0);
}
