#pragma once
// Chooses the logger port, COM1 or COM2, the pass-through terminal talks through. Ok gives 1,
// abort and the close box -1; the choice stays for the next opening.

#include "logger/editor/TEditorDialog.h"

class TRadioGroup;

class TSelectTerminalCOMPort_Form : public TEditorDialog
{
    Q_OBJECT
public:
    explicit TSelectTerminalCOMPort_Form(QWidget *parent = nullptr);

    bool IsCOM1() const;
    TRadioGroup *COM1_2_RadioGroup() const { return m_group; }

private:
    TRadioGroup *m_group;
};
