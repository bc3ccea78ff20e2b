/*
 * Opens the communication object of one searched port and runs a reader thread on it behind the
 * ISearchLink interface. Create opens first and builds the pair only on success, so the caller
 * gets either a running link or nullptr with the open result. Commands go on to the thread, while
 * errors are read from the communication object.
 */
#include "app/TSearchLinks.h"

#include "comm/TMyComObject.h"
#include "interpreter/ReaderThread.h"

namespace {

constexpr int32_t kLibraryWaitMs = 1000;

class ReaderSearchLink : public ISearchLink
{
public:
    explicit ReaderSearchLink(std::unique_ptr<TMyComObject> com) : m_com(std::move(com)) {}

    ~ReaderSearchLink() override
    {
        // The thread goes before the link it uses.
        m_thread.Terminate();
        m_thread.WaitFor();
        m_com->Close();
    }

    void Start(const TSearchLinkSpec &spec, const TInterpreterSettings &settings, IoMonitorSink *ioMonitor)
    {
        ReaderControls controls;
        controls.ioMonitor = ioMonitor;
        m_thread.Init(m_com.get(), settings, controls, QStringLiteral("Device"));
        m_thread.ActiveIODataLog(spec.bIoDataLog);
        m_thread.IODataLogWithCommPort(spec.bIoDataLog);
        m_thread.Resume();
        if (spec.bSerial)
            m_thread.SetBaudrates4AutoDetect(spec.slBaudList);
    }

    int32_t ExecCmd(TReaderCmd &cmd) override { return m_thread.ExecCmd(cmd); }
    QString LinkError() override
    {
        if (!m_com->IsError())
            return {};
        // A failure without a text is reported as "?", because an empty string tells the caller
        // that the link has not failed.
        const QString text = m_com->GetErrorString();
        return text.isEmpty() ? QStringLiteral("?") : text;
    }
    void Terminate() override { m_thread.Terminate(); }
    void WaitFor() override { m_thread.WaitFor(); }

private:
    // Declared before the thread, so it is destroyed after it: the thread holds a raw pointer to
    // this object.
    std::unique_ptr<TMyComObject> m_com;
    ReaderThread m_thread;
};

}  // namespace

std::unique_ptr<ISearchLink> TSearchLinks::Create(const TSearchLinkSpec &spec, const TInterpreterSettings &settings,
                                                  int32_t &openResult)
{
    auto com = std::make_unique<TMyComObject>(spec.sInterface, kLibraryWaitMs, spec.bModbusTcpIp);
    openResult = com->Open();
    if (openResult != 0)
        return nullptr;
    auto link = std::make_unique<ReaderSearchLink>(std::move(com));
    link->Start(spec, settings, m_ioMonitor);
    return link;
}
