// The terminal's protocol switch between the maker's protocol and Modbus RTU; the window closes
// with modal result 1 after the last queued command, so the main window searches anew.
#include "terminal/TTerminal_Form.h"

#include "terminal/TProtocolSwitch.h"
#include "terminal/TerminalRules.h"
#include "ui/Prompts.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

QString switchCaption() { return TTerminal_Form::tr("Wechsel des Interpreters"); }

}  // namespace

std::optional<int32_t> TTerminal_Form::askNewBusId()
{
    for (;;) {
        QString value = QStringLiteral("1");
        if (!Prompts().InputQuery(tr("Eingabe der ID (Slave Adresse)"), tr("Neue ID:"), value))
            return std::nullopt;
        const int32_t id = BusIdNumber(value, 0);
        if (id >= SWITCH_MIN_NEW_ID && id <= SWITCH_MAX_NEW_ID)
            return id;
    }
}

void TTerminal_Form::Switch_Modbus_Varek_ButtonClick()
{
    // Not offered elsewhere, and never in the middle of a firmware update.
    if (!ProtocolSwitchSupported(protocol()) || bFW_Update != 0)
        return;
    m_session.ClearQueue();
    // setChecked emits no clicked: the handler puts the reader thread into block mode.
    Disable_AutoInstValues_CheckBox->setChecked(false);
    Disable_AutoInstValues_CheckBoxClick();

    ProtocolSwitchDevice d;
    d.protocol = protocol();
    d.id = DevParaDetails.sId;
    d.family = isFamilyDevice();
    d.familyAccessCode = iFamilyAccessCode;
    d.pwCI = iPW_4_CI;
    d.saveCmd = sCmd_4_SavePara;
    d.saveValue = iValue_4_SavePara;
    d.saveRegister = sCmd_4_SavePara.isEmpty() ? 0 : GetModbusRegisterAddress(sCmd_4_SavePara);

    std::optional<int32_t> newId;
    QString question;
    if (IsProtocol(d.protocol, enVAREK_INTERPRETER)) {
        if (BusIdNumber(d.id, 0) == 0) {
            newId = askNewBusId();
            if (!newId)
                return;  // a cancelled prompt ends the switch
        }
        question = tr("Wollen Sie auf den MODBUS-RTU Interpreter umschalten ?");
    } else {
        if (BusIdNumber(d.id, 1) >= SWITCH_WARN_ID &&
            !Prompts().Question(switchCaption(), tr("Wenn Sie fortfahren, wird die ID des Sensors automatisch auf 0 "
                                                    "gesetzt! Trotzdem fortfahren ? ")))
            return;
        question = tr("Wollen Sie auf den VAREK Interpreter umschalten ?");
    }
    if (!Prompts().Question(switchCaption(), question))
        return;
    if (newId)
        DevParaDetails.sId = QString::number(*newId).rightJustified(2, QLatin1Char('0'));
    const QList<FirmwareQueuedCmd> cmds = ProtocolSwitchCmds(d, newId);
    if (cmds.isEmpty())
        return;
    for (const FirmwareQueuedCmd &c : cmds)
        QueueCommand(c.cmd, c.interpreterType, c.errorKey);
    StartCommandSequence();
    Switch_Modbus_Varek_Button->setEnabled(false);
    bSwitchInterpreter = 1;
}
