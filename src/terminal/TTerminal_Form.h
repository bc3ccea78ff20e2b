#pragma once
#include "comm/LinkClock.h"
#include "core/AutoDetectResult.h"
#include "core/TypesUnit.h"
#include "interpreter/InterpreterSettings.h"
#include "interpreter/ReaderCmd.h"
#include "terminal/ModbusRegisterAccess.h"
#include "terminal/TTerminalSession.h"
#include "terminal/TTerminal_FormWidgets.h"
#include "terminal/TerminalSinks.h"
#include "terminal/TerminalWindow.h"

#include <QDialog>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class QComboBox;
class QLineEdit;
class ReaderThread;
class TIoDataPanesSink;
class TMODBUS_DevId_Form;
class TXMODEM_Info_Form;
class TInfoDialog_Form;
class TInterpreterInfo_Form;
struct FirmwareUpdateDevice;

// The device terminal: one instrument over one link of its own, with a reader thread that runs one
// command at a time, handed over by the 50 ms command pump. The user types commands of the
// instrument's protocol or, on Modbus links, reads and writes registers on two register pages.
//
// The window works on copies: the instrument's settings it is given are copied for each showing,
// so nothing it changes reaches the caller's record.
class TTerminal_Form : public QDialog, public ITerminalWindow, public TTerminal_FormWidgets
{
    Q_OBJECT
public:
    static constexpr int kPumpIntervalMs = 50;
    static constexpr int kQueuedCmdPauseMs = TTerminalSession::kQueuedCmdPauseMs;

    explicit TTerminal_Form(QWidget *parent = nullptr);
    // Re-applies the window's texts in the current language; also on a language change.
    void RetranslateUi();
    ~TTerminal_Form() override;

    // ITerminalWindow
    QWidget *Window() override { return this; }
    void SetPollIntervall(uint32_t uPollIntervall) override { this->uPollIntervall = uPollIntervall; }
    void EnableBaudSelect() override;
    void DisableBaudSelect() override;
    void SetDeviceDetails(const TTerminalDeviceDetails &details) override;
    int ShowModal() override;

    // Link and pump.
    void OpenCOM();
    void CloseObjects();
    void Timer1Timer();
    // Queued command sequences (protocol switch, firmware update): entry k of the three lists
    // belongs to one command; the error key decides whether its failure is reported.
    void QueueCommand(const QString &sCmd, int32_t iInterpreterType, const QString &sErrorKey);
    void StartCommandSequence();

    // Command line.
    void SendData(QLineEdit *DataEdit);
    void AdjustDialog();
    void Cmd2Send_EditKeyPress(int key);
    void Cmd2Send_EditKeyDown(int key);
    void LastCmds_ComboBoxSelect();
    void Varek_request_ButtonClick();
    void ChangeBaudrate_TerminalView_ComboBoxChange();
    void Erase_TerminalView_ButtonClick();

    // Register pages.
    void AdjustRegisterComboBox();
    void Parameter_manual_Register_ComboBoxChange();
    void Parameter_predef_Register_ComboBoxChange();
    void RegisterAddress_EditChange();
    void FunctionCode_ComboBoxChange();
    void Add_Varek_Default_Modbus_Input_Register();
    void Add_Varek_Default_Modbus_Holding_Register();
    int32_t GetModbusRegisterAddress(const QString &sRegName) const;

    void IO_Data_CheckBoxClick();
    void Disable_AutoInstValues_CheckBoxClick();

    // Firmware update (TTerminal_FormFirmware.cpp).
    void FW_Update_ButtonClick();
    void InitDevice_4_FW_Update();
    void ResetDevice_After_FW_Update();
    void SetFamilyAccessCode(int32_t code) override { iFamilyAccessCode = code; }
    uint8_t FirmwareUpdateState() const { return bFW_Update; }
    TXMODEM_Info_Form *XmodemInfoForm() const { return XMODEM_Info_Form; }
    TInfoDialog_Form *InfoDialogForm() const { return InfoDialog_Form; }
    static constexpr int kAfterDownloadPauseMs = 2000;

    // Double-click on the lower panel: the reader thread's protocol settings.
    void Panel1DblClick();
    TInterpreterInfo_Form *InterpreterInfoForm() const { return InterpreterInfo_Form; }

    // Protocol switch (TTerminal_FormSwitch.cpp).
    void Switch_Modbus_Varek_ButtonClick();
    // A firmware update or a protocol switch is under way: Escape and the close box wait for it.
    bool SequenceRunning() const;

    // State the companions and the tests read.
    const TInterpreterSettings &InterpreterSettings() const { return *pInterprSettings; }
    const TAutoDetectDevPara &DeviceDetails() const { return DevParaDetails; }
    bool CommandPending() const { return m_session.CommandPending(); }
    bool HasReaderThread() const { return m_session.Reader() != nullptr; }
    const TReaderCmd &LastCommand() const { return m_session.Command(); }
    TMODBUS_DevId_Form *DevIdForm() const { return MODBUS_DevId_Form; }
    // The pump's clock (the pause between queued commands).
    void SetClock(LinkClock clock) { m_session.SetClock(std::move(clock)); }


public slots:
    void done(int result) override;
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // One register page's controls.
    struct RegisterPage
    {
        TRadioGroup *group;
        QPushButton *button;
        QLabel *dataLabel;
        QLineEdit *dataEdit;
    };

    void connectControls();
    void FormShow();
    void FormClose();
    void fitToScreen();
    QString language() const { return m_sLanguage; }
    bool german() const { return language() == QLatin1String("DEU"); }
    bool isFamilyDevice() const;
    QString protocol() const { return DevParaDetails.sInterpreter; }
    void takeDeviceValues(const TTerminalDeviceDetails &details);
    void chooseSettings(const TInterpreterSettings *description);
    void applyLinkSettings(const TTerminalDeviceDetails &details, bool bWithDescription);
    void applyProtocolDefaults(bool bWithDescription);
    void resetPages();
    void applyLiveValuePreset(bool bFamily, bool bWithDescription, bool &bSwitchEnabled);
    // Live-value presets and the logger's configuration request (TTerminal_FormLiveValues.cpp).
    void applyLiveValueTables(bool bFamily, bool bWithDescription);
    void startLoggerConfigRequest();
    // The logger's answer rebuilds the link with its live values; false when no request was pending.
    bool takeLoggerConfiguration();
    void finishLoggerConfigRequest();
    // The live-value windows follow this window's reader thread while its link is open.
    void attachLiveValueWindows(ReaderControls &controls);
    void detachLiveValueWindows();
    void setSendingEnabled(bool enabled);
    void placeHistoryList();
    void hideHistoryList();
    void read_write_RadioGroup_Click(const RegisterPage &page, bool bSetFunctionCode = true);
    void setReadMode(const RegisterPage &page, bool bSetFunctionCode);
    RegisterPage predefPage() const;
    RegisterPage manualPage() const;
    void applyRegisterChoice(const RegisterChoice &choice);
    std::optional<RegisterChoice> registerComboBoxChange(QComboBox *box) const;
    void raiseReadTimeoutToMinimum();
    void startReader();
    void addSentCommandToHistory();
    // Shows what a finished command brought; false when the window closed.
    bool handleFinishedCommand();
    void showAnswer();
    void reportError();
    void takeHistoryChoice();
    QString commandText(const QString &typed, bool bParse) const;
    void postTyped(const QString &cmd);
    std::optional<QString> modbusRequestText(const QLineEdit *DataEdit);
    int32_t commandProtocolType() const;
    FirmwareUpdateDevice firmwareDevice() const;
    void startFirmwareSequence(bool bPreparation);
    void advanceFirmwareUpdate();
    void startFirmwareTransfer();
    void finishFirmwareTransfer();
    void reportFirmwareUpdate();
    void refreshFirmwareProgress();
    std::optional<int32_t> askNewBusId();

    TAutoDetectDevPara DevParaDetails;
    TTerminalSession m_session;
    TInterpreterSettings *pInterprSettings;
    TInterpreterSettings IntSettings;
    TInterpreterSettings m_DescriptionSettings;  // this showing's copy of the caller's settings
    uint16_t uReqAddress = 0;
    bool bModbusWrite = false;
    std::array<TModbusRTU_ReadDevId_ObjItem, MODBUS_READ_DEV_ID_MAX_NUM_OBJECTS> aMODBUS_DeviceIdentification{};
    QStringList slAvailPreDefRegs;
    QStringList slLoggerCfg_LC;
    bool bRead_VKR_Config = false;
    bool bShowRestartMsg = true;
    QStringList slResetSeq_VAREK;
    QStringList slResetSeq_MODBUS_RTU;
    bool bAdd2LastCmds = false;
    uint8_t bSwitchInterpreter = 0;
    uint8_t bFW_Update = 0;
    int32_t iPW_4_CI = 0;
    int32_t iPW_4_FB = 0;
    int32_t iBaudrate_4_Bootloader = 0;
    QString sCmd_4_SavePara;
    int32_t iValue_4_SavePara = -1;
    QString sFW_File_Ext;
    QString sFW_PartOfFilename;
    int32_t iXMODEM_Send_Error = 0;
    int32_t iFamilyAccessCode;
    QByteArray sFW_Val;
    tXMODEM_SEND_INFO Info;
    bool m_bSwitchEnabled = true;  // what the device's details allow, restored when a sequence ends
    TXMODEM_Info_Form *XMODEM_Info_Form;
    TInfoDialog_Form *InfoDialog_Form;
    TInterpreterInfo_Form *InterpreterInfo_Form;
    QString sFW_Update_Errors;
    uint32_t uPollIntervall = 0;
    QString m_sLanguage = QStringLiteral("DEU");  // from the caller, with each showing

    TMODBUS_DevId_Form *MODBUS_DevId_Form;
    std::unique_ptr<MemoLogSink> m_memoSink;
    std::unique_ptr<LabelCaptionSink> m_labelSink;
    std::unique_ptr<PromptMessageSink> m_messageSink;
    std::unique_ptr<TIoDataPanesSink> m_ioSink;

protected:
    void changeEvent(QEvent *event) override;
};
