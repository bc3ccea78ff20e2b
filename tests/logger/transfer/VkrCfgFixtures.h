#pragma once
// Small builders of logger configurations for the configuration text tests.

#include "logger/model/TVkrConfig.h"
#include "logger/transfer/VkrCfgWriter.h"

#include <QByteArray>
#include <QDateTime>
#include <QProcess>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cstring>

template <std::size_t N>
void SetBytes(std::array<uint8_t, N> &field, const QByteArray &bytes)
{
    field.fill(0);
    std::copy_n(bytes.constData(), std::min<std::size_t>(N, static_cast<std::size_t>(bytes.size())), field.begin());
}

// A used channel on the logger itself, archived at the given storing interval.
inline ChannelDesc_t MeanChannel(int storeInt, uint8_t archIndex = 1)
{
    ChannelDesc_t ch;
    ch.uChType = enChType_MEAN;
    ch.uDevDescIndex = 0;
    ch.uCalcInt = static_cast<uint8_t>(storeInt);
    ch.uArchiving = 1;
    ch.uActive = 1;
    ch.uArchIndex = archIndex;
    return ch;
}

inline ChannelDesc_t DerivedChannel(uint8_t type, uint8_t base, int storeInt)
{
    ChannelDesc_t ch = MeanChannel(storeInt);
    ch.uChType = type;
    ch.uChDescIndex = base;
    return ch;
}

inline DeviceDesc_t LoggerDevice()
{
    DeviceDesc_t dev;
    dev.uDevType = enDevType_UNIVERSALLOGGER;
    dev.uComPortNo = COM_NONE;
    return dev;
}

inline TLocalClock FixedClock(const QDateTime &t)
{
    return [t] { return t; };
}

inline QDateTime March1st2026(int h = 14, int m = 5, int s = 33)
{
    return QDateTime(QDate(2026, 3, 1), QTime(h, m, s));
}

// The value of the first line "key=..." after the section line.
inline QByteArray ValueOf(const TVkrCfgLines &lines, const QByteArray &section, const QByteArray &key)
{
    const qsizetype start = lines.indexOf('[' + section + ']');
    if (start < 0)
        return "<no section>";
    for (qsizetype i = start + 1; i < lines.size() && !lines[i].startsWith('['); ++i)
        if (lines[i].startsWith(key + '='))
            return lines[i].mid(key.size() + 1);
    return "<no key>";
}

// CRC-16/MODBUS of the file's bytes with every CR and LF removed, computed by python3-crcmod.
inline int IndependentCrcOfFileWithoutLineEnds(const QString &path)
{
    QProcess py;
    py.start(QStringLiteral("/usr/bin/python3"),
             {QStringLiteral("-c"),
              QStringLiteral("import sys, crcmod.predefined as p\n"
                             "d = open(sys.argv[1], 'rb').read().replace(b'\\r', b'').replace(b'\\n', b'')\n"
                             "print(p.mkCrcFun('modbus')(d))"),
              path});
    if (!py.waitForFinished(30000) || py.exitCode() != 0)
        return -1;
    return py.readAllStandardOutput().trimmed().toInt();
}
