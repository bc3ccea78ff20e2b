/*
 * Shows a list of ports, keeps the accepted one in sLastSelComPort and selects it again at the
 * next showing. The caller fills the list, may preselect a row, runs the dialog and then reads
 * ItemIndex, since the modal result tells only whether it was accepted. The memory is the port's
 * text, not its row, so it survives a refill in another order.
 */
#include "app/TSelectComPort_Form.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TSelectComPort_Form::TSelectComPort_Form(QWidget *parent) : TChoiceDialog(parent)
{
    setObjectName(QStringLiteral("SelectComPort_Form"));
    setWindowTitle(QStringLiteral("Varek Device Utility"));

    ComPort_Label = new QLabel(tr("COM-Port:"), this);
    ComPort_Label->setObjectName(QStringLiteral("ComPort_Label"));
    ComPort_ListBox = new QListWidget(this);
    ComPort_ListBox->setObjectName(QStringLiteral("ComPort_ListBox"));
    connect(ComPort_ListBox, &QListWidget::itemDoubleClicked, this, &TSelectComPort_Form::Ok_ButtonClick);

    Ok_Button = new QPushButton(QStringLiteral("Ok"), this);
    Ok_Button->setObjectName(QStringLiteral("Ok_Button"));
    Ok_Button->setDefault(true);
    Abbruch_Button = new QPushButton(tr("Abbruch"), this);
    Abbruch_Button->setObjectName(QStringLiteral("Abbruch_Button"));
    connect(Ok_Button, &QPushButton::clicked, this, &TSelectComPort_Form::Ok_ButtonClick);
    connect(Abbruch_Button, &QPushButton::clicked, this, &TSelectComPort_Form::Abbruch_ButtonClick);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Ok_Button);
    buttons->addWidget(Abbruch_Button);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ComPort_Label);
    layout->addWidget(ComPort_ListBox);
    layout->addLayout(buttons);
}

void TSelectComPort_Form::SetPortList(const QStringList &ports)
{
    // Clearing first keeps row i equal to port i of the list passed last, which lets callers use
    // ItemIndex as an index into their own list.
    ComPort_ListBox->clear();
    ComPort_ListBox->addItems(ports);
}

int TSelectComPort_Form::ItemIndex() const
{
    // A list widget can have a current item that is not selected; that counts as no choice and
    // gives -1.
    return ComPort_ListBox->currentItem() && ComPort_ListBox->currentItem()->isSelected()
               ? ComPort_ListBox->currentRow()
               : -1;
}

void TSelectComPort_Form::SetItemIndex(int index)
{
    // An index outside the list removes the current row: with three ports 0 to 2 are taken, and 3
    // acts like -1.
    if (index >= 0 && index < ComPort_ListBox->count())
        ComPort_ListBox->setCurrentRow(index);
    else
        ComPort_ListBox->setCurrentRow(-1);
}

void TSelectComPort_Form::showEvent(QShowEvent *event)
{
    // The port chosen last wins over the caller's preselection.
    const QList<QListWidgetItem *> found = ComPort_ListBox->findItems(sLastSelComPort, Qt::MatchExactly);
    // A remembered port that is no longer listed finds nothing, and the caller's preselection
    // stays.
    if (!sLastSelComPort.isEmpty() && !found.isEmpty())
        ComPort_ListBox->setCurrentItem(found.first());
    TChoiceDialog::showEvent(event);
}

void TSelectComPort_Form::Ok_ButtonClick()
{
    // OK without a selection still ends with 1 and keeps the remembered port, so the caller has to
    // check ItemIndex.
    const int index = ItemIndex();
    if (index >= 0)
        sLastSelComPort = ComPort_ListBox->item(index)->text();
    done(1);
}

void TSelectComPort_Form::Abbruch_ButtonClick()
{
    done(mrCancel);
}
