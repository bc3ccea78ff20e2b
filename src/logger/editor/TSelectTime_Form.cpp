/*
 * Builds a small dialog with a caption label and a time editor showing hours, minutes and seconds,
 * stacked above the Ok and abort buttons that the base class adds; callers reach label and editor
 * through the accessors.
 */
#include "logger/editor/TSelectTime_Form.h"

#include <QLabel>
#include <QTimeEdit>
#include <QVBoxLayout>

TSelectTime_Form::TSelectTime_Form(QWidget *parent) : TEditorDialog(CANCEL_RESULT, parent)
{
    setObjectName(QStringLiteral("SelectTime_Form"));
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("Time_Label"));
    m_picker = new QTimeEdit(this);
    m_picker->setObjectName(QStringLiteral("DateTimePicker1"));
    m_picker->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    auto *top = new QVBoxLayout(this);
    top->addWidget(m_label);
    top->addWidget(m_picker);
    AddOkAbortButtons(top, "Ok_Button", "Abort_Button");
}
