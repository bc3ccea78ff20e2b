/*
 * Declares the controls of a main window as public pointers and the builders meant to fill them.
 * Nothing can be used before BuildWidgets has run, and since that method is protected, only a
 * derived class can call it. The three private builders split the work by area of the window.
 */
#pragma once
#include <QList>

#include <array>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMainWindow;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QToolBar;
class QToolButton;
class QWidget;
class TCheckListBox;

// The main window's widget tree: the toolbar, the settings panel and the results area. It only
// builds and lays out the controls; what they do is TMainForm's. Controls carry their names as
// object names.
class TMainFormWidgets
{
public:
    // Four widths for four columns, 860 in all. The results grid fills its columns in the order
    // picture, properties, manual buttons, then terminal and configuration buttons, so reordering
    // columns there means reordering these values too.
    static constexpr std::array<int, 4> kGridColWidths = {230, 330, 220, 80};

    // The plain pointers from here on have no initialiser, so testing one for null before the
    // build proves nothing. No destructor is declared and the pointers are raw, so this class does
    // not delete the controls.
    QToolBar *ToolBar1;
    QToolButton *Suchen_ToolButton;
    QToolButton *Details_ToolButton;
    QToolButton *Terminal_ToolButton;
    QToolButton *VKR_CFG_ToolButton;
    QToolButton *ToolButton1;
    QToolButton *ToolButton2;
    QToolButton *German_ToolButton;
    QToolButton *English_ToolButton;
    QToolButton *Test_ToolButton;
    QToolButton *GenDevIni_ToolButton;

    QWidget *Settings_Panel;
    QGroupBox *ComPort_GroupBox;
    QRadioButton *RadioButton_COM;
    QRadioButton *RadioButton_Ethernet;
    QRadioButton *RadioButton_Modbus_TCP_IP;
    QLabel *ComPorts_Label;
    TCheckListBox *ComPorts_CheckListBox;
    QLabel *Baudrates_Label;
    TCheckListBox *Baudrates_CheckListBox;
    QLabel *Databits_Label;
    QComboBox *Databits_ComboBox;
    QLabel *Paritaet_Label;
    QComboBox *Paritaet_ComboBox;
    QLabel *Stopbits_Label;
    QComboBox *Stopbits_ComboBox;
    QLabel *IP_Address_Label;
    QLineEdit *IP_Address_Edit;
    QLabel *IP_Port_No_Label;
    QLineEdit *IP_Port_No_Edit;
    QLabel *Transaction_ID_Label;
    QLineEdit *Transaction_ID_Edit;
    QLabel *Protocol_ID_Label;
    QLineEdit *Protocol_ID_Edit;
    QLabel *Unit_ID_Label;
    QLineEdit *Unit_ID_Edit;
    QGroupBox *BusAddr_GroupBox;
    QCheckBox *SearchID_CheckBox;
    QLabel *StartID_Label;
    QLineEdit *StartID_Edit;
    QLabel *EndID_Label;
    QLineEdit *EndID_Edit;
    QGroupBox *Timeout_GroupBox;
    QLabel *ReadTimeout_Label;
    QLineEdit *ReadTimeout_Edit;
    QLabel *WriteTimeout_Label;
    QLineEdit *WriteTimeout_Edit;
    QLabel *NachBefehTimeout_Label;
    QLineEdit *NachBefehTimeout_Edit;
    // Unlike the pointers around it, this list starts out empty, so looping over it early does no
    // harm.
    QList<QLabel *> Ms_Labels;
    QGroupBox *General_GroupBox;
    QCheckBox *Stop_Search_After_First_Found_Device_CheckBox;
    QCheckBox *IO_Data_CheckBox;
    QGroupBox *Status_GroupBox;
    QPlainTextEdit *Status_Memo;
    QGroupBox *Results_GroupBox;
    QTableWidget *SearchResults_StringGrid;
    QPushButton *Search_BitBtn;
    QMenu *SerialPorts_PopupMenu;
    QAction *erminal1;

protected:
    void BuildWidgets(QMainWindow *window);

private:
    // Takes the main window itself, while the other two builders accept any widget as parent.
    void BuildToolBar(QMainWindow *window);
    void BuildSettingsPanel(QWidget *parent);
    void BuildResultsArea(QWidget *parent);
};
