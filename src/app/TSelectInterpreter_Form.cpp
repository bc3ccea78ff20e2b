/*
 * Offers the protocols as radio buttons and ends the dialog with the number of the chosen one. The
 * position in the group is the only link between a button and its number, so names, numbers and
 * the order of the buttons have to stay in step. EnableModbusTcpIp adds or removes the last entry
 * before the dialog is shown, to suit the kind of link.
 */
#include "app/TSelectInterpreter_Form.h"

#include "ui/TRadioGroup.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

namespace {
// Positions of the list and the protocol numbers they stand for.
constexpr std::array<const char *, 4> kProtocolNames = {"VAREK", "MODBUS RTU", "ASCII", "MODBUS OVER TCP/IP"};
// Paired by index with the names above and not in ascending order: position 1, "MODBUS RTU", gives
// 4 and position 2, "ASCII", gives 3.
constexpr std::array<int, 4> kProtocolTypes = {2, 4, 3, 5};
// This has to be the last position: removing the entry then shifts no other one, and appending it
// puts it back at 3.
constexpr int kModbusTcpPosition = 3;
}  // namespace

TSelectInterpreter_Form::TSelectInterpreter_Form(QWidget *parent) : TChoiceDialog(parent)
{
    setObjectName(QStringLiteral("SelectInterpreter_Form"));
    setWindowTitle(QStringLiteral("Varek Device Utility"));

    Interpreter_RadioGroup = new TRadioGroup(tr("Protokoll"), this);
    Interpreter_RadioGroup->setObjectName(QStringLiteral("Interpreter_RadioGroup"));
    for (const char *name : kProtocolNames)
        Interpreter_RadioGroup->AddItem(QString::fromLatin1(name));
    Interpreter_RadioGroup->SetItemIndex(0);

    Ok_Button = new QPushButton(QStringLiteral("Ok"), this);
    Ok_Button->setObjectName(QStringLiteral("Ok_Button"));
    Ok_Button->setDefault(true);
    Abbruch_Button = new QPushButton(tr("Abbruch"), this);
    Abbruch_Button->setObjectName(QStringLiteral("Abbruch_Button"));
    connect(Ok_Button, &QPushButton::clicked, this, &TSelectInterpreter_Form::Ok_ButtonClick);
    connect(Abbruch_Button, &QPushButton::clicked, this, &TSelectInterpreter_Form::Abbruch_ButtonClick);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Ok_Button);
    buttons->addWidget(Abbruch_Button);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Interpreter_RadioGroup);
    layout->addLayout(buttons);
}

void TSelectInterpreter_Form::EnableModbusTcpIp(bool bEnable)
{
    const QString name = QString::fromLatin1(kProtocolNames[kModbusTcpPosition]);
    // Looking the entry up by its text makes repeated calls harmless: a second true adds no
    // duplicate and a second false removes nothing.
    const int present = int(Interpreter_RadioGroup->Items().indexOf(name));
    if (bEnable && present < 0)
        Interpreter_RadioGroup->AddItem(name);
    else if (!bEnable && present >= 0)
        Interpreter_RadioGroup->RemoveItem(present);
}

int TSelectInterpreter_Form::PositionToInterpreterType(int position)
{
    return position >= 0 && position < int(kProtocolTypes.size()) ? kProtocolTypes[size_t(position)] : -1;
}

void TSelectInterpreter_Form::Ok_ButtonClick()
{
    // A position outside the table ends the dialog with -1, which TTerminalLauncher treats like a
    // cancelled dialog.
    done(PositionToInterpreterType(Interpreter_RadioGroup->ItemIndex()));
}

void TSelectInterpreter_Form::Abbruch_ButtonClick()
{
    done(mrCancel);
}
