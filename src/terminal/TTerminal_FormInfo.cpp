// The terminal's interpreter info: the settings its reader thread works with, on request.
#include "terminal/TTerminal_Form.h"

#include "interpreter/ReaderThread.h"
#include "terminal/TInterpreterInfo_Form.h"
#include "ui/Companion.h"

void TTerminal_Form::Panel1DblClick()
{
    ReaderThread *reader = m_session.Reader();
    if (!reader)
        return;
    TInterpreterSettings settings;
    reader->GetSettings(settings);
    InterpreterInfo_Form->SetInterpreterDetails(settings);
    ShowCompanion(this, InterpreterInfo_Form);
}
