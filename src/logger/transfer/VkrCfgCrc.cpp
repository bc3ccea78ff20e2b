/*
 * Works out the CRC and length of the configuration text and formats them for the labels of the
 * text page. Page text is turned into Windows-1252 bytes before the CRC runs, so both overloads
 * agree on the same content. VkrCfgLinesToPage goes the other way, from stored bytes to page
 * characters.
 */
#include "logger/transfer/VkrCfgCrc.h"

#include "comm/Crc16.h"
#include "core/Win1252.h"
#include "logger/transfer/ConfigWindowText.h"

#include <QCoreApplication>

// Line breaks leave no trace in the value: "AB", "C" and "A", "BC" give the same CRC. An empty
// list gives CRC_16_START_VALUE.
uint16_t VkrCfgTextCrc(const QList<QByteArray> &lines)
{
    uint16_t crc = CRC_16_START_VALUE;
    for (const QByteArray &line : lines)
        crc = CRC_16(crc, line);
    return crc;
}

uint16_t VkrCfgTextCrc(const QStringList &lines)
{
    return VkrCfgTextCrc(VkrCfgPageToLines(lines));
}

// The lines "ab" and "c" count 3 + 2 = 5.
qsizetype VkrCfgTextLength(const QStringList &lines)
{
    qsizetype length = 0;
    for (const QString &line : lines)
        length += line.size() + 1;
    return length;
}

namespace {

QString CrcLabel(const QString &prefix, uint16_t crc)
{
    // Four hex digits with leading zeros: 2623 shows as "2623 (0x0A3F)". toUpper covers the digits
    // only, so the "x" stays small.
    return prefix + QString::number(crc) + QStringLiteral(" (0x") +
           QStringLiteral("%1").arg(crc, 4, 16, QLatin1Char('0')).toUpper() + QLatin1Char(')');
}

}  // namespace

QString VkrCfgLengthLabelText(qsizetype length)
{
    return ConfigWindowText(kVkrCfgLengthLabel) + QString::number(length) + QStringLiteral(" Byte(s)");
}

QString VkrCfgCrcPcLabelText(uint16_t crc)
{
    return CrcLabel(ConfigWindowText(kVkrCfgCrcPcLabel), crc);
}

QString VkrCfgCrcLoggerLabelText(uint16_t crc)
{
    return CrcLabel(ConfigWindowText(kVkrCfgCrcLoggerLabel), crc);
}

QStringList VkrCfgLinesToPage(const QList<QByteArray> &lines)
{
    QStringList page;
    page.reserve(lines.size());
    for (const QByteArray &line : lines)
        page << Win1252::toUnicode(line);
    return page;
}

QList<QByteArray> VkrCfgPageToLines(const QStringList &page)
{
    QList<QByteArray> lines;
    lines.reserve(page.size());
    for (const QString &line : page)
        lines << Win1252::fromUnicode(line);
    return lines;
}
