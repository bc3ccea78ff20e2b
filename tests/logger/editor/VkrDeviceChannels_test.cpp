/*
 * Checks how a device's value becomes a channel in a free slot of the list. The value arrives
 * either as a semicolon-separated German and English text entry or, when register pointers are
 * given, as a pair of Modbus register definitions. Both go through AddCh2ListEnd, which returns 0
 * and fills the slot, or returns -1 and leaves the list alone when no slot is free. Each test
 * starts from its own list and reads the descriptor fields afterwards.
 */
#include "logger/editor/VkrDeviceChannels.h"

#include "VkrEditorFixtures.h"

#include <gtest/gtest.h>

namespace {

// Only the varying parts are parameters. Of the fixed ones, the unit loses its brackets in the
// channel, byte order 7 ends as 3, and the minimum of -40 is stored as -400000000 with scale 7,
// that is -40 times 10^7.
TModbusRTU_RegisterDef Register(uint16_t addr, const QString &name, int32_t mult, uint8_t type, int32_t typeId,
                                int32_t unitId)
{
    TModbusRTU_RegisterDef r;
    r.uRegAddr = addr;
    r.sName = name;
    r.sUnit = QStringLiteral("[W/m²]");
    r.iMultiplikator = mult;
    r.uDataType = type;
    r.sByteOrder = QStringLiteral("7");
    r.iTX83_TypeID = typeId;
    r.iTX83_UnitID = unitId;
    r.dVkrMIN = -40;
    r.dVkrMAX = 85.5;
    return r;
}

}  // namespace

TEST(VkrDeviceChannels, TelegramValueBecomesAnArchivedSensorChannel)
{
    tChannelDescList l{};
    l[0] = TestChannel(enChType_MEAN, 0, QStringLiteral("X"));
    // The German name is the middle of three parts split by $$, the English one is taken whole. 3
    // digits before and 2 after the point give 5 in total, and the upper limit 60 becomes
    // 600000000 at scale 7. Slot 0 is taken, so the channel lands in slot 1.
    ASSERT_EQ(AddCh2ListEnd(l, QStringLiteral("Pre$$Windgeschw.$$Post;[m/s];float;,;;;3;2;1;1;1;0;60;1;"),
                            QStringLiteral("Wind speed;[m/s];float;,;;;3;2;1;1;1;0;60;1;"), 4, 3, nullptr, nullptr,
                            enMeasInt_2s),
              0);
    const ChannelDesc_t &c = l[1];
    EXPECT_EQ(GetChName_ger(&c), QStringLiteral("Windgeschw."));
    EXPECT_EQ(GetChName_eng(&c), QStringLiteral("Wind speed"));
    EXPECT_EQ(GetChUnit_ger(&c), QStringLiteral("m/s"));
    EXPECT_EQ(c.uChType, enChType_MEAN);
    EXPECT_EQ(c.uAdcChannel, enAdcCh_COMMON_SENSOR);
    EXPECT_EQ(c.uDevDescIndex, 3);
    EXPECT_EQ(c.uTeleStartPos, 4);
    EXPECT_EQ(c.uTotDigits, 5);
    EXPECT_EQ(c.uPostDigits, 2);
    EXPECT_EQ(c.uTeleLen, 5);
    EXPECT_EQ(c.uTelePostDotLen, 2);
    EXPECT_EQ(c.uTeleSepChar, ',');
    EXPECT_EQ(c.uTX83_Type_Index, 1);
    EXPECT_EQ(c.uTeleInput_TX83_Unit_Index, 1);
    EXPECT_EQ(c.sMaxVal, 600000000);
    EXPECT_EQ(c.uMaxVal_Scale, 7);
    EXPECT_EQ(c.uMeasInt, enMeasInt_2s);
    EXPECT_EQ(c.uCalcInt, enStoreInt_10min);
    EXPECT_EQ(c.uArchiving, 1);
    EXPECT_EQ(c.uActive, 1);
    EXPECT_EQ(c.sGain_4, 1000000000);
    // 255 stands for no linked channel, since 0 would name a real slot.
    EXPECT_EQ(c.uChDescIndex, 255);
    EXPECT_EQ(c.uCh_WD_WS_DescIndex, 255);
}

TEST(VkrDeviceChannels, TypeAndFormatSetChannelAndTelegramDataType)
{
    struct Case {
        const char *entry;
        uint8_t chType;
        uint8_t teleType;
    };
    // The ninth and tenth fields hold the type and unit numbers. Type 11 gives a counter with unit
    // 9 but not with 8, types 48 to 51 override the int format with a date or time type, and the
    // formats int(bin) and text fall back to float.
    const Case cases[] = {
        {"V;;float;.;;;3;1;24;0;1;0;99;1;", enChType_SYNOP_TAB4680, enVKR_Tele_DataType_FLOAT},
        {"V;;float;.;;;3;1;11;9;1;0;99;1;", enChType_COUNTER_DIFF, enVKR_Tele_DataType_FLOAT},
        {"V;;float;.;;;3;1;11;8;1;0;99;1;", enChType_MEAN, enVKR_Tele_DataType_FLOAT},
        {"V;;int;.;;;3;1;49;0;1;0;99;1;", enChType_MEAN, enVKR_Tele_DataType_Date},
        {"V;;int;.;;;3;1;48;0;1;0;99;1;", enChType_MEAN, enVKR_Tele_DataType_Time},
        {"V;;int;.;;;3;1;51;0;1;0;99;1;", enChType_MEAN, enVKR_Tele_DataType_DateTime},
        {"V;;int;.;;;3;1;50;0;1;0;99;1;", enChType_MEAN, enVKR_Tele_DataType_TimeDate},
        {"V;;int;.;;;3;1;3;0;1;0;99;1;", enChType_MEAN, enVKR_Tele_DataType_INT},
        {"V;;int(hex);.;;;3;1;3;0;1;0;99;1;", enChType_MEAN, enVKR_Tele_DataType_INT_HEX},
        {"V;;int(bin);.;;;3;1;3;0;1;0;99;1;", enChType_MEAN, enVKR_Tele_DataType_FLOAT},
        {"V;;text;.;;;3;1;3;0;1;0;99;1;", enChType_MEAN, enVKR_Tele_DataType_FLOAT},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.entry);
        tChannelDescList l{};
        ASSERT_EQ(AddCh2ListEnd(l, QString::fromLatin1(c.entry), QString::fromLatin1(c.entry), 0, 1, nullptr, nullptr,
                                enMeasInt_1s),
                  0);
        EXPECT_EQ(l[0].uChType, c.chType);
        EXPECT_EQ(l[0].uTele_DataType, c.teleType);
    }
}

TEST(VkrDeviceChannels, ModbusRegisterGivesDigitsRegisterAndRange)
{
    struct Case {
        int32_t mult;
        uint8_t type;
        int32_t typeId;
        int32_t unitId;
        int post;
        int total;
    };
    // Decimals are the power of ten in the multiplier, and 0 for a multiplier of 0. In front of
    // them go 5 digits for type 3, 3 for types 1 and 9, and 10 for type 5, so 100 with type 3
    // gives 5 + 2 = 7. In the rows with a type or unit number set, type 3 gets 3 instead, as in 3
    // + 1 = 4.
    const Case cases[] = {
        {100, 3, 0, 0, 2, 7},  {10, 1, 0, 0, 1, 4},   {1, 5, 0, 0, 0, 10},
        {1000, 9, 0, 0, 3, 6}, {10, 3, 1, 0, 1, 4},   {0, 3, 0, 1, 0, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mult * 100 + c.type);
        tChannelDescList l{};
        const TModbusRTU_RegisterDef de = Register(30003, QStringLiteral("A$$Einstrahlung$$B"), c.mult, c.type,
                                                   c.typeId, c.unitId);
        const TModbusRTU_RegisterDef en = Register(30003, QStringLiteral("Irradiance"), c.mult, c.type, c.typeId,
                                                   c.unitId);
        ASSERT_EQ(AddCh2ListEnd(l, QString(), QString(), 2, 4, &de, &en, enMeasInt_1s), 0);
        const ChannelDesc_t &ch = l[0];
        EXPECT_EQ(ch.uPostDigits, c.post);
        EXPECT_EQ(ch.uTotDigits, c.total);
        EXPECT_EQ(ch.uModbusRTU_RegAddr, 30003);
        EXPECT_EQ(ch.uModbusRTU_DataType, c.type);
        EXPECT_EQ(ch.uModbusRTU_RegByteOrder, 3) << "byte order 7 is none";
        EXPECT_EQ(GetChName_ger(&ch), QStringLiteral("Einstrahlung"));
        EXPECT_TRUE(GetChName_eng(&ch).isEmpty()) << "a Modbus name without its three parts stays empty";
        EXPECT_EQ(GetChUnit_eng(&ch), QStringLiteral("W/m²"));
        EXPECT_EQ(ch.sMinVal, -400000000);
        EXPECT_EQ(ch.uMinVal_Scale, 7);
        EXPECT_EQ(ch.uTeleSepChar, 0);
    }
}

TEST(VkrDeviceChannels, FullListAddsNothing)
{
    tChannelDescList l{};
    for (ChannelDesc_t &c : l)
        c = TestChannel(enChType_MEAN, 0, QStringLiteral("X"));
    const tChannelDescList before = l;
    // An entry that ends after its third field and an empty English entry are both accepted, so
    // the -1 comes from the full list alone; the same call succeeds once slot 98 is free.
    EXPECT_EQ(AddCh2ListEnd(l, QStringLiteral("V;;float;"), QString(), 0, 1, nullptr, nullptr, 2), -1);
    EXPECT_EQ(l, before);
    // The last two slots, out of reach of the add button, do take a device's values.
    l[98].uChType = enChType_NONE;
    EXPECT_EQ(AddCh2ListEnd(l, QStringLiteral("V;;float;"), QString(), 0, 1, nullptr, nullptr, 2), 0);
    EXPECT_EQ(l[98].uChType, enChType_MEAN);
}
