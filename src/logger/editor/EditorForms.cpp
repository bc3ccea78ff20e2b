/*
 * Creates the windows and dialogs of the configuration editor, connects them and deletes them
 * again. The dialogs are built first because the configuration window receives plain pointers to
 * them; the window is registered through SetConfigForm only when all of them are in place.
 * Teardown runs the other way round: the registration is withdrawn, then the window goes, then the
 * dialogs it was given. The global pointers are the shared state and are null before creation and
 * after destruction.
 */
#include "logger/editor/EditorForms.h"

#include "app/AppForms.h"
#include "app/ConfigWindowHook.h"
#include "app/TMainForm.h"
#include "logger/editor/TArchCfg_Form.h"
#include "logger/editor/TCfgInputCh_Form.h"
#include "logger/editor/TSelCalcMode_Form.h"
#include "logger/editor/TSelCh2CpyAllCh_Form.h"
#include "logger/editor/TSelPreciSensor_Form.h"
#include "logger/editor/TSelWindspeedSensor_Form.h"
#include "logger/editor/TConfig_Form.h"
#include "logger/editor/TSelectVkrDeviceTypeForm.h"
#include "logger/editor/TSelectTerminalCOMPort_Form.h"
#include "logger/editor/TTerminal_COM1_2_Form.h"
#include "logger/editor/TVkrCfgView_Form.h"
#include "logger/editor/TVkr_OnlineMode_Form.h"
#include "logger/model/TFormelInput_Form.h"
#include "logger/model/TInputPolynom_Form.h"
#include "logger/model/TSelectWsWdCh_Form.h"

TConfig_Form *Config_Form = nullptr;
TFormelInput_Form *FormelInput_Form = nullptr;
TInputPolynom_Form *InputPolynom_Form = nullptr;
TSelectWsWdCh_Form *SelectWsWdCh_Form = nullptr;
TArchCfg_Form *ArchCfg_Form = nullptr;
TVkrCfgView_Form *VkrCfgView_Form = nullptr;
TSelectVkrDeviceTypeForm *SelectVkrDeviceTypeForm = nullptr;
TSelCh2CpyAllCh_Form *SelCh2CpyAllCh_Form = nullptr;
TSelWindspeedSensor_Form *SelWindspeedSensor_Form = nullptr;
TSelPreciSensor_Form *SelPreciSensor_Form = nullptr;
TSelCalcMode_Form *SelCalcMode_Form = nullptr;
TCfgInputCh_Form *CfgInputCh_Form = nullptr;
TVkr_OnlineMode_Form *Vkr_OnlineMode_Form = nullptr;
TTerminal_COM1_2_Form *Terminal_COM1_2_Form = nullptr;
TSelectTerminalCOMPort_Form *SelectTerminalCOMPort_Form = nullptr;

namespace {
// Takes the pointer by reference so that the global itself becomes null. A form that was never
// created is null already, and deleting null does nothing.
template <typename T> void destroy(T *&form)
{
    delete form;
    form = nullptr;
}
}  // namespace

// The pointers are overwritten without deleting what they held, so DestroyEditorForms has to run
// before another call.
void CreateEditorForms()
{
    FormelInput_Form = new TFormelInput_Form;
    InputPolynom_Form = new TInputPolynom_Form;
    SelectWsWdCh_Form = new TSelectWsWdCh_Form;
    ArchCfg_Form = new TArchCfg_Form;
    VkrCfgView_Form = new TVkrCfgView_Form;
    SelCh2CpyAllCh_Form = new TSelCh2CpyAllCh_Form;
    SelWindspeedSensor_Form = new TSelWindspeedSensor_Form;
    SelPreciSensor_Form = new TSelPreciSensor_Form;
    SelCalcMode_Form = new TSelCalcMode_Form;
    CfgInputCh_Form = new TCfgInputCh_Form;
    Terminal_COM1_2_Form = new TTerminal_COM1_2_Form;
    SelectTerminalCOMPort_Form = new TSelectTerminalCOMPort_Form;
    // This dialog needs the main window's device list. Without a main window the pointer stays
    // null, and SetDeviceTypeDialog below receives that null.
    if (MainForm)
        SelectVkrDeviceTypeForm = new TSelectVkrDeviceTypeForm(MainForm->IniDeviceList);
    Config_Form = new TConfig_Form;
    Config_Form->SetChannelDialogs(FormelInput_Form, InputPolynom_Form, SelectWsWdCh_Form);
    Config_Form->SetChannelPageDialogs(
        {SelCh2CpyAllCh_Form, SelWindspeedSensor_Form, SelPreciSensor_Form, SelCalcMode_Form, CfgInputCh_Form});
    Config_Form->SetDeviceTypeDialog(SelectVkrDeviceTypeForm);
    // The two forms refer to each other, so the configuration window is built first and gets the
    // online window through a setter.
    Vkr_OnlineMode_Form = new TVkr_OnlineMode_Form(Config_Form);
    Config_Form->SetOnlineModeForm(Vkr_OnlineMode_Form);
    Config_Form->SetPassThroughDialogs(SelectTerminalCOMPort_Form, Terminal_COM1_2_Form);
    SetConfigForm(Config_Form);
}

void DestroyEditorForms()
{
    // Withdrawn before anything is deleted, so ConfigForm() does not hand out a dying window; a
    // different registered window is left alone.
    if (ConfigForm() == Config_Form)
        SetConfigForm(nullptr);
    // A child of the configuration window: it goes first.
    destroy(Vkr_OnlineMode_Form);
    destroy(Config_Form);
    // After the window, which may still send the terminal's closing command as it goes.
    destroy(SelectTerminalCOMPort_Form);
    destroy(Terminal_COM1_2_Form);
    // Dialogs whose pointers the configuration window held are deleted only now that it is gone.
    destroy(VkrCfgView_Form);
    destroy(ArchCfg_Form);
    destroy(SelectVkrDeviceTypeForm);
    destroy(CfgInputCh_Form);
    destroy(SelCalcMode_Form);
    destroy(SelPreciSensor_Form);
    destroy(SelWindspeedSensor_Form);
    destroy(SelCh2CpyAllCh_Form);
    destroy(SelectWsWdCh_Form);
    destroy(InputPolynom_Form);
    destroy(FormelInput_Form);
}
