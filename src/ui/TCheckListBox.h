#pragma once
#include <QList>
#include <QListWidget>
#include <QStringList>

#include <functional>

// The entries of a check list and their ticks, as plain values.
struct TCheckListState {
    QStringList slItems;
    QList<bool> abChecked;

    // The ticked entries, in list order.
    QStringList CheckedItems() const;
};

// A list of entries that each carry a tick box.
class TCheckListBox : public QListWidget
{
    Q_OBJECT
public:
    explicit TCheckListBox(QWidget *parent = nullptr);

    TCheckListState State() const;
    // Replaces the entries; toolTip, when given, names each entry's tooltip.
    void SetState(const TCheckListState &state, const std::function<QString(const QString &)> &toolTip = {});
    // Toggles an entry's tick from the program.
    void Toggle(QListWidgetItem *item);
    // While the program fills or toggles entries; their change signals are not the user's.
    bool Filling() const { return m_bFilling; }

private:
    bool m_bFilling = false;
};
