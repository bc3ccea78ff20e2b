// The terminal's Modbus register pages: the register lists, the register chosen by name or by
// address, and the read/write choice with its function code.
#include "terminal/TTerminal_Form.h"

#include "core/FieldCodecs.h"
#include "terminal/TMODBUS_DevId_Form.h"
#include "terminal/TerminalFormParts.h"
#include "terminal/TerminalRules.h"
#include "ui/Companion.h"
#include "ui/TRadioGroup.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

// Rebuilds both lists from the catalogue and the predefined names, so it has to run again whenever
// one of these changes.
void TTerminal_Form::AdjustRegisterComboBox()
{
    Parameter_predef_Register_ComboBox->clear();
    Parameter_manual_Register_ComboBox->clear();
    const RegisterLists lists = BuildRegisterLists(pInterprSettings->ModbusRTU.aRegisterDef, slAvailPreDefRegs);
    Parameter_predef_Register_ComboBox->addItems(lists.predefined);
    Parameter_manual_Register_ComboBox->addItems(lists.manual);
    // Qt makes the first item current when an empty box is filled. Index -1 undoes this, so no
    // register looks chosen before the user picks one.
    Parameter_predef_Register_ComboBox->setCurrentIndex(-1);
    Parameter_manual_Register_ComboBox->setCurrentIndex(-1);
}

// The text goes along with the index because the predefined box is editable and may hold a typed
// name. An empty result tells the callers to leave the page as it is.
std::optional<RegisterChoice> TTerminal_Form::registerComboBoxChange(QComboBox *box) const
{
    return ChooseRegister(pInterprSettings->ModbusRTU.aRegisterDef, box->count(), box->currentIndex(),
                          box->currentText(), bModbusWrite);
}

void TTerminal_Form::applyRegisterChoice(const RegisterChoice &choice)
{
    RegisterAddress_Edit->setText(QString::number(choice.uRegAddr));
    RegisterCount_Edit->setText(choice.sCount);
    // A negative index means that the choice names no function, and the current one stays.
    if (choice.iFctIndex >= 0)
        FunctionCode_ComboBox->setCurrentIndex(choice.iFctIndex);
}

void TTerminal_Form::Parameter_manual_Register_ComboBoxChange()
{
    const std::optional<RegisterChoice> choice = registerComboBoxChange(Parameter_manual_Register_ComboBox);
    if (!choice)
        return;
    applyRegisterChoice(*choice);
    // Result 1 puts the page into read mode. The handler gets false so that it keeps the function
    // code just applied, instead of deriving one from the address.
    if (choice->iResult == 1) {
        Modbus_manual_register_read_write_RadioGroup->SetItemIndex(kRegisterReadItem);
        read_write_RadioGroup_Click(manualPage(), false);
    }
}

void TTerminal_Form::Parameter_predef_Register_ComboBoxChange()
{
    const std::optional<RegisterChoice> choice = registerComboBoxChange(Parameter_predef_Register_ComboBox);
    if (!choice)
        return;
    applyRegisterChoice(*choice);
    // Here result 1 also locks the read/write choice, until a register with another result is
    // picked.
    if (choice->iResult == 1) {
        Modbus_predef_register_read_write_RadioGroup->SetItemIndex(kRegisterReadItem);
        read_write_RadioGroup_Click(predefPage(), false);
        Modbus_predef_register_read_write_RadioGroup->setEnabled(false);
    } else {
        Modbus_predef_register_read_write_RadioGroup->setEnabled(true);
    }
}

void TTerminal_Form::RegisterAddress_EditChange()
{
    // Text that is not a number and negative numbers both count as address 0.
    const int32_t addr = std::max(0, StrToIntDef(RegisterAddress_Edit->text(), 0));
    const TRegisterCatalogue &catalogue = pInterprSettings->ModbusRTU.aRegisterDef;
    const int selected = Parameter_manual_Register_ComboBox->currentIndex();
    // Keeps a selection that already fits. If two catalogue entries share an address, the lookup
    // below could otherwise jump from the chosen one to the other. This relies on box and
    // catalogue having the same order.
    if (selected >= 0 && selected < catalogue.size() && catalogue[selected].uRegAddr == addr)
        return;
    // Cleared before the lookup, so an address outside the catalogue does not leave the previous
    // register's name standing.
    Parameter_manual_Register_ComboBox->setCurrentIndex(-1);
    const int32_t index = CatalogueIndexOfAddress(catalogue, uint16_t(addr));
    if (index >= 0 && index < Parameter_manual_Register_ComboBox->count())
        Parameter_manual_Register_ComboBox->setCurrentIndex(index);
}

// Brings button caption, data field and function code in line with the page's radio group.
// bModbusWrite is shared by both pages, so the page handled last decides how ChooseRegister sees
// the mode.
void TTerminal_Form::read_write_RadioGroup_Click(const RegisterPage &page, bool bSetFunctionCode)
{
    if (page.group->ItemIndex() == kRegisterWriteItem) {
        page.button->setText(QStringLiteral("Schreiben"));
        // The function's enum value serves directly as index, so the box entries must keep the
        // order of the enum.
        if (bSetFunctionCode)
            FunctionCode_ComboBox->setCurrentIndex(enFCT_CODE_WRITE_MULTIPLE_REG);
        page.dataEdit->setEnabled(true);
        SetEditGrey(page.dataEdit, false);
        page.dataLabel->setEnabled(true);
        bModbusWrite = true;
    } else {
        setReadMode(page, bSetFunctionCode);
    }
}

void TTerminal_Form::setReadMode(const RegisterPage &page, bool bSetFunctionCode)
{
    page.button->setText(QStringLiteral("Lesen"));
    // The address picks the function: 40001 reads holding registers, while 40000 or 30001 reads
    // input registers. An unreadable address counts as 0 and so reads input registers.
    if (bSetFunctionCode)
        FunctionCode_ComboBox->setCurrentIndex(StrToIntDef(RegisterAddress_Edit->text(), 0) > 40000
                                                   ? enFCT_CODE_READ_HOLDING_REGS
                                                   : enFCT_CODE_READ_INPUT_REGS);
    page.dataEdit->setEnabled(false);
    SetEditGrey(page.dataEdit, true);
    page.dataLabel->setEnabled(false);
    bModbusWrite = false;
}

void TTerminal_Form::FunctionCode_ComboBoxChange()
{
    // Device identification needs no register, so its code box takes the place of the register
    // names and the address controls are locked. Any other function brings them back.
    const bool devId = FunctionCode_ComboBox->currentIndex() == enFCT_CODE_READ_DEVICE_IDENTIFICATION;
    Parameter_manual_Register_ComboBox->setVisible(!devId);
    ReadDevIdCode_ComboBox->setVisible(devId);
    for (QWidget *w : std::initializer_list<QWidget *>{RegisterAddress_Label, RegisterAddress_Edit, RegisterCount_Label,
                                                       RegisterCount_Edit, Modbus_manual_register_read_write_RadioGroup})
        w->setEnabled(!devId);
    if (!devId)
        return;
    // Reading mode without giving up the chosen identification function.
    Modbus_manual_register_read_write_RadioGroup->SetItemIndex(kRegisterReadItem);
    setReadMode(manualPage(), false);
    ShowCompanion(this, MODBUS_DevId_Form);
}

// The defaults go into the catalogue and the name list that AdjustRegisterComboBox reads, so the
// boxes show them only after it has run.
void TTerminal_Form::Add_Varek_Default_Modbus_Input_Register()
{
    AddVarekDefaultInputRegisters(pInterprSettings->ModbusRTU.aRegisterDef, slAvailPreDefRegs, isFamilyDevice(),
                                  language());
}

void TTerminal_Form::Add_Varek_Default_Modbus_Holding_Register()
{
    AddVarekDefaultHoldingRegisters(pInterprSettings->ModbusRTU.aRegisterDef, slAvailPreDefRegs, isFamilyDevice());
}

int32_t TTerminal_Form::GetModbusRegisterAddress(const QString &sRegName) const
{
    // The leading :: is needed, because the member of the same name would hide the free function.
    return ::GetModbusRegisterAddress(pInterprSettings->ModbusRTU.aRegisterDef, sRegName);
}
