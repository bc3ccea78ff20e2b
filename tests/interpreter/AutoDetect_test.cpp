// The auto-detection's request lists, skip rules and answer evaluation, driven request by request
// against a fake link (the end-to-end runs over ptys are in AutoDetectSearch_test.cpp).

#include "core/AutoDetectResult.h"
#include "core/ErrorCodes.h"
#include "interpreter/AutoDetect.h"
#include "interpreter/ProductData.h"
#include "support/InertLink.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <optional>
#include <vector>

namespace {

// Writes the low bytes of value with the highest first, the order in which Modbus sends register
// data. be(250, 4) shifts by 24, 16, 8 and 0 and gives 00 00 00 FA. Bits above the requested width
// are dropped.
QByteArray be(uint64_t value, int bytes)
{
    QByteArray out;
    for (int i = bytes - 1; i >= 0; --i)
        out.append(char((value >> (8 * i)) & 0xFF));
    return out;
}

// One step of a scripted run: the request the detection must hand out and what came back.
struct Step
{
    // Must equal the text from GetCmd exactly, so a script also fixes the order of the requests
    // and how often each one is repeated.
    const char *request;
    // The code the link reports for this request, before the evaluation, which may replace it.
    int32_t code;
    QByteArray para;
    // The bus ID found in the answer. It stays empty for a timeout, and without a usable ID even a
    // wrong-ID code does not count as an answer.
    const char *recId;
};

// These three codes steer the evaluation. A timeout (-206) is silence, while wrong ID (-211) and
// parameter not set (-215) still come from an instrument that answered, so their data is used.
constexpr int32_t kTimeout = ERROR_INTERPRETER_CMD_TIMEOUT;
constexpr int32_t kWrongId = ERROR_INTERPRETER_VAREK_WRONG_ID_NO;
constexpr int32_t kParaNotSet = ERROR_INTERPRETER_PARAMETER_COULD_NOT_BE_SET;

// The maker's requests of a silent instrument up to the skip after the second SV.
const std::vector<Step> kSilentMaker = {{"99SV", kTimeout, {}, ""}, {"99SV", kTimeout, {}, ""}};

// Drives one detection without a reader thread: it takes each request from GetCmd and feeds a
// prepared result to EvaluateRequest. The clock stands at 0 and its second callback does nothing,
// so no real time has to pass.
class DetectRun
{
public:
    // detect receives the address of link, so link must stay declared before it: members are
    // initialised in the order of their declaration, whatever the order written here.
    explicit DetectRun(const QStringList &rates = {QStringLiteral("19200")}, const QString &startId = {})
        : detect(&link, LinkClock{[] { return int64_t(0); }, [](int) {}}), startId(startId)
    {
        // The result is not checked, because an empty list is refused with -1 and the Modbus TCP
        // runs pass one on purpose: they need no baud rate.
        detect.SetBaudrates4AutoDetect(rates);
    }

    // Plays the steps; returns the step result of the last one, -2 when a request differed.
    int32_t play(const std::vector<Step> &steps)
    {
        int32_t result = 0;
        for (const Step &step : steps) {
            // An index of 0 or 1 means the run is not past the start of its list, so the list is
            // built here. A finished run leaves 0, so a further call on the same object starts a
            // new run, while a call in the middle of a list carries on with the next open request.
            if (detect.AutoDetectIndex() <= 1)
                detect.InitAutoDetectCmdList(startId);
            QString cmd, para, family;
            int32_t type = 0;
            detect.GetCmd(cmd, para, family, type);
            // ADD_FAILURE does not leave the function, so -2 is returned to stop the script. It
            // differs from 0 (the run goes on) and -1 (the run has ended), so the caller's check
            // fails as well.
            if (cmd != QLatin1String(step.request)) {
                ADD_FAILURE() << "expected " << step.request << ", got " << cmd.toStdString();
                return -2;
            }
            // Goes through the member because EvaluateRequest changes the code it is given: a
            // sensor's TA2 answer enters as -211 and leaves 0. After the last step the member
            // therefore holds the final code of the run.
            code = step.code;
            result = detect.EvaluateRequest(code, {QByteArray("answer"), step.para, QLatin1String(step.recId)});
        }
        return result;
    }

    // Plays timeouts until the run ends; returns the requests handed out.
    QStringList timeoutsToEnd()
    {
        QStringList sent;
        // The bound keeps a detection that never ends from hanging the test. The longest run here,
        // three silent rates with ten requests each, needs 30 rounds.
        for (int guard = 0; guard < 200; ++guard) {
            if (detect.AutoDetectIndex() <= 1)
                detect.InitAutoDetectCmdList(startId);
            QString cmd, para, family;
            int32_t type = 0;
            detect.GetCmd(cmd, para, family, type);
            // Noted before the evaluation, so the request that ends the run is in the list too.
            sent << cmd;
            code = kTimeout;
            if (detect.EvaluateRequest(code, {}) == -1)
                break;
        }
        return sent;
    }

    // Reads the fields back from the result text, as a receiver of the block would. Use it only
    // after a find: a run without one leaves the log in ParaResult instead.
    TAutoDetectDevPara block() const
    {
        TAutoDetectDevPara res;
        Str2AutoDetectRes(detect.ParaResult(), res);
        return res;
    }

    // Open to the tests, which set tcp and modbusTcp before the first request, since the list
    // depends on them, and afterwards read in rates which baud rates were set.
    InertLink link;
    AutoDetect detect;
    QString startId;
    int32_t code = 0;
};

// The first list is taken by value, so appending leaves shared scripts such as kSilentMaker
// unchanged for the next case.
std::vector<Step> concat(std::vector<Step> a, const std::vector<Step> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

TEST(AutoDetect, RequestListsFollowTheStartIdAndTheLink)
{
    struct Case
    {
        const char *startId;
        bool modbusTcp;
        QStringList expected;
    };
    // The Modbus entries hold slave address, first register, function and register count. Without
    // a start ID the maker's requests go to 99 but the Modbus ones to address 00.
    const QStringList serial99 = {"99SV", "99CS", "99TA1", "99TA2", "99TT", "99DT",
                                  "00;AFC9;03;04;;", "00;AFCD;03;02;;", "LL", "99TF20"};
    // Start ID 12 stays decimal in the maker's requests and becomes hexadecimal 0C in the Modbus
    // ones. LL carries no ID in either list.
    const QStringList serial12 = {"12SV", "12CS", "12TA1", "12TA2", "12TT", "12DT",
                                  "0C;AFC9;03;04;;", "0C;AFCD;03;02;;", "LL", "12TF20"};
    const Case cases[] = {
        {"", false, serial99},
        {"12", false, serial12},
        {"", true, {"1234;0000;07;AFC9;03;04;;", "1234;0000;07;AFCD;03;02;;"}},
    };
    for (const Case &c : cases) {
        DetectRun run({QStringLiteral("9600")}, QLatin1String(c.startId));
        // Has to be set before the list is built: over Modbus TCP only the two register requests
        // remain, each led by the header from the settings, here 1234;0000;07.
        run.link.modbusTcp = c.modbusTcp;
        TInterpreterSettings settings;
        settings.ModbusMBAP_Header = {0x1234, 0, 7};
        run.detect.SetSettings(settings);
        run.detect.InitAutoDetectCmdList(run.startId);
        QStringList cmds;
        for (const TAutoDetectCmds &entry : run.detect.Cmds())
            cmds << entry.sCmd;
        EXPECT_EQ(cmds, c.expected) << c.startId;
    }

    // A start ID that is no number addresses Modbus slave 1.
    DetectRun odd({QStringLiteral("9600")}, QStringLiteral("ab"));
    odd.detect.InitAutoDetectCmdList(odd.startId);
    // Tests address entries by position: 0 is SV, 1 to 5 are CS to DT, 6 and 7 the Modbus article
    // number and version, 8 is LL and 9 is TF20. A change to the list's order breaks them.
    EXPECT_EQ(odd.detect.Cmds()[6].sCmd, QStringLiteral("01;AFC9;03;04;;"));
    EXPECT_EQ(odd.detect.Cmds()[9].sDeviceType, QLatin1String(KMV52_VAREK_DEVICE));
}

TEST(AutoDetect, SilentLinkTriesEveryRateThenEndsWithTimeoutAndTheLog)
{
    DetectRun run({QStringLiteral("9600"), QStringLiteral("fast"), QStringLiteral("38400")});
    const QStringList sent = run.timeoutsToEnd();

    // Two unanswered SV skip CS to DT; the Modbus requests, LL and TF20 still go out, twice each.
    const QStringList perRate = {"99SV", "99SV", "00;AFC9;03;04;;", "00;AFC9;03;04;;", "00;AFCD;03;02;;",
                                 "00;AFCD;03;02;;", "LL", "LL", "99TF20", "99TF20"};
    // Each rate starts with a fresh list, so the skip after two silent SV does not carry over to
    // the next rate: ten requests three times.
    EXPECT_EQ(sent, perRate + perRate + perRate);
    EXPECT_EQ(run.link.rates, (std::vector<int32_t>{9600, 9600, 38400}));  // "fast" is used as 9600
    EXPECT_EQ(run.code, kTimeout);
    // Back at 0, the detection is ready for InitAutoDetectCmdList to begin another run.
    EXPECT_EQ(run.detect.AutoDetectIndex(), 0);

    const QString log = run.detect.ParaResult();
    EXPECT_TRUE(log.startsWith(QStringLiteral("baudrate=9600\r\n")));
    EXPECT_TRUE(log.contains(QStringLiteral("\r\nbaudrate=fast\r\n")));
    // Only the form of the time stamp is checked, not its value.
    const QRegularExpression request(QStringLiteral("\r\n\\d\\d:\\d\\d:\\d\\d: 99SV\r\n"));
    EXPECT_TRUE(request.match(log).hasMatch());
    EXPECT_TRUE(log.contains(QStringLiteral(": Result: \r\nerror number: -206 [")));
    EXPECT_TRUE(run.detect.Log().isEmpty());  // emptied at the end of the run
}

TEST(AutoDetect, ProgressTextsMarkStartAndEachBaudrate)
{
    DetectRun run({QStringLiteral("9600"), QStringLiteral("19200")});
    run.detect.InitAutoDetectCmdList({});
    // TakeProgress empties the text as it hands it out, so the second call returns nothing until
    // new progress is made.
    EXPECT_EQ(run.detect.TakeProgress(), QString(99, QLatin1Char('+')) +
                                             QStringLiteral("\r\n          AUTO-DETECTION: START"
                                                            "\r\n          AUTO-DETECTION: baudrate=9600"));
    EXPECT_TRUE(run.detect.TakeProgress().isEmpty());
    EXPECT_EQ(run.detect.SetBaudrates4AutoDetect({}), -1);
}

TEST(AutoDetect, AnswersIdentifyTheInstrument)
{
    // Builds the TA1 answer from the table's prefix by leaving out the dot at index 1: "4.3800"
    // becomes "43800".
    const QByteArray familyTa1 = QByteArray(ProductData::kDeviceNames[0].prefix.data(), 1) +
                                 QByteArray(ProductData::kDeviceNames[0].prefix.data() + 2, 4);
    const QString familyName = QString::fromLatin1(ProductData::kDeviceNames[0].name.data(),
                                                   qsizetype(ProductData::kDeviceNames[0].name.size()));
    const ProductData::DeviceNameRow &familyRow = ProductData::kDeviceNames.back();
    const QString familyRowName = QString::fromLatin1(familyRow.name.data(), qsizetype(familyRow.name.size()));
    // The four-digit case below relies on the last row being this short prefix. If the table is
    // reordered, the test stops here and not with a puzzling name mismatch.
    ASSERT_EQ(familyRow.prefix, "4.380");
    struct Case
    {
        const char *what;
        std::vector<Step> steps;
        int32_t code;
        QString name, artNo, version, id, tt, dt;
    };
    // A silent CS is sent twice and then passed over. Unlike a silent SV, it does not take the TA
    // requests with it.
    const std::vector<Step> csSilent = {{"99CS", kTimeout, {}, ""}, {"99CS", kTimeout, {}, ""}};
    // A version is the number divided by 100 with two decimals: "215" gives 2.15, "5" gives 0.05.
    // TA1 "41234" and TA2 "56789" join to 4.1234.56.789. Runs that end on TA2 or on a Modbus
    // answer finish with 0, whereas those that end on TT or DT keep the code of that answer, here
    // -211.
    const Case cases[] = {
        {"sensor: TA2 ends the run",
         concat(concat({{"99SV", kWrongId, "215", "01"}}, csSilent),
                {{"99TA1", kWrongId, "41234", "01"}, {"99TA2", kWrongId, "56789", "01"}}),
         0, "unknown device", "4.1234.56.789", "2.15", "01", "", ""},
        {"family model: TT goes on, DT ends",
         concat(concat({{"99SV", kWrongId, "5", "03"}}, csSilent),
                {{"99TA1", kWrongId, familyTa1, "03"},
                 {"99TA2", kWrongId, "00000", "03"},
                 {"99TT", kWrongId, "2", "03"},
                 {"99DT", kWrongId, "1", "03"}}),
         kWrongId, familyName, "4.3800.00.000", "0.05", "03", "2", "1"},
        {"TA1 and TA2 both carry the whole number",
         concat(concat({{"99SV", kWrongId, "100", "02"}}, csSilent),
                {{"99TA1", kWrongId, "312345678", "02"}, {"99TA2", kWrongId, "312345678", "02"}}),
         0, "unknown device", "4.3123.45.678", "1.00", "02", "", ""},
        {"logger: CS skips TA, TT ends",
         {{"99SV", kWrongId, "142", "04"}, {"99CS", kWrongId, "120001V1.42-A", "04"}, {"99TT", kWrongId, "0", "04"}},
         kWrongId, "unknown device", "4.1200.01.xxx", "1.42", "04", "0", ""},
        {"start ID: answers with code 0 and -215",
         {{"12SV", 0, "77", "12"}, {"12CS", kTimeout, {}, ""}, {"12CS", kTimeout, {}, ""},
          {"12TA1", kParaNotSet, "41234", "12"}, {"12TA2", kParaNotSet, "56789", "12"}},
         0, "unknown device", "4.1234.56.789", "0.77", "12", "", ""},
        {"TA1 answered, TA2 silent: the number as far as the instrument sent it",
         concat(concat({{"99SV", kWrongId, "215", "01"}}, csSilent),
                {{"99TA1", kWrongId, "41234", "01"}, {"99TA2", kTimeout, {}, ""}, {"99TA2", kTimeout, {}, ""},
                 {"99TT", kWrongId, "0", "01"}}),
         kWrongId, "unknown device", "4.1234.", "2.15", "01", "0", ""},
        {"four-digit TA1 names the family",
         concat(concat({{"99SV", kWrongId, "5", "03"}}, csSilent),
                {{"99TA1", kWrongId, "4380", "03"},
                 {"99TA2", kWrongId, "00000", "03"},
                 {"99TT", kWrongId, "2", "03"},
                 {"99DT", kWrongId, "1", "03"}}),
         kWrongId, familyRowName, "4.380.00.000", "0.05", "03", "2", "1"},
        {"TA1 and TA2 without any digit",
         concat(concat({{"99SV", kWrongId, "5", "03"}}, csSilent),
                {{"99TA1", kWrongId, {}, "03"}, {"99TA2", kWrongId, {}, "03"}}),
         0, "unknown device", "???", "0.05", "03", "", ""},
        {"Modbus RTU at address 5: the version request goes to 5",
         concat(kSilentMaker, {{"00;AFC9;03;04;;", 0, be(4123456789ULL, 8), "5"},
                               {"05;AFCD;03;02;;", 0, be(312, 4), "5"}}),
         0, "unknown device", "4.1234.56.789", "3.12", "5", "", ""},
        {"Modbus RTU at address 0 ends at once",
         concat(kSilentMaker, {{"00;AFC9;03;04;;", 0, be(4123456789ULL, 8), "0"}}),
         0, "unknown device", "4.1234.56.789", "???", "0", "", ""},
        {"Modbus value without its leading 4 is raised",
         concat(kSilentMaker, {{"00;AFC9;03;04;;", 0, be(ProductData::kModbusArtNoWithoutLeading4, 8), "0"}}),
         0, familyName, "4.3800.00.000", "???", "0", "", ""},
        {"Modbus article number of nine digits",
         concat(kSilentMaker, {{"00;AFC9;03;04;;", 0, be(123456789, 8), "0"}}),
         0, "unknown device", "1.2345.67.89", "???", "0", "", ""},
        {"Modbus article number of five digits",
         concat(kSilentMaker, {{"00;AFC9;03;04;;", 0, be(12345, 8), "0"}}),
         0, "unknown device", "1.2345.", "???", "0", "", ""},
        {"Modbus article number of eleven digits",
         concat(kSilentMaker, {{"00;AFC9;03;04;;", 0, be(12345678901ULL, 8), "0"}}),
         0, "no Varek device", "1.2345.67.8901", "???", "0", "", ""},
        {"Modbus register data too short for a number",
         concat(kSilentMaker, {{"00;AFC9;03;04;;", 0, "\x01\x02", "0"}}),
         0, "no Varek device", "???", "???", "0", "", ""},
        {"Modbus: stray bytes at a timeout are no instrument",
         concat(kSilentMaker, {{"00;AFC9;03;04;;", kTimeout, "\x13\x99", ""},
                               {"00;AFC9;03;04;;", 0, be(4123456789ULL, 8), "9"},
                               {"09;AFCD;03;02;;", 0, be(7, 4), "9"}}),
         0, "unknown device", "4.1234.56.789", "0.07", "9", "", ""},
    };
    for (const Case &c : cases) {
        // The start ID is read off the script: a first request beginning with 1 belongs to ID 12,
        // the others go to 99 and need none.
        DetectRun run(QStringList{QStringLiteral("19200")}, c.steps.front().request[0] == '1' ? QStringLiteral("12") : QString());
        // Requires the run to end exactly with the last step. Had it ended earlier, the next
        // request would be SV again and play would return -2; had it not ended, the result would
        // be 0 and there would be no block to read.
        ASSERT_EQ(run.play(c.steps), -1) << c.what;
        EXPECT_EQ(run.code, c.code) << c.what;
        const TAutoDetectDevPara res = run.block();
        EXPECT_EQ(res.sName, c.name) << c.what;
        EXPECT_EQ(res.sArtNo, c.artNo) << c.what;
        EXPECT_EQ(res.sSW_Version, c.version) << c.what;
        EXPECT_EQ(res.sId, c.id) << c.what;
        EXPECT_EQ(res.sTT, c.tt) << c.what;
        EXPECT_EQ(res.sDT, c.dt) << c.what;
        // The test sets no port name, so this one has to come from the fake link.
        EXPECT_EQ(res.sPort, QStringLiteral("COM7")) << c.what;
        EXPECT_EQ(res.sBaudrate, QStringLiteral("19200")) << c.what;
        EXPECT_EQ(res.iDatabits, 8) << c.what;
        // Tells the protocols apart by the third character: "00;AFC9..." has a semicolon there,
        // "99TA2" a letter. This holds for the serial form only, as the TCP requests start with
        // four header digits.
        const bool modbus = c.steps.back().request[2] == ';';
        EXPECT_EQ(res.sInterpreter, modbus ? QStringLiteral("MODBUS RTU") : QStringLiteral("VAREK")) << c.what;
    }
}

TEST(AutoDetect, InstrumentThatAnsweredIsListedWhenItsLastRequestsStaySilent)
{
    // Answers SV only: every other request goes out twice, then the run ends with a find.
    DetectRun run({QStringLiteral("9600"), QStringLiteral("19200")});
    // The answered SV is finished, so timeoutsToEnd carries on with CS on the same list.
    ASSERT_EQ(run.play({{"99SV", kWrongId, "120", "06"}}), 0);
    const QStringList rest = run.timeoutsToEnd();
    EXPECT_EQ(rest.size(), 18);  // CS, TA1, TA2, TT, DT, two Modbus, LL, TF20: twice each
    // The closing code is that of the SV answer, although the eighteen requests after it all timed
    // out.
    EXPECT_EQ(run.code, kWrongId);
    EXPECT_EQ(run.link.rates, std::vector<int32_t>{9600});  // the second rate is not tried
    const TAutoDetectDevPara res = run.block();
    EXPECT_EQ(res.sName, QStringLiteral("unknown device"));
    EXPECT_EQ(res.sArtNo, QStringLiteral("???"));
    EXPECT_EQ(res.sSW_Version, QStringLiteral("1.20"));
    EXPECT_EQ(res.sId, QStringLiteral("06"));
    EXPECT_EQ(res.sInterpreter, QStringLiteral("VAREK"));
}

TEST(AutoDetect, CompactStationIsRecognisedOnlyOnRequestsTo99)
{
    // A copy, since the steps of this run are appended to it.
    std::vector<Step> steps = kSilentMaker;
    // CS to DT are missing here because the two silent SV skip them. TF20 is not part of that skip
    // and is still reached.
    for (const char *r : {"00;AFC9;03;04;;", "00;AFC9;03;04;;", "00;AFCD;03;02;;", "00;AFCD;03;02;;", "LL", "LL"})
        steps.push_back({r, kTimeout, {}, ""});
    steps.push_back({"99TF20", kWrongId, "105", "01"});
    DetectRun run;
    ASSERT_EQ(run.play(steps), -1);
    EXPECT_EQ(run.code, kWrongId);
    EXPECT_EQ(run.block().sName, QStringLiteral("KMV52"));
    EXPECT_EQ(run.block().sArtNo, QString::fromLatin1(ProductData::kCompactStationArtNo.data()));
    EXPECT_EQ(run.block().sSW_Version, QStringLiteral("1.05"));

    // With a start ID the answer is not recognised, and the run does not end in success.
    DetectRun withId({QStringLiteral("19200")}, QStringLiteral("12"));
    std::vector<Step> idSteps = {{"12SV", kTimeout, {}, ""}, {"12SV", kTimeout, {}, ""}};
    for (const char *r : {"0C;AFC9;03;04;;", "0C;AFC9;03;04;;", "0C;AFCD;03;02;;", "0C;AFCD;03;02;;", "LL", "LL"})
        idSteps.push_back({r, kTimeout, {}, ""});
    // The -215 code with ID 12 counts as an answer, so TF20 gets no second try, yet its "105" is
    // not taken as a compact station's version.
    idSteps.push_back({"12TF20", kParaNotSet, "105", "12"});
    EXPECT_EQ(withId.play(idSteps), -1);  // answered once: not sent again, and the list is used up
    EXPECT_EQ(withId.code, kTimeout);     // no find, so no success code with the log
    EXPECT_TRUE(withId.detect.ParaResult().startsWith(QStringLiteral("baudrate=19200")));
}

TEST(AutoDetect, OtherErrorsNeitherEvaluateNorSkipTheRequest)
{
    DetectRun run;
    // The checksum error brings data along, but its "999" must not become the version. The request
    // goes out again, and the second answer supplies 1.01.
    ASSERT_EQ(run.play({{"99SV", ERROR_INTERPRETER_CHECKSUM_ERROR, "999", "01"}, {"99SV", kWrongId, "101", "01"},
                        {"99CS", kTimeout, {}, ""}}),
              0);
    // Result keeps the value with its label in front, whereas the parsed block returns the bare
    // value.
    EXPECT_EQ(run.detect.Result().sSW_Version, QStringLiteral("SW-VER     : 1.01"));
    // A wrong-ID code without a bus ID in the answer is no answer either.
    DetectRun noId;
    // "x!" is no bus ID, so this SV counts as silent. Together with the timeout that makes two,
    // and the run skips to the Modbus requests.
    ASSERT_EQ(noId.play({{"99SV", kWrongId, "!xSV1", "x!"}, {"99SV", kTimeout, {}, ""}, {"00;AFC9;03;04;;", kTimeout, {}, ""}}), 0);
    EXPECT_TRUE(noId.detect.Result().sSW_Version.isEmpty());
}

TEST(AutoDetect, ModbusTcpRunHasTwoRequestsAndEndsOnTheVersion)
{
    DetectRun run(QStringList{});
    run.link.tcp = true;
    run.link.modbusTcp = true;
    // The settings were left at their defaults, hence the zero header. ID 0 does not end the run
    // here, as it does on a serial link, and the version is still asked for.
    ASSERT_EQ(run.play({{"0000;0000;00;AFC9;03;04;;", 0, be(4123456789ULL, 8), "0"}}), 0);
    ASSERT_EQ(run.play({{"0000;0000;00;AFCD;03;02;;", 0, be(250, 4), "0"}}), -1);
    EXPECT_EQ(run.code, 0);
    const TAutoDetectDevPara res = run.block();
    EXPECT_EQ(res.sInterpreter, QStringLiteral("MODBUS OVER TCP/IP"));
    EXPECT_EQ(res.sPort, QStringLiteral("192.0.2.10,502"));
    EXPECT_EQ(res.sIP_Address, QStringLiteral("192.0.2.10"));
    EXPECT_TRUE(res.sBaudrate.isEmpty());
    EXPECT_EQ(res.sArtNo, QStringLiteral("4.1234.56.789"));
    EXPECT_EQ(res.sSW_Version, QStringLiteral("2.50"));
    EXPECT_TRUE(run.link.rates.empty());

    // Nothing answering: one pass, then the log.
    DetectRun silent(QStringList{});
    silent.link.tcp = silent.link.modbusTcp = true;
    // Two requests, each sent twice, and no further pass, as there is no list of rates to go
    // through.
    EXPECT_EQ(silent.timeoutsToEnd().size(), 4);
    EXPECT_EQ(silent.code, kTimeout);
}

TEST(AutoDetect, NoValueOfAnEarlierRunLeaksIntoTheNext)
{
    DetectRun run;
    // An answer from address 0 ends the run at once, so a complete result is in place before the
    // second run begins.
    ASSERT_EQ(run.play(concat(kSilentMaker, {{"00;AFC9;03;04;;", 0, be(4123456789ULL, 8), "0"}})), -1);
    ASSERT_EQ(run.code, 0);
    // The next run (for example the next bus ID) finds nothing: its log carries no line of the find.
    run.timeoutsToEnd();
    EXPECT_EQ(run.code, kTimeout);
    EXPECT_FALSE(run.detect.ParaResult().contains(QStringLiteral("MODBUS")));
    // The fields themselves must be cleared too, or a later find could list an interpreter or baud
    // rate from the run before.
    EXPECT_TRUE(run.detect.Result().sInterpreter.isEmpty());
    EXPECT_TRUE(run.detect.Result().sBaudrate.isEmpty());
}

TEST(AutoDetect, ArticleNumberPartsAndDeviceNames)
{
    struct Case
    {
        const char *text;
        // True also for an unfinished number, since TA1 alone delivers only its beginning. The
        // empty text counts as such a beginning.
        bool part;
        const char *name;
    };
    // The second group has to match a table row as a whole: "4.380" is SONIC and "4.3800" is SONIC
    // 2D, but "4.3801.00.000" is unknown although it begins with 4.380. A comma, a letter or one
    // digit too many makes the text no article number at all, which gives the other name.
    const Case cases[] = {
        {"", true, "unknown device"},
        {"4", true, "unknown device"},
        {"4.380", true, "SONIC"},
        {"4.3800", true, "SONIC 2D"},
        {"4.3800.", true, "SONIC 2D"},
        {"4.3830.12.345", true, "SONIC 3D-H"},
        {"4.3801.00.000", true, "unknown device"},
        {"4.38", true, "unknown device"},
        {"4.3800.00.0000", false, "no Varek device"},
        {"4,3800", false, "no Varek device"},
        {"4.38a0", false, "no Varek device"},
        {"4.1200.01.xxx", false, "no Varek device"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(AutoDetect::IsPartOfArticleNo(QLatin1String(c.text)), c.part) << c.text;
        EXPECT_EQ(AutoDetect::GetDeviceName(QLatin1String(c.text)), QLatin1String(c.name)) << c.text;
    }
}

TEST(AutoDetect, DisableHelpersRespectTheirConditions)
{
    DetectRun run;
    run.detect.InitAutoDetectCmdList({});
    QString cmd, para, family;
    int32_t type = 0;
    // Handing out a request is what counts as sending it. No answer is evaluated in this test, so
    // GetCmd alone moves the counts.
    run.detect.GetCmd(cmd, para, family, type);
    // Handed out once: not yet skipped.
    run.detect.DisableVarekAutoRequests(QLatin1String(GENERIC_VAREK_DEVICE), 0);
    EXPECT_FALSE(run.detect.Cmds()[1].bDone);
    // Both calls use an index beyond the list's ends, which must neither change an entry nor read
    // past them.
    run.detect.DisableMoreRequests4Cmd({}, 99);  // outside the list: nothing
    run.detect.DisableMoreRequests4Cmd({}, -1);
    run.detect.GetCmd(cmd, para, family, type);
    // The second hand-out uses up the request's two tries. Only now do the skips that refer to
    // entry 0 take effect.
    EXPECT_TRUE(run.detect.Cmds()[0].bDone);
    // An empty family skips every maker's request, the compact station's too.
    run.detect.DisableVarekAutoRequests({}, 0);
    for (int i : {1, 2, 3, 4, 5, 9})
        EXPECT_TRUE(run.detect.Cmds()[size_t(i)].bDone) << i;
    // The Modbus requests are not the maker's own, so a device that ignores SV can still be found
    // through them.
    EXPECT_FALSE(run.detect.Cmds()[6].bDone);
    run.detect.DisableVarekTACmds({}, 0);
    // Skipping the TA requests also closes the Modbus article number request, which asks for the
    // same value.
    EXPECT_TRUE(run.detect.Cmds()[6].bDone);
    EXPECT_EQ(run.detect.MoreAutoDetectCmds2Process(), 1);
    run.detect.SetModbusSlaveAddr4AutoDetect(QStringLiteral("247"));
    // 247 is F7 in hexadecimal (15 * 16 + 7). The version request is aimed this way at the address
    // that answered the article number request.
    EXPECT_EQ(run.detect.Cmds()[7].sCmd, QStringLiteral("F7;AFCD;03;02;;"));
    run.detect.SetModbusSlaveAddr4AutoDetect(QStringLiteral("x"));
    // Text that is no number falls back to slave 1, as it does for a start ID, and replaces the
    // address set before.
    EXPECT_EQ(run.detect.Cmds()[7].sCmd, QStringLiteral("01;AFCD;03;02;;"));
}
