/*
 * Asks whether a terminal should use Ethernet or a serial port. The modal result tells only
 * whether the dialog was accepted; the choice itself stays in the radio group and is read through
 * GetInterfaceType after exec has returned.
 */
#include "app/TSelect_IP_Or_COM_Form.h"

#include "ui/TRadioGroup.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TSelect_IP_Or_COM_Form::TSelect_IP_Or_COM_Form(QWidget *parent) : TChoiceDialog(parent)
{
    setObjectName(QStringLiteral("Select_IP_Or_COM_Form"));
    setWindowTitle(tr("Schnittstelle"));

    Interface_RadioGroup = new TRadioGroup(tr("Schnittstelle wählen"), this);
    Interface_RadioGroup->setObjectName(QStringLiteral("Interface_RadioGroup"));
    // GetInterfaceType relies on this order, with Ethernet at position 0; swapping the texts would
    // swap the meaning of its result.
    Interface_RadioGroup->SetItems({QStringLiteral("Ethernet (Telnet)"), QStringLiteral("serial port (COMx)")});
    Interface_RadioGroup->SetItemIndex(1);

    OK_Button = new QPushButton(QStringLiteral("OK"), this);
    OK_Button->setObjectName(QStringLiteral("OK_Button"));
    OK_Button->setDefault(true);
    Abbruch_Button = new QPushButton(tr("Abbruch"), this);
    Abbruch_Button->setObjectName(QStringLiteral("Abbruch_Button"));
    connect(OK_Button, &QPushButton::clicked, this, &TSelect_IP_Or_COM_Form::OK_ButtonClick);
    connect(Abbruch_Button, &QPushButton::clicked, this, &TSelect_IP_Or_COM_Form::Abbruch_ButtonClick);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OK_Button);
    buttons->addWidget(Abbruch_Button);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Interface_RadioGroup);
    layout->addLayout(buttons);
}

int TSelect_IP_Or_COM_Form::GetInterfaceType() const
{
    // Everything except position 0 counts as serial, including a group without a selection.
    return Interface_RadioGroup->ItemIndex() == 0 ? 0 : 1;
}

void TSelect_IP_Or_COM_Form::OK_ButtonClick()
{
    done(1);
}

void TSelect_IP_Or_COM_Form::Abbruch_ButtonClick()
{
    done(mrCancel);
}
