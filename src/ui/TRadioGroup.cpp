/*
 * Keeps three things in step: the button list, the layout and the ids in the button group. A
 * button's id equals its position in m_buttons, so checkedId() serves directly as the item index
 * and the group's idClicked can be passed on as ItemClicked.
 */
#include "ui/TRadioGroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

TRadioGroup::TRadioGroup(const QString &caption, QWidget *parent)
    : QGroupBox(caption, parent), m_group(new QButtonGroup(this)), m_layout(new QVBoxLayout(this))
{
    connect(m_group, &QButtonGroup::idClicked, this, &TRadioGroup::ItemClicked);
}

void TRadioGroup::SetItems(const QStringList &items)
{
    // Removing from the end spares RemoveItem the renumbering of later buttons.
    while (!m_buttons.isEmpty())
        RemoveItem(int(m_buttons.size()) - 1);
    for (const QString &text : items)
        AddItem(text);
}

QStringList TRadioGroup::Items() const
{
    QStringList items;
    for (const QRadioButton *b : m_buttons)
        items.append(b->text());
    return items;
}

void TRadioGroup::AddItem(const QString &text)
{
    auto *button = new QRadioButton(text, this);
    button->setObjectName(objectName() + QStringLiteral("_Item") + QString::number(m_buttons.size()));
    m_group->addButton(button, int(m_buttons.size()));
    m_layout->addWidget(button);
    m_buttons.append(button);
}

void TRadioGroup::RemoveItem(int index)
{
    if (index < 0 || index >= m_buttons.size())
        return;
    QRadioButton *button = m_buttons.takeAt(index);
    m_group->removeButton(button);
    delete button;
    // The buttons behind the gap move up by one: after removing index 1 of four, ids 2 and 3
    // become 1 and 2.
    for (int i = index; i < m_buttons.size(); ++i)
        m_group->setId(m_buttons[i], i);
}

int TRadioGroup::ItemIndex() const
{
    // QButtonGroup gives -1 when no button is checked, which is this class's "no choice".
    return m_group->checkedId();
}

void TRadioGroup::SetItemIndex(int index)
{
    if (index >= 0 && index < m_buttons.size()) {
        // setChecked does not raise idClicked, so a selection made by the program sends no
        // ItemClicked.
        m_buttons[index]->setChecked(true);
        return;
    }
    // An exclusive group never unchecks its last button by itself.
    m_group->setExclusive(false);
    for (QRadioButton *b : m_buttons)
        b->setChecked(false);
    m_group->setExclusive(true);
}

QRadioButton *TRadioGroup::Button(int index) const
{
    return index >= 0 && index < m_buttons.size() ? m_buttons[index] : nullptr;
}
