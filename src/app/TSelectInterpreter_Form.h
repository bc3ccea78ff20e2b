#pragma once
#include "ui/TChoiceDialog.h"

class QPushButton;
class TRadioGroup;

// Choice of the protocol; the modal result is the protocol number (TInterpreterTypes) or -1.
class TSelectInterpreter_Form : public TChoiceDialog
{
    Q_OBJECT
public:
    explicit TSelectInterpreter_Form(QWidget *parent = nullptr);

    // true offers "MODBUS OVER TCP/IP" (appended when missing), false removes it.
    void EnableModbusTcpIp(bool bEnable);
    // The protocol number of a position of the list: 2, 4, 3, 5, or -1.
    static int PositionToInterpreterType(int position);

    void Ok_ButtonClick();
    void Abbruch_ButtonClick();

    TRadioGroup *Interpreter_RadioGroup;
    QPushButton *Ok_Button;
    QPushButton *Abbruch_Button;
};
