/*
 * Checks which terminals light up, and with which label, for a chosen channel, a chosen device or
 * neither. A test fills the channel, device and general settings of a Lists object and asks
 * marks(channel, device) for the result, where -1 stands for nothing chosen. ExpectMarks then
 * compares the whole terminal strip, so a mark too many fails just like a missing one. The supply
 * of the COM ports is also checked through IsSensVoltFor_COM_conf, which has to agree with the
 * marks on terminals 32 and 33.
 */
#include "logger/editor/VkrTerminalMarks.h"

#include "logger/model/TConfigState.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Terminal -> (mark, label); every terminal not listed must be unmarked and unlabelled.
using Expected = std::map<int, std::pair<int, const char *>>;

// Walks all terminals from 1 to VKR_NUM_TERMINALS, since terminal numbers start at 1. A terminal
// absent from the map is compared with enTerminal_NONE and an empty label, which is why an empty
// map means that nothing at all is marked. The EXPECT macros let the loop run on, so one failure
// lists all wrong terminals together with the text in what.
void ExpectMarks(const TTerminalMarks &marks, const Expected &expected, const char *what)
{
    for (int t = 1; t <= VKR_NUM_TERMINALS; ++t) {
        const auto it = expected.find(t);
        const int mark = it == expected.end() ? enTerminal_NONE : it->second.first;
        const QString label = it == expected.end() ? QString() : QString::fromLatin1(it->second.second);
        EXPECT_EQ(marks.mark(t), mark) << what << ": terminal " << t;
        EXPECT_EQ(marks.label(t), label) << what << ": terminal " << t;
    }
}

// Holds the three inputs of ComputeTerminalMarks. Tests may change them between two calls of
// marks(), because each call computes the result afresh.
struct Lists {
    tChannelDescList channels;
    tDeviceDescList devices;
    tVKR_GeneralSettings gen;

    Lists()
    {
        DeInitChDescList(channels);
        DeInitDevDescList(devices);
        // Set after the reset calls so that it stands whatever they leave behind. channel() uses
        // device 0 by default, so its channels belong to the logger itself unless a test names
        // another device.
        devices[0].uDevType = enDevType_UNIVERSALLOGGER;
    }
    // Puts a channel into use and returns a reference into the list, so that a test can go on to
    // set the supply in the same statement. The type has to differ from enChType_NONE, because a
    // slot of that type counts as free and marks nothing.
    ChannelDesc_t &channel(int i, uint8_t input, uint8_t device = 0)
    {
        ChannelDesc_t &ch = channels[static_cast<std::size_t>(i)];
        ch.uChType = enChType_MEAN;
        ch.uAdcChannel = input;
        ch.uDevDescIndex = device;
        return ch;
    }
    DeviceDesc_t &device(int i, uint8_t type, uint8_t port, uint8_t portType)
    {
        DeviceDesc_t &dev = devices[static_cast<std::size_t>(i)];
        dev.uDevType = type;
        dev.uComPortNo = port;
        dev.uComPortTyp = portType;
        return dev;
    }
    TTerminalMarks marks(int ch, int dev) const { return ComputeTerminalMarks(ch, dev, &channels, &devices, &gen); }
};

// Short names that keep the expectation tables readable: S for a signal terminal, P for a supply
// terminal.
constexpr int S = enTerminal_SIGNAL;
constexpr int P = enTerminal_SUPPLY;

}  // namespace

TEST(VkrTerminalMarks, AChannelMarksItsInputTerminals)
{
    struct Case {
        uint8_t input;
        Expected expected;
    };
    const Case cases[] = {
        {enAdcCh_extADC_0, {{9, {S, "A"}}, {10, {S, "a"}}, {11, {S, "e"}}, {12, {S, "E"}}}},
        {enAdcCh_extADC_3, {{24, {S, "IN+"}}, {25, {S, "IN-"}}}},
        {enAdcCh_extADC_4, {{13, {S, "IN+"}}, {14, {S, "IN-"}}}},
        {enAdcCh_NS1, {{50, {S, "IN+"}}, {51, {S, "IN-"}}}},
        {enAdcCh_NS2, {{48, {S, "IN+"}}, {49, {S, "IN-"}}}},
        {enAdcCh_SyncSer1, {{30, {S, "CLK"}}, {31, {S, "DI"}}}},
        {enAdcCh_SyncSer2, {{28, {S, "CLK"}}, {29, {S, "DI"}}}},
        {enAdcCh_extADC_Temp, {}},
        {enAdcCh_FORMULA_RPN, {}},
    };
    for (const Case &c : cases) {
        // A fresh set for each case, so that slot 4 is the one channel in use. The last two inputs
        // have no terminals of their own and expect an empty map.
        Lists l;
        l.channel(4, c.input);
        ExpectMarks(l.marks(4, -1), c.expected, qPrintable(QString::number(c.input)));
    }
}

TEST(VkrTerminalMarks, InputTwoWithSwitchedFiveVoltsMarksSignalAndSupply)
{
    Lists l;
    l.channel(0, enAdcCh_extADC_1).uSensorSupply = enChSensSupply_Sw_5V;
    ExpectMarks(l.marks(0, -1), {{16, {S, "IN+"}}, {17, {S, "IN-"}}, {15, {P, "5V"}}, {18, {P, "GND"}}}, "input 2");
}

TEST(VkrTerminalMarks, ARootNodeMarksOnlyTheSuppliesOfAllChannels)
{
    Lists l;
    l.channel(0, enAdcCh_extADC_1).uSensorSupply = enChSensSupply_Sw_5V;
    l.channel(1, enAdcCh_extADC_2).uSensorSupply = enChSensSupply_3_3V;
    l.channel(2, enAdcCh_extADC_3);  // no supply
    l.channel(3, enAdcCh_extADC_4).uSensorSupply = enChSensSupply_5V;  // this input has 12 V only
    // Channel 0 would mark its signal terminals 16 and 17 if it were chosen, but at the root just
    // its supply pair 15 and 18 remains. Channel 2 adds nothing, and channel 3 gets 12 V on 7 and
    // 8 although 5 V is set.
    ExpectMarks(l.marks(-1, -1),
                {{15, {P, "5V"}}, {18, {P, "GND"}}, {19, {P, "3,3V"}}, {22, {P, "GND"}}, {7, {P, "12V"}}, {8, {P, "GND"}}},
                "root");
}

TEST(VkrTerminalMarks, ASensorDeviceMarksItsPortByPortType)
{
    // The expected flag halfDuplex belongs to COM2 alone: half duplex on COM1 leaves it false. A
    // port type of none, or the USB port, gives no marks.
    struct Case {
        uint8_t port;
        uint8_t portType;
        Expected expected;
        bool halfDuplex;
    };
    const Case cases[] = {
        {COM1, enCOM_TYPE_HALF_DUPLEX, {{41, {S, "D+"}}, {42, {S, "D-"}}, {43, {S, "GND"}}}, false},
        {COM1, enCOM_TYPE_FULL_DUPLEX_SENDER_OFF,
         {{39, {S, "RX+"}}, {40, {S, "RX-"}}, {41, {S, "TX+"}}, {42, {S, "TX-"}}, {43, {S, "GND"}}}, false},
        {COM2, enCOM_TYPE_HALF_DUPLEX, {{34, {S, "D+"}}, {35, {S, "D-"}}, {38, {S, "GND"}}}, true},
        {COM2, enCOM_TYPE_FULL_DUPLEX,
         {{34, {S, "RX+"}}, {35, {S, "RX-"}}, {36, {S, "TX+"}}, {37, {S, "TX-"}}, {38, {S, "GND"}}}, false},
        {COM2, enCOM_TYPE_NONE, {}, false},
        {USB_COM, enCOM_TYPE_HALF_DUPLEX, {}, false},
    };
    for (const Case &c : cases) {
        Lists l;
        l.device(2, enDevType_CommonSensor, c.port, c.portType);
        const TTerminalMarks marks = l.marks(-1, 2);
        const QString what = QStringLiteral("port %1 type %2").arg(c.port).arg(c.portType);
        ExpectMarks(marks, c.expected, qPrintable(what));
        EXPECT_EQ(marks.bCOM2_HalfDuplex, c.halfDuplex) << qPrintable(what);
    }
}

TEST(VkrTerminalMarks, TheComSupplyComesWithASuppliedSensorOrTheGeneralSettings)
{
    Lists l;
    l.device(2, enDevType_CommonSensor, COM2, enCOM_TYPE_HALF_DUPLEX);
    l.channel(7, enAdcCh_COMMON_SENSOR, 2);
    EXPECT_FALSE(IsSensVoltFor_COM_conf(&l.channels, &l.devices, &l.gen));
    // A channel on the common sensor input has no terminals of its own and shows the port of its
    // device, here COM2 of device 2.
    ExpectMarks(l.marks(7, -1), {{34, {S, "D+"}}, {35, {S, "D-"}}, {38, {S, "GND"}}}, "no supply");

    l.channels[7].uSensorSupply = enChSensSupply_Sw_12V;
    EXPECT_TRUE(IsSensVoltFor_COM_conf(&l.channels, &l.devices, &l.gen));
    const Expected supplied{{34, {S, "D+"}}, {35, {S, "D-"}}, {38, {S, "GND"}}, {32, {P, "12V"}}, {33, {P, "GND"}}};
    ExpectMarks(l.marks(7, -1), supplied, "channel");
    // The supply is set on channel 7, yet the node of device 2 shows 32 and 33 as well, because
    // the channel refers to that device.
    ExpectMarks(l.marks(-1, 2), supplied, "device");

    Lists g;
    g.gen.uSensorSupply = enChSensSupply_12V;
    // The general settings are enough by themselves. Null lists are accepted here, and with all
    // three pointers null the answer is false.
    EXPECT_TRUE(IsSensVoltFor_COM_conf(nullptr, nullptr, &g.gen));
    EXPECT_FALSE(IsSensVoltFor_COM_conf(nullptr, nullptr, nullptr));
}

TEST(VkrTerminalMarks, InputSeventeenCountsOnlyForASensorDevice)
{
    Lists l;
    l.device(2, enDevType_CmdInt, COM1, enCOM_TYPE_HALF_DUPLEX);
    l.channel(7, enAdcCh_COMMON_SENSOR, 2).uSensorSupply = enChSensSupply_12V;
    EXPECT_FALSE(IsSensVoltFor_COM_conf(&l.channels, &l.devices, &l.gen));
    // The channel has a 12 V supply and a device with a port, but the device is no sensor, so
    // neither the port nor terminals 32 and 33 are marked.
    ExpectMarks(l.marks(7, -1), {}, "command interpreter");
    // The interpreter's own node still shows its port.
    ExpectMarks(l.marks(-1, 2), {{41, {S, "D+"}}, {42, {S, "D-"}}, {43, {S, "GND"}}}, "its device");
    // A channel of no device (index 10 and up) marks nothing either.
    l.channels[7].uDevDescIndex = MAX_NUM_DEVICES;
    ExpectMarks(l.marks(7, -1), {}, "no device");
}

TEST(VkrTerminalMarks, WithoutListsOnlyTheGeneralSettingsMark)
{
    tVKR_GeneralSettings gen;
    // The extra bit must not disturb the choice of the switch: 0x80 | switch1 marks S1 on 46 and
    // 47 just as the plain value in uTS4_Output marks S2 on 44 and 45.
    gen.uTS2_Output = 0x80 | enTimeSliceOutput_switch1;  // bit 7: shown on the display
    gen.uTS4_Output = enTimeSliceOutput_switch2;
    gen.uSensorSupply = enChSensSupply_Sw_12V;
    ExpectMarks(ComputeTerminalMarks(-1, -1, nullptr, nullptr, &gen),
                {{46, {S, "S1"}}, {47, {S, "S1"}}, {44, {S, "S2"}}, {45, {S, "S2"}}, {32, {P, "12V"}}, {33, {P, "GND"}}},
                "general settings");
    ExpectMarks(ComputeTerminalMarks(-1, -1, nullptr, nullptr, nullptr), {}, "nothing");
    // Out-of-range selections mark nothing of their own.
    Lists l;
    ExpectMarks(l.marks(100, -1), {}, "channel 100");
    ExpectMarks(l.marks(-1, 10), {}, "device 10");
}

TEST(VkrTerminalMarks, AFreeSlotsStaleInputAndSupplyMarkNothing)
{
    Lists l;
    l.channel(5, enAdcCh_extADC_1).uSensorSupply = enChSensSupply_Sw_5V;
    l.channel(6, enAdcCh_extADC_4).uSensorSupply = enChSensSupply_12V;
    l.device(1, enDevType_CommonSensor, COM1, enCOM_TYPE_HALF_DUPLEX);
    l.channel(7, enAdcCh_COMMON_SENSOR, 1).uSensorSupply = enChSensSupply_12V;
    // Freed after input, device and supply were filled in, so the old values are still in the
    // records and just the type says that the slots are free.
    for (int i : {5, 6, 7})
        l.channels[static_cast<std::size_t>(i)].uChType = enChType_NONE;
    ExpectMarks(l.marks(-1, -1), {}, "root");
    ExpectMarks(l.marks(5, -1), {}, "free slot chosen");
    EXPECT_FALSE(IsSensVoltFor_COM_conf(&l.channels, &l.devices, &l.gen));
    // The device itself is still in use and shows its port. Terminals 32 and 33 stay unmarked,
    // because the supply of the freed channel 7 no longer counts.
    ExpectMarks(l.marks(-1, 1), {{41, {S, "D+"}}, {42, {S, "D-"}}, {43, {S, "GND"}}}, "sensor device");
}
