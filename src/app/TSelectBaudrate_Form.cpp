/*
 * Offers a list of baud rates that can also be overtyped and ends the dialog with the rate itself
 * as the modal result. The constructor fills the list and preselects 9600. OK turns the current
 * text into a number through ChosenBaudrate, so the caller needs only the result of exec.
 */
#include "app/TSelectBaudrate_Form.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kDefaultBaudrate = 9600;

// A whole-text decimal number; anything else counts as the default rate.
int baudOf(const QString &text)
{
    bool ok = false;
    // Blanks around the number are accepted: " 19200 " gives 19200, while "19200 Bd" or an empty
    // text gives 9600.
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : kDefaultBaudrate;
}
}  // namespace

TSelectBaudrate_Form::TSelectBaudrate_Form(const QStringList &baudrates, QWidget *parent) : TChoiceDialog(parent)
{
    setObjectName(QStringLiteral("SelectBaudrate_Form"));
    setWindowTitle(QStringLiteral("Varek Device Utility"));

    Baudrate_Label = new QLabel(tr("Baudrate:"), this);
    Baudrate_Label->setObjectName(QStringLiteral("Baudrate_Label"));
    Baudrate_ComboBox = new QComboBox(this);
    Baudrate_ComboBox->setObjectName(QStringLiteral("Baudrate_ComboBox"));
    Baudrate_ComboBox->setEditable(true);
    // A typed rate is not added to the list, so the entries stay as the caller passed them.
    Baudrate_ComboBox->setInsertPolicy(QComboBox::NoInsert);
    Baudrate_ComboBox->addItems(baudrates);
    for (int i = 0; i < Baudrate_ComboBox->count(); ++i) {
        // Stops at the first match; without one the selection stays as the box set it.
        if (baudOf(Baudrate_ComboBox->itemText(i)) == kDefaultBaudrate) {
            Baudrate_ComboBox->setCurrentIndex(i);
            break;
        }
    }

    Ok_Button = new QPushButton(QStringLiteral("Ok"), this);
    Ok_Button->setObjectName(QStringLiteral("Ok_Button"));
    Ok_Button->setDefault(true);
    Abbruch_Button = new QPushButton(tr("Abbruch"), this);
    Abbruch_Button->setObjectName(QStringLiteral("Abbruch_Button"));
    connect(Ok_Button, &QPushButton::clicked, this, &TSelectBaudrate_Form::Ok_ButtonClick);
    connect(Abbruch_Button, &QPushButton::clicked, this, &TSelectBaudrate_Form::Abbruch_ButtonClick);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Ok_Button);
    buttons->addWidget(Abbruch_Button);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Baudrate_Label);
    layout->addWidget(Baudrate_ComboBox);
    layout->addLayout(buttons);
}

int TSelectBaudrate_Form::ChosenBaudrate() const
{
    // A typed text that is not one of the entries is the user's own rate.
    const int index = Baudrate_ComboBox->currentIndex();
    // The index can still point to the old entry after the text was edited, so it counts only
    // while both texts agree. With 9600 selected and 14400 typed they differ, and 14400 is
    // returned.
    if (index >= 0 && Baudrate_ComboBox->itemText(index) == Baudrate_ComboBox->currentText())
        return baudOf(Baudrate_ComboBox->itemText(index));
    return baudOf(Baudrate_ComboBox->currentText());
}

void TSelectBaudrate_Form::Ok_ButtonClick()
{
    done(ChosenBaudrate());
}

void TSelectBaudrate_Form::Abbruch_ButtonClick()
{
    done(mrCancel);
}
