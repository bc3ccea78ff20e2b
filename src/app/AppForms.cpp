/*
 * Keeps the program's windows in global pointers that are filled once at start and cleared at the
 * end. Creation begins with the main window and destruction runs backwards, so the main window
 * outlives the others. Before creation and after destruction the pointers are null, which callers
 * can test.
 */
#include "app/AppForms.h"

#include "app/TAbout_Form.h"
#include "app/TDlgSelListEntry_Form.h"
#include "app/TMainForm.h"
#include "app/TSelectBaudrate_Form.h"
#include "app/TSelectComPort_Form.h"
#include "app/TSelectInterpreter_Form.h"
#include "app/TSelect_IP_Or_COM_Form.h"
#include "comm/TSerialIOClass.h"
#include "ui/Prompts.h"
#include "ui/ScreenFit.h"

#include <QCoreApplication>
#include "terminal/TIO_Data_Form.h"

TMainForm *MainForm = nullptr;
TAbout_Form *About_Form = nullptr;
TSelect_IP_Or_COM_Form *Select_IP_Or_COM_Form = nullptr;
TSelectComPort_Form *SelectComPort_Form = nullptr;
TSelectInterpreter_Form *SelectInterpreter_Form = nullptr;
TSelectBaudrate_Form *SelectBaudrate_Form = nullptr;
TDlgSelListEntry_Form *DlgSelListEntry_Form = nullptr;

void CreateAppForms()
{
    // Every window, message box and file dialog of the run shows on the screen with its caption.
    InstallScreenFit();
    MainForm = new TMainForm;
    About_Form = new TAbout_Form;
    SelectInterpreter_Form = new TSelectInterpreter_Form;
    QStringList baudrates;
    // The list must be filled before the next line, because the baud rate window receives it in
    // its constructor.
    TSerialIOClass::GetBaudrateList(baudrates);
    SelectBaudrate_Form = new TSelectBaudrate_Form(baudrates);
    // This pointer is declared with the terminal layer's windows, but its window is created and
    // destroyed here.
    IO_Data_Form = new TIO_Data_Form;
    SelectComPort_Form = new TSelectComPort_Form;
    Select_IP_Or_COM_Form = new TSelect_IP_Or_COM_Form;
    DlgSelListEntry_Form = new TDlgSelListEntry_Form;
}

namespace {
// Takes the pointer by reference so that the global itself ends up null. Deleting a null pointer
// does nothing, so a window that was not created, or a second call, does no harm.
template <typename T> void destroy(T *&form)
{
    delete form;
    form = nullptr;
}
}  // namespace

void DestroyAppForms()
{
    destroy(DlgSelListEntry_Form);
    destroy(Select_IP_Or_COM_Form);
    destroy(SelectComPort_Form);
    destroy(IO_Data_Form);
    destroy(SelectBaudrate_Form);
    destroy(SelectInterpreter_Form);
    destroy(About_Form);
    destroy(MainForm);
}

void NotThereYet(const QString &function)
{
    Prompts().Message(QStringLiteral("Varek Device Utility"),
                      function + QStringLiteral(": ")
                          + QCoreApplication::translate("TMainForm", "Diese Funktion ist noch nicht verfügbar."));
}
