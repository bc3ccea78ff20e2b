#pragma once
// Online mode's polling cycle, served by the engine's tick before any job: the channel values
// ("00TF100"), then, for each ticked port, its traffic ("00LL32" for COM1, "00LL35" for COM2),
// round and round with no pause besides the answer times. It has a command record of its own and
// its own timeouts; when it stops, the reader thread gets back the timeouts the jobs set, so
// neither the window's opening value nor a job waiting meanwhile loses its own.

#include "interpreter/ReaderCmd.h"
#include "logger/transfer/TVkrJobEngine.h"

#include <QByteArray>
#include <QCoreApplication>

#include <cstdint>

class ReaderThread;

// The online values window as the cycle sees it.
class IVkrOnlineSink
{
public:
    virtual ~IVkrOnlineSink() = default;
    // Each takes the received bytes of an answer.
    virtual void SetActual_OM_Data(const QByteArray &data) = 0;
    virtual void SetActual_COM1_OM_Data(const QByteArray &data) = 0;
    virtual void SetActual_COM2_OM_Data(const QByteArray &data) = 0;
    virtual bool Get_COM1_ActState() const = 0;
    virtual bool Get_COM2_ActState() const = 0;
    // Online mode ended on its own (a broken socket): the window closes.
    virtual void CloseOnlineWindow() = 0;
};

class TVkrOnlineCycle : public IVkrOnlineStep
{
    Q_DECLARE_TR_FUNCTIONS(TVkrOnlineCycle)
public:
    static constexpr int32_t kValuesTimeoutMs = 1000;
    static constexpr int32_t kTrafficTimeoutMs = 2500;
    static constexpr const char *kCmdValues = "00TF100";
    static constexpr const char *kCmdTrafficCom1 = "00LL32";
    static constexpr const char *kCmdTrafficCom2 = "00LL35";

    // Registers itself as the engine's online step; it must not outlive the engine's use of it.
    explicit TVkrOnlineCycle(TVkrJobEngine &engine);

    void SetSink(IVkrOnlineSink *sink) { m_sink = sink; }
    // A logger link with its reader thread, no job, and online mode not on yet.
    bool CanStart() const;
    void Start();
    // Online mode off; the command in flight is still collected, then the jobs' timeouts return.
    void Stop();
    const TReaderCmd &DevCmd_OM() const { return m_devCmdOm; }

    void ServeOnlineCycle(TVkrJobEngine &engine) override;

private:
    static bool CountsAsAnswer(int32_t iError);
    void applyCommandSettings(ReaderThread &reader) const;
    void takeAnswer();
    void judgeFailure();
    void endOnBrokenSocket();
    void giveBackJobTimeouts();

    TVkrJobEngine &m_engine;
    IVkrOnlineSink *m_sink = nullptr;
    TReaderCmd m_devCmdOm;
    // A serial link that keeps failing gets one notice until an answer comes again.
    bool m_failureNoticed = false;
};
