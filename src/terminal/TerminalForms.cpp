#include "terminal/TerminalForms.h"

#include "app/AppForms.h"
#include "terminal/TTerminal_Form.h"

TTerminal_Form *TerminalForm = nullptr;

void CreateTerminalForms()
{
    TerminalForm = new TTerminal_Form;
    Terminal_Form = TerminalForm;
}

void DestroyTerminalForms()
{
    Terminal_Form = nullptr;
    delete TerminalForm;
    TerminalForm = nullptr;
}
