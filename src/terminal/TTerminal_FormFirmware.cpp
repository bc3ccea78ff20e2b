// The terminal's firmware update: preparation queue, XMODEM transfer at the boot loader's rate,
// closing queue and the result dialog, each stage started by the command pump when the one before
// it has finished.
#include "terminal/TTerminal_Form.h"

#include "core/FieldCodecs.h"
#include "interpreter/ReaderThread.h"
#include "terminal/TFirmwareUpdate.h"
#include "terminal/TInfoDialog_Form.h"
#include "terminal/TXMODEM_Info_Form.h"
#include "terminal/TerminalRules.h"
#include "ui/Prompts.h"
#include "ui/Companion.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>

namespace {

// Fallback for a stored baud rate that is not a number: a text such as "abc" puts the link at 9600
// after the transfer.
constexpr int32_t kDefaultRestoreBaudrate = 9600;

}  // namespace

// Collects by value what the sequence builders need. It is called anew for the preparation and for
// the closing commands, so each sees the device details as they stand at that moment.
FirmwareUpdateDevice TTerminal_Form::firmwareDevice() const
{
    FirmwareUpdateDevice d;
    d.protocol = protocol();
    d.id = DevParaDetails.sId;
    d.family = isFamilyDevice();
    d.familyAccessCode = iFamilyAccessCode;
    d.pwFB = iPW_4_FB;
    d.resetSeqVarek = slResetSeq_VAREK;
    d.resetSeqModbusRtu = slResetSeq_MODBUS_RTU;
    return d;
}

void TTerminal_Form::FW_Update_ButtonClick()
{
    if (bFW_Update != 0)
        return;  // one update at a time
    sFW_Update_Errors.clear();
    // Both %1 take the same extension, so "bin" would give "firmware files (*.bin)|*.bin".
    const QString filter = QStringLiteral("firmware files (*.%1)|*.%1").arg(sFW_File_Ext);
    const QString path = Prompts().OpenFileName(tr("Select firmware file..."), filter, QString());
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Prompts().Message(windowTitle(), tr("Die Firmware-Datei kann nicht gelesen werden!"), IPrompts::Icon::Error);
        return;
    }
    // The whole image is held in memory from here on. startFirmwareTransfer hands it over only
    // after the preparation commands, so the file itself is no longer needed by then.
    sFW_Val = file.readAll();
    // An empty image would end in EOT alone and a reported success.
    if (sFW_Val.isEmpty()) {
        Prompts().Message(windowTitle(), tr("Die Firmware-Datei ist leer!"), IPrompts::Icon::Error);
        return;
    }
    if (!m_session.Reader())
        return;
    XMODEM_Info_Form->Start(QFileInfo(path).fileName());
    // setChecked emits no clicked: the handler puts the reader thread into block mode.
    Disable_AutoInstValues_CheckBox->setChecked(false);
    Disable_AutoInstValues_CheckBoxClick();
    InitDevice_4_FW_Update();
}

// Fills the queue for either end of the update and starts it. An empty command list returns before
// the state and the button change, so a preparation without commands leaves bFW_Update at 0.
void TTerminal_Form::startFirmwareSequence(bool bPreparation)
{
    m_session.ClearQueue();
    const FirmwareUpdateDevice device = firmwareDevice();
    const FirmwareSequence seq = bPreparation ? FirmwarePreparation(device) : FirmwareClosing(device);
    // Only the preparation decides on the restart message, which startFirmwareTransfer reads
    // later. The notes of both sequences add up in sFW_Update_Errors, which each new update clears
    // first.
    if (bPreparation)
        bShowRestartMsg = seq.showRestartMsg;
    sFW_Update_Errors += seq.notes;
    for (const FirmwareQueuedCmd &c : seq.cmds)
        QueueCommand(c.cmd, c.interpreterType, c.errorKey);
    if (seq.cmds.isEmpty())
        return;
    StartCommandSequence();
    // The switch's handler clears the same command queue, so it must not run between these
    // commands.
    Switch_Modbus_Varek_Button->setEnabled(false);
    if (bPreparation)
        bFW_Update = 1;
}

void TTerminal_Form::InitDevice_4_FW_Update()
{
    startFirmwareSequence(true);
}

void TTerminal_Form::ResetDevice_After_FW_Update()
{
    startFirmwareSequence(false);
}

// bFW_Update names the stage that has just ended: 1 the preparation commands, 2 the XMODEM
// transfer, 3 the closing commands. 0 means no update is running, and nothing happens.
void TTerminal_Form::advanceFirmwareUpdate()
{
    switch (bFW_Update) {
    case 1:
        startFirmwareTransfer();
        break;
    case 2:
        finishFirmwareTransfer();
        break;
    case 3:
        reportFirmwareUpdate();
        break;
    default:
        break;
    }
}

void TTerminal_Form::startFirmwareTransfer()
{
    ReaderThread *reader = m_session.Reader();
    if (!reader)
        return;
    // The boot loader's rate and the image must both be with the reader thread before the send
    // command is posted.
    reader->SetNewBaudrate(iBaudrate_4_Bootloader);
    bFW_Update = 2;
    reader->SetXmodemSendData(sFW_Val);
    if (bShowRestartMsg)
        Prompts().Message(windowTitle(), tr("Sensor neu starten lassen!"));
    ShowCompanion(this, XMODEM_Info_Form, CompanionPlacement::Keep);
    m_session.Post(QString::fromLatin1(READER_CMD_XMODEM_SEND));
    m_session.Command().iInterpreterType = INTERPRETER_TYPE_USE_CONFIGURED;
}

void TTerminal_Form::finishFirmwareTransfer()
{
    XMODEM_Info_Form->hide();
    // Back from the boot loader's rate to the device's own before the closing commands are queued.
    if (ReaderThread *reader = m_session.Reader())
        reader->SetNewBaudrate(StrToIntDef(DevParaDetails.sBaudrate, kDefaultRestoreBaudrate));
    // Set here because startFirmwareSequence changes the state for the preparation only. Left at
    // 2, the next advance would end the transfer a second time.
    bFW_Update = 3;
    ResetDevice_After_FW_Update();
    if (!m_session.CommandPending()) {
        // No closing commands on this link: the report follows at once.
        reportFirmwareUpdate();
        return;
    }
    // The instrument starts its new firmware before it is spoken to again.
    m_session.HoldPostsFor(kAfterDownloadPauseMs);
}

// The transfer's error code alone decides between success and failure. The collected notes are
// shown only with a failure.
void TTerminal_Form::reportFirmwareUpdate()
{
    if (iXMODEM_Send_Error == 0)
        InfoDialog_Form->SetInfo(true, QString(), tr("Firmware Update war erfolgreich!"));
    else
        InfoDialog_Form->SetInfo(false, sFW_Update_Errors, tr("Firmware Update gescheitert!"));
    // Cleared before the dialog, because exec runs its own event loop in which the pump timer can
    // still fire. With the state still at 3, the report could start again.
    bFW_Update = 0;
    InfoDialog_Form->exec();
}

void TTerminal_Form::refreshFirmwareProgress()
{
    // Without a reader thread, Info keeps its last values and these are shown again.
    if (ReaderThread *reader = m_session.Reader())
        reader->GetXmodemSendInfo(Info);
    XMODEM_Info_Form->ShowProgress(Info);
}
