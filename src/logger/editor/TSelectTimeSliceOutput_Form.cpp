/*
 * Offers the entries of TimeSliceOutputTypes in a combo box and can preselect one by its text.
 * Items are added in table order, so a combo index is also the index into that table.
 */
#include "logger/editor/TSelectTimeSliceOutput_Form.h"

#include "logger/model/VkrTables.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

TSelectTimeSliceOutput_Form::TSelectTimeSliceOutput_Form(QWidget *parent) : TEditorDialog(CANCEL_RESULT, parent)
{
    setObjectName(QStringLiteral("SelectTimeSliceOutput_Form"));
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("Output_Label"));
    m_combo = new QComboBox(this);
    m_combo->setObjectName(QStringLiteral("TimeSlice_Output_ComboBox"));
    for (int i = 0; i < TimeSliceOutputTypes.Count(); ++i)
        m_combo->addItem(TimeSliceOutputTypes.Text(i));
    auto *top = new QVBoxLayout(this);
    top->addWidget(m_label);
    top->addWidget(m_combo);
    AddOkAbortButtons(top, "Ok_Button", "Abort_Button");
}

void TSelectTimeSliceOutput_Form::SetTimeSliceStr(const QString &sText)
{
    // Row 0 is set first as the fallback: a text that matches no entry leaves it chosen, where a
    // reused dialog would otherwise still show the previous choice.
    m_combo->setCurrentIndex(0);
    const int i = m_combo->findText(sText, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i >= 0)
        m_combo->setCurrentIndex(i);
}
