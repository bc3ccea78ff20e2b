/*
 * Supplies only the data type and object name; TSelSyncChForm does the rest.
 */
#include "logger/editor/TSelDateSyncForm.h"

TSelDateSyncForm::TSelDateSyncForm(QWidget *parent)
    : TSelSyncChForm(enVKR_Tele_DataType_Date, QStringLiteral("SelDateSyncForm"), parent)
{
}
