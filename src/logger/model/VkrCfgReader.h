#pragma once
// Reader of the logger's configuration text: INI form with one section per configured device
// ("Device0" .. "Device9"), one per channel in use ("Channel0" .. "Channel99") and "GenSett".
// Section names compare exactly (letter case counts); keys within a section ignore letter case.

#include "logger/model/VkrTypes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// The file could not be found or read; nothing was changed.
inline constexpr int VKR_CFG_READ_FILE_ERROR = -2;

// Reads a configuration text into the lists and the general settings. Every recognised section
// is read; a slot whose section is absent keeps what it held (the caller empties the lists first).
// Each key of a read section either sets its field from the text or resets it to the key's default;
// a missing key reads as "?" (a text key stores "?"). Returns 0 when every section was recognised (also for
// a text without sections), -1 when at least one was not (an unknown name, or a device or channel
// number that is not a number or outside 0..9 or 0..99). A null list skips its sections.
int GetDevChaDescListsFromIniString(tDeviceDescList *DeviceDescList, tChannelDescList *ChannelDescList,
                                    const QByteArray &sLoggerCfgIniText, tVKR_GeneralSettings &GenSettings);
// The same for the text of a file; VKR_CFG_READ_FILE_ERROR when it is missing or unreadable.
int GetDevChaDescListsFromIniString(tDeviceDescList *DeviceDescList, tChannelDescList *ChannelDescList,
                                    const QString &sLoggerCfgIniFileName, tVKR_GeneralSettings &GenSettings);

// True when the list holds 2 to 111 names and only "GenSett", "Device0" .. "Device9" and
// "Channel0" .. "Channel99", each at most once. The recognised names are removed from the list
// (a list of the wrong length is left as it is).
bool Check_Vkr_Sections_Cfg(QStringList &slList);

// The general-settings lookups of the reader, for one value text: the index of the baud-rate code
// (baud / 100) or framing text it equals, the display switch-off choice 0..5 and the sensor supply
// 0..6; the key's default for any other text.
int Get_USB_BaudrateIndex(const QString &sVal);
int Get_USB_FramingIndex(const QString &sVal);
int Get_COM1_BaudrateIndex(const QString &sVal);
int Get_COM1_FramingIndex(const QString &sVal);
int Get_COM2_BaudrateIndex(const QString &sVal);
int Get_COM2_FramingIndex(const QString &sVal);
int Get_DisplayOff_Index(const QString &sVal);
int Get_SensSupply(const QString &sVal);

// The section names of a configuration text in file order, exactly as written (duplicates kept).
QStringList VkrCfgSectionNames(const QByteArray &text);

// A decimal integer of the configuration text: an optional sign and digits only, the whole text,
// within 64 bits. Anything else (blanks, "0x", "$", "1e3") is not a number.
std::optional<int64_t> ParseVkrCfgInteger(const QString &text);
