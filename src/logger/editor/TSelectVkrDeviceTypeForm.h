#pragma once
// The dialog in which the user chooses what a logger port gets when a device is added: a sensor
// described by a loaded description (with its telegram and the values or registers that become
// channels), the logger as command interpreter or Modbus-RTU slave, or an output telegram. It also
// imports a description file. Ok gives modal result 1 (refused for more than 125 Modbus registers),
// abort -1.

#include "logger/editor/TEditorDialog.h"
#include "logger/editor/VkrDevTypeChoice.h"
#include "logger/editor/VkrDeviceList.h"

#include <QList>

#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QWidget;
class TCheckListBox;
class TIniDeviceList;

class TSelectVkrDeviceTypeForm : public TEditorDialog
{
    Q_OBJECT
public:
    explicit TSelectVkrDeviceTypeForm(TIniDeviceList &list, QWidget *parent = nullptr);
    ~TSelectVkrDeviceTypeForm() override;

    // The port's interpreter filter, 0 to 2 (others ignored); rebuilds the description list.
    void SetComInterpreterType(int iInterpreter);
    // The port's root node text and device type (19 for an empty port): the kind rows for them.
    void SetDevRootNodeStr(const QString &sRootNode, int iDevType);

    int ShowModal();
    // The chosen row's device type.
    int GetVkrDevInd() const;
    // The chosen description's position in the loaded list, -1 when the description list is
    // hidden or has no selected line; telegram number and interpreter of the choice.
    int GetVkrCommonDevInd(int &iTeleNo, int &iTeleLen, int &iInterpreter) const;
    int MbusGetNumRegs() const { return iNumMbusRegs; }
    // The entry indexes of the checked values, in list order; -1 at the end.
    int GetFirstSelItem();
    int GetNextSelItem();

    // The choice as Add_VKR_Device takes it.
    TNewVkrDevice GetNewVkrDevice();
    // Shows the dialog; the choice after Ok, nothing after abort.
    std::optional<TNewVkrDevice> ChooseNewVkrDevice();

    void Import_ButtonClick();

    QComboBox *VkrDevTypes_ComboBox;
    QListWidget *SubTypes_ListBox;
    QComboBox *SubTypeTeleNo_ComboBox;
    TCheckListBox *SubTypeTeleValues_CheckListBox;
    QCheckBox *Details_CheckBox;
    QWidget *DevDetails_Panel;
    QLabel *DevDetails_Image;
    QLabel *DevDetails_Label;
    QPushButton *DevdetailsPdf_Button;
    QPushButton *DevdetailsWebPdf_Button;
    QPushButton *Import_Button;

protected:
    void showEvent(QShowEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void BuildControls();
    void SetSelectionEntries(int iDevType);
    void EnableDisableSubTypeCtrls();
    void SetInterpreterVisibility();
    void ProcessChangeInterpreterClick();
    void ProcessSubTypes_ListBox_Click();
    void AddTeleValues2CheckListBox(int iDescIndex, int iTeleNo);
    void SetAllValuesChecked(bool bChecked);
    void ShowDetails();
    void OpenManual(bool bWeb);
    void Ok_ButtonClick();

    const DevInterpreterType_t *ChosenRow() const;
    // The selected description's position in the loaded list, -1 when none; and the description.
    int ChosenDescriptionIndex() const;
    TIniDevice *ChosenDescription() const;
    int SelectedTeleNo() const;
    QList<bool> CheckedValues() const;
    int NextCheckedFrom(int iRow);

    TIniDeviceList &m_list;
    QLabel *m_subTypesLabel = nullptr;
    QLabel *m_teleNoLabel = nullptr;
    QLabel *m_valuesLabel = nullptr;
    std::vector<DevInterpreterType_t> aSelection;
    QString sSelection4Dev;
    int iComIntType = COM_INTERPRETER_ANY;
    QList<int> iaIndexMainDevList;
    tMODBUS_RegMap aMdbRegMap;
    int iNumMbusRegs = 0;
    int iFirstNextInd = 0;
};
