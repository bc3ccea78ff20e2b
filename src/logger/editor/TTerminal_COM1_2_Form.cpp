/*
 * Runs a terminal session to a device behind the logger, paced by one timer. Input is not sent at
 * once: SendData2COM leaves it in sCmd, and a timer tick with a free link passes it to the link or
 * asks for received data. Received bytes come back through AddReceivedData, which appends them to
 * the pane. Closing the window sets bClose, and the same timer then works through the closing
 * steps counted in uTermStep. The object must therefore live on, with its link, after the window
 * has gone, until ClosingPending turns false.
 */
#include "logger/editor/TTerminal_COM1_2_Form.h"

#include "core/Win1252.h"
#include "logger/editor/ITerminalCOM1_2Link.h"
#include "logger/editor/NamedButton.h"
#include "logger/transfer/TVkrJobEngine.h"
#include "terminal/TIoDataPanesSink.h"
#include "ui/Language.h"

#include <QEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTextCharFormat>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr char kEnterKey = 13;
// The carriage return as the user would type it, an escape of three characters, which is why
// SendData2COM compares the last three.
const QString kLineEndMark = QStringLiteral("#0D");

QPushButton *NewButton(QWidget *parent, const char *name, const QString &text)
{
    auto *button = NewNamedButton<QPushButton>(parent, name, text);
    // Enter in the input line sends; it must not press a button that closes the window.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

TTerminal_COM1_2_Form::TTerminal_COM1_2_Form(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Terminal_COM1_2_Form"));
    setWindowTitle(QStringLiteral("Terminal COM1"));
    setModal(true);
    Label1 = new QLabel(tr("Daten:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Cmd_Edit = new QLineEdit(this);
    Cmd_Edit->setObjectName(QStringLiteral("Cmd_Edit"));
    SendData_Button = NewButton(this, "SendData_Button", tr("Senden"));
    Label2 = new QLabel(tr("Empfangene Daten:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    RichEdit1 = new QPlainTextEdit(this);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setReadOnly(true);
    RichEdit1->setLineWrapMode(QPlainTextEdit::NoWrap);
    RichEdit1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Ok_Button = NewButton(this, "Ok_Button", tr("Ok"));
    ReadTimer = new QTimer(this);
    ReadTimer->setObjectName(QStringLiteral("ReadTimer"));
    ReadTimer->setInterval(kReadIntervalMs);

    auto *top = new QVBoxLayout(this);
    auto *input = new QHBoxLayout;
    input->addWidget(Label1);
    input->addWidget(Cmd_Edit, 1);
    input->addWidget(SendData_Button);
    top->addLayout(input);
    top->addWidget(Label2);
    top->addWidget(RichEdit1, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(Ok_Button);
    top->addLayout(bottom);
    resize(640, 420);

    connect(Cmd_Edit, &QLineEdit::returnPressed, this, [this] { Cmd_EditKeyPress(kEnterKey); });
    connect(SendData_Button, &QPushButton::clicked, this, &TTerminal_COM1_2_Form::SendData_ButtonClick);
    connect(Ok_Button, &QPushButton::clicked, this, &QDialog::accept);
    connect(ReadTimer, &QTimer::timeout, this, &TTerminal_COM1_2_Form::ReadTimerTimer);
    // Comes last because it clears RichEdit1, which must exist by then.
    FormCreate();
}

void TTerminal_COM1_2_Form::FormCreate()
{
    RichEdit1->clear();
    m_endedInCr = false;
    sCmd.clear();
    bCOM1 = true;
    bClose = false;
    uTermStep = 0;
}

void TTerminal_COM1_2_Form::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, for instance when a minimised window is
    // restored, and must not restart the session.
    if (!event->spontaneous())
        FormShow();
}

// Showing the window again during a closing sequence cancels it: bClose is reset, so the closing
// command waits for the next close. The text already received stays in the pane.
void TTerminal_COM1_2_Form::FormShow()
{
    uTermStep = 0;
    bClose = false;
    ReadTimer->start();
}

void TTerminal_COM1_2_Form::done(int r)
{
    // Runs before the base class hides the window and reports the result, so whoever reacts to
    // that already finds ClosingPending true.
    FormClose();
    QDialog::done(r);
}

void TTerminal_COM1_2_Form::FormClose()
{
    // The timer runs on for the closing sequence.
    uTermStep = 0;
    bClose = true;
    sCmd.clear();
}

void TTerminal_COM1_2_Form::Cmd_EditKeyPress(char key)
{
    if (key == kEnterKey)
        SendData2COM();
}

void TTerminal_COM1_2_Form::SendData_ButtonClick()
{
    SendData2COM();
}

// Prepares the entry for the next free tick. "ATZ" becomes " ATZ#0D", while "ATZ#0d" gets just the
// blank, as the comparison ignores case.
void TTerminal_COM1_2_Form::SendData2COM()
{
    QString text = Cmd_Edit->text();
    // An entry that ends in an escape of its own ("#0A") still gets the carriage return; one that
    // ends in "#0D" has it already.
    if (text.size() > 2 && text.right(3).compare(kLineEndMark, Qt::CaseInsensitive) != 0)
        text += kLineEndMark;
    // The blank separates the data from the command.
    sCmd = QLatin1Char(' ') + text;
}

// Makes at most one request per tick, and none while the link is busy; busy ticks do not count for
// closing either. Waiting input goes before fetching. After closing, eight free ticks raise
// uTermStep from 0 to 8, the ninth sends the command and sets 9, and the tenth stops the timer. At
// 100 ms the command leaves after about 900 ms at the earliest.
void TTerminal_COM1_2_Form::ReadTimerTimer()
{
    if (!m_link || !m_link->IsLoggerCmdDone())
        return;
    if (!bClose) {
        if (sCmd.isEmpty()) {
            m_link->ReadData_COM1_2(bCOM1);
        } else {
            m_link->SendData_COM1_2(sCmd, bCOM1);
            sCmd.clear();
        }
        return;
    }
    if (uTermStep < kClosingTicks) {
        ++uTermStep;
    } else if (uTermStep == kClosingTicks) {
        m_link->SendData_GenSeq(ClosingCmd());
        uTermStep = kClosingTicks + 1;
    } else {
        // Reached only when the link is free again after the closing command. Stopping the timer
        // is what makes ClosingPending false.
        ReadTimer->stop();
    }
}

bool TTerminal_COM1_2_Form::ClosingPending() const
{
    return bClose && ReadTimer->isActive();
}

// Built from bCOM1 at the moment of the call, so SetComPort must not change the port while a
// closing sequence is pending, or the command would name the other port.
QString TTerminal_COM1_2_Form::ClosingCmd() const
{
    return TVkrJobEngine::PassThroughPortCmd(bCOM1) + QLatin1Char('2');
}

// Stopping the timer keeps the tick from sending the command a second time.
void TTerminal_COM1_2_Form::ClosingSent()
{
    uTermStep = kClosingTicks + 1;
    ReadTimer->stop();
}

// Turns CR LF, single CR and single LF into one line end each. If "A" with a CR arrives first and
// then a LF with "B", the first call appends A and a line end and sets m_endedInCr, and the second
// drops the LF and appends B.
void TTerminal_COM1_2_Form::AddReceivedData(const QByteArray &bytes)
{
    QString text = Win1252::toUnicode(bytes);
    // A CR LF split over two fetches is still one line end.
    if (m_endedInCr && text.startsWith(QLatin1Char('\n')))
        text.remove(0, 1);
    m_endedInCr = text.endsWith(QLatin1Char('\r'));
    // The pairs must go first; replacing single CRs before them would turn each CR LF into two
    // line ends.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Painting is held back so that appending and scrolling show as one change.
    RichEdit1->setUpdatesEnabled(false);
    AppendToPane(RichEdit1, text, QTextCharFormat());
    ScrollPaneToEnd(RichEdit1);
    RichEdit1->setUpdatesEnabled(true);
}

void TTerminal_COM1_2_Form::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        RetranslateFormTexts(this);
    QDialog::changeEvent(event);
}
