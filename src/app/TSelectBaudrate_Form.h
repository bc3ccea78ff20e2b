#pragma once
#include "ui/TChoiceDialog.h"

#include <QStringList>

class QComboBox;
class QLabel;
class QPushButton;

// Choice of a baud rate from the serial class's list, or typed in; the modal result is the rate.
class TSelectBaudrate_Form : public TChoiceDialog
{
    Q_OBJECT
public:
    // baudrates: the serial class's list of baud-rate texts.
    explicit TSelectBaudrate_Form(const QStringList &baudrates, QWidget *parent = nullptr);

    // The rate that OK returns for the current state of the list.
    int ChosenBaudrate() const;

    void Ok_ButtonClick();
    void Abbruch_ButtonClick();

    QLabel *Baudrate_Label;
    QComboBox *Baudrate_ComboBox;
    QPushButton *Ok_Button;
    QPushButton *Abbruch_Button;
};
