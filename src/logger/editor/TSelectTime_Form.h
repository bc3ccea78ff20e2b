#pragma once
// Picks the time of day for a begin or end cell of the time-slice grid; keeps its last time.

#include "logger/editor/TEditorDialog.h"

class QLabel;
class QTimeEdit;

class TSelectTime_Form : public TEditorDialog
{
    Q_OBJECT
public:
    explicit TSelectTime_Form(QWidget *parent = nullptr);
    QLabel *Label() const { return m_label; }
    QTimeEdit *DateTimePicker1() const { return m_picker; }

private:
    QLabel *m_label;
    QTimeEdit *m_picker;
};
