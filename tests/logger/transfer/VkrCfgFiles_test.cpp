/*
 * Checks how a configuration gets to disk and back: saving with backups and reports, the automatic
 * copy after a read, opening with its checks, and the text and CRC rules under all of these. Most
 * tests work in a temporary folder with a fixed clock, so the names of backups are known in
 * advance. A recording report writer stands in for the real one and can be told to fail. Saving
 * runs in a fixed order, configuration file first and reports after it, and an older file is moved
 * aside before a new one takes its name.
 */
#include "logger/transfer/VkrBackupNames.h"
#include "logger/transfer/VkrCfgCrc.h"
#include "logger/transfer/VkrCfgFiles.h"
#include "logger/transfer/VkrCfgOpen.h"

#include "VkrCfgFixtures.h"
#include "support/TempDir.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Stands still at 14:05:33 on 1 March 2026. Saves made with it fall into the same second and
// compete for the same backup name.
const TLocalClock kClock = FixedClock(March1st2026());

// A file that cannot be opened gives a text of its own and not an empty array. A missing file
// therefore fails a comparison with a readable value and is not mistaken for an empty one.
QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// Replaces any earlier content. The assertion needs a function that returns void, and a failure
// leaves this helper but not the test that called it. The file is flushed and closed when f goes
// out of scope.
void WriteAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Keeps each request and writes a small file in place of a PDF, so later saves find something to
// move aside. An empty return value means success and any other text is the error.
class RecordingReports : public IVkrReportWriter
{
public:
    QList<TVkrReportRequest> requests;
    // Index of the request that fails, counted from 0; -1 matches none.
    int failAt = -1;
    QString WriteReport(const TVkrReportRequest &request, const TVkrConfig &) override
    {
        // Recorded before the failure check, so a failed report also counts as requested. With
        // failAt = 1 the second request is in the list but its file is not written.
        requests << request;
        if (requests.size() - 1 == failAt)
            return QStringLiteral("kaputt");
        WriteAll(request.sPath, "pdf");
        return QString();
    }
};

// One Modbus device on the given port, in slot 2. Slot 1 stays free so that a test can put another
// device in front of it. The two index values are those that GetModbusCmdIntStr shows as 9600 Bd
// and 8E1.
TVkrConfig ModbusSlaveOn(uint8_t port)
{
    TVkrConfig cfg;
    cfg.devices[0] = LoggerDevice();
    cfg.devices[2].uDevType = enDevType_CmdInt;
    cfg.devices[2].uComPortNo = port;
    cfg.devices[2].uInterpreterTyp = enCI_MODBUS_RTU;
    cfg.devices[2].uBusID = 17;
    cfg.devices[2].uComPortTyp = enCOM_TYPE_HALF_DUPLEX;
    cfg.channels[0] = MeanChannel(6);
    cfg.genSett.uAB_no = 4711;
    cfg.genSett.iCOM1_Baudrate_Index = 6;
    cfg.genSett.iCOM1_Framing_Index = 1;
    return cfg;
}

QString ProgramDataDir()
{
    return QDir(TestDataDir()).filePath(QStringLiteral("../../data"));
}

}  // namespace

TEST(VkrCfgFiles, SavePathGetsTheCfgExtension)
{
    // Only the last extension is replaced, so "a.b.txt" keeps its "a.b". A name that already ends
    // in cfg is left alone, whatever its case, or saving "Station.CFG" would create a second file
    // on a file system that tells the two apart.
    const struct {
        const char *chosen, *path;
    } cases[] = {
        {"/d/Station", "/d/Station.cfg"},       {"/d/Station.txt", "/d/Station.cfg"},
        {"/d/Station.CFG", "/d/Station.CFG"},   {"/d/Station.cfg", "/d/Station.cfg"},
        {"/d/a.b.txt", "/d/a.b.cfg"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(VkrCfgSavePath(QString::fromLatin1(c.chosen)), QString::fromLatin1(c.path)) << c.chosen;
    EXPECT_EQ(VkrCfgInitialSaveFolder(), QDir::homePath());
}

TEST(VkrCfgFiles, BackupNameCarriesDateAndTimeBeforeTheExtension)
{
    EXPECT_EQ(VkrBackupName(QStringLiteral("/d/Station.cfg"), March1st2026()),
              QStringLiteral("/d/Station__2026-03-01__14_05_33.cfg"));
    EXPECT_EQ(VkrBackupName(QStringLiteral("/d/Station"), March1st2026(9, 0, 1)),
              QStringLiteral("/d/Station__2026-03-01__09_00_01"));
    // With nothing before the dot, the time stamp becomes the whole base name. The dot of the
    // folder or of the extension must not be taken for anything else.
    EXPECT_EQ(VkrBackupName(QStringLiteral("/d/AD/.cfg"), March1st2026()),
              QStringLiteral("/d/AD/__2026-03-01__14_05_33.cfg"));
}

TEST(VkrCfgFiles, AFileNamedOnlyByItsExtensionKeepsBackupAndReportsInItsFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("AD")));
    const QString path = dir.filePath(QStringLiteral("AD/.cfg"));
    TVkrConfig cfg;
    cfg.channels[0] = MeanChannel(6);
    RecordingReports reports;
    ASSERT_TRUE(SaveVkrCfgFile(cfg, cfg, path, kClock, &reports).bOk);
    // The clock is one hour further on. Moved files carry the time of the save that moves them, so
    // the file written at 14:05:33 ends up with 15_05_33 in its name.
    ASSERT_TRUE(SaveVkrCfgFile(cfg, cfg, path, FixedClock(March1st2026(15)), &reports).bOk);
    // Two saves with two reports each. There is no Modbus device, so no register report is asked
    // for.
    ASSERT_EQ(reports.requests.size(), 4);
    EXPECT_EQ(reports.requests[0].sPath, dir.filePath(QStringLiteral("AD/__ArchCfg.pdf")));
    EXPECT_EQ(reports.requests[1].sPath, dir.filePath(QStringLiteral("AD/__InstValCfg.pdf")));
    EXPECT_TRUE(ReadAll(dir.filePath(QStringLiteral("AD/__2026-03-01__15_05_33.cfg"))).contains("[Channel0]"));
    EXPECT_EQ(ReadAll(dir.filePath(QStringLiteral("AD/__ArchCfg__2026-03-01__15_05_33.pdf"))), "pdf");
    // Hidden files have to be listed explicitly, because a name that starts with a dot is hidden
    // on Unix and a stray ".cfg" would go unnoticed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList()) << "nothing beside the folder";
}

TEST(VkrCfgFiles, SavesInOneSecondKeepEveryOlderFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Station.cfg"));
    TVkrConfig cfg;
    cfg.genSett.uArchID = 1;
    // The first save finds nothing to move. The second moves AB=1 to the plain time stamp; the
    // third finds that name taken and moves AB=2 to the same name with "_2". No older file is
    // lost.
    for (uint32_t ab : {1u, 2u, 3u}) {
        cfg.genSett.uAB_no = ab;
        ASSERT_TRUE(SaveVkrCfgFile(cfg, cfg, path, kClock, nullptr).bOk);
    }
    EXPECT_TRUE(ReadAll(path).contains("\r\nAB=3\r\n"));
    EXPECT_TRUE(ReadAll(dir.filePath(QStringLiteral("Station__2026-03-01__14_05_33.cfg"))).contains("\r\nAB=1\r\n"));
    EXPECT_TRUE(ReadAll(dir.filePath(QStringLiteral("Station__2026-03-01__14_05_33_2.cfg"))).contains("\r\nAB=2\r\n"));
}

TEST(VkrCfgFiles, FailedMoveIsReportedAndOverwritesNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Station.cfg"));
    WriteAll(path, "old");
    WriteAll(dir.filePath(QStringLiteral("Station__2026-03-01__14_05_33.cfg")), "b");
    // Together with the plain name this takes every name up to "_1000". The search for a free one
    // gives up there, and the save must then fail and not replace an older backup or the file
    // itself.
    for (int n = 2; n <= 1000; ++n)
        WriteAll(dir.filePath(QStringLiteral("Station__2026-03-01__14_05_33_%1.cfg").arg(n)), "b");
    const TVkrSaveResult result = SaveVkrCfgFile(TVkrConfig{}, TVkrConfig{}, path, kClock, nullptr);
    EXPECT_FALSE(result.bOk);
    EXPECT_TRUE(result.sError.contains(QStringLiteral("verschoben"))) << result.sError.toStdString();
    EXPECT_EQ(ReadAll(path), "old");
}

TEST(VkrCfgFiles, UnwritableConfigurationFileIsReportedAndWritesNoReports)
{
    QTemporaryDir dir;
    // A plain file in the place of the folder makes the write fail for any user, while missing
    // write permission would not stop an administrator.
    WriteAll(dir.filePath(QStringLiteral("notafolder")), "x");
    RecordingReports reports;
    const TVkrSaveResult result =
        SaveVkrCfgFile(TVkrConfig{}, TVkrConfig{}, dir.filePath(QStringLiteral("notafolder/Station.cfg")), kClock,
                       &reports);
    EXPECT_FALSE(result.bOk);
    EXPECT_TRUE(result.sError.startsWith(QStringLiteral("Die Datei"))) << result.sError.toStdString();
    EXPECT_TRUE(result.bGenerated);  // the text page still shows what was generated
    EXPECT_TRUE(reports.requests.isEmpty());
}

TEST(VkrCfgFiles, SaveWritesTheTextAndTheReportsBesideIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Station.txt"));
    // This configuration has no Modbus device, so the save writes no register report. An older one
    // beside it must be neither moved nor changed.
    const QString oldMdb = dir.filePath(QStringLiteral("Station__MdbCfg.pdf"));
    WriteAll(oldMdb, "old modbus report");
    TVkrConfig cfg;
    cfg.channels[0] = MeanChannel(6);
    cfg.genSett.uAB_no = 4711;
    RecordingReports reports;
    const TVkrSaveResult result = SaveVkrCfgFile(cfg, cfg, path, kClock, &reports);
    ASSERT_TRUE(result.bOk) << result.sError.toStdString();
    EXPECT_EQ(result.sPath, dir.filePath(QStringLiteral("Station.cfg")));
    // The bytes on disk are checked with a second CRC routine. This catches a fault in the text
    // conversion as well as one in the CRC, which comparing the product code with itself would
    // not.
    EXPECT_EQ(IndependentCrcOfFileWithoutLineEnds(result.sPath), VkrCfgTextCrc(result.gen.lines));
    ASSERT_EQ(reports.requests.size(), 2);
    EXPECT_EQ(reports.requests[0].sPath, dir.filePath(QStringLiteral("Station__ArchCfg.pdf")));
    EXPECT_EQ(reports.requests[0].sHeadline1, QStringLiteral("Werkseinstellung Datalogger VKR"));
    EXPECT_EQ(reports.requests[0].sHeadline2, QStringLiteral("Archivkonfiguration"));
    EXPECT_EQ(reports.requests[0].sHeadline3, QStringLiteral("AB4711"));
    EXPECT_EQ(reports.requests[1].sPath, dir.filePath(QStringLiteral("Station__InstValCfg.pdf")));
    EXPECT_EQ(reports.requests[1].sHeadline2, QStringLiteral("Momentanwertkonfiguration"));
    EXPECT_EQ(ReadAll(oldMdb), "old modbus report");
    // A second save keeps the reports of the first.
    ASSERT_TRUE(SaveVkrCfgFile(cfg, cfg, path, FixedClock(March1st2026(15)), &reports).bOk);
    EXPECT_EQ(ReadAll(dir.filePath(QStringLiteral("Station__ArchCfg__2026-03-01__15_05_33.pdf"))), "pdf");
}

TEST(VkrCfgFiles, ModbusSlaveGetsTheRegisterReportAndAFailedReportEndsTheSave)
{
    QTemporaryDir dir;
    TVkrConfig cfg = ModbusSlaveOn(COM2);
    SetBytes(cfg.genSett.uStrGUID, "{G}");
    RecordingReports reports;
    // The register report comes first, so the failure hits the second one. No third report is
    // tried, the error text is passed on unchanged, and the report already written stays listed in
    // the result.
    reports.failAt = 1;
    const TVkrSaveResult result = SaveVkrCfgFile(cfg, cfg, dir.filePath(QStringLiteral("M.cfg")), kClock, &reports);
    EXPECT_FALSE(result.bOk);
    EXPECT_EQ(result.sError, QStringLiteral("kaputt"));
    ASSERT_EQ(reports.requests.size(), 2);
    EXPECT_EQ(reports.requests[0].kind, enVkrReport::ModbusRegisters);
    EXPECT_EQ(reports.requests[0].sHeadline2, QStringLiteral("Registeradressen der Momentanwerte (MODBUS-RTU)"));
    EXPECT_EQ(reports.requests[0].slLinesBeforeTable,
              (QStringList{QStringLiteral("Bytereihenfolge: big endian"), QStringLiteral("Configuration GUID: {G}"),
                           QStringLiteral("COM-Port: COM2")}));
    EXPECT_EQ(result.slReportsWritten, QStringList{dir.filePath(QStringLiteral("M__MdbCfg.pdf"))});
}

TEST(VkrCfgFiles, ModbusPortText)
{
    EXPECT_EQ(GetModbusCmdIntStr(ModbusSlaveOn(COM1)),
              QStringLiteral("COM1 (ID=17,  Baudrate=9600 Bd,  Framing=8E1,  half-duplex)"));
    EXPECT_EQ(GetModbusCmdIntStr(ModbusSlaveOn(COM2)), QStringLiteral("COM2"));
    TVkrConfig both = ModbusSlaveOn(COM2);
    // COM1 is preferred even if its device sits in a later slot. Only COM1 is described with its
    // settings; for COM2 the name is all there is.
    both.devices[5] = both.devices[2];
    both.devices[5].uComPortNo = COM1;
    EXPECT_TRUE(GetModbusCmdIntStr(both).startsWith(QStringLiteral("COM1 (ID=17,")));
    TVkrConfig sensorFirst = ModbusSlaveOn(COM1);
    sensorFirst.devices[1].uDevType = enDevType_CommonSensor;  // the first device on COM1 decides
    sensorFirst.devices[1].uComPortNo = COM1;
    EXPECT_FALSE(IsModbusCmdIntOnCOM(sensorFirst));
    EXPECT_EQ(GetModbusCmdIntStr(sensorFirst), QString());
    TVkrConfig varek = ModbusSlaveOn(COM1);
    // The right device type on the right port is not enough: the interpreter has to be Modbus too.
    varek.devices[2].uInterpreterTyp = enCI_VAREK;
    EXPECT_FALSE(IsModbusCmdIntOnCOM(varek));
    EXPECT_TRUE(IsModbusCmdIntOnCOM(ModbusSlaveOn(COM2)));
}

TEST(VkrCfgFiles, AutomaticCopyOnlyWhenTheCrcsAgree)
{
    TempDataHome home;
    const QStringList page{QStringLiteral("[GenSett]"), QStringLiteral("GUID=/a\\b")};
    tVKR_GeneralSettings gs;
    SetBytes(gs.uStrGUID, "/a\\b");
    // The two numbers are the CRCs to compare. If they differ, nothing is written, not even under
    // another name.
    EXPECT_FALSE(AutoSaveReadCfg(page, 1, 2, gs, home.path(), kClock).bWritten);
    EXPECT_TRUE(QDir(home.path()).entryList(QDir::Files).isEmpty());

    const TVkrAutoCopyResult first = AutoSaveReadCfg(page, 7, 7, gs, home.path(), kClock);
    ASSERT_TRUE(first.bWritten) << first.sError.toStdString();
    // Slash and backslash of the GUID become underscores in the file name, since either could
    // otherwise be read as a folder. The content of the file keeps them.
    EXPECT_EQ(first.sPath, home.file(QStringLiteral("_a_b.cfg")));
    EXPECT_EQ(ReadAll(first.sPath), "[GenSett]\r\nGUID=/a\\b\r\n");
    // The copy follows the same rule as a save: the earlier file is moved to a time-stamped name
    // first.
    ASSERT_TRUE(AutoSaveReadCfg(page, 7, 7, gs, home.path(), kClock).bWritten);
    EXPECT_TRUE(QFile::exists(home.file(QStringLiteral("_a_b__2026-03-01__14_05_33.cfg"))));

    EXPECT_EQ(VkrAutoCopyFileName(tVKR_GeneralSettings{}), QStringLiteral("NoGUID.cfg"));
    // Passing the path of a file as the folder forces a write failure. It has to come back as an
    // error text, which is how a caller can tell it from differing CRCs.
    const TVkrAutoCopyResult failed = AutoSaveReadCfg(page, 7, 7, gs, home.file(QStringLiteral("_a_b.cfg")), kClock);
    EXPECT_FALSE(failed.bWritten);
    EXPECT_FALSE(failed.sError.isEmpty());
}

TEST(VkrCfgFiles, TelegramInputUnitRepairedOnOpenNotInTheFactoryFile)
{
    // Units are 0 to 66: 67 and above are repaired in channels in use, a free slot keeps its bytes.
    const struct {
        uint8_t chType;
        uint8_t teleUnit;
        uint8_t opened;
    } cases[] = {
        {enChType_INTENSITY_DIFF, 200, 12}, {enChType_MEAN, 67, 12}, {enChType_MEAN, 66, 66},
        {enChType_MEAN, 255, 12},
    };
    QTemporaryDir dir;
    TVkrConfig cfg;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        cfg.channels[i] = MeanChannel(6);
        cfg.channels[i].uChType = cases[i].chType;
        cfg.channels[i].uTX83_Unit_Index = 12;
        cfg.channels[i].uTeleInput_TX83_Unit_Index = cases[i].teleUnit;
    }
    cfg.genSett.uArchID = 1;
    // The factory loader is given a folder and finds this file name in it, so the same bytes can
    // be read by both ways.
    const QString path = dir.filePath(QStringLiteral("StdConfig.cfg"));
    ASSERT_TRUE(SaveVkrCfgFile(cfg, cfg, path, kClock, nullptr).bOk);
    const TVkrOpenResult opened = OpenVkrCfgFile(path, TVkrConfig{}, std::nullopt);
    ASSERT_TRUE(opened.bLoaded);
    const TVkrOpenResult factory = LoadFactoryVkrCfg(dir.path(), TVkrConfig{}, std::nullopt);
    ASSERT_TRUE(factory.bLoaded);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        // A repaired channel takes over its own unit, 12 here, as the unit of the telegram input.
        // The factory loader hands the stored value on as it is.
        EXPECT_EQ(opened.config.channels[i].uTeleInput_TX83_Unit_Index, cases[i].opened);
        EXPECT_EQ(factory.config.channels[i].uTeleInput_TX83_Unit_Index, cases[i].teleUnit);
    }
    // The repair is called directly here because a free slot in a saved file would not show
    // whether this step had passed over it. The default channel type marks the slot as free.
    tChannelDescList freeSlots{};
    freeSlots[0].uTeleInput_TX83_Unit_Index = 67;
    freeSlots[0].uTX83_Unit_Index = 12;
    AdjTeleInpUnit(freeSlots);
    EXPECT_EQ(freeSlots[0].uTeleInput_TX83_Unit_Index, 67);
}

TEST(VkrCfgFiles, OpenTakesOnlyFilesThatPassTheCheckAndTheReader)
{
    QTemporaryDir dir;
    // The number in a section name must be exact: a leading zero, a minus sign or a letter behind
    // it rejects the whole file. So does a section that comes twice, or a [GenSett] with nothing
    // beside it.
    const struct {
        const char *what;
        QByteArray text;
    } rejected[] = {
        {"device 10", "[Device10]\r\nType=0\r\n[GenSett]\r\n"},
        {"GenSett alone", "[GenSett]\r\nAB=1\r\n"},
        {"twice the same", "[GenSett]\r\n[Channel3]\r\n[Channel3]\r\n"},
        {"leading zero", "[GenSett]\r\n[Channel03]\r\n"},
        {"device 12", "[GenSett]\r\n[Device12]\r\n"},
        {"channel -1", "[GenSett]\r\n[Channel-1]\r\n"},
        {"device 3x", "[GenSett]\r\n[Device3x]\r\n"},
    };
    for (const auto &c : rejected) {
        const QString path = dir.filePath(QStringLiteral("bad.cfg"));
        WriteAll(path, c.text);
        const TVkrOpenResult r = OpenVkrCfgFile(path, TVkrConfig{}, std::nullopt);
        EXPECT_FALSE(r.bLoaded) << c.what;
        EXPECT_EQ(r.sMessage, QStringLiteral("Die Datei enthält fehlerhafte Einträge!")) << c.what;
    }
    const TVkrOpenResult missing = OpenVkrCfgFile(dir.filePath(QStringLiteral("none.cfg")), TVkrConfig{}, std::nullopt);
    EXPECT_FALSE(missing.bLoaded);
    // A chosen file that does not exist is refused without a message, while a missing factory file
    // gives the message for faulty entries.
    EXPECT_TRUE(missing.sMessage.isEmpty());
    const TVkrOpenResult noFactory = LoadFactoryVkrCfg(dir.path(), TVkrConfig{}, std::nullopt);
    EXPECT_FALSE(noFactory.bLoaded);
    EXPECT_EQ(noFactory.sMessage, QStringLiteral("Die Datei enthält fehlerhafte Einträge!"));
}

TEST(VkrCfgFiles, OpenedFileFillsPageAndCopiesAndComparesTheGuid)
{
    QTemporaryDir dir;
    TVkrConfig cfg = ModbusSlaveOn(COM1);
    SetBytes(cfg.genSett.uStrGUID, "{ABC}");
    cfg.genSett.uArchID = 5;
    const QString path = dir.filePath(QStringLiteral("S.cfg"));
    const TVkrSaveResult saved = SaveVkrCfgFile(cfg, cfg, path, kClock, nullptr);
    ASSERT_TRUE(saved.bOk);
    const TVkrOpenResult same = OpenVkrCfgFile(path, TVkrConfig{}, QStringLiteral("{ABC}"));
    ASSERT_TRUE(same.bLoaded);
    // Compared with the generated configuration and not with cfg, because saving gives out archive
    // numbers and register addresses anew.
    EXPECT_EQ(same.config, saved.gen.config);
    EXPECT_EQ(same.page, VkrCfgLinesToPage(saved.gen.lines));
    EXPECT_EQ(same.wCRC_PC, VkrCfgTextCrc(saved.gen.lines));
    EXPECT_TRUE(same.sMessage.isEmpty());
    // A GUID that differs from the logger's gives a warning. Without a GUID to compare with, as in
    // the next check, the file opens without one.
    EXPECT_EQ(OpenVkrCfgFile(path, TVkrConfig{}, QStringLiteral("{XYZ}")).sMessage,
              QStringLiteral("Die Konfiguration aus der Datei unterscheidet sich von der Konfiguration im VKR!"));
    EXPECT_TRUE(OpenVkrCfgFile(path, TVkrConfig{}, std::nullopt).sMessage.isEmpty());
}

TEST(VkrCfgFiles, ShippedFactoryFileLoadsInTheWritersForm)
{
    const TVkrOpenResult factory = LoadFactoryVkrCfg(ProgramDataDir(), TVkrConfig{}, std::nullopt);
    ASSERT_TRUE(factory.bLoaded) << factory.sMessage.toStdString();
    EXPECT_EQ(factory.config.devices[0].uDevType, enDevType_UNIVERSALLOGGER);
    EXPECT_EQ(factory.config.genSett.uPara_mm_CFG, 810314u);
    QStringList page = factory.page;
    // The comment line has to go before the comparison, because the writer produces none. The rest
    // must match line by line, so the shipped file reads exactly as if it had been saved by the
    // program.
    ASSERT_TRUE(page.front().startsWith(u';'));  // marks it as the maker's product data
    page.removeFirst();
    EXPECT_EQ(page, VkrCfgLinesToPage(VkrCfgTextLines(factory.config)));
}

TEST(VkrCfgTextFile, ReceivedTextIsStoredInTheIniLayersForm)
{
    TempDataHome home;
    // Covers the ways in which received text can be untidy: text before the first section and
    // comment lines are dropped, blanks around key and value are removed, and CR, CR LF and LF CR
    // all end a line. Each section is followed by one empty line in the result.
    const QByteArray received = "junk\r[Device0]\r\n Type = 0 \r;comment\rReqCmd=#0D\n\r[GenSett]\rAB=7";
    const TVkrFileResult r = WriteVkrCfgINI(received, home.path());
    ASSERT_TRUE(r.bOk);
    EXPECT_EQ(r.sPath, home.file(QStringLiteral("VkrCfg.ini")));
    EXPECT_EQ(ReadAll(r.sPath), "[Device0]\r\nType=0\r\nReqCmd=#0D\r\n\r\n[GenSett]\r\nAB=7\r\n\r\n");
    // The line end after the last entry does not open another, empty line.
    EXPECT_EQ(SplitVkrCfgText("a\r\nb\rc\r"), (QList<QByteArray>{"a", "b", "c"}));
    EXPECT_FALSE(WriteVkrCfgINI(received, r.sPath).bOk);  // the folder is a file
}

TEST(VkrCfgCrc, LengthCrcAndLabels)
{
    EXPECT_EQ(VkrCfgTextLength(QStringList{}), 0);
    // No bytes at all leave the CRC at its start value, 0xFFFF.
    EXPECT_EQ(VkrCfgTextCrc(QStringList{}), 65535);
    EXPECT_EQ(VkrCfgCrcPcLabelText(65535), QStringLiteral("CRC der INI-Datei: 65535 (0xFFFF)"));
    const QStringList gensett{QStringLiteral("[GenSett]")};
    // Each line counts its characters plus one for the line end: 9 + 1 here, and 2 + 1 and 1 + 1
    // for the two lines further down.
    EXPECT_EQ(VkrCfgTextLength(gensett), 10);
    EXPECT_EQ(VkrCfgTextCrc(gensett), 48833);
    EXPECT_EQ(VkrCfgCrcPcLabelText(48833), QStringLiteral("CRC der INI-Datei: 48833 (0xBEC1)"));
    EXPECT_EQ(VkrCfgCrcLoggerLabelText(10), QStringLiteral("CRC der INI-Datei (Logger): 10 (0x000A)"));
    EXPECT_EQ(VkrCfgLengthLabelText(10), QStringLiteral("Länge der INI-Datei: 10 Byte(s)"));
    // Counted by characters, checked over the Windows-1252 bytes: "€" is the one byte 0x80.
    const QStringList euro{QStringLiteral("a€"), QStringLiteral("b")};
    EXPECT_EQ(VkrCfgTextLength(euro), 5);
    EXPECT_EQ(VkrCfgTextCrc(euro), VkrCfgTextCrc(QList<QByteArray>{"a\x80", "b"}));
    // One joined line gives the same CRC as two lines, so line ends are not part of it, although
    // the length counts them. The literal is split because b is a hex digit and would extend the
    // escape.
    EXPECT_EQ(VkrCfgTextCrc(euro), VkrCfgTextCrc(QList<QByteArray>{"a\x80" "b"}));
}
