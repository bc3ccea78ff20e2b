#pragma once

class TTerminal_Form;

// The terminal layer's windows, created once at start (after the main window's layer, before the
// main window is first shown) and registered with the main window through Terminal_Form.
extern TTerminal_Form *TerminalForm;

void CreateTerminalForms();
// Before the main window's layer is destroyed.
void DestroyTerminalForms();
