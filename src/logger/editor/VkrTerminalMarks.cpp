/*
 * Turns a selected channel, device or root node and the logger's configuration into terminal marks
 * with labels. ComputeTerminalMarks first marks the signal terminals of the selection, then has
 * MarkSupplies add the supply terminals of all channels in use, so the supplies do not depend on
 * what is selected. Both mark arrays are written by Mark alone, which overwrites what a terminal
 * held before. The COM supply is decided once by IsSensVoltFor_COM_conf and handed down.
 */
#include "logger/editor/VkrTerminalMarks.h"

#include "logger/editor/GenSettingsRules.h"
#include "logger/model/VkrDescHelpers.h"

#include <algorithm>
#include <initializer_list>

namespace {

struct TerminalLabel {
    // Terminal number counted from 1, not an array index.
    int iTerminal;
    const char *sLabel;
};

// One supply pair serves both ports, which is why MarkComSupply takes no port.
constexpr int COM_SUPPLY_12V = 32;
constexpr int COM_SUPPLY_GND = 33;

// A range test, so it relies on the supply codes lying side by side in the enum; a code outside
// the range counts as off.
bool IsSupplyOn(uint8_t uSupply)
{
    return uSupply >= enChSensSupply_3_3V && uSupply <= enChSensSupply_Sw_12V;
}

// A free slot's stale input and supply are no channel's.
bool HasInput(const ChannelDesc_t &ch)
{
    // An input inside these bounds that the later switches do not name is accepted here and then
    // marks nothing there.
    return IsVkrChannelInUse(ch) && ch.uAdcChannel >= enAdcCh_extADC_0 && ch.uAdcChannel <= enAdcCh_COMMON_SENSOR;
}

bool IsComPort(uint8_t uPort)
{
    return uPort == COM1 || uPort == COM2;
}

// The device of an input-17 channel when it is a sensor on COM1 or COM2.
const DeviceDesc_t *ComSensorOf(const ChannelDesc_t &ch, const tDeviceDescList &devices)
{
    // The index comes from the channel record, so it is checked before the list is accessed;
    // MAX_NUM_DEVICES or more means the channel has no device.
    if (ch.uDevDescIndex >= MAX_NUM_DEVICES)
        return nullptr;
    const DeviceDesc_t &dev = devices[ch.uDevDescIndex];
    // The result points into the caller's list and must not outlive it.
    return dev.uDevType == enDevType_CommonSensor && IsComPort(dev.uComPortNo) ? &dev : nullptr;
}

// Terminal numbers must lie in 1 to 52, because they become indexes by subtracting 1: terminal 32
// is written at index 31. Mark and label are always set together, and a later call for the same
// terminal wins.
void Mark(TTerminalMarks &marks, int iMark, std::initializer_list<TerminalLabel> terminals)
{
    for (const TerminalLabel &t : terminals) {
        marks.iaSelTerminal[static_cast<std::size_t>(t.iTerminal - 1)] = iMark;
        marks.slSelTerminalDesc[static_cast<std::size_t>(t.iTerminal - 1)] = QString::fromLatin1(t.sLabel);
    }
}

void MarkComSupply(TTerminalMarks &marks)
{
    Mark(marks, enTerminal_SUPPLY, {{COM_SUPPLY_12V, "12V"}, {COM_SUPPLY_GND, "GND"}});
}

// Half duplex needs one wire pair, full duplex two, plus ground. On COM1 the single pair uses the
// terminals of the full-duplex TX pair (41, 42), on COM2 those of the RX pair (34, 35). A port
// type that is neither half nor full leaves the marks untouched.
void MarkComPort(TTerminalMarks &marks, uint8_t uPort, uint8_t uPortType)
{
    const bool half = uPortType == enCOM_TYPE_HALF_DUPLEX;
    const bool full = uPortType == enCOM_TYPE_FULL_DUPLEX || uPortType == enCOM_TYPE_FULL_DUPLEX_SENDER_OFF;
    if (uPort == COM1 && half)
        Mark(marks, enTerminal_SIGNAL, {{41, "D+"}, {42, "D-"}, {43, "GND"}});
    else if (uPort == COM1 && full)
        Mark(marks, enTerminal_SIGNAL, {{39, "RX+"}, {40, "RX-"}, {41, "TX+"}, {42, "TX-"}, {43, "GND"}});
    else if (uPort == COM2 && half) {
        Mark(marks, enTerminal_SIGNAL, {{34, "D+"}, {35, "D-"}, {38, "GND"}});
        marks.bCOM2_HalfDuplex = true;
    } else if (uPort == COM2 && full)
        Mark(marks, enTerminal_SIGNAL, {{34, "RX+"}, {35, "RX-"}, {36, "TX+"}, {37, "TX-"}, {38, "GND"}});
}

// Sets signal terminals only; the supply of the same channel is added later by MarkSupplies.
void MarkInput(TTerminalMarks &marks, const ChannelDesc_t &ch, const tDeviceDescList &devices)
{
    switch (ch.uAdcChannel) {
    case enAdcCh_extADC_0: Mark(marks, enTerminal_SIGNAL, {{9, "A"}, {10, "a"}, {11, "e"}, {12, "E"}}); break;
    case enAdcCh_extADC_1: Mark(marks, enTerminal_SIGNAL, {{16, "IN+"}, {17, "IN-"}}); break;
    case enAdcCh_extADC_2: Mark(marks, enTerminal_SIGNAL, {{20, "IN+"}, {21, "IN-"}}); break;
    case enAdcCh_extADC_3: Mark(marks, enTerminal_SIGNAL, {{24, "IN+"}, {25, "IN-"}}); break;
    case enAdcCh_extADC_4: Mark(marks, enTerminal_SIGNAL, {{13, "IN+"}, {14, "IN-"}}); break;
    case enAdcCh_NS1: Mark(marks, enTerminal_SIGNAL, {{50, "IN+"}, {51, "IN-"}}); break;
    case enAdcCh_NS2: Mark(marks, enTerminal_SIGNAL, {{48, "IN+"}, {49, "IN-"}}); break;
    case enAdcCh_SyncSer1: Mark(marks, enTerminal_SIGNAL, {{30, "CLK"}, {31, "DI"}}); break;
    case enAdcCh_SyncSer2: Mark(marks, enTerminal_SIGNAL, {{28, "CLK"}, {29, "DI"}}); break;
    case enAdcCh_COMMON_SENSOR:
        // This input has no terminals of its own: they follow from the port and port type of the
        // channel's device, and without a COM sensor nothing is marked.
        if (const DeviceDesc_t *dev = ComSensorOf(ch, devices))
            MarkComPort(marks, dev->uComPortNo, dev->uComPortTyp);
        break;
    default: break;
    }
}

// A switched supply gets the same label as the permanent one. The null result for other codes
// tells MarkInputSupply to mark neither voltage nor ground.
const char *SupplyVoltage(uint8_t uSupply)
{
    switch (uSupply) {
    case enChSensSupply_3_3V:
    case enChSensSupply_Sw_3_3V: return "3,3V";
    case enChSensSupply_5V:
    case enChSensSupply_Sw_5V: return "5V";
    case enChSensSupply_12V:
    case enChSensSupply_Sw_12V: return "12V";
    default: return nullptr;
    }
}

void MarkInputSupply(TTerminalMarks &marks, int iVoltTerminal, int iGndTerminal, uint8_t uSupply)
{
    if (const char *volt = SupplyVoltage(uSupply))
        Mark(marks, enTerminal_SUPPLY, {{iVoltTerminal, volt}, {iGndTerminal, "GND"}});
}

// Channels are visited in list order. If two share extADC_1, the first with 5V and the second with
// 12V, terminal 15 ends up as "12V"; if the second has its supply off, it writes nothing and "5V"
// stays.
void MarkSupplies(TTerminalMarks &marks, const tChannelDescList &channels, const tDeviceDescList &devices,
                  bool bComSupply)
{
    for (const ChannelDesc_t &ch : channels) {
        if (!HasInput(ch))
            continue;
        switch (ch.uAdcChannel) {
        case enAdcCh_extADC_1: MarkInputSupply(marks, 15, 18, ch.uSensorSupply); break;
        case enAdcCh_extADC_2: MarkInputSupply(marks, 19, 22, ch.uSensorSupply); break;
        case enAdcCh_extADC_3: MarkInputSupply(marks, 23, 26, ch.uSensorSupply); break;
        case enAdcCh_extADC_4:
            // The label here is fixed, so the supply code only decides whether the pair is marked,
            // not which voltage is shown.
            if (IsSupplyOn(ch.uSensorSupply))
                Mark(marks, enTerminal_SUPPLY, {{7, "12V"}, {8, "GND"}});
            break;
        case enAdcCh_COMMON_SENSOR:
            // The channel's own supply is not asked: one COM sensor channel with a supply, or the
            // general settings, switches it on for both ports.
            if (bComSupply && ComSensorOf(ch, devices))
                MarkComSupply(marks);
            break;
        default: break;
        }
    }
}

bool AnyTimeSliceOutput(const tVKR_GeneralSettings &gen, int iOutput)
{
    // Bit 7 only says whether the slice is shown on the display.
    return std::any_of(kTimeSliceFields.begin(), kTimeSliceFields.end(),
                       [&](const TTimeSliceFields &f) { return (gen.*f.output & 0x7F) == iOutput; });
}

void MarkGeneralSettings(TTerminalMarks &marks, const tVKR_GeneralSettings &gen)
{
    // Both contacts of a switch output carry the same label. One time slice routed to the output
    // is enough.
    if (AnyTimeSliceOutput(gen, enTimeSliceOutput_switch1))
        Mark(marks, enTerminal_SIGNAL, {{46, "S1"}, {47, "S1"}});
    if (AnyTimeSliceOutput(gen, enTimeSliceOutput_switch2))
        Mark(marks, enTerminal_SIGNAL, {{44, "S2"}, {45, "S2"}});
    // Null lists restrict the answer to the general settings.
    if (IsSensVoltFor_COM_conf(nullptr, nullptr, &gen))
        MarkComSupply(marks);
}

}  // namespace

bool IsSensVoltFor_COM_conf(const tChannelDescList *pChList, const tDeviceDescList *pDevList,
                            const tVKR_GeneralSettings *pGenSett)
{
    // Tested before the lists, so the general settings can give a yes even when no lists are
    // passed.
    if (pGenSett && IsSupplyOn(pGenSett->uSensorSupply))
        return true;
    if (!pChList || !pDevList)
        return false;
    for (const ChannelDesc_t &ch : *pChList)
        if (IsVkrChannelInUse(ch) && ch.uAdcChannel == enAdcCh_COMMON_SENSOR && ComSensorOf(ch, *pDevList)
            && IsSupplyOn(ch.uSensorSupply))
            return true;
    return false;
}

// A device index of 0 or more takes precedence over a channel index. An index beyond its list
// marks no signal terminals, but the supplies are still added.
TTerminalMarks ComputeTerminalMarks(int iChInd, int iDevInd, const tChannelDescList *pChList,
                                    const tDeviceDescList *pDevList, const tVKR_GeneralSettings *pGenSett)
{
    TTerminalMarks marks;
    if (!pChList || !pDevList) {
        // The general settings are shown only when both lists are absent; with just one of them
        // missing the result stays empty.
        if (!pChList && !pDevList && pGenSett)
            MarkGeneralSettings(marks, *pGenSett);
        return marks;
    }
    const bool comSupply = IsSensVoltFor_COM_conf(pChList, pDevList, pGenSett);
    if (iDevInd >= 0) {
        if (iDevInd < MAX_NUM_DEVICES) {
            const DeviceDesc_t &dev = (*pDevList)[static_cast<std::size_t>(iDevInd)];
            // enLastDevTypeItem is an end marker and therefore excluded. Devices that are not on
            // COM1 or COM2 have no terminals to mark.
            if (dev.uDevType >= enDevType_CmdInt && dev.uDevType < enLastDevTypeItem && IsComPort(dev.uComPortNo)) {
                if (comSupply)
                    MarkComSupply(marks);
                MarkComPort(marks, dev.uComPortNo, dev.uComPortTyp);
            }
        }
    } else if (iChInd >= 0 && iChInd < MAX_NUM_CHANNELS && HasInput((*pChList)[static_cast<std::size_t>(iChInd)])) {
        MarkInput(marks, (*pChList)[static_cast<std::size_t>(iChInd)], *pDevList);
    }
    // No terminal appears in both a signal and a supply list, so this step cannot overwrite the
    // marks set above.
    MarkSupplies(marks, *pChList, *pDevList, comSupply);
    return marks;
}
