#pragma once
// What online mode reads from the logger, decoded without widgets: the channel frame of "00TF100"
// (the time, then index, name, raw value and value with status for each channel, each field ended
// by ";", between STX and ETX) and the traffic blocks of "00LL32"/"00LL35" ("BEGIN" ... "END"
// after "RESET", one CR LF ended line per column).

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

struct TVkrOmChannelRow {
    // The grid's columns: channel index, channel name, raw value, value, status.
    QStringList cells;
    // The channel's status bits, when its value field carried a status in brackets.
    std::optional<uint32_t> status;
};

struct TVkrOmFrame {
    QString sTime;
    QList<TVkrOmChannelRow> rows;
};

inline constexpr int VKR_OM_DATA_COLS = 5;
inline constexpr int VKR_OM_COM_COLS = 7;

// The fields between the first STX and the first ETX after it, each ended by ";" (a last piece
// without one is dropped); none without such a frame.
QStringList VkrOmFrameFields(const QString &answer);
// The channel frame of an answer; none when its field count does not fit 1 + 4 x channels.
std::optional<TVkrOmFrame> VkrOmDecodeFrame(const QString &answer);
// A status of at least 6 characters, whose characters from the third on are hexadecimal, gets the
// texts of its bits appended in brackets; returns the bits (0 for a shorter status, left as it is).
uint32_t Add_VKR_StatusText(QString &status);
// The lines of one traffic block: a leading CR LF skipped, every CR LF ended line (a last one
// without is dropped), "Time:" taken from the first and the third line.
QStringList Decode_Single_COM_Data(const QString &block);
// A time text "100ms" as a number; 0 when it is none.
int32_t VKR_OM_GetTime(QString text);
// The rows of a traffic answer, one per block with lines: its lines, then the time from its start
// (first line) to its end (third line) as "<n>ms". Nothing without "RESET".
QList<QStringList> Decode_OM_COM_Data(const QString &answer);
