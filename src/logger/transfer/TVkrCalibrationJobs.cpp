// The calibration jobs of the engine: reading all gains and offsets (13), writing defaults (14)
// and the two-point calibration of one analog path (15), which measures twice, computes the new
// gain and offset, writes them and reads them back.
#include "logger/transfer/TVkrJobEngine.h"

#include "core/FieldCodecs.h"
#include "logger/model/VkrCalibration.h"
#include "logger/model/VkrDescHelpers.h"
#include "logger/transfer/VkrCalibrationCmds.h"
#include "logger/transfer/VkrCfgFiles.h"
#include "ui/Prompts.h"

#include <utility>

namespace {

constexpr int32_t kCalTimeoutMs = 4000;
// The input set-up needs this long before the logger measures with it.
constexpr int kSetupPauseMs = 1000;
// A logger that never names the channel would keep a measuring step asking for ever.
constexpr int kCalMeasureTries = 10;

constexpr const char *kCmdMeasuredValues = "MM ADI ";
constexpr const char *kCmdAdcValues = "MM ADC ";

enum CalStep : int32_t {
    enCalSetup = 0,
    enCalAskMeasured1 = 1,
    enCalTakeMeasured1 = 2,
    enCalAskAdc1 = 3,
    enCalTakeAdc1 = 4,
    enCalSecondReference = 5,
    enCalAskMeasured2 = 6,
    enCalTakeMeasured2 = 7,
    enCalAskAdc2 = 8,
    enCalTakeAdc2 = 9,
    enCalCalculate = 10,
    enCalWrite = 11,
};

}  // namespace

void TVkrJobEngine::startReadCalJob()
{
    m_state.iAnalogCalParaIndex = 0;
    setTimeouts(kCalTimeoutMs, kCalTimeoutMs);
    startCmdList(VKR_JOB_READ_CAL, CalReadAllCmds());
}

void TVkrJobEngine::startCalDefaultsJob()
{
    m_state.iAnalogCalParaIndex = 0;
    // A read-back left by a calibration that did not finish belongs to another row's cells.
    m_state.slLoggerCalCmds.clear();
    setTimeouts(kCalTimeoutMs, kCalTimeoutMs);
    startCmdList(VKR_JOB_WRITE_CAL_DEFAULTS, CalDefaultCmds(m_accessCodes.sCodeA, 1, VKR_CAL_ROWS));
}

void TVkrJobEngine::CalButtonClick(int k)
{
    // Without a reader thread nothing would serve the job, and it would block every starter.
    if (k < 0 || k >= VKR_CAL_BUTTONS || m_state.iCFG_Cmd != VKR_JOB_NONE || m_pending.active || !m_reader)
        return;
    m_state.slLoggerCmds.clear();
    const int row = CalButtonRow(k);
    m_state.iAnalogCalParaIndex = 2 * (row - 1);
    m_state.slLoggerCalCmds = CalReadRowCmds(row);
    if (IsCalDefaultButton(k))
        startCalDefaultsOfRow(k, row);
    else if (!startCalibration(k, row))
        m_state.slLoggerCalCmds.clear();
}

void TVkrJobEngine::startCalDefaultsOfRow(int k, int row)
{
    setTimeouts(kCalTimeoutMs, kCalTimeoutMs);
    emit calButtonsDisabled(k);
    startCmdList(VKR_JOB_WRITE_CAL_DEFAULTS, CalDefaultCmds(m_accessCodes.sCodeA, row, row));
}

bool TVkrJobEngine::startCalibration(int k, int row)
{
    const TVkrCalRow &calRow = *VkrCalRow(row);
    const int channel = GetChListIndexByChType(&m_state.ChannelDescList_PC(), calRow.uAdcChannel);
    if (channel < 0)
        return false;
    const QString header = QString::fromUtf8(calRow.sHeader);
    QString value;
    if (!Prompts().InputQuery(header, CalRefPrompt(row, 1), value))
        return false;

    // Nothing of an earlier calibration may reach this one's results.
    tVKR_Cal_Struct &cal = m_state.aCalVal;
    cal = tVKR_Cal_Struct{};
    cal.iCalStep = enCalSetup;
    cal.sChName = GetChName_ger(&m_state.ChannelDescList_PC()[size_t(channel)]);
    cal.sAdcChName = QString::fromUtf8(calRow.sAdcChName);
    cal.iChIndex = channel;
    cal.iCalRow = row;
    cal.sHeader = header;
    cal.sPrompt = CalRefPrompt(row, 2);
    cal.dRefVal[0] = StrToFloatDef(value.trimmed(), 0.0);

    m_state.slLoggerCmds = CalSetupCmds(m_accessCodes.sCodeA, row);
    if (!m_state.slLoggerCmds.isEmpty()) {
        setTimeouts(kCalTimeoutMs, kCalTimeoutMs);
        m_devCmd.sCmd = m_state.slLoggerCmds.first();
    }
    m_devCmd.iInterpreterType = enVAREK_INTERPRETER;
    m_calPausing = false;
    emit calButtonsDisabled(k);
    m_state.iCFG_Cmd = VKR_JOB_CALIBRATION;
    m_state.bCFG_Cmd_State = 1;
    return true;
}

bool TVkrJobEngine::takeCalReadAnswer()
{
    // A failing read keeps its cell, and every later answer still lands in its own.
    const int32_t index = m_state.iAnalogCalParaIndex++;
    if (!WriteAnswerAccepted(m_devCmd.iError))
        return false;
    const int row = index / 2 + 1;
    if (!VkrCalRow(row))
        return true;
    if (index % 2 == 0)
        emit calCellChanged(row, 1, CalGainCellText(m_devCmd.sCmdRes));
    else
        emit calCellChanged(row, 2, CalOffsetCellText(m_devCmd.sCmdRes));
    return true;
}

void TVkrJobEngine::stepCalibration()
{
    tVKR_Cal_Struct &cal = m_state.aCalVal;
    switch (cal.iCalStep) {
    case enCalSetup:
        // The pause is a deadline checked on the ticks, not a sleep: the event loop keeps running.
        if (m_calPausing) {
            if (m_calPause.hasExpired()) {
                m_calPausing = false;
                cal.iCalStep = enCalAskMeasured1;
            }
        } else if (m_state.slLoggerCmds.isEmpty()) {
            cal.iCalStep = enCalAskMeasured1;
        } else {
            stepCmdList();
        }
        return;
    case enCalAskMeasured1:
        addCalLog();
        calMeasure(kCmdMeasuredValues, enCalTakeMeasured1);
        return;
    case enCalTakeMeasured1:
        if (collectCalMeasurement(0, false))
            cal.iCalStep = enCalAskAdc1;
        return;
    case enCalAskAdc1: calMeasure(kCmdAdcValues, enCalTakeAdc1); return;
    case enCalTakeAdc1:
        if (collectCalMeasurement(0, true)) {
            addCalLog();
            cal.iCalStep = enCalSecondReference;
        }
        return;
    case enCalSecondReference: askSecondReference(); return;
    case enCalAskMeasured2: calMeasure(kCmdMeasuredValues, enCalTakeMeasured2); return;
    case enCalTakeMeasured2:
        if (collectCalMeasurement(1, false))
            cal.iCalStep = enCalAskAdc2;
        return;
    case enCalAskAdc2: calMeasure(kCmdAdcValues, enCalTakeAdc2); return;
    case enCalTakeAdc2:
        if (collectCalMeasurement(1, true)) {
            addCalLog();
            cal.iCalStep = enCalCalculate;
        }
        return;
    case enCalCalculate: calculateCalibration(); return;
    case enCalWrite: stepCmdList(); return;
    default: abandonCalibration(); return;
    }
}

void TVkrJobEngine::calMeasure(const char *cmd, int nextStep)
{
    m_devCmd.sCmd = QLatin1String(cmd);
    m_devCmd.iInterpreterType = enVAREK_INTERPRETER;
    m_calTries = 0;
    m_state.aCalVal.iCalStep = nextStep;
}

bool TVkrJobEngine::collectCalMeasurement(int point, bool adc)
{
    if (!collect())
        return false;
    tVKR_Cal_Struct &cal = m_state.aCalVal;
    bool found = false;
    if (WriteAnswerAccepted(m_devCmd.iError)) {
        if (adc) {
            found = ParseCalAdcValues(m_devCmd.sInBuffer, cal.sAdcChName, cal.dValAdc[size_t(point)],
                                      cal.dValAdc_uV[size_t(point)]);
        } else if (const std::optional<double> value = ParseCalMeasuredValue(m_devCmd.sInBuffer, cal.sChName)) {
            cal.dVal[size_t(point)] = *value;
            found = true;
        }
    }
    if (found) {
        // The next step sends its own command; the one just answered must not go out again.
        m_collected = false;
        return true;
    }
    if (++m_calTries >= kCalMeasureTries) {
        Prompts().Message(VkrMessageCaption(), tr("Der Logger liefert keinen Messwert für ") + (adc ? cal.sAdcChName : cal.sChName),
                          IPrompts::Icon::Warning);
        abandonCalibration();
    }
    // Otherwise the same command goes out again in this tick.
    return false;
}

void TVkrJobEngine::askSecondReference()
{
    tVKR_Cal_Struct &cal = m_state.aCalVal;
    QString value;
    if (!Prompts().InputQuery(cal.sHeader, cal.sPrompt, value)) {
        abandonCalibration();
        return;
    }
    cal.dRefVal[1] = StrToFloatDef(value.trimmed(), 0.0);
    addCalLog();
    cal.iCalStep = enCalAskMeasured2;
}

void TVkrJobEngine::calculateCalibration()
{
    tVKR_Cal_Struct &cal = m_state.aCalVal;
    const int result = Calc_Ch_GainOffset(&cal);
    addCalLog();
    if (result < 0) {
        setHourglass(false);
        if (result == CAL_ERR_REF_TOO_CLOSE)
            Prompts().Message(VkrMessageCaption(), tr("Die beiden Referenzwerte liegen zu dicht beieinander!"),
                              IPrompts::Icon::Warning);
        else if (result == CAL_ERR_READ_TOO_CLOSE)
            Prompts().Message(VkrMessageCaption(), tr("Die beiden AD-Werte liegen zu dicht beieinander!"),
                              IPrompts::Icon::Warning);
        abandonCalibration();
        return;
    }
    m_state.slLoggerCmds = GenerateCalCmdList(cal, m_accessCodes.sCodeA);
    if (m_state.slLoggerCmds.isEmpty()) {
        abandonCalibration();
        return;
    }
    m_devCmd.sCmd = m_state.slLoggerCmds.first();
    m_devCmd.iInterpreterType = enVAREK_INTERPRETER;
    cal.iCalStep = enCalWrite;
}

void TVkrJobEngine::calListDone()
{
    if (m_state.aCalVal.iCalStep != enCalSetup) {
        endCalWrite();
        return;
    }
    // The set-up's last answer is in; nothing goes out until the pause is over.
    m_collected = false;
    m_calPause.setRemainingTime(kSetupPauseMs);
    m_calPausing = true;
}

void TVkrJobEngine::endCalWrite()
{
    setHourglass(false);
    restoreTimeouts();
    if (m_state.slLoggerCalCmds.isEmpty()) {
        endJob();
        return;
    }
    // The read-back shows what the logger holds now; its first command goes out in this tick.
    m_state.slLoggerCmds = std::exchange(m_state.slLoggerCalCmds, {});
    m_devCmd.sCmd = m_state.slLoggerCmds.first();
    m_devCmd.iInterpreterType = enVAREK_INTERPRETER;
    m_state.iCFG_Cmd = VKR_JOB_READ_CAL;
    m_state.bCFG_Cmd_State = 1;
}

void TVkrJobEngine::abandonCalibration()
{
    // Left early, nothing more is written and nothing read back; the timeouts are the window's again.
    setHourglass(false);
    restoreTimeouts();
    m_state.slLoggerCmds.clear();
    m_state.slLoggerCalCmds.clear();
    m_calPausing = false;
    endJob();
}

void TVkrJobEngine::addCalLog()
{
    const QStringList lines = CalLogLines(m_state.aCalVal);
    if (!lines.isEmpty())
        emit calLogAdded(lines);
}
