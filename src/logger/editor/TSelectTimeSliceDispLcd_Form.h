#pragma once
// Switches the display of a time slice on the logger's LCD; keeps its last state.

#include "logger/editor/TEditorDialog.h"

class QCheckBox;

class TSelectTimeSliceDispLcd_Form : public TEditorDialog
{
    Q_OBJECT
public:
    explicit TSelectTimeSliceDispLcd_Form(QWidget *parent = nullptr);
    QCheckBox *DispOnLcd_CheckBox() const { return m_check; }

private:
    QCheckBox *m_check;
};
