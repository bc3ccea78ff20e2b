#pragma once
#include "core/ErrorCodes.h"
#include "core/TypesUnit.h"
#include "devicefiles/IniDevice.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

// The loaded device descriptions and the folders they come from. The main window owns one; every
// other holder refers to an entry by its position, since appending may move the entries.
class TIniDeviceList
{
public:
    // The application-data folder of the program: the user's data folder + "/VAREK Zento/VarekDeviceUtility".
    static QString DefaultAppDataPath();

    TIniDeviceList();

    QString AppDataPath() const { return m_appDataPath; }
    void SetAppDataPath(const QString &path) { m_appDataPath = path; }
    // The folder of the executable unless set otherwise.
    QString ProgramPath() const { return m_programPath; }
    void SetProgramPath(const QString &path) { m_programPath = path; }
    // Used for "Password for CI" and "Password for FB" when a description lacks them.
    QString DefaultDevicePassword() const { return m_defaultPassword; }
    void SetDefaultDevicePassword(const QString &password) { m_defaultPassword = password; }

    QList<TIniDevice> &IniDevices() { return m_devices; }
    const QList<TIniDevice> &IniDevices() const { return m_devices; }
    // Position of the first entry whose article number matches; -1 when none.
    int FindByArticleNumber(const QString &sArtNo) const;

    // Scans "*.ini" of the program folder and then of the application-data folder (each in file
    // name order) and appends every description found. Empties the error log first. Always 0.
    int32_t ReadDevCfgByIniFiles();

    // Reads one description into *pIniDevice, or into a new entry when it is null. A file that
    // lacks the program section or one of its four required keys leaves the record untouched.
    int32_t ReadDevCfgByIniFile(const QString &sFilePath, const QString &sFName, bool bDelErrFile,
                                TIniDevice *pIniDevice, const QString &sIniName);

    // Writes the program section and the interpreter part in one go through a temporary file.
    // 0 on success (also for a null record), ERROR_DEVICE_INI_LIST_TOO_LONG or
    // ERROR_DEVICE_INI_WRITE_FAILED with a message in *sError; the file is then left as it was.
    int32_t WriteDevCfg2IniFile(const TIniDevice *pLocIniDev, const QString &sFilename,
                                QString *sError = nullptr) const;

    // True when a loaded description has a matching article number or the same file name.
    bool CheckIniDevices(const TIniDevice &IniDevice) const;

    // One line per entry, "article number (name)", so that line n stands for entry n.
    void LoadSubDevTypeList4Vkr(QStringList &SubTypes) const;

    // Appends one entry (separator, description, empty line, text) to the error log.
    void Write2ErrorLogFile(const QString &sStr, const QString &sDescription) const;

private:
    void readProgramSection(const class TMemIniFile &ini, TIniDevice &device) const;

    QString m_appDataPath;
    QString m_programPath;
    QString m_defaultPassword = QStringLiteral("861");
    QList<TIniDevice> m_devices;
};
