/*
 * Carries the widgets from the builder to the code that fills and reads them.
 * BuildGenSettingsPages returns a GenSettingsControls by value, with one nested ComPageControls
 * per COM port. The pointers own nothing: controls belong to their page, and a page to its parent.
 * A copy therefore refers to the same widgets, and its pointers dangle once the pages are
 * destroyed.
 */
#pragma once
// The controls of the five general-settings pages (general settings, COM1, COM2, USB, network),
// built once with their object names, captions, lists, limits and disabled states.

#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;

// One type for both COM ports, so code written for one port can serve the other by taking the
// struct as a parameter.
struct ComPageControls {
    QComboBox *BR = nullptr;
    QComboBox *Framing = nullptr;
    QComboBox *SensorSupply = nullptr;
    QComboBox *SensorSupplyDelay = nullptr;
    // Built disabled, like InterpreterType: the user cannot change the selection, but code can
    // still set it.
    QComboBox *DevType = nullptr;
    QComboBox *ComPortType = nullptr;
    QComboBox *InterpreterType = nullptr;
};

// All pointers are null in a default-constructed struct; BuildGenSettingsPages sets every one of
// them, so a returned struct needs no null checks while its pages exist.
struct GenSettingsControls {
    QWidget *GeneralPage = nullptr;
    QWidget *Com1Page = nullptr;
    QWidget *Com2Page = nullptr;
    QWidget *UsbPage = nullptr;
    QWidget *EthernetPage = nullptr;

    // General settings page.
    QLabel *Station_Name_Label = nullptr;
    QLineEdit *Station_Name_Edit = nullptr;
    QComboBox *DisplayOff_ComboBox = nullptr;
    QCheckBox *PowerDown_CheckBox = nullptr;
    QLineEdit *ArchID_Name_Edit = nullptr;
    // Starts out empty; it sits beside the archive ID's edit in the same row.
    QLabel *ArchID_DateTime_Label = nullptr;
    QLineEdit *Cfg_AB_No_Edit = nullptr;
    QCheckBox *SensSupply_COM2_CheckBox = nullptr;
    QLineEdit *Cfg_GUID_Edit = nullptr;
    QLineEdit *StationHeight_Edit = nullptr;
    // Corresponds to the bLcd argument of StoreScaledReal, separate from the number in the edit.
    QCheckBox *StationHeight_LCD_CheckBox = nullptr;
    QLineEdit *Const2_Edit = nullptr;
    QCheckBox *Const2_LCD_CheckBox = nullptr;
    QLineEdit *Const3_Edit = nullptr;
    QCheckBox *Const3_LCD_CheckBox = nullptr;
    QLineEdit *Var1_Edit = nullptr;
    QLineEdit *Var2_Edit = nullptr;
    QLineEdit *Var3_Edit = nullptr;
    QLineEdit *DateFormat_Edit = nullptr;
    QLineEdit *TimeFormat_Edit = nullptr;
    QLineEdit *DateSyncChInd_Edit = nullptr;
    QLineEdit *TimeSyncChInd_Edit = nullptr;
    // Its cells have no items after the build, so create them before reading texts back.
    QTableWidget *GenSett_TimeSlices_StringGrid = nullptr;
    QWidget *TimeSlices_Panel = nullptr;
    QWidget *Panel59 = nullptr;
    QPushButton *mmCFG_Button = nullptr;

    // Port pages.
    ComPageControls COM1;
    ComPageControls COM2;
    QComboBox *COM_USB_BR_ComboBox = nullptr;
    QComboBox *COM_USB_Framing_ComboBox = nullptr;

    // Network page.
    QLabel *IP_address_PreText_Label = nullptr;
    QLineEdit *IP_address_Edit = nullptr;
    QLabel *IP_SubNetMask_PreText_Label = nullptr;
    QLineEdit *IP_subnetmask_Edit = nullptr;
    QLabel *IP_Gateway_PreText_Label = nullptr;
    QLineEdit *IP_gateway_Edit = nullptr;
    QCheckBox *LINUX_Use_DHCP_CheckBox = nullptr;
    QLabel *WL_IP_address_PreText_Label = nullptr;
    QLineEdit *WL_IP_address_Edit = nullptr;
    QLabel *WL_IP_SubNetMask_PreText_Label = nullptr;
    QLineEdit *WL_IP_subnetmask_Edit = nullptr;
    QLabel *WL_IP_Gateway_PreText_Label = nullptr;
    QLineEdit *WL_IP_gateway_Edit = nullptr;
    QCheckBox *LINUX_WLAN_Use_DHCP_CheckBox = nullptr;
    QLineEdit *WL_SSID_Edit = nullptr;
    QLineEdit *WL_PSK_Edit = nullptr;
    QLineEdit *IP_address_NTP_Edit = nullptr;
    QCheckBox *LINUX_Board_NTP_CheckBox = nullptr;
    QCheckBox *LINUX_Board_available_CheckBox = nullptr;
};

// The pages are created under parent (nullptr: top-level until the window takes them).
GenSettingsControls BuildGenSettingsPages(QWidget *parent);
