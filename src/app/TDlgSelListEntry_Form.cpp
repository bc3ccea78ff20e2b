/*
 * Lets the user pick one entry from a list and reports the pick by its index. The caller fills the
 * dialog with Init, runs it, and reads GetSelIndex after an Ok result. One dialog object can serve
 * many calls, since Init replaces the caption, the description and the entries.
 */
#include "app/TDlgSelListEntry_Form.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TDlgSelListEntry_Form::TDlgSelListEntry_Form(QWidget *parent) : TChoiceDialog(parent)
{
    setObjectName(QStringLiteral("DlgSelListEntry_Form"));
    m_bCenterOnScreen = false;

    Desc_Label = new QLabel(this);
    Desc_Label->setObjectName(QStringLiteral("Desc_Label"));
    Entries_ListBox = new QListWidget(this);
    Entries_ListBox->setObjectName(QStringLiteral("Entries_ListBox"));
    // A double click on an entry counts as Ok.
    connect(Entries_ListBox, &QListWidget::itemDoubleClicked, this, &TDlgSelListEntry_Form::Ok_ButtonClick);

    Ok_Button = new QPushButton(QStringLiteral("Ok"), this);
    Ok_Button->setObjectName(QStringLiteral("Ok_Button"));
    Ok_Button->setDefault(true);
    Abort_Button = new QPushButton(QStringLiteral("Abort"), this);
    Abort_Button->setObjectName(QStringLiteral("Abort_Button"));
    connect(Ok_Button, &QPushButton::clicked, this, &TDlgSelListEntry_Form::Ok_ButtonClick);
    connect(Abort_Button, &QPushButton::clicked, this, &TDlgSelListEntry_Form::Abort_ButtonClick);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Ok_Button);
    buttons->addWidget(Abort_Button);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Desc_Label);
    layout->addWidget(Entries_ListBox);
    layout->addLayout(buttons);
}

void TDlgSelListEntry_Form::Init(const QString &caption, const QString &description, const QStringList &entries)
{
    setWindowTitle(caption);
    Desc_Label->setText(description);
    // addItems appends, so the entries of an earlier call have to go first.
    Entries_ListBox->clear();
    Entries_ListBox->addItems(entries);
}

// A list can have a current row that is not selected, so both are tested. Ok can be pressed with
// nothing selected; callers must handle -1.
int TDlgSelListEntry_Form::GetSelIndex() const
{
    if (Entries_ListBox->count() == 0)
        return -1;
    const QListWidgetItem *item = Entries_ListBox->currentItem();
    return item && item->isSelected() ? Entries_ListBox->currentRow() : -1;
}

void TDlgSelListEntry_Form::Ok_ButtonClick()
{
    done(mrOk);
}

void TDlgSelListEntry_Form::Abort_ButtonClick()
{
    done(mrAbort);
}
