#pragma once

class TCopy_MBUS_Reg_Settings_Form;
class TGenIniFile_Form;
class TIniDeviceList;
class TIniDevicesInfoForm;

// The description windows, each created once at start and reused for the whole run; nullptr
// before CreateDescriptionForms and after DestroyDescriptionForms.
extern TGenIniFile_Form *GenIniFile_Form;
extern TIniDevicesInfoForm *IniDevicesInfoForm;
extern TCopy_MBUS_Reg_Settings_Form *Copy_MBUS_Reg_Settings_Form;

// The windows hold entries of the main window's list by position.
void CreateDescriptionForms(TIniDeviceList &list);
void DestroyDescriptionForms();
