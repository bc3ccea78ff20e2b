#include "app/AppForms.h"
#include "app/TMainForm.h"
#include "devicefiles/DescriptionForms.h"
#include "logger/editor/EditorForms.h"
#include "terminal/TerminalForms.h"
#include "ui/Language.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The program ends with its main window, whatever other windows are still open.
    app.setQuitOnLastWindowClosed(false);

    // Every window is created once, hidden, and reused for the whole run; the terminal exists
    // before the main window's first show, which hands it the poll interval.
    CreateAppForms();
    CreateTerminalForms();
    CreateDescriptionForms(MainForm->IniDeviceList);
    CreateEditorForms();
    // The windows are built in the German base texts; the system language then picks the module.
    if (LoadStartupLanguage(MainForm->ProgramFile(), QLocale::system())) {
        ReinitializeForms();
        MainForm->StartupInit();
    }
    QObject::connect(MainForm, &TMainForm::Closed, &app, &QCoreApplication::quit);
    MainForm->show();
    const int result = app.exec();
    DestroyEditorForms();
    DestroyDescriptionForms();
    DestroyTerminalForms();
    DestroyAppForms();
    return result;
}
