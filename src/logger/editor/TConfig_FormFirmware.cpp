// The firmware tab: reading the logger's firmware back, saving what was read as a hex file, and
// downloading a hex file into the logger.
#include "logger/editor/TConfig_Form.h"

#include "logger/editor/NamedButton.h"
#include "logger/transfer/TVkrJobEngine.h"
#include "logger/transfer/VkrCfgFiles.h"
#include "logger/transfer/VkrCfgTextFile.h"
#include "logger/transfer/VkrFirmwareImage.h"
#include "ui/Prompts.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

// Needs m_engine and the tab page to exist already: SetUpLink creates the engine first, and the
// page is looked up by its object name. The page is the Qt parent of the widgets and deletes them.
void TConfig_Form::SetUpFirmwareControls()
{
    QWidget *page = PageControl1->findChild<QWidget *>(QStringLiteral("Vkr_FW_TabSheet"));
    auto *layout = new QVBoxLayout(page);
    auto *row = new QHBoxLayout;
    ReadFW_Button = NewNamedButton<QPushButton>(page, "ReadFW_Button", tr("Firmware lesen"));
    Save_Button = NewNamedButton<QPushButton>(page, "Save_Button", tr("Speichern"));
    Button2 = NewNamedButton<QPushButton>(page, "Button2", tr("Firmware übertragen"));
    AbortFW_Button = NewNamedButton<QPushButton>(page, "AbortFW_Button", tr("Abbruch"));
    // Stays disabled until the engine reports the start of a firmware read; see
    // ConnectAbortButton.
    AbortFW_Button->setEnabled(false);
    for (QWidget *w : {ReadFW_Button, Save_Button, Button2, AbortFW_Button})
        row->addWidget(w);
    row->addStretch();
    layout->addLayout(row);
    RdWrFile_ProgressBar = new QProgressBar(page);
    RdWrFile_ProgressBar->setObjectName(QStringLiteral("RdWrFile_ProgressBar"));
    RdWrFile_ProgressBar->hide();
    layout->addWidget(RdWrFile_ProgressBar);
    FW_RichEdit = new QTextEdit(page);
    FW_RichEdit->setObjectName(QStringLiteral("FW_RichEdit"));
    FW_RichEdit->setReadOnly(true);
    FW_RichEdit->setAcceptRichText(false);
    // Without wrapping, each line of the text stays one line on screen, however narrow the window
    // is.
    FW_RichEdit->setLineWrapMode(QTextEdit::NoWrap);
    layout->addWidget(FW_RichEdit);

    TVkrJobEngine *engine = m_engine.get();
    // Qt emits pressed before clicked, so the probe is already on its way when the release starts
    // the job. Releasing the mouse outside the button leaves a probe with no job after it.
    connect(ReadFW_Button, &QPushButton::pressed, engine, &TVkrJobEngine::ProbeWrite);
    connect(ReadFW_Button, &QPushButton::clicked, this, &TConfig_Form::ReadFW_ButtonClick);
    connect(Save_Button, &QPushButton::clicked, this, &TConfig_Form::Save_ButtonClick);
    // The file is chosen before the probe, so the probe's answer cannot go stale behind the dialog.
    connect(Button2, &QPushButton::clicked, this, &TConfig_Form::WriteFW_ButtonClick);
    // Only the firmware read is listed, so this button stays disabled during a download.
    ConnectAbortButton(AbortFW_Button, {VKR_JOB_FW_READ});
    connect(engine, &TVkrJobEngine::firmwareTextCleared, FW_RichEdit, &QTextEdit::clear);
    // QTextEdit::append would begin a new paragraph for each piece. A separate cursor at the end
    // continues the last line and leaves the user's own cursor and selection alone.
    connect(engine, &TVkrJobEngine::firmwareTextAppended, this, [this](const QString &text) {
        // Appended to the last line; the text's line ends are still the logger's marks.
        QTextCursor cursor(FW_RichEdit->document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(text);
    });
    // The value goes back to 0 with every new range, because the advances that follow are relative
    // to it.
    connect(engine, &TVkrJobEngine::firmwareProgressShown, this, [this](int maximum) {
        RdWrFile_ProgressBar->setRange(0, maximum);
        RdWrFile_ProgressBar->setValue(0);
        RdWrFile_ProgressBar->show();
    });
    // QProgressBar ignores a value above its maximum, so an unclamped last step would leave the
    // bar short. With a maximum of 100 and a value of 96, a step of 8 sets 100 rather than 104.
    connect(engine, &TVkrJobEngine::firmwareProgressAdvanced, this, [this](int by) {
        RdWrFile_ProgressBar->setValue(std::min(RdWrFile_ProgressBar->maximum(), RdWrFile_ProgressBar->value() + by));
    });
    connect(engine, &TVkrJobEngine::firmwareProgressHidden, RdWrFile_ProgressBar, &QProgressBar::hide);
}

// Relies on the probe sent when the same button was pressed; this handler sends none itself.
void TConfig_Form::ReadFW_ButtonClick()
{
    m_engine->StartJobAfterProbe(VKR_JOB_FW_READ);
}

// Works on the text in the view alone and needs no link. Cancelling the dialog or declining to
// replace a file returns before the text is touched, so the view then keeps the logger's marks.
void TConfig_Form::Save_ButtonClick()
{
    const QString chosen =
        Prompts().SaveFileName(tr("Firmware speichern unter"), tr("HEX-Dateien (*.hex)"), QDir::homePath());
    if (chosen.isEmpty())
        return;
    if (QFileInfo::exists(chosen) &&
        !Prompts().Question(VkrMessageCaption(), tr("Die Datei existiert bereits. Ersetzen?") + QStringLiteral("\n\n") +
                                           QDir::toNativeSeparators(chosen)))
        return;
    // The marks that came with the text become real line breaks here, and the view is switched to
    // the same form. The file lines are made from this string, so view and file agree.
    const QString text = VkrFwTextWithLineBreaks(FW_RichEdit->toPlainText());
    FW_RichEdit->setPlainText(text);
    const TVkrFileResult written = WriteVkrCfgLines(chosen, VkrFwHexFileLines(text));
    if (!written.bOk)
        Prompts().Message(VkrMessageCaption(), written.sError, IPrompts::Icon::Error);
}

// The button has no pressed connection, so this handler does both steps itself: once a file is
// chosen it sends the probe and then queues the download behind it. Cancelling the dialog sends
// nothing to the logger.
void TConfig_Form::WriteFW_ButtonClick()
{
    const QString file =
        Prompts().OpenFileName(tr("Firmware-Datei öffnen"), tr("Hex-Dateien (*.hex)"), QDir::homePath());
    if (file.isEmpty())
        return;
    m_engine->ProbeWrite();
    m_engine->StartFirmwareDownloadAfterProbe(file);
}
