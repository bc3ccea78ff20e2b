#pragma once
// Which controls of the channel settings frame are shown and enabled for a channel, decided by the
// channel, the device record it belongs to and the advanced switch alone (never by the channel
// shown before), and how the range list of the PT100 input is labelled.

#include "logger/model/VkrTypes.h"

#include <QSet>
#include <QString>
#include <QStringList>

struct ChSettingsView {
    QSet<QString> shown;    // object names of the shown labels and controls
    QSet<QString> enabled;  // object names of the enabled ones
    QStringList rangeRows;  // the 18 rows of the range list
};

// Every label, control and button of the frame that the rules decide, by object name.
const QStringList &ChSettingsControlNames();

// pRecord or pDevice null: every control shown and enabled except the rows the rules never show.
ChSettingsView ChSettingsViewFor(const ChannelDesc_t *pRecord, const DeviceDesc_t *pDevice, bool bAdvanced);

// The 18 range rows: for the PT100 input with an excitation current, "+-" U/divisor "V" with three
// decimals and "."; otherwise the standard texts.
QStringList RangeRowsFor(const ChannelDesc_t *pRecord, const DeviceDesc_t *pDevice);
