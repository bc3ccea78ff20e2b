#pragma once
// The configuration window linked to the simulated logger over a pty, as the window tests open it.
#include "logger/editor/TConfig_Form.h"

#include "../transfer/VkrEngineRig.h"
#include "EditorFixtures.h"
#include "PtyLoggerDetails.h"
#include "logger/editor/VkrChannelTree.h"
#include "support/TempDir.h"
#include "support/TestLanguage.h"

#include <QAbstractButton>
#include <QTableWidget>
#include <QToolButton>

namespace link_fixture {

using namespace editor_fixture;

// The logger holds a configuration with a node in every place of the tree.
inline TVkrConfig LoggerConfig()
{
    TVkrConfig cfg = TreeConfig();
    cfg.genSett.bLINUX_Board_Available = true;
    SetBytes(cfg.genSett.uStrGUID, "{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}");
    return cfg;
}

struct LinkedWindow {
    static constexpr int kComPort = 7;
    static constexpr int kWaitMs = 30000;

    // Destroyed in reverse: the window closes its link before the simulator and the pty go.
    ScriptedPrompts prompts;
    TempDataHome home;
    PtyPair pty;
    VkrSimLogger sim;
    TConfig_Form form;
    TConfigDeviceDetails details;
    TVkrCfgLines cfgLines = VkrCfgTextLines(LoggerConfig());

    explicit LinkedWindow(bool readCfgOnShow)
    {
        SetLanguage(QStringLiteral("DEU"));
        form.SetProgramFolders(QStringLiteral(VDU_PROGRAM_DIR), home.path());
        form.SetClock(FixedClock(March1st2026()));
        sim.setConfigText(JoinedCrLf(cfgLines));
        sim.setChunkSize(1000);
        pty.mapToComPort(kComPort, 19200);
        sim.attachPty(pty.master(), 0);
        sim.start();
        details = PtyLoggerDetails(kComPort, readCfgOnShow);
        form.SetDeviceDetails(details);
    }
    ~LinkedWindow() { form.hide(); }

    bool settled()
    {
        return PumpUntil([&] { return form.State.iCFG_Cmd == 0 && !form.JobEngine().StartPending(); }, kWaitMs);
    }
    bool showAndSettle()
    {
        form.show();
        return settled();
    }
    // A press and release of a starter, and the job it started run to its end.
    bool run(QAbstractButton *starter)
    {
        starter->click();
        return settled();
    }
    QStringList messages() const { return prompts.Texts(QStringLiteral("message")); }
    QStringList gridColumn(int c) const
    {
        QStringList cells;
        for (int r = 0; r < form.VkrStatus_StringGrid->rowCount(); ++r) {
            const QTableWidgetItem *item = form.VkrStatus_StringGrid->item(r, c);
            cells << (item ? item->text() : QString());
        }
        return cells;
    }
    bool anyNodeMarked() const
    {
        for (const TVkrTreeNode &node : form.Tree())
            if (node.stateIndex == 1)
                return true;
        return false;
    }
};

}  // namespace link_fixture
