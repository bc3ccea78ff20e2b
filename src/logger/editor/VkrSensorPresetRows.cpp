/*
 * Turns the tables of wind-speed and precipitation sensors into lines for a choice list and a
 * chosen row back into preset values.
 */
#include "logger/editor/VkrSensorPresetRows.h"

#include "logger/model/VkrSensorPresets.h"

namespace {

// Stands in when the lookup finds no sensor for the row: gain 1, offset 1 and a range from 0 to 0.
constexpr TSensorPresetValues NoPresetRow{1.0, 1.0, 0.0, 0.0};

template <typename Rows>
QStringList PresetLines(const Rows &rows, bool bGerman)
{
    QStringList lines;
    // Lines keep the table's order, with the article number first and the name in brackets.
    for (const auto &row : rows)
        lines.append(QString::fromUtf8(row.sArtNo) + QStringLiteral(" (") +
                     QString::fromUtf8(bGerman ? row.sName_DEU : row.sName_ENG) + QStringLiteral(")"));
    return lines;
}

}  // namespace

QStringList WsSensorLines(bool bGerman)
{
    return PresetLines(cVAREK_Freq_WS_Sensors, bGerman);
}

QStringList PreciSensorLines(bool bGerman)
{
    return PresetLines(cVAREK_Imp_Preci_Sensors, bGerman);
}

TSensorPresetValues WsSensorPreset(int row)
{
    const auto s = VarekWsSensor(row);
    return s ? TSensorPresetValues{s->dGain, s->dOffset, s->dMinWS, s->dMaxWS} : NoPresetRow;
}

TSensorPresetValues PreciSensorPreset(int row)
{
    const auto s = VarekPreciSensor(row);
    return s ? TSensorPresetValues{s->dGain, s->dOffset, s->dMinPreci, s->dMaxPreci} : NoPresetRow;
}
