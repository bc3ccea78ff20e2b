/*
 * Builds the lists from which a device, its description and its values are chosen, and works out
 * how many registers a Modbus choice spans. TelegramValueItems and RegisterItems first reload the
 * passed settings in the chosen language, so they change the description they read. Entries not
 * meant for the logger are left out, which is why each row carries the index of its source entry
 * instead of relying on its own position. RegisterItems fills the register map in step with its
 * rows, and GetNumReqRegs depends on that shared order.
 */
#include "logger/editor/VkrDevTypeChoice.h"

#include "core/FieldCodecs.h"
#include "logger/model/VkrTimeInputHelpers.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <limits>

namespace {

struct KindRow {
    const char *sCaption;
    int iDevType;
    int iIntType;
};

// SelectionEntries uses the interpreter type as an index into the first two rows, so the
// enCI_VAREK sensor row must stay at 0 and the enCI_MODBUS_RTU sensor row at 1.
constexpr std::array<KindRow, 4> kFixedKinds{{
    {QT_TRANSLATE_NOOP("TSelectVkrDeviceTypeForm", "Anschluss von Sensor mit ASCII Protokoll"),
     enDevType_CommonSensor, enCI_VAREK},
    {QT_TRANSLATE_NOOP("TSelectVkrDeviceTypeForm", "Anschluss von Sensor mit MODBUS-RTU Protokoll"),
     enDevType_CommonSensor, enCI_MODBUS_RTU},
    {QT_TRANSLATE_NOOP("TSelectVkrDeviceTypeForm", "VKR als MODBUS-RTU Slave"), enDevType_CmdInt, enCI_MODBUS_RTU},
    {QT_TRANSLATE_NOOP("TSelectVkrDeviceTypeForm", "VAREK Kommandointerpreter"), enDevType_CmdInt, enCI_VAREK},
}};
constexpr int NUM_OUTPUT_TELEGRAMS = 15;

DevInterpreterType_t KindOf(const KindRow &row)
{
    // The table holds only source texts; translating at each call gives the caption in the
    // language installed at that moment.
    return {row.iDevType, row.iIntType, QCoreApplication::translate("TSelectVkrDeviceTypeForm", row.sCaption)};
}

// Output telegrams mm1 and mm2 have types 3 and 4; mm3 to mm15 follow the sensor type.
int TelegramDevType(int mm)
{
    // mm5, for example, gives enDevType_Tele_mm3 + 2, so the enum values from mm3 on must stay
    // consecutive.
    return mm <= 2 ? enDevType_Tele_mm1 + mm - 1 : enDevType_Tele_mm3 + mm - 3;
}

std::vector<DevInterpreterType_t> AllKinds()
{
    std::vector<DevInterpreterType_t> rows;
    for (const KindRow &row : kFixedKinds)
        rows.push_back(KindOf(row));
    for (int mm = 1; mm <= NUM_OUTPUT_TELEGRAMS; ++mm)
        rows.push_back({TelegramDevType(mm), enCI_VAREK,
                        QCoreApplication::translate("TSelectVkrDeviceTypeForm", "Ausgabe Telegramm mm%1").arg(mm)});
    return rows;
}

bool IsOne(const QString &text, int32_t notANumber)
{
    // The second argument decides what unreadable text means: 1 makes it count as yes, 0 as no.
    return StrToIntDef(text.trimmed(), notANumber) == 1;
}

// The first of the three "$$" parts when the third marks the value for the logger.
bool LoggerName(const QString &name, QString &sFirst)
{
    QStringList parts;
    DecodeNameStr(name, parts);
    // A third part that is not a number counts as marked, because the default passed here is 1. On
    // refusal sFirst keeps its old value.
    if (parts.size() != 3 || !IsOne(parts[2], 1))
        return false;
    sFirst = parts[0];
    return true;
}

const TVarekTelegramm *FindTelegram(const QList<TVarekTelegramm> &telegrams, int iTeleNo)
{
    const auto it = std::find_if(telegrams.begin(), telegrams.end(),
                                 [iTeleNo](const TVarekTelegramm &t) { return t.iTeleNr == iTeleNo; });
    return it == telegrams.end() ? nullptr : &*it;
}

void PrepareLanguage(TInterpreterSettings &settings, int iTeleNo, bool bGerman)
{
    if (bGerman)
        CopyInterpreterSettings_DEU(&settings, settings.sInterpreter, nullptr, iTeleNo);
    else
        CopyInterpreterSettings_ENG(&settings, settings.sInterpreter, nullptr, iTeleNo);
}

}  // namespace

std::vector<DevInterpreterType_t> SelectionEntries(const QString &sRootText, int iDevType, int iComIntType)
{
    const bool bComPort = sRootText == QLatin1String("COM1") || sRootText == QLatin1String("COM2");
    if (!bComPort || iDevType == DEV_TYPE_EMPTY_PORT)
        return AllKinds();
    if (iDevType != enDevType_CommonSensor || (iComIntType != enCI_VAREK && iComIntType != enCI_MODBUS_RTU))
        return {};
    // The check above lets only the two sensor protocols through, so the index can reach only the
    // first two rows.
    return {KindOf(kFixedKinds[static_cast<std::size_t>(iComIntType)])};
}

QList<int> DescriptionsForKind(const QList<TIniDevice> &devices, bool bModbus)
{
    QList<int> result;
    for (qsizetype i = 0; i < devices.size(); ++i) {
        const TInterpreterSettings &is = devices[i].DevicePara.InterpreterSettings;
        // A description that has both registers and telegrams is listed for both kinds.
        if (bModbus ? !is.ModbusRTU.aRegisterDef.isEmpty() : !is.aConfigTeleValues.isEmpty())
            result.append(static_cast<int>(i));
    }
    return result;
}

QList<int> VisibleTelegramNumbers(const TInterpreterSettings &settings)
{
    QList<int> numbers;
    for (const TVarekTelegramm &t : settings.aConfigTeleValues)
        if (t.iVisible == 1)
            numbers.append(t.iTeleNr);
    return numbers;
}

int TeleNumberOrOne(const QString &sText)
{
    // Only unreadable text becomes 1. A number such as 99 passes unchanged, and TelegramValueItems
    // returns an empty list if no telegram has it.
    return StrToIntDef(sText.trimmed(), 1);
}

std::vector<TDevValueItem> TelegramValueItems(TInterpreterSettings &settings, int iTeleNo, bool bGerman)
{
    const TVarekTelegramm *tele =
        FindTelegram(bGerman ? settings.aConfigTeleValues : settings.aConfigTeleValues_ENG, iTeleNo);
    // Preparing a telegram without values would leave the previous telegram's values in place.
    if (!tele || tele->aConfigInstValues.isEmpty())
        return {};
    PrepareLanguage(settings, iTeleNo, bGerman);
    std::vector<TDevValueItem> items;
    for (qsizetype i = 0; i < settings.aConfigInstValues.size(); ++i) {
        TInstValueEntryFields fields;
        GetFormatEntries(settings.aConfigInstValues[i], fields);
        TDevValueItem item;
        if (!LoggerName(fields.sBezeichnerStr, item.sText))
            continue;
        item.iEntry = static_cast<int>(i);
        item.bEnabled = IsOne(fields.sVkrEnabled, 0);
        // A value that is not enabled is never preselected, whatever its archive mark says.
        item.bChecked = item.bEnabled && IsOne(fields.sVkrAdd2Archive, 0);
        items.push_back(item);
    }
    return items;
}

std::vector<TDevValueItem> RegisterItems(TInterpreterSettings &settings, bool bGerman, tMODBUS_RegMap &regMap)
{
    regMap.clear();
    PrepareLanguage(settings, -1, bGerman);
    std::vector<TDevValueItem> items;
    const QList<TModbusRTU_RegisterDef> &defs = settings.ModbusRTU.aRegisterDef;
    for (qsizetype i = 0; i < defs.size(); ++i) {
        QString sFirst;
        if (!LoggerName(defs[i].sName, sFirst))
            continue;
        TDevValueItem item;
        item.sText = sFirst + QStringLiteral(" (") + QString::number(defs[i].uRegAddr) + QLatin1Char(')');
        item.iEntry = static_cast<int>(i);
        item.bChecked = defs[i].bVkrAdd2ChList;
        items.push_back(item);
        // A Modbus register holds two bytes, so a 4-byte data type takes 4 / 2 = 2 registers.
        regMap.push_back({defs[i].uRegAddr, static_cast<uint16_t>(GetNumBytesModbusReq(defs[i].uDataType) / 2), sFirst});
    }
    return items;
}

int GetNumReqRegs(const tMODBUS_RegMap &regMap, const QList<bool> &checked)
{
    if (regMap.empty())
        return 0;
    int lowest = std::numeric_limits<int>::max();
    int highest = -1;
    int highestCount = 0;
    for (std::size_t i = 0; i < regMap.size(); ++i) {
        // A checked list shorter than the map leaves the remaining blocks unchecked.
        if (i >= static_cast<std::size_t>(checked.size()) || !checked[static_cast<qsizetype>(i)])
            continue;
        const tMODBUS_RegMapEntry &e = regMap[i];
        lowest = std::min<int>(lowest, e.uRegAddr);
        // Two blocks at the highest address: the request must cover the longer one.
        if (e.uRegAddr > highest || (e.uRegAddr == highest && e.uNumRegs > highestCount)) {
            highest = e.uRegAddr;
            highestCount = e.uNumRegs;
        }
    }
    if (highest < 0)
        return -1;
    // With 2 registers at 100 and 4 at 110 checked, this gives 110 + 4 - 100 = 14. The unchecked
    // registers in between count too, since one request reads a continuous range.
    return highest + highestCount - lowest;
}
