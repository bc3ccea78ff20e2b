#pragma once
// The device search as a state machine driven by the main window's 50 ms tick: one step creates a
// link and reader thread per port, the polling step hands each thread its auto-detection command,
// collects the finished ones and steps the bus IDs, the last step frees everything. Links come
// from a factory and results go to the window through an interface, so the machine runs in tests
// without threads or widgets.

#include "core/SerialSettings.h"
#include "core/TypesUnit.h"
#include "interpreter/InterpreterSettings.h"
#include "interpreter/ReaderCmd.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

// One port on which an instrument was found; kept for the whole run of the program.
struct tFoundDevData {
    QString sBaudrate;  // the rate of the last instrument found there
    QString sPort;      // port name, or for TCP "address,port"
};

// The link of one searched port as the factory should make it.
struct TSearchLinkSpec {
    QString sInterface;      // serial interface string, or "address,port"
    QString sPortName;       // "COMn", or the interface string of a TCP link
    bool bSerial = true;
    bool bModbusTcpIp = false;
    QStringList slBaudList;  // handed to the thread of a serial link only
    bool bIoDataLog = false;
};

// A link and its reader thread, running.
class ISearchLink
{
public:
    virtual ~ISearchLink() = default;
    virtual int32_t ExecCmd(TReaderCmd &cmd) = 0;
    // The link has failed since it opened (a TCP connection refused or lost, a port gone); the
    // text says why, empty when it has not failed.
    virtual QString LinkError() = 0;
    // Asks the thread to end and returns at once, so all links of a search end together.
    virtual void Terminate() = 0;
    // Waits for the thread's end; the link is freed with the object.
    virtual void WaitFor() = 0;
};

class ISearchLinkFactory
{
public:
    virtual ~ISearchLinkFactory() = default;
    // Creates and opens the link, then creates, initialises and starts its reader thread.
    // openResult is the link's open result; on a failure nothing is left running and the
    // result is nullptr.
    virtual std::unique_ptr<ISearchLink> Create(const TSearchLinkSpec &spec, const TInterpreterSettings &settings,
                                                int32_t &openResult) = 0;
};

// What the search needs of its window.
class ISearchWindow
{
public:
    virtual ~ISearchWindow() = default;
    virtual void AddStatusLine(const QString &line) = 0;
    // One accepted answer becomes a results row.
    virtual void AddDevice2StringGrid(const QByteArray &sFoundDevice) = 0;
    virtual void ManageButtons() = 0;
    virtual int ResultRowCount() const = 0;
    // Read on every tick: ticking the box during a search takes effect at once.
    virtual bool StopAfterFirstFoundDevice() const = 0;
    // The finishing step has freed everything; the window unlocks.
    virtual void SearchEnded() = 0;
};

// The window's choice at the start of a search.
struct TSearchChoice {
    enum class Interface { Com, Ethernet, ModbusTcp };
    Interface eInterface = Interface::Com;
    QStringList slComPorts;  // ticked ports, in list order
    QStringList slBaudList;  // ticked rates, in list order
    SerialSettings Framing{.iDataBits = 8};  // parity, stop bits and data bits of the framing lists
    QString sIP_Address;
    QString sIP_Port_No;
    bool bSearchID = false;
    QString sStartID;
    QString sEndID;
    bool bIoDataLog = false;
    TInterpreterSettings Settings;  // every search thread gets a copy
};

class TSearchController
{
public:
    TSearchController(ISearchWindow &window, ISearchLinkFactory &links);
    ~TSearchController();
    TSearchController(const TSearchController &) = delete;
    TSearchController &operator=(const TSearchController &) = delete;

    // Arms the machine; the next tick creates the links.
    void Arm(const TSearchChoice &choice);
    void SearchTimerTimer();
    // Ends a running search at once and frees its threads and links; true when one was running.
    bool StopSearch();
    bool IsRunning() const { return iCmd == 1; }

    // The entry of that port gets the rate, or a new one is appended.
    void RememberFoundDevice(const QString &port, const QString &baudrate);
    const QList<tFoundDevData> &FoundDevData() const { return aFoundDevData; }

    // "%AUTO_DETECT%" followed by the bus ID, padded to two digits.
    static QString AutoDetectCmd(int32_t id);
    // The search's rates for one port: the rate found last on it, when ticked, exchanged with the first.
    static QStringList BaudList4Port(const QStringList &baudList, const QList<tFoundDevData> &found,
                                     const QString &port);
    // 0 and the result text for an answer with no error or the wrong-ID error; -1 otherwise.
    static int32_t ProcessResult4VarekDevice(QByteArray &sFoundDevice, const TReaderCmd &cmd);
    // "COMn,19200,parity,stop,data,0,".
    // The port with the search rate and the chosen framing.
    static QString SerialInterfaceString(const QString &port, const SerialSettings &framing);

    int32_t iCmd = 0;
    int32_t iPortSearchStep = 0;
    const QList<TReaderCmd> &DevCmds() const { return m_DevCmds; }
    const QList<int32_t> &GlobIDCheckIndex() const { return m_aiGlobIDCheckIndex; }
    int LinkCount() const;

private:
    // Lists the links of the search; OpenNextPorts opens them a few per tick.
    void Create_COM_Objects();
    void OpenNextPorts();
    void AddPort(const TSearchLinkSpec &spec);
    void SetResetID_2_DevCmds();
    void SetNextDevCmdID(int i);
    bool AllCmdsDone() const;
    void PollPorts();
    void FreeAndNil_DynamicComResources();

    ISearchWindow &m_window;
    ISearchLinkFactory &m_links;
    TSearchChoice m_choice;
    // Per port, element i belonging to port i; a port whose link did not open has no link.
    std::vector<std::unique_ptr<ISearchLink>> m_Devices;
    static constexpr std::chrono::milliseconds kOpeningBudget{15};
    std::deque<TSearchLinkSpec> m_pendingPorts;
    bool m_opening = false;
    QStringList m_portNames;
    QList<TReaderCmd> m_DevCmds;
    QList<bool> m_bCmdsDone;
    QList<int32_t> m_aiGlobIDCheckIndex;
    QList<tFoundDevData> aFoundDevData;
};
