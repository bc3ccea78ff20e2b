#pragma once
#include <QString>

// A measured value as the windows show it: the shortest text that reads back to the same value
// (the same float when bSinglePrecision, else the same double), in the user's locale without group
// separators, in plain decimals below 10^15 and in exponent form from there on.
QString ShortestFloatText(double value, bool bSinglePrecision);
