#pragma once
#include "ui/TChoiceDialog.h"

class QPushButton;
class TRadioGroup;

// Choice of the interface for a terminal on an instrument that no search found.
class TSelect_IP_Or_COM_Form : public TChoiceDialog
{
    Q_OBJECT
public:
    explicit TSelect_IP_Or_COM_Form(QWidget *parent = nullptr);

    // 0 for "Ethernet (Telnet)", 1 otherwise.
    int GetInterfaceType() const;

    void OK_ButtonClick();
    void Abbruch_ButtonClick();

    TRadioGroup *Interface_RadioGroup;
    QPushButton *OK_Button;
    QPushButton *Abbruch_Button;
};
