/*
 * Plugs the precipitation sensor rows and their presets into the list dialog of
 * TSelSensorPresetForm.
 */
#include "logger/editor/TSelPreciSensor_Form.h"

#include "logger/editor/VkrSensorPresetRows.h"

TSelPreciSensor_Form::TSelPreciSensor_Form(QWidget *parent)
    : TSelSensorPresetForm(QStringLiteral("SelPreciSensor_Form"), parent)
{
    setWindowTitle(tr("Niederschlagsgeber konfigurieren"));
    // Must run here and not in the base constructor, where the virtual Lines() and Prompt() would
    // not yet reach this class.
    FillList();
}

TSensorPresetValues TSelPreciSensor_Form::Preset() const
{
    return PreciSensorPreset(ChosenRow());
}

QStringList TSelPreciSensor_Form::Lines(bool bGerman) const
{
    return PreciSensorLines(bGerman);
}

QString TSelPreciSensor_Form::Prompt() const
{
    return tr("Wählen Sie den Niederschlagsgeber:");
}
