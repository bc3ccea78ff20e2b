#pragma once
// Length and CRC-16 of the configuration text as the text page shows them. The CRC runs over the
// Windows-1252 bytes of every line without its line end, one running value from the first line to
// the last; the logger computes the same over the text it stores.

#include <QByteArray>
#include <QtGlobal>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

uint16_t VkrCfgTextCrc(const QStringList &lines);
uint16_t VkrCfgTextCrc(const QList<QByteArray> &lines);
// Characters of every line plus one separator per line.
qsizetype VkrCfgTextLength(const QStringList &lines);

// The labels' captions before their values.
inline constexpr const char *kVkrCfgLengthLabel = QT_TRANSLATE_NOOP("TConfig_Form", "Länge der INI-Datei: ");
inline constexpr const char *kVkrCfgCrcPcLabel = QT_TRANSLATE_NOOP("TConfig_Form", "CRC der INI-Datei: ");
inline constexpr const char *kVkrCfgCrcLoggerLabel = QT_TRANSLATE_NOOP("TConfig_Form", "CRC der INI-Datei (Logger): ");
QString VkrCfgLengthLabelText(qsizetype length);
QString VkrCfgCrcPcLabelText(uint16_t crc);
QString VkrCfgCrcLoggerLabelText(uint16_t crc);

// The text page holds characters; files and the logger hold Windows-1252 bytes.
QStringList VkrCfgLinesToPage(const QList<QByteArray> &lines);
QList<QByteArray> VkrCfgPageToLines(const QStringList &page);
