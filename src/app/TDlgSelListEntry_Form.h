#pragma once
#include "ui/TChoiceDialog.h"

#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;

// Choice of one entry of a list the caller builds; "Ok" gives 1, "Abort" 2.
class TDlgSelListEntry_Form : public TChoiceDialog
{
    Q_OBJECT
public:
    static constexpr int mrOk = 1;
    static constexpr int mrAbort = 2;

    explicit TDlgSelListEntry_Form(QWidget *parent = nullptr);

    void Init(const QString &caption, const QString &description, const QStringList &entries);
    // -1 for an empty list or no selection, else the selected index.
    int GetSelIndex() const;

    void Ok_ButtonClick();
    void Abort_ButtonClick();

    QLabel *Desc_Label;
    QListWidget *Entries_ListBox;
    QPushButton *Ok_Button;
    QPushButton *Abort_Button;
};
