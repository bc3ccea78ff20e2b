// The language switch over every window of the program, with the built modules in a program folder
// of the test's own.
#include "app/AboutMail.h"
#include "app/AppTestSupport.h"
#include "app/TAbout_Form.h"
#include "core/Tx83Names.h"
#include "core/TypesUnit.h"
#include "devicefiles/DescriptionForms.h"
#include "terminal/TerminalForms.h"
#include "terminal/TTerminal_Form.h"
#include "ui/Language.h"
#include "ui/Opener.h"
#include "interpreter/ProductData.h"
#include "support/EventPump.h"
#include "support/LoopbackServer.h"
#include "support/PtyPair.h"
#include "support/TestLanguage.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QListWidget>
#include <QMap>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QUrl>

#include <utility>
#include <vector>

namespace {

// Gives each test a program folder with both language modules. Derived fixtures vary this: one
// adds an instrument link for a filled terminal, the other chooses for itself which modules exist.
class LanguageSwitch : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        for (const char *ext : {"ENG", "DEU"})
            CopyModule(ext, ext);
    }
    void TearDown() override
    {
        // The next test builds its windows in the German base texts again.
        if (!CurrentLanguageModule().isEmpty() && MainForm) {
            // The test may have run without a German module, so it is copied again here. Otherwise
            // the switch back would find no file and the language would stay as it was.
            CopyModule("DEU", "DEU");
            MainForm->SwitchLanguage(QStringLiteral("DEU"));
        }
        // The windows are destroyed only after the switch, and the description forms before the
        // main window whose list they were built from.
        DestroyDescriptionForms();
        DestroyTerminalForms();
        AppFixture::TearDown();
    }

    // Puts the built module ext beside the program under the extension as. CopyModule("ENG", "EN")
    // offers the English module under its two-letter name. A failed assertion here leaves only
    // this function, so the caller goes on, but the test is marked as failed.
    void CopyModule(const char *ext, const char *as)
    {
        const QString target = ProgramFile(QStringLiteral("VarekDeviceUtility.") + QLatin1String(as));
        // QFile::copy does not overwrite, so an earlier copy has to go first.
        if (QFile::exists(target))
            QFile::remove(target);
        ASSERT_TRUE(QFile::copy(QStringLiteral(VDU_PROGRAM_DIR "/VarekDeviceUtility.") + QLatin1String(ext), target));
    }

    // All windows, as the program creates them at start.
    TMainForm &StartAll()
    {
        // The main window comes first, as the description forms take its list of device files.
        TMainForm &main = Start();
        CreateTerminalForms();
        CreateDescriptionForms(main.IniDeviceList);
        return main;
    }
};

TEST_F(LanguageSwitch, EnglishLeavesNoGermanTextAndGermanRestoresTheStartTexts)
{
    TMainForm &main = StartAll();
    // The reference for both comparisons, read before any switch of the language.
    const TextMap german = WindowTexts();
    // With no or few texts collected, the comparisons below would pass without proving anything.
    ASSERT_GT(german.size(), 100);

    main.English_ToolButtonClick();
    EXPECT_EQ(Language(), "ENG");
    // Compares the texts window by window with the German ones. The list names those that did not
    // change, and it is also the failure message.
    const QStringList stillGerman = StillGerman(german, WindowTexts());
    EXPECT_TRUE(stillGerman.isEmpty()) << stillGerman.join(QLatin1Char('\n')).toStdString();

    main.German_ToolButtonClick();
    EXPECT_EQ(Language(), "DEU");
    const QStringList changed = ChangedTexts(german, WindowTexts());
    EXPECT_TRUE(changed.isEmpty()) << changed.join(QLatin1Char('\n')).toStdString();
}

// A terminal filled for one instrument, as the main window fills it, with its link open.
struct TerminalCase {
    const char *name;
    TInterpreterTypes protocol;
    bool bFamily;  // the ultrasonic family brings its own presets (telegram 6, date and time rows)
};

// Runs the switch with a terminal that is connected and filled, once for each protocol.
// Pseudo-terminal and server are members, so both exist before SetUp and before any window opens.
class LanguageSwitchTerminal : public LanguageSwitch, public ::testing::WithParamInterface<TerminalCase>
{
protected:
    // Builds the instrument's details afresh on each call, with the language in force at that
    // moment. The filling after a switch therefore differs from the first one only in its
    // language.
    TTerminalDeviceDetails Details() const
    {
        const TerminalCase &c = GetParam();
        TTerminalDeviceDetails d;
        // The length is passed along, so the conversion does not rely on a terminating zero.
        d.DevPara.sName = c.bFamily ? QString::fromLatin1(ProductData::kDeviceNames[0].name.data(),
                                                          qsizetype(ProductData::kDeviceNames[0].name.size()))
                                    : QStringLiteral("unknown device");
        d.DevPara.sInterpreter = QLatin1String(aINTERPRETER_STRING_TYPES[c.protocol]);
        d.DevPara.sId = QStringLiteral("01");
        d.DevPara.sTT = QStringLiteral("0");
        d.DevPara.sDT = QStringLiteral("1");
        // Only Modbus TCP is reached over the loopback server. The other protocols use COM97,
        // which the test links to the pseudo-terminal before it starts the windows.
        if (c.protocol == enMODBUS_RTU_TCP_IP_INTERPRETER) {
            d.DevPara.sIP_Address = QStringLiteral("127.0.0.1");
            d.DevPara.sIP_Port_No = QString::number(m_server.port());
            d.DevPara.sUnitID = QStringLiteral("1");
        } else {
            d.DevPara.sPort = QStringLiteral("COM97");
            d.DevPara.sBaudrate = QStringLiteral("9600");
            d.DevPara.iDatabits = 8;
        }
        d.iTimeoutRead = 300;
        d.iTimeoutWrite = 300;
        d.sLanguage = Language();
        return d;
    }

    // Fills and opens the terminal as the main window does, waits for the live-value rows, then
    // reads every window.
    TextMap FilledTexts()
    {
        // What the last showing left, so that the wait sees this showing's own output.
        InstValues_Form->InstVal_StringGrid->setRowCount(0);
        TerminalForm->Connection_Status_Label->clear();
        TerminalForm->SetDeviceDetails(Details());
        TerminalForm->show();
        // Live-value rows are awaited only for the ultrasonic family. For the other cases a status
        // text of the link is enough, as waiting for rows could run into the timeout.
        const bool bRows = GetParam().bFamily;
        EXPECT_TRUE(PumpUntil([bRows] {
            return (!bRows || InstValues_Form->InstVal_StringGrid->rowCount() > 0) &&
                   !TerminalForm->Connection_Status_Label->text().isEmpty();
        })) << "the link did not open";
        const TextMap texts = WindowTexts();
        // Closes the terminal, so that the next call can fill and open it anew.
        TerminalForm->done(0);
        return texts;
    }

    PtyPair m_pty;
    LoopbackServer m_server;
};

TEST_P(LanguageSwitchTerminal, EnglishLeavesNoGermanTextInAFilledTerminal)
{
    ASSERT_TRUE(m_pty.ok() && m_server.ok());
    ASSERT_TRUE(QFile::link(m_pty.slavePath(), PortLink(97)));
    TMainForm &main = StartAll();
    const TextMap german = FilledTexts();

    main.English_ToolButtonClick();
    // Until the next filling only the live values, the register names and the link's status keep
    // the texts they were built with.
    TextMap unfilled = WindowTexts();
    // Leaves out the three kinds of text that only a new filling rebuilds. All the others must
    // have changed through the switch alone.
    unfilled.removeIf([](const auto &it) {
        return it.key().contains(QLatin1String("InstVal_StringGrid@QTableWidget:cell")) ||
               it.key().contains(QLatin1String("_Register_ComboBox@QComboBox:item")) ||
               it.key().contains(QLatin1String("Connection_Status_Label"));
    });
    const QStringList rebuilt = StillGerman(german, unfilled);
    EXPECT_TRUE(rebuilt.isEmpty()) << rebuilt.join(QLatin1Char('\n')).toStdString();
    // After a new filling there are no exceptions any more: the texts left out above have to be
    // English too.
    const QStringList stillGerman = StillGerman(german, FilledTexts());
    EXPECT_TRUE(stillGerman.isEmpty()) << stillGerman.join(QLatin1Char('\n')).toStdString();

    main.German_ToolButtonClick();
    const QStringList changed = ChangedTexts(german, FilledTexts());
    EXPECT_TRUE(changed.isEmpty()) << changed.join(QLatin1Char('\n')).toStdString();
}

// The last argument turns each case's name into the name of its test. Googletest accepts only
// letters, digits and underscores there, and each name only once.
INSTANTIATE_TEST_SUITE_P(
    Protocols, LanguageSwitchTerminal,
    ::testing::Values(TerminalCase{"MakersProtocol", enVAREK_INTERPRETER, true},
                      TerminalCase{"Ascii", enASCII_INTERPRETER, false},
                      TerminalCase{"ModbusRtu", enMODBUS_RTU_INTERPRETER, true},
                      TerminalCase{"ModbusTcp", enMODBUS_RTU_TCP_IP_INTERPRETER, false}),
    [](const ::testing::TestParamInfo<TerminalCase> &info) { return std::string(info.param.name); });

// A search's leftovers and changed settings, so that a switch can show what it resets and keeps.
void ChangeSearchSettings(TMainForm &f)
{
    // A found row, which the switch has to clear.
    TAutoDetectDevPara row;
    row.sName = QStringLiteral("SONIC 2D");
    f.DevParaDetails.append(row);
    f.ReadTimeout_Edit->setText(QStringLiteral("900"));
    f.WriteTimeout_Edit->setText(QStringLiteral("800"));
    f.NachBefehTimeout_Edit->setText(QStringLiteral("70"));
    f.StartID_Edit->setText(QStringLiteral("5"));
    f.EndID_Edit->setText(QStringLiteral("9"));
    TCheckListState bauds = f.BaudrateState();
    // Leaves 4800 as the only checked rate. It is not among the rates checked after a reset, so a
    // reset cannot be mistaken for the changed state.
    for (qsizetype i = 0; i < bauds.slItems.size(); ++i)
        bauds.abChecked[i] = bauds.slItems[i] == QLatin1String("4800");
    f.SetBaudrateState(bauds);
    TCheckListState ports = f.ComPortState();
    // COM98 has to be in the list, as indexOf gives -1 for a missing entry and the index is used
    // unchecked. The caller therefore plugs the port before the windows start.
    ports.abChecked[ports.slItems.indexOf(QStringLiteral("COM98"))] = true;
    f.SetComPortState(ports);
    f.IP_Address_Edit->setText(QStringLiteral("10.0.0.7"));
    // Moves the choice away from the serial ports, so that the return to them becomes visible.
    f.RadioButton_Ethernet->click();
}

TEST(LanguageModuleFile, AppendsTheNameAndReplacesAnExeExtensionInAnyCase)
{
    EXPECT_EQ(LanguageModuleFile("/opt/vdu/VarekDeviceUtility", "ENG"), "/opt/vdu/VarekDeviceUtility.ENG");
    EXPECT_EQ(LanguageModuleFile("/opt/vdu/VarekDeviceUtility.EXE", "DEU"), "/opt/vdu/VarekDeviceUtility.DEU");
    EXPECT_EQ(LanguageModuleFile("/opt/vdu/VarekDeviceUtility.exe", "EN"), "/opt/vdu/VarekDeviceUtility.EN");
    // Without a language name there is no module to look for, and the result is empty.
    EXPECT_TRUE(FindLanguageModule("/opt/vdu/VarekDeviceUtility", QString()).isEmpty());
}

TEST(StartupLanguageName, GermanAndEnglishOfAnyCountryPickTheirModuleOthersNone)
{
    // Only the language part of the locale counts: Austria gets DEU like Germany. An empty name
    // means that the system language has no module of its own.
    const struct {
        const char *locale;
        const char *name;
    } cases[] = {{"de_DE", "DEU"}, {"de_AT", "DEU"}, {"en_GB", "ENG"}, {"en_US", "ENG"}, {"fr_FR", ""}, {"C", ""}};
    for (const auto &c : cases)
        EXPECT_EQ(StartupLanguageName(QLocale(QString::fromLatin1(c.locale))), QLatin1String(c.name)) << c.locale;
}

// Runs in a child process started by the test below, with the system language it was given.
TEST(StartupLanguageChild, TheSystemLanguagePicksTheModule)
{
    const QString expected = qEnvironmentVariable("VDU_EXPECT_MARKER");
    // In a normal run of all tests the variable is not set and the test is skipped.
    if (expected.isEmpty())
        GTEST_SKIP() << "runs only as the child of StartupLanguage";
    const QString program = qEnvironmentVariable("VDU_PROGRAM_FILE");
    LoadStartupLanguage(program, QLocale::system());
    EXPECT_EQ(Language(), expected);
    // The source text is German itself, so "Suchen" alone would also appear without a module. That
    // is why the language name is checked before it.
    EXPECT_EQ(QCoreApplication::translate("TMainForm", "Suchen"), expected == "ENG" ? "Search" : "Suchen");
    // Qt's own buttons speak the program's language from the start.
    QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // These texts come from Qt and not from the program's windows, so they show that Qt's own
    // translation was loaded as well.
    const QStringList buttons = {box.button(QMessageBox::Yes)->text(), box.button(QMessageBox::No)->text(),
                                 box.button(QMessageBox::Cancel)->text()};
    EXPECT_EQ(buttons, expected == "ENG" ? QStringList({"&Yes", "&No", "Cancel"}) : QStringList({"&Ja", "&Nein", "Abbrechen"}));
}

// The system language is fixed when a process starts, so each case runs this test program again as
// a child with its own environment. French has no module and falls back to German.
TEST(StartupLanguage, EnglishSystemStartsEnglishFrenchAndPlainStartGerman)
{
    QTemporaryDir dir;
    for (const char *ext : {"ENG", "DEU"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(VDU_PROGRAM_DIR "/VarekDeviceUtility.") + QLatin1String(ext),
                                dir.filePath(QStringLiteral("VarekDeviceUtility.") + QLatin1String(ext))));
    for (const auto &[lang, marker] :
         {std::pair{"en_GB.UTF-8", "ENG"}, std::pair{"fr_FR.UTF-8", "DEU"}, std::pair{"C", "DEU"}, std::pair{"de_DE.UTF-8", "DEU"}}) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // These variables take precedence over LANG. One left over from the caller's environment
        // would override the language under test.
        for (const char *v : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
            env.remove(QLatin1String(v));
        env.insert(QStringLiteral("LANG"), QLatin1String(lang));
        env.insert(QStringLiteral("VDU_EXPECT_MARKER"), QLatin1String(marker));
        // No program lies at this path. It only tells the child in which folder and under which
        // base name to look for the modules.
        env.insert(QStringLiteral("VDU_PROGRAM_FILE"), dir.filePath(QStringLiteral("VarekDeviceUtility")));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=StartupLanguageChild.*")});
        ASSERT_TRUE(child.waitForFinished(60000));
        const QByteArray out = child.readAllStandardOutput();
        EXPECT_EQ(child.exitCode(), 0) << lang << "\n" << out.toStdString();
        // The exit code is also 0 if the child's test was skipped or the filter matched nothing.
        // Only this line proves that the one test ran and passed.
        EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();
    }
}

TEST_F(LanguageSwitch, ParityNamesFollowTheMarkerAndATerminalOpenedAfterwardsIsEnglish)
{
    TMainForm &main = StartAll();
    // Collects the entries in their order, as an entry's position stands for the setting and must
    // not move with the language.
    const auto items = [](const QComboBox *c) {
        QStringList l;
        for (int i = 0; i < c->count(); ++i)
            l.append(c->itemText(i));
        return l;
    };
    main.English_ToolButtonClick();
    EXPECT_EQ(items(main.Paritaet_ComboBox), QStringList({"No", "Odd", "Even", "Mark", "Space"}));
    EXPECT_EQ(TerminalForm->Cmd2Send_Label->text(), "Command:");
    EXPECT_EQ(TerminalForm->Endekennung_ComboBox->itemText(0), "none");
    EXPECT_EQ(main.Search_BitBtn->text(), "Click here to search for connected devices");
    // Pictures are saved only if the variable names a folder. A normal run skips this block.
    const QString shots = qEnvironmentVariable("VDU_SCREENSHOT_DIR");
    if (!shots.isEmpty()) {
        main.resize(1151, 620);
        main.grab().save(shots + QStringLiteral("/main_english.png"));
        main.Details_ToolButtonClick();
        main.grab().save(shots + QStringLiteral("/main_english_settings.png"));
        // The second call takes the settings panel back to its earlier state before the test goes
        // on.
        main.Details_ToolButtonClick();
        TerminalForm->grab().save(shots + QStringLiteral("/terminal_english.png"));
        About_Form->show();
        About_Form->grab().save(shots + QStringLiteral("/about.png"));
        About_Form->hide();
    }
    main.German_ToolButtonClick();
    EXPECT_EQ(items(main.Paritaet_ComboBox), QStringList({"Keine", "Ungerade", "Gerade", "Markierung", "Leerzeichen"}));
    EXPECT_EQ(TerminalForm->Endekennung_ComboBox->itemText(0), "keine");
}

// Which module files lie beside the program, which language is chosen, what must load.
struct ModuleCase {
    const char *name;
    std::vector<std::pair<const char *, const char *>> files;  // built module, name beside the program
    std::vector<const char *> switches;                          // "ENG", "DEU" in order
    const char *loaded;                                          // extension of the module in force, "" unchanged
    const char *marker;
    const char *searchCaption;
};

// Runs the same switch with different sets of module files, among them none at all.
class LanguageModules : public LanguageSwitch, public ::testing::WithParamInterface<ModuleCase>
{
protected:
    void SetUp() override
    {
        // Calls AppFixture directly and passes over LanguageSwitch::SetUp, which would copy both
        // modules and so spoil the cases in which one is missing.
        AppFixture::SetUp();
        for (const auto &[built, as] : GetParam().files)
            CopyModule(built, as);
    }
};

TEST_P(LanguageModules, LoadTheRightFileAndResetTheSearchSettingsInEveryCase)
{
    const ModuleCase &c = GetParam();
    // Both ports exist before the windows start. COM98 gets checked by ChangeSearchSettings, while
    // COM97 stays unchecked, so the check marks can be told apart later.
    PlugPort(97);
    PlugPort(98);
    TMainForm &main = StartAll();
    ChangeSearchSettings(main);
    // In the case without files, the switch has to leave this value as it is.
    const QString before = CurrentLanguageModule();
    for (const char *name : c.switches)
        main.SwitchLanguage(QLatin1String(name));

    const QString loaded = CurrentLanguageModule();
    if (*c.loaded)
        EXPECT_EQ(loaded, ProgramFile(QStringLiteral("VarekDeviceUtility.") + QLatin1String(c.loaded)));
    else
        EXPECT_EQ(loaded, before);
    // The marker comes from the loaded module and not from its file name: the file with the
    // extension EN still gives ENG.
    EXPECT_EQ(Language(), c.marker);
    EXPECT_EQ(main.Suchen_ToolButton->text(), c.searchCaption);

    // Reset in every case.
    EXPECT_TRUE(main.DevParaDetails.isEmpty());
    EXPECT_EQ(main.ReadTimeout_Edit->text(), "500");
    EXPECT_EQ(main.WriteTimeout_Edit->text(), "500");
    EXPECT_EQ(main.NachBefehTimeout_Edit->text(), "20");
    EXPECT_EQ(main.BaudrateState().CheckedItems(), QStringList({"9600", "19200", "57600", "115200"}));
    EXPECT_TRUE(main.RadioButton_COM->isChecked());
    EXPECT_TRUE(main.SearchTimer->isActive());
    EXPECT_TRUE(main.FHooked);
    EXPECT_TRUE(main.Settings_Panel->isHidden());
    EXPECT_FALSE(main.Search_BitBtn->isHidden());
    // Kept in every case.
    EXPECT_EQ(main.ComPortState().CheckedItems(), QStringList({"COM98"}));
    EXPECT_EQ(main.IP_Address_Edit->text(), "10.0.0.7");
    // Only a re-read window description sets the ID edits back.
    const bool reread = *c.loaded;
    EXPECT_EQ(main.StartID_Edit->text(), reread ? "1" : "5");
    EXPECT_EQ(main.EndID_Edit->text(), reread ? "1" : "9");
}

// The last case switches to English and then asks for a German module that does not exist. English
// has to stay in force, in the module, the marker and the caption alike.
INSTANTIATE_TEST_SUITE_P(
    Files, LanguageModules,
    ::testing::Values(
        ModuleCase{"Both", {{"ENG", "ENG"}, {"DEU", "DEU"}}, {"ENG"}, "ENG", "ENG", "Search"},
        ModuleCase{"BothAndBack", {{"ENG", "ENG"}, {"DEU", "DEU"}}, {"ENG", "DEU"}, "DEU", "DEU", "Suchen"},
        ModuleCase{"OnlyTwoLetter", {{"ENG", "EN"}}, {"ENG"}, "EN", "ENG", "Search"},
        ModuleCase{"None", {}, {"ENG"}, "", "DEU", "Suchen"},
        ModuleCase{"GermanMissingWhileEnglish", {{"ENG", "ENG"}}, {"ENG", "DEU"}, "ENG", "ENG", "Search"}),
    [](const ::testing::TestParamInfo<ModuleCase> &info) { return std::string(info.param.name); });

TEST(AboutMail, NoRowsGiveAnEmptyBody)
{
    EXPECT_EQ(AboutMailBody({}), QString());
}

TEST(AboutMail, EveryRowListsItsSerialLinesWithoutTheTtLine)
{
    TAutoDetectDevPara serial;
    serial.sName = QStringLiteral("SONIC 2D");
    serial.sPort = QStringLiteral("COM3");
    serial.sBaudrate = QStringLiteral("9600");
    serial.iDatabits = 8;
    serial.iParity = 2;
    serial.iStopbits = 1;
    serial.sId = QStringLiteral("01");
    serial.sTT = QStringLiteral("7");
    serial.sSW_Version = QStringLiteral("1.23");
    serial.sInterpreter = QStringLiteral("VAREK");
    serial.sArtNo = QStringLiteral("4.3800.00.000");
    // The copy keeps the fields not set below, so ID, version and article number have to appear
    // again in the second block.
    TAutoDetectDevPara ethernet = serial;
    ethernet.sName = QStringLiteral("VKR");
    ethernet.sPort = QStringLiteral("192.168.0.5:502");
    // An empty value does not remove its line: the label "Baudrate" stays with nothing after it.
    ethernet.sBaudrate.clear();
    ethernet.iParity = 7;
    ethernet.iStopbits = 5;
    const QString body = AboutMailBody({serial, ethernet});
    EXPECT_EQ(body, QStringLiteral("SONIC 2D\r\nPort-Einstellungen\r\n    Port      : COM3\r\n    Baudrate  : 9600\r\n"
                                   "    Datenbits : 8\r\n    Parität   : gerade\r\n    Stopbits  : 1.5\r\n"
                                   "ID            : 01\r\nSW-Version    : 1.23\r\nInterpreter   : VAREK\r\n"
                                   "Art.-Nr.      : 4.3800.00.000\r\n\r\n"
                                   "VKR\r\nPort-Einstellungen\r\n    Port      : 192.168.0.5:502\r\n    Baudrate  : \r\n"
                                   "    Datenbits : 8\r\n    Parität   : ???\r\n    Stopbits  : ???\r\n"
                                   "ID            : 01\r\nSW-Version    : 1.23\r\nInterpreter   : VAREK\r\n"
                                   "Art.-Nr.      : 4.3800.00.000\r\n\r\n"));
}

// The body may contain any character. An ampersand left as it is would end the body field, so it
// becomes %26, while "ä" becomes its two UTF-8 bytes, %C3%A4, and the line end %0D%0A.
TEST(AboutMail, TheUrlIsPercentEncoded)
{
    EXPECT_EQ(AboutMailUrl("support@varek.example", "Varek Device Utility V1.0.0.0", QStringLiteral("ä&b\r\n")),
              "mailto:support@varek.example?subject=Varek%20Device%20Utility%20V1.0.0.0&body=%C3%A4%26b%0D%0A");
}

// A drive letter with its colon, as in "C:\\Manuals", looks like a scheme but has to count as a
// file.
TEST(Opener, UrlsWithASchemeGoAsTheyAreEverythingElseAsAFile)
{
    EXPECT_TRUE(HasUrlScheme("mailto:support@varek.example?subject=x"));
    EXPECT_TRUE(HasUrlScheme("https://www.varek.example"));
    EXPECT_FALSE(HasUrlScheme("/opt/vdu/VarekDeviceUtility_Bedienungsanleitung.doc"));
    EXPECT_FALSE(HasUrlScheme("C:\\Manuals\\a.pdf"));
    EXPECT_FALSE(HasUrlScheme("manual.pdf"));
}

TEST_F(LanguageSwitch, AboutShowsTheVersionMailsInTheLanguageAndReportsARefusedMail)
{
    TMainForm &main = StartAll();
    About_Form->show();
    EXPECT_EQ(About_Form->Version_Label->text(), "V1.0.0.0");
    About_Form->hide();

    TAutoDetectDevPara row;
    row.sName = QStringLiteral("SONIC 2D");
    row.iParity = 0;
    // Two rows go in with index 0, and only one is kept for the mail.
    About_Form->SetFoundDevices({row, row}, 0);
    ASSERT_EQ(About_Form->FoundDevices().size(), 1);
    QStringList urls;
    bool bAccept = false;
    // Stands in for the real opener, so no mail program or browser starts. It holds references to
    // local variables and may be called only while this test runs. Changing bAccept later changes
    // its answer.
    About_Form->OpenUrl = [&](const QString &url) {
        urls.append(url);
        return bAccept;
    };
    main.English_ToolButtonClick();
    About_Form->Email_LabelClick();
    ASSERT_EQ(urls.size(), 1);
    EXPECT_TRUE(urls[0].startsWith("mailto:" + QLatin1String(kMakerAddresses.sSupportMail) + "?subject=Varek%20Device%20Utility%20V1.0.0.0&body="));
    // Decoded again, so that the check below can use plain text.
    const QString body = QUrl::fromPercentEncoding(urls[0].section("&body=", 1).toLatin1());
    EXPECT_TRUE(body.contains("    Parity    : none\r\n")) << body.toStdString();
    // The opener refused the mail, so exactly one message has to appear, in English after the
    // switch.
    ASSERT_EQ(m_prompts.Log().size(), 1);
    EXPECT_EQ(m_prompts.Log()[0].sCaption, "Varek Device Utility");
    EXPECT_EQ(m_prompts.Log()[0].sText, "Error sending the e-mail!");

    bAccept = true;
    // With no rows and no selected index, the mail has to have an empty body, so its address ends
    // directly after "&body=".
    About_Form->SetFoundDevices({}, -1);
    About_Form->WebLink_LabelClick();
    About_Form->Email_LabelClick();
    // value() gives an empty string for a missing entry, so a call that did not happen fails the
    // comparison instead of reading past the list.
    EXPECT_EQ(urls.value(1), QLatin1String(kMakerAddresses.sWeb));
    EXPECT_TRUE(urls.value(2).endsWith("&body=")) << urls.value(2).toStdString();
    // Still one message, the one from before: the accepted calls must not report anything.
    EXPECT_EQ(m_prompts.Log().size(), 1);
}

}  // namespace
