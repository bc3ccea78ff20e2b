#pragma once
#include "interpreter/InterpreterSettings.h"

// The protocol settings every link of the device search runs with (the maker's protocol at bus ID
// 99, fixed time limits, each read waiting out its time limit so that late bus members are heard).
// The Modbus TCP header comes from the main window's fields and is set by the caller.
TInterpreterSettings SearchProtocolSettings();
