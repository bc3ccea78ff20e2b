#pragma once
#include "interpreter/ReaderCmd.h"

#include <QDialog>

class QLineEdit;
class QProgressBar;

// Progress of a firmware download: file, packets, bytes and repetitions as the reader thread reports them.
class TXMODEM_Info_Form : public QDialog
{
    Q_OBJECT
public:
    explicit TXMODEM_Info_Form(QWidget *parent = nullptr);
    // Re-applies the window's texts in the current language; also on a language change.
    void RetranslateUi();

    void Start(const QString &fileName);
    void ShowProgress(const tXMODEM_SEND_INFO &info);

    QLineEdit *Filename_Edit;
    QLineEdit *Actual_Paket_Edit;
    QLineEdit *Num_Send_Bytes_Edit;
    QLineEdit *Retries_Edit;
    QLineEdit *Total_Paket_Count_Edit;
    QLineEdit *Total_Num_Bytes_Edit;
    QProgressBar *Update_ProgressBar;

protected:
    void changeEvent(QEvent *event) override;
};
