/*
 * Checks how program and user settings pass between INI text and their structs, all in memory.
 * iniOf parses a text, ReadProgramIni and ReadSurfaceSettings turn it into settings, and
 * WriteSurfaceSettings puts settings and list ticks back. Unusable values fall back to defaults,
 * and ticked list entries travel by name, so a list may have changed before the next read.
 */
#include "app/MainFormSettings.h"
#include "core/TMemIniFile.h"

#include <gtest/gtest.h>

namespace {

// Test texts are written with bare LF and get CRLF here; a text that already has CRLF would end up
// with a doubled CR.
TMemIniFile iniOf(const char *text)
{
    TMemIniFile ini;
    ini.SetText(QByteArray(text).replace("\n", "\r\n"));
    return ini;
}

}  // namespace

TEST(ProgramIni, KeysSwitchFeaturesOnlyWithTheirExactValues)
{
    // A number counts only as a whole and when not negative: 12ms and -5 both leave the interval
    // at 1000. The value 1 switches a button on, while true does not.
    const struct {
        const char *text;
        uint32_t poll;
        bool test, genDevIni, serNo;
    } rows[] = {
        {"", 1000, false, false, false},
        {"[TERMINAL]\nPoll Intervall=250\n[GENERAL]\nTest Button=1\nGenDevIni Button=1\n[SERIAL_NUMBER]\nEnable=1\n", 250,
         true, true, true},
        {"[terminal]\npoll intervall=?\n[GENERAL]\nTest Button=true\nGenDevIni Button=0\n", 1000, false, false, false},
        {"[TERMINAL]\nPoll Intervall=12ms\n", 1000, false, false, false},
        {"[TERMINAL]\nPoll Intervall=-5\n", 1000, false, false, false},
    };
    for (const auto &row : rows) {
        const TProgramIniSettings p = ReadProgramIni(iniOf(row.text));
        EXPECT_EQ(p.TerminalPollIntervall, row.poll) << row.text;
        EXPECT_EQ(p.bTestButtonVisible, row.test) << row.text;
        EXPECT_EQ(p.bGenDevIniButtonVisible, row.genDevIni) << row.text;
        EXPECT_EQ(p.bSerNoPageVisible, row.serNo) << row.text;
    }
}

TEST(ProgramIni, FamilyAccessCodeIsASettingWithItsDefault)
{
    EXPECT_EQ(ReadProgramIni(iniOf("")).iFamilyAccessCode, 8397);
    EXPECT_EQ(ReadProgramIni(iniOf("[TERMINAL]\nFamily Access Code=4711\n")).iFamilyAccessCode, 4711);
    EXPECT_EQ(ReadProgramIni(iniOf("[TERMINAL]\nFamily Access Code=x1\n")).iFamilyAccessCode, 8397);
}

TEST(SettingsIni, MissingKeysTakeTheDefaultsAndOnlyUpperCaseTrueTicks)
{
    const TMainFormSettings s = ReadSurfaceSettings(iniOf("[Bus addresses]\nCheck ID=true\n"
                                                          "[General]\nShow I/O data=TRUE\n"
                                                          "[Window Settings]\nMainForm Width=abc\nMainForm Top=-20\n"));
    EXPECT_FALSE(s.bCheckID);
    EXPECT_TRUE(s.bShowIOData);
    EXPECT_FALSE(s.bStopAfterFirstFoundDevice);
    // TWindowRect lists top, left, width, height. The readable -20 is kept although it is
    // negative, while abc falls back to the default width 898.
    EXPECT_EQ(s.MainForm, (TWindowRect{-20, 0, 898, 504}));
    EXPECT_EQ(s.TerminalForm, (TWindowRect{0, 0, 572, 455}));
    EXPECT_EQ(s.MeasValForm, (TWindowRect{0, 0, 543, 338}));
    EXPECT_EQ(s.sIP_Port_No, "23");
    EXPECT_EQ(s.sUnitID, "1");
    EXPECT_EQ(s.sReadTimeout, "500");
    EXPECT_EQ(s.sAfterCmdTimeout, "20");
    // Unset differs from an empty list: without a section there are no saved ticks to apply.
    EXPECT_FALSE(s.CheckedComPorts.has_value());
    EXPECT_FALSE(s.CheckedBaudrates.has_value());
}

TEST(SettingsIni, TickedEntriesAreWrittenUnderTheirListIndexAndReadBackByName)
{
    TMemIniFile ini;
    const TCheckListState ports{{"COM1", "COM3", "COM5"}, {true, false, true}};
    const TCheckListState bauds{{"9600", "19200"}, {false, true}};
    TMainFormSettings s;
    s.bCheckID = true;
    s.sStartID = "3";
    s.MainForm = {10, 20, 1200, 600};
    WriteSurfaceSettings(ini, s, ports, bauds);

    // COM3 at index 1 is not ticked, so no COM_Port1 is written and the numbering keeps its gap.
    EXPECT_EQ(ini.ReadSection("Checked COM Ports"), QStringList({"COM_Port0", "COM_Port2"}));
    EXPECT_EQ(ini.ReadString("Checked COM Ports", "COM_Port2", ""), "COM5");
    EXPECT_EQ(ini.ReadString("Checked Baudrates", "Baudrate1", ""), "19200");
    EXPECT_EQ(ini.ReadString("Bus addresses", "Check ID", ""), "TRUE");
    EXPECT_EQ(ini.ReadString("General", "Show I/O data", ""), "FALSE");

    const TMainFormSettings back = ReadSurfaceSettings(ini);
    EXPECT_EQ(back.CheckedComPorts, QStringList({"COM1", "COM5"}));
    EXPECT_EQ(back.CheckedBaudrates, QStringList({"19200"}));
    EXPECT_TRUE(back.bCheckID);
    EXPECT_EQ(back.sStartID, "3");
    EXPECT_EQ(back.MainForm, (TWindowRect{10, 20, 1200, 600}));
}

TEST(SettingsIni, AnEmptyListLeavesItsSectionAndOtherSectionsStay)
{
    TMemIniFile ini = iniOf("[Checked COM Ports]\nCOM_Port4=COM7\n[Linux COM ports]\nCOM7=/dev/ttyUSB3\n");
    // An empty port list leaves the old section alone, so COM_Port4 survives while no port is
    // present. The rate list has an entry but no tick and must therefore yield no keys.
    WriteSurfaceSettings(ini, TMainFormSettings(), TCheckListState(), TCheckListState{{"9600"}, {false}});
    EXPECT_EQ(ini.ReadString("Checked COM Ports", "COM_Port4", ""), "COM7");
    EXPECT_FALSE(ini.SectionExists("Checked Baudrates") && !ini.ReadSection("Checked Baudrates").isEmpty());
    EXPECT_EQ(ini.ReadString("Linux COM ports", "COM7", ""), "/dev/ttyUSB3");
}

TEST(SettingsIni, SavedNamesTickTheirFirstEqualEntryAndUnknownNamesAreDropped)
{
    TCheckListState list{{"COM1", "COM3", "COM4", "COM4"}, {true, true, false, false}};
    // The names replace the old ticks, so COM1 and COM3 lose theirs. Only the first of the two
    // COM4 entries is ticked, COM9 is not in the list, and com1 differs from COM1 by case.
    ApplyCheckedNames({"COM4", "COM9", "com1"}, list);
    EXPECT_EQ(list.abChecked, QList<bool>({false, false, true, false}));
}
