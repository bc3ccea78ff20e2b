#pragma once
// What the device-type dialog offers: the kinds of device a port can get, the descriptions that fit
// a kind, the values or registers of a description that may become channels, and the register
// span of a Modbus choice. Plain values, so the dialog stays a thin shell around them.

#include "devicefiles/IniDevice.h"
#include "logger/model/VkrTypes.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

// One kind row of the dialog.
struct DevInterpreterType_t {
    int iDevType = enDevType_NONE;
    int iIntType = enCI_VAREK;  // 0 the maker's protocol or ASCII, 1 Modbus RTU
    QString sCaption;
};

// The device type that stands for an empty port.
inline constexpr int DEV_TYPE_EMPTY_PORT = 19;
// The port filter that lets every interpreter through.
inline constexpr int COM_INTERPRETER_ANY = 2;
// More registers than one Modbus request reads.
inline constexpr int MAX_MODBUS_REQ_REGS = 125;

// The kind rows for a port: all of them off COM1/COM2 or on an empty port, only the sensor row of
// the port's protocol on a port that carries sensors, none otherwise.
std::vector<DevInterpreterType_t> SelectionEntries(const QString &sRootText, int iDevType, int iComIntType);

// Positions of the descriptions with register definitions (Modbus) or telegrams (otherwise).
QList<int> DescriptionsForKind(const QList<TIniDevice> &devices, bool bModbus);
// The numbers of the visible telegrams, in list order.
QList<int> VisibleTelegramNumbers(const TInterpreterSettings &settings);
// A telegram number text as the dialog reads it: 1 when it is not a number.
int TeleNumberOrOne(const QString &sText);

// One line of the value list.
struct TDevValueItem {
    QString sText;
    int iEntry = -1;  // index of the value entry or register definition
    bool bEnabled = true;
    bool bChecked = false;
};

// Loads the telegram's values in the user's language into the description and lists those meant
// for the logger. Empty when the description has no such telegram or the telegram no values.
std::vector<TDevValueItem> TelegramValueItems(TInterpreterSettings &settings, int iTeleNo, bool bGerman);
// Lists the register definitions meant for the logger and their blocks, one block per line.
std::vector<TDevValueItem> RegisterItems(TInterpreterSettings &settings, bool bGerman, tMODBUS_RegMap &regMap);

// Registers from the lowest checked address to the end of the highest checked block; 0 for an
// empty map, negative when nothing is checked. checked[i] belongs to regMap[i].
int GetNumReqRegs(const tMODBUS_RegMap &regMap, const QList<bool> &checked);
