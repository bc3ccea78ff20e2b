#pragma once
// A searched port for the auto-detection tests: a pty (or a TCP link), its communication object
// and its reader thread, with the search's protocol settings and the search timer's hand-over.

#include "comm/TMyComObject.h"
#include "core/AutoDetectResult.h"
#include "core/ErrorCodes.h"
#include "interpreter/ReaderThread.h"
#include "support/PtyPair.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <chrono>
#include <memory>
#include <thread>

inline constexpr int kReadTimeoutMs = 60;
inline const QStringList kFourRates = {"9600", "19200", "38400", "57600"};

inline TInterpreterSettings searchSettings()
{
    TInterpreterSettings s;
    s.sInterpreter = QStringLiteral("VAREK");
    s.sEndeKennung = QStringLiteral("#0D");
    s.sEndeKennungAntwort = QStringLiteral("#0D");
    s.sIdentifikationsNummer = QStringLiteral("99");
    s.iNumCharsPerCmd = 2;
    s.iTimeoutRead = kReadTimeoutMs;
    s.iTimeoutWrite = kReadTimeoutMs;
    s.sChecksumType = QStringLiteral("keine Pruefsumme");
    return s;
}

// Socket events of a TCP link run on the main thread's event loop.
inline void ensureApplication()
{
    static int argc = 1;
    static char name[] = "vdu_interpreter_tests";
    static char *argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        static QCoreApplication app(argc, argv);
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
            ensureApplication();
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
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (reader.ExecCmd(cmd) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                ADD_FAILURE() << "auto-detection did not finish";
                break;
            }
            if (QCoreApplication::instance())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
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
