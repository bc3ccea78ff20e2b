// The configuration window's side of online mode: the start button (probe on press, start on
// release), the stop button, the page change and the window's close that end it, and the buttons
// whose jobs cannot wait behind it.
#include "logger/editor/TConfig_Form.h"

#include "logger/editor/TVkr_OnlineMode_Form.h"
#include "logger/transfer/TVkrJobEngine.h"
#include "logger/transfer/TVkrOnlineCycle.h"
#include "ui/Companion.h"

#include <QTabWidget>
#include <QToolButton>

void TConfig_Form::SetUpOnlineMode()
{
    m_onlineCycle = std::make_unique<TVkrOnlineCycle>(*m_engine);
    ConnectStarter(StartOnlineMode_ToolButton, [this] { StartOnlineMode_ToolButtonClick(); });
    connect(StopOnlineMode_ToolButton, &QToolButton::clicked, this, &TConfig_Form::StopOnlineMode_ToolButtonClick);
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        if (State.bOnlineMode)
            StopOnlineMode_ToolButtonClick();
    });
}

void TConfig_Form::SetOnlineModeForm(TVkr_OnlineMode_Form *pForm)
{
    if (m_onlineForm == pForm)
        return;
    if (m_onlineForm)
        disconnect(m_onlineForm, nullptr, this, nullptr);
    m_onlineForm = pForm;
    m_onlineCycle->SetSink(pForm);
    if (pForm)
        connect(pForm, &TVkr_OnlineMode_Form::closed, this, &TConfig_Form::OnlineModeStoppedSettings);
}

TVkr_OnlineMode_Form *TConfig_Form::OnlineModeForm()
{
    if (!m_onlineForm)
        SetOnlineModeForm(new TVkr_OnlineMode_Form(this));
    return m_onlineForm;
}

void TConfig_Form::StartOnlineMode_ToolButtonClick()
{
    if (!m_onlineCycle->CanStart())
        return;
    m_engine->StartAfterProbe([this] { StartOnlineModeAfterProbe(); });
}

void TConfig_Form::StartOnlineModeAfterProbe()
{
    if (!m_onlineCycle->CanStart())
        return;
    EnableOnlineModeButtons(true);
    ShowCompanion(this, OnlineModeForm());
    m_onlineCycle->Start();
}

void TConfig_Form::StopOnlineMode_ToolButtonClick()
{
    if (!State.bOnlineMode)
        return;
    // The close handler of the values window runs the stopped settings.
    OnlineModeForm()->close();
    OnlineModeStoppedSettings();
}

void TConfig_Form::OnlineModeStoppedSettings()
{
    EnableOnlineModeButtons(false);
    m_onlineCycle->Stop();
}

void TConfig_Form::EnableOnlineModeButtons(bool bOnline)
{
    for (QToolButton *b : {StartOnlineMode_ToolButton, ReadCfg_ToolButton, WriteCfg_ToolButton, WriteCom1_2_ToolButton})
        b->setEnabled(!bOnline);
    StopOnlineMode_ToolButton->setEnabled(bOnline);
}

void TConfig_Form::CloseOnlineMode()
{
    // The link closes next: online mode must not hold it on into the next opening.
    if (m_onlineForm && m_onlineForm->isVisible())
        m_onlineForm->close();
    if (State.bOnlineMode)
        OnlineModeStoppedSettings();
    State.bOM_CmdDone = true;
}
