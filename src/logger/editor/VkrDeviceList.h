#pragma once
// The device list as a list: adding a device with the channels of its checked values, deleting one
// with its channels, the request-command and description bytes of a slot, and the Modbus
// transaction time and COM time-outs of the sensors. These work on the working copy only; the
// window asks for the bus ID and rebuilds its tree afterwards.

#include "devicefiles/IniDevice.h"
#include "logger/editor/VkrTreeNodes.h"
#include "logger/model/VkrSensorPresets.h"
#include "logger/model/VkrTypes.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

using TArtNoPatterns = std::array<const char *, enLastArtNoPattern>;

// What the device-type dialog chose.
struct TNewVkrDevice {
    uint8_t uDevType = enDevType_NONE;
    // The chosen description in the loaded list, or none. Its value lists are left prepared for
    // the German names of the chosen telegram, as after the dialog.
    TIniDevice *pIniDevice = nullptr;
    // The port whose devices give the new device its port type.
    int iPortTypeOf = COM1;
    int iTeleNo = 0;
    uint8_t uInterpreter = enCI_VAREK;
    // The root of the port the device goes to: COM1, COM2 or Ethernet.
    std::optional<TVkrTreeRole> port;
    // The values (or registers) checked in the dialog, in its order.
    std::vector<int> checkedValues;
};

// Fills the first free device slot and adds the channels of the checked values. Returns 1 and the
// slot when one was filled; 0 and slot -1 when the port is none of the three or no slot is free.
int Add_VKR_Device(const tVKR_GeneralSettings &genSett, tDeviceDescList &devices, tChannelDescList &channels,
                   const TNewVkrDevice &choice, int &slot,
                   const TArtNoPatterns &patterns = cVAREK_Device_ArtNo_Patterns);

// Frees device slot 0..9 and deletes its channels; the logger's own slot (type 0) stays. True when
// the slot was freed.
bool DeleteDevice(tDeviceDescList &devices, tChannelDescList &channels, int slot);

// Display text of a request-command byte: letters and digits themselves, a mnemonic for the
// control bytes and the blank, nothing for 0, "#" + two hex digits otherwise.
QString GetHintOfChar(uint8_t c);
// The request command as edit text ("#" + hex for bytes that are not letters or digits) and hint.
int GetDevReqCmd(const DeviceDesc_t &dev, QString &sText, QString &sHint);
// Stores an edit text ("#" + two hex digits for a byte) cut to 7 bytes, NUL-filled, and its hint.
int SetDevReqCmd(DeviceDesc_t &dev, const QString &sText, QString &sHint);
// Stores the first 10 characters of the description, NUL-filled.
int SetDescStr(DeviceDesc_t &dev, const QString &sText);

// Modbus transaction time of a device in ms: twice the byte time per register of its block plus
// the header and CRC (5 bytes, 13 with bWithReqBytes). 260 without a device list or block.
double GetTimeoutDevDesc(const tVKR_GeneralSettings *pGenSett, const tDeviceDescList *pDevices,
                         const tChannelDescList &channels, int slot, bool bWithReqBytes);
// Gives every sensor on that port (COM1 or COM2) a time-out of 1.3 times its transaction time in
// steps of 20 ms, plus two steps; at most the 255 steps the byte holds.
void AdjustTimeoutsCOM(const tVKR_GeneralSettings &genSett, tDeviceDescList &devices,
                       const tChannelDescList &channels, uint8_t port);
