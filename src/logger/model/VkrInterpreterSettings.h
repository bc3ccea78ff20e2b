#pragma once
#include "core/TypesUnit.h"

#include <QString>

// Prepares an instrument's protocol settings for the German (_DEU) or English (_ENG) value
// names: the chosen telegram's value and status lists replace those of pSettings (in place);
// for the Modbus protocols the Modbus status list does. With pIntSettings4Terminal the whole
// prepared record is copied there as well. iTeleNo2Load < 0 takes the telegram that
// sTeleNrMomentanwerte names.
void CopyInterpreterSettings_DEU(TInterpreterSettings *pSettings, const QString &sInterpreter,
                                 TInterpreterSettings *pIntSettings4Terminal, int iTeleNo2Load);
void CopyInterpreterSettings_ENG(TInterpreterSettings *pSettings, const QString &sInterpreter,
                                 TInterpreterSettings *pIntSettings4Terminal, int iTeleNo2Load);
