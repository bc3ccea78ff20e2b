// The results grid and its row buttons in the main window, with rows added as search answers are.
#include "app/AppTestSupport.h"
#include "app/SearchResultRows.h"
#include "app/TDeviceSearch.h"
#include "app/TResultsGrid.h"
#include "app/TResultsGridDelegate.h"
#include "core/AutoDetectResult.h"
#include "core/Win1252.h"
#include "support/ConfigFormStandIn.h"
#include "terminal/TIO_Data_Form.h"
#include "terminal/TerminalWindow.h"
#include "support/TestLanguage.h"
#include "ui/Language.h"
#include "ui/TMyButton.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

namespace {

// Stands in for the terminal window and records what it is given. ShowModal returns modalResult at
// once instead of blocking, so a click on a terminal button runs through to its end inside
// click(). The tests use 0 to keep the results and 1 to start a new search.
class ModalTerminal : public ITerminalWindow
{
public:
    QWidget *Window() override { return &window; }
    void SetPollIntervall(uint32_t) override {}
    void EnableBaudSelect() override {}
    void DisableBaudSelect() override {}
    void SetDeviceDetails(const TTerminalDeviceDetails &d) override { details.append(d); }
    int ShowModal() override { return modalResult; }

    QWidget window;
    int modalResult = 0;
    QList<TTerminalDeviceDetails> details;
};

// Builds a search answer as AddDevice2StringGrid takes it: every field but the name carries its
// label in front, the record is joined into one string and then encoded as Windows-1252 bytes.
QByteArray answer(const QString &name, const QString &artNo, const QString &port)
{
    TAutoDetectDevPara r;
    r.sName = name;
    r.sPort = QLatin1String(AUTO_DETECT_LABEL_PORT) + port;
    r.sInterpreter = QLatin1String(AUTO_DETECT_LABEL_INTERPRETER) + "VAREK";
    r.sBaudrate = QLatin1String(AUTO_DETECT_LABEL_BAUDRATE) + "9600";
    r.sFraming = QLatin1String(AUTO_DETECT_LABEL_FRAMING) + "parity=N data=8 stop=1 rts=off dtr=off ";
    r.sId = QLatin1String(AUTO_DETECT_LABEL_ID) + "01";
    r.sTT = QLatin1String(AUTO_DETECT_LABEL_TT) + "0";
    r.sSW_Version = QLatin1String(AUTO_DETECT_LABEL_SW_VERSION) + "1.42";
    r.sArtNo = QLatin1String(AUTO_DETECT_LABEL_ART_NO) + artNo;
    r.sDT = QLatin1String(AUTO_DETECT_LABEL_DT);
    return Win1252::fromUnicode(AutoDetectRes2Str(r));
}

class ResultsGridTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // The article number equals the one the sensor answers carry, and that is how a row
        // reported as "unknown device" ends up named "Windgeber". The German web address has no
        // scheme on purpose, and the password must come back as a number in the terminal details.
        WriteFile(ProgramFile("wind.ini"),
                  "[VarekDeviceUtility]\nName=Windgeber\nVarek article number=4.1234.56.789\nPicture=\n"
                  "FileVersion=1.0\nUser manual german=wind_de.pdf\nUser manual english=wind_en.pdf\n"
                  "WEB User manual german=www.example.invalid/wind_de.pdf\n"
                  "WEB User manual english=https://example.invalid/wind_en.pdf\nPassword for CI=4711\n");
        // The logger answers with 4.1200.01.xxx, yet this description with 4.1200.01.000 has to be
        // found for it. It has no manual entries, so the manual buttons of the logger row have
        // nothing to open.
        WriteFile(ProgramFile("vkr.ini"), QByteArray("[VarekDeviceUtility]\nName=") + kVkrRowName
                                              + "\nVarek article number=4.1200.01.000\nPicture=\nFileVersion=1.0\n");
        Terminal_Form = &terminal;
        SetConfigForm(&config);
    }

    void TearDown() override
    {
        // The globals outlive the fixture's members, so they are reset here or they would dangle
        // in the next test.
        Terminal_Form = nullptr;
        SetConfigForm(nullptr);
        AppFixture::TearDown();
    }

    static TDeviceSearch &Search(TMainForm &f) { return *f.DeviceSearch; }

    // A sensor row and a logger row.
    TMainForm &StartWithRows()
    {
        TMainForm &f = Start();
        // Records each target instead of starting a viewer or browser, and reports success. The
        // lambda holds the fixture's this pointer, so it may only be called while the fixture
        // lives.
        f.OpenDocument = [this](const QString &target) {
            opened.append(target);
            return true;
        };
        TDeviceSearch &s = Search(f);
        // The order is fixed for the tests below: row 0 is the sensor on COM5, row 1 the logger on
        // COM6.
        s.AddDevice2StringGrid(answer("unknown device", "4.1234.56.789", "COM5"));
        s.AddDevice2StringGrid(answer("unknown device", "4.1200.01.xxx", "COM6"));
        return f;
    }

    // Gives nullptr where a row has no button of that kind, which the tests use to check that a
    // button is absent.
    TMyButton *Button(TMainForm &f, TResultsGrid::Button kind, int row)
    {
        return Search(f).Grid().RowButton(kind, row);
    }

    ModalTerminal terminal;
    TConfigFormStandIn config;
    QStringList opened;
};

}  // namespace

TEST_F(ResultsGridTest, EveryRowGetsItsButtonsAndOnlyTheLoggerTheConfigurationButton)
{
    TMainForm &f = StartWithRows();
    TDeviceSearch &s = Search(f);
    // Adds COM10 to COM32 to the two rows already there, 25 in all, which is also enough to make
    // the grid scroll.
    for (int i = 0; i < 23; ++i)
        s.AddDevice2StringGrid(answer("x", "4.1234.56.789", QStringLiteral("COM%1").arg(10 + i)));
    QTableWidget *grid = s.Grid().Grid();
    ASSERT_EQ(grid->rowCount(), 25);
    for (int r = 0; r < 25; ++r) {
        SCOPED_TRACE(r);
        for (auto kind : {TResultsGrid::Button::Pdf, TResultsGrid::Button::WebPdf, TResultsGrid::Button::Terminal}) {
            ASSERT_NE(Button(f, kind, r), nullptr);
            // The button carries its row index as text, "7" for row 7, so it must stay in step
            // with the row it sits in.
            EXPECT_EQ(Button(f, kind, r)->sFctName, QString::number(r));
        }
        EXPECT_EQ(Button(f, TResultsGrid::Button::Config, r) != nullptr, r == 1);
    }
    EXPECT_EQ(Button(f, TResultsGrid::Button::Config, 1)->text(), "Configuration");
    EXPECT_EQ(f.DevParaDetails[0].sName, "Windgeber");
    EXPECT_EQ(f.DevParaDetails[1].sName, kVkrRowName);
    EXPECT_EQ(grid->rowHeight(0), TResultsGridDelegate::RowHeight());

    // One row per wheel step.
    f.Results_GroupBox->setVisible(true);
    // The scroll range depends on the layout, so the window gets a size and the event loop a
    // moment to apply it before the scroll bar is read.
    f.resize(1200, 700);
    QTest::qWait(20);
    QScrollBar *bar = grid->verticalScrollBar();
    // With a maximum of 1, a larger step would be cut off at 1 as well and the check at the end
    // would prove nothing.
    ASSERT_GT(bar->maximum(), 1);
    const QPoint at = grid->viewport()->rect().center();
    // An angle delta of -120 is one notch downwards. Qt moves three lines per notch by default, so
    // a value of 1 shows that the grid sets its own step.
    QWheelEvent down(at, grid->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid->viewport(), &down);
    EXPECT_EQ(bar->value(), 1);
}

TEST_F(ResultsGridTest, TheLocalManualOpensOnlyWhenItsFileExists)
{
    TMainForm &f = StartWithRows();
    // wind_de.pdf is named in the description but not yet on disk, so the click has to end in a
    // message that names the file.
    Button(f, TResultsGrid::Button::Pdf, 0)->click();
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(m_prompts.Texts("message").size(), 1);
    EXPECT_TRUE(m_prompts.Texts("message")[0].contains("wind_de.pdf"));

    WriteFile(ProgramFile("wind_de.pdf"), "%PDF");
    Button(f, TResultsGrid::Button::Pdf, 0)->click();
    EXPECT_EQ(opened, QStringList{f.sExecPath + "wind_de.pdf"});

    // The logger's description names no manual: nothing happens.
    m_prompts.ClearLog();
    Button(f, TResultsGrid::Button::Pdf, 1)->click();
    EXPECT_TRUE(m_prompts.Log().isEmpty());
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(ResultsGridTest, TheWebManualOpensAsAWebAddress)
{
    TMainForm &f = StartWithRows();
    Button(f, TResultsGrid::Button::WebPdf, 0)->click();
    SetLanguage("ENG");
    // Restores German even if the test leaves early, because the language is global and would
    // carry over into other tests.
    const auto german = qScopeGuard([] { SetLanguage("DEU"); });
    Button(f, TResultsGrid::Button::WebPdf, 0)->click();
    Button(f, TResultsGrid::Button::WebPdf, 1)->click();  // no web manual
    EXPECT_EQ(opened, (QStringList{"http://www.example.invalid/wind_de.pdf", "https://example.invalid/wind_en.pdf"}));
}

TEST_F(ResultsGridTest, TheTerminalGetsTheRowAndAProtocolSwitchSearchesAgain)
{
    TMainForm &f = StartWithRows();
    // Shown first so that the click has something to hide.
    IO_Data_Form->show();
    f.ReadTimeout_Edit->setText("700");
    Button(f, TResultsGrid::Button::Terminal, 0)->click();
    EXPECT_FALSE(IO_Data_Form->isVisible());
    ASSERT_EQ(terminal.details.size(), 1);
    // The answer carried the port behind its label; the details must hold the bare name.
    EXPECT_EQ(terminal.details[0].DevPara.sPort, "COM5");
    EXPECT_EQ(terminal.details[0].iPW4CI, 4711);
    EXPECT_EQ(terminal.details[0].iTimeoutRead, 700);
    EXPECT_TRUE(terminal.details[0].Settings.has_value());
    EXPECT_EQ(f.DevParaDetails.size(), 2);  // result 0: the results stay

    // Result 1: a new search empties the results (the port /dev/null does not open).
    PlugPort(97);
    // The list has to be refreshed after plugging, otherwise indexOf below would give -1 for
    // COM97.
    f.UpdateComPortList();
    // The state is a copy: it is changed here and takes effect only through SetComPortState.
    TCheckListState ports = f.ComPortState();
    ports.abChecked[ports.slItems.indexOf("COM97")] = true;
    f.SetComPortState(ports);
    terminal.modalResult = 1;
    Button(f, TResultsGrid::Button::Terminal, 1)->click();
    EXPECT_TRUE(f.DevParaDetails.isEmpty());
    EXPECT_EQ(Search(f).Grid().Grid()->rowCount(), 0);
    // The results are emptied within the click, but the search itself goes on in the event loop,
    // so the test waits for its end before reading the status text.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Search(f).IsRunning(); }, 5000));
    EXPECT_TRUE(f.Status_Memo->toPlainText().contains("could not open COM97"));
}

TEST_F(ResultsGridTest, TheConfigurationButtonAsksAboutReadingForAValidRowOnly)
{
    TMainForm &f = StartWithRows();
    // The question comes up inside click(), so its answer must be queued beforehand. Answering no
    // still opens the window, only without reading the configuration from the device.
    m_prompts.QueueQuestion(false);
    Button(f, TResultsGrid::Button::Config, 1)->click();
    ASSERT_EQ(m_prompts.Log().size(), 1);
    EXPECT_EQ(m_prompts.Log()[0].sCaption, "Konfiguration lesen");
    EXPECT_EQ(m_prompts.Log()[0].sText, "Wollen Sie die Konfiguration vom Datalogger VKR lesen ?");
    ASSERT_EQ(config.Calls.size(), 1);
    EXPECT_EQ(config.iShown, 1);
    EXPECT_EQ(config.Calls[0].DevPara.sPort, "COM6");
    EXPECT_TRUE(config.Calls[0].bVKR_Dev_Available);
    EXPECT_FALSE(config.Calls[0].bVKR_ReadCfg);
    ASSERT_TRUE(config.Calls[0].Settings.has_value());
    EXPECT_FALSE(config.Calls[0].Settings->bPollInstValues);

    // A row that is gone asks nothing and opens nothing.
    m_prompts.ClearLog();
    // Only rows 0 and 1 exist, so there is no button to click and the handler is called directly
    // with a stale index.
    Search(f).ConfigButtonClick(5);
    EXPECT_TRUE(m_prompts.Log().isEmpty());
    EXPECT_EQ(config.Calls.size(), 1);

    // The toolbar without a logger row: offline, reading the configuration file.
    f.DevParaDetails.clear();
    // Clearing the results does not update the buttons by itself; this call brings them in line
    // before the toolbar is used.
    Search(f).ManageButtons();
    f.VKR_CFG_ToolButton->click();
    ASSERT_EQ(config.Calls.size(), 2);
    EXPECT_FALSE(config.Calls[1].bVKR_Dev_Available);
    EXPECT_TRUE(config.Calls[1].bVKR_ReadCfg);
    EXPECT_EQ(config.Calls[1].DevPara.sName, "VKR");
}

TEST_F(ResultsGridTest, RowButtonsAreLockedWhileASearchRuns)
{
    TMainForm &f = StartWithRows();
    // The lock has to be remembered by the grid, not just applied to existing buttons: row 2 is
    // added afterwards and must start out disabled.
    Search(f).Grid().SetButtonsEnabled(false);
    Search(f).AddDevice2StringGrid(answer("x", "4.1234.56.789", "COM7"));
    EXPECT_FALSE(Button(f, TResultsGrid::Button::Terminal, 2)->isEnabled());
    // Qt ignores click() on a disabled button, so the terminal gets no details.
    Button(f, TResultsGrid::Button::Terminal, 2)->click();
    EXPECT_TRUE(terminal.details.isEmpty());
    // The end of the search lifts the lock, also for the row added meanwhile.
    Search(f).SearchEnded();
    EXPECT_TRUE(Button(f, TResultsGrid::Button::Terminal, 2)->isEnabled());
}

TEST_F(ResultsGridTest, TheGridFollowsResultsThatWereReplacedBehindItsBack)
{
    TMainForm &f = StartWithRows();
    // The window's re-initialisation empties results and grid without telling the grid.
    f.DevParaDetails.clear();
    f.SearchResults_StringGrid->setRowCount(0);
    // The logger now lands in row 0, where a sensor was, so the old buttons must not be reused:
    // row 0 needs a configuration button and row 1 must no longer have one.
    Search(f).AddDevice2StringGrid(answer("unknown device", "4.1200.01.xxx", "COM8"));
    ASSERT_NE(Button(f, TResultsGrid::Button::Config, 0), nullptr);
    EXPECT_EQ(Button(f, TResultsGrid::Button::Config, 1), nullptr);
    Search(f).Grid().SetButtonsEnabled(false);
    EXPECT_FALSE(Button(f, TResultsGrid::Button::Terminal, 0)->isEnabled());

    // A row replaced in place by one of another kind.
    f.DevParaDetails[0].sArtNo = "4.1234.56.789";
    // The row count is unchanged here, so comparing counts would miss the change; the
    // configuration button has to go because the article number is now a sensor's.
    Search(f).ManageButtons();
    EXPECT_EQ(Button(f, TResultsGrid::Button::Config, 0), nullptr);
    ASSERT_NE(Button(f, TResultsGrid::Button::Terminal, 0), nullptr);
    // The lock set above must survive the renewal of the row's buttons.
    EXPECT_FALSE(Button(f, TResultsGrid::Button::Terminal, 0)->isEnabled());
}

TEST_F(ResultsGridTest, TheTestButtonAddsTheSampleRowsAfterItsTwoMessages)
{
    TMainForm &f = Start();
    // Calls the handler directly. The prompt recorder takes both messages, so the sample rows are
    // in place when the call returns.
    f.Test_ToolButtonClick();
    EXPECT_EQ(m_prompts.Texts("message").size(), 2);
    ASSERT_EQ(f.DevParaDetails.size(), 3);
    EXPECT_EQ(Search(f).Grid().Grid()->rowCount(), 3);
    EXPECT_FALSE(f.Search_BitBtn->isVisible());
    EXPECT_NE(TResultsGridDelegate::PictureOf(f.DevParaDetails[1]), nullptr);  // a family model
}
