/*
 * Answers what the reports ask about channels: texts in the report language, archive membership,
 * and the length and pattern of a value. The functions only read the configuration passed in.
 * IsArchMember is the single test of membership, and GetLastChIndexOfArchAV builds on it, so a
 * loop using both agrees on which member is the last.
 */
#include "logger/transfer/ReportChannels.h"

#include "logger/model/VkrDescHelpers.h"

QString ReportChName(const ChannelDesc_t &ch, bool bGerman)
{
    return bGerman ? GetChName_ger(&ch) : GetChName_eng(&ch);
}

QString ReportChUnit(const ChannelDesc_t &ch, bool bGerman)
{
    return bGerman ? GetChUnit_ger(&ch) : GetChUnit_eng(&ch);
}

QString ReportChNameWithDevice(const TReportInput &in, int iChInd)
{
    const ChannelDesc_t &ch = in.channels[static_cast<std::size_t>(iChInd)];
    QString name = ReportChName(ch, in.German());
    // The range test comes first, so an index outside the device list never reads in.devices.
    if (ch.uDevDescIndex < MAX_NUM_DEVICES && in.devices[ch.uDevDescIndex].uDevType == enDevType_CommonSensor) {
        QString device;
        GetChDescription2(&in.channels, &in.devices, iChInd, device);
        name += device;
    }
    return name;
}

bool IsArchMember(const tChannelDescList &channels, int iChInd, TArchKind kind, int n)
{
    const ChannelDesc_t &ch = channels[static_cast<std::size_t>(iChInd)];
    if (ch.uChType == enChType_NONE || ch.uArchiving == 0 || ch.uArchIndex != n)
        return false;
    // The channel type alone does not decide; the type found through the channel's link goes into
    // the test as well.
    const int base = GetLinkChType(&channels, iChInd);
    return kind == TArchKind::MeanValue ? IsVkrChMeanVal(ch.uChType, base) : IsVkrChExVal(ch.uChType, base);
}

int GetLastChIndexOfArchAV(const tChannelDescList &channels, int iArchInd)
{
    int last = -1;
    for (int i = 0; i < MAX_NUM_CHANNELS; ++i)
        if (IsArchMember(channels, i, TArchKind::MeanValue, iArchInd))
            last = i;
    return last;
}

// Counts the digits still to write, so the point falls where uPostDig of them remain: 5 and 2 give
// "###.##".
QString GetExampleString(uint8_t uTotDig, uint8_t uPostDig)
{
    QString s;
    for (int c = uTotDig; c >= 1; --c) {
        if (c == uPostDig)
            s += QLatin1Char('.');
        s += QLatin1Char('#');
    }
    // 255 digits and a point would make 256 characters.
    return s.left(255);  // a short string
}

int ValueLength(const ChannelDesc_t &ch)
{
    return ch.uTotDigits + (ch.uPostDigits != 0 ? 1 : 0);
}
