// The configuration window's side of the COM1/COM2 pass-through terminal: the starter on its tool
// bar (port choice, switching the logger's port, the terminal shown modally) and the three jobs
// the terminal's traffic runs in.
#include "logger/editor/TConfig_Form.h"

#include "logger/editor/TSelectTerminalCOMPort_Form.h"
#include "logger/editor/TTerminal_COM1_2_Form.h"
#include "logger/transfer/TVkrJobEngine.h"

#include <QToolButton>

void TConfig_Form::SetPassThroughDialogs(TSelectTerminalCOMPort_Form *pSelectPort, TTerminal_COM1_2_Form *pTerminal)
{
    m_selectTerminalPort = pSelectPort;
    m_terminal = pTerminal;
    if (m_terminal)
        m_terminal->SetLink(this);
}

void TConfig_Form::ConnectPassThroughControls()
{
    ConnectStarter(WriteCom1_2_ToolButton, [this] { WriteCom1_2_ToolButtonClick(); });
    connect(m_engine.get(), &TVkrJobEngine::passThroughReceived, this, [this](const QByteArray &bytes) {
        if (m_terminal)
            m_terminal->AddReceivedData(bytes);
    });
}

void TConfig_Form::WriteCom1_2_ToolButtonClick()
{
    if (!m_terminal || !m_selectTerminalPort || !m_engine->IsLoggerCmdDone())
        return;
    // The choice and the terminal are modal: they run after the probe's verdict, outside the tick.
    m_engine->StartAfterProbe([this] { OpenPassThroughTerminal(); });
}

void TConfig_Form::OpenPassThroughTerminal()
{
    if (!m_engine->IsLoggerCmdDone())
        return;
    // A terminal closed a moment ago still owes its port the closing command.
    FinishPassThroughClosing();
    if (m_selectTerminalPort->exec() != TEditorDialog::OK_RESULT)
        return;
    const bool bCOM1 = m_selectTerminalPort->IsCOM1();
    StartOnlineMode_ToolButton->setEnabled(false);
    m_terminal->setWindowTitle(bCOM1 ? QStringLiteral("Terminal COM1") : QStringLiteral("Terminal COM2"));
    m_terminal->SetComPort(bCOM1);
    m_engine->StartPassThrough(bCOM1);
    m_terminal->exec();
    StartOnlineMode_ToolButton->setEnabled(true);
}

void TConfig_Form::FinishPassThroughClosing()
{
    if (!m_terminal || !m_terminal->ClosingPending())
        return;
    m_engine->SendAtOnce(m_terminal->ClosingCmd());
    m_terminal->ClosingSent();
}

bool TConfig_Form::IsLoggerCmdDone() const
{
    return m_engine->IsLoggerCmdDone();
}

void TConfig_Form::SendData_COM1_2(const QString &data, bool bCOM1)
{
    m_engine->SendPassThrough(TVkrJobEngine::PassThroughPortCmd(bCOM1) + data);
}

void TConfig_Form::SendData_GenSeq(const QString &cmd)
{
    m_engine->SendPassThrough(cmd);
}

void TConfig_Form::ReadData_COM1_2(bool bCOM1)
{
    m_engine->FetchPassThrough(bCOM1);
}
