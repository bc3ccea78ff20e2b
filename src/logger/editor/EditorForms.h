#pragma once
// The configuration window and the dialogs it hosts, each created once at start and reused for the
// whole run; the window registers itself as the main window's configuration window.

class TArchCfg_Form;
class TConfig_Form;
class TFormelInput_Form;
class TInputPolynom_Form;
class TSelectWsWdCh_Form;
class TVkrCfgView_Form;
class TSelectVkrDeviceTypeForm;
class TCfgInputCh_Form;
class TSelCalcMode_Form;
class TSelCh2CpyAllCh_Form;
class TSelPreciSensor_Form;
class TSelWindspeedSensor_Form;
class TVkr_OnlineMode_Form;
class TSelectTerminalCOMPort_Form;
class TTerminal_COM1_2_Form;

extern TConfig_Form *Config_Form;
extern TFormelInput_Form *FormelInput_Form;
extern TInputPolynom_Form *InputPolynom_Form;
extern TSelectWsWdCh_Form *SelectWsWdCh_Form;
// The configuration window's satellites, shown beside it without blocking it.
extern TArchCfg_Form *ArchCfg_Form;
extern TVkrCfgView_Form *VkrCfgView_Form;
// Offers the loaded descriptions of the main window; none without it.
extern TSelectVkrDeviceTypeForm *SelectVkrDeviceTypeForm;
// The channel page's dialogs.
extern TSelCh2CpyAllCh_Form *SelCh2CpyAllCh_Form;
extern TSelWindspeedSensor_Form *SelWindspeedSensor_Form;
extern TSelPreciSensor_Form *SelPreciSensor_Form;
extern TSelCalcMode_Form *SelCalcMode_Form;
extern TCfgInputCh_Form *CfgInputCh_Form;
// Online mode's values window, a child window of the configuration window (so it takes input
// while that window is modal).
extern TVkr_OnlineMode_Form *Vkr_OnlineMode_Form;
// The COM1/COM2 pass-through terminal and its port choice.
extern TTerminal_COM1_2_Form *Terminal_COM1_2_Form;
extern TSelectTerminalCOMPort_Form *SelectTerminalCOMPort_Form;

// After the main window's layer.
void CreateEditorForms();
// Before the main window's layer is destroyed; unregisters the window.
void DestroyEditorForms();
