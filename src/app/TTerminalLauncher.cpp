/*
 * Leads the user through a chain of dialogs and opens the terminal window on an instrument that
 * was not found by a search. The order is interface, port, protocol, baud rate for a serial link,
 * then bus ID and password; a negative result from one of the selection dialogs ends the chain.
 * The answers are gathered in a temporary row at the end of the shared device list, which is
 * removed again when the launch ends. Framing, IP address and timeouts come from the main window's
 * input handed over in m_in.
 */
#include "app/TTerminalLauncher.h"

#include "app/AppForms.h"
#include "app/MainFormInput.h"
#include "app/TSelectBaudrate_Form.h"
#include "app/TSelectComPort_Form.h"
#include "app/TSelectInterpreter_Form.h"
#include "app/TSelect_IP_Or_COM_Form.h"
#include "terminal/TerminalWindow.h"
#include "ui/Language.h"
#include "ui/Prompts.h"

#include <QCoreApplication>
#include <QScopeGuard>

namespace {

const QString kCaption = QStringLiteral("Varek Device Utility");
constexpr int kDefaultPassword = 861;

QString protocolName(int protocol)
{
    // A protocol number not listed here gets the name of Modbus RTU.
    switch (protocol) {
    case enVAREK_INTERPRETER:
    case enASCII_INTERPRETER:
    case enMODBUS_RTU_TCP_IP_INTERPRETER: return QLatin1String(aINTERPRETER_STRING_TYPES[protocol]);
    default: return QLatin1String(aINTERPRETER_STRING_TYPES[enMODBUS_RTU_INTERPRETER]);
    }
}

}  // namespace

TTerminalLauncher::TTerminalLauncher(Inputs inputs) : m_in(std::move(inputs)) {}

std::optional<TTerminalLauncher::PortChoice> TTerminalLauncher::ChooseInterfaceAndPort()
{
    // The port dialog prefers the port chosen there last when it shows.
    SelectComPort_Form->SetPortList(m_in.slPorts);
    const int mainIndex = m_in.iCurrentPort;
    // An index outside the list falls back to the first port. With an empty list SetItemIndex
    // turns this 0 into no selection, and the port check further down refuses a serial terminal.
    SelectComPort_Form->SetItemIndex(mainIndex >= 0 && mainIndex < m_in.slPorts.size() ? mainIndex : 0);

    if (Select_IP_Or_COM_Form->exec() < 0)
        return std::nullopt;
    PortChoice choice;
    choice.bSerial = Select_IP_Or_COM_Form->GetInterfaceType() == 1;
    int decision = 0;
    if (choice.bSerial) {
        if (m_in.Form.Choice.eInterface == TSearchChoice::Interface::Com) {
            decision = SelectComPort_Form->exec();
            choice.iPortIndex = SelectComPort_Form->ItemIndex();
        }
        // The dialog object is used again for later launches, so both branches set the TCP entry;
        // otherwise the list would keep the state of the previous launch.
        SelectInterpreter_Form->EnableModbusTcpIp(false);
    } else {
        // The address was entered in the main window, so it is checked here, before the user is
        // asked for a protocol.
        if (const QString refusal = IpAddressRefusal(m_in.Form.Choice.sIP_Address); !refusal.isEmpty()) {
            Prompts().Message(kCaption, refusal, IPrompts::Icon::Warning);
            return std::nullopt;
        }
        SelectInterpreter_Form->EnableModbusTcpIp(true);
        // No further dialog was shown in this branch, so the decision is set to pass the test for
        // a cancelled one.
        decision = 1;
    }
    if (decision < 0)
        return std::nullopt;
    // A serial terminal needs a port; without one the row would carry an empty port.
    if (choice.bSerial && (choice.iPortIndex < 0 || choice.iPortIndex >= m_in.slPorts.size())) {
        Prompts().Message(kCaption, QCoreApplication::translate("TMainForm", "Keine serielle Schnittstelle ausgewählt!"), IPrompts::Icon::Warning);
        return std::nullopt;
    }
    return choice;
}

TAutoDetectDevPara TTerminalLauncher::TemporaryRow(int protocol, const PortChoice &port) const
{
    TAutoDetectDevPara row;
    row.sInterpreter = protocolName(protocol);
    row.sIniFilename.clear();
    row.sName = QStringLiteral("unknown device");
    row.sId = QStringLiteral("00");
    row.sTT = QStringLiteral("0");
    // An index outside the port list leaves the port text empty instead of reading past the list.
    const bool known = port.iPortIndex >= 0 && port.iPortIndex < m_in.slPorts.size();
    row.sPort = known ? m_in.slPorts[port.iPortIndex] : QString();
    return row;
}

void TTerminalLauncher::FillLinkValues(TAutoDetectDevPara &r, bool bSerial, int baudrate) const
{
    const TSearchChoice &c = m_in.Form.Choice;
    if (bSerial) {
        // Each branch clears or overwrites what belongs to the other kind of link, so the row
        // describes either a serial or a TCP link. The baud selection of an existing terminal
        // window is switched to match.
        r.sIP_Address.clear();
        r.sIP_Port_No.clear();
        r.sTransactionID.clear();
        r.sProtocolID.clear();
        r.sUnitID.clear();
        r.sBaudrate = QString::number(baudrate);
        r.iDatabits = c.Framing.iDataBits;
        r.iStopbits = c.Framing.iStopBits;
        r.iParity = c.Framing.iParity;
        if (Terminal_Form)
            Terminal_Form->EnableBaudSelect();
    } else {
        r.sIP_Address = c.sIP_Address;
        r.sIP_Port_No = c.sIP_Port_No;
        r.sTransactionID = m_in.Form.ModbusTcpIds.sTransactionID;
        r.sProtocolID = m_in.Form.ModbusTcpIds.sProtocolID;
        r.sUnitID = m_in.Form.ModbusTcpIds.sUnitID;
        r.sBaudrate.clear();
        if (Terminal_Form)
            Terminal_Form->DisableBaudSelect();
    }
}

int TTerminalLauncher::AskBusIdAndPassword(TAutoDetectDevPara &r, int protocol) const
{
    // ASCII asks neither question: the row keeps the bus ID "00" from TemporaryRow and the default
    // password is used.
    if (protocol == enASCII_INTERPRETER)
        return kDefaultPassword;
    r.sId = BusIdFromInput(Prompts().InputBox(QStringLiteral("Bus-ID"), QStringLiteral("ID:"), QStringLiteral("0")));
    // The default password is both the preset text of the box and the fallback handed to
    // PasswordFromInput.
    return PasswordFromInput(Prompts().InputBox(QCoreApplication::translate("TMainForm", "Passwort für den Parameter FB"), QCoreApplication::translate("TMainForm", "Passwort:"),
                                                QString::number(kDefaultPassword)),
                             kDefaultPassword);
}

TTerminalDeviceDetails TTerminalLauncher::DetailsFor(const TAutoDetectDevPara &row, int fbPassword,
                                                     int baudrate) const
{
    TTerminalDeviceDetails details;
    details.DevPara = row;
    // Only the FB password follows the user's input; this one is the default in every launch.
    details.iPW4CI = kDefaultPassword;
    details.iDisableCI = 0;
    details.iPW4FB = fbPassword;
    details.iBaudrate4Bootloader = baudrate;
    details.sFW_File_Extension = QStringLiteral("*.*");
    details.iCmdValue4SavePara = 0;
    details.iTimeoutRead = m_in.Form.Timeouts.iRead;
    details.iTimeoutWrite = m_in.Form.Timeouts.iWrite;
    details.iDelayTimeAfterCmd = m_in.Form.Timeouts.iDelayAfterCmd;
    details.sLanguage = Language();
    return details;
}

void TTerminalLauncher::StartTerminalFunc()
{
    // The four selection dialogs must exist before the first question. The terminal window is
    // tested only after the last one, so without it the user answers everything and then gets the
    // notice.
    if (!Select_IP_Or_COM_Form || !SelectComPort_Form || !SelectInterpreter_Form || !SelectBaudrate_Form)
        return;
    const std::optional<PortChoice> port = ChooseInterfaceAndPort();
    if (!port)
        return;
    const int protocol = SelectInterpreter_Form->exec();
    if (protocol < 0)
        return;

    // pDevParaDetails must point to a list that stays alive until the terminal is closed, because
    // the guard below still uses it then.
    QList<TAutoDetectDevPara> &rows = *m_in.pDevParaDetails;
    rows.append(TemporaryRow(protocol, *port));
    // Runs on every return below, whether the baud rate was cancelled, the terminal window is
    // missing or the terminal was closed. It removes whatever row is last, so code called in
    // between must leave the list at the length it found.
    const auto removeRow = qScopeGuard([&rows] { rows.removeLast(); });

    // Stays 0 for a TCP link and is passed on like that as the bootloader's baud rate.
    int baudrate = 0;
    if (port->bSerial) {
        baudrate = SelectBaudrate_Form->exec();
        if (baudrate < 0)
            return;
    }
    // Taken after the append, since growing the list may move its elements. The next two calls
    // complete the row in place, so both have to come before DetailsFor reads it.
    TAutoDetectDevPara &row = rows.last();
    FillLinkValues(row, port->bSerial, baudrate);
    const int fbPassword = AskBusIdAndPassword(row, protocol);
    if (!Terminal_Form) {
        NotThereYet(QCoreApplication::translate("TMainForm", "Terminal"));
        return;
    }
    Terminal_Form->SetDeviceDetails(DetailsFor(row, fbPassword, baudrate));
    // The guard takes the row out after this call has returned, so the row stays in the shared
    // list while the call runs.
    Terminal_Form->ShowModal();
}
