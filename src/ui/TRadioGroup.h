#pragma once
#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;
class QVBoxLayout;

// A captioned group of radio buttons addressed by position, with "no choice" as index -1.
class TRadioGroup : public QGroupBox
{
    Q_OBJECT
public:
    explicit TRadioGroup(const QString &caption, QWidget *parent = nullptr);

    void SetItems(const QStringList &items);
    QStringList Items() const;
    void AddItem(const QString &text);
    void RemoveItem(int index);
    int ItemIndex() const;
    void SetItemIndex(int index);
    QRadioButton *Button(int index) const;

signals:
    void ItemClicked(int index);

private:
    QButtonGroup *m_group;
    QVBoxLayout *m_layout;
    QList<QRadioButton *> m_buttons;
};
