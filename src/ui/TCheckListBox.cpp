/*
 * Moves a check list between the widget and plain values: State reads text and tick row by row
 * into two parallel lists, and SetState rebuilds the rows from such a pair. SetState and Toggle
 * hold m_bFilling true around their changes, so a handler of the change signals can ask Filling()
 * and skip them.
 */
#include "ui/TCheckListBox.h"

QStringList TCheckListState::CheckedItems() const
{
    QStringList entries;
    for (qsizetype i = 0; i < slItems.size(); ++i)
        if (i < abChecked.size() && abChecked[i])
            entries.append(slItems[i]);
    return entries;
}

TCheckListBox::TCheckListBox(QWidget *parent) : QListWidget(parent) {}

TCheckListState TCheckListBox::State() const
{
    TCheckListState state;
    for (int i = 0; i < count(); ++i) {
        state.slItems.append(item(i)->text());
        state.abChecked.append(item(i)->checkState() == Qt::Checked);
    }
    return state;
}

void TCheckListBox::SetState(const TCheckListState &state, const std::function<QString(const QString &)> &toolTip)
{
    m_bFilling = true;
    clear();
    for (qsizetype i = 0; i < state.slItems.size(); ++i) {
        auto *entry = new QListWidgetItem(state.slItems[i], this);
        entry->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // abChecked may be shorter than slItems: an entry past its end comes up unticked, just as
        // CheckedItems leaves it out.
        const bool checked = i < state.abChecked.size() && state.abChecked[i];
        entry->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
        if (toolTip)
            entry->setToolTip(toolTip(state.slItems[i]));
    }
    m_bFilling = false;
}

void TCheckListBox::Toggle(QListWidgetItem *entry)
{
    if (!entry)
        return;
    m_bFilling = true;
    entry->setCheckState(entry->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    m_bFilling = false;
}
