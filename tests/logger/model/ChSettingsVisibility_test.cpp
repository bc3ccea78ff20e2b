/*
 * Checks which controls of the channel settings are shown and enabled, and which labels the range
 * rows carry. The main test turns each row of Cases into a channel record and a device record,
 * passes them to ChSettingsViewFor and looks the listed control names up in the two sets of the
 * result. The other tests cover null records and the special range labels of input 1, which come
 * from RangeRowsFor.
 */
#include "logger/model/ChSettingsVisibility.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// One situation and what is expected of it. The four lists are samples, not the full view: a
// control that a row names nowhere is not checked for that row. Shown and enabled are separate
// properties, so a name may be hidden and still expected as enabled, as DevIdx is for the
// maker-protocol device.
struct Case {
    const char *what;
    uint8_t input, chType, devType, protocol, unit;
    bool advanced;
    QStringList shown, hidden, enabled, disabled;
};

// Short names for the control names used in the table. They must stay above Cases, which copies
// them while the globals are initialised, and within one source file that happens in the order of
// definition.
const QString Tele = QStringLiteral("ChDesc_TeleStartPos_Edit");
const QString Sep = QStringLiteral("ChDesc_SepChar_Edit");
const QString Mdb = QStringLiteral("ChDesc_ModbusRegAddr_Edit");
const QString MdbType = QStringLiteral("ChDesc_ModbusDataType_ComboBox");
const QString TeleType = QStringLiteral("ChDesc_TeleType_ComboBox");
const QString DevIdx = QStringLiteral("ChDesc_DevDescIndex_Edit");
const QString Input = QStringLiteral("ChDesc_AdcChannel_ComboBox");
const QString PT100 = QStringLiteral("ChDesc_AdcPT100_ComboBox");
const QString Range = QStringLiteral("ChDesc_AdcChannelType_ComboBox");
const QString Supply = QStringLiteral("ChDesc_SensorSupply_ComboBox");
const QString PreDelay = QStringLiteral("ChDesc_SensorSupply_PreDelay_ComboBox");
const QString Wind = QStringLiteral("ChDesc_WS_WD_Index_Edit");
const QString WindBtn = QStringLiteral("ChDesc_WS_WD_Index_Button");
const QString TeleUnit = QStringLiteral("ChDesc_TeleInput_TX83_Unit_ComboBox");
const QString Sync = QStringLiteral("ChDesc_VarekSyncSerType_ComboBox");
const QString Poly = QStringLiteral("ChDesc_Polynom_Edit");
const QString Formula = QStringLiteral("ChDesc_RPN_Formula_Edit");
const QString Arch = QStringLiteral("ChDesc_Arch_Index_Edit");
const QString Web = QStringLiteral("ChDesc_WebCtrlType_ComboBox");
const QString ChType = QStringLiteral("ChDesc_ChType_ComboBox");
const QString UnitGer = QStringLiteral("ChDesc_Unit_ger_Edit");
const QString UnitEng = QStringLiteral("ChDesc_Unit_eng_Edit");
const QString OutUnit = QStringLiteral("ChDesc_TX83_Unit_ComboBox");
const QString MaxCnt = QStringLiteral("ChDesc_MaxCntVal_Edit");
const QString Master = QStringLiteral("ChDesc_Master_ModbusRegAddr_Edit");
const QString MaxVal = QStringLiteral("ChDesc_MaxVal_Edit");
const QString PreScale = QStringLiteral("ChDesc_PreScale_Edit");
const QString Types = QStringLiteral("ChDesc_TX83_Types_ComboBox");
const QString Digits = QStringLiteral("ChDesc_TotalDigits_Edit");
const QString Archiving = QStringLiteral("ChDesc_ArchivationOnOff_CheckBox");
const QString MaxDev = QStringLiteral("ChDesc_MaxValDev_Edit");

// LOGGER and DEVICE go into uDevType, MAKER and MODBUS into uInterpreterTyp. The remaining numbers
// in the rows are raw values of the record fields.
constexpr uint8_t LOGGER = 0, DEVICE = 2, MAKER = 0, MODBUS = 1;

// Each row gives input, channel type, device type, protocol, output unit and the advanced switch,
// then the lists shown, hidden, enabled and disabled. Rows often differ in one value to pin down
// its effect: input 9 with type 11 shows the wind index on the logger but hides it on a device,
// and logger input 2 with unit 5 instead of 0 disables both unit texts. An empty list checks
// nothing.
const Case Cases[] = {
    {"formula on a device", 15, 1, DEVICE, MODBUS, 0, false,
     {Input, Formula, Archiving, Web, QStringLiteral("ChDesc_AdcChannel_PreText_Label")},
     {Tele, Mdb, Poly, Range, PT100, Supply, Wind, TeleType, TeleUnit, Arch, ChType},
     {Input, Formula, QStringLiteral("ChDesc_RPN_Formula_Button"), Archiving, UnitGer},
     {DevIdx}},
    {"formula on the logger", 15, 1, LOGGER, MAKER, 0, false, {Input, Formula}, {Tele, Poly, Range, Supply}, {Input}, {DevIdx}},
    {"maker-protocol device", 0, 1, DEVICE, MAKER, 0, false,
     {Tele, Sep, TeleType, TeleUnit, Poly},
     {Mdb, MdbType, DevIdx, Input, PT100, Range, Supply, Wind, Formula},
     {Tele, DevIdx, Input, Mdb, Poly},
     {PT100, Range, Supply, PreDelay}},
    {"Modbus RTU device", 0, 1, DEVICE, MODBUS, 0, false, {Mdb, MdbType, TeleUnit}, {Tele, Sep, TeleType}, {Mdb, MdbType}, {}},
    {"vectorial channel of a device", 0, 7, DEVICE, MAKER, 0, false, {Wind, WindBtn}, {}, {}, {}},
    {"frequency vectorial of a device", 9, 11, DEVICE, MAKER, 0, false, {}, {Wind}, {}, {}},
    {"frequency vectorial on the logger", 9, 11, LOGGER, MAKER, 0, false, {Wind}, {Range, Supply}, {}, {}},
    {"logger input 1 (PT100)", 1, 1, LOGGER, MAKER, 0, false, {PT100, Range, Poly}, {Supply, Tele, DevIdx, Input, Sync},
     {PT100, Range}, {Supply, PreDelay, Tele, DevIdx, Input}},
    {"logger input 2", 2, 1, LOGGER, MAKER, 0, false, {Range, Supply, PreDelay}, {PT100, Wind}, {Range, Supply, PreDelay}, {}},
    {"logger input 5 (humidity)", 5, 1, LOGGER, MAKER, 0, false, {Range, Supply}, {PT100}, {Supply}, {}},
    {"logger input 6", 6, 1, LOGGER, MAKER, 0, false, {Poly}, {Range, PT100, Supply}, {}, {Supply, PreDelay}},
    {"logger input 11", 11, 1, LOGGER, MAKER, 0, false, {Sync}, {Range, Supply}, {}, {}},
    {"logger input 12", 12, 1, LOGGER, MAKER, 0, false, {Sync}, {}, {}, {}},
    {"logger input 13", 13, 1, LOGGER, MAKER, 0, false, {}, {Sync, Range}, {}, {}},
    {"minimum channel", 2, 2, LOGGER, MAKER, 0, false,
     {MaxDev, Web, Archiving, QStringLiteral("ChDesc_StoreIntervall_ComboBox")},
     {MaxVal, ChType, PreScale, Supply, Input, PT100, Range, Poly, Formula, Digits, OutUnit, Types, Mdb},
     {}, {UnitGer, UnitEng, DevIdx}},
    {"maximum channel of a device", 15, 3, DEVICE, MODBUS, 0, false, {}, {Formula, Input, Mdb, Tele}, {}, {UnitGer}},
    {"output unit chosen", 2, 1, LOGGER, MAKER, 5, false, {UnitGer}, {}, {}, {UnitGer, UnitEng}},
    {"advanced, minimum channel", 2, 2, LOGGER, MAKER, 0, true,
     {MaxVal, ChType, Poly, Formula, Tele, Mdb, Arch, DevIdx, Input}, {MaxCnt, Master, Sync, OutUnit}, {},
     {UnitGer, DevIdx}},
    {"advanced, logger input 11", 11, 1, LOGGER, MAKER, 0, true, {Sync, Tele}, {MaxCnt, Master}, {}, {}},
};

}  // namespace

TEST(ChSettingsVisibility, ShownAndEnabledFollowChannelDeviceAndAdvancedSwitch)
{
    for (const Case &c : Cases) {
        // Adds the row's description to each failure below, since the loop runs all rows inside a
        // single test.
        SCOPED_TRACE(c.what);
        ChannelDesc_t ch;
        ch.uAdcChannel = c.input;
        ch.uChType = c.chType;
        ch.uTX83_Unit_Index = c.unit;
        DeviceDesc_t dev;
        dev.uDevType = c.devType;
        dev.uInterpreterTyp = c.protocol;
        // The view is computed once per row, and all the checks below read the same result.
        const ChSettingsView v = ChSettingsViewFor(&ch, &dev, c.advanced);
        for (const QString &n : c.shown)
            EXPECT_TRUE(v.shown.contains(n)) << "shown: " << n.toStdString();
        // Hidden and disabled names are tested for absence, so they have to be spelt exactly as
        // the view spells them; a mistyped name would count as hidden.
        for (const QString &n : c.hidden)
            EXPECT_FALSE(v.shown.contains(n)) << "hidden: " << n.toStdString();
        for (const QString &n : c.enabled)
            EXPECT_TRUE(v.enabled.contains(n)) << "enabled: " << n.toStdString();
        for (const QString &n : c.disabled)
            EXPECT_FALSE(v.enabled.contains(n)) << "disabled: " << n.toStdString();
        // The opposite direction: whatever the view shows must be a known control name, even if
        // the row does not mention it.
        for (const QString &n : v.shown)
            EXPECT_TRUE(ChSettingsControlNames().contains(n));
    }
}

TEST(ChSettingsVisibility, WithoutRecordOrDeviceEverythingButTheQuietRowsShows)
{
    ChannelDesc_t ch;
    ch.uChType = enChType_MIN;
    // A record without a device and no record at all must lead to the same view. The minimum type
    // is chosen on purpose, because with the logger as device such a channel hides MaxVal and
    // Formula and disables UnitGer. Here all three are available, so the rules for the type do not
    // apply without a device.
    for (const ChSettingsView &v : {ChSettingsViewFor(&ch, nullptr, false), ChSettingsViewFor(nullptr, nullptr, false)}) {
        EXPECT_TRUE(v.shown.contains(MaxVal));
        EXPECT_TRUE(v.shown.contains(Formula));
        EXPECT_FALSE(v.shown.contains(Sync));
        EXPECT_FALSE(v.shown.contains(MaxCnt));
        EXPECT_TRUE(v.enabled.contains(UnitGer));
    }
}

TEST(ChSettingsVisibility, PT100RangeLabelsOnlyOnInputOne)
{
    ChannelDesc_t ch;
    DeviceDesc_t logger;
    logger.uDevType = 0;
    ch.uAdcChannel = 1;
    ch.uAdcCh_PT100 = 4;  // 500 µA: 1 V
    QStringList rows = RangeRowsFor(&ch, &logger);
    // ASSERT ends the test here if the count is wrong, because the checks below index rows up to
    // 17.
    ASSERT_EQ(rows.size(), 18);
    // Several rows share a label. With this setting rows 0, 1, 2 and 10 read 1 V, rows 5 and 13 an
    // eighth of that, and rows 9 and 17 the smallest range.
    for (int i : {0, 1, 2, 10})
        EXPECT_EQ(rows[i], QStringLiteral("+-1.000V")) << i;
    EXPECT_EQ(rows[5], QStringLiteral("+-0.125V"));
    EXPECT_EQ(rows[13], QStringLiteral("+-0.125V"));
    EXPECT_EQ(rows[9], QStringLiteral("+-0.008V"));
    EXPECT_EQ(rows[17], QStringLiteral("+-0.008V"));

    // Null records give the standard labels, which serve as the reference for the remaining
    // checks.
    const QStringList standard = RangeRowsFor(nullptr, nullptr);
    EXPECT_NE(standard[0], rows[0]);
    ch.uAdcCh_PT100 = 0;
    // On input 1 the setting 0 falls back to the standard labels, so the input alone is not
    // enough.
    EXPECT_EQ(RangeRowsFor(&ch, &logger), standard);
    // Back to the value that changed the labels above. Otherwise the loop would pass because of
    // the 0 and prove nothing about the input.
    ch.uAdcCh_PT100 = 4;
    for (uint8_t input : {0, 2, 6, 9, 15}) {
        ch.uAdcChannel = input;
        // The cast makes a failure print the input as a number, since a uint8_t would go to the
        // stream as a character.
        EXPECT_EQ(RangeRowsFor(&ch, &logger), standard) << int(input);
    }
}
