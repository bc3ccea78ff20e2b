#pragma once
// The pass-through terminal: talks through the logger to the device on its COM1 or COM2. Every
// 100 ms, while the logger link is free, it sends what the user entered or fetches what the device
// sent; after closing it waits eight free ticks and switches the logger's port back.

#include <QDialog>
#include <QString>

#include <cstdint>

class ITerminalCOM1_2Link;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;

class TTerminal_COM1_2_Form : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kReadIntervalMs = 100;
    // Free ticks after closing before the closing command goes.
    static constexpr uint8_t kClosingTicks = 8;

    explicit TTerminal_COM1_2_Form(QWidget *parent = nullptr);

    void SetLink(ITerminalCOM1_2Link *link) { m_link = link; }
    void SetComPort(bool bCOM1_) { bCOM1 = bCOM1_; }

    void FormCreate();
    void FormShow();
    void FormClose();
    void ReadTimerTimer();
    void Cmd_EditKeyPress(char key);
    void SendData_ButtonClick();
    void SendData2COM();
    // The device's bytes, appended to RichEdit1, which shows its last line.
    void AddReceivedData(const QByteArray &bytes);

    // Closed, and the port not yet switched back (its command not sent, or not yet answered).
    bool ClosingPending() const;
    QString ClosingCmd() const;
    // The closing command went another way: the sequence ends.
    void ClosingSent();

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *Cmd_Edit = nullptr;
    QPushButton *SendData_Button = nullptr;
    QPlainTextEdit *RichEdit1 = nullptr;
    QPushButton *Ok_Button = nullptr;
    QTimer *ReadTimer = nullptr;

    // The data waiting to be sent, with its leading blank; empty when none.
    QString sCmd;
    bool bCOM1 = true;
    bool bClose = false;
    uint8_t uTermStep = 0;

protected:
    void showEvent(QShowEvent *event) override;
    // Whichever way the window closes (Ok, close box, Escape), the closing sequence starts.
    void done(int r) override;
    void changeEvent(QEvent *event) override;

private:
    ITerminalCOM1_2Link *m_link = nullptr;
    // The text so far ends in a CR: a LF that follows closes the same line.
    bool m_endedInCr = false;
};
