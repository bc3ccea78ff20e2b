/*
 * Shows, places, updates and closes the two windows that accompany the configuration window,
 * reached through shared form pointers. The terminal view has to be shown before it is placed,
 * while the archive window gets its channel list before it is shown.
 */
#include "logger/editor/VkrCfgSatellites.h"

#include "logger/editor/EditorForms.h"
#include "logger/editor/TArchCfg_Form.h"
#include "logger/editor/TVkrCfgView_Form.h"
#include "ui/Companion.h"

void ShowCfgViewBeside(QWidget &cfgWindow, const QList<const QWidget *> &keepClear)
{
    if (!VkrCfgView_Form)
        return;
    // Shown first, so the view knows its frame before it is placed.
    ShowCompanion(&cfgWindow, VkrCfgView_Form, CompanionPlacement::Keep);
    PlaceCfgViewBeside(cfgWindow, keepClear);
}

void PlaceCfgViewBeside(const QWidget &cfgWindow, const QList<const QWidget *> &keepClear)
{
    // A hidden view is left where it is when the configuration window moves; ShowCfgViewBeside
    // places it at the next showing.
    if (!VkrCfgView_Form || !VkrCfgView_Form->isVisible())
        return;
    VkrCfgView_Form->PlaceBeside(cfgWindow, keepClear);
}

void MarkCfgViewSelection(int iChInd, int iDevInd, TConfigState &state)
{
    if (VkrCfgView_Form)
        VkrCfgView_Form->SetSelTerminalIndex(iChInd, iDevInd, &state.ChannelDescList_PC(), &state.DeviceDescList_PC(),
                                             &state.GeneralSettings_PC());
}

void ShowArchCfgWindow(QWidget &cfgWindow, tChannelDescList &channels)
{
    if (!ArchCfg_Form)
        return;
    ArchCfg_Form->SetChDescTab(&channels);
    ShowCompanion(&cfgWindow, ArchCfg_Form);
}

void CloseCfgSatellites()
{
    CloseCompanion(VkrCfgView_Form);
    CloseCompanion(ArchCfg_Form);
}
