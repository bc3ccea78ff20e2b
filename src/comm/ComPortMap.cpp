/*
 * Turns a COM number into a device path and tells whether a serial device stands behind it. The
 * first source that knows the number wins. The overrides from the settings are shared between
 * threads under a mutex and replaced as a whole, while the environment variable is parsed anew at
 * each lookup.
 */
#include "comm/ComPortMap.h"

#include "core/TMemIniFile.h"

#include <QRegularExpression>
#include <QStringList>
#include <mutex>

namespace {

struct DefaultRange
{
    int firstPort;
    int lastPort;
    const char *prefix;
};

constexpr DefaultRange kDefaultRanges[] = {
    {1, 32, "/dev/ttyS"},
    {33, 64, "/dev/ttyUSB"},
    {65, 96, "/dev/ttyACM"},
};

std::mutex g_iniMutex;
QMap<int, QString> g_iniOverrides;

// Gives 0 for anything that is not a usable port key. Case and outer blanks do not matter: " com7
// " gives 7, COM102 gives 0.
int PortNumberOfKey(const QString &key)
{
    // Three digits at most, so the conversion to int cannot overflow.
    static const QRegularExpression pattern(QStringLiteral("^COM([0-9]{1,3})$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(key.trimmed());
    if (!match.hasMatch())
        return 0;
    const int portNo = match.captured(1).toInt();
    return portNo >= 1 && portNo <= kHighestComPort ? portNo : 0;
}

}  // namespace

QMap<int, QString> ParseComPortOverrides(const QString &text)
{
    QMap<int, QString> result;
    for (const QString &entry : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // Only the first "=" separates, so a path may contain more of them.
        const qsizetype eq = entry.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const int portNo = PortNumberOfKey(entry.left(eq));
        const QString path = entry.mid(eq + 1).trimmed();
        // For a number named twice the later entry wins.
        if (portNo != 0 && !path.isEmpty())
            result.insert(portNo, path);
    }
    return result;
}

void SetComPortOverrides(const QMap<int, QString> &overrides)
{
    std::lock_guard lock(g_iniMutex);
    g_iniOverrides = overrides;
}

void LoadComPortOverrides(const TMemIniFile &ini)
{
    const QString section = QString::fromLatin1(kComPortsIniSection);
    // Built in full before it is stored, so no lookup sees half a set. A missing or empty section
    // clears the earlier overrides.
    QMap<int, QString> overrides;
    for (const QString &key : ini.ReadSection(section)) {
        const int portNo = PortNumberOfKey(key);
        const QString path = ini.ReadString(section, key, QString()).trimmed();
        if (portNo != 0 && !path.isEmpty())
            overrides.insert(portNo, path);
    }
    SetComPortOverrides(overrides);
}

QString DefaultComPortPath(int portNo)
{
    // Device numbers start at 0 in each range: COM35 lies in the second, 35 - 33 = 2, hence
    // /dev/ttyUSB2.
    for (const DefaultRange &range : kDefaultRanges)
        if (portNo >= range.firstPort && portNo <= range.lastPort)
            return QString::fromLatin1(range.prefix) + QString::number(portNo - range.firstPort);
    return {};
}

QString ComPortDevicePath(int portNo)
{
    if (portNo < 1 || portNo > kHighestComPort)
        return {};
    const QMap<int, QString> fromEnv = ParseComPortOverrides(qEnvironmentVariable(kComPortsEnvVar));
    if (const auto it = fromEnv.constFind(portNo); it != fromEnv.cend())
        return *it;
    {
        // The path is copied out while the lock is held, as another thread may replace the map
        // right after.
        std::lock_guard lock(g_iniMutex);
        if (const auto it = g_iniOverrides.constFind(portNo); it != g_iniOverrides.cend())
            return *it;
    }
    return DefaultComPortPath(portNo);
}

bool ComPortExists(int portNo)
{
    const QString path = ComPortDevicePath(portNo);
    return !path.isEmpty() && IsSerialDevicePath(path);
}
