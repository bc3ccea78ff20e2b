/*
 * Creates the three windows and owns them through global pointers until they are destroyed in
 * reverse order.
 */
#include "devicefiles/DescriptionForms.h"

#include "devicefiles/TCopy_MBUS_Reg_Settings_Form.h"
#include "devicefiles/TGenIniFile_Form.h"
#include "devicefiles/TIniDevicesInfoForm.h"

TGenIniFile_Form *GenIniFile_Form = nullptr;
TIniDevicesInfoForm *IniDevicesInfoForm = nullptr;
TCopy_MBUS_Reg_Settings_Form *Copy_MBUS_Reg_Settings_Form = nullptr;

// Must not run twice without DestroyDescriptionForms between, because the pointers are overwritten
// without a delete.
void CreateDescriptionForms(TIniDeviceList &list)
{
    IniDevicesInfoForm = new TIniDevicesInfoForm(list);
    GenIniFile_Form = new TGenIniFile_Form(list);
    Copy_MBUS_Reg_Settings_Form = new TCopy_MBUS_Reg_Settings_Form;
}

void DestroyDescriptionForms()
{
    delete Copy_MBUS_Reg_Settings_Form;
    Copy_MBUS_Reg_Settings_Form = nullptr;
    delete GenIniFile_Form;
    GenIniFile_Form = nullptr;
    delete IniDevicesInfoForm;
    IniDevicesInfoForm = nullptr;
}
