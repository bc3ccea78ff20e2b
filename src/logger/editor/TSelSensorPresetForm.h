#pragma once
// The base of the two sensor choice dialogs: a label, the list of preset rows, Ok (1) and abort
// (-1). Created once and reused, so the last chosen row stays chosen.

#include "logger/editor/TEditorDialog.h"
#include "logger/editor/VkrSensorPresetOps.h"

#include <QStringList>

class QLabel;
class QListWidget;

class TSelSensorPresetForm : public TEditorDialog
{
    Q_OBJECT
public:
    // The chosen row, -1 for none.
    int ChosenRow() const;
    // Gain, offset and range of the chosen row.
    virtual TSensorPresetValues Preset() const = 0;
    QListWidget *ListBox1() const { return m_list; }

protected:
    TSelSensorPresetForm(const QString &sObjectName, QWidget *parent);
    // Fills the list in the current language (FormCreate) and re-fills it on a language switch.
    void FillList();
    virtual QStringList Lines(bool bGerman) const = 0;
    virtual QString Prompt() const = 0;
    void changeEvent(QEvent *event) override;

private:
    QLabel *m_label;
    QListWidget *m_list;
};
