/*
 * Drives the search state machine by hand, tick by tick, against scripted links and a recording
 * window, with no real port, thread or timer. A test arms the controller with a choice; the first
 * tick creates the links through the factory, the second posts a command on each, and later ticks
 * poll until the answers are in. Accepted answers reach the window as rows, and SearchEnded
 * reports a search that ran to its end. The logs belong to the factory, which each test declares
 * before the controller, so they outlive the links and can still be read once those are freed.
 */
#include "app/TSearchController.h"
#include "core/ErrorCodes.h"

#include <QMap>

#include <deque>
#include <gtest/gtest.h>

namespace {

// One scripted answer: the thread needs `ticks` further calls before it finishes the command.
struct Answer {
    // The defaults describe a silent device: a timeout without text, finished at the first poll. A
    // link falls back to them when its script is empty or used up.
    int32_t iError = ERROR_INTERPRETER_CMD_TIMEOUT;
    QByteArray sResult;
    // With 2, the first ExecCmd call posts, the next two return 0 and the fourth returns 1 with
    // the result.
    int ticks = 0;
};

// Kept apart from the link because the controller destroys the link, and the tests check
// afterwards how that happened.
struct LinkLog {
    QStringList posted;  // sCmd of every command posted
    bool terminated = false;
    // Set only if Terminate came before WaitFor, so it proves the order and not just the call.
    // Waiting for a thread that was never told to stop could block for good.
    bool waited = false;
    bool freed = false;
    QString error;  // the link fails after its first command
};

// Imitates a command running in a thread: the first ExecCmd call posts it, later calls poll it,
// and only the call returning 1 fills in the error and the text.
class FakeLink : public ISearchLink
{
public:
    FakeLink(LinkLog &log, std::deque<Answer> script) : m_log(log), m_script(std::move(script)) {}
    ~FakeLink() override { m_log.freed = true; }

    int32_t ExecCmd(TReaderCmd &cmd) override
    {
        // Only the posting call is logged, so the list holds one entry per command however often
        // it is polled.
        if (!m_pending) {
            m_log.posted.append(cmd.sCmd);
            m_pending = true;
            m_current = m_script.empty() ? Answer{} : m_script.front();
            if (!m_script.empty())
                m_script.pop_front();
            return 0;
        }
        if (m_current.ticks-- > 0)
            return 0;
        // Cleared on completion, so the next call counts as a new command and takes the next
        // scripted answer.
        m_pending = false;
        cmd.iError = m_current.iError;
        cmd.sCmdParaRes = m_current.sResult;
        return 1;
    }
    QString LinkError() override { return m_log.error; }
    void Terminate() override { m_log.terminated = true; }
    void WaitFor() override { m_log.waited = m_log.terminated; }

private:
    LinkLog &m_log;
    std::deque<Answer> m_script;
    Answer m_current;
    bool m_pending = false;
};

// Hands out the fake links, with scripts and failures chosen by port name, and keeps every spec it
// was asked for, including those of ports that fail to open.
class FakeLinks : public ISearchLinkFactory
{
public:
    std::unique_ptr<ISearchLink> Create(const TSearchLinkSpec &spec, const TInterpreterSettings &,
                                        int32_t &openResult) override
    {
        specs.append(spec);
        openResult = failing.contains(spec.sPortName) ? ERROR_COM_OBJECT_OPEN_SERIAL_FAILED : 0;
        if (openResult != 0)
            return nullptr;
        // The log entry is made only here, after the failure exit, so a port that did not open has
        // none unless a test added it. The link keeps a reference to it, which holds because
        // std::map does not move its elements when others are inserted. A port without a script
        // gets an empty one.
        return std::make_unique<FakeLink>(logs[spec.sPortName], scripts.value(spec.sPortName));
    }

    QMap<QString, std::deque<Answer>> scripts;
    QStringList failing;
    QList<TSearchLinkSpec> specs;
    std::map<QString, LinkLog> logs;
};

// Records what the controller reports. The row count follows directly from the rows added, so a
// new row is visible to the controller within the same tick.
class FakeWindow : public ISearchWindow
{
public:
    void AddStatusLine(const QString &line) override { status.append(line); }
    void AddDevice2StringGrid(const QByteArray &text) override { rows.append(QString::fromLatin1(text)); }
    void ManageButtons() override { ++buttonUpdates; }
    int ResultRowCount() const override { return int(rows.size()); }
    bool StopAfterFirstFoundDevice() const override { return stopAfterFirst; }
    void SearchEnded() override { ++ended; }

    QStringList status;
    QStringList rows;
    int buttonUpdates = 0;
    bool stopAfterFirst = false;
    int ended = 0;
};

// A serial search over the given ports with three rates; everything else keeps the defaults of
// TSearchChoice.
TSearchChoice comChoice(const QStringList &ports)
{
    TSearchChoice c;
    c.slComPorts = ports;
    c.slBaudList = {"9600", "19200", "57600"};
    return c;
}

// Ticks until the machine is idle; returns the number of ticks (at most `limit`).
int runToEnd(TSearchController &s, int limit = 200)
{
    // The limit keeps a search that never ends from hanging the test. Reaching it looks like a
    // normal return, so callers also check IsRunning or the results.
    int n = 0;
    while (s.IsRunning() && n < limit) {
        s.SearchTimerTimer();
        ++n;
    }
    return n;
}

struct IdRangeCase {
    bool bSearchID;
    const char *start;
    const char *end;
    QStringList expected;
};

}  // namespace

TEST(TSearchController, PostsOneAutoDetectionPerBusIdOfTheRangeOnEveryPort)
{
    // IDs are padded to two digits but not cut: 1 gives "01" and 123 stays "123". With the ID
    // search off, one command without an ID is posted and the range is ignored.
    const IdRangeCase cases[] = {
        {false, "1", "3", {"%AUTO_DETECT%"}},
        {true, "1", "3", {"%AUTO_DETECT%01", "%AUTO_DETECT%02", "%AUTO_DETECT%03"}},
        {true, "7", "7", {"%AUTO_DETECT%07"}},
        {true, "123", "123", {"%AUTO_DETECT%123"}},
        {true, "5", "2", {"%AUTO_DETECT%05"}},  // start above end: the start ID alone
        {true, "x", "2", {"%AUTO_DETECT%01", "%AUTO_DETECT%02"}},  // no start number: 1
        {true, "4", "", {"%AUTO_DETECT%04"}},  // no end number
        {true, "98", "99", {"%AUTO_DETECT%98", "%AUTO_DETECT%99"}},
    };
    for (const IdRangeCase &c : cases) {
        SCOPED_TRACE(std::string(c.start) + ".." + c.end + (c.bSearchID ? " on" : " off"));
        FakeWindow window;
        FakeLinks links;
        // Every answer, found or not, moves the port on to its next ID.
        links.scripts["COM1"] = {{0, "found\r\n", 1}, {-206, {}, 0}, {0, "found\r\n", 2}};
        TSearchController search(window, links);
        TSearchChoice choice = comChoice({"COM1", "COM2"});
        choice.bSearchID = c.bSearchID;
        choice.sStartID = QString::fromLatin1(c.start);
        choice.sEndID = QString::fromLatin1(c.end);
        search.Arm(choice);
        runToEnd(search);
        EXPECT_FALSE(search.IsRunning());
        EXPECT_EQ(links.logs["COM1"].posted, c.expected);
        // COM2 has no script and only times out, yet must go through the same IDs as COM1.
        EXPECT_EQ(links.logs["COM2"].posted, c.expected);
        // Reported once for the whole search, not once per port.
        EXPECT_EQ(window.ended, 1);
        // The controller still exists here, so the links were freed by the end of the search and
        // not by its destructor.
        EXPECT_TRUE(links.logs["COM1"].freed && links.logs["COM2"].freed);
    }
}

TEST(TSearchController, AcceptsAnswersWithoutErrorOrWithTheWrongIdErrorOnly)
{
    struct Case {
        int32_t iError;
        bool accepted;
    };
    const Case cases[] = {{0, true},
                          {ERROR_INTERPRETER_VAREK_WRONG_ID_NO, true},
                          {ERROR_INTERPRETER_CMD_TIMEOUT, false},
                          {ERROR_INTERPRETER_MODBUS_EXCEPTION, false},
                          {-1102, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.iError);
        TReaderCmd cmd;
        cmd.iError = c.iError;
        cmd.sCmdParaRes = "block";
        QByteArray text;
        // Checked directly first: 0 means accepted and the text is copied out, -1 means rejected
        // and the text stays empty.
        EXPECT_EQ(TSearchController::ProcessResult4VarekDevice(text, cmd), c.accepted ? 0 : -1);
        EXPECT_EQ(text, c.accepted ? QByteArray("block") : QByteArray());

        FakeWindow window;
        FakeLinks links;
        // The same answer then goes through a whole search. Without an ID search the port gets a
        // single command, which is why exactly one button update is expected below.
        links.scripts["COM1"] = {{c.iError, "block", 0}};
        TSearchController search(window, links);
        search.Arm(comChoice({"COM1"}));
        runToEnd(search);
        EXPECT_EQ(window.rows, c.accepted ? QStringList{"block"} : QStringList{});
        // The buttons are re-placed after every finished command, accepted or not.
        EXPECT_EQ(window.buttonUpdates, 1);
    }
}

TEST(TSearchController, StopsInTheTickThatAddsTheFirstRowWhenAskedTo)
{
    FakeWindow window;
    // Tick 1 creates the links, tick 2 posts, ticks 3 and 4 use up COM1's two waiting ticks, and
    // tick 5 delivers its answer and adds the row.
    window.stopAfterFirst = true;
    FakeLinks links;
    links.scripts["COM1"] = {{0, "first", 2}};
    links.scripts["COM2"] = {{0, "second", 100}};  // still busy
    TSearchController search(window, links);
    search.Arm(comChoice({"COM1", "COM2"}));
    search.SearchTimerTimer();  // create
    search.SearchTimerTimer();  // post
    search.SearchTimerTimer();
    search.SearchTimerTimer();
    EXPECT_EQ(search.iPortSearchStep, 2);
    search.SearchTimerTimer();  // COM1 finishes
    EXPECT_EQ(window.rows, QStringList{"first"});
    // The machine leaves the polling step 2 in the very tick that added the row, but the links
    // stay until the next one, so COM2 is not yet terminated at this point.
    EXPECT_EQ(search.iPortSearchStep, 0);
    EXPECT_FALSE(links.logs["COM2"].terminated);
    search.SearchTimerTimer();  // frees everything
    EXPECT_FALSE(search.IsRunning());
    // COM2 still has a command in hand, so its thread must be told to stop and waited for before
    // the link is freed.
    EXPECT_TRUE(links.logs["COM2"].terminated && links.logs["COM2"].waited && links.logs["COM2"].freed);
    EXPECT_EQ(window.ended, 1);
}

TEST(TSearchController, ReportsAPortThatDoesNotOpenAndSkipsItAtOnce)
{
    FakeWindow window;
    FakeLinks links;
    links.failing = {"COM2"};
    links.scripts["COM1"] = {{0, "found", 0}};
    TSearchController search(window, links);
    TSearchChoice choice = comChoice({"COM1", "COM2"});
    choice.bSearchID = true;
    choice.sStartID = "1";
    choice.sEndID = "10";
    search.Arm(choice);
    search.SearchTimerTimer();
    // All of this comes from the first tick, in port order, with an empty line at the end.
    EXPECT_EQ(window.status, (QStringList{"open COM1", "could not open COM2", ""}));
    EXPECT_EQ(search.LinkCount(), 1);
    runToEnd(search);
    // IDs 01 to 10 are all posted, although only the first is answered and the other nine time
    // out.
    EXPECT_EQ(links.logs["COM1"].posted.size(), 10);
    EXPECT_EQ(links.logs.count("COM2"), 0u);

    // With no port that opens the search ends in its first poll.
    FakeWindow w2;
    FakeLinks l2;
    l2.failing = {"COM1"};
    TSearchController s2(w2, l2);
    s2.Arm(comChoice({"COM1"}));
    // One tick to create, one to post and one to poll, even though there is no link to wait for.
    EXPECT_EQ(runToEnd(s2), 3);
    EXPECT_EQ(w2.ended, 1);
}

TEST(TSearchController, TriesTheRateFoundLastOnAPortFirst)
{
    const QStringList ticked = {"9600", "19200", "57600", "115200"};
    // COM1 is listed twice and the first entry decides. The rate found changes places with the
    // first ticked one instead of pushing the others back: 57600 and 9600 swap, 19200 and 115200
    // stay put.
    const QList<tFoundDevData> found = {{"57600", "COM1"}, {"9600", "COM1"}, {"4800", "COM2"}};
    EXPECT_EQ(TSearchController::BaudList4Port(ticked, found, "COM1"),
              (QStringList{"57600", "19200", "9600", "115200"}));
    EXPECT_EQ(TSearchController::BaudList4Port(ticked, found, "COM2"), ticked);  // 4800 not ticked
    EXPECT_EQ(TSearchController::BaudList4Port(ticked, found, "COM3"), ticked);

    // Through a search: the find of the first search orders the second.
    FakeWindow window;
    FakeLinks links;
    TSearchController search(window, links);
    // The fake window only records rows, so the finds are entered by hand, before the search
    // builds its link specs.
    search.RememberFoundDevice("COM1", "9600");
    search.RememberFoundDevice("COM1", "57600");  // replaces, no second entry
    EXPECT_EQ(search.FoundDevData().size(), 1);
    search.Arm(comChoice({"COM1", "COM2"}));
    runToEnd(search);
    ASSERT_EQ(links.specs.size(), 2);
    EXPECT_EQ(links.specs[0].slBaudList, (QStringList{"57600", "19200", "9600"}));
    EXPECT_EQ(links.specs[1].slBaudList, (QStringList{"9600", "19200", "57600"}));
    // The interface string keeps 19200 whatever was found before; the order of rates to try
    // travels only in slBaudList.
    EXPECT_EQ(links.specs[0].sInterface, "COM1,19200,0,0,8,0,");
}

TEST(TSearchController, SearchesOneLinkForTheNetworkInterfaces)
{
    for (auto iface : {TSearchChoice::Interface::Ethernet, TSearchChoice::Interface::ModbusTcp}) {
        FakeWindow window;
        FakeLinks links;
        TSearchController search(window, links);
        // A COM port is left in the choice on purpose: for a network interface it must be ignored,
        // and a single link to address and port is created.
        TSearchChoice choice = comChoice({"COM1"});
        choice.eInterface = iface;
        choice.sIP_Address = "127.0.0.1";
        choice.sIP_Port_No = "502";
        search.Arm(choice);
        runToEnd(search);
        ASSERT_EQ(links.specs.size(), 1);
        EXPECT_EQ(links.specs[0].sInterface, "127.0.0.1,502");
        EXPECT_FALSE(links.specs[0].bSerial);
        // Both network kinds share the same interface string, so this flag is what tells them
        // apart.
        EXPECT_EQ(links.specs[0].bModbusTcpIp, iface == TSearchChoice::Interface::ModbusTcp);
        EXPECT_EQ(window.status.first(), "open 127.0.0.1,502");
    }
}

TEST(TSearchController, StoppingFreesEveryThreadAndLinkAtOnce)
{
    FakeWindow window;
    FakeLinks links;
    links.scripts["COM1"] = {{0, "x", 1000}};
    links.scripts["COM2"] = {{0, "y", 1000}};
    TSearchController search(window, links);
    // False means there was nothing to stop.
    EXPECT_FALSE(search.StopSearch());
    search.Arm(comChoice({"COM1", "COM2"}));
    // Two ticks create the links and post the commands, so both ports are busy for a long time
    // when the stop comes.
    search.SearchTimerTimer();
    search.SearchTimerTimer();
    // Stopping cleans up within the call, without another tick, unlike the stop after the first
    // find.
    EXPECT_TRUE(search.StopSearch());
    EXPECT_FALSE(search.IsRunning());
    EXPECT_EQ(search.LinkCount(), 0);
    for (const char *port : {"COM1", "COM2"})
        EXPECT_TRUE(links.logs[port].terminated && links.logs[port].waited && links.logs[port].freed) << port;
    search.SearchTimerTimer();  // idle: nothing happens
    // A search that was stopped does not report its end to the window, so the caller of StopSearch
    // has to deal with that itself.
    EXPECT_EQ(window.ended, 0);
}

TEST(TSearchController, BuildsTheSerialInterfaceStringWithTheFramingCodes)
{
    // Values that differ from each other show the order in the string: port, rate, parity, stop
    // bits, data bits, handshake. The handshake is written as 0 although 2 is set here.
    SerialSettings framing;
    framing.iParity = 2;
    framing.iStopBits = 1;
    framing.iDataBits = 7;
    framing.iFlowControl = 2;  // the search never uses a handshake
    EXPECT_EQ(TSearchController::SerialInterfaceString("COM7", framing), "COM7,19200,2,1,7,0,");
    EXPECT_EQ(TSearchController::AutoDetectCmd(0), "%AUTO_DETECT%00");
}

TEST(TSearchController, APortWhoseLinkFailsIsDoneAfterTheCommandInHand)
{
    FakeWindow window;
    FakeLinks links;
    // Creates the log entry before the search does; the factory then finds the same entry by port
    // name, so the error is there from the start.
    links.logs["COM1"].error = "Connection refused";
    TSearchController search(window, links);
    TSearchChoice choice = comChoice({"COM1", "COM2"});
    choice.bSearchID = true;
    choice.sStartID = "1";
    choice.sEndID = "5";
    search.Arm(choice);
    runToEnd(search);
    // The error is acted on once the running command has finished, so ID 01 is still posted and 02
    // to 05 are dropped.
    EXPECT_EQ(links.logs["COM1"].posted, QStringList{"%AUTO_DETECT%01"});
    // The failure concerns COM1 alone; COM2 goes through its whole range.
    EXPECT_EQ(links.logs["COM2"].posted.size(), 5);
    EXPECT_TRUE(window.status.contains("could not open COM1: Connection refused"));
}
