#pragma once
// The advisory check of a working configuration: every rule the logger or the evaluation program
// needs kept gives one line per violation, in rule order. The check changes nothing and blocks
// nothing; the user reads the list and corrects the configuration.

#include "logger/model/TVkrConfig.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// The violations of cfg, one line each; empty when it keeps every rule. Channel captions are in
// the language of the marker (German for "DEU"); the rule texts come through the translator.
QStringList CheckConfig(const TVkrConfig &cfg, const QString &sLanguage);
// The same in the user interface's language.
QStringList CheckConfig(const TVkrConfig &cfg);

// Whether a value in unit uInpUnit can be expressed in unit uOutUnit, directly by one row of the
// conversion table (either way) or through the unit one row links the input unit to. With pValue
// given and the answer true, the value is converted in place; after false it is not to be used.
// Unknown or out-of-table input units, and equal units, convert unchanged.
bool CheckUnitConversion(uint8_t uInpUnit, uint8_t uOutUnit, double *pValue = nullptr);
