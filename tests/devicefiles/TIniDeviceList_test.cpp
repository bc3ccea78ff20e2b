/*
 * Tests the list that reads device descriptions from INI files in the program folder and then in
 * the application-data folder. A file must pass a gate before it becomes an entry; problems found
 * in accepted files go to an error log, which a full scan starts afresh. A single file can instead
 * be read into a record the caller supplies, leaving the list alone. Further tests cover the
 * lookups by article number and file name, where the order of the entries decides between
 * duplicates.
 */
#include "devicefiles/TIniDeviceList.h"

#include "devicefiles/DeviceFixtures.h"
#include "support/TempDir.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace DeviceFixtures;

namespace {

// The program folder and the application-data folder filled from tests/data/devicefiles.
struct ScanFolders
{
    // Declared before the list, so it is built first and destroyed last: the list's folders lie
    // inside it.
    TempDataHome home;
    TIniDeviceList list;
    ScanFolders()
    {
        list.SetProgramPath(home.file("program"));
        // The default path follows the user's data folder, which home has redirected by then, so
        // the scan does not touch the real one.
        list.SetAppDataPath(TIniDeviceList::DefaultAppDataPath());
        copyFolder(dataDir("program"), list.ProgramPath());
        copyFolder(dataDir("appdata"), list.AppDataPath());
        QImage picture(8, 4, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        // A real picture is made here, 8 by 4 pixels, and placed in the program folder alone; the
        // file after it has a picture's name but cannot be decoded.
        picture.save(list.ProgramPath() + "/windgeber.jpg", "JPEG");
        writeBytes(list.ProgramPath() + "/broken.jpg", "not a picture");
    }
    QString logPath() const { return list.AppDataPath() + "/VarekDeviceUtility_Error.txt"; }
};

QStringList fileNames(const TIniDeviceList &list)
{
    QStringList names;
    for (const TIniDevice &d : list.IniDevices())
        names.append(d.sIniFilename);
    return names;
}

}  // namespace

TEST(TIniDeviceList, AppDataFolderFollowsTheUsersDataFolder)
{
    TempDataHome home;
    EXPECT_EQ(TIniDeviceList::DefaultAppDataPath(), home.path() + "/VAREK Zento/VarekDeviceUtility");
}

TEST(TIniDeviceList, ScansProgramFolderThenAppDataFolderAndSkipsWhatIsNoDescription)
{
    ScanFolders f;
    // The result 0 is a status, not a count: five entries are loaded here, and empty folders give
    // 0 as well.
    EXPECT_EQ(f.list.ReadDevCfgByIniFiles(), 0);
    // Sorted by name per folder; templates and the settings file (exact name) left out; the program
    // INI and the file without "FileVersion" dropped by the gate.
    EXPECT_EQ(fileNames(f.list), QStringList({"ascii_sensor.ini", "varek_wind.ini", "varekdeviceutility_surfacecfg.ini",
                                              "modbus_rtu.ini", "varek_wind.ini"}));
    const QList<TIniDevice> &devices = f.list.IniDevices();
    EXPECT_EQ(devices[1].DevicePara.sName, "Windgeber Kompakt");
    EXPECT_EQ(devices[4].DevicePara.sName, "Windgeber Kompakt");

    // The same description in both folders: the program folder's entry wins a lookup.
    EXPECT_EQ(f.list.FindByArticleNumber("4.3351.00.000"), 1);
    // Entry 0 has the number 5.4103.2x.000, as the list of lines below shows; its x stands for any
    // digit, here the 7.
    EXPECT_EQ(f.list.FindByArticleNumber("5.4103.27.000"), 0);
    EXPECT_EQ(f.list.FindByArticleNumber("8.1234.10.000"), 3);
    EXPECT_EQ(f.list.FindByArticleNumber("9.9999.99.999"), -1);

    // Pictures: loaded beside the description; one that does not decode is skipped.
    ASSERT_TRUE(devices[1].JpegPicture);
    EXPECT_EQ(devices[1].JpegPicture->size(), QSize(8, 4));
    EXPECT_FALSE(devices[2].JpegPicture);
    // The same description as entry 1, but its folder holds no picture. It must stay without one
    // and not borrow the program folder's.
    EXPECT_FALSE(devices[4].JpegPicture);

    // The old line has to be gone afterwards: the call replaces the contents and does not append.
    QStringList lines = {"stale"};
    f.list.LoadSubDevTypeList4Vkr(lines);
    EXPECT_EQ(lines, QStringList({"5.4103.2x.000 (Niederschlagssensor ASCII)", "4.3351.00.000 (Windgeber Kompakt)",
                                  "2.1280.00.000 (Thermometer klein)", "8.1234.10.000 (Pyranometer MB)",
                                  "4.3351.00.000 (Windgeber Kompakt)"}));

    // Blocks only for the descriptions with problems; nothing for a file dropped by the gate.
    const QByteArray log = readBytes(f.logPath());
    // QByteArray::count also finds overlapping matches, so the result is 2 only if each of the two
    // separator lines is exactly 171 characters long.
    EXPECT_EQ(log.count(QByteArray(171, '=')), 2);
    EXPECT_TRUE(log.contains("ascii_sensor.ini\r\n\r\n"));
    EXPECT_TRUE(log.contains("varekdeviceutility_surfacecfg.ini\r\n\r\n"));
    EXPECT_FALSE(log.contains("no_fileversion"));
    EXPECT_FALSE(log.contains("varek_wind"));
}

TEST(TIniDeviceList, EveryScanStartsAFreshErrorLog)
{
    ScanFolders f;
    // The first file listed is not a description; the log of an earlier run must still go.
    writeIni(f.list.ProgramPath() + "/AAA_not_a_description.ini", "[Other]\nx=1\n");
    // Written after the folders are filled, so that the scan meets a log left by an earlier run.
    writeBytes(f.logPath(), "earlier run\r\n");
    f.list.ReadDevCfgByIniFiles();
    const QByteArray first = readBytes(f.logPath());
    EXPECT_FALSE(first.contains("earlier run"));
    EXPECT_TRUE(first.startsWith(QByteArray(171, '=')));

    // A new list object on the same folders must produce the identical log. If it appended, the
    // blocks would appear twice.
    TIniDeviceList second;
    second.SetProgramPath(f.list.ProgramPath());
    second.SetAppDataPath(f.list.AppDataPath());
    second.ReadDevCfgByIniFiles();
    EXPECT_EQ(readBytes(f.logPath()), first);
}

TEST(TIniDeviceList, EmptyOrMissingFoldersLoadNothing)
{
    TempDataHome home;
    TIniDeviceList list;
    list.SetProgramPath(home.file("missing"));
    list.SetAppDataPath(home.file("empty"));
    QDir().mkpath(list.AppDataPath());
    EXPECT_EQ(list.ReadDevCfgByIniFiles(), 0);
    EXPECT_TRUE(list.IniDevices().isEmpty());

    // A folder that cannot be listed counts as empty.
    const QString locked = home.file("locked");
    copyFolder(dataDir("appdata"), locked);
    // Without the read permission the folder cannot be listed, although it does contain
    // descriptions.
    QFile::setPermissions(locked, QFile::WriteOwner);
    list.SetProgramPath(locked);
    // Some users can list it all the same, so the empty result is demanded only where the listing
    // really fails.
    const bool listable = !QDir(locked).entryList(QDir::Files).isEmpty();
    EXPECT_EQ(list.ReadDevCfgByIniFiles(), 0);
    if (!listable) {
        EXPECT_TRUE(list.IniDevices().isEmpty());
    }
    // Full rights are given back so that the temporary folder can be cleaned up.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(TIniDeviceList, ImportReadsIntoTheCallersRecordOnlyWhenTheGatePasses)
{
    ScanFolders f;
    writeBytes(f.logPath(), "kept\r\n");
    TIniDevice record;
    record.sIniFilename = "no_fileversion.ini";
    // This file fails the gate, so neither the record nor the list may change. The false keeps the
    // existing log.
    f.list.ReadDevCfgByIniFile(f.list.ProgramPath(), f.list.ProgramPath() + "/no_fileversion.ini", false, &record,
                               "no_fileversion.ini");
    EXPECT_TRUE(record.sName.isEmpty());
    EXPECT_TRUE(record.DevicePara.sName.isEmpty());
    EXPECT_TRUE(f.list.IniDevices().isEmpty());

    f.list.ReadDevCfgByIniFile(f.list.ProgramPath(), f.list.ProgramPath() + "/ascii_sensor.ini", false, &record,
                               "ascii_sensor.ini");
    EXPECT_EQ(record.sName, "Niederschlagssensor ASCII");
    // The record keeps the file name its caller gave it, even though another file has just been
    // read into it.
    EXPECT_EQ(record.sIniFilename, "no_fileversion.ini");
    EXPECT_TRUE(f.list.IniDevices().isEmpty());
    // Without bDelErrFile the new block goes after what the log held.
    EXPECT_TRUE(readBytes(f.logPath()).startsWith("kept\r\n" + QByteArray(171, '=')));

    // A null record sends the result into the list, which then takes the file name from the last
    // argument. With true the old log is emptied first, and as this file has no errors it stays
    // empty.
    f.list.ReadDevCfgByIniFile(f.list.ProgramPath(), f.list.ProgramPath() + "/varek_wind.ini", true, nullptr,
                               "varek_wind.ini");
    ASSERT_EQ(f.list.IniDevices().size(), 1);
    EXPECT_EQ(f.list.IniDevices()[0].sIniFilename, "varek_wind.ini");
    EXPECT_TRUE(readBytes(f.logPath()).isEmpty());
}

TEST(TIniDeviceList, CheckIniDevicesMatchesArticleNumberOrExactFileName)
{
    TempDataHome home;
    TIniDeviceList list;
    TIniDevice loaded;
    loaded.sArtNo = "4.3351.00.000";
    loaded.sIniFilename = "Windgeber.ini";
    list.IniDevices().append(loaded);

    struct Case { const char *artNo; const char *file; bool expected; };
    // A lower-case x in the candidate's number matches any digit, so 4.3351.x0.000 fits
    // 4.3351.00.000, while a capital X does not. If the number differs, the file name can still
    // match, with case respected. A candidate with both fields empty matches nothing.
    const Case cases[] = {{"4.3351.00.000", "other.ini", true},  {"4.3351.x0.000", "other.ini", true},
                          {"4.3351.00.001", "other.ini", false}, {"4.3351.00.001", "Windgeber.ini", true},
                          {"4.3351.00.001", "windgeber.ini", false}, {"", "", false},
                          {"4.3351.X0.000", "other.ini", false}};
    for (const Case &c : cases) {
        TIniDevice candidate;
        candidate.sArtNo = c.artNo;
        candidate.sIniFilename = c.file;
        EXPECT_EQ(list.CheckIniDevices(candidate), c.expected) << c.artNo << " " << c.file;
    }
    // With no entries loaded, even the record used above finds no match.
    EXPECT_FALSE(TIniDeviceList().CheckIniDevices(loaded));
}
