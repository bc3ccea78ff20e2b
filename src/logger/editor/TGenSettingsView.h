#pragma once
// The general settings of the logger on the configuration window's pages: the general-settings
// page with its time-slice grid, the COM1, COM2 and USB port pages and the network page. Shows a
// record in the controls, stores every control back into the working copy after each change, and
// runs the small dialogs of these pages (synchronisation channels, time-slice cells, mm format).

#include "logger/editor/GenSettingsPages.h"
#include "logger/model/TConfigState.h"

#include <QObject>
#include <QPointer>

#include <array>
#include <memory>

class TmmCFG_Form;
class TSelDateSyncForm;
class TSelSyncChForm;
class TSelTimeSyncForm;
class TSelectTime_Form;
class TSelectTimeSliceDispLcd_Form;
class TSelectTimeSliceOutput_Form;

class TGenSettingsView : public QObject
{
    Q_OBJECT
public:
    TGenSettingsView(TConfigState &state, QWidget *pageParent);
    ~TGenSettingsView() override;

    // The five pages with their controls; the window adds them to PageControl2 at indexes 2..6 and
    // owns them from then on.
    QWidget *GeneralSettingsPage() const { return m_c.GeneralPage; }  // GeneralSettings_TabSheet
    QWidget *Com1Page() const { return m_c.Com1Page; }                // COM1_Settings_TabSheet
    QWidget *Com2Page() const { return m_c.Com2Page; }                // COM2_Settings_TabSheet
    QWidget *UsbPage() const { return m_c.UsbPage; }                  // USB_Settings_TabSheet
    QWidget *EthernetPage() const { return m_c.EthernetPage; }        // ETHERNET_Settings_TabSheet
    const GenSettingsControls &Controls() const { return m_c; }

    // Fills every control from gs with bUpdateGenSettingsView set (the rebuild's step 3).
    void ShowGeneralSettings(const tVKR_GeneralSettings &gs);
    // Stores every control into GeneralSettings_PC (returns at once while the guard is set).
    void StoreGeneralSettings();
    // Stores every control of the four pages into gs; nothing while the guard is set. Returns 0.
    int GeneralSettingsDetails2Record(tVKR_GeneralSettings &gs);
    // Centres the two synchronisation-channel pickers on the point.
    void SetCenterPositions(int centreTop, int centreLeft);
    // Captions of the time-slice grid in the current language; the difference flags stay.
    void SetTimeSlicesStrGridStrings();
    // Column widths, row heights and the grid's height (the window's show does this once laid out).
    void SizeTimeSliceGrid();
    // The packed date and time of an archive ID in ArchID_DateTime_Label.
    void Set_ArchID_DateTime(uint32_t uArchID);

    // The dialogs, created once and reused.
    TSelTimeSyncForm &SelTimeSyncForm() const { return *m_selTimeSync; }
    TSelDateSyncForm &SelDateSyncForm() const { return *m_selDateSync; }
    TSelectTime_Form &SelectTime_Form() const { return *m_selectTime; }
    TSelectTimeSliceOutput_Form &SelectTimeSliceOutput_Form() const { return *m_selectOutput; }
    TSelectTimeSliceDispLcd_Form &SelectTimeSliceDispLcd_Form() const { return *m_selectDispLcd; }
    TmmCFG_Form &mmCFG_Form() const { return *m_mmCfg; }

    // Handlers with their own first step; the rest store and mark only.
    void PowerDown_CheckBoxClick();
    void LINUX_Board_available_CheckBoxClick();
    void LINUX_Use_DHCP_CheckBoxClick();
    void LINUX_WLAN_Use_DHCP_CheckBoxClick();
    void Cfg_AB_No_EditChange();
    void TimeSyncChInd_EditDblClick();
    void DateSyncChInd_EditDblClick();
    void GenSett_TimeSlices_StringGridSelectCell(int iCol, int iRow);
    void mmCFG_ButtonClick();

signals:
    // A handler stored the controls into GeneralSettings_PC: the window recolours and refreshes the
    // tree marks (UpdateDifferenciesChDescView), which also takes the undo snapshot.
    void generalSettingsStored();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ConnectHandlers();
    void StoreAndMark();
    void ShowTimeSlices(const tVKR_GeneralSettings &gs);
    void StoreTimeSlices(tVKR_GeneralSettings &gs) const;
    void ShowSyncChHint(QLineEdit *edit);
    void PickSyncChannel(TSelSyncChForm &picker, QLineEdit *edit);

    TConfigState &m_state;
    GenSettingsControls m_c;
    std::array<QPointer<QWidget>, 5> m_pages;
    std::unique_ptr<TSelTimeSyncForm> m_selTimeSync;
    std::unique_ptr<TSelDateSyncForm> m_selDateSync;
    std::unique_ptr<TSelectTime_Form> m_selectTime;
    std::unique_ptr<TSelectTimeSliceOutput_Form> m_selectOutput;
    std::unique_ptr<TSelectTimeSliceDispLcd_Form> m_selectDispLcd;
    std::unique_ptr<TmmCFG_Form> m_mmCfg;
};
