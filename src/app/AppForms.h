#pragma once
// The terminal layer's windows (Terminal_Form, IO_Data_Form) are declared there.
#include "terminal/TerminalForms.h"

class QString;
class QWidget;
class TMainForm;
class TAbout_Form;
class TSelect_IP_Or_COM_Form;
class TSelectComPort_Form;
class TSelectInterpreter_Form;
class TSelectBaudrate_Form;
class TDlgSelListEntry_Form;

// The windows of the program, each created once at start and reused for the whole run. A window
// that is not there (yet) is nullptr; its callers then say so instead of opening it.
extern TMainForm *MainForm;
extern TAbout_Form *About_Form;
extern TSelect_IP_Or_COM_Form *Select_IP_Or_COM_Form;
extern TSelectComPort_Form *SelectComPort_Form;
extern TSelectInterpreter_Form *SelectInterpreter_Form;
extern TSelectBaudrate_Form *SelectBaudrate_Form;
extern TDlgSelListEntry_Form *DlgSelListEntry_Form;

// Creates the main window and then the other windows, in the program's order, all hidden; the
// I/O data window is one of them.
void CreateAppForms();
// Destroys them in reverse order (the registered windows belong to their layers).
void DestroyAppForms();

// Tells the user that a window of a later part of the program is not there yet.
void NotThereYet(const QString &function);
