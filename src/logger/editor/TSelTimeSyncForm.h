#pragma once
// Picks the channel that supplies the logger's time (telegram data type "Time").

#include "logger/editor/TSelSyncChForm.h"

class TSelTimeSyncForm : public TSelSyncChForm
{
    Q_OBJECT
public:
    explicit TSelTimeSyncForm(QWidget *parent = nullptr);
};
