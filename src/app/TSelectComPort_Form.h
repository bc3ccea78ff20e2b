#pragma once
#include "ui/TChoiceDialog.h"

#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;

// Choice of one COM port from a list the caller fills; the port chosen last is preselected.
class TSelectComPort_Form : public TChoiceDialog
{
    Q_OBJECT
public:
    explicit TSelectComPort_Form(QWidget *parent = nullptr);

    void SetPortList(const QStringList &ports);
    int ItemIndex() const;
    void SetItemIndex(int index);

    void Ok_ButtonClick();
    void Abbruch_ButtonClick();

    QString sLastSelComPort;

    QLabel *ComPort_Label;
    QListWidget *ComPort_ListBox;
    QPushButton *Ok_Button;
    QPushButton *Abbruch_Button;

protected:
    void showEvent(QShowEvent *event) override;
};
