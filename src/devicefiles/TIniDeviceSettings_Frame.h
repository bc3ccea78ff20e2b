#pragma once
#include "core/TypesUnit.h"
#include "devicefiles/IniDevice.h"
#include "interpreter/InterpreterSettings.h"

#include <QList>
#include <QString>
#include <QWidget>

class QComboBox;
class QTabWidget;
class TModbusRegisterPage;
class TTeleDataPage;

// Shows and edits one description (the editor's working copy) on four pages: telegrams, Modbus
// registers, protocol settings and program settings. The telegram and register pages write their
// edits into the record at once; the two settings pages are read back by Store.
class TIniDeviceSettings_Frame : public QWidget
{
    Q_OBJECT
public:
    explicit TIniDeviceSettings_Frame(QWidget *parent = nullptr);

    // The fixed item lists of every choice of the frame.
    void FillChoiceLists();
    // Binds the record shown and edited; sets up both grids.
    void Init(TIniDevice *pIniDev);
    // Record to controls: both settings pages and the telegram choice.
    void Load(const TIniDevice &device);
    // Controls to record: both settings pages, then both register lists made parallel. Fields
    // without a control keep their values.
    void Store(TIniDevice &device);

    TIniDevice *pIniDevice() const { return m_device; }

    QTabWidget *TeleData_DeviceTester_PageControl;
    TTeleDataPage *TeleData_TabSheet;
    TModbusRegisterPage *MODBUS_RTU_TabSheet;
    QWidget *DeviceTesterSettings_TabSheet;
    QWidget *VarekDeviceUtility_TabSheet;
    QComboBox *Art_Pruefsumme_ComboBox;

private:
    QWidget *buildProgramPage();
    QWidget *buildProtocolPage();
    void loadChecksumType(const QString &type);
    void markSeparator(int row);
    // Marks a typed number its field cannot hold; the store keeps the record's value then.
    void markInteger(int row);

    QList<QWidget *> m_programControls;   // one per program-page row
    QList<QWidget *> m_protocolControls;  // one per protocol-page row
    QStringList m_loadedSeparatorTexts;   // what the load put into each separator edit
    TIniDevice *m_device = nullptr;
};
