#pragma once
// Chooses the precipitation sensor with pulse output whose preset the channel gets.

#include "logger/editor/TSelSensorPresetForm.h"

class TSelPreciSensor_Form : public TSelSensorPresetForm
{
    Q_OBJECT
public:
    explicit TSelPreciSensor_Form(QWidget *parent = nullptr);

    TSensorPresetValues Preset() const override;
    double Get_Gain() const { return Preset().dGain; }
    double Get_Offset() const { return Preset().dOffset; }
    double Get_MinPreci() const { return Preset().dMin; }
    double Get_MaxPreci() const { return Preset().dMax; }

protected:
    QStringList Lines(bool bGerman) const override;
    QString Prompt() const override;
};
