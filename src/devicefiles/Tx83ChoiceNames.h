#pragma once
#include <QStringList>

// The older logger's measured-value type and unit names as the in-cell choices of the description
// editor list them: German when the language marker is "DEU", English otherwise; item i is id i.
QStringList Tx83TypeNames();
QStringList Tx83UnitNames();
