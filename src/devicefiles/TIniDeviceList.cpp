/*
 * Loads device descriptions from INI files into a list and writes a single description back to a
 * file. A scan gathers file names from the program folder and the application-data folder, and
 * each file that passes a gate on its required keys gets an entry. The entry's general fields come
 * from one key table, its picture from a JPEG beside the file, and its device parameters from
 * DeviceIni. The gate, the reader and the writer share that table, so a key added there takes
 * effect in all three.
 */
#include "devicefiles/TIniDeviceList.h"

#include "core/SharedHelpers.h"
#include "core/TMemIniFile.h"
#include "devicefiles/DeviceIni.h"
#include "devicefiles/DeviceIniLists.h"
#include "devicefiles/TErrorLogFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QStandardPaths>

#include <array>

namespace {

const QString kProgramSection = QStringLiteral("VarekDeviceUtility");

// A missing optional key takes its default; the password keys take the configured password.
enum class Default { Required, Empty, Unknown, Password, MinSV, DisableCI, Baudrate };

// Ties one INI key to the TIniDevice field that holds its text. The member pointer lets reading
// and writing loop over the table instead of naming each field.
struct ProgramKey
{
    const char *key;
    QString TIniDevice::*field;
    Default whenMissing;
};

// Reader's and writer's order.
constexpr std::array<ProgramKey, 18> kProgramKeys = {{
    {"Name", &TIniDevice::sName, Default::Required},
    {"Varek article number", &TIniDevice::sArtNo, Default::Required},
    {"Picture", &TIniDevice::sPicture, Default::Required},
    {"Password for CI", &TIniDevice::sPW4CI, Default::Password},
    {"Min SV for CI", &TIniDevice::sMinSV4CI, Default::MinSV},
    {"Command for save parameters", &TIniDevice::sCmd4SavePara, Default::Empty},
    {"Command value for save parameters", &TIniDevice::sCmdValue4SavePara, Default::Empty},
    {"Disable change of interpreter", &TIniDevice::sDisableCI, Default::DisableCI},
    {"User manual german", &TIniDevice::sUserManual_DEU, Default::Unknown},
    {"WEB User manual german", &TIniDevice::sUserManualWeb_DEU, Default::Unknown},
    {"User manual english", &TIniDevice::sUserManual_ENG, Default::Unknown},
    {"WEB User manual english", &TIniDevice::sUserManualWeb_ENG, Default::Unknown},
    {"Firmware file extension", &TIniDevice::sFW_File_Extension, Default::Empty},
    {"Password for FB", &TIniDevice::sPW4FB, Default::Password},
    {"Baudrate for bootloader", &TIniDevice::sBaudrate4Bootloader, Default::Baudrate},
    {"Reset sequence (VAREK)", &TIniDevice::sResetSeq_VAREK, Default::Empty},
    {"Reset sequence (MODBUS-RTU)", &TIniDevice::sResetSeq_MODBUS_RTU, Default::Empty},
    {"FileVersion", &TIniDevice::sFileVersion, Default::Required},
}};

// Files of the two folders that are never descriptions; compared exactly.
constexpr std::array<const char *, 3> kExcludedNames = {
    "VarekDeviceUtility_SurfaceCfg.ini", "KUVO HygroThermo_x_xxxx_xx_xxx.ini", "x_xxxx_xx_xxx_KUVO HygroThermo.ini"};

bool isExcluded(const QString &name)
{
    for (const char *excluded : kExcludedNames) {
        if (name == QLatin1String(excluded))
            return true;
    }
    return false;
}

// Tests only that the section and the Required keys exist, not what they contain; a key with an
// empty value passes. The Required rows are name, article number, picture and file version.
bool passesGate(const TMemIniFile &ini)
{
    if (!ini.SectionExists(kProgramSection))
        return false;
    for (const ProgramKey &row : kProgramKeys) {
        if (row.whenMissing == Default::Required && !ini.ValueExists(kProgramSection, QLatin1String(row.key)))
            return false;
    }
    return true;
}

struct ScanFile
{
    QString folder;
    QString name;
};

void listDescriptions(const QString &folder, QList<ScanFile> &files)
{
    // An empty path would make QDir list the current working directory. The program path is empty
    // when the list is built without an application object.
    if (folder.isEmpty())
        return;
    const QDir dir(folder);
    const QStringList names =
        dir.entryList({QStringLiteral("*.ini")}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QString &name : names) {
        if (!isExcluded(name))
            files.append({dir.path(), name});
    }
}

}  // namespace

QString TIniDeviceList::DefaultAppDataPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
           + QStringLiteral("/VAREK Zento/VarekDeviceUtility");
}

// applicationDirPath needs an existing QCoreApplication, so without one the program path stays
// empty and the scan skips that folder.
TIniDeviceList::TIniDeviceList()
    : m_appDataPath(DefaultAppDataPath())
    , m_programPath(QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString())
{
}

int TIniDeviceList::FindByArticleNumber(const QString &sArtNo) const
{
    return FindIniDeviceByArtNo(m_devices, sArtNo);
}

int32_t TIniDeviceList::ReadDevCfgByIniFiles()
{
    // A fresh log per scan, so it shows this run's problems only.
    TErrorLogFile(m_appDataPath).Clear();
    QList<ScanFile> files;
    // The program folder comes first and each folder is sorted by name, which fixes the order of
    // the entries. They are appended to whatever the list already holds.
    listDescriptions(m_programPath, files);
    listDescriptions(m_appDataPath, files);
    // The null device pointer asks for a new list entry per file. A file that fails the gate adds
    // none, and the scan goes on with the next.
    for (const ScanFile &file : files)
        ReadDevCfgByIniFile(file.folder, QDir(file.folder).filePath(file.name), false, nullptr, file.name);
    return 0;
}

// Expects a file that passed the gate, so the empty fallback of the Required rows is not needed
// there. A file without "Baudrate for bootloader", for example, yields "9600". Values are cut by
// CutText255 before they reach the field.
void TIniDeviceList::readProgramSection(const TMemIniFile &ini, TIniDevice &device) const
{
    for (const ProgramKey &row : kProgramKeys) {
        QString fallback;
        switch (row.whenMissing) {
        case Default::Required:
        case Default::Empty: break;
        case Default::Unknown: fallback = QStringLiteral("???"); break;
        case Default::Password: fallback = m_defaultPassword; break;
        case Default::MinSV: fallback = QStringLiteral("-1"); break;
        case Default::DisableCI: fallback = QStringLiteral("1"); break;
        case Default::Baudrate: fallback = QStringLiteral("9600"); break;
        }
        device.*row.field = CutText255(ini.ReadString(kProgramSection, QLatin1String(row.key), fallback));
    }
}

int32_t TIniDeviceList::ReadDevCfgByIniFile(const QString &sFilePath, const QString &sFName, bool bDelErrFile,
                                            TIniDevice *pIniDevice, const QString &sIniName)
{
    const TMemIniFile ini(sFName);
    // Checked before an entry is appended, so a rejected file leaves no half-filled one behind.
    // The result is 0 here as well, so the return value does not tell whether a description was
    // loaded.
    if (!passesGate(ini))
        return 0;
    if (!pIniDevice) {
        m_devices.append(TIniDevice{});
        m_devices.last().sIniFilename = CutText255(sIniName);
        // The pointer is taken after the append because growing the list can move its elements. It
        // holds only as long as nothing else is appended.
        pIniDevice = &m_devices.last();
    }
    readProgramSection(ini, *pIniDevice);

    const QFileInfo picture(QDir(sFilePath).filePath(pIniDevice->sPicture));
    // With an empty picture name the path would be the folder itself, hence the test for a name
    // and for a regular file. The format is fixed to JPEG, whatever the file's extension says.
    if (!pIniDevice->sPicture.isEmpty() && picture.isFile()) {
        // A picture that does not decode leaves the entry without one.
        auto image = std::make_shared<QImage>();
        if (image->load(picture.filePath(), "JPEG"))
            pIniDevice->JpegPicture = std::move(image);
    }

    DeviceIni::ReadDeviceINI(ini, sFName, pIniDevice->DevicePara, bDelErrFile, TErrorLogFile(m_appDataPath));
    // Works on the interpreter settings inside the parameters that the reader was just given, so
    // it has to follow that call.
    DeviceIniLists::SetLiveValueSettings(pIniDevice->DevicePara.InterpreterSettings);
    return 0;
}

int32_t TIniDeviceList::WriteDevCfg2IniFile(const TIniDevice *pLocIniDev, const QString &sFilename,
                                            QString *sError) const
{
    if (!pLocIniDev)
        return 0;
    // List limits are checked before the file is even opened, so a description that is too long
    // leaves an existing file as it was. The error text is optional; the code is returned either
    // way.
    const QString tooLong = DeviceIniLists::CheckListLimits(pLocIniDev->DevicePara.InterpreterSettings);
    if (!tooLong.isEmpty()) {
        if (sError)
            *sError = tooLong;
        return ERROR_DEVICE_INI_LIST_TOO_LONG;
    }
    // The current content is kept around the keys written here, so it must have been read.
    TMemIniFile ini(sFilename);
    if (!ini.ReadOk()) {
        if (sError)
            *sError = QStringLiteral("Die Datei %1 kann nicht gelesen werden!").arg(sFilename);
        return ERROR_DEVICE_INI_WRITE_FAILED;
    }
    // Writes every row of the table, including the Required ones that passesGate looks for when
    // the file is scanned later.
    for (const ProgramKey &row : kProgramKeys)
        ini.WriteString(kProgramSection, QLatin1String(row.key), pLocIniDev->*row.field);
    DeviceIni::WriteDeviceINI(ini, pLocIniDev->DevicePara);
    QString failure;
    // A failure at this step gets the same code as an unreadable file; only the text in sError
    // tells the two apart.
    if (!ini.UpdateFile(&failure)) {
        if (sError)
            *sError = QStringLiteral("Die Datei %1 kann nicht geschrieben werden: %2").arg(sFilename, failure);
        return ERROR_DEVICE_INI_WRITE_FAILED;
    }
    return 0;
}

// True as soon as one entry matches by article number or by file name; either is enough. File
// names are compared exactly, including case, and two empty ones count as equal.
bool TIniDeviceList::CheckIniDevices(const TIniDevice &IniDevice) const
{
    for (const TIniDevice &entry : m_devices) {
        if (CompareArticleNumbers(entry.sArtNo, IniDevice.sArtNo) == 1)
            return true;
        if (entry.sIniFilename == IniDevice.sIniFilename)
            return true;
    }
    return false;
}

// One text per entry in list order, such as "123 (Name)", so an index into SubTypes is also the
// position in the device list.
void TIniDeviceList::LoadSubDevTypeList4Vkr(QStringList &SubTypes) const
{
    SubTypes.clear();
    for (const TIniDevice &entry : m_devices)
        SubTypes.append(entry.sArtNo + QStringLiteral(" (") + entry.sName + QLatin1Char(')'));
}

// The success flag of the log is dropped, so callers do not learn of a failed write.
void TIniDeviceList::Write2ErrorLogFile(const QString &sStr, const QString &sDescription) const
{
    TErrorLogFile(m_appDataPath).Write2ErrorLogFile(sStr, sDescription);
}
