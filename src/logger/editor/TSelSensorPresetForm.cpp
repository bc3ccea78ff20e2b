/*
 * Holds the list handling shared by the sensor choice dialogs, while derived classes supply the
 * rows, the prompt and the preset. The constructor leaves label and list empty, so a derived
 * constructor has to call FillList().
 */
#include "logger/editor/TSelSensorPresetForm.h"

#include "ui/Language.h"

#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

TSelSensorPresetForm::TSelSensorPresetForm(const QString &sObjectName, QWidget *parent)
    : TEditorDialog(CANCEL_RESULT, parent)
{
    setObjectName(sObjectName);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("Label1"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("ListBox1"));
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { done(OK_RESULT); });
    auto *top = new QVBoxLayout(this);
    top->addWidget(m_label);
    top->addWidget(m_list);
    AddOkAbortButtons(top, "OK_Button", "Abbruch_Button");
    resize(420, 360);
}

int TSelSensorPresetForm::ChosenRow() const
{
    const QListWidgetItem *item = m_list->currentItem();
    // A row can be current without being selected, so both are checked before its number counts as
    // a choice.
    return item && item->isSelected() ? m_list->currentRow() : -1;
}

void TSelSensorPresetForm::FillList()
{
    m_label->setText(Prompt());
    // clear() loses the current row, so it is noted first and restored by number, which relies on
    // Lines() giving the same row order in both languages.
    const int row = m_list->currentRow();
    m_list->clear();
    m_list->addItems(Lines(IsGermanLanguage()));
    if (row >= 0)
        m_list->setCurrentRow(row);
}

void TSelSensorPresetForm::changeEvent(QEvent *event)
{
    TEditorDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        FillList();
}
