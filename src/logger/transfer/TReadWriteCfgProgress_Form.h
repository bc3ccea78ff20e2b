#pragma once
#include <QDialog>

class QProgressBar;
class QPushButton;

// Progress of a configuration read or write, with the button that asks the job to stop. Not
// modal: the job engine goes on while it shows and checks the flag after each command.
class TReadWriteCfgProgress_Form : public QDialog
{
    Q_OBJECT
public:
    explicit TReadWriteCfgProgress_Form(QWidget *parent = nullptr);

    void InitHeader(bool bRead, int iMax);
    // Centres the window on the rectangle (the configuration window).
    void SetPosition(int iTop, int iLeft, int iWidth, int iHeight);
    bool GetAbortState() const { return bAbort; }
    // Advances the bar, never past its maximum.
    void StepBy(int n);
    int Position() const;
    int Maximum() const;

    QProgressBar *RW_CFG_ProgressBar = nullptr;
    QPushButton *Abbruch_Button = nullptr;

    void RetranslateUi();

public slots:
    void Abbruch_ButtonClick();

protected:
    void changeEvent(QEvent *event) override;

private:
    bool bAbort = false;
    bool m_bRead = true;
    bool m_bHeaderShown = false;
};
