#pragma once
// The logger configuration window: one instance, created at start and reused for every opening, so
// both model copies, the undo history, the selection and the tree survive between openings. The
// window holds its state as a plain TConfigState; the editing rules and the transfer operations
// are functions over it, and this class is the shell that shows it and routes the handlers.

#include "app/ConfigWindowHook.h"
#include "logger/editor/ITerminalCOM1_2Link.h"
#include "logger/editor/VkrTreeNodes.h"
#include "logger/model/TConfigState.h"
#include "logger/transfer/DocumentOpener.h"
#include "logger/transfer/TLocalClock.h"

#include <QDialog>
#include <QList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QDateEdit;
class QTimeEdit;
class QTimer;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QAbstractButton;
class QTabWidget;
class QTextEdit;
class QPlainTextEdit;
class TMyButton;
class QTableWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TPdfReportWriter;
class TCfgErrorList_Form;
class TCfgInputCh_Form;
class TSelCalcMode_Form;
class TSelCh2CpyAllCh_Form;
class TSelPreciSensor_Form;
class TSelWindspeedSensor_Form;
class TSelectVkrDeviceTypeForm;
class TSelectTerminalCOMPort_Form;
class TTerminal_COM1_2_Form;
class TFormelInput_Form;
class TGenSettingsView;
class TVkrCfgTextPage;
class TInputPolynom_Form;
class TSelectWsWdCh_Form;
class TVkrChSettings_Frame;
class LabelCaptionSink;
class PromptMessageSink;
class TIoDataPanesSink;
class TVkrJobEngine;
class TVkrOnlineCycle;
class TVkr_OnlineMode_Form;
struct TVkrStatusRow;

// Indexes of PageControl2's pages.
enum enCfgPage : int {
    enPageDevDesc = 0,
    enPageChannelDesc = 1,
    enPageGeneralSettings = 2,
    enPageCOM1 = 3,
    enPageCOM2 = 4,
    enPageUSB = 5,
    enPageEthernet = 6,
    enPageMinValue = 7,
    enPageMaxValue = 8,
    enPageVkrCfg = 9,
    enPageCount = 10,
};

class TConfig_Form : public QDialog, public IConfigWindow, public ITerminalCOM1_2Link
{
    Q_OBJECT
public:
    explicit TConfig_Form(QWidget *parent = nullptr);
    ~TConfig_Form() override;

    // IConfigWindow
    void SetDeviceDetails(const TConfigDeviceDetails &details) override;
    int ShowModal() override;

    // The program's one instance of each channel dialog (not owned), handed to the three frames.
    void SetChannelDialogs(TFormelInput_Form *pFormula, TInputPolynom_Form *pPolynom, TSelectWsWdCh_Form *pChooser);
    // Where the factory file lies and where documents go; the main window's folders unless set.
    void SetProgramFolders(const QString &sExecPath, const QString &sAppDataPath);
    // Opens the manual and the channel document; the main window's OpenDocument unless set.
    void SetDocumentOpener(IDocumentOpener *pOpener) { m_opener = pOpener; }
    void SetClock(TLocalClock clock) { m_clock = std::move(clock); }

    // The channel page's and the new-device button's dialogs (not owned), in TConfig_FormDialogs.cpp.
    struct TChannelPageDialogs {
        TSelCh2CpyAllCh_Form *pCopy = nullptr;
        TSelWindspeedSensor_Form *pWindSpeed = nullptr;
        TSelPreciSensor_Form *pPrecipitation = nullptr;
        TSelCalcMode_Form *pCalcMode = nullptr;
        TCfgInputCh_Form *pInputCh = nullptr;
    };
    void SetChannelPageDialogs(const TChannelPageDialogs &dialogs) { m_pageDialogs = dialogs; }
    void SetDeviceTypeDialog(TSelectVkrDeviceTypeForm *pDialog) { m_devTypeDialog = pDialog; }
    void Cpy_ChSett_2_Other_Ch_ButtonClick();
    void Sel_WS_Sensor_ToolButtonClick();
    void Sel_Preci_Sensor_ToolButtonClick();
    void CalcMode_ToolButtonClick();
    void Analog_Cfg_Ch_ButtonClick();
    void NewDev_ToolButtonClick();

    // The window's whole state; the editing and transfer functions work on it.
    TConfigState State;

    // Life cycle.
    void FormShow();
    void FormClose();
    void SetCenterPositions();
    void Ok_ButtonClick();
    void RetranslateUi();

    // Tree and pages.
    void DisplayChannelConfiguration(int iLastSelChInd, int iLastSelDevInd);
    void Channel_TreeViewClick();
    void HandleChannelTreeViewClick();
    void ActivateAndHidePages(int iPage);
    void EnableGeneralSettingsView(const QString &sRootText, bool bEnable);
    void EnableChannelDescView(bool bEnable);
    void EnableDevDescView(bool bEnable);
    void EnableAllDescViewSettings();
    void ChannelDesc_TabSheetShow();
    void MIN_Value_TabSheetShow();
    void MAX_Value_TabSheetShow();
    const TVkrTree &Tree() const { return m_tree; }
    // The tree node selected, -1 for none; selecting runs the click handler as a click would.
    int SelectedTreeNode() const;
    void SelectTreeNode(int iNode);

    // Channel list operations and the frames' follow-ups.
    void AddCh_ToolButtonClick();
    void DelCh_ToolButtonClick();
    void DelChannel(bool bMinOnly, bool bMaxOnly);
    void ChUp_ToolButtonClick();
    void ChDown_ToolButtonClick();
    void MIN_VAL_CheckBoxClick();
    void MAX_VAL_CheckBoxClick();
    void AdjustChNameInTreeView();
    // The measured-value type rule after the MEAN frame's type handler; presets set the type box's
    // "tag" property to 1 first to keep their channel type.
    void Advanced_CheckBoxClick();

    // Devices.
    void DelDev_ToolButtonClick();
    void ShowDevDescDetails(const DeviceDesc_t *dev);
    int DevDescDetails2Record(DeviceDesc_t *dev, int iSlot);
    void UpdateDevDescView();
    void ShowDeviceDescTypeVisibility(const DeviceDesc_t *dev);
    void ShowDeviceDescTypeMbusInfo(int iSlot);
    void SetDevDescStrChTreeView(int iSlot);
    int Show_COM1_Details();
    int Show_COM2_Details();

    // Marks and undo.
    int UpdateDifferenciesChDescView();
    int UpdateDifferenciesDevDescView();
    int UpdateDifferenciesTreeView();
    void MaintainUndoRedoButtons();
    void Undo_ToolButtonClick();
    void Redo_ToolButtonClick();

    // Files and documents.
    void WriteFileCfg_ToolButtonClick();
    void ReadFileCfg_ToolButtonClick();
    void ResetCfg_ToolButtonClick();
    void UserManual_ToolButtonClick();
    void ArchCfg_ToolButtonClick();
    void Button1Click();

    // Controls the handlers use, by their given names.
    QTreeWidget *Channel_TreeView = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QTabWidget *PageControl2 = nullptr;
    QWidget *Pages[enPageCount] = {};
    TVkrChSettings_Frame *VkrChSet_MEAN_Frame = nullptr;
    TVkrChSettings_Frame *VkrChSet_MIN_Frame = nullptr;
    TVkrChSettings_Frame *VkrChSet_MAX_Frame = nullptr;
    QCheckBox *MIN_VAL_CheckBox = nullptr;
    QCheckBox *MAX_VAL_CheckBox = nullptr;
    QCheckBox *Advanced_CheckBox = nullptr;
    QTextEdit *MODBUS_RTU_Info_RichEdit = nullptr;
    QPushButton *Analog_Cfg_Ch_Button = nullptr;
    QPushButton *Cpy_ChSett_2_Other_Ch_Button = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Ok_Button = nullptr;
    QLabel *Connection_Status_Label = nullptr;
    QLabel *Cfg_Source_Label = nullptr;
    QToolButton *Undo_ToolButton = nullptr;
    QToolButton *Redo_ToolButton = nullptr;
    QToolButton *AddCh_ToolButton = nullptr;
    QToolButton *DelCh_ToolButton = nullptr;
    QToolButton *NewDev_ToolButton = nullptr;
    QToolButton *DelDev_ToolButton = nullptr;
    QToolButton *Sel_WS_Sensor_ToolButton = nullptr;
    QToolButton *Sel_Preci_Sensor_ToolButton = nullptr;
    QToolButton *CalcMode_ToolButton = nullptr;
    QToolButton *ChUp_ToolButton = nullptr;
    QToolButton *ChDown_ToolButton = nullptr;
    QToolButton *WriteFileCfg_ToolButton = nullptr;
    QToolButton *ReadFileCfg_ToolButton = nullptr;
    QToolButton *ResetCfg_ToolButton = nullptr;
    QToolButton *UserManual_ToolButton = nullptr;
    QToolButton *ArchCfg_ToolButton = nullptr;
    QToolButton *Connect_ToolButton = nullptr;
    QToolButton *Disconnect_ToolButton = nullptr;
    QToolButton *StartOnlineMode_ToolButton = nullptr;
    QToolButton *StopOnlineMode_ToolButton = nullptr;
    QTableWidget *AnalogIn_GainOffset_StringGrid = nullptr;
    QTableWidget *VkrStatus_StringGrid = nullptr;
    TVkrCfgTextPage *VkrCfg_TabSheet = nullptr;
    // The check's violations, beside the window.
    TCfgErrorList_Form *CfgErrorList_Form = nullptr;
    TGenSettingsView &GenSettingsView() const { return *m_genView; }

    // The logger link and its jobs, in TConfig_FormLink.cpp.
    TVkrJobEngine &JobEngine() const { return *m_engine; }
    void Connect_ToolButtonClick();
    void Disconnect_ToolButtonClick();
    void Status_TabSheetShow();
    void IO_Data_CheckBoxClick();
    QToolButton *ReadCfg_ToolButton = nullptr;
    QToolButton *WriteCfg_ToolButton = nullptr;
    QToolButton *ReadLoggerSts_ToolButton = nullptr;
    QCheckBox *IO_Data_CheckBox = nullptr;
    QWidget *Status_TabSheet = nullptr;

    // The status tab's service jobs, in TConfig_FormService.cpp.
    void SetDate_ToolButtonClick();
    void SetTime_ToolButtonClick();
    void DateTime_TimerTimer();
    QToolButton *EnableStore_ToolButton = nullptr;
    QToolButton *DisableStore_ToolButton = nullptr;
    QToolButton *DeleteAllArchives_ToolButton = nullptr;
    QToolButton *ResetVKR_ToolButton = nullptr;
    QToolButton *SetDate_ToolButton = nullptr;
    QToolButton *SetTime_ToolButton = nullptr;
    QDateEdit *Datum_DateTimePicker = nullptr;
    QTimeEdit *Uhrzeit_DateTimePicker = nullptr;
    QCheckBox *UseActDate_CheckBox = nullptr;
    QCheckBox *UseActTime_CheckBox = nullptr;
    QTimer *DateTime_Timer = nullptr;

    // The firmware tab: read, save and download, in TConfig_FormFirmware.cpp.
    void SetUpFirmwareControls();
    void ReadFW_ButtonClick();
    void Save_ButtonClick();
    void WriteFW_ButtonClick();
    QPushButton *ReadFW_Button = nullptr;
    QPushButton *Save_Button = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *AbortFW_Button = nullptr;
    QTextEdit *FW_RichEdit = nullptr;
    QProgressBar *RdWrFile_ProgressBar = nullptr;
    // The log-file and serial-number tabs, in TConfig_FormLogfile.cpp.
    void WriteSerNo_ButtonClick();
    QPushButton *ReadLogfile_Button = nullptr;
    QPushButton *ReadBinFlashMem_Button = nullptr;
    // Ends a running log-file or flash read; enabled only while one runs.
    QPushButton *AbortRead_Button = nullptr;
    QTextEdit *Logfile_RichEdit = nullptr;
    QProgressBar *RdData_ProgressBar = nullptr;
    QLineEdit *SerNo_Edit = nullptr;
    QPushButton *ReadSerNo_Button = nullptr;
    QPushButton *WriteSerNo_Button = nullptr;

    // The calibration tab, in TConfig_FormCalibration.cpp. Button k of Cal_Buttons serves grid row
    // k / 2 + 1: even k "set default" (column 3), odd k "calibration" (column 4).
    void CalButtonClick(int k);
    void EnableCalButtons();
    void DisableCalButtons(int k);
    void EnableDisableWriteCalDataButtons();
    void Password_MaskEditChange();
    QPushButton *ReadAnalogIn_Button = nullptr;
    QPushButton *SetDefAnalogIn_Button = nullptr;
    QLineEdit *Password_MaskEdit = nullptr;
    QPlainTextEdit *CalLog_Memo = nullptr;
    std::array<TMyButton *, 20> Cal_Buttons{};

    // The COM1/COM2 pass-through terminal, in TConfig_FormPassThrough.cpp.
    void SetPassThroughDialogs(TSelectTerminalCOMPort_Form *pSelectPort, TTerminal_COM1_2_Form *pTerminal);
    void WriteCom1_2_ToolButtonClick();
    bool IsLoggerCmdDone() const override;
    void SendData_COM1_2(const QString &data, bool bCOM1) override;
    void SendData_GenSeq(const QString &cmd) override;
    void ReadData_COM1_2(bool bCOM1) override;
    QToolButton *WriteCom1_2_ToolButton = nullptr;

    // Online mode, in TConfig_FormOnline.cpp. The online values window is the program's one
    // instance when handed in, else one of the window's own.
    void SetOnlineModeForm(TVkr_OnlineMode_Form *pForm);
    TVkr_OnlineMode_Form *OnlineModeForm();
    void StartOnlineMode_ToolButtonClick();
    void StopOnlineMode_ToolButtonClick();
    void OnlineModeStoppedSettings();

private:
    void SetUpOnlineMode();
    void StartOnlineModeAfterProbe();
    void EnableOnlineModeButtons(bool bOnline);
    void CloseOnlineMode();
    // Destroyed after the engine, so it never calls into a destroyed engine.
    std::unique_ptr<TVkrOnlineCycle> m_onlineCycle;
    TVkr_OnlineMode_Form *m_onlineForm = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    // Whichever way the window closes (Ok, close box, Escape), the link closes and the result is 1.
    void done(int r) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Construction, in TConfig_FormWidgets.cpp.
    void BuildWidgets();
    QWidget *BuildToolBar();
    QWidget *BuildChannelsPage();
    void BuildPageControl2();
    QWidget *BuildDevDescPage();
    QWidget *BuildChannelPage();
    QWidget *BuildExtremePage(TVkrChSettings_Frame *&frame, const char *sName);
    void BuildServicePages();
    void FillChoiceLists();
    void SetUpGrids();
    void ConnectControls();
    void ConnectDialogButtons();
    void CentreChannelPageDialogs(int iCentreTop, int iCentreLeft);
    void RefreshAfterPreset();
    void AskNewDeviceAddress(int iSlot);
    void FormCreate();

    // Tree rendering, in TConfig_FormTree.cpp.
    void RenderTree();
    void RefreshTreeItems();
    // The channel nodes' texts anew, in the current language.
    void RenameChannelNodes();
    void RecolourTreeFonts();
    void BindChannelFrame(TVkrChSettings_Frame *frame, int iChannel);
    void ApplyPortSupplies(const struct TVkrTreeBuild &build);
    void HandleChannelNode(const TVkrTreeNode &node);
    void HandleDeviceNode(const TVkrTreeNode &node);
    void HandleRootWithoutData(const TVkrTreeNode &node);
    void RedisplayAfterUndoRedo();

    // Channel operations, in TConfig_FormChannels.cpp.
    int ShownBaseChannel() const;
    void MoveSelectedChannel(int target);
    void ExtremeCheckBoxClick(QCheckBox *box, int attribute);
    void FrameHandlerDone(TVkrChSettings_Frame *frame, const QString &sHandler);
    void RebindExtremeFrames();
    void RefreshChannelPage();
    void CopyLimitToDerived(int iCh, bool bMaximum);
    void MeasuredValueTypeRule();
    void OutputUnitRule();

    // Device page, in TConfig_FormDevices.cpp.
    QWidget *DevControl(int iRow) const;
    void SetDevRowVisible(int iRow, bool bVisible);
    void ShowSelectedDevice();
    void DevDescControlChanged(int iRow);
    void ConnectDevDescPage();
    void AdjustTimeoutsOfPort(uint8_t port);
    void SetPortTypeOfPort(uint8_t port, int iType);
    int ShowComDetails(uint8_t port);
    // A port's supply list: valid rows follow the port's first sensor channel; an invalid choice
    // goes back to the last valid one.
    bool PortSupplyValid(uint8_t port, int iRow) const;
    void PortSensorSupplySelect(uint8_t port);
    void PortSensorSupplyChange(uint8_t port);

    // Files, in TConfig_FormFiles.cpp.
    void TakeLoadedConfig(const struct TVkrOpenResult &loaded);
    void ShowMessage(const QString &text);
    QString ExecPath() const;
    QString AppDataPath() const;
    IDocumentOpener &Opener();

    // The logger link, in TConfig_FormLink.cpp.
    void SetUpLink();
    void SetUpServiceControls();
    void BuildServiceToolBar();
    void ConnectServiceControls();
    void SetUpLogfileControls();
    void BuildLogfilePage();
    void BuildSerNoPage();
    void ConnectLogfileControls();
    void AppendLogText(const QString &text);
    void LogReadEnded();
    void ConnectLinkControls();
    void ConnectEngineSignals();
    void TakeLinkDetails(const TConfigDeviceDetails &details);
    void ShowWithLogger();
    void CloseLink();
    void PrepareLinkOpening();
    void PlaceProgressForm();
    // A starter button: the liveness probe goes out on press, start follows on release.
    void ConnectStarter(QAbstractButton *button, std::function<void()> start);
    void ConnectJobStarter(QAbstractButton *button, int32_t jobCode);
    // An Abbruch button, enabled only while one of the jobs (reads) runs.
    void ConnectAbortButton(QPushButton *button, QList<int32_t> jobs);
    void ResetStatusGrid();
    void ShowStatusRows(const QList<TVkrStatusRow> &rows);
    void TakeWriteResult();
    std::optional<QString> LoggerGuid() const;

    // The pass-through terminal, in TConfig_FormPassThrough.cpp.
    void ConnectPassThroughControls();
    void OpenPassThroughTerminal();
    void FinishPassThroughClosing();
    TSelectTerminalCOMPort_Form *m_selectTerminalPort = nullptr;
    TTerminal_COM1_2_Form *m_terminal = nullptr;

    std::unique_ptr<TGenSettingsView> m_genView;
    TVkrTree m_tree;
    std::vector<QTreeWidgetItem *> m_items;
    bool m_bTreeRebuilding = false;
    int m_iLast_COM1_SensorSupply_Index = 0;
    int m_iLast_COM2_SensorSupply_Index = 0;
    QString m_sExecPath;
    QString m_sAppDataPath;
    QString m_sLastSaveFolder;
    IDocumentOpener *m_opener = nullptr;
    std::unique_ptr<IDocumentOpener> m_mainFormOpener;
    std::unique_ptr<TPdfReportWriter> m_pdfReports;
    // The calibration tab's construction and the engine's calibration signals.
    void SetUpCalibrationControls();
    void BuildCalibrationControls();
    void CreateCalButtons();
    void ManageButtons();
    void ConnectCalibrationControls();
    void ShowCalCell(int row, int column, const QString &text);
    TLocalClock m_clock = SystemLocalClock();
    TFormelInput_Form *m_formula = nullptr;
    TInputPolynom_Form *m_polynom = nullptr;
    TSelectWsWdCh_Form *m_chooser = nullptr;
    TChannelPageDialogs m_pageDialogs;
    TSelectVkrDeviceTypeForm *m_devTypeDialog = nullptr;
    // The reader thread's outputs outlive the engine that owns the thread.
    std::unique_ptr<LabelCaptionSink> m_labelSink;
    std::unique_ptr<PromptMessageSink> m_messageSink;
    std::unique_ptr<TIoDataPanesSink> m_ioSink;
    std::unique_ptr<TVkrJobEngine> m_engine;
    QString m_sLoggerGuid;
    QString m_sWrittenGuid;
};
