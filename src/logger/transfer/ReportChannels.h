#pragma once
// What the reports and the channel document read of a configuration: the working copy's records,
// the language, channel texts in that language, archive membership and the example format.

#include "core/TextTable.h"
#include "logger/model/VkrTypes.h"

#include <QString>

#include <cstdint>

// The configuration a report is written from (the window's working copy) and the language marker
// of the user interface ("DEU" for German, anything else English).
struct TReportInput {
    const tDeviceDescList &devices;
    const tChannelDescList &channels;
    const tVKR_GeneralSettings &genSett;
    QString sLanguage;

    bool German() const { return sLanguage == QLatin1String("DEU"); }
};

enum class TArchKind { MeanValue, ExtremeValue };

QString ReportChName(const ChannelDesc_t &ch, bool bGerman);
QString ReportChUnit(const ChannelDesc_t &ch, bool bGerman);
// The name followed, for a channel of a sensor device, by the device part of its description.
QString ReportChNameWithDevice(const TReportInput &in, int iChInd);

// Channel iChInd belongs to archive n of that kind: in use, archived, numbered n and of the kind's
// channel types (derived channels belong to the extreme-value archive only).
bool IsArchMember(const tChannelDescList &channels, int iChInd, TArchKind kind, int n);
// The highest index of a member of mean-value archive iArchInd, -1 when it has none.
int GetLastChIndexOfArchAV(const tChannelDescList &channels, int iArchInd);

// uTotDig "#" characters with a "." before the last uPostDig of them (none for uPostDig 0 or
// above uTotDig).
QString GetExampleString(uint8_t uTotDig, uint8_t uPostDig);
// Characters of a value in a record or telegram: the digits plus the point when there is one.
int ValueLength(const ChannelDesc_t &ch);

// Row index of an interval table; "?min" for an index outside it.
template <std::size_t N>
QString IntervalText(const TextTable<N> &table, int index)
{
    return table.Contains(index) ? table.Text(index) : QStringLiteral("?min");
}
