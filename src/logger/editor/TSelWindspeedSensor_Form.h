#pragma once
// Chooses the wind-speed sensor with frequency output whose preset the channel gets.

#include "logger/editor/TSelSensorPresetForm.h"

class TSelWindspeedSensor_Form : public TSelSensorPresetForm
{
    Q_OBJECT
public:
    explicit TSelWindspeedSensor_Form(QWidget *parent = nullptr);

    TSensorPresetValues Preset() const override;
    double Get_Gain() const { return Preset().dGain; }
    double Get_Offset() const { return Preset().dOffset; }
    double Get_MinWS() const { return Preset().dMin; }
    double Get_MaxWS() const { return Preset().dMax; }

protected:
    QStringList Lines(bool bGerman) const override;
    QString Prompt() const override;
};
