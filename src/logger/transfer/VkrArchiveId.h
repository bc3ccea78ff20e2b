#pragma once
// The archive identity of a configuration: when it is renewed, its packed date-and-time form,
// and the counts the archive renumbering asks for.

#include "logger/model/VkrTypes.h"
#include "logger/transfer/TLocalClock.h"

#include <QDateTime>

#include <cstdint>

// True when some slot differs between the two lists in a field that names an archive or what it
// holds (TX83 unit and type, archiving, archive number, linked wind channel, the two names).
bool ArchID_ChChanged(const tChannelDescList &working, const tChannelDescList &logger);
// Device records never renew the archive ID: what the logger archives is fixed by the channels.
bool ArchID_DevChanged(const tDeviceDescList &working, const tDeviceDescList &logger);

// A moment packed as an archive ID (seconds in steps of two, year counted from 2000).
uint32_t PackArchID(const QDateTime &localTime);
uint32_t Gen_New_ArchID(const TLocalClock &clock);

// Channels in use stored at the interval with archiving on that belong to the mean-value archive
// (bMeanVal) or to the extreme-value archive (!bMeanVal).
int GetNumCh4StoreInt(const tChannelDescList &channels, int storeInt, bool bMeanVal);

// Whether number stands among entries 0..highestIndex of the array.
template <typename Array>
bool IsArchInArray(const Array &entries, int highestIndex, uint8_t number)
{
    for (int i = 0; i <= highestIndex && i < static_cast<int>(entries.size()); ++i)
        if (entries[static_cast<std::size_t>(i)] == number)
            return true;
    return false;
}
