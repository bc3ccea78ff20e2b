#pragma once
#include "app/MainFormSettings.h"
#include "app/TDeviceSearch.h"
#include "app/TMainFormWidgets.h"
#include "core/AutoDetectResult.h"
#include "core/SerialSettings.h"
#include "core/TypesUnit.h"
#include "devicefiles/IniDevice.h"
#include "devicefiles/TIniDeviceList.h"
#include "interpreter/InterpreterSettings.h"

#include <QMainWindow>
#include <QStringList>

#include <cstdint>
#include <functional>

class QListWidgetItem;
class QTimer;
class TCheckListBox;
class TDeviceSearch;

// The main window: program-wide values, the settings panel of the device search, the results
// area, the two settings files and the toolbar that opens the other windows.
class TMainForm : public QMainWindow, public TMainFormWidgets
{
    Q_OBJECT
public:
    static constexpr int kMinWidth = 1151;
    static constexpr int kMinHeight = 500;

    explicit TMainForm(QWidget *parent = nullptr);
    ~TMainForm() override;

    // Tests run the program from another folder than its data files.
    static void SetExecPathOverride(const QString &path);

    void StartupInit();
    void ReadINI();
    int ReadMainFormSettings();
    int WriteMainFormSettings();

    void ShowDetails(bool bShow);
    void Details_ToolButtonClick();
    void Pos_SearchBitBtn();
    void DisableAllMainFormControls();
    void EnableAllMainFormControls();

    void StartTerminalFunc();
    void VKR_CFG_ToolButtonClick();
    void ShowAboutBox();
    void OpenUserManual();
    void Test_ToolButtonClick();
    void GenDevIni_ToolButtonClick();
    void German_ToolButtonClick();
    void English_ToolButtonClick();
    // Loads the module of name ("DEU", "ENG"), re-applies every window's texts and re-initialises.
    void SwitchLanguage(const QString &name);
    // The program file the language modules are named after.
    QString ProgramFile() const;
    void RetranslateUi();
    void Suchen_ToolButtonClick();

    // Interface, ports and baud rates.
    void RadioButton_COMClick();
    void RadioButton_EthernetClick();
    void RadioButton_Modbus_TCP_IPClick();
    void UpdateComPortList();
    void UpdateComBaudrateList();
    void MarkDefBaudrates();
    // The device-change watch: refreshes the port list when the present ports changed.
    void CheckDeviceChange();
    void ReadTimeout_EditChange();
    void WriteTimeout_EditChange();
    void NachBefehTimeout_EditChange();
    void SearchID_CheckBoxClick();
    void IO_Data_CheckBoxClick();
    void SerialPorts_PopupMenuPopup();
    void OpenTerminalFromPortMenu();

    // The check lists' ticks and entries as plain values.
    TCheckListState ComPortState() const;
    TCheckListState BaudrateState() const;
    void SetComPortState(const TCheckListState &state);
    void SetBaudrateState(const TCheckListState &state);

    // Program-wide values.
    QString sAppDataPath;  // no trailing separator
    QString sExecPath;     // with a trailing separator
    QString sVersion;
    uint32_t TerminalPollIntervall = 1000;
    int32_t iFamilyAccessCode = FIRMWARE_DEFAULT_FAMILY_ACCESS_CODE;
    bool bSerNoPageVisible = false;
    // The loaded device descriptions (filled at the first show); entries are referred to by position.
    TIniDeviceList IniDeviceList;
    QList<TIniDevice> &IniDevices() { return IniDeviceList.IniDevices(); }
    // The logger device-type dialog's list of descriptions, one line per entry.
    QStringList slSubDevTypes4Vkr;

    QStringList BaudrateList;
    TInterpreterSettings VarekInterpreterSettings;
    TInterpreterSettings IntSettings4Terminal;
    QList<TAutoDetectDevPara> DevParaDetails;
    QList<int32_t> aiGlobIDCheckIndex;
    QList<int32_t> iColWidths;
    bool bResize = false;
    bool bFirstShow = true;
    bool bComPorts_ClickChecked = false;
    bool bBaudrates_ClickChecked = false;
    bool bSettingsChanged = false;
    bool FHooked = false;

    // Hooks of functions that later parts of the program fill in; unset, a stand-in message says
    // the function is not there yet.
    std::function<void()> OnStartSearch;
    std::function<void(int)> OnOpenConfiguration;  // results row, -1 offline
    // Opens a document or web address with the desktop, true when a program took it; replaceable
    // in tests.
    std::function<bool(const QString &)> OpenDocument;
    // The device search and its results grid; driven by SearchTimer.
    TDeviceSearch *DeviceSearch = nullptr;

    static QString LoggerArticleNumber();

    QTimer *SearchTimer;
    QTimer *DeviceChange_Timer;

signals:
    // The window has closed; the program ends its message loop.
    void Closed();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void FormShow();
    void FormClose();
    void ConnectControls();
    void ResetSearchEdits();
    void ShowSearchButton();
    void StartDeviceChangeWatch();
    void FillFramingLists();
    void LayoutEthernetFields();
    void ShowInterfaceControls(bool bSerial, bool bModbusIds);
    void SetupGrid();
    SerialSettings FramingSettings() const;
    TRowTimeouts RowTimeouts() const;
    void TakeModbusTcpHeader();
    TSearchFormValues SearchFormValues();
    TDeviceSearchInputs SearchInputs();
    void CheckListClickCheck(const TCheckListBox *list, QListWidgetItem *item, bool &bClickChecked);
    void CheckListClick(TCheckListBox *list, QListWidgetItem *item, bool &bClickChecked);
    void CheckTimeoutEdit(QLineEdit *edit, int32_t &stored, int maxValue);
    int TimeoutEditValue(const QLineEdit *edit, int def) const;
    void AddStatusLine(const QString &line);
    QStringList PresentComPorts() const;

    // Window values read at the first show; the windows not there yet keep them until the close.
    TMainFormSettings m_settings;
    QStringList m_lastPorts;
};
