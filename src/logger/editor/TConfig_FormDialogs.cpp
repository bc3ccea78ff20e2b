// The configuration window's dialog buttons: copy to other channels, sensor presets, averaging
// mode, analog input, and the new device on a logger port. Each handler runs its dialog through
// one call and then refreshes what the call changed.
#include "logger/editor/TConfig_Form.h"

#include "core/FieldCodecs.h"
#include "logger/editor/TCfgInputCh_Form.h"
#include "logger/editor/TSelCalcMode_Form.h"
#include "logger/editor/TSelCh2CpyAllCh_Form.h"
#include "logger/editor/TSelPreciSensor_Form.h"
#include "logger/editor/TSelWindspeedSensor_Form.h"
#include "logger/editor/TSelectVkrDeviceTypeForm.h"
#include "logger/editor/VkrChannelDialogRuns.h"
#include "logger/editor/VkrDeviceList.h"
#include "logger/editor/VkrSensorPresetOps.h"
#include "logger/model/TVkrChSettings_Frame.h"
#include "logger/model/VkrPortQueries.h"
#include "ui/Prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QToolButton>

void TConfig_Form::ConnectDialogButtons()
{
    connect(Cpy_ChSett_2_Other_Ch_Button, &QPushButton::clicked, this,
            &TConfig_Form::Cpy_ChSett_2_Other_Ch_ButtonClick);
    connect(Sel_WS_Sensor_ToolButton, &QToolButton::clicked, this, &TConfig_Form::Sel_WS_Sensor_ToolButtonClick);
    connect(Sel_Preci_Sensor_ToolButton, &QToolButton::clicked, this,
            &TConfig_Form::Sel_Preci_Sensor_ToolButtonClick);
    connect(CalcMode_ToolButton, &QToolButton::clicked, this, &TConfig_Form::CalcMode_ToolButtonClick);
    connect(Analog_Cfg_Ch_Button, &QPushButton::clicked, this, &TConfig_Form::Analog_Cfg_Ch_ButtonClick);
    connect(NewDev_ToolButton, &QToolButton::clicked, this, &TConfig_Form::NewDev_ToolButtonClick);
}

void TConfig_Form::CentreChannelPageDialogs(int iCentreTop, int iCentreLeft)
{
    TEditorDialog *const dialogs[] = {m_pageDialogs.pCalcMode, m_pageDialogs.pPrecipitation,
                                      m_pageDialogs.pWindSpeed, m_devTypeDialog,
                                      m_pageDialogs.pCopy,     m_pageDialogs.pInputCh};
    for (TEditorDialog *dialog : dialogs)
        if (dialog)
            dialog->SetCenterPosition(iCentreTop, iCentreLeft);
}

void TConfig_Form::Cpy_ChSett_2_Other_Ch_ButtonClick()
{
    if (State.iChDescInd < 0 || !m_pageDialogs.pCopy)
        return;
    const TCopyChSettingsRun run =
        RunCopyChSettings(State.ChannelDescList_PC(), State.DeviceDescList_PC(), m_tree, State.iChDescInd,
                          MIN_VAL_CheckBox->isChecked(), MAX_VAL_CheckBox->isChecked(), *m_pageDialogs.pCopy);
    if (!run.bCopied)
        return;
    // New or removed MIN/MAX channels change the tree; otherwise marks and the undo snapshot do.
    if (run.result.bDerivedHandled)
        DisplayChannelConfiguration(run.result.source, State.iDevDescInd);
    else
        UpdateDifferenciesTreeView();
}

void TConfig_Form::RefreshAfterPreset()
{
    DisplayChannelConfiguration(State.iChDescInd, State.iDevDescInd);
    // The measured-value type rule carries the preset's type and units to the derived channels;
    // the tag keeps it from replacing the channel type the preset chose.
    if (QComboBox *typeBox = VkrChSet_MEAN_Frame->findChild<QComboBox *>(QStringLiteral("ChDesc_TX83_Types_ComboBox")))
        typeBox->setProperty("tag", 1);
    VkrChSet_MEAN_Frame->ChDesc_TX83_Types_ComboBoxChange();
}

void TConfig_Form::Sel_WS_Sensor_ToolButtonClick()
{
    if (m_pageDialogs.pWindSpeed
        && RunWindSpeedPreset(State.ChannelDescList_PC(), State.iChDescInd, *m_pageDialogs.pWindSpeed))
        RefreshAfterPreset();
}

void TConfig_Form::Sel_Preci_Sensor_ToolButtonClick()
{
    if (m_pageDialogs.pPrecipitation
        && RunPrecipitationPreset(State.ChannelDescList_PC(), State.iChDescInd, *m_pageDialogs.pPrecipitation))
        RefreshAfterPreset();
}

void TConfig_Form::CalcMode_ToolButtonClick()
{
    if (!m_pageDialogs.pCalcMode)
        return;
    const TCalcModeRun run = RunCalcMode(State.ChannelDescList_PC(), State.iChDescInd, *m_pageDialogs.pCalcMode);
    // Only the channel type changed: the type rule and its questions have nothing to do here.
    if (run.bChanged)
        DisplayChannelConfiguration(State.iChDescInd, State.iDevDescInd);
    if (run.bChooseLink)
        VkrChSet_MEAN_Frame->ChDesc_WS_WD_Index_ButtonClick();
}

void TConfig_Form::Analog_Cfg_Ch_ButtonClick()
{
    if (!m_pageDialogs.pInputCh
        || !RunCfgInputCh(State.ChannelDescList_PC(), State.iChDescInd, *m_pageDialogs.pInputCh))
        return;
    DisplayChannelConfiguration(State.iChDescInd, State.iDevDescInd);
    // The dialog set type and unit; the rule carries them to the derived channels and sets the
    // channel type from the type, with the type box's tag as it is.
    VkrChSet_MEAN_Frame->ChDesc_TX83_Types_ComboBoxChange();
}

namespace {

struct TAddressQuestion {
    const char *sCaption;
    const char *sPrompt;
};

// The address a new device is asked for, by its type and interpreter; none for other devices.
const TAddressQuestion *AddressQuestionFor(uint8_t uDevType, uint8_t uInterpreter)
{
    static constexpr TAddressQuestion kSensorModbus = {QT_TRANSLATE_NOOP("TConfig_Form", "Slave-Adresse für den Sensor"),
                                                       QT_TRANSLATE_NOOP("TConfig_Form", "Slave-Adresse:")};
    static constexpr TAddressQuestion kSensorBus = {QT_TRANSLATE_NOOP("TConfig_Form", "Bus-ID für den Sensor"),
                                                    QT_TRANSLATE_NOOP("TConfig_Form", "Bus-ID:")};
    static constexpr TAddressQuestion kLoggerSlave = {
        QT_TRANSLATE_NOOP("TConfig_Form", "Slave-Adresse für den VKR (MODBUS-RTU Slave)"),
        QT_TRANSLATE_NOOP("TConfig_Form", "Slave-Adresse:")};
    if (uDevType == enDevType_CommonSensor)
        return uInterpreter == enCI_MODBUS_RTU ? &kSensorModbus : &kSensorBus;
    if (uDevType == enDevType_CmdInt && uInterpreter == enCI_MODBUS_RTU)
        return &kLoggerSlave;
    return nullptr;
}

// The answer as a bus address: a decimal number that fits the byte, 1 for anything else.
uint8_t BusIdFromAnswer(const QString &answer)
{
    const int32_t value = StrToIntDef(answer.trimmed(), 1);
    return value >= 0 && value <= 255 ? static_cast<uint8_t>(value) : 1;
}

}  // namespace

void TConfig_Form::AskNewDeviceAddress(int iSlot)
{
    DeviceDesc_t &device = State.DeviceDescList_PC()[static_cast<std::size_t>(iSlot)];
    const TAddressQuestion *question = AddressQuestionFor(device.uDevType, device.uInterpreterTyp);
    if (!question)
        return;
    QString answer = QStringLiteral("1");
    if (Prompts().InputQuery(tr(question->sCaption), tr(question->sPrompt), answer))
        device.uBusID = BusIdFromAnswer(answer);
}

void TConfig_Form::NewDev_ToolButtonClick()
{
    const int selected = SelectedTreeNode();
    if (selected < 0 || !m_devTypeDialog)
        return;
    const TVkrTreeRole role = m_tree[static_cast<std::size_t>(selected)].role;
    if (m_tree[static_cast<std::size_t>(selected)].parent >= 0
        || (role != TVkrTreeRole::COM1 && role != TVkrTreeRole::COM2))
        return;
    const QString root = role == TVkrTreeRole::COM1 ? QStringLiteral("COM1") : QStringLiteral("COM2");

    tDeviceDescList &devices = State.DeviceDescList_PC();
    tChannelDescList &channels = State.ChannelDescList_PC();
    int slot = -1;
    m_devTypeDialog->SetComInterpreterType(GetInterpreterComx(devices, channels, root, slot));
    m_devTypeDialog->SetDevRootNodeStr(root, GetDeviceTypeComx(devices, channels, root, slot));
    // The choice points into the main window's description list: use it before anything reloads it.
    const std::optional<TNewVkrDevice> choice = m_devTypeDialog->ChooseNewVkrDevice();
    if (!choice)
        return;
    slot = -1;
    if (Add_VKR_Device(State.GeneralSettings_PC(), devices, channels, *choice, slot) == 1) {
        Set_WS_WD_scalar_avg(devices, channels, slot);
        AskNewDeviceAddress(slot);
    }
    AdjustTimeoutsCOM(State.GeneralSettings_PC(), devices, channels, COM1);
    AdjustTimeoutsCOM(State.GeneralSettings_PC(), devices, channels, COM2);
    DisplayChannelConfiguration(-1, slot);
}
