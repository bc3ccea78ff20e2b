/*
 * Feeds configurations to CheckConfig and compares the complete list of German messages, so a
 * missing, an extra and a misplaced line fail alike. Work starts from CleanConfig, which yields no
 * message; a case then changes some fields and names the lines that must follow. Helpers add wind
 * pairs, sensors and derived channels where a rule needs more than one channel. Further tests fix
 * the order of the lines and the effect of the language marker, and call the unit conversion
 * directly.
 */
#include "logger/editor/VkrConfigCheck.h"

#include "VkrEditorFixtures.h"

#include "logger/model/VkrCfgReader.h"
#include "logger/model/VkrDescHelpers.h"
#include "support/TestPaths.h"

#include <QDir>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>

// Readable failures: the lines as text, one per row.
void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
// Both overloads have to stay in the global namespace, where QString lives: gtest finds PrintTo by
// argument-dependent lookup, which would not see them inside the unnamed namespace.
void PrintTo(const QStringList &l, std::ostream *os)
{
    for (const QString &s : l)
        *os << "\n  " << s.toStdString();
}

namespace {

const QString kDeu = QStringLiteral("DEU");

// A channel on the logger itself that keeps every rule: archived in archive 1, active.
ChannelDesc_t UsedChannel(const char *name, uint8_t type = enChType_MEAN)
{
    ChannelDesc_t ch = TestChannel(type, 0, QString::fromUtf8(name));
    ch.uArchIndex = 1;
    ch.uArchiving = 1;
    ch.uActive = 1;
    ch.uCalcInt = 10;  // 5min
    ch.uMeasInt = 2;
    return ch;
}

DeviceDesc_t Device(uint8_t type, uint8_t port, uint8_t busId = 0, const char *desc = "")
{
    DeviceDesc_t dev = TestDevice(type, port);
    dev.uBusID = busId;
    // Copies at most the size of the field, so a longer text is cut; a text that fills the field
    // gets no terminating zero.
    std::memcpy(dev.uDescStr.data(), desc, std::min(std::strlen(desc), dev.uDescStr.size()));
    return dev;
}

// The logger in slot 0 and one clean channel "Temp" in slot 0.
TVkrConfig CleanConfig()
{
    // The general settings keep their defaults, which already satisfy the mm rule.
    TVkrConfig cfg;
    cfg.devices[0] = Device(enDevType_UNIVERSALLOGGER, COM_NONE);
    cfg.channels[0] = UsedChannel("Temp");
    return cfg;
}

// Starts as a full copy, so digits, active and archiving flags agree with the base until a test
// changes one. Archive number, device and English name are inherited too. The base must be
// complete before the call, since later changes to it do not reach the copy.
ChannelDesc_t Derived(const ChannelDesc_t &base, uint8_t type, uint8_t baseIndex, const char *name)
{
    ChannelDesc_t ch = base;
    SetChName_ger(&ch, QString::fromUtf8(name));
    ch.uChType = type;
    ch.uChDescIndex = baseIndex;
    return ch;
}

// Wind speed in slot 1, vectorial wind direction in slot 2 linked to it, MAX of the direction in 3.
void AddWindPair(TVkrConfig &cfg)
{
    // WR is linked to WG and has a MAX, while WG has no extremes. Added as it is, the pair
    // therefore gives one line about WG; the line goes away when WG gets its MIN and MAX or when
    // WR no longer links to it.
    ChannelDesc_t ws = UsedChannel("WG");
    ws.uTX83_Type_Index = enTX83_TypeID_WG;
    ChannelDesc_t wd = UsedChannel("WR", enChType_VECT);
    wd.uTX83_Type_Index = enTX83_TypeID_WR;
    wd.uCh_WD_WS_DescIndex = 1;
    cfg.channels[1] = ws;
    cfg.channels[2] = wd;
    cfg.channels[3] = Derived(wd, enChType_MAX, 2, "WRmax");
}

// A sensor in device slot d on the port with one channel in slot d.
void AddSensor(TVkrConfig &cfg, int d, uint8_t port, uint8_t timeout, uint8_t measInt)
{
    // Device and channel share the number d, so d must not be 0, where the logger and Temp are.
    cfg.devices[d] = Device(enDevType_CommonSensor, port, static_cast<uint8_t>(d), "S");
    cfg.devices[d].uTimeout = timeout;
    cfg.channels[d] = UsedChannel("S1");
    cfg.channels[d].uDevDescIndex = static_cast<uint8_t>(d);
    cfg.channels[d].uMeasInt = measInt;
}

// The change is applied to a clean configuration; empty lines mean that the change is allowed.
struct TRuleCase {
    const char *name;
    std::function<void(TVkrConfig &)> change;
    QStringList lines;
};

}  // namespace

TEST(VkrConfigCheck, TheFactoryConfigurationKeepsEveryRule)
{
    TVkrConfig cfg;
    const QString file = QDir(TestDataDir()).filePath(QStringLiteral("../../data/StdConfig.cfg"));
    ASSERT_EQ(GetDevChaDescListsFromIniString(&cfg.devices, &cfg.channels, file, cfg.genSett), 0);
    EXPECT_EQ(CheckConfig(cfg, kDeu), QStringList());
    EXPECT_EQ(CheckConfig(CleanConfig(), kDeu), QStringList());
}

TEST(VkrConfigCheck, EachRuleGivesItsLine)
{
    // The channel as the messages print it: name, five spaces, then device and slot. An index
    // beyond the device slots drops the device part, as the case with index 10 shows.
    const QString temp = QStringLiteral("\"Temp     (VKR, Channel0)\"");
    const TRuleCase cases[] = {
        // Numbers up to 32 are allowed: 0 is every new channel's until the archives are numbered.
        {"archive number 33", [](TVkrConfig &c) { c.channels[0].uArchIndex = 33; },
         {"Der Kanal " + temp + " besitzt einen ungültigen Archivindex (\"uArchIndex\")!"}},
        {"archive number 254", [](TVkrConfig &c) { c.channels[0].uArchIndex = 254; },
         {"Der Kanal " + temp + " besitzt einen ungültigen Archivindex (\"uArchIndex\")!"}},
        {"archive number 0", [](TVkrConfig &c) { c.channels[0].uArchIndex = 0; }, {}},
        {"archive number 17", [](TVkrConfig &c) { c.channels[0].uArchIndex = 17; }, {}},
        {"archive number 32", [](TVkrConfig &c) { c.channels[0].uArchIndex = 32; }, {}},
        // The text writer gives every channel in no archive 255.
        {"in no archive", [](TVkrConfig &c) { c.channels[0].uArchIndex = 255; }, {}},
        {"device index 10", [](TVkrConfig &c) { c.channels[0].uDevDescIndex = 10; },
         {"Der Kanal \"Temp     (Channel0)\" ist mit einem ungültigen Gerät verbunden (\"uDevDescIndex\")!"}},
        {"telegram output as device",
         [](TVkrConfig &c) {
             // Slot 1 is in use, so it is the device type that makes the link invalid. For such a
             // device the message lists port, description and bus ID.
             c.devices[1] = Device(enDevType_Tele_mm1, COM1, 7, "Tele");
             c.channels[0].uDevDescIndex = 1;
         },
         {"Der Kanal \"Temp     (COM1, Tele, ID=7, Channel0)\" ist mit einem ungültigen Gerät verbunden "
          "(\"uDevDescIndex\")!"}},
        {"free device slot", [](TVkrConfig &c) { c.channels[0].uDevDescIndex = 4; },
         {"Der Kanal \"Temp     (VKR, Channel0)\" ist mit einem ungültigen Gerät verbunden (\"uDevDescIndex\")!"}},
        {"sensor device", [](TVkrConfig &c) {
             c.devices[1] = Device(enDevType_CommonSensor, COM2, 3, "WS");
             c.channels[0].uDevDescIndex = 1;
         }, {}},
        {"wind link to a non-wind channel",
         [](TVkrConfig &c) {
             AddWindPair(c);
             // Temp in slot 0 is in use but is no wind speed. The link is reported twice, once for
             // its wrong target and once because the direction lacks a speed.
             c.channels[2].uCh_WD_WS_DescIndex = 0;
         },
         {"Der Kanal \"WR     (VKR, Channel2)\" ist mit einem ungültigen Kanal verbunden (\"uCh_WD_WS_DescIndex\")!",
          "Der Kanal \"WR     (VKR, Channel2)\" vom Typ Windrichtung ist nicht mit einer Windgeschwindigkeit "
          "verbunden (\"uCh_WD_WS_DescIndex\")!"}},
        {"wind direction linked to itself",
         [](TVkrConfig &c) {
             AddWindPair(c);
             c.channels[3] = ChannelDesc_t{};
             c.channels[2].uCh_WD_WS_DescIndex = 2;
         },
         {"Der Kanal \"WR     (VKR, Channel2)\" ist mit einem ungültigen Kanal verbunden (\"uCh_WD_WS_DescIndex\")!",
          "Der Kanal \"WR     (VKR, Channel2)\" vom Typ Windrichtung ist nicht mit einer Windgeschwindigkeit "
          "verbunden (\"uCh_WD_WS_DescIndex\")!"}},
        {"wind link on a non-wind channel", [](TVkrConfig &c) {
             AddWindPair(c);
             // Temp is no wind direction, so having the link at all is wrong. WR still links to
             // WG, hence the second line about the missing extremes.
             c.channels[0].uCh_WD_WS_DescIndex = 1;
         },
         {"Der Kanal " + temp + " ist mit einem ungültigen Kanal verbunden (\"uCh_WD_WS_DescIndex\")!",
          "Der Kanal \"WG     (VKR, Channel1)\" besitzt keine Extremwerte!"}},
        {"active wind direction unlinked",
         [](TVkrConfig &c) {
             AddWindPair(c);
             // 255 means no link, so no wrong target is reported, only that the active direction
             // lacks a speed.
             c.channels[2].uCh_WD_WS_DescIndex = 255;
         },
         {"Der Kanal \"WR     (VKR, Channel2)\" vom Typ Windrichtung ist nicht mit einer Windgeschwindigkeit "
          "verbunden (\"uCh_WD_WS_DescIndex\")!"}},
        {"inactive wind direction unlinked",
         [](TVkrConfig &c) {
             AddWindPair(c);
             // The MAX copy is still active, so with its base switched off it would add a line
             // about differing active flags. The slot is freed to leave the inactive direction
             // alone.
             c.channels[3] = ChannelDesc_t{};
             c.channels[2].uCh_WD_WS_DescIndex = 255;
             c.channels[2].uActive = 0;
         },
         {}},
        {"linked to itself", [](TVkrConfig &c) { c.channels[0].uChDescIndex = 0; },
         {"Der Kanal " + temp + " ist mit einem ungültigen Kanal verbunden (\"uChDescIndex\")!"}},
        {"linked to a free slot", [](TVkrConfig &c) { c.channels[0].uChDescIndex = 99; },
         {"Der Kanal " + temp + " ist mit einem ungültigen Kanal verbunden (\"uChDescIndex\")!"}},
        {"units that do not convert",
         [](TVkrConfig &c) {
             c.channels[0].uTeleInput_TX83_Unit_Index = enTX83_UnitID_hPa;
             c.channels[0].uTX83_Unit_Index = enTX83_UnitID_mps;
         },
         {"Die Umrechnung der Einheiten für den Kanal " + temp + " von \"hPa\" nach \"m/s\" ist nicht möglich!"}},
        {"output unit beyond the table",
         [](TVkrConfig &c) {
             c.channels[0].uTeleInput_TX83_Unit_Index = enTX83_UnitID_hPa;
             // 70 has no unit name, so the message prints the number.
             c.channels[0].uTX83_Unit_Index = 70;
         },
         {"Die Umrechnung der Einheiten für den Kanal " + temp + " von \"hPa\" nach \"70\" ist nicht möglich!"}},
        {"units through an intermediate",
         [](TVkrConfig &c) {
             c.channels[0].uTeleInput_TX83_Unit_Index = enTX83_UnitID_km_p_hour;
             c.channels[0].uTX83_Unit_Index = enTX83_UnitID_Knots;
         },
         {}},
        {"wind speed without extremes", [](TVkrConfig &c) { AddWindPair(c); },
         {"Der Kanal \"WG     (VKR, Channel1)\" besitzt keine Extremwerte!"}},
        {"wind speed with extremes",
         [](TVkrConfig &c) {
             AddWindPair(c);
             // Both are copies of WG and so agree with their base; with them the line of the case
             // before disappears.
             c.channels[4] = Derived(c.channels[1], enChType_MAX, 1, "WGmax");
             c.channels[5] = Derived(c.channels[1], enChType_MIN, 1, "WGmin");
         },
         {}},
        // Timeouts count in steps of 20 ms; measuring interval 3 is 2 s.
        {"two COM1 sensors as long as the shortest interval",
         [](TVkrConfig &c) {
             // The timeouts of a port are added up: 50 steps are 1000 ms, two sensors make 2000
             // ms, and the shortest interval is the 2 s of the first. Equality is already
             // reported. The COM2 cases below show the border: 99 steps are 1980 ms and pass, 100
             // steps are 2000 ms and do not.
             AddSensor(c, 1, COM1, 50, 3);
             AddSensor(c, 2, COM1, 50, 8);
         },
         {"Die Timeouts aller Kanäle an COM1 \"2000ms\" ist länger als das kleinste Messintervall eines Kanals "
          "für COM1 \"2000ms\""}},
        {"COM2 sensor shorter than the interval", [](TVkrConfig &c) { AddSensor(c, 1, COM2, 99, 3); }, {}},
        {"COM2 sensor longer than the interval", [](TVkrConfig &c) { AddSensor(c, 1, COM2, 100, 3); },
         {"Die Timeouts aller Kanäle an COM2 \"2000ms\" ist länger als das kleinste Messintervall eines Kanals "
          "für COM2 \"2000ms\""}},
        {"sensors on both ports without measuring interval",
         [](TVkrConfig &c) {
             // 255 steps make 5100 ms, yet no line appears, because the codes 25 and 200 give no
             // measuring interval to compare with.
             AddSensor(c, 1, COM1, 255, 25);
             AddSensor(c, 2, COM2, 255, 200);
         },
         {}},
        {"mean archive without archived channel",
         [](TVkrConfig &c) {
             c.channels[1] = UsedChannel("P");
             c.channels[2] = UsedChannel("Q");
             for (int i : {1, 2}) {
                 c.channels[i].uArchIndex = 3;
                 c.channels[i].uArchiving = 0;
             }
             // Temp keeps archive 1 filled, so only archive 3 is reported. P stays at 5min and Q
             // gets code 17; the message shows Q's 60min.
             c.channels[2].uCalcInt = 17;
         },
         {"Das Archiv \"ARCH_AV3 (60min)\" besitzt keine zu archivierenden Kanäle. Dies führt zu Fehlern mit "
          "dem Programm Lorix!"}},
        {"extreme archive without archived channel, interval beyond the table",
         [](TVkrConfig &c) {
             // With archive number 2 Tmax is alone in its extreme archive. Switching off its
             // archiving then breaks two rules: it differs from the base and it leaves the archive
             // without an archived channel. Code 30 has no interval text and prints as a question
             // mark.
             c.channels[1] = Derived(c.channels[0], enChType_MAX, 0, "Tmax");
             c.channels[1].uArchIndex = 2;
             c.channels[1].uCalcInt = 30;
             c.channels[1].uArchiving = 0;
         },
         {"Der Kanal \"Tmax     (VKR, Channel1)\" besitzt ein anderes \"Archivierung\" Attribut als der Basiskanal!",
          "Das Archiv \"ARCH_EX2 (?min)\" besitzt keine zu archivierenden Kanäle. Dies führt zu Fehlern mit dem "
          "Programm Lorix!"}},
        {"mm word other than the factory one", [](TVkrConfig &c) { c.genSett.uPara_mm_CFG = 810315; },
         {"Die Einstellung für \"mm\" ist nicht kompatibel mit Lorix!"}},
    };
    for (const TRuleCase &c : cases) {
        SCOPED_TRACE(c.name);
        TVkrConfig cfg = CleanConfig();
        c.change(cfg);
        EXPECT_EQ(CheckConfig(cfg, kDeu), c.lines);
    }
}

// The compared field is named through a pointer to member, so one body serves all four cases. The
// base gets 0 and both derived channels get 1, which makes just this field differ.
TEST(VkrConfigCheck, ADerivedChannelIsComparedWithItsBaseFieldByField)
{
    struct TCase {
        uint8_t ChannelDesc_t::*field;
        const char *text;
    } cases[] = {
        {&ChannelDesc_t::uTotDigits, "wird mit einer anderen Anzahl Stellen formatiert als der Basiskanal!"},
        {&ChannelDesc_t::uPostDigits, "wird mit einer anderen Anzahl Nachkommastellen formatiert als der Basiskanal!"},
        {&ChannelDesc_t::uActive, "besitzt ein anderes \"aktiv\" Attribut als der Basiskanal!"},
        {&ChannelDesc_t::uArchiving, "besitzt ein anderes \"Archivierung\" Attribut als der Basiskanal!"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.text);
        TVkrConfig cfg = CleanConfig();
        // Keeps the mean-value archive archived when the base is not.
        cfg.channels[1] = UsedChannel("P");
        cfg.channels[5] = Derived(cfg.channels[0], enChType_MIN, 0, "Tmin");
        cfg.channels[6] = Derived(cfg.channels[0], enChType_MAX, 0, "Tmax");
        cfg.channels[0].*c.field = 0;
        cfg.channels[5].*c.field = 1;
        cfg.channels[6].*c.field = 1;
        // The MAX channel comes first, whatever the slots.
        EXPECT_EQ(CheckConfig(cfg, kDeu),
                  QStringList({QStringLiteral("Der Kanal \"Tmax     (VKR, Channel6)\" ") + QString::fromUtf8(c.text),
                               QStringLiteral("Der Kanal \"Tmin     (VKR, Channel5)\" ") + QString::fromUtf8(c.text)}));
    }
}

// The two lines of channel 0 come before the device line of channel 1, and the differences of Tmax
// from its base follow, digits before archiving. The archive line and the mm setting, which
// concern no single channel, close the list.
TEST(VkrConfigCheck, LinesFollowTheRuleOrderChannelByChannel)
{
    TVkrConfig cfg = CleanConfig();
    cfg.channels[0].uArchIndex = 40;
    cfg.channels[0].uChDescIndex = 0;
    cfg.channels[1] = UsedChannel("Feuchte");
    cfg.channels[1].uDevDescIndex = 12;
    cfg.channels[2] = Derived(cfg.channels[0], enChType_MAX, 0, "Tmax");
    // The copy inherited the invalid archive number 40 from its base. Set back to 1, it adds no
    // index line of its own and forms the extreme archive 1 that is reported.
    cfg.channels[2].uArchIndex = 1;
    cfg.channels[2].uPostDigits = 3;
    cfg.channels[2].uArchiving = 0;
    cfg.genSett.uPara_mm_CFG = 0;
    EXPECT_EQ(CheckConfig(cfg, kDeu),
              QStringList({
                  "Der Kanal \"Temp     (VKR, Channel0)\" besitzt einen ungültigen Archivindex (\"uArchIndex\")!",
                  "Der Kanal \"Temp     (VKR, Channel0)\" ist mit einem ungültigen Kanal verbunden (\"uChDescIndex\")!",
                  "Der Kanal \"Feuchte     (Channel1)\" ist mit einem ungültigen Gerät verbunden (\"uDevDescIndex\")!",
                  "Der Kanal \"Tmax     (VKR, Channel2)\" wird mit einer anderen Anzahl Nachkommastellen formatiert "
                  "als der Basiskanal!",
                  "Der Kanal \"Tmax     (VKR, Channel2)\" besitzt ein anderes \"Archivierung\" Attribut als der "
                  "Basiskanal!",
                  "Das Archiv \"ARCH_EX1 (5min)\" besitzt keine zu archivierenden Kanäle. Dies führt zu Fehlern mit "
                  "dem Programm Lorix!",
                  "Die Einstellung für \"mm\" ist nicht kompatibel mit Lorix!",
              }));
}

TEST(VkrConfigCheck, CaptionsFollowTheLanguageMarker)
{
    TVkrConfig cfg = CleanConfig();
    cfg.channels[0].uChDescIndex = 0;
    // Only the channel name changes to the English one, Tempe; the sentence stays German.
    EXPECT_EQ(CheckConfig(cfg, QStringLiteral("ENG")),
              QStringList({"Der Kanal \"Tempe     (VKR, Channel0)\" ist mit einem ungültigen Kanal verbunden "
                           "(\"uChDescIndex\")!"}));
}

// The value is converted in place. Where no direct row exists the way leads through a shared unit:
// 36 km/h become 10 m/s and then 19.4385 knots, 212 degrees Fahrenheit become 100 Celsius and then
// 373.15 Kelvin.
TEST(VkrConfigCheck, UnitsConvertBothWaysAndThroughACommonUnit)
{
    struct TCase {
        uint8_t from;
        uint8_t to;
        double in;
        double out;
    } cases[] = {
        {enTX83_UnitID_mps, enTX83_UnitID_km_p_hour, 10.0, 36.0},
        {enTX83_UnitID_km_p_hour, enTX83_UnitID_mps, 36.0, 10.0},
        {enTX83_UnitID_degCelsius, enTX83_UnitID_degFahrenheit, 100.0, 212.0},
        {enTX83_UnitID_degFahrenheit, enTX83_UnitID_degCelsius, 212.0, 100.0},
        // Two outputs of one input unit: back to it, then forward.
        {enTX83_UnitID_degFahrenheit, enTX83_UnitID_degKelvin, 212.0, 373.15},
        {enTX83_UnitID_km_p_hour, enTX83_UnitID_Knots, 36.0, 19.4385},
        {enTX83_UnitID_m, enTX83_UnitID_cm, 1.0, 100.0},
        {enTX83_UnitID_hPa, enTX83_UnitID_mbar, 1013.0, 1013.0},
        {enTX83_UnitID_Pa, enTX83_UnitID_mbar, 101300.0, 1013.0},
        // Equal, unknown and out-of-table input units stay as they are.
        {enTX83_UnitID_hPa, enTX83_UnitID_hPa, 5.0, 5.0},
        {enTX83_UnitID_Unknown, enTX83_UnitID_hPa, 5.0, 5.0},
        {67, enTX83_UnitID_hPa, 5.0, 5.0},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.from) << " -> " << int(c.to));
        double value = c.in;
        ASSERT_TRUE(CheckUnitConversion(c.from, c.to, &value));
        // The tolerance grows with the result, about 1 for 1013, and is at least 0.001.
        EXPECT_NEAR(value, c.out, 1e-3 * std::max(1.0, c.out));
        // Without a value pointer the call only answers whether a conversion exists; both forms
        // have to agree.
        EXPECT_TRUE(CheckUnitConversion(c.from, c.to));
    }
}

// Units without a name or row are not treated alike on both sides: Unknown and 67 pass as input
// with the value unchanged, as the test above shows, but Unknown and 70 are refused as output.
TEST(VkrConfigCheck, UnitsWithoutACommonUnitDoNotConvert)
{
    const std::pair<uint8_t, uint8_t> cases[] = {
        {enTX83_UnitID_km_p_hour, enTX83_UnitID_m},     // rows of m/s and mm
        {enTX83_UnitID_mps, enTX83_UnitID_hPa},          // an input unit of the table to another
        {enTX83_UnitID_deg, enTX83_UnitID_mps},          // a unit no row knows
        {enTX83_UnitID_hPa, 70},                         // an output beyond the table
        {enTX83_UnitID_mm_p_min, enTX83_UnitID_Unknown}, // to no unit
    };
    for (const auto &[from, to] : cases) {
        SCOPED_TRACE(testing::Message() << int(from) << " -> " << int(to));
        double value = 1.0;
        EXPECT_FALSE(CheckUnitConversion(from, to, &value));
        EXPECT_FALSE(CheckUnitConversion(from, to));
    }
}
