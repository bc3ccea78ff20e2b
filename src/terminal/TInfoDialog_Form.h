#pragma once
#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// Result of a firmware update: a green success text, or a red failure text with the collected errors.
class TInfoDialog_Form : public QDialog
{
    Q_OBJECT
public:
    explicit TInfoDialog_Form(QWidget *parent = nullptr);
    // Re-applies the window's texts in the current language; also on a language change.
    void RetranslateUi();

    void SetInfo(bool bOk, const QString &sError, const QString &sInfoText);
    bool Success() const { return bSuccess; }

    QLabel *Info_Label;
    QPlainTextEdit *Error_Memo;
    QPushButton *Ok_BitBtn;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void LoadBitmapButton();

    bool bSuccess = false;
    QString sErrorStr;
    QString sInfoStr;

protected:
    void changeEvent(QEvent *event) override;
};
