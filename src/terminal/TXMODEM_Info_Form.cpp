/*
 * Builds a small dialog of read-only fields and a progress bar that stays above other windows
 * during a firmware transfer. Start resets it for a new file, then each ShowProgress overwrites
 * the counters and the bar from one report. The widgets hold the displayed values, with no
 * separate copy to keep in step. A language change reapplies the texts without touching the
 * transfer.
 */
#include "terminal/TXMODEM_Info_Form.h"

#include "ui/Language.h"

#include <QEvent>
#include <QFormLayout>
#include <QLineEdit>
#include <QProgressBar>

namespace {

// The parent owns the returned edit, so callers never delete it. The user can still select and
// copy its text.
QLineEdit *readOnlyEdit(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(true);
    return edit;
}

}  // namespace

TXMODEM_Info_Form::TXMODEM_Info_Form(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("XMODEM_Info_Form"));
    setWindowTitle(tr("Firmware-Übertragung"));
    // Changing window flags hides a visible window, so this is done here, before the first show.
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto *form = new QFormLayout(this);
    Filename_Edit = readOnlyEdit(this, "Filename_Edit");
    Actual_Paket_Edit = readOnlyEdit(this, "Actual_Paket_Edit");
    Num_Send_Bytes_Edit = readOnlyEdit(this, "Num_Send_Bytes_Edit");
    Retries_Edit = readOnlyEdit(this, "Retries_Edit");
    Total_Paket_Count_Edit = readOnlyEdit(this, "Total_Paket_Count_Edit");
    Total_Num_Bytes_Edit = readOnlyEdit(this, "Total_Num_Bytes_Edit");
    Update_ProgressBar = new QProgressBar(this);
    Update_ProgressBar->setObjectName(QStringLiteral("Update_ProgressBar"));
    form->addRow(tr("Dateiname:"), Filename_Edit);
    form->addRow(tr("aktuelles Paket:"), Actual_Paket_Edit);
    form->addRow(tr("Anzahl gesendeter Byte(s):"), Num_Send_Bytes_Edit);
    form->addRow(tr("Wiederholungen:"), Retries_Edit);
    form->addRow(tr("Anzahl Pakete:"), Total_Paket_Count_Edit);
    form->addRow(tr("Anzahl Byte(s) gesamt:"), Total_Num_Bytes_Edit);
    form->addRow(tr("Fortschritt:"), Update_ProgressBar);
    setMinimumWidth(380);
    // Comes last because the helper receives only the dialog and can reach just the widgets that
    // exist by then.
    RetranslateUi();
}

void TXMODEM_Info_Form::Start(const QString &fileName)
{
    Filename_Edit->setText(fileName);
    for (QLineEdit *e : {Actual_Paket_Edit, Num_Send_Bytes_Edit, Retries_Edit, Total_Paket_Count_Edit,
                         Total_Num_Bytes_Edit})
        e->clear();
    // A range of 0 to 1 gives an empty bar; 0 to 0 would turn it into Qt's moving busy indicator.
    Update_ProgressBar->setRange(0, 1);
    Update_ProgressBar->setValue(0);
}

// Writes to the widgets directly, without queuing, so it must be called on the GUI thread.
void TXMODEM_Info_Form::ShowProgress(const tXMODEM_SEND_INFO &info)
{
    Actual_Paket_Edit->setText(QString::number(info.iActPacket));
    Total_Paket_Count_Edit->setText(QString::number(info.iTotalNumberOfPakets));
    Num_Send_Bytes_Edit->setText(QString::number(info.iSendBytes));
    Total_Num_Bytes_Edit->setText(QString::number(info.iTotalNumberOfBytes));
    Retries_Edit->setText(QString::number(info.iNumRetries));
    // The range is set before the value, since QProgressBar ignores a value outside its range.
    // With a total of 0 the range becomes 0 to 1, again avoiding the busy indicator.
    Update_ProgressBar->setRange(0, std::max(1, info.iTotalNumberOfPakets));
    // Capped at the maximum so that a packet number above the total still shows a full bar: packet
    // 129 of 128 gives 128, and packet 3 with a total of 0 gives 1.
    Update_ProgressBar->setValue(std::min(info.iActPacket, std::max(1, info.iTotalNumberOfPakets)));
}

void TXMODEM_Info_Form::RetranslateUi()
{
    RetranslateFormTexts(this);
}

void TXMODEM_Info_Form::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    QDialog::changeEvent(event);
}
