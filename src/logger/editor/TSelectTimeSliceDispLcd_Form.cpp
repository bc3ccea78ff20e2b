/*
 * Builds a dialog around a single check box, created without a caption; its text and state are
 * reached through DispOnLcd_CheckBox().
 */
#include "logger/editor/TSelectTimeSliceDispLcd_Form.h"

#include <QCheckBox>
#include <QVBoxLayout>

TSelectTimeSliceDispLcd_Form::TSelectTimeSliceDispLcd_Form(QWidget *parent) : TEditorDialog(CANCEL_RESULT, parent)
{
    setObjectName(QStringLiteral("SelectTimeSliceDispLcd_Form"));
    m_check = new QCheckBox(this);
    m_check->setObjectName(QStringLiteral("DispOnLcd_CheckBox"));
    auto *top = new QVBoxLayout(this);
    top->addWidget(m_check);
    AddOkAbortButtons(top, "Ok_Button", "Abbruch_Button");
}
