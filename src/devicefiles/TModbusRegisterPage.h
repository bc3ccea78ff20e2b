#pragma once
#include "core/TypesUnit.h"
#include "devicefiles/IniDevice.h"
#include "interpreter/InterpreterSettings.h"

#include <QWidget>

class QGroupBox;
class QPushButton;
class QTableWidget;
class TCellChoice;
class TCopy_MBUS_Reg_Settings_Form;

// The "MODBUS-RTU" page of the description settings frame: both register lists as one grid, row n
// standing for position n of both lists. Typed edits and choices go into the record at once.
class TModbusRegisterPage : public QWidget
{
    Q_OBJECT
public:
    explicit TModbusRegisterPage(QWidget *parent = nullptr);

    void FillChoiceLists();
    void Init(TIniDevice *pIniDev);
    // The dialog "Copy properties" opens; the program's one instance unless set.
    void SetCopyDialog(TCopy_MBUS_Reg_Settings_Form *dialog) { m_copyDialog = dialog; }

    void DisplayModbusRtuRegs();
    void SaveActInpRegLine(int row);
    void Delete_MBUS_Reg(int iRegAddr, bool bInpReg);
    void InputRegs_SetDefaultDescription();

    void Delete_InpReg_ButtonClick();
    void DeleteAll_InpReg_ButtonClick();
    void SetDef_InpReg_ButtonClick();
    void CopyPropFromInpReg_ButtonClick();
    void InputRegs_StringGridSelectCell(int row, int column);
    void InputRegs_StringGridSetEditText(int row, int column);
    void MBUS_DataType_ComboBoxSelect();
    void MBUS_ByteOrder_ComboBoxSelect();
    void MBUS_TX83_UnitID_ComboBoxSelect();
    void MBUS_TX83_TypeID_ComboBoxSelect();

    QGroupBox *MODBUS_InputRegs_GroupBox;
    QTableWidget *InputRegs_StringGrid;
    QPushButton *Delete_InpReg_Button;
    QPushButton *DeleteAll_InpReg_Button;
    QPushButton *SetDef_InpReg_Button;
    QPushButton *CopyPropFromInpReg_Button;
    TCellChoice *MBUS_DataType_ComboBox;
    TCellChoice *MBUS_ByteOrder_ComboBox;
    TCellChoice *MBUS_TX83_UnitID_ComboBox;
    TCellChoice *MBUS_TX83_TypeID_ComboBox;

private:
    int selectedAddress(int fallback) const;
    void showRow(int row);
    void takeChoice(TCellChoice *choice, const QString &cellText);
    TModbusRTU_Interpreter *modbus() const;
    QList<TCellChoice *> choices() const;

    TIniDevice *m_device = nullptr;
    TCopy_MBUS_Reg_Settings_Form *m_copyDialog = nullptr;
};
