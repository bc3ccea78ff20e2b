/*
 * Supplies only the data type and object name; TSelSyncChForm does the rest.
 */
#include "logger/editor/TSelTimeSyncForm.h"

TSelTimeSyncForm::TSelTimeSyncForm(QWidget *parent)
    : TSelSyncChForm(enVKR_Tele_DataType_Time, QStringLiteral("SelTimeSyncForm"), parent)
{
}
