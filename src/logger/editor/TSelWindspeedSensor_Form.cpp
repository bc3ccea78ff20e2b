/*
 * Plugs the wind-speed sensor rows and their presets into the list dialog of TSelSensorPresetForm.
 */
#include "logger/editor/TSelWindspeedSensor_Form.h"

#include "logger/editor/VkrSensorPresetRows.h"

TSelWindspeedSensor_Form::TSelWindspeedSensor_Form(QWidget *parent)
    : TSelSensorPresetForm(QStringLiteral("SelWindspeedSensor_Form"), parent)
{
    setWindowTitle(tr("Windgeber konfigurieren"));
    // Must run here and not in the base constructor, where the virtual Lines() and Prompt() would
    // not yet reach this class.
    FillList();
}

TSensorPresetValues TSelWindspeedSensor_Form::Preset() const
{
    return WsSensorPreset(ChosenRow());
}

QStringList TSelWindspeedSensor_Form::Lines(bool bGerman) const
{
    return WsSensorLines(bGerman);
}

QString TSelWindspeedSensor_Form::Prompt() const
{
    return tr("Wählen Sie den Windgeber:");
}
