// Live values end to end without a Qt event loop: the reader thread polls the simulated
// instrument, the engine parses the answers and hands copies of the value table to the sink.
#include "interpreter/LiveValueEngine.h"

#include "comm/TMyComObject.h"
#include "core/FieldCodecs.h"
#include "interpreter/ReaderThread.h"
#include "sim/ModbusSimInstrument.h"
#include "sim/VarekSimInstrument.h"
#include "support/PtyPair.h"
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr int kPort = 97;

// What one update showed, in standard types (Qt's shared buffers would cross threads unseen by TSan).
struct Shown {
    // The five vectors run in parallel: index i in each is row i of the update's value table.
    std::vector<double> dVal;
    std::vector<int64_t> iVal;
    std::vector<bool> valid;
    std::vector<std::string> text;
    std::vector<std::string> names;
};

// Bridges two threads: the reader's updates come in through ShowInstValues while the test's own
// thread polls in waitFor, and m_lock guards the list between them. waitFor hands out a copy, so a
// test can read it while further updates arrive.
class RecordingValues : public ReaderLiveValueSink
{
public:
    void XmodemProgress(const tXMODEM_SEND_INFO &) override {}
    void ShowInstValues(const TInstValuesUpdate &u) override
    {
        Shown s;
        for (const TInstMeasVal &v : u.values) {
            s.dVal.push_back(v.dVal);
            s.iVal.push_back(v.iVal);
            s.valid.push_back(v.bValid);
            s.text.push_back(v.sText.toStdString());
            s.names.push_back(v.sBezeichner.toStdString());
        }
        std::lock_guard lock(m_lock);
        m_shown.push_back(std::move(s));
    }
    // Waits until an update satisfies pred; returns it.
    template <typename Pred>
    bool waitFor(Pred pred, Shown &out, std::chrono::milliseconds limit = 5s)
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            {
                std::lock_guard lock(m_lock);
                // Looks at the newest update only. One that satisfied pred but was followed by
                // another during the 5 ms sleep goes unseen, so pred has to describe a state that
                // lasts, such as "row 1 is invalid". The emptiness test comes first because back()
                // needs an element.
                if (!m_shown.empty() && pred(m_shown.back())) {
                    out = m_shown.back();
                    return true;
                }
            }
            std::this_thread::sleep_for(5ms);
        }
        // After a timeout the caller still gets the newest update for a check of its own; if none
        // arrived, out stays as it was.
        std::lock_guard lock(m_lock);
        if (!m_shown.empty())
            out = m_shown.back();
        return false;
    }

private:
    std::mutex m_lock;
    std::vector<Shown> m_shown;
};

// Packs one value entry into the string form that aConfigInstValues holds. The fixed sPreText "u"
// comes back as the "[u]" behind a name in the log header, and decimal is the separator that this
// one record expects.
QString Entry(const char *name, const char *type, const char *reg = "", char decimal = '.')
{
    TInstValueEntryFields f;
    f.sBezeichnerStr = QString::fromUtf8(name);
    f.sPreText = QStringLiteral("u");
    f.sFormatTypeStr = QString::fromLatin1(type);
    f.cDezimalTrennzeichen = QLatin1Char(decimal);
    f.sModbusRegAddr = QString::fromLatin1(reg);
    QString e;
    SetFormatEntries2String(e, f);
    return e;
}

// Settings for a polled instrument with framed answers and an XOR checksum. Identification number
// "1", command "TR", telegram number "6" and end mark "#0D" together give the request "01TR6\r".
// Tests that need another form change single fields of the returned copy.
TInterpreterSettings FramedTelegramSettings()
{
    TInterpreterSettings s;
    s.sInterpreter = QStringLiteral("VAREK");
    s.sEndeKennung = QStringLiteral("#0D");
    s.sEndeKennungAntwort = QStringLiteral("#0D");
    s.sIdentifikationsNummer = QStringLiteral("1");
    s.iNumCharsPerCmd = 2;
    s.iTimeoutRead = 300;
    s.iTimeoutWrite = 300;
    s.sCmdMomentanwerte = QStringLiteral("TR");
    s.sTeleNrMomentanwerte = QStringLiteral("6");
    s.bPollInstValues = true;
    s.iPollIntervall = 50;
    s.bSTX_ETX_Frame_4_InstValues = true;
    s.bSTX_ETX_Frame_4_Cmds_Answer = true;
    s.sChecksumType = QStringLiteral("XOR");
    s.cTrennzeichenPruefsumme = QLatin1Char(';');
    s.cTrennzeichenTele = QLatin1Char(' ');
    // Answers may pad their columns: in "6 21.5  3 ok" the two blanks count as one separator, so 3
    // stays the third field behind the head and 21.5.
    s.bMultipleSepCharAsOne = true;
    // The telegram's first field is its head ("!01TR6"), shown as text.
    s.aConfigInstValues = {Entry("Kopf", "text"), Entry("Wind", "float"), Entry("Status", "int"), Entry("Art", "text")};
    return s;
}

// Joins simulator, port, reader thread, engine and sink for one instrument. Members are destroyed
// in reverse order, so pty and sim, declared first, outlast the port opened on them. A test sets
// the simulator's answers first and then calls Resume.
struct VarekRig {
    PtyPair pty;
    VarekSimInstrument sim;
    std::unique_ptr<TMyComObject> com;
    RecordingValues values;
    LiveValueEngine engine;
    std::unique_ptr<ReaderThread> thread;

    VarekRig(const TInterpreterSettings &s, const VarekSimInstrument::Config &config) : sim(config)
    {
        com = std::make_unique<TMyComObject>(pty.mapToComPort(kPort, 9600));
        EXPECT_EQ(com->Open(), 0);
        sim.attachFd(pty.master());
        sim.start();
        // Sink, locale and hook are in place before a test calls Resume, so the first answer
        // already takes the whole path. The C locale fixes the decimal point that the log test
        // compares: "21.5", not "21,5".
        engine.SetDisplay(&values);
        engine.SetLocale(QLocale::c());
        thread = std::make_unique<ReaderThread>();
        thread->SetLiveValueHook(&engine);
        thread->Init(com.get(), s, {}, QStringLiteral("Device"));
    }
    // The thread was given pointers to com and engine, so it goes while both still exist. If a
    // test has already reset it, this does nothing.
    ~VarekRig() { thread.reset(); }
};

std::string ReadAll(const QString &path)
{
    std::ifstream in(path.toStdString(), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

TEST(LiveValueEngine, FramedTelegramSixIsPolledParsedAndTurnsInvalidWhenSilent)
{
    VarekSimInstrument::Config config;
    config.stxEtxAnswer = true;
    config.xorChecksum = true;
    VarekRig rig(FramedTelegramSettings(), config);
    rig.sim.setAnswer("TR", "6 21.5  3 ok");
    rig.thread->Resume();
    Shown shown;
    ASSERT_TRUE(rig.values.waitFor([](const Shown &s) { return s.valid.size() == 4 && s.valid[1]; }, shown));
    EXPECT_EQ(rig.sim.requests().value(0), "01TR6\r");
    EXPECT_EQ(shown.names[1], "Wind");
    EXPECT_DOUBLE_EQ(shown.dVal[1], 21.5);
    EXPECT_EQ(shown.iVal[2], 3);
    EXPECT_EQ(shown.text[3], "ok");
    EXPECT_EQ(rig.thread->NewInstValuesAvailable(), 2);

    // From here on polls run into the read timeout. The rows must then turn invalid without being
    // wiped, so that a display can go on showing the last reading.
    rig.sim.setFault(VarekSimInstrument::Fault::Silent);
    ASSERT_TRUE(rig.values.waitFor([](const Shown &s) { return !s.valid[1]; }, shown));
    EXPECT_DOUBLE_EQ(shown.dVal[1], 21.5);  // the last value stays
    EXPECT_EQ(shown.text[3], "ok");
}

TEST(LiveValueEngine, SelfSendingInstrumentIsOnlyRead)
{
    TInterpreterSettings s = FramedTelegramSettings();
    s.bPollInstValues = false;
    s.bDeviceWithAutoInstValues = true;
    s.sTeleNrMomentanwerte.clear();
    // Well above the 100 ms or so between the frames sent below, so the gap between two of them
    // does not count as silence.
    s.iTimeoutRead = 1500;
    s.bSTX_ETX_Frame_4_InstValues = false;
    s.bSTX_ETX_Frame_4_Cmds_Answer = false;
    s.sChecksumType = QStringLiteral("keine Pruefsumme");
    // Unframed too, the telegram keeps its head as its first field.
    s.aConfigInstValues = {Entry("Kopf", "text"), Entry("Wind", "float"), Entry("Status", "int"), Entry("Art", "text")};
    VarekRig rig(s, {});
    rig.thread->Resume();
    const QByteArray frame = "!01TR 7.25 1 x\r";
    Shown shown;
    const auto arrived = [](const Shown &x) { return x.valid.size() == 4 && x.valid[1] && x.dVal[1] == 7.25; };
    // Each round waits 100 ms and then sends, up to 40 times, about 4 s in all. Repeating the
    // frame frees the test from knowing when the reader starts to listen. A failed wait still
    // leaves the newest update in shown, so the assertion below can apply the same condition to
    // it.
    for (int i = 0; i < 40 && !rig.values.waitFor(arrived, shown, 100ms); ++i)
        rig.sim.sendUnasked(frame);
    ASSERT_TRUE(arrived(shown));
    EXPECT_EQ(shown.text[0], "!01TR");
    EXPECT_EQ(rig.sim.requestCount(), 0);
}

TEST(LiveValueEngine, UnframedTelegramIsParsedAsItStandsWithOrWithoutItsHead)
{
    // The live-value answer skips the echo check: a telegram without head fills the records from its
    // first character on, one with head gives the head as its first field.
    using Form = VarekSimInstrument::TelegramForm;
    struct Case {
        Form form;
        QByteArray value;
    };
    const QByteArray telegram = "21,5;1013.25;42;00000005;ok;6";
    // In the headed form the value begins with "1;" and the simulator's head "!01TR" stands
    // directly before it, which makes the first field "!01TR1". The bare form begins with 21,5.
    for (const Case &c : {Case{Form::Bare, telegram}, Case{Form::Headed, "1;" + telegram}}) {
        const bool head = c.form == Form::Headed;
        SCOPED_TRACE(head ? "with head" : "without head");
        TInterpreterSettings s = FramedTelegramSettings();
        s.sTeleNrMomentanwerte = QStringLiteral("1");
        s.bSTX_ETX_Frame_4_InstValues = false;
        s.bSTX_ETX_Frame_4_Cmds_Answer = false;
        s.bChecksum4TeleOnly = true;
        s.cTrennzeichenPruefsumme = QLatin1Char('*');
        s.cTrennzeichenTele = QLatin1Char(';');
        s.bMultipleSepCharAsOne = false;
        // Each record has its own decimal separator, so "21,5" and "1013.25" can stand in one
        // telegram.
        s.aConfigInstValues = {Entry("Temperatur", "float", "", ','), Entry("Druck", "float"), Entry("Feuchte", "int"),
                               Entry("Status", "int(hex)"), Entry("Art", "text"), Entry("Zahl", "int")};
        if (head)
            s.aConfigInstValues.prepend(Entry("Kopf", "text"));
        VarekSimInstrument::Config config;
        config.xorChecksum = true;
        config.checksumSeparator = '*';
        VarekRig rig(s, config);
        rig.sim.setTelegram("TR", c.value, c.form);
        rig.thread->Resume();

        // The head record moves the values one row down: 21.5 is row 0 without head and row 1 with
        // it.
        const size_t first = head ? 1 : 0;
        Shown shown;
        const bool arrived = rig.values.waitFor(
            [&](const Shown &x) { return x.valid.size() == first + 6 && x.valid[first] && x.valid[first + 1]; },
            shown);
        ASSERT_TRUE(arrived);
        EXPECT_EQ(rig.sim.requests().value(0), "01TR1\r");
        if (head) {
            EXPECT_EQ(shown.text[0], "!01TR1");
        }
        EXPECT_DOUBLE_EQ(shown.dVal[first], 21.5);
        EXPECT_DOUBLE_EQ(shown.dVal[first + 1], 1013.25);
        EXPECT_EQ(shown.iVal[first + 2], 42);
        EXPECT_EQ(shown.iVal[first + 3], 5);
        EXPECT_EQ(shown.text[first + 4], "ok");
        EXPECT_EQ(shown.iVal[first + 5], 6);
    }
}

TEST(LiveValueEngine, ModbusFamilyBlockGivesSignedValuesAndStatusBits)
{
    PtyPair pty;
    ModbusSimInstrument sim(5);
    for (uint16_t r = 35001; r <= 35087; ++r)
        sim.setRegister(r, 0);
    const int32_t temp = -123;  // -12.3 degrees as S32 with multiplier 10
    // High word first, as byte order "ABCD" wants it: -123 is 0xFFFFFF85, so 35005 gets 0xFFFF and
    // 35006 gets 0xFF85. Divided by the multiplier 10 this shows as -12.3.
    sim.setRegister(35005, uint16_t(uint32_t(temp) >> 16));
    sim.setRegister(35006, uint16_t(uint32_t(temp) & 0xFFFF));
    // The status is a 32-bit value that starts at 35055, so this register is its low word and the
    // pair reads as 5.
    sim.setRegister(35056, 5);  // status word
    sim.attachPty(pty.master(), 0);
    sim.start();
    TMyComObject com(pty.mapToComPort(kPort, 19200));
    ASSERT_EQ(com.Open(), 0);

    TInterpreterSettings s;
    s.sInterpreter = QStringLiteral("MODBUS RTU");
    s.iTimeoutRead = 300;
    s.iTimeoutWrite = 300;
    s.bPollInstValues = true;
    s.iPollIntervall = 20;
    s.ModbusRTU.iSlaveAddress = 5;
    s.ModbusRTU.iPollStartAddress = 35001;
    // The definitions run on to 35087, but only those up to this end address become rows: (35061 -
    // 35001) / 2 + 1 = 31.
    s.ModbusRTU.iPollEndAddress = 35061;
    s.ModbusRTU.iRegAddrSensorstatus = 35055;
    for (uint16_t r = 35001; r <= 35087; r += 2) {
        TModbusRTU_RegisterDef d;
        d.uRegAddr = r;
        d.sName = QString::number(r);
        d.uDataType = r == 35005 ? enS32 : enU32;
        d.iMultiplikator = r == 35005 ? 10 : 1;
        d.sByteOrder = QStringLiteral("ABCD");
        s.ModbusRTU.aRegisterDef.append(d);
    }
    RecordingValues values;
    LiveValueEngine engine(&values);
    ReaderThread thread;
    thread.SetLiveValueHook(&engine);
    thread.Init(&com, s, {}, QStringLiteral("Device"));
    thread.Resume();
    Shown shown;
    // Row 2 is register 35005, as (35005 - 35001) / 2 = 2; counted the same way, the status
    // register 35055 is row 27.
    ASSERT_TRUE(values.waitFor([](const Shown &x) { return x.valid.size() == 31 && x.valid[2]; }, shown));
    EXPECT_DOUBLE_EQ(shown.dVal[2], -12.3);
    EXPECT_EQ(shown.iVal[27], 5);  // 35055 is entry 28, int(hex)
    thread.Terminate();
    thread.WaitFor();
}

TEST(LiveValueEngine, LogIsReplacedWhileTheThreadWritesAndKeepsItsColumns)
{
    VarekSimInstrument::Config config;
    config.stxEtxAnswer = true;
    config.xorChecksum = true;
    TInterpreterSettings s = FramedTelegramSettings();
    // No pause between polls, so that lines are being written while the loop below swaps the
    // files.
    s.iPollIntervall = 0;
    // An entry of unknown type still takes up its column: the header shows it as "[]" without name
    // or unit, and each data line has an empty field for it.
    s.aConfigInstValues.append(Entry("Leer", "unbekannt"));
    VarekRig rig(s, config);
    rig.sim.setAnswer("TR", "6 21.5 3 a,b");
    QTemporaryDir dir;
    const QString first = dir.path() + QStringLiteral("/a.txt");
    const QString second = dir.path() + QStringLiteral("/b.txt");
    QString error;
    ASSERT_TRUE(rig.engine.GenerateInstValLogFile(first, error)) << error.toStdString();
    rig.thread->Resume();
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(rig.engine.GenerateInstValLogFile(i % 2 ? first : second, error));
        std::this_thread::sleep_for(10ms);
    }
    // The writer has to be gone before the log is closed and read. dir is also destroyed before
    // rig, so nothing may still write into it by then.
    rig.thread.reset();
    rig.engine.CloseLogFile();
    for (const QString &path : {first, second}) {
        std::istringstream in(ReadAll(path));
        std::string line;
        int data = 0;
        while (std::getline(in, line)) {
            ASSERT_FALSE(line.empty());
            // getline takes the '\n' and leaves the '\r'. A line cut in two by a swap would fail
            // here or in one of the comparisons below.
            ASSERT_EQ(line.back(), '\r');
            line.pop_back();
            if (line.rfind("Datum/Uhrzeit;", 0) == 0) {
                EXPECT_EQ(line, "Datum/Uhrzeit;Kopf[u];Wind[u];Status[u];Art[u];[];");
                continue;
            }
            ++data;
            // Cuts off the timestamp, the one field that differs from line to line.
            const auto fields = line.substr(line.find(';') + 1);
            EXPECT_EQ(fields, "!01TR6;21.5;3;a,b;;") << line;
        }
        // Without this count a file that is missing or empty would pass, since the loop would
        // check nothing.
        EXPECT_GT(data, 0) << path.toStdString();
    }
}

TEST(LiveValueEngine, LogThatCannotBeOpenedIsReported)
{
    LiveValueEngine engine;
    QString error;
    // Opening a file does not create its directory, so this path fails.
    EXPECT_FALSE(engine.GenerateInstValLogFile(QStringLiteral("/nonexistent-dir/x.txt"), error));
    EXPECT_FALSE(error.isEmpty());
}
