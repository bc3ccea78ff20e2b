/*
 * Checks how the channels of a Modbus RTU device are turned into a gapless list of register
 * ranges, and how that list is printed as a table with sizes and transmission times. The tests
 * fill a channel list by hand and ask for device 1. Expected values cover gaps, shared addresses,
 * channels that must be left out and the upper end of the address space.
 */
#include "logger/editor/VkrModbusRegMap.h"

#include "VkrEditorFixtures.h"

#include <gtest/gtest.h>

namespace {

// Makes a channel that belongs in the map: a MEAN channel on the common-sensor input, by default
// on device 1, the index the tests ask for. A test that wants a channel left out changes one of
// these properties afterwards.
ChannelDesc_t RegChannel(const QString &name, uint16_t addr, uint8_t type, uint8_t device = 1)
{
    ChannelDesc_t c = TestChannel(enChType_MEAN, device, name, enAdcCh_COMMON_SENSOR);
    c.uModbusRTU_RegAddr = addr;
    c.uModbusRTU_DataType = type;
    return c;
}

const DeviceDesc_t ModbusSensor = TestDevice(enDevType_CommonSensor, COM1, enCI_MODBUS_RTU);
const QString DEU = QStringLiteral("DEU");

// Keeps first register and register count only; names are checked separately.
std::vector<std::pair<int, int>> Ranges(const tMODBUS_RegMap &map)
{
    std::vector<std::pair<int, int>> r;
    for (const tMODBUS_RegMapEntry &e : map)
        r.emplace_back(e.uRegAddr, e.uNumRegs);
    return r;
}

}  // namespace

// The FLOAT at 100 covers registers 100 and 101, and the next channel starts at 104, so 102 and
// 103 become two fillers of one register each. Two channels share 104: slot 1 comes first and
// supplies both name and length, so the DOUBLE in slot 2 does not widen the range.
TEST(VkrModbusRegMap, GapsBecomeOneRegisterFillersAndTheFirstChannelNamesAnAddress)
{
    tChannelDescList l{};
    l[0] = RegChannel(QStringLiteral("Strahlung"), 100, enVKR_MDB_Type_FLOAT);
    l[1] = RegChannel(QStringLiteral("Status"), 104, enVKR_MDB_Type_U16);
    l[2] = RegChannel(QStringLiteral("Doppelt"), 104, enVKR_MDB_Type_DOUBLE);
    // Not in the block: derived, another device, a free slot.
    l[3] = RegChannel(QStringLiteral("Strahlung_MAX"), 90, enVKR_MDB_Type_U16);
    l[3].uChType = enChType_MAX;
    l[3].uChDescIndex = 0;
    l[4] = RegChannel(QStringLiteral("Fremd"), 110, enVKR_MDB_Type_U16, 2);
    l[5] = RegChannel(QStringLiteral("Frei"), 120, enVKR_MDB_Type_U16);
    l[5].uChType = enChType_NONE;

    // A wrongly included channel would show in the ranges: address 90 would start the block
    // earlier, 110 and 120 would extend it beyond 104.
    const tMODBUS_RegMap map = GenModbusRegMap(l, ModbusSensor, 1, DEU);
    EXPECT_EQ(Ranges(map), (std::vector<std::pair<int, int>>{{100, 2}, {102, 1}, {103, 1}, {104, 1}}));
    // Names are padded with blanks to 16 characters, fillers included. The English name below ends
    // in "e" because TestChannel appends it.
    EXPECT_EQ(map[0].sName, QStringLiteral("Strahlung       "));
    EXPECT_EQ(map[1].sName, QStringLiteral("Dummy           "));
    EXPECT_EQ(map[3].sName, QStringLiteral("Status          "));
    EXPECT_EQ(GenModbusRegMap(l, ModbusSensor, 1, QStringLiteral("ENG"))[0].sName, QStringLiteral("Strahlunge      "));

    DeviceDesc_t varek = ModbusSensor;
    varek.uInterpreterTyp = enCI_VAREK;
    // A different interpreter or a device without channels gives an empty map.
    EXPECT_TRUE(GenModbusRegMap(l, varek, 1, DEU).empty());
    EXPECT_TRUE(GenModbusRegMap(l, ModbusSensor, 3, DEU).empty());
}

// 65535 is the highest 16-bit address, yet the FLOAT there still counts two registers, so the
// block ends at 65537. An address counter of 16 bits would wrap to 0 and never get there.
TEST(VkrModbusRegMap, BlockEndingAtTheLastRegisterEnds)
{
    tChannelDescList l{};
    l[0] = RegChannel(QStringLiteral("A"), 65533, enVKR_MDB_Type_U16);
    l[1] = RegChannel(QStringLiteral("B"), 65535, enVKR_MDB_Type_FLOAT);
    EXPECT_EQ(Ranges(GenModbusRegMap(l, ModbusSensor, 1, DEU)),
              (std::vector<std::pair<int, int>>{{65533, 1}, {65534, 1}, {65535, 2}}));
}

// The times correspond to 10 bits per byte: at 9600 baud 4 bytes take 40 / 9600 s = 4.167 ms. The
// total is 5 + 4 + 2 + 2 + 2 = 15 bytes, or 15.625 ms, computed from the bytes; adding the rounded
// rows would give 15.624.
TEST(VkrModbusRegMap, InfoBoxListsEveryRangeWithBytesAndTimes)
{
    tVKR_GeneralSettings genSett;
    genSett.iCOM1_Baudrate_Index = enCOM1_BR_9600;
    tChannelDescList l{};
    l[0] = RegChannel(QStringLiteral("Strahlung"), 100, enVKR_MDB_Type_FLOAT);
    l[1] = RegChannel(QStringLiteral("Status"), 104, enVKR_MDB_Type_U16);
    const QStringList expected{
        QStringLiteral("Kanal             Registeradresse    Groesse   Uebertragungszeit"),
        QString(64, QLatin1Char('-')),
        QStringLiteral("Header/CRC                           5Byte(s)     5.208ms"),
        QStringLiteral("Strahlung                     100    4Byte(s)     4.167ms"),
        QStringLiteral("Dummy                         102    2Byte(s)     2.083ms"),
        QStringLiteral("Dummy                         103    2Byte(s)     2.083ms"),
        QStringLiteral("Status                        104    2Byte(s)     2.083ms"),
        QString(64, QLatin1Char('-')),
        QStringLiteral("Gesamt                              15Byte(s)    15.625ms"),
    };
    EXPECT_EQ(ModbusRegMapInfoLines(genSett, l, ModbusSensor, 1, DEU), expected);

    const QStringList empty = ModbusRegMapInfoLines(genSett, tChannelDescList{}, ModbusSensor, 1,
                                                    QStringLiteral("ENG"));
    // Without channels the heading, two rules, the Header/CRC row and the total remain. ASSERT
    // stops the test here, because the next lines index up to 4.
    ASSERT_EQ(empty.size(), 5);
    EXPECT_EQ(empty[0], QStringLiteral("Channel           register addr.     Size      Transmission time"));
    EXPECT_EQ(empty[4], QStringLiteral("Total                                5Byte(s)     5.208ms"));
}
