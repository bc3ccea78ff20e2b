/*
 * Works out the visible and enabled controls of the channel settings frame as plain sets of object
 * names, without touching a widget. A ViewBuilder starts from a fixed default, and
 * ChSettingsViewFor runs rule steps over it: enabling by device, common rows, one of three source
 * steps, the minimum/maximum step and finally the advanced switch. Each step overwrites what
 * earlier ones set, so their order is part of the result.
 */
#include "logger/model/ChSettingsVisibility.h"

#include "logger/model/VkrTables.h"
#include "logger/model/VkrTimeInputHelpers.h"

#include <QLocale>

#include <initializer_list>
#include <map>

namespace {

using Group = std::initializer_list<const char *>;

const Group TelegramGroup{"ChDesc_TeleStartPos_PreText_Label", "ChDesc_TeleStartPos_Edit",
                          "ChDesc_TeleLen_PreText_Label",      "ChDesc_TeleLen_Edit",
                          "ChDesc_TelePostDotLen_PreText_Label", "ChDesc_TelePostDotLen_Edit",
                          "ChDesc_SepChar_PreText_Label",      "ChDesc_SepChar_Edit"};
const Group ModbusGroup{"ChDesc_ModbusRegAddr_Label",   "ChDesc_ModbusRegAddr_Edit",
                        "ChDesc_ModbusDataType_Label",  "ChDesc_ModbusDataType_ComboBox",
                        "ChDesc_ModbusByteOrder_Label", "ChDesc_ModbusByteOrder_ComboBox"};
const Group TeleTypeGroup{"ChDesc_TeleType_Label", "ChDesc_TeleType_ComboBox"};
const Group DevIndexGroup{"ChDesc_DevDescIndex_PreText_Label", "ChDesc_DevDescIndex_Edit"};
const Group InputGroup{"ChDesc_AdcChannel_PreText_Label", "ChDesc_AdcChannel_ComboBox"};
const Group PT100Group{"ChDesc_AdcPT100_PreText_Label", "ChDesc_AdcPT100_ComboBox"};
const Group RangeGroup{"ChDesc_AdcChannelType_PreText_Label", "ChDesc_AdcChannelType_ComboBox"};
const Group SupplyGroup{"ChDesc_SensorSupply_PreText_Label", "ChDesc_SensorSupply_ComboBox",
                        "ChDesc_SensorSupply_PreDelay_PreText_Label", "ChDesc_SensorSupply_PreDelay_ComboBox"};
// A subset of SupplyGroup that switches the two combo boxes while their labels keep their enabled
// state. AllGroups leaves it out because SupplyGroup already brings in both names.
const Group SupplyCombos{"ChDesc_SensorSupply_ComboBox", "ChDesc_SensorSupply_PreDelay_ComboBox"};
const Group WindLinkGroup{"ChDesc_WS_WD_Index_PreText_Label", "ChDesc_WS_WD_Index_Edit", "ChDesc_WS_WD_Index_Button"};
const Group TeleUnitGroup{"ChDesc_TeleInput_TX83_Unit_PreText_Label", "ChDesc_TeleInput_TX83_Unit_ComboBox"};
const Group SyncSerialGroup{"ChDesc_VarekSyncSerType_PreText_Label", "ChDesc_VarekSyncSerType_ComboBox"};
const Group PolynomGroup{"ChDesc_Polynom_PreText_Label", "ChDesc_Polynom_Edit", "ChDesc_Polynom_Button"};
const Group FormulaGroup{"ChDesc_RPN_Formula_PreText_Label", "ChDesc_RPN_Formula_Edit", "ChDesc_RPN_Formula_Button"};
const Group ArchIndexGroup{"ChDesc_Arch_Index_PreText_Label", "ChDesc_Arch_Index_Edit"};
const Group WebCtrlGroup{"ChDesc_WebCtrlType_Label", "ChDesc_WebCtrlType_ComboBox"};
const Group ChTypeGroup{"ChDesc_ChType_PreText_Label", "ChDesc_ChType_ComboBox"};
const Group CheckBoxes{"ChDesc_ArchivationOnOff_CheckBox", "ChDesc_ActivationOnOff_CheckBox"};
const Group UnitEdits{"ChDesc_Unit_ger_Edit", "ChDesc_Unit_eng_Edit"};
const Group OutputUnitRow{"ChDesc_TX83_Unit_PreText_Label", "ChDesc_TX83_Unit_ComboBox"};
const Group MaxCntRow{"ChDesc_MaxCntVal_PreText_Label", "ChDesc_MaxCntVal_Edit"};
const Group MasterRegRow{"ChDesc_Master_ModbusRegAddr_Label", "ChDesc_Master_ModbusRegAddr_Edit"};
const Group MinMaxRows{"ChDesc_MaxVal_PreText_Label", "ChDesc_MaxVal_Edit", "ChDesc_MinVal_PreText_Label",
                       "ChDesc_MinVal_Edit"};
const Group PreScaleRow{"ChDesc_PreScale_PreText_Label", "ChDesc_PreScale_Edit"};
const Group MeasIntRow{"ChDesc_MeasIntervall_PreText_Label", "ChDesc_MeasIntervall_ComboBox"};
const Group DigitRows{"ChDesc_TotalDigits_PreText_Label", "ChDesc_TotalDigits_Edit", "ChDesc_PostDigits_PreText_Label",
                      "ChDesc_PostDigits_Edit"};
const Group TypeRow{"ChDesc_TX83_Types_PreText_Label", "ChDesc_TX83_Types_ComboBox"};
const Group OtherRows{"ChDesc_Name_ger_PreText_Label", "ChDesc_Name_ger_Edit", "ChDesc_Unit_ger_PreText_Label",
                      "ChDesc_Name_eng_PreText_Label", "ChDesc_Name_eng_Edit", "ChDesc_Unit_eng_PreText_Label",
                      "ChDesc_MaxValDev_PreText_Label", "ChDesc_MaxValDev_Edit", "ChDesc_MinValDev_PreText_Label",
                      "ChDesc_MinValDev_Edit", "ChDesc_StoreIntervall_PreText_Label", "ChDesc_StoreIntervall_ComboBox"};

// The rows that showing everything leaves alone; the frame starts with the output unit shown and the
// maximum count, master register and sync-serial rows hidden.
const Group AllGroups[] = {TelegramGroup, ModbusGroup,   TeleTypeGroup, DevIndexGroup,  InputGroup,   PT100Group,
                           RangeGroup,    SupplyGroup,   WindLinkGroup, TeleUnitGroup,  SyncSerialGroup,
                           PolynomGroup,  FormulaGroup,  ArchIndexGroup, WebCtrlGroup,  ChTypeGroup,  CheckBoxes,
                           UnitEdits,     OutputUnitRow, MaxCntRow,     MasterRegRow,   MinMaxRows,   PreScaleRow,
                           MeasIntRow,    DigitRows,     TypeRow,       OtherRows};

constexpr uint8_t ADC_PT100 = 1;
// Tested before the kind of device, so this input value selects the formula rules for attached
// devices too.
constexpr uint8_t ADC_FORMULA = 15;

// Holds a shown and an enabled flag for each control name; the last call for a name wins. The
// flags are independent: a hidden control can still be enabled.
class ViewBuilder
{
public:
    ViewBuilder()
    {
        for (const Group &g : AllGroups)
            for (const char *name : g)
                m_state[QLatin1StringView(name)] = {true, true};
        // No rule step turns the first two of these rows on again, and showAll skips them, so they
        // stay hidden for every channel. The sync-serial row comes back through ApplyLoggerSource
        // alone.
        show(MaxCntRow, false);
        show(MasterRegRow, false);
        show(SyncSerialGroup, false);
    }
    // Names passed here must already be in AllGroups: operator[] would add an unknown one with
    // both flags false, and ChSettingsControlNames would not list it.
    void show(const Group &g, bool b)
    {
        for (const char *name : g)
            m_state[QLatin1StringView(name)].first = b;
    }
    void enable(const Group &g, bool b)
    {
        for (const char *name : g)
            m_state[QLatin1StringView(name)].second = b;
    }
    void showAndEnable(const Group &g, bool b)
    {
        show(g, b);
        enable(g, b);
    }
    // Everything but the rows the advanced mode leaves alone; enabled states stay.
    void showAll()
    {
        // Groups are told apart by the address of their name array. That works because copying an
        // initializer_list copies the view and not the names; a new list with the same names would
        // not match. Skipping OutputUnitRow means that a minimum or maximum channel keeps it
        // hidden in advanced mode too.
        for (const Group &g : AllGroups)
            if (g.begin() != OutputUnitRow.begin() && g.begin() != MaxCntRow.begin() &&
                g.begin() != MasterRegRow.begin() && g.begin() != SyncSerialGroup.begin())
                show(g, true);
    }
    ChSettingsView result(QStringList rangeRows) const
    {
        ChSettingsView v;
        for (const auto &[name, st] : m_state) {
            if (st.first)
                v.shown.insert(name);
            if (st.second)
                v.enabled.insert(name);
        }
        v.rangeRows = std::move(rangeRows);
        return v;
    }

private:
    std::map<QString, std::pair<bool, bool>> m_state;
};

// What loading enables by the kind of device: an attached device takes its value from a telegram
// or register, the logger from its own inputs.
void EnableByDevice(ViewBuilder &b, const DeviceDesc_t &d)
{
    // These flags count for hidden rows as well. For a logger channel on input 3 in advanced mode,
    // for example, the telegram rows are hidden by ApplyLoggerSource, shown again by showAll and
    // stay disabled because of the value set here.
    const bool bAttached = d.uDevType != enDevType_UNIVERSALLOGGER;
    b.enable(TelegramGroup, bAttached);
    b.enable(DevIndexGroup, bAttached);
    b.enable(InputGroup, bAttached);
    b.enable(PT100Group, !bAttached);
    b.enable(RangeGroup, !bAttached);
    b.enable({"ChDesc_ModbusRegAddr_Edit", "ChDesc_ModbusDataType_ComboBox", "ChDesc_ModbusByteOrder_ComboBox"},
             bAttached);
}

// A formula channel loses the telegram and analogue source rows but keeps the input row. The
// device index row is disabled and not hidden: it stays visible from the default state.
void ApplyFormulaSource(ViewBuilder &b)
{
    for (const Group *g : {&TelegramGroup, &WindLinkGroup, &PT100Group, &TeleUnitGroup, &SupplyGroup, &RangeGroup,
                           &PolynomGroup, &ModbusGroup, &TeleTypeGroup})
        b.show(*g, false);
    b.enable(DevIndexGroup, false);
    b.show(InputGroup, true);
    // EnableByDevice disabled the whole input row for a logger channel; this gives back the combo
    // box, while the label stays disabled.
    b.enable({"ChDesc_AdcChannel_ComboBox"}, true);
    b.showAndEnable(FormulaGroup, true);
}

void ApplyDeviceSource(ViewBuilder &b, const ChannelDesc_t &r, const DeviceDesc_t &d)
{
    const bool bModbus = d.uInterpreterTyp == 1;
    b.show(TelegramGroup, !bModbus);
    b.show(ModbusGroup, bModbus);
    b.show(TeleTypeGroup, !bModbus);
    // Enabling a row that is hidden right afterwards has an effect in advanced mode, where showAll
    // brings it back ready for input.
    b.enable(DevIndexGroup, true);
    b.show(DevIndexGroup, false);
    b.enable(InputGroup, true);
    b.show(InputGroup, false);
    b.show(TeleUnitGroup, true);
    b.show(WindLinkGroup, r.uChType == enChType_VECT);
    b.show(PT100Group, false);
    b.show(RangeGroup, false);
    b.showAndEnable(PolynomGroup, true);
    b.show(FormulaGroup, false);
    b.show(SupplyGroup, false);
    b.enable(SupplyCombos, false);
}

void ApplyLoggerSource(ViewBuilder &b, const ChannelDesc_t &r)
{
    for (const Group *g : {&TelegramGroup, &DevIndexGroup, &InputGroup, &ModbusGroup, &TeleTypeGroup, &TeleUnitGroup})
        b.show(*g, false);
    // The input number picks the rows. Input 1 shows the range and PT100 rows, input 3 the range
    // and supply rows, input 12 the sync-serial row without a range, and input 7 none of these
    // four.
    const uint8_t in = r.uAdcChannel;
    const bool bRange = in <= 5;
    b.show(RangeGroup, bRange);
    if (bRange)
        b.enable(RangeGroup, true);
    b.show(PT100Group, in == ADC_PT100);
    b.show(SyncSerialGroup, in == 11 || in == 12);
    const bool bSupply = in >= 2 && in <= 5;
    b.show(SupplyGroup, bSupply);
    b.enable(SupplyCombos, bSupply);
    b.show(WindLinkGroup, r.uChType == enChType_VECT || r.uChType == enChType_COUNTER_FREQ_VECT);
    b.showAndEnable(PolynomGroup, true);
    b.show(FormulaGroup, false);
}

// Minimum and maximum channels follow their mean channel: nothing about the source is theirs to set.
void ApplyDerivedChannel(ViewBuilder &b)
{
    // Runs after the source step and so overrides it, for instance the polynomial row that both
    // the device and logger steps show. Rows not listed here, such as the value type of a
    // telegram, keep what the source step decided.
    b.enable(UnitEdits, false);
    for (const Group *g : {&MinMaxRows, &ChTypeGroup, &PreScaleRow, &MeasIntRow, &SupplyGroup, &TelegramGroup,
                           &WindLinkGroup, &InputGroup, &PT100Group, &TeleUnitGroup, &RangeGroup, &PolynomGroup,
                           &FormulaGroup, &DigitRows, &OutputUnitRow, &TypeRow, &ModbusGroup})
        b.show(*g, false);
    b.enable(DevIndexGroup, false);
}

}  // namespace

const QStringList &ChSettingsControlNames()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    // The order is that of AllGroups, and a name found in more than one group is listed once.
    static const QStringList names = [] {
        QStringList l;
        for (const Group &g : AllGroups)
            for (const char *name : g)
                if (!l.contains(QLatin1StringView(name)))
                    l << QString::fromLatin1(name);
        return l;
    }();
    return names;
}

QStringList RangeRowsFor(const ChannelDesc_t *pRecord, const DeviceDesc_t *pDevice)
{
    QStringList rows;
    // The null tests come first so that the later ones may read the records. A PT100 input with a
    // zero current setting gets the standard texts.
    const bool bPT100 = pRecord && pDevice && pDevice->uDevType == enDevType_UNIVERSALLOGGER && pRecord->uAdcChannel == ADC_PT100 &&
                        pRecord->uAdcCh_PT100 != 0;
    if (!bPT100) {
        for (int i = 0; i < AdcChCurrVoltTypes.Count(); ++i)
            rows << AdcChCurrVoltTypes.Text(i);
        return rows;
    }
    const double dRange = GetAdcInputRange(pRecord);
    for (int i = 0; i < AdcChCurrVoltTypes.Count(); ++i) {
        // The divisor is 2 to the power of step. Rows 0 to 2 and row 10 have step 0, rows 3 to 9
        // steps 1 to 7, and from row 11 the count starts again at 1. With a range of 2.0, row 5
        // has step 3 and reads 2.0 / 8, shown as "+-0.250V"; row 13 gets the same text.
        const int step = i <= 2 || i == 10 ? 0 : (i <= 9 ? i - 2 : i - 10);
        rows << QStringLiteral("+-") + QLocale::c().toString(dRange / (1 << step), 'f', 3) + u'V';
    }
    return rows;
}

ChSettingsView ChSettingsViewFor(const ChannelDesc_t *pRecord, const DeviceDesc_t *pDevice, bool bAdvanced)
{
    ViewBuilder b;
    // With either record missing, the constructor's state is kept and no rule runs; the advanced
    // switch below changes nothing then.
    if (pRecord && pDevice) {
        const ChannelDesc_t &r = *pRecord;
        EnableByDevice(b, *pDevice);
        b.show(ArchIndexGroup, false);
        b.show(WebCtrlGroup, true);
        b.show(SyncSerialGroup, false);
        b.show(ChTypeGroup, false);
        // Unit texts can be typed when the unit index is 0; for any other index the edits are
        // disabled.
        b.enable(UnitEdits, r.uTX83_Unit_Index == 0);
        if (r.uAdcChannel == ADC_FORMULA)
            ApplyFormulaSource(b);
        else if (pDevice->uDevType != enDevType_UNIVERSALLOGGER)
            ApplyDeviceSource(b, r, *pDevice);
        else
            ApplyLoggerSource(b, r);
        b.showAndEnable(CheckBoxes, true);
        if (r.uChType == enChType_MIN || r.uChType == enChType_MAX)
            ApplyDerivedChannel(b);
    }
    // Last, so that it overrides the hiding above; had it run earlier, the source steps would hide
    // the rows again.
    if (bAdvanced)
        b.showAll();
    return b.result(RangeRowsFor(pRecord, pDevice));
}
