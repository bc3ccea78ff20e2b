/*
 * Creates and destroys the live-value grid, its chart and the terminal, and publishes them through
 * global pointers. The grid comes first because the chart's constructor takes it, and is then told
 * about the chart. From there the grid's GraphicEnabled signal opens and closes the chart.
 * IO_Data_Form is only defined here, neither created nor deleted.
 */
#include "terminal/TerminalForms.h"

#include "terminal/TInstValChart_Form.h"
#include "terminal/TTerminal_Form.h"
#include "ui/Companion.h"
#include "ui/Prompts.h"

#include <QCheckBox>
#include <QCoreApplication>

TTerminal_Form *TerminalForm = nullptr;
ITerminalWindow *Terminal_Form = nullptr;
TIO_Data_Form *IO_Data_Form = nullptr;
TInstValues_Form *InstValues_Form = nullptr;
TInstValChart_Form *InstValChart_Form = nullptr;

void CreateTerminalForms()
{
    InstValues_Form = new TInstValues_Form;
    InstValChart_Form = new TInstValChart_Form(InstValues_Form);
    InstValues_Form->SetChart(InstValChart_Form);
    // The chart is the connection's context object, so deleting it also ends the connection and
    // the lambda cannot run afterwards.
    QObject::connect(InstValues_Form, &TInstValues_Form::GraphicEnabled, InstValChart_Form, [](bool on) {
        if (!on) {
            InstValChart_Form->close();
            return;
        }
        // The user is asked only when stored series settings exist; declining still opens the
        // chart.
        if (InstValChart_Form->SeriesPropLength() > 0 &&
            Prompts().Question(QCoreApplication::translate("TInstValues_Form", "Einstellungen"),
                               QCoreApplication::translate("TInstValues_Form",
                                                           "Wollen Sie die zuletzt verwendeten Einstellungen laden ?")))
            InstValChart_Form->RestoreSeriesProp();
        ShowCompanion(InstValues_Form, InstValChart_Form);
    });
    TerminalForm = new TTerminal_Form;
    Terminal_Form = TerminalForm;
}

void DestroyTerminalForms()
{
    // Both names point to one object, so only TerminalForm is deleted and this one is just
    // cleared.
    Terminal_Form = nullptr;
    delete TerminalForm;
    TerminalForm = nullptr;
    // The chart must go before the grid: ShowCompanion can make it a child of the grid, and
    // deleting the grid first would then delete it too, leaving this pointer dangling for a second
    // delete.
    delete InstValChart_Form;
    InstValChart_Form = nullptr;
    delete InstValues_Form;
    InstValues_Form = nullptr;
}
