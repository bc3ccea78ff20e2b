/*
 * Lets the user pick one source register from a scrolling radio group and ends with a modal
 * result. Init builds the items together with two lists, one of addresses and one of positions in
 * the register list, and the getters use the chosen item's index to look up either. Init has to
 * run before the dialog is shown, since the constructor leaves the group without items.
 */
#include "devicefiles/TCopy_MBUS_Reg_Settings_Form.h"

#include "ui/Language.h"

#include <QEvent>

#include "devicefiles/RegisterRows.h"
#include "ui/TRadioGroup.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

TCopy_MBUS_Reg_Settings_Form::TCopy_MBUS_Reg_Settings_Form(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Copy_MBUS_Reg_Settings_Form"));
    setModal(true);
    setFixedSize(544, 422);

    Label1 = new QLabel(tr("Einstellungen von folgendem Register übernehmen:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    MBUS_Register_RadioGroup = new TRadioGroup(QString(), this);
    MBUS_Register_RadioGroup->setObjectName(QStringLiteral("MBUS_Register_RadioGroup"));
    // Long register lists scroll instead of growing the fixed-size dialog.
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setWidget(MBUS_Register_RadioGroup);

    Ok_Button = new QPushButton(QStringLiteral("Ok"), this);
    Ok_Button->setObjectName(QStringLiteral("Ok_Button"));
    Abbruch_Button = new QPushButton(tr("Abbruch"), this);
    Abbruch_Button->setObjectName(QStringLiteral("Abbruch_Button"));
    connect(Ok_Button, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(Abbruch_Button, &QPushButton::clicked, this, [this] { done(mrAbort); });

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Ok_Button);
    buttons->addWidget(Abbruch_Button);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(scroll, 1);
    layout->addLayout(buttons);
    RetranslateUi();
}

void TCopy_MBUS_Reg_Settings_Form::Init(const TIniDevice *pIniDevice, int iBaseRegAddr, const QString &sBaseRegName)
{
    // Items and both lists are emptied before the null check, so a null device leaves an empty
    // dialog whose getters return -1 instead of data from an earlier call.
    MBUS_Register_RadioGroup->SetItems({});
    iaRegList.clear();
    m_positions.clear();
    setWindowTitle(tr("Einstellungen für Register ") + QString::number(iBaseRegAddr) + QStringLiteral(" (")
                   + sBaseRegName + QLatin1Char(')'));
    if (!pIniDevice)
        return;
    const auto &registers = pIniDevice->DevicePara.InterpreterSettings.ModbusRTU.aRegisterDef;
    for (qsizetype i = 0; i < registers.size(); ++i) {
        const TModbusRTU_RegisterDef &reg = registers[i];
        if (!RegisterRows::IsCopySource(reg.uRegAddr))
            continue;
        MBUS_Register_RadioGroup->AddItem(QString::number(reg.uRegAddr) + QStringLiteral(" (") + reg.sName
                                          + QLatin1Char(')'));
        iaRegList.append(reg.uRegAddr);
        // Skipped registers make item index and list position differ. With registers 40001, 30001
        // and 30002, items 0 and 1 stand for positions 1 and 2. Both lists must grow with each
        // added item.
        m_positions.append(int(i));
    }
    // Starts without a choice, so Ok pressed at once leaves both getters at -1 and the caller has
    // to check for that.
    MBUS_Register_RadioGroup->SetItemIndex(-1);
}

int TCopy_MBUS_Reg_Settings_Form::GetSelRegAddr() const
{
    const int item = MBUS_Register_RadioGroup->ItemIndex();
    return item >= 0 && item < iaRegList.size() ? iaRegList[item] : -1;
}

int TCopy_MBUS_Reg_Settings_Form::GetSelRegPos() const
{
    const int item = MBUS_Register_RadioGroup->ItemIndex();
    return item >= 0 && item < m_positions.size() ? m_positions[item] : -1;
}

void TCopy_MBUS_Reg_Settings_Form::reject()
{
    // QDialog calls reject for Escape and for the window's close button. Its own version would end
    // with 0; this one gives mrCancel, distinct from the mrAbort of the button.
    done(mrCancel);
}

void TCopy_MBUS_Reg_Settings_Form::RetranslateUi()
{
    RetranslateFormTexts(this);
}

void TCopy_MBUS_Reg_Settings_Form::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    QDialog::changeEvent(event);
}
