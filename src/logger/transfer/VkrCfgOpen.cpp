/*
 * Loads a configuration file into a fresh result without touching the caller's copies. A chosen
 * file and the factory file share LoadVkrCfg and differ in the repair of telegram units and in how
 * a missing file is reported. The bytes are read once and feed the section check, the reader and
 * the text page. The caller takes over the result only when bLoaded is set.
 */
#include "logger/transfer/VkrCfgOpen.h"

#include "core/Win1252.h"
#include "logger/model/TConfigState.h"
#include "logger/model/VkrCfgReader.h"
#include "logger/transfer/VkrCfgCrc.h"
#include "logger/transfer/VkrCfgFiles.h"
#include "logger/model/VkrDescHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

enum class Repair { TeleInputUnits, None };

constexpr const char *kGenSettSection = "GenSett";

TVkrOpenResult Rejected()
{
    TVkrOpenResult result;
    result.sMessage = QString::fromUtf8(VKR_MSG_FAULTY_ENTRIES);
    return result;
}

TVkrOpenResult LoadVkrCfg(const QString &path, Repair repair, const TVkrConfig &loggerCopy,
                          const std::optional<QString> &loggerGuid)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Rejected();
    const QByteArray bytes = file.readAll();
    // readAll returns what it got even when reading breaks off, so only the error state shows that
    // the bytes are incomplete.
    if (file.error() != QFileDevice::NoError)
        return Rejected();
    QStringList sections = VkrCfgSectionNames(bytes);
    // Looked up before Check_Vkr_Sections_Cfg receives the list, so the flag describes the
    // sections as found in the file.
    const bool bWithoutGenSett = !sections.contains(QLatin1String(kGenSettSection));
    if (!Check_Vkr_Sections_Cfg(sections))
        return Rejected();
    // Read into a copy: a failed read leaves the window's copies as they were. Opening clears the
    // two lists only; a file without [GenSett] keeps the general settings.
    TVkrConfig cfg = loggerCopy;
    DeInitDevDescList(cfg.devices);
    DeInitChDescList(cfg.channels);
    if (GetDevChaDescListsFromIniString(&cfg.devices, &cfg.channels, bytes, cfg.genSett) != 0)
        return Rejected();
    if (repair == Repair::TeleInputUnits)
        AdjTeleInpUnit(cfg.channels);
    TVkrOpenResult result;
    result.bLoaded = true;
    result.bWithoutGenSett = bWithoutGenSett;
    result.config = cfg;
    // The page comes from the file's bytes, not from the configuration. A repaired telegram unit
    // therefore changes neither the page nor its CRC and length.
    result.page = VkrCfgFileLines(bytes);
    result.wCRC_PC = VkrCfgTextCrc(result.page);
    result.iLength = VkrCfgTextLength(result.page);
    // Without a logger GUID there is nothing to compare. A difference is only a notice: the
    // configuration stays loaded.
    if (loggerGuid && *loggerGuid != GetCfgGuid(&cfg.genSett))
        result.sMessage = QString::fromUtf8(VKR_MSG_GUID_DIFFERS);
    return result;
}

}  // namespace

QStringList VkrCfgFileLines(const QByteArray &bytes)
{
    QStringList lines;
    qsizetype start = 0;
    // "a", CR LF, LF, "b" gives "a", "" and "b". A line end at the very end of the file adds no
    // empty line.
    while (start < bytes.size()) {
        qsizetype end = start;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        lines << Win1252::toUnicode(bytes.mid(start, end - start));
        // Steps over the CR of a CR LF pair, which would otherwise count as two line ends.
        if (end < bytes.size() && bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
    return lines;
}

TVkrOpenResult OpenVkrCfgFile(const QString &path, const TVkrConfig &loggerCopy,
                              const std::optional<QString> &loggerGuid)
{
    if (!QFileInfo::exists(path))
        return {};
    return LoadVkrCfg(path, Repair::TeleInputUnits, loggerCopy, loggerGuid);
}

TVkrOpenResult LoadFactoryVkrCfg(const QString &execPath, const TVkrConfig &loggerCopy,
                                 const std::optional<QString> &loggerGuid)
{
    // There is no existence check here, so a missing factory file fails at opening and gives the
    // faulty-entries message.
    return LoadVkrCfg(QDir(execPath).filePath(QLatin1String(VKR_FACTORY_CFG_FILE_NAME)), Repair::None, loggerCopy,
                      loggerGuid);
}
