#pragma once
// Picks the channel that supplies the logger's date (telegram data type "Date").

#include "logger/editor/TSelSyncChForm.h"

class TSelDateSyncForm : public TSelSyncChForm
{
    Q_OBJECT
public:
    explicit TSelDateSyncForm(QWidget *parent = nullptr);
};
