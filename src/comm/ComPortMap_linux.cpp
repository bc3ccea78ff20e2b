/*
 * Decides from the file system alone whether a path is a serial device.
 */
#include "comm/ComPortMap.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <sys/stat.h>

namespace {

// The kernel registers ttyS0-ttyS31 whether or not a UART sits behind them; type 0 means none.
bool IsRealUart(const QString &devicePath)
{
    static const QRegularExpression pattern(QStringLiteral("^/dev/(ttyS[0-9]+)$"));
    const QRegularExpressionMatch match = pattern.match(devicePath);
    // Other device names pass, as only ttyS entries exist without hardware.
    if (!match.hasMatch())
        return true;
    QFile type(QStringLiteral("/sys/class/tty/%1/type").arg(match.captured(1)));
    // An unreadable type does not rule the port out.
    if (!type.open(QIODevice::ReadOnly))
        return true;
    return type.readAll().trimmed() != "0";
}

}  // namespace

bool IsSerialDevicePath(const QString &path)
{
    struct stat info {};
    if (stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISCHR(info.st_mode))
        return false;
    // Links are resolved first, so an alias of a ttyS port is tested too.
    return IsRealUart(QFileInfo(path).canonicalFilePath());
}
