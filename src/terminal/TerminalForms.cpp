#include "terminal/TerminalForms.h"

#include "terminal/TTerminal_Form.h"

TTerminal_Form *TerminalForm = nullptr;
ITerminalWindow *Terminal_Form = nullptr;
TIO_Data_Form *IO_Data_Form = nullptr;
TInstValues_Form *InstValues_Form = nullptr;

void CreateTerminalForms()
{
    InstValues_Form = new TInstValues_Form;
    TerminalForm = new TTerminal_Form;
    Terminal_Form = TerminalForm;
}

void DestroyTerminalForms()
{
    Terminal_Form = nullptr;
    delete TerminalForm;
    TerminalForm = nullptr;
    delete InstValues_Form;
    InstValues_Form = nullptr;
}
