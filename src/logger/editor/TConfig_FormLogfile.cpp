// The log-file tab (reading the logger's log file or its flash memory, with an abort) and the
// serial-number tab (reading and writing the logger's serial number).
#include "logger/editor/TConfig_Form.h"

#include "logger/editor/NamedButton.h"
#include "logger/transfer/TVkrJobEngine.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

// Both pages come first because connecting uses the buttons they create. The engine must exist as
// well, which SetUpLink sees to.
void TConfig_Form::SetUpLogfileControls()
{
    BuildLogfilePage();
    BuildSerNoPage();
    ConnectLogfileControls();
}

// The tab page has to be in PageControl1 under this object name already; it becomes the parent and
// owner of the controls made here.
void TConfig_Form::BuildLogfilePage()
{
    auto *page = PageControl1->findChild<QWidget *>(QStringLiteral("Vkr_Logfile_TabSheet"));
    auto *layout = new QVBoxLayout(page);
    auto *row = new QHBoxLayout;
    ReadLogfile_Button = NewNamedButton<QPushButton>(page, "ReadLogfile_Button", tr("Logdatei lesen"));
    ReadBinFlashMem_Button = NewNamedButton<QPushButton>(page, "ReadBinFlashMem_Button", tr("Flash lesen"));
    AbortRead_Button = NewNamedButton<QPushButton>(page, "AbortRead_Button", tr("Abbruch"));
    // Enabled only by the start of a log-file or flash read, through ConnectAbortButton.
    AbortRead_Button->setEnabled(false);
    RdData_ProgressBar = new QProgressBar(page);
    RdData_ProgressBar->setObjectName(QStringLiteral("RdData_ProgressBar"));
    RdData_ProgressBar->hide();
    row->addWidget(ReadLogfile_Button);
    row->addWidget(ReadBinFlashMem_Button);
    row->addWidget(AbortRead_Button);
    // While shown, the bar takes the spare width of the row. Hidden, it takes no room, and the
    // stretch after it keeps the buttons on the left.
    row->addWidget(RdData_ProgressBar, 1);
    row->addStretch();
    layout->addLayout(row);
    Logfile_RichEdit = new QTextEdit(page);
    Logfile_RichEdit->setObjectName(QStringLiteral("Logfile_RichEdit"));
    Logfile_RichEdit->setReadOnly(true);
    Logfile_RichEdit->setLineWrapMode(QTextEdit::NoWrap);
    Logfile_RichEdit->setAcceptRichText(false);
    layout->addWidget(Logfile_RichEdit, 1);
}

void TConfig_Form::BuildSerNoPage()
{
    auto *page = PageControl1->findChild<QWidget *>(QStringLiteral("SerNo_TabSheet"));
    auto *layout = new QVBoxLayout(page);
    auto *row = new QHBoxLayout;
    SerNo_Edit = new QLineEdit(page);
    SerNo_Edit->setObjectName(QStringLiteral("SerNo_Edit"));
    ReadSerNo_Button = NewNamedButton<QPushButton>(page, "ReadSerNo_Button", tr("Seriennummer lesen"));
    WriteSerNo_Button = NewNamedButton<QPushButton>(page, "WriteSerNo_Button", tr("Seriennummer schreiben"));
    row->addWidget(SerNo_Edit);
    row->addWidget(ReadSerNo_Button);
    row->addWidget(WriteSerNo_Button);
    row->addStretch();
    layout->addLayout(row);
    // Pushes the single row to the top of the page; without it the row would be centred in the
    // free height.
    layout->addStretch();
}

// Uses the same press and release pattern as the window's tool buttons, so each of these jobs has
// its probe sent first.
void TConfig_Form::ConnectLogfileControls()
{
    TVkrJobEngine *engine = m_engine.get();
    ConnectJobStarter(ReadLogfile_Button, VKR_JOB_READ_LOGFILE);
    ConnectJobStarter(ReadBinFlashMem_Button, VKR_JOB_READ_FLASH);
    ConnectJobStarter(ReadSerNo_Button, VKR_JOB_READ_SERIAL_NUMBER);
    // This job needs the number from the edit field, so it cannot go through ConnectJobStarter,
    // which passes a job code only.
    ConnectStarter(WriteSerNo_Button, [this] { WriteSerNo_ButtonClick(); });
    // One button serves both reads, which share the progress bar and the text view.
    ConnectAbortButton(AbortRead_Button, {VKR_JOB_READ_LOGFILE, VKR_JOB_READ_FLASH});
    connect(engine, &TVkrJobEngine::logTextCleared, Logfile_RichEdit, &QTextEdit::clear);
    connect(engine, &TVkrJobEngine::logTextAppended, this, &TConfig_Form::AppendLogText);
    // Starts a new paragraph for each line, unlike AppendLogText, which continues the last one.
    connect(engine, &TVkrJobEngine::logLineAdded, Logfile_RichEdit, &QTextEdit::append);
    // Position and maximum are absolute here. The range is set first, because QProgressBar ignores
    // a value outside its current range.
    connect(engine, &TVkrJobEngine::readProgressChanged, this, [this](int position, int maximum) {
        RdData_ProgressBar->setRange(0, maximum);
        RdData_ProgressBar->setValue(position);
        RdData_ProgressBar->show();
    });
    // The bar belongs to the two reads alone, so the end of any other job leaves it as it is.
    connect(engine, &TVkrJobEngine::jobEnded, this, [this](int32_t jobCode) {
        if (jobCode == VKR_JOB_READ_LOGFILE || jobCode == VKR_JOB_READ_FLASH)
            LogReadEnded();
    });
    connect(engine, &TVkrJobEngine::serialNumberRead, this,
            [this](int32_t number) { SerNo_Edit->setText(QString::number(number)); });
}

// The field is read on release, after the probe was sent on press, and its text goes to the engine
// unconverted.
void TConfig_Form::WriteSerNo_ButtonClick()
{
    m_engine->StartWriteSerialNumberAfterProbe(SerNo_Edit->text());
}

// Pieces may end in the middle of a line, so each continues where the last stopped. If the view
// ends in "AB", the text "C" followed by CR and "D" gives the lines "ABC" and "D".
void TConfig_Form::AppendLogText(const QString &text)
{
    // The text goes on the last line; each CR in it starts a new one.
    QTextCursor cursor(Logfile_RichEdit->document());
    cursor.movePosition(QTextCursor::End);
    QString lines = text;
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    cursor.insertText(lines);
}

void TConfig_Form::LogReadEnded()
{
    RdData_ProgressBar->hide();
}

// Shared by the firmware and log-file tabs, each with its own button and job list. The list is
// copied into the handlers, so the caller's may be a temporary.
void TConfig_Form::ConnectAbortButton(QPushButton *button, QList<int32_t> jobs)
{
    TVkrJobEngine *engine = m_engine.get();
    connect(button, &QPushButton::clicked, this, [button, engine] {
        // The read ends once the answer in flight is in; a second click would change nothing.
        button->setEnabled(false);
        engine->AbortRead();
    });
    // A read outside the list disables the button, so of the two abort buttons only the one
    // belonging to the running read can be clicked.
    connect(engine, &TVkrJobEngine::readStarted, button,
            [button, jobs](int32_t jobCode) { button->setEnabled(jobs.contains(jobCode)); });
    // The button goes dead when its own job ends, aborted or not. The end of a job outside the
    // list changes nothing.
    connect(engine, &TVkrJobEngine::jobEnded, button, [button, jobs](int32_t jobCode) {
        if (jobs.contains(jobCode))
            button->setEnabled(false);
    });
}
