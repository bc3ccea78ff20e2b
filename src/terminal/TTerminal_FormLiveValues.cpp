// The terminal's live-value presets and the logger's configuration request, whose answer names
// the logger's live values.
#include "terminal/TTerminal_Form.h"

#include "interpreter/ReaderThread.h"
#include "logger/model/VkrReplyDecoders.h"
#include "terminal/LiveValuePresets.h"
#include "terminal/TerminalForms.h"

#include <QPlainTextEdit>

namespace {
// Read timeout in milliseconds, so the logger has 4 seconds to answer the configuration request.
constexpr int32_t kLoggerConfigReadTimeoutMs = 4000;
const char *const kLoggerName = "Datalogger-VKR";
const char *const kLoggerConfigCmd = "mm CFG ";
}  // namespace

// The family test comes first, so a family device gets its own table even when a description
// exists. Each branch works on this window's settings and register names.
void TTerminal_Form::applyLiveValueTables(bool bFamily, bool bWithDescription)
{
    TInterpreterSettings &s = *pInterprSettings;
    if (bFamily)
        Set_ZRT_InstValCmd_TR6(DevParaDetails, s, slAvailPreDefRegs, language());
    else if (bWithDescription)
        Set_INI_DEVICE_InstValCmd(s, slAvailPreDefRegs, false, language());
    else
        Set_UNKNOWN_DEVICE_InstValCmd_TR6(s, slAvailPreDefRegs, language());
}

void TTerminal_Form::startLoggerConfigRequest()
{
    // Cleared first, so that a request left from an earlier link does not count as pending on this
    // one.
    bRead_VKR_Config = false;
    if (DevParaDetails.sName != QLatin1String(kLoggerName) || !m_session.Reader())
        return;
    TReaderCmd &cmd = m_session.Command();
    // Protocol, timeout and pending flag are set before Post, which comes last.
    cmd.iInterpreterType = enVAREK_INTERPRETER;
    m_session.Reader()->SetReadTimeout(kLoggerConfigReadTimeoutMs);
    slLoggerCfg_LC.clear();
    bRead_VKR_Config = true;
    m_session.Post(QLatin1String(kLoggerConfigCmd));
}

// True means that a request was pending, not that its answer was usable. If decoding returns
// anything but 0, the link stays as it is. The flag stays set, as finishLoggerConfigRequest still
// needs it.
bool TTerminal_Form::takeLoggerConfiguration()
{
    if (!bRead_VKR_Config)
        return false;
    if (DecodeLoggerConfiguration2StringList(m_session.Command().sInBuffer, slLoggerCfg_LC) == 0) {
        // The reader thread takes its live-value entries at Init: the link is built anew.
        CloseObjects();
        Set_VKR_InstValCmd_mm(slLoggerCfg_LC, *pInterprSettings);
        OpenCOM();
    }
    return true;
}

void TTerminal_Form::finishLoggerConfigRequest()
{
    // Must run after takeLoggerConfiguration, since the flag both of them test is cleared here.
    if (!bRead_VKR_Config)
        return;
    InputOutput_Memo->clear();
    m_session.Command().iInterpreterType = INTERPRETER_TYPE_USE_CONFIGURED;
    bRead_VKR_Config = false;
}

void TTerminal_Form::attachLiveValueWindows(ReaderControls &controls)
{
    if (!InstValues_Form)
        return;
    controls.liveValues = InstValues_Form;
    InstValues_Form->SetSource(&m_session.LiveValues());
    m_session.LiveValues().SetHasChart(InstValChart_Form != nullptr);
}

void TTerminal_Form::detachLiveValueWindows()
{
    // Only a window that still shows this session's values is released; one that has since been
    // given another source keeps it.
    if (InstValues_Form && InstValues_Form->Source() == &m_session.LiveValues())
        InstValues_Form->SetSource(nullptr);
}
