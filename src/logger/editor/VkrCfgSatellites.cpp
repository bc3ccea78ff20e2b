#include "logger/editor/VkrCfgSatellites.h"

#include "logger/editor/EditorForms.h"
#include "logger/editor/TArchCfg_Form.h"
#include "logger/editor/TVkrCfgView_Form.h"

void ShowCfgViewBeside(const QWidget &cfgWindow)
{
    if (!VkrCfgView_Form)
        return;
    // Shown first, so the view knows its frame before it is placed.
    VkrCfgView_Form->show();
    PlaceCfgViewBeside(cfgWindow);
}

void PlaceCfgViewBeside(const QWidget &cfgWindow)
{
    if (!VkrCfgView_Form)
        return;
    const QRect frame = cfgWindow.frameGeometry();
    VkrCfgView_Form->SetPosition(frame.top(), frame.left(), frame.width(), frame.height());
}

void MarkCfgViewSelection(int iChInd, int iDevInd, TConfigState &state)
{
    if (VkrCfgView_Form)
        VkrCfgView_Form->SetSelTerminalIndex(iChInd, iDevInd, &state.ChannelDescList_PC(), &state.DeviceDescList_PC(),
                                             &state.GeneralSettings_PC());
}

void ShowArchCfgWindow(tChannelDescList &channels)
{
    if (!ArchCfg_Form)
        return;
    ArchCfg_Form->SetChDescTab(&channels);
    ArchCfg_Form->show();
    ArchCfg_Form->raise();
}

void CloseCfgSatellites()
{
    if (VkrCfgView_Form)
        VkrCfgView_Form->close();
    if (ArchCfg_Form)
        ArchCfg_Form->close();
}
