#pragma once
// A searched port for the auto-detection tests: a pty (or a TCP link), its communication object
// and its reader thread, with the search's protocol settings and the search timer's hand-over.

#include "comm/TMyComObject.h"
#include "core/AutoDetectResult.h"
#include "core/ErrorCodes.h"
#include "interpreter/ReaderThread.h"
#include "interpreter/SearchProtocolSettings.h"
#include "support/AppEnvironment.h"
#include "support/PtyPair.h"
#include "support/RunCommand.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <chrono>
#include <memory>
#include <thread>

inline constexpr int kReadTimeoutMs = 60;
inline const QStringList kFourRates = {"9600", "19200", "38400", "57600"};

// The search's own protocol settings, with its time limits shortened so the suite stays quick.
inline TInterpreterSettings searchSettings()
{
    TInterpreterSettings s = SearchProtocolSettings();
    s.iTimeoutRead = kReadTimeoutMs;
    s.iTimeoutWrite = kReadTimeoutMs;
    return s;
}


// One searched port: the pty (or a TCP link), its communication object and its reader thread.
class SearchPort
{
public:
    explicit SearchPort(int portNo, const QString &tcpInterface = {})
    {
        if (tcpInterface.isEmpty()) {
            com = std::make_unique<TMyComObject>(pty.mapToComPort(portNo, 19200));
        } else {
            EnsureCoreApplication();  // the socket events run on this thread
            com = std::make_unique<TMyComObject>(tcpInterface, 1000, true);
        }
        opened = com->Open();
        reader.Init(com.get(), searchSettings(), {}, QStringLiteral("Device"));
        reader.Resume();
    }
    ~SearchPort()
    {
        reader.Terminate();
        reader.WaitFor();
        com->Close();
    }

    // Posts the command as the search timer does and collects it when done.
    TReaderCmd search(const QString &cmdText, const QStringList &rates, int timeoutMs = 30000)
    {
        reader.SetBaudrates4AutoDetect(rates);
        TReaderCmd cmd;
        cmd.sCmd = cmdText;
        if (!RunCommand(reader, cmd, std::chrono::milliseconds(timeoutMs), std::chrono::milliseconds(5)))
            ADD_FAILURE() << "auto-detection did not finish";
        return cmd;
    }

    PtyPair pty;
    std::unique_ptr<TMyComObject> com;
    ReaderThread reader;
    int32_t opened = -1;
};

inline TAutoDetectDevPara parse(const TReaderCmd &cmd)
{
    TAutoDetectDevPara res;
    Str2AutoDetectRes(cmd.sCmdParaRes, res);
    return res;
}

inline bool accepted(const TReaderCmd &cmd) { return cmd.iError == 0 || cmd.iError == ERROR_INTERPRETER_VAREK_WRONG_ID_NO; }
