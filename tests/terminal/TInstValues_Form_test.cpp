// The live-value grid fed by a reader thread and our simulators, offscreen under a German locale.
#include "terminal/TInstValues_Form.h"

#include "comm/TMyComObject.h"
#include "core/FieldCodecs.h"
#include "interpreter/LiveValueEngine.h"
#include "interpreter/ReaderThread.h"
#include "sim/VarekSimInstrument.h"
#include "support/EventPump.h"
#include "support/LibmodbusPeer.h"
#include "support/PtyPair.h"
#include "support/ScriptedPrompts.h"
#include "terminal/QStringPrinter.h"
#include "terminal/TInstValChart_Form.h"

#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

constexpr int kPort = 74;

// Fills the field struct and lets SetFormatEntries2String build the entry, so the tests don't
// depend on the layout of that string. The decimal separator is the point the telegram uses
// ("21.5"); the comma in the grid ("21,5") comes from the locale. The default unit "[u]" is what
// column 2 is checked for.
QString Entry(const QString &name, const char *type, const char *reg = "", const char *unit = "[u]")
{
    TInstValueEntryFields f;
    f.sBezeichnerStr = name;
    f.sPreText = QString::fromUtf8(unit);
    f.sFormatTypeStr = QString::fromLatin1(type);
    f.cDezimalTrennzeichen = QLatin1Char('.');
    f.sModbusRegAddr = QString::fromLatin1(reg);
    QString e;
    SetFormatEntries2String(e, f);
    return e;
}

// Switches the process-wide default locale for one test and puts it back when the scope ends. It
// has to exist before Feed::start, which hands the current default QLocale to the engine.
class GermanLocale
{
public:
    GermanLocale() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    ~GermanLocale() { QLocale::setDefault(m_old); }

private:
    // Initialised before the constructor body runs, so it still takes the default that was in
    // force before the switch.
    QLocale m_old;
};

// A reader thread on a link, its live values shown in the window.
struct Feed {
    TInstValues_Form form;
    LiveValueEngine engine;
    std::unique_ptr<TMyComObject> com;
    std::unique_ptr<ReaderThread> thread;

    // Wires form, engine and thread together; Resume comes last, when hook, port and settings are
    // in place. A failed Open only leaves this function, with thread still null, so the caller
    // goes on and reports the missing values in its own wait.
    void start(const QString &port, const TInterpreterSettings &s)
    {
        com = std::make_unique<TMyComObject>(port);
        ASSERT_EQ(com->Open(), 0);
        engine.SetDisplay(&form);
        engine.SetLocale(QLocale());
        form.SetSource(&engine);
        thread = std::make_unique<ReaderThread>();
        thread->SetLiveValueHook(&engine);
        thread->Init(com.get(), s, {}, QStringLiteral("Device"));
        thread->Resume();
    }
    ~Feed()
    {
        // The thread was given a raw pointer to com and the engine as its hook, so it has to go
        // before the port; form and engine follow later as members.
        thread.reset();
        com.reset();
    }
    // Columns are 0 for the name, 1 for the value and 2 for the unit or the names of the set
    // status bits. A cell without an item reads as empty, so PumpUntil can poll it before the grid
    // has rows.
    QString cell(int r, int c) const
    {
        const QTableWidgetItem *i = form.InstVal_StringGrid->item(r, c);
        return i ? i->text() : QString();
    }
    // Dereferences the value item without a check: ask only after a wait has shown that the row
    // exists.
    QColor colour(int r) const { return form.InstVal_StringGrid->item(r, 1)->foreground().color(); }
};

// Our simulated instrument on a pty, answering "TR" with a telegram without head: temperature,
// status word 5 and a text.
struct MakerOnPty {
    // Declared before sim, so the simulator is destroyed first, while the descriptor it was given
    // still belongs to a live pty.
    PtyPair pty;
    VarekSimInstrument sim;
    MakerOnPty()
    {
        sim.attachFd(pty.master());
        sim.setTelegram("TR", "21.5;5;ok", VarekSimInstrument::TelegramForm::Bare);
        sim.start();
    }
};

// Describes the telegram MakerOnPty answers with: "TR" is the poll command, and the answer
// "21.5;5;ok" is split at ';' into the three entries. Tests without a link use the same settings
// just to lay out three rows.
TInterpreterSettings MakerSettings()
{
    TInterpreterSettings s;
    s.sInterpreter = QStringLiteral("VAREK");
    s.sEndeKennung = QStringLiteral("#0D");
    s.sEndeKennungAntwort = QStringLiteral("#0D");
    s.sIdentifikationsNummer = QStringLiteral("1");
    s.sChecksumType = QStringLiteral("keine Pruefsumme");
    s.iNumCharsPerCmd = 2;
    s.iTimeoutRead = 200;
    s.iTimeoutWrite = 200;
    s.sCmdMomentanwerte = QStringLiteral("TR");
    s.sTeleNrMomentanwerte = QStringLiteral("1");
    s.bPollInstValues = true;
    s.iPollIntervall = 30;
    s.cTrennzeichenTele = QLatin1Char(';');
    // The order has to follow the telegram: 21.5 is read as float, 5 as an integer shown in hex,
    // "ok" as text.
    s.aConfigInstValues = {Entry(QStringLiteral("Temp"), "float"), Entry(QStringLiteral("Status"), "int(hex)"),
                           Entry(QStringLiteral("Art"), "text")};
    TStatusConfig bit0, bit2;
    // Index 2 is the place of "Status" among the entries counted from one, which is grid row 1.
    // The second bit leaves its index at the default, yet both names are expected in that row.
    bit0.iIndexOfStatus = 2;
    bit0.uBitPos = 0;
    bit0.sBezeichnung = QStringLiteral("Heizung");
    bit2.uBitPos = 2;
    bit2.sBezeichnung = QStringLiteral("Fehler");
    s.aConfigSensorStatus = {bit0, bit2};
    return s;
}

}  // namespace

TEST(TInstValues_Form, PolledValuesShowInGreenAndTurnRedWhenTheInstrumentFallsSilent)
{
    GermanLocale german;
    MakerOnPty maker;
    VarekSimInstrument &sim = maker.sim;
    PtyPair &pty = maker.pty;
    // Declared after the simulator and the pty, so it is destroyed before them and the reader
    // thread ends while its link still exists.
    Feed feed;
    feed.start(pty.mapToComPort(kPort, 9600), MakerSettings());
    ASSERT_TRUE(PumpUntil([&] { return feed.cell(0, 1) == QStringLiteral("21,5"); }));
    EXPECT_EQ(feed.form.InstVal_StringGrid->rowCount(), 3);
    EXPECT_EQ(feed.cell(0, 0), QStringLiteral("Temp"));
    EXPECT_EQ(feed.cell(0, 2), QStringLiteral("[u]"));
    EXPECT_EQ(feed.colour(0), QColor(Qt::darkGreen));
    // The hex format pads to eight digits, so status word 5 becomes 0x00000005.
    EXPECT_EQ(feed.cell(1, 1), QStringLiteral("0x00000005"));
    EXPECT_EQ(feed.cell(1, 2), QStringLiteral("Heizung\nFehler\n"));  // status word 5: bits 0 and 2
    EXPECT_EQ(feed.cell(2, 1), QStringLiteral("ok"));

    // Silence changes the colour alone: the last values received stay readable in red.
    sim.setFault(VarekSimInstrument::Fault::Silent);
    ASSERT_TRUE(PumpUntil([&] { return feed.colour(0) == QColor(Qt::red); }));
    EXPECT_EQ(feed.cell(0, 1), QStringLiteral("21,5"));
    EXPECT_EQ(feed.cell(2, 1), QStringLiteral("ok"));
}

TEST(TInstValues_Form, TwentyInputRegistersFromLibmodbus)
{
    PtyPair pty;
    LibmodbusPeer server(24);
    // Registers 0 to 18 hold 100 to 118. Register 19 holds 0x00FF and serves as the sensor status
    // below.
    for (int i = 0; i < 20; ++i)
        server.setInputRegisters(i, {uint16_t(i == 19 ? 0x00FF : 100 + i)});
    ASSERT_TRUE(server.serveRtu(pty.master(), 1));
    TInterpreterSettings s;
    s.sInterpreter = QStringLiteral("MODBUS RTU");
    s.iTimeoutRead = 300;
    s.iTimeoutWrite = 300;
    s.bPollInstValues = true;
    s.iPollIntervall = 20;
    s.ModbusRTU.iSlaveAddress = 1;
    s.ModbusRTU.iPollStartAddress = 30001;
    s.ModbusRTU.iPollEndAddress = 30020;
    // The last polled register doubles as the status word, which is why row 19 shows 0x000000FF in
    // hex although it is defined as a plain U16 like the others.
    s.ModbusRTU.iRegAddrSensorstatus = 30020;
    for (uint16_t r = 30001; r <= 30020; ++r) {
        TModbusRTU_RegisterDef d;
        d.uRegAddr = r;
        d.sName = QStringLiteral("R%1").arg(r);
        d.uDataType = enU16;
        // The factor divides the raw value: 30001 holds 100 and shows "10", while 30019 with
        // factor 1 shows its 118 unchanged.
        d.iMultiplikator = r == 30001 ? 10 : 1;
        s.ModbusRTU.aRegisterDef.append(d);
    }
    GermanLocale german;
    Feed feed;
    feed.start(pty.mapToComPort(kPort, 19200), s);
    // Waits for the last of the twenty rows before the rows above it are read.
    ASSERT_TRUE(PumpUntil([&] { return feed.cell(19, 1) == QStringLiteral("0x000000FF"); }));
    EXPECT_EQ(feed.form.InstVal_StringGrid->rowCount(), 20);
    EXPECT_EQ(feed.cell(0, 1), QStringLiteral("10"));
    EXPECT_EQ(feed.cell(18, 1), QStringLiteral("118"));
    ASSERT_FALSE(server.requests().isEmpty());
    // Slave 1, function 4, start 0x7531 = 30001 and count 0x0014 = 20: the configured address goes
    // out as it is, not as an offset from 30001, and one request covers the whole range. The
    // length 6 is needed because the literal contains a zero byte; left(6) stops before the
    // checksum.
    EXPECT_EQ(server.requests().first().left(6), QByteArray("\x01\x04\x75\x31\x00\x14", 6));
}

TEST(TInstValues_Form, ContextMenuAndLogActionsGoToTheFeedingThread)
{
    ScriptedPrompts prompts;
    TInstValues_Form form;
    LiveValueEngine engine;
    TInterpreterSettings s = MakerSettings();
    TReaderCmd cmd;
    engine.SetDisplay(&form);
    engine.SetHasChart(true);
    // Lays out the rows from the settings alone, with no port or thread; the command it is passed
    // is not used afterwards.
    engine.InitDefaultCmd4InstValues(s, cmd);
    form.show();
    ASSERT_TRUE(PumpUntil([&] { return form.InstVal_StringGrid->rowCount() == 3; }));

    // The point (2, 2) lies in the first row, so the action takes the name "Temp". At y = 2000
    // there is no row and the text falls back to a single space, which AddSeriesClick then treats
    // as no name.
    form.PrepareContextMenu(QPoint(2, 2));
    EXPECT_EQ(form.AddSeries->text(), QStringLiteral("Temp"));
    form.PrepareContextMenu(QPoint(2, 2000));
    EXPECT_EQ(form.AddSeries->text(), QStringLiteral(" "));
    form.AddSeriesClick();  // no link: nothing happens
    form.SetSource(&engine);
    form.AddSeriesClick();  // an empty name matches nothing
    EXPECT_EQ(engine.ResetGraphicView(), 0);
    form.PrepareContextMenu(QPoint(2, 2));
    form.AddSeriesClick();
    // The return value went from 0 to 1, which shows that the click reached the engine through the
    // source set above.
    EXPECT_EQ(engine.ResetGraphicView(), 1);

    QTemporaryDir dir;
    prompts.QueueFileName(dir.filePath(QStringLiteral("werte.csv")));
    form.LogFile_Button->click();
    // The name chosen was werte.csv: the log replaces the extension with txt.
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("werte.txt"))));
    prompts.QueueFileName(QStringLiteral("/nonexistent-dir/x.txt"));
    form.Logdatei1->trigger();
    // One message in total also means that the first log opened without complaint.
    ASSERT_EQ(prompts.Texts(QStringLiteral("message")).size(), 1);
    EXPECT_TRUE(prompts.Texts(QStringLiteral("message")).first().startsWith(
        QStringLiteral("Die Logdatei kann nicht geöffnet werden:")));
    // The temporary directory is declared after the engine and so is removed first; closing here
    // releases the log before that.
    engine.CloseLogFile();
}

namespace {

// The grid laid out for the simulated instrument's three values, with no link behind it.
struct LaidOutGrid {
    TInstValues_Form form;
    LiveValueEngine engine;
    // Leaves SetSource to the test, because a form without a source behaves differently on resize.
    explicit LaidOutGrid(QSize size)
    {
        TInterpreterSettings s = MakerSettings();
        TReaderCmd cmd;
        engine.SetDisplay(&form);
        engine.InitDefaultCmd4InstValues(s, cmd);
        form.resize(size);
        form.show();
    }
    // Pumps events until the three rows are there. Assert it before touching items or column
    // widths.
    bool shown()
    {
        return PumpUntil([&] { return form.InstVal_StringGrid->rowCount() == 3; });
    }
};

}  // namespace

TEST(TInstValues_Form, ResizeRealignsDraggedColumns)
{
    LaidOutGrid laid(QSize(400, 300));
    TInstValues_Form &form = laid.form;
    ASSERT_TRUE(laid.shown());
    // The width the layout chose serves as the reference; the 77 added below stands for a user
    // dragging the column.
    const int laidOut = form.InstVal_StringGrid->columnWidth(0);
    form.InstVal_StringGrid->setColumnWidth(0, laidOut + 77);
    form.resize(420, 320);
    QCoreApplication::processEvents();
    EXPECT_EQ(form.InstVal_StringGrid->columnWidth(0), laidOut + 77);  // no link: left alone
    form.SetSource(&laid.engine);
    // Each resize uses a new size, since Qt sends no resize event when the size stays the same.
    // With a source set, the dragged width is thrown away and the layout's own comes back.
    form.resize(440, 340);
    QCoreApplication::processEvents();
    EXPECT_EQ(form.InstVal_StringGrid->columnWidth(0), laidOut);
}

TEST(TInstValues_Form, NameColumnShowsItsWidestBoldNameWhole)
{
    LaidOutGrid laid(QSize(420, 260));
    ASSERT_TRUE(laid.shown());
    QTableWidget *grid = laid.form.InstVal_StringGrid;
    ASSERT_EQ(grid->item(1, 0)->text(), QStringLiteral("Status"));
    // The cell as laid out against the same pixels with room to spare: a cut name ends in "…" there.
    // Its right edge (the delegate's margin and the grid line) is left out: that is where they differ.
    const QRect cell = grid->visualItemRect(grid->item(1, 0)).adjusted(0, 0, -5, 0);
    // The rectangle was worked out before the column is widened, so both grabs cover the same
    // pixels and differ if the name was cut in the first.
    const QImage laidOut = grid->viewport()->grab(cell).toImage();
    grid->setColumnWidth(0, grid->columnWidth(0) + 100);
    QCoreApplication::processEvents();
    const QImage roomy = grid->viewport()->grab(cell).toImage();
    EXPECT_EQ(laidOut, roomy);
}

TEST(TInstValues_Form, ScreensOfTheGridAndTheChartFedByTheSimulator)
{
    // The variable both enables the test and names the target folder, which is created if needed.
    const QString folder = qEnvironmentVariable("VDU_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "VDU_SCREENSHOT_DIR not set";
    QDir().mkpath(folder);
    GermanLocale german;
    MakerOnPty maker;
    VarekSimInstrument &sim = maker.sim;
    PtyPair &pty = maker.pty;
    Feed feed;
    // Declared after feed, so the chart is destroyed while the form it was given is still alive.
    TInstValChart_Form chart(&feed.form);
    feed.form.SetChart(&chart);
    feed.engine.SetHasChart(true);
    feed.form.resize(420, 260);
    feed.form.show();
    chart.resize(900, 560);
    chart.show();
    chart.DateTime_X_Axis_CheckBox->setChecked(true);
    feed.start(pty.mapToComPort(kPort, 9600), MakerSettings());
    ASSERT_TRUE(PumpUntil([&] { return feed.cell(0, 1) == QStringLiteral("21,5"); }));
    // The plot is requested by name, after the first value has arrived.
    ASSERT_EQ(feed.engine.EnableXYPlot4InstVal(QStringLiteral("Temp")), 0);
    // Forty telegrams trace 21.5 ± 2.0 as a sine. The argument runs from 0 to 7.8, a little over
    // one full period, so the chart shows both a crest and a trough; pumping in between lets the
    // thread poll new values.
    for (int i = 0; i < 40; ++i) {
        sim.setTelegram("TR", QStringLiteral("%1;5;ok").arg(21.5 + 2.0 * std::sin(i / 5.0), 0, 'f', 2).toLatin1(),
                        VarekSimInstrument::TelegramForm::Bare);
        PumpFor(60);
    }
    chart.UpdateSeriesList();
    QApplication::processEvents();
    EXPECT_TRUE(feed.form.grab().save(QDir(folder).filePath(QStringLiteral("livevalues_grid.png")), "PNG"));
    EXPECT_TRUE(chart.grab().save(QDir(folder).filePath(QStringLiteral("livevalues_chart.png")), "PNG"));
    // Detaches the chart before it goes out of scope, so the form keeps no pointer to it.
    feed.form.SetChart(nullptr);
}
