#pragma once
// The pure rules of the logger's firmware transfer: the download's command list with its escaped
// chunks, size and CRC, the numbers of its answers, and the text of a firmware read turned back
// into the lines of a hex file. The job engine runs them; they hold no link and no widget.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

// File bytes per data command of a download.
inline constexpr int VKR_FW_CHUNK_BYTES = 500;

inline constexpr const char *VKR_CMD_FW_SIZE_QUERY = "FW3";
inline constexpr const char *VKR_CMD_FW_READ_FIRST = "FW0";
inline constexpr const char *VKR_CMD_FW_READ_NEXT = "FW1";
inline constexpr const char *VKR_CMD_FW_BEGIN = "00FW BEGIN_FW";
inline constexpr const char *VKR_CMD_FW_DATA = "00FW DATA ";
inline constexpr const char *VKR_CMD_FW_SIZE = "00FW SIZE ";
inline constexpr const char *VKR_CMD_FW_CRC = "00FW CRC ";
// The logger's line end inside a firmware read, six literal characters.
inline constexpr const char *VKR_FW_LINE_END_MARK = "#0D#0A";

// The bytes that stand for CR, LF and blank inside a data command.
inline constexpr char VKR_FW_ESC_CR = 6;
inline constexpr char VKR_FW_ESC_LF = 7;
inline constexpr char VKR_FW_ESC_BLANK = 5;

struct TVkrFwDownloadCmds {
    QStringList cmds;  // Windows-1252 bytes as characters, one command each
    uint16_t crc = 0xFFFF;
    qint64 size = 0;
};

// CR, LF and blank of a chunk replaced by their escape bytes.
QByteArray VkrFwEscapeChunk(const QByteArray &raw);
// "KY" + code A, "00FW BEGIN_FW", one "00FW DATA " per chunk of at most 500 bytes,
// "00FW SIZE " + the file's size and "00FW CRC " + CRC-16 chained over the raw chunks.
TVkrFwDownloadCmds BuildVkrFwDownloadCmds(const QByteArray &file, const QString &accessCodeA);

// The read's progress maximum from the answer to "FW3": its number, 1000 when it is none.
int VkrFwReadSizeFromAnswer(const QByteArray &paraRes);
// A download answer's value: its number, -1 when it is none.
int VkrFwAnswerValue(const QByteArray &paraRes);
// A piece of a firmware read as it joins the text: one leading blank dropped.
QString VkrFwReadPiece(const QByteArray &paraRes);

// The read text with its line-end marks as line breaks ("\n"), as the window shows it after saving.
QString VkrFwTextWithLineBreaks(const QString &text);
// The lines of that text as the file holds them (each to be ended by CR LF); a break at the very
// end closes the last line and starts no empty one.
QList<QByteArray> VkrFwHexFileLines(const QString &textWithLineBreaks);
