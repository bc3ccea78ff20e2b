/*
 * Checks how description files are read into records, how records are written back, and which
 * error log a read leaves behind. Registry puts a device list into a temporary data home; its
 * read() fills a record and log() returns the bytes of the error file, while tests write through
 * the list itself. Expected log entries are rebuilt byte by byte, so their order and layout count
 * as much as the values. Reads through one Registry share one log, so a test that needs a clean
 * log after an earlier read creates another Registry.
 */
#include "core/ErrorCodes.h"
#include "core/TMemIniFile.h"
#include "devicefiles/DeviceFixtures.h"
#include "devicefiles/DeviceIni.h"
#include "devicefiles/DeviceIniLists.h"
#include "devicefiles/TIniDeviceList.h"
#include "support/TempDir.h"

#include <functional>

#include <gtest/gtest.h>

using namespace DeviceFixtures;

namespace {

// Opens the log block of a file; the file's path and an empty line follow it before the first
// entry.
const QByteArray kSeparator = QByteArray(171, '=') + "\r\n";

// Builds the log entry for one key. The error text comes from GetErrorString, so the tests pin the
// code and the layout but not the wording. The result is encoded as Windows-1252 because it is
// compared with the raw bytes of the log.
QByteArray keyEntry(const QString &file, const char *section, const char *key, int code)
{
    return Win1252::fromUnicode(QStringLiteral("ReadDeviceINI(%1)\r\nSection: %2\r\nKey: %3\r\nError: %4\r\n"
                                               "Errortext: %5\r\n\r\n")
                                    .arg(file, QLatin1String(section), QLatin1String(key))
                                    .arg(code)
                                    .arg(GetErrorString(code)));
}

// A registry whose folders live in a temporary data home.
struct Registry
{
    // Declared before the list, so it exists when the constructor asks for the folder paths and is
    // removed only after the list is gone.
    TempDataHome home;
    TIniDeviceList list;
    Registry()
    {
        list.SetAppDataPath(TIniDeviceList::DefaultAppDataPath());
        list.SetProgramPath(home.file("program"));
    }
    // Empty also when the file does not exist, because readBytes returns no bytes for a file it
    // cannot open. An empty log therefore means that nothing was reported.
    QByteArray log() const { return readBytes(list.AppDataPath() + "/VarekDeviceUtility_Error.txt"); }
    // Reads a file into a fresh record of the caller's, as an import does.
    TIniDevice read(const QString &path)
    {
        TIniDevice device;
        const QFileInfo info(path);
        device.sIniFilename = info.fileName();
        // The outcome is not checked here: a failed read shows up in the values of the record or
        // in the log, so a test has to look at one of them.
        list.ReadDevCfgByIniFile(info.path(), path, false, &device, info.fileName());
        return device;
    }
};

}  // namespace

TEST(DeviceIni, ReadsAHandWrittenDescriptionWithItsGapsAndLogsMissingKeys)
{
    Registry r;
    const QString path = dataDir("program/ascii_sensor.ini");
    const TIniDevice d = r.read(path);
    const TInterpreterSettings &s = d.DevicePara.InterpreterSettings;

    // Program section: names compared without case, empty required values pass, defaults fill in.
    EXPECT_EQ(d.sName, "Niederschlagssensor ASCII");
    EXPECT_EQ(d.sArtNo, "5.4103.2x.000");
    EXPECT_EQ(d.sPicture, "");
    EXPECT_EQ(d.sFileVersion, "");
    EXPECT_EQ(d.sPW4CI, "861");
    EXPECT_EQ(d.sPW4FB, "861");
    EXPECT_EQ(d.sMinSV4CI, "-1");
    EXPECT_EQ(d.sDisableCI, "1");
    EXPECT_EQ(d.sUserManualWeb_ENG, "???");
    EXPECT_EQ(d.sBaudrate4Bootloader, "9600");
    EXPECT_EQ(d.sCmd4SavePara, "");
    EXPECT_FALSE(d.JpegPicture);

    // "Device": "?" counts as missing, values in their forms, fallbacks for non-integers.
    EXPECT_EQ(d.DevicePara.sName, "");
    EXPECT_EQ(s.sInterpreter, "ASCII");
    EXPECT_EQ(s.iNumDigits_Cmds, 2);
    EXPECT_FALSE(s.bSTX_ETX_Frame_4_InstValues);
    EXPECT_TRUE(s.bMultipleSepCharAsOne);
    EXPECT_TRUE(s.bDeviceWithAutoInstValues);
    EXPECT_EQ(s.cTrennzeichenPruefsumme, QChar(u'#'));
    EXPECT_EQ(s.cTrennzeichenTele, QChar(u','));
    EXPECT_EQ(s.cTrennzeichenTele2, QChar(u' '));
    EXPECT_EQ(s.cTrennzeichenTele3, QChar(u'\u00BC'));
    EXPECT_EQ(s.cTrennzeichenTele4, QChar(u';'));
    EXPECT_EQ(s.uNumRetries, 44);
    EXPECT_EQ(s.iPollIntervall, 2000);
    EXPECT_EQ(s.ModbusRTU.iSlaveAddress, 0);
    EXPECT_EQ(s.ModbusRTU.iPollStartAddress, -1);
    EXPECT_EQ(s.ModbusRTU.iRegAddrSensorstatus, -1);

    // Lists: items end at the first gap, English gaps become "Dummy" + k, sections keep going.
    ASSERT_EQ(s.aConfigTeleValues.size(), 2);
    ASSERT_EQ(s.aConfigTeleValues_ENG.size(), 2);
    EXPECT_EQ(s.aConfigTeleValues[0].aConfigInstValues.size(), 2);
    EXPECT_EQ(s.aConfigTeleValues[0].aConfigInstValues[0],
              QString::fromUtf8("Intensität;[mm/h];float;.;;;3;2;11;5;1;0;300;1;"));
    EXPECT_EQ(s.aConfigTeleValues_ENG[0].aConfigInstValues,
              QStringList({"Intensity;[mm/h];float;.;;;3;2;11;5;1;0;300;1;", "Dummy1"}));
    EXPECT_EQ(s.aConfigTeleValues[1].iTeleNr, 7);
    EXPECT_EQ(s.aConfigTeleValues[1].iVisible, 0);
    EXPECT_EQ(s.aConfigTeleValues_ENG[1].aConfigInstValues, QStringList({"Dummy0"}));
    // The two status lists are filled side by side. Entry 0 has only a German text and entry 1
    // only an English one; the missing side reads "?" and neither list gets shorter.
    const auto &status = s.aConfigTeleValues[1].aConfigSensorStatus;
    const auto &statusEng = s.aConfigTeleValues_ENG[1].aConfigSensorStatus;
    ASSERT_EQ(status.size(), 2);
    ASSERT_EQ(statusEng.size(), 2);
    EXPECT_EQ(status[0].uBitPos, 255);
    EXPECT_EQ(status[0].iIndexOfLinkedMeasVal, -1);
    EXPECT_EQ(status[0].sBezeichnung, "Heizung defekt");
    EXPECT_EQ(statusEng[0].sBezeichnung, "?");
    EXPECT_EQ(status[1].iIndexOfStatus, -1);
    EXPECT_EQ(status[1].sBezeichnung, "?");
    EXPECT_EQ(statusEng[1].sBezeichnung, "Lens dirty");
    EXPECT_EQ(statusEng[1].uBitPos, 2);
    EXPECT_EQ(s.aConfigCmds.size(), 3);
    // Unlike the values of a telegram, English commands get no "Dummy" filler: the list ends at
    // its first gap, so one English command stands against three German ones.
    EXPECT_EQ(s.aConfigCmds_ENG, QStringList({"SI;Interval;int;1;60;;;1;"}));
    EXPECT_EQ(s.aConfigExtraDBaseCols, QStringList({"Station"}));
    // "Telegrammnummer Momentanwerte" 0 names the first telegram.
    EXPECT_EQ(s.aConfigInstValues, s.aConfigTeleValues[0].aConfigInstValues);
    // The live status comes from the same telegram as the live values. The two status entries of
    // the second telegram must not turn up here.
    EXPECT_TRUE(s.aConfigSensorStatus.isEmpty());

    // The whole log is compared, so an additional entry fails the test just as a missing one does.
    // Entries follow the order of reading: the Device keys, then the Modbus settings, then the
    // lists.
    QByteArray expected = kSeparator + path.toLatin1() + "\r\n\r\n";
    expected += keyEntry(path, "Device", "Name", -1);
    expected += keyEntry(path, "Device", "Endekennung Antwort MultiLine", -39);
    expected += keyEntry(path, "Device", "STX-ETX Rahmen Kommandos (Antwort)", -7);
    expected += keyEntry(path, "Device", "Trennzeichen Pruefsumme nach Pruefsumme", -10);
    expected += keyEntry(path, "Device", "Trennzeichen Pruefsumme in Pruefsummenberechnung", -46);
    expected += keyEntry(path, "MODBUS EINSTELLUNGEN", "SlaveAdresse", -27);
    expected += keyEntry(path, "MODBUS EINSTELLUNGEN", "MBAP-Header Transaction ID", -28);
    expected += keyEntry(path, "MODBUS EINSTELLUNGEN", "MBAP-Header Protocol ID", -29);
    expected += keyEntry(path, "MODBUS EINSTELLUNGEN", "MBAP-Header Unit ID", -30);
    // English command 2 comes after the missing English command 1 and is dropped. This message is
    // a single line, without the section and key block that keyEntry builds.
    expected += "ReadDeviceINI(" + path.toLatin1()
                + ")  Error: Section: Befehle Key: Formatierung Befehl_ENG_2 folgt auf eine Luecke in der "
                  "englischen Liste und wird ignoriert!\r\n";
    EXPECT_EQ(r.log(), expected);
}

TEST(DeviceIni, ReportsRejectedRegistersAndEnglishRegistersAfterAGap)
{
    Registry r;
    const QString path = r.home.file("registers.ini");
    // A register needs twelve fields, each closed by a semicolon. Register0 has eleven, Register1
    // twelve and Register2 thirteen, so only Register1 is accepted. There is no Register_ENG_0, so
    // the English list ends before it begins and the two later English keys are reported.
    // Register3 is missing, which ends the German list before Register4.
    ASSERT_TRUE(writeIni(path, "[VarekDeviceUtility]\nName=R\nVarek article number=1.0000.00.000\nPicture=\n"
                               "FileVersion=1\n[MODBUS REGISTER]\n"
                               "Register0=30001;Name;;;10;U16;AB;0;0;1;0;\n"
                               "Register1=30002;Zwei;;;1;S16;AB;0;0;0;0;10;\n"
                               "Register_ENG_1=30002;Two;;;1;S16;AB;0;0;0;0;10;\n"
                               "Register2=30003;Drei;;;1;U32;ABCD;0;0;0;0;10;;\n"
                               "Register_ENG_2=30003;Three;;;1;U32;ABCD;0;0;0;0;10;\n"
                               "Register4=never read;\n"));
    const TIniDevice d = r.read(path);
    const TModbusRTU_Interpreter &m = d.DevicePara.InterpreterSettings.ModbusRTU;
    // A rejected register keeps its place: the size is 3 and Register1 stays at index 1. Were
    // rejected entries removed, later registers would move away from their key numbers.
    ASSERT_EQ(m.aRegisterDef.size(), 3);
    EXPECT_EQ(m.aRegisterDef[1].uRegAddr, 30002);
    EXPECT_EQ(m.aRegisterDef[1].sName, "Zwei");
    EXPECT_TRUE(m.aRegisterDef_ENG.isEmpty());

    const QByteArray log = r.log();
    const QByteArray head = "ReadDeviceINI(" + path.toLatin1() + ")";
    const qsizetype tooFew = log.indexOf(head + "  Error: Formatstring: 30001;Name;;;10;U16;AB;0;0;1;0; enthaelt zu wenig");
    const qsizetype gap1 = log.indexOf(keyEntry(path, "MODBUS REGISTER", "Register_ENG_1", -47));
    const qsizetype tooMany = log.indexOf(head + "  Error: Formatstring: 30003;Drei;;;1;U32;ABCD;0;0;0;0;10;; enthaelt zu viele");
    const qsizetype gap2 = log.indexOf(keyEntry(path, "MODBUS REGISTER", "Register_ENG_2", -47));
    // indexOf gives -1 for a missing text, so this check and the rising chain after it prove that
    // the four messages are present and in order. The order also shows that the German and the
    // English key of one index are handled before the next index.
    EXPECT_GE(tooFew, 0);
    EXPECT_GT(gap1, tooFew);
    EXPECT_GT(tooMany, gap1);
    EXPECT_GT(gap2, tooMany);
    // A decoder line is one line, directly followed by the next entry.
    EXPECT_EQ(log.indexOf("Elemente!\r\n" + head), log.indexOf("Elemente!"));
}

TEST(DeviceIni, GoldenFilesSurviveReadAndWriteByteForByte)
{
    for (const char *name : {"appdata/varek_wind.ini", "appdata/modbus_rtu.ini"}) {
        // A new registry for each file, so that the log checked below belongs to this file alone.
        Registry r;
        const TIniDevice d = r.read(dataDir(name));
        // Rules out a file that could not be read, whose empty log would otherwise look like a
        // clean read.
        ASSERT_FALSE(d.DevicePara.sName.isEmpty()) << name;
        EXPECT_TRUE(r.log().isEmpty()) << name;
        // The copy goes to a new path. The writer keeps foreign content of an existing file, so
        // writing over the original could hide a key that the writer itself no longer produces.
        const QString copy = r.home.file("written.ini");
        QString error;
        ASSERT_EQ(r.list.WriteDevCfg2IniFile(&d, copy, &error), 0) << error.toStdString();
        EXPECT_EQ(readBytes(copy), readBytes(dataDir(name))) << name;
    }
}

TEST(DeviceIni, GoldenDescriptionsCarryTheirValues)
{
    Registry r;
    // A round trip would also succeed if reader and writer mixed up two fields in the same way.
    // Fixed expected values rule that out for the fields named here.
    const TIniDevice wind = r.read(dataDir("appdata/varek_wind.ini"));
    const TInterpreterSettings &s = wind.DevicePara.InterpreterSettings;
    EXPECT_TRUE(s.bExtendedVarekProtocol);
    EXPECT_EQ(s.cTrennzeichenTele4, QChar(u'\u00B0'));
    EXPECT_EQ(s.cTrennzeichenPruefsumme, QChar(u'*'));
    EXPECT_EQ(s.iTimeoutWrite, 1500);
    // Live values come from the telegram numbered 2, the second one.
    ASSERT_EQ(s.aConfigInstValues.size(), 2);
    EXPECT_EQ(s.aConfigInstValues[0], QString::fromUtf8("Gehäusetemperatur;[°C];float;.;;;3;1;3;3;1;-40;80;1;"));
    ASSERT_EQ(s.aConfigSensorStatus.size(), 2);
    EXPECT_EQ(s.aConfigSensorStatus[1].sBezeichnung, QString::fromUtf8("Lüfter blockiert"));
    EXPECT_EQ(s.aConfigSensorStatus[1].uBitPos, 7);
    EXPECT_EQ(s.aConfigCmds_ENG.size(), 2);

    const TIniDevice pyr = r.read(dataDir("appdata/modbus_rtu.ini"));
    const TModbusRTU_Interpreter &m = pyr.DevicePara.InterpreterSettings.ModbusRTU;
    EXPECT_EQ(pyr.DevicePara.InterpreterSettings.cTrennzeichenPruefsumme, QChar(u' '));
    EXPECT_EQ(pyr.DevicePara.InterpreterSettings.ModbusMBAP_Header.uUnit_ID, 1);
    EXPECT_EQ(m.iPollEndAddress, 30010);
    ASSERT_EQ(m.aRegisterDef.size(), 2);
    ASSERT_EQ(m.aRegisterDef_ENG.size(), 2);
    EXPECT_EQ(m.aRegisterDef[1].sUnit, QString::fromUtf8("°C"));
    EXPECT_EQ(m.aRegisterDef[1].uDataType, enS32);
    EXPECT_EQ(m.aRegisterDef[1].iTX83_TypeID, 5);
    EXPECT_EQ(m.aRegisterDef[1].iTX83_UnitID, 3);
    EXPECT_DOUBLE_EQ(m.aRegisterDef[1].dVkrMAX, 85.5);
    EXPECT_EQ(m.aRegisterDef_ENG[0].sName, "Irradiance");
    ASSERT_EQ(m.aConfigSensorStatus_ENG.size(), 1);
    EXPECT_EQ(m.aConfigSensorStatus_ENG[0].sBezeichnung, "Heater fault");
    EXPECT_EQ(m.aConfigSensorStatus[0].sBezeichnung, QString::fromUtf8("Heizung gestört"));
    EXPECT_EQ(pyr.DevicePara.InterpreterSettings.aConfigExtraDBaseCols.last(), QString::fromUtf8("Höhe über NN"));
}

TEST(DeviceIni, WritingOverAnOldFileRenumbersListsAndKeepsForeignContent)
{
    Registry r;
    const QString path = r.home.file("ascii.ini");
    QByteArray old = readBytes(dataDir("program/ascii_sensor.ini"));
    // Content the writer does not own. [Befehle] appears a second time with a key that is not a
    // command, and Telegramm101 is the index of a 102nd telegram, a count the writer refuses, so
    // it lies outside the range that is renumbered.
    old += "[Eigene Erweiterung]\r\nWert=42\r\n[Befehle]\r\nKommentar=bleibt\r\n"
           "[Telegramm101]\r\nTelegrammnummer=9\r\n";
    ASSERT_TRUE(writeBytes(path, old));
    TIniDevice d = r.read(path);
    // NUL is written as an empty value, since a zero byte must not get into the file.
    d.DevicePara.InterpreterSettings.cTrennzeichenPruefsumme = QChar(u'\0');
    ASSERT_EQ(r.list.WriteDevCfg2IniFile(&d, path), 0);

    const QByteArray bytes = readBytes(path);
    EXPECT_FALSE(bytes.contains('\0'));
    const TMemIniFile ini(path);
    // The default "?" tells the two cases apart: an empty result means that the key is there
    // without a value, while a missing key would give "?".
    EXPECT_EQ(ini.ReadString("Device", "Trennzeichen Pruefsumme", "?"), "");
    EXPECT_EQ(ini.ReadString("Eigene Erweiterung", "Wert", ""), "42");
    EXPECT_EQ(ini.ReadString("Befehle", "Kommentar", ""), "bleibt");
    EXPECT_EQ(ini.ReadString("Telegramm101", "Telegrammnummer", ""), "9");
    EXPECT_FALSE(ini.SectionExists("Telegramm5"));
    EXPECT_FALSE(ini.SectionExists("Telegramm5_Definition Sensorstatus"));
    // Sections are numbered by list position. The telegram with number 7 is second in the list and
    // is written as Telegramm1; its old section has to go, or the next read would find the
    // telegram twice.
    EXPECT_EQ(ini.ReadString("Telegramm1", "Telegrammnummer", ""), "7");
    EXPECT_TRUE(ini.SectionExists("Telegramm1_Definition Sensorstatus"));
    // The filler made up while reading is part of the record, so it is now written as an ordinary
    // text.
    EXPECT_EQ(ini.ReadString("Telegramm0", "Formatierung_ENG_1", ""), "Dummy1");
    EXPECT_FALSE(ini.ValueExists("Telegramm0", "Formatierung3"));
    // The read dropped this entry because of the gap before it, so the write removes its key as
    // well.
    EXPECT_FALSE(ini.ValueExists("Befehle", "Formatierung Befehl_ENG_2"));
    EXPECT_EQ(ini.ReadString("Datenbank Extra Spalten", "Spaltenbezeichnung0", ""), "Station");
    EXPECT_FALSE(ini.ValueExists("Datenbank Extra Spalten", "Spaltenbezeichnung1"));
    EXPECT_EQ(ini.ReadString("Device", "Wiederholungen", ""), "44");
    // Separators are written in code form whatever form the file had: the quarter sign becomes
    // "#BC".
    EXPECT_EQ(ini.ReadString("Device", "Trennzeichen 3 Telegramm", ""), "#BC");
    // The keys the file lacked are now there, so a second read logs nothing.
    Registry again;
    const TIniDevice back = again.read(path);
    EXPECT_EQ(back.DevicePara.InterpreterSettings.aConfigTeleValues[1].iTeleNr, 7);
    EXPECT_EQ(back.DevicePara.InterpreterSettings.aConfigTeleValues_ENG[0].aConfigInstValues[1], "Dummy1");
    EXPECT_TRUE(again.log().isEmpty());
}

TEST(DeviceIni, AShrunkRegisterListReadsBackShrunk)
{
    Registry r;
    const QString path = r.home.file("shrink.ini");
    TIniDevice d = r.read(dataDir("appdata/modbus_rtu.ini"));
    auto &regs = d.DevicePara.InterpreterSettings.ModbusRTU.aRegisterDef;
    auto &cmds = d.DevicePara.InterpreterSettings.aConfigCmds;
    // The new list is complete before the assignment releases the old one, so regs[0] is still
    // valid while it is copied 300 times.
    regs = QList<TModbusRTU_RegisterDef>(300, regs[0]);
    cmds = QStringList(300, cmds[0]);
    ASSERT_EQ(r.list.WriteDevCfg2IniFile(&d, path), 0);
    // Cuts the lists to half, so the second write has to delete the keys 150 to 299. The reader
    // goes on until the first gap; with the old keys left in place it would return 300 entries
    // again.
    regs.resize(150);
    cmds.resize(150);
    ASSERT_EQ(r.list.WriteDevCfg2IniFile(&d, path), 0);
    const TIniDevice back = r.read(path);
    EXPECT_EQ(back.DevicePara.InterpreterSettings.ModbusRTU.aRegisterDef.size(), 150);
    EXPECT_EQ(back.DevicePara.InterpreterSettings.aConfigCmds.size(), 150);
    EXPECT_FALSE(TMemIniFile(path).ValueExists("MODBUS REGISTER", "Register150"));
}

TEST(DeviceIni, WriterRefusesListsTheReaderWouldDrop)
{
    using Grow = std::function<void(TInterpreterSettings &)>;
    // Each case makes one list too long. Registers and telegram values are tried here with 1002
    // and 502 entries and further down with 1001 and 501, so the highest indexes that pass are
    // 1000 and 500.
    const Grow cases[] = {
        [](TInterpreterSettings &s) { s.ModbusRTU.aRegisterDef.resize(1002); },
        [](TInterpreterSettings &s) { s.aConfigCmds = QStringList(1002, "X;;;;;;;;"); },
        [](TInterpreterSettings &s) { s.aConfigExtraDBaseCols = QStringList(102, "c"); },
        [](TInterpreterSettings &s) { s.aConfigTeleValues.resize(102); },
        [](TInterpreterSettings &s) { s.aConfigTeleValues.resize(1); s.aConfigTeleValues[0].aConfigInstValues = QStringList(502, "i"); },
        [](TInterpreterSettings &s) { s.aConfigTeleValues.resize(1); s.aConfigTeleValues[0].aConfigSensorStatus.resize(66); },
        [](TInterpreterSettings &s) { s.ModbusRTU.aConfigSensorStatus.resize(66); },
    };
    Registry r;
    const QString path = r.home.file("limits.ini");
    // Names the failing case in the messages, as a lambda has no printable form.
    int index = 0;
    for (const Grow &grow : cases) {
        TIniDevice d;
        d.sName = "Grenzen";
        grow(d.DevicePara.InterpreterSettings);
        QString error;
        EXPECT_EQ(r.list.WriteDevCfg2IniFile(&d, path, &error), ERROR_DEVICE_INI_LIST_TOO_LONG) << index;
        EXPECT_FALSE(error.isEmpty()) << index;
        // The length is checked before anything reaches the disk. The cases share one path, so a
        // file left behind by one of them would also fail those after it.
        EXPECT_FALSE(QFile::exists(path)) << index;
        ++index;
    }
    // At the limits everything is written and read back.
    TIniDevice full;
    full.sName = "Voll";
    full.sArtNo = "1.0000.00.000";
    // Default registers are enough: the point is that the last index is still written and read,
    // not what the entries contain.
    full.DevicePara.InterpreterSettings.ModbusRTU.aRegisterDef.resize(1001);
    full.DevicePara.InterpreterSettings.aConfigTeleValues.resize(1);
    full.DevicePara.InterpreterSettings.aConfigTeleValues[0].aConfigInstValues = QStringList(501, "i;");
    ASSERT_EQ(r.list.WriteDevCfg2IniFile(&full, path), 0);
    const TIniDevice back = r.read(path);
    EXPECT_EQ(back.DevicePara.InterpreterSettings.ModbusRTU.aRegisterDef.size(), 1001);
    EXPECT_EQ(back.DevicePara.InterpreterSettings.aConfigTeleValues[0].aConfigInstValues.size(), 501);
}

TEST(DeviceIni, ADescriptionSavedWithAByteOrderMarkIsReadAndTheMarkLogged)
{
    Registry r;
    const QString path = r.home.file("bom.ini");
    // Puts the three bytes of the UTF-8 mark before the first line. Unless the reader drops them
    // they become part of that line, and a section header there would not be recognised.
    writeBytes(path, "\xEF\xBB\xBF" + readBytes(dataDir("appdata/varek_wind.ini")));
    const TIniDevice d = r.read(path);
    // The two names come from different sections, so both checks together show that reading went
    // on past the start of the file.
    EXPECT_EQ(d.sName, "Windgeber Kompakt");
    EXPECT_EQ(d.DevicePara.sName, "Windgeber Kompakt");
    const QByteArray log = r.log();
    EXPECT_TRUE(log.contains("ReadDeviceINI(" + path.toUtf8() + ")  Error: " +
                             Win1252::fromUnicode(QString::fromUtf8(kIniBomLogText))))
        << log.constData();
}

TEST(DeviceIni, AWriteOfACharacterWindows1252CannotHoldIsRefusedWithTheField)
{
    Registry r;
    TIniDevice d = r.read(dataDir("appdata/varek_wind.ini"));
    const QString path = r.home.file("written.ini");
    // The first write succeeds and leaves a file behind, so the refused write below has something
    // it could damage.
    ASSERT_EQ(r.list.WriteDevCfg2IniFile(&d, path), 0);
    const QByteArray before = readBytes(path);
    // The Greek capital omega has no place in Windows-1252. A plain conversion would turn it into
    // "?" and lose the name without notice.
    d.DevicePara.sName = QString::fromUtf8("Windgeber Ω");
    QString error;
    EXPECT_EQ(r.list.WriteDevCfg2IniFile(&d, path, &error), ERROR_DEVICE_INI_WRITE_FAILED);
    // The message has to name the section, the key and the character, so that a user can find the
    // field. The text starts at the bracket that closes the section name.
    EXPECT_TRUE(error.contains(QString::fromUtf8("] Name: das Zeichen \"Ω\""))) << error.toStdString();
    // A refused write leaves the old file exactly as it was.
    EXPECT_EQ(readBytes(path), before);
}

TEST(DeviceIni, AFailedWriteIsReportedAndANullRecordWritesNothing)
{
    Registry r;
    TIniDevice d;
    QString error;
    // The folder does not exist and the writer does not create it, so the file cannot be opened.
    EXPECT_EQ(r.list.WriteDevCfg2IniFile(&d, r.home.file("no/such/folder/x.ini"), &error),
              ERROR_DEVICE_INI_WRITE_FAILED);
    EXPECT_FALSE(error.isEmpty());
    // A null record returns 0, the same as success, so the result alone does not tell a caller
    // that a file was written.
    EXPECT_EQ(r.list.WriteDevCfg2IniFile(nullptr, r.home.file("null.ini")), 0);
    EXPECT_FALSE(QFile::exists(r.home.file("null.ini")));
}

TEST(DeviceIni, LiveValuesComeFromTheFirstTelegramWithTheNumber)
{
    TInterpreterSettings base;
    // Two telegrams share the number 2. Only the later one has a status entry, so the status check
    // below would reveal a search that takes the last match or mixes the two.
    base.aConfigTeleValues.resize(3);
    base.aConfigTeleValues[0].iTeleNr = 1;
    base.aConfigTeleValues[0].aConfigInstValues = {"eins;"};
    base.aConfigTeleValues[1].iTeleNr = 2;
    base.aConfigTeleValues[1].aConfigInstValues = {"zwei a;"};
    base.aConfigTeleValues[2].iTeleNr = 2;
    base.aConfigTeleValues[2].aConfigInstValues = {"zwei b;"};
    base.aConfigTeleValues[2].aConfigSensorStatus.resize(1);

    struct Case { const char *number; QStringList expected; };
    // "3" matches no telegram, and "zwei" and the empty text are not numbers. These cases give
    // empty lists instead of falling back to the first telegram.
    const Case cases[] = {{"2", {"zwei a;"}}, {"1", {"eins;"}}, {"3", {}}, {"zwei", {}}, {"-1", {}}, {"", {}}};
    for (const Case &c : cases) {
        // Works on a copy, so that the live values set in one case cannot reach the next.
        TInterpreterSettings s = base;
        s.sTeleNrMomentanwerte = c.number;
        DeviceIniLists::SetLiveValueSettings(s);
        EXPECT_EQ(s.aConfigInstValues, c.expected) << c.number;
        EXPECT_TRUE(s.aConfigSensorStatus.isEmpty()) << c.number;
    }
}
