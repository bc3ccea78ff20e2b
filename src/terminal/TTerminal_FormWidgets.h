#pragma once

// Declares the terminal dialog's controls as public pointers, so that code outside the class can
// reach each one directly. A derived window hands its QDialog to the protected BuildWidgets, the
// entry point for construction, and the two page builders are private to this class. The pointers
// have no initial value here, so BuildWidgets must run before one of them is used.
class QAction;
class QCheckBox;
class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTimer;
class QWidget;
class TRadioGroup;

// The terminal's widget tree: status line, memo, command line, answer and the two register pages.
// It only builds and lays out the controls; what they do is TTerminal_Form's. Controls carry their
// names as object names.
class TTerminal_FormWidgets
{
public:
    // No destructor is declared, so this class itself deletes none of its controls; their lifetime
    // has to come from elsewhere, such as a Qt parent.
    QLabel *Connection_Status_Label;
    QCheckBox *Disable_AutoInstValues_CheckBox;
    QCheckBox *IO_Data_CheckBox;
    QLabel *ChangeBaudrate_TerminalView_Label;
    QComboBox *ChangeBaudrate_TerminalView_ComboBox;
    QPushButton *Switch_Modbus_Varek_Button;
    QPushButton *FW_Update_Button;
    QPlainTextEdit *InputOutput_Memo;
    QLabel *Cmd2Send_Label;
    QLineEdit *Cmd2Send_Edit;
    QMenu *CmdLine_PopupMenu;
    QAction *Parse_Cmd_Str;
    QPushButton *Varek_request_Button;
    QPushButton *Erase_TerminalView_Button;
    QComboBox *LastCmds_ComboBox;
    QWidget *Endekennung_Panel;
    QLabel *Endekennung_Label;
    QComboBox *Endekennung_ComboBox;
    QLabel *Answer_Label;
    QLineEdit *Answer_Edit;
    QTabWidget *Modbus_PageControl;
    QWidget *predef_register_TabSheet;
    QWidget *manual_register_TabSheet;
    QComboBox *Parameter_predef_Register_ComboBox;
    QLabel *Data_predef_register_Label;
    QLineEdit *Data_predef_register_Edit;
    // Item 0 reads and item 1 writes, as kRegisterReadItem and kRegisterWriteItem number them;
    // reordering the items would swap the two actions.
    TRadioGroup *Modbus_predef_register_read_write_RadioGroup;
    QPushButton *predef_register_request_Button;
    QLabel *SlaveAddress_Label;
    QLineEdit *SlaveAddress_Edit;
    QLabel *RegisterAddress_Label;
    QLineEdit *RegisterAddress_Edit;
    QLabel *RegisterCount_Label;
    QLineEdit *RegisterCount_Edit;
    QLabel *FunctionCode_Label;
    QComboBox *FunctionCode_ComboBox;
    QComboBox *Parameter_manual_Register_ComboBox;
    QComboBox *ReadDevIdCode_ComboBox;
    QLabel *Data_manual_register_Label;
    QLineEdit *Data_manual_register_Edit;
    TRadioGroup *Modbus_manual_register_read_write_RadioGroup;
    QPushButton *manual_register_request_Button;
    QTimer *Timer1;

protected:
    // Takes the dialog as a parameter because this class is not a QWidget itself.
    void BuildWidgets(QDialog *window, int iPumpIntervalMs);

private:
    QWidget *buildPredefPage();
    QWidget *buildManualPage();
};
