/*
 * Checks the presets that fill an interpreter's live value entries and its Modbus register
 * catalogue for a kind of device. Each case builds its own settings, picks the protocol through
 * sInterpreter where that matters, calls a preset and reads back what it left behind. The marks
 * run parallel to the register catalogue, with "1" for a marked register. Entries are packed
 * strings, so single fields are looked at after GetFormatEntries has split them.
 */
#include "terminal/LiveValuePresets.h"

#include "core/FieldCodecs.h"

#include <gtest/gtest.h>

namespace {

// Keeps just the designation of each entry, in entry order, so a whole list can be compared at
// once.
QStringList Names(const TInterpreterSettings &s)
{
    QStringList names;
    for (const QString &e : s.aConfigInstValues) {
        TInstValueEntryFields f;
        GetFormatEntries(e, f);
        names.append(f.sBezeichnerStr);
    }
    return names;
}

}  // namespace

TEST(LiveValuePresets, FamilyOnTheMakersProtocolAppendsTheExtrasOfItsDtValue)
{
    TAutoDetectDevPara dev;
    dev.sDT = QStringLiteral("4");
    TInterpreterSettings s;
    s.sInterpreter = QStringLiteral("VAREK");
    QStringList marks;
    Set_ZRT_InstValCmd_TR6(dev, s, marks, QStringLiteral("DEU"));
    const QStringList names = Names(s);
    ASSERT_EQ(names.size(), 20);
    EXPECT_EQ(names[0], QStringLiteral("Windgeschwindigkeit"));
    EXPECT_EQ(names[15], QStringLiteral("Breitengrad"));
    // Position 18 of 20 is where the last two names start.
    EXPECT_EQ(names.mid(18), (QStringList{QStringLiteral("Datum"), QStringLiteral("Uhrzeit")}));
    TInstValueEntryFields f;
    GetFormatEntries(s.aConfigInstValues[2], f);
    EXPECT_EQ(f.sPreText, QStringLiteral("[°C]"));
    EXPECT_EQ(f.sModbusRegAddr, QStringLiteral("35005"));
    EXPECT_EQ(f.sModbusByteOrder, QStringLiteral("ABCD"));
    EXPECT_EQ(f.sPreDotDigits, QStringLiteral("0"));
}

TEST(LiveValuePresets, FamilyOnModbusHasTheBlockAmongTheDefaultRegisters)
{
    TAutoDetectDevPara dev;
    dev.sDT = QStringLiteral("4");
    TInterpreterSettings s;
    s.sInterpreter = QStringLiteral("MODBUS RTU");
    QStringList marks;
    Set_ZRT_InstValCmd_TR6(dev, s, marks, QStringLiteral("DEU"));
    EXPECT_EQ(s.aConfigInstValues.size(), 15);
    EXPECT_EQ(s.ModbusRTU.aRegisterDef.size(), 120);
    ASSERT_EQ(marks.size(), 120);
    // 38 of the 120 registers stay in the catalogue without a mark.
    EXPECT_EQ(marks.count(QStringLiteral("1")), 82);
    EXPECT_EQ(s.ModbusRTU.iPollStartAddress, 35001);
    EXPECT_EQ(s.ModbusRTU.iPollEndAddress, 35061);
    EXPECT_EQ(s.ModbusRTU.iRegAddrSensorstatus, 35055);
}

TEST(LiveValuePresets, UnknownDeviceMarksNothingAndADescriptionMarksItsOwn)
{
    TInterpreterSettings s;
    // A leftover entry, to show that the preset empties the list.
    s.aConfigInstValues = {QStringLiteral("x;;float;.;;;;;;;;;;;")};
    QStringList marks;
    Set_UNKNOWN_DEVICE_InstValCmd_TR6(s, marks, QStringLiteral("DEU"));
    EXPECT_TRUE(s.aConfigInstValues.isEmpty());
    EXPECT_EQ(marks.count(QStringLiteral("1")), 0);
    EXPECT_EQ(marks.size(), s.ModbusRTU.aRegisterDef.size());

    TInterpreterSettings d;
    TModbusRTU_RegisterDef own;
    own.uRegAddr = 30999;
    d.ModbusRTU.aRegisterDef = {own};
    // The marks of the call above go in again; the single "1" afterwards belongs to register 30999
    // at index 0.
    Set_INI_DEVICE_InstValCmd(d, marks, false, QStringLiteral("DEU"));
    EXPECT_EQ(marks.count(QStringLiteral("1")), 1);
    EXPECT_EQ(marks.value(0), QStringLiteral("1"));
}

TEST(LiveValuePresets, LoggerAnswerGivesOneEntryPerChannelTriple)
{
    TInterpreterSettings s;
    s.sInterpreter = QStringLiteral("VAREK");
    s.aConfigSensorStatus = {TStatusConfig{}};
    const QStringList six = {"1", "Temp", "[°C]", "2", "Feuchte", "[%]"};
    Set_VKR_InstValCmd_mm(six, s);
    EXPECT_EQ(Names(s), (QStringList{"Uhrzeit", "Temp", "Feuchte", "Datum", "Uhrzeit"}));
    EXPECT_TRUE(s.aConfigSensorStatus.isEmpty());
    TInstValueEntryFields f;
    GetFormatEntries(s.aConfigInstValues[1], f);
    EXPECT_EQ(f.sPreText, QStringLiteral("[°C]"));
    EXPECT_EQ(f.sPreDotDigits + f.sPostDotDigits, QStringLiteral("00"));

    // Two triples are complete here, yet the odd length discards them too, and the channels of the
    // previous call are gone.
    Set_VKR_InstValCmd_mm(six + QStringList{"x"}, s);  // 7 items: no channel
    EXPECT_EQ(Names(s), (QStringList{"Uhrzeit", "Datum", "Uhrzeit"}));

    s.sInterpreter = QStringLiteral("MODBUS RTU");
    Set_VKR_InstValCmd_mm(six, s);  // only on the maker's protocol
    // The three entries are those of the call before; an accepted answer would have made five.
    EXPECT_EQ(Names(s).size(), 3);
}
