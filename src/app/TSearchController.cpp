#include "app/TSearchController.h"

#include "core/ErrorCodes.h"
#include "core/FieldCodecs.h"
#include "core/InterfaceStrings.h"

#include <chrono>

namespace {

const QString kAutoDetectCmd = QStringLiteral("%AUTO_DETECT%");
constexpr int32_t kSerialSearchBaudrate = 19200;

TReaderCmd NewAutoDetectCmd(const QString &cmdText)
{
    TReaderCmd cmd;
    cmd.iRemoteCtrlIndex = -1;
    cmd.sCmd = cmdText;
    cmd.iInterpreterType = INTERPRETER_TYPE_USE_CONFIGURED;
    cmd.bFirstCall = false;
    return cmd;
}

}  // namespace

TSearchController::TSearchController(ISearchWindow &window, ISearchLinkFactory &links)
    : m_window(window), m_links(links)
{
}

TSearchController::~TSearchController()
{
    FreeAndNil_DynamicComResources();
}

QString TSearchController::AutoDetectCmd(int32_t id)
{
    QString text = QString::number(id);
    if (text.size() < 2)
        text.prepend(QLatin1Char('0'));
    return kAutoDetectCmd + text;
}

QStringList TSearchController::BaudList4Port(const QStringList &baudList, const QList<tFoundDevData> &found,
                                             const QString &port)
{
    QStringList list = baudList;
    for (const tFoundDevData &d : found) {
        if (d.sPort != port)
            continue;
        const qsizetype j = list.indexOf(d.sBaudrate);
        if (j > 0)
            list.swapItemsAt(0, j);
        break;  // only the first entry of the port counts
    }
    return list;
}

int32_t TSearchController::ProcessResult4VarekDevice(QByteArray &sFoundDevice, const TReaderCmd &cmd)
{
    if (cmd.iError != 0 && cmd.iError != ERROR_INTERPRETER_VAREK_WRONG_ID_NO)
        return -1;
    sFoundDevice = cmd.sCmdParaRes;
    return 0;
}

QString TSearchController::SerialInterfaceString(const QString &port, const SerialSettings &framing)
{
    SerialSettings s = framing;
    s.iComPort = ComPortIndexOfName(port);
    s.iBaudrate = kSerialSearchBaudrate;
    s.iFlowControl = 0;
    return SerialSettings2String(s, SerialStringForm::Framing);
}

void TSearchController::Arm(const TSearchChoice &choice)
{
    // A search that is still running is ended first; its links would otherwise stay open.
    FreeAndNil_DynamicComResources();
    m_choice = choice;
    iPortSearchStep = 1;
    iCmd = 1;
}

bool TSearchController::StopSearch()
{
    const bool running = iCmd == 1;
    FreeAndNil_DynamicComResources();
    iCmd = 0;
    iPortSearchStep = 0;
    return running;
}

void TSearchController::RememberFoundDevice(const QString &port, const QString &baudrate)
{
    for (tFoundDevData &d : aFoundDevData) {
        if (d.sPort == port) {
            d.sBaudrate = baudrate;
            return;
        }
    }
    aFoundDevData.append({baudrate, port});
}

int TSearchController::LinkCount() const
{
    int n = 0;
    for (const auto &d : m_Devices)
        n += d ? 1 : 0;
    return n;
}

void TSearchController::SearchTimerTimer()
{
    if (iCmd != 1)
        return;
    switch (iPortSearchStep) {
    case 1:
        // The links open a few per tick, so that starting a search on many ports never holds up the
        // window for long; their commands go out once all are open.
        if (!m_opening)
            Create_COM_Objects();
        OpenNextPorts();
        if (m_pendingPorts.empty()) {
            m_opening = false;
            m_window.AddStatusLine(QString());
            SetResetID_2_DevCmds();
            iPortSearchStep = 2;
        }
        break;
    case 2:
        PollPorts();
        break;
    case 0:
        FreeAndNil_DynamicComResources();
        iCmd = 0;
        m_window.SearchEnded();
        break;
    default: break;
    }
}

void TSearchController::PollPorts()
{
    for (int i = 0; i < int(m_Devices.size()); ++i) {
        if (m_bCmdsDone[i] || !m_Devices[size_t(i)])
            continue;
        if (m_Devices[size_t(i)]->ExecCmd(m_DevCmds[i]) != 1)
            continue;
        QByteArray sFoundDevice;
        if (ProcessResult4VarekDevice(sFoundDevice, m_DevCmds[i]) == 0)
            m_window.AddDevice2StringGrid(sFoundDevice);
        m_window.ManageButtons();
        SetNextDevCmdID(i);
        if (m_aiGlobIDCheckIndex[i] < 0)
            m_bCmdsDone[i] = true;
        // A link that has failed would only time out through every further ID.
        if (const QString error = m_Devices[size_t(i)]->LinkError(); !m_bCmdsDone[i] && !error.isEmpty()) {
            m_window.AddStatusLine(QStringLiteral("could not open ") + m_portNames[i] + QStringLiteral(": ") + error);
            m_bCmdsDone[i] = true;
        }
    }
    if (AllCmdsDone())
        iPortSearchStep = 0;
    if (m_window.StopAfterFirstFoundDevice() && m_window.ResultRowCount() > 0)
        iPortSearchStep = 0;
}

void TSearchController::Create_COM_Objects()
{
    FreeAndNil_DynamicComResources();
    if (m_choice.eInterface == TSearchChoice::Interface::Com) {
        for (const QString &port : m_choice.slComPorts) {
            TSearchLinkSpec spec;
            spec.sInterface = SerialInterfaceString(port, m_choice.Framing);
            spec.sPortName = port;
            spec.bSerial = true;
            spec.slBaudList = BaudList4Port(m_choice.slBaudList, aFoundDevData, port);
            spec.bIoDataLog = m_choice.bIoDataLog;
            m_pendingPorts.push_back(spec);
        }
    } else {
        TSearchLinkSpec spec;
        spec.sInterface = EthernetInterfaceString(m_choice.sIP_Address, m_choice.sIP_Port_No);
        spec.sPortName = spec.sInterface;
        spec.bSerial = false;
        spec.bModbusTcpIp = m_choice.eInterface == TSearchChoice::Interface::ModbusTcp;
        spec.bIoDataLog = m_choice.bIoDataLog;
        m_pendingPorts.push_back(spec);
    }
    m_opening = true;
}

void TSearchController::OpenNextPorts()
{
    // At least one link per tick, then as many as fit into a small part of the window's time.
    if (m_pendingPorts.empty())
        return;
    const auto until = std::chrono::steady_clock::now() + kOpeningBudget;
    do {
        AddPort(m_pendingPorts.front());
        m_pendingPorts.pop_front();
    } while (!m_pendingPorts.empty() && std::chrono::steady_clock::now() < until);
}

void TSearchController::AddPort(const TSearchLinkSpec &spec)
{
    int32_t openResult = 0;
    std::unique_ptr<ISearchLink> link = m_links.Create(spec, m_choice.Settings, openResult);
    // A port that does not open is done at once instead of being asked for every rate and ID.
    const bool opened = link && openResult == 0;
    m_window.AddStatusLine((opened ? QStringLiteral("open ") : QStringLiteral("could not open ")) + spec.sPortName);
    if (!opened)
        link.reset();
    m_Devices.push_back(std::move(link));
    m_portNames.append(spec.sPortName);
    m_DevCmds.append(NewAutoDetectCmd(kAutoDetectCmd));
    m_bCmdsDone.append(!opened);
    m_aiGlobIDCheckIndex.append(-1);
}

void TSearchController::SetResetID_2_DevCmds()
{
    for (int32_t &id : m_aiGlobIDCheckIndex)
        id = -1;
    const int32_t startId = StrToIntDef(m_choice.sStartID, 1);
    for (int i = 0; i < m_DevCmds.size(); ++i) {
        if (!m_choice.bSearchID) {
            m_DevCmds[i].sCmd = kAutoDetectCmd;
            continue;
        }
        m_DevCmds[i].sCmd = AutoDetectCmd(startId);
        m_aiGlobIDCheckIndex[i] = startId;
    }
}

void TSearchController::SetNextDevCmdID(int i)
{
    if (i < 0 || i >= m_aiGlobIDCheckIndex.size() || m_aiGlobIDCheckIndex[i] < 0)
        return;
    const int32_t endId = StrToIntDef(m_choice.sEndID, -1);
    const int32_t next = m_aiGlobIDCheckIndex[i] + 1;
    // A fresh record: the next ID's answer must not meet the last one's result.
    m_DevCmds[i] = NewAutoDetectCmd(AutoDetectCmd(next));
    m_aiGlobIDCheckIndex[i] = next > endId ? -1 : next;
}

bool TSearchController::AllCmdsDone() const
{
    return m_bCmdsDone.count(true) >= m_bCmdsDone.size();
}

void TSearchController::FreeAndNil_DynamicComResources()
{
    // Every thread is asked to end before the first is waited for, so the search ends in the time
    // of its slowest thread rather than the sum of all.
    for (auto &d : m_Devices)
        if (d)
            d->Terminate();
    for (auto &d : m_Devices)
        if (d)
            d->WaitFor();
    m_Devices.clear();
    m_pendingPorts.clear();
    m_opening = false;
    m_portNames.clear();
    m_DevCmds.clear();
    m_bCmdsDone.clear();
    m_aiGlobIDCheckIndex.clear();
}
