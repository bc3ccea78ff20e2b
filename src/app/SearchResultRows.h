#pragma once
// The results rows of the device search: how an answer text becomes a row linked to its device
// description, the fixed names that decide a row's picture and buttons, and what the row buttons
// hand to the terminal and to the logger configuration window. Free of widgets.

#include "app/ConfigWindowHook.h"
#include "core/AutoDetectResult.h"
#include "core/TypesUnit.h"
#include "devicefiles/IniDevice.h"
#include "terminal/TerminalWindow.h"

#include <QList>
#include <QString>
#include <QStringList>

// The row name of a found logger, as its description names it.
inline constexpr char kVkrRowName[] = "Datalogger-VKR";

// A row of the logger: its article number matches one of the logger's (digits "x" match any).
bool IsVkrArticleNumber(const QString &artNo);
// The article number the offline configuration looks the logger's description up by.
QString VkrArticleNumber();

// The maker's ultrasonic sensor family: the family name and its four models.
bool IsFamilyName(const QString &name);
// The two models pictured with the wind-speed sensor.
bool IsFamilyWssName(const QString &name);
// The family's manual in the program folder.
QString FamilyManualFile();

// The Modbus TCP ids of the main window, set on rows of a Modbus TCP search.
struct TModbusTcpIds {
    QString sTransactionID;
    QString sProtocolID;
    QString sUnitID;
};

// AddDevice2StringGrid's record: the answer parsed, the Modbus TCP ids when given, and the first
// description (in list order) whose article number matches giving name, file and picture.
TAutoDetectDevPara ResultRowFromText(const QByteArray &text, const QList<TIniDevice> &iniDevices,
                                     const TModbusTcpIds *modbusTcpIds);

// The main window's timeouts as handed to the windows (500, 500 and 20 where an edit holds no number).
struct TRowTimeouts {
    int32_t iRead = 500;
    int32_t iWrite = 500;
    int32_t iDelayAfterCmd = 20;
};

// The terminal's hand-over for a row.
TTerminalDeviceDetails TerminalDetails4Row(const TAutoDetectDevPara &row, const QList<TIniDevice> &iniDevices,
                                           const QString &language, const TRowTimeouts &timeouts);

// The configuration window's record for the toolbar (no logger): the logger's default link with its
// description's picture, or an empty record when no description of the logger is loaded.
TAutoDetectDevPara OfflineVkrRecord(const QList<TIniDevice> &iniDevices);
TConfigDeviceDetails ConfigDetails4Row(const TAutoDetectDevPara &record, const QList<TIniDevice> &iniDevices,
                                       const QString &language, const TRowTimeouts &timeouts);

// The local manual's file name for a row, empty when the row has none.
QString LocalManualFile(const TAutoDetectDevPara &row, const QList<TIniDevice> &iniDevices, const QString &language);
// The web manual's address for a row, empty when the row has none.
QString WebManualAddress(const TAutoDetectDevPara &row, const QList<TIniDevice> &iniDevices,
                         const QString &language);

// The three sample answers of the test button, as the reader thread delivers answers.
QList<QByteArray> SampleResultTexts();

// The text block of the properties column, lines ended by CR LF; the port settings only for a
// serial search.
QString PropertiesText(const TAutoDetectDevPara &row, bool bComInterface, bool bWithTT = true);
