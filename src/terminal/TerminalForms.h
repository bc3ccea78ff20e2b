#pragma once
#include "terminal/TInstValues_Form.h"

class ITerminalWindow;
class QWidget;
class TIO_Data_Form;
class TInstValChart_Form;
class TTerminal_Form;

// The terminal layer's windows, each created once at start and reused for the whole run. A window
// that is not there (yet) is nullptr; its callers then say so instead of opening it.
extern TTerminal_Form *TerminalForm;
// The terminal as the main window uses it; tests put a window of their own here.
extern ITerminalWindow *Terminal_Form;
// Shared by the search and the terminal; the program creates it in its start order.
extern TIO_Data_Form *IO_Data_Form;
// The live-value grid ("Messwerte"), filled by the reader thread of the link that hands it in.
extern TInstValues_Form *InstValues_Form;
// The live-value chart, fed by the grid; opened by its "Grafik aktivieren".
extern TInstValChart_Form *InstValChart_Form;

// After the main window's layer, before the main window is first shown.
void CreateTerminalForms();
// Before the main window's layer is destroyed.
void DestroyTerminalForms();
