#pragma once
// The pure rules of the configuration transfer with the logger: the write's command list with its
// blocks and CRC, the firmware check, the answers of "LC0" and "LC READ CRC CFG", and the status
// reply as grid rows. The job engine runs them; they hold no link and no widget.

#include "interpreter/InterpreterSettings.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// Block text of one write command, by link kind.
inline constexpr int VKR_CFG_WRITE_BLOCK_SOCKET = 150;
inline constexpr int VKR_CFG_WRITE_BLOCK_SERIAL = 450;
// Lowest logger firmware that takes a configuration write (6.05).
inline constexpr int VKR_CFG_WRITE_MIN_FW = 605;
// Line separator inside the logger's configuration blocks.
inline constexpr char VKR_CFG_LINE_SEPARATOR = 6;

inline constexpr const char *VKR_CMD_STATUS = "LL";
inline constexpr const char *VKR_CMD_CFG_SIZE = "LC0";
inline constexpr const char *VKR_CMD_CFG_FIRST = "LC1";
inline constexpr const char *VKR_CMD_CFG_NEXT = "LC2";
inline constexpr const char *VKR_CMD_CFG_BEGIN = "LC BEGIN CFG";
inline constexpr const char *VKR_CMD_CFG_END = "LC END CFG ";
inline constexpr const char *VKR_CMD_CFG_READ_CRC = "LC READ CRC CFG";
inline constexpr const char *VKR_CMD_UNLOCK = "KY";
inline constexpr const char *VKR_CMD_LOCK = "KY0";
inline constexpr const char *VKR_CMD_PROBE = "99SV";

struct TVkrCfgWriteCmds {
    QStringList cmds;  // Windows-1252 bytes as characters, one command each
    uint16_t crc = 0xFFFF;
};

// "KY" + code A, "LC BEGIN CFG", the blocks, "LC END CFG " + CRC, "KY0", and then the CRC read
// back, so that a rejected write shows. A block starts as "LC " + a line; each next line is
// appended after byte 6, and a block longer than blockSize is closed by byte 6. An unfinished
// last block goes as it is.
TVkrCfgWriteCmds BuildVkrCfgWriteCmds(const QList<QByteArray> &lines, int blockSize, const QString &accessCodeA);

// "6.05" gives 605: the first "." removed and the rest read as a decimal number; -1 otherwise.
int Get_VKR_FW_Ver(const QString &version);
QString VkrFwTooOldText(const QString &version);

// Bar maximum from the answer to "LC0": its number, 1 when it is none.
int VkrCfgSizeFromAnswer(const QByteArray &paraRes);
// The logger's CRC from the answer to "LC READ CRC CFG": the low 16 bits of the number, 65535 for
// an answer that is not one.
uint16_t VkrLoggerCrcFromAnswer(const QByteArray &paraRes);
// "12345 (0x3039)".
QString VkrCrcText(uint16_t crc);

// One row of the status grid.
struct TVkrStatusRow {
    QString sKey;
    QString sValue;
    bool operator==(const TVkrStatusRow &) const = default;
};
// Key and value pairs of the decoded status, trimmed; a last key without value keeps an empty one.
QList<TVkrStatusRow> VkrStatusRows(const QStringList &slLoggerStatus);
// "Datalogger-VKR (HW-ID=" + value + ")" for the last "HW-ID" row; none without one.
std::optional<QString> VkrStatusSourceCaption(const QList<TVkrStatusRow> &rows);
// Storing is on ("gestartet"/"started") or off by the last "Speicherung"/"Storage" row.
std::optional<bool> VkrStatusStoringStarted(const QList<TVkrStatusRow> &rows);
// The value of the last row keyed exactly "GUID", empty without one.
QString Cmd_LL_Get_VKR_GUID(const QList<TVkrStatusRow> &rows);

// The serial interface text of the found logger's link: six fields, each followed by ",".
struct TAutoDetectDevPara;
QString VkrLinkInterfaceText(const TAutoDetectDevPara &dev);
// The read timeout raised, when needed, to what one live-value answer takes at the link's rate.
int32_t VkrLiveValueReadTimeout(const TInterpreterSettings &settings, const QString &sBaudrate);

// The logger's own settings for a logger without a matching device description.
TInterpreterSettings VkrDefaultLoggerSettings();
