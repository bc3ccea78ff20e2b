#pragma once
// Picks the output ("none", "switch1", "switch2") of a time slice.

#include "logger/editor/TEditorDialog.h"

class QComboBox;
class QLabel;

class TSelectTimeSliceOutput_Form : public TEditorDialog
{
    Q_OBJECT
public:
    explicit TSelectTimeSliceOutput_Form(QWidget *parent = nullptr);
    // Item 0, then the first item equal to the text.
    void SetTimeSliceStr(const QString &sText);
    QLabel *Label() const { return m_label; }
    QComboBox *TimeSlice_Output_ComboBox() const { return m_combo; }

private:
    QLabel *m_label;
    QComboBox *m_combo;
};
