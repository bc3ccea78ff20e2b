/*
 * Offers two fixed port names in a radio group and reports the choice as a bool, row 0 being COM1
 * and row 1 COM2.
 */
#include "logger/editor/TSelectTerminalCOMPort_Form.h"

#include "ui/TRadioGroup.h"

#include <QLabel>
#include <QVBoxLayout>

TSelectTerminalCOMPort_Form::TSelectTerminalCOMPort_Form(QWidget *parent) : TEditorDialog(CANCEL_RESULT, parent)
{
    setObjectName(QStringLiteral("SelectTerminalCOMPort_Form"));
    setWindowTitle(tr("Terminalmodus"));
    auto *label = new QLabel(tr("COM-Port für Terminalmodus:"), this);
    label->setObjectName(QStringLiteral("Label1"));
    m_group = new TRadioGroup(QString(), this);
    m_group->setObjectName(QStringLiteral("COM1_2_RadioGroup"));
    m_group->SetItems({QStringLiteral("COM1"), QStringLiteral("COM2")});
    // Preselects COM1 at creation only; nothing here resets it for a later opening.
    m_group->SetItemIndex(0);
    auto *top = new QVBoxLayout(this);
    top->addWidget(label);
    top->addWidget(m_group);
    AddOkAbortButtons(top, "Ok_Button", "Abbruch_Button");
}

bool TSelectTerminalCOMPort_Form::IsCOM1() const
{
    // Only row 1 means COM2, so any other index falls back to COM1.
    return m_group->ItemIndex() != 1;
}
