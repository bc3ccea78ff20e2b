#pragma once
// The sensor preset tables as the two choice dialogs offer them: one line per row, and the values
// of the chosen row.

#include "logger/editor/VkrSensorPresetOps.h"

#include <QStringList>

// Article number, " (", the model name in the language, ")" for every row.
QStringList WsSensorLines(bool bGerman);
QStringList PreciSensorLines(bool bGerman);

// Gain, offset and range of a row; without a row (or beyond the table) gain 1, offset 1 and the
// range 0..0, as the dialogs have always answered.
TSensorPresetValues WsSensorPreset(int row);
TSensorPresetValues PreciSensorPreset(int row);
