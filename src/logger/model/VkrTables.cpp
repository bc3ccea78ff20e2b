/*
 * Looks up single table rows by index and answers nothing for an index that has no row. The
 * interval, scale, format, conversion and sensor lookups share one bounds-checked template, and
 * each hands back a copy of the row.
 */
#include "logger/model/VkrTables.h"

#include "logger/model/VkrSensorPresets.h"

namespace {

template <typename T, std::size_t N>
std::optional<T> RowOf(const std::array<T, N> &table, int index)
{
    // N is cast to int so that a negative index is compared as a negative number.
    if (index < 0 || index >= static_cast<int>(N))
        return std::nullopt;
    return table[static_cast<std::size_t>(index)];
}

}  // namespace

std::optional<uint32_t> MeasTimeInterval_ms(int index)
{
    return RowOf(TMeasTimeInterval_mseconds, index);
}

std::optional<uint32_t> StoreTimeInterval_s(int index)
{
    return RowOf(TStoreTimeInterval_seconds, index);
}

std::optional<uint32_t> DekadeDecOf(int scale)
{
    // Must come before RowOf, which would accept scale 10 and hand out the eleventh row,
    // 4000000000. A negative scale is left to RowOf.
    if (scale > MAX_DECIMAL_SCALE)
        return std::nullopt;
    return RowOf(DekadeDec, scale);
}

std::optional<tTX83_FormatSettings> TX83_FormatByTypeID(int typeId)
{
    return RowOf(cTX83_FormatByTypeID, typeId);
}

std::optional<TX83_UnitConv_t> Tx83UnitConv(int row)
{
    return RowOf(aTx83_UnitConvTab, row);
}

std::optional<tVAREK_WS_SensorDef> VarekWsSensor(int index)
{
    return RowOf(cVAREK_Freq_WS_Sensors, index);
}

std::optional<tVAREK_Preci_SensorDef> VarekPreciSensor(int index)
{
    return RowOf(cVAREK_Imp_Preci_Sensors, index);
}
