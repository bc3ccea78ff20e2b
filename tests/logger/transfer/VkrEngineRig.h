#pragma once
// A configuration window's engine on a real link and reader thread, with the simulated logger at
// the far end of a pty or a loopback TCP connection.

#include "logger/transfer/TReadWriteCfgProgress_Form.h"
#include "logger/transfer/TVkrJobEngine.h"
#include "logger/transfer/VkrCfgTransfer.h"
#include "logger/transfer/VkrCfgWriter.h"
#include "sim/VkrSimLogger.h"
#include "support/EventPump.h"
#include "support/PtyPair.h"
#include "support/ScriptedPrompts.h"

#include "VkrCfgFixtures.h"

#include <QTemporaryDir>

#include <memory>

enum class LinkKindUnderTest { Pty, Tcp };

inline QByteArray JoinedCrLf(const TVkrCfgLines &lines)
{
    QByteArray text;
    for (const QByteArray &l : lines)
        text += l + "\r\n";
    return text;
}

// Three channels on the logger itself; its text is what the simulated logger holds.
inline TVkrConfig SampleLoggerConfig()
{
    TVkrConfig cfg;
    cfg.devices[0] = LoggerDevice();
    for (int i = 0; i < 3; ++i) {
        cfg.channels[i] = MeanChannel(6);
        SetBytes(cfg.channels[i].uChName_ger, "Kanal " + QByteArray::number(i));
    }
    cfg.genSett.bLINUX_Board_Available = true;
    SetBytes(cfg.genSett.uStrGUID, "{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}");
    return cfg;
}

struct VkrEngineRig
{
    static constexpr int kComPort = 7;
    static constexpr int kWaitMs = 30000;

    explicit VkrEngineRig(LinkKindUnderTest kind = LinkKindUnderTest::Pty, bool readCfgOnShow = false)
        : engine(state)
    {
        cfgLines = VkrCfgTextLines(SampleLoggerConfig());
        sim.setConfigText(JoinedCrLf(cfgLines));
        sim.setChunkSize(1000);
        details.DevPara.sId = QStringLiteral("01");
        details.DevPara.sInterpreter = QStringLiteral("VAREK");
        details.DevPara.sSW_Version = QStringLiteral("6.05");
        if (kind == LinkKindUnderTest::Pty) {
            pty = std::make_unique<PtyPair>();
            pty->mapToComPort(kComPort, 19200);
            sim.attachPty(pty->master(), 0);
            details.DevPara.sPort = QStringLiteral("COM%1").arg(kComPort);
            details.DevPara.sBaudrate = QStringLiteral("19200");
            details.DevPara.iDatabits = 8;
        } else {
            details.DevPara.sIP_Address = QStringLiteral("127.0.0.1");
            details.DevPara.sIP_Port_No = QString::number(sim.listenTcp());
        }
        sim.start();
        // The test description: the logger's own framing.
        details.Settings = VkrDefaultLoggerSettings();
        details.iTimeoutRead = 600;
        details.iTimeoutWrite = 700;
        details.iDelayTimeAfterCmd = 0;
        engine.SetDeviceDetails(details, true, readCfgOnShow);
        engine.SetAppDataPath(appData.path());
        engine.SetLocalClock(FixedClock(March1st2026()));
        engine.SetComPortList([this] { return comPorts; });
    }

    bool waitIdle(int timeoutMs = kWaitMs)
    {
        return PumpUntil([&] { return state.iCFG_Cmd == 0 && !engine.StartPending(); }, timeoutMs);
    }

    // A button press and release of a job starter.
    void press(int32_t jobCode)
    {
        engine.ProbeWrite();
        engine.StartJobAfterProbe(jobCode);
    }

    // Opened with the logger, without reading the configuration; the status job done.
    bool showAndSettle()
    {
        engine.ShowWithLogger();
        return waitIdle();
    }

    bool readConfiguration()
    {
        press(VKR_JOB_READ_CFG);
        return PumpUntil([&] { return state.iCFG_Cmd != 0; }, kWaitMs) && waitIdle();
    }

    QStringList messages() const { return prompts.Texts(QStringLiteral("message")); }

    ScriptedPrompts prompts;
    QTemporaryDir appData;
    std::unique_ptr<PtyPair> pty;
    VkrSimLogger sim;
    TConfigState state;
    TVkrJobEngine engine;
    TDeviceWindowDetails details;
    TVkrCfgLines cfgLines;
    QStringList comPorts{QStringLiteral("COM1"), QStringLiteral("COM7")};
};
