/*
 * Tests the dialog that picks what is connected to a logger port: first the free functions that
 * list the kinds and count Modbus registers, then the form itself. The fixture loads three device
 * descriptions into a list, and the form offers sensors, telegrams and values from them. A
 * confirmed choice is a record that points back into that list, which one test passes on to the
 * device configuration. Modal runs are driven by timers started beforehand, and imports write into
 * a temporary folder.
 */
#include "logger/editor/TSelectVkrDeviceTypeForm.h"

#include "VkrEditorFixtures.h"
#include "devicefiles/DescriptionForms.h"
#include "devicefiles/TIniDeviceList.h"
#include "devicefiles/TIniDevicesInfoForm.h"
#include "support/UserInput.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"
#include "support/TestPaths.h"
#include "ui/TCheckListBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QTreeWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Paths are relative to the device file folder of the test data, so the tests do not depend on the
// working directory.
QString Fixture(const QString &relPath)
{
    return TestDataDir() + QStringLiteral("/devicefiles/") + relPath;
}

// A file that cannot be opened gives an empty array, so a copy that never arrived compares unequal
// to a source with content.
QByteArray Bytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One line of the value list as the user sees it. The defaulted comparison lets a test check text,
// enabled state and tick of the whole list in one expectation.
struct ValueLine {
    QString sText;
    bool bEnabled;
    bool bChecked;
    bool operator==(const ValueLine &) const = default;
};

// The loaded descriptions: an ASCII sensor, a Modbus sensor and a wind sensor whose value names
// carry no logger marks. The application-data folder is a temporary one.
struct DevTypeDialog : ::testing::Test {
    // Positions in the loaded list. They follow the order of the file names in the constructor, so
    // change both together.
    static constexpr int kAscii = 0;
    static constexpr int kModbus = 1;
    static constexpr int kWind = 2;

    // Declared first and thus removed last, after the form and the list that work with paths
    // inside it.
    TempDataHome home;
    TIniDeviceList list;
    ScriptedPrompts prompts;
    std::unique_ptr<TSelectVkrDeviceTypeForm> form;

    DevTypeDialog()
    {
        // Set before the form exists, so an import can only write into the temporary folder.
        list.SetAppDataPath(home.file(QStringLiteral("VarekDeviceUtility")));
        for (const char *rel : {"devtype/devtype_ascii.ini", "devtype/devtype_modbus.ini", "appdata/varek_wind.ini"}) {
            const QFileInfo info(Fixture(QString::fromLatin1(rel)));
            list.ReadDevCfgByIniFile(info.path(), info.filePath(), false, nullptr, info.fileName());
        }
        // Built after the descriptions are loaded. The form works on the fixture's own list, so
        // entries can be compared by address, and it is destroyed before that list.
        form = std::make_unique<TSelectVkrDeviceTypeForm>(list);
    }

    // What the window does before it shows the dialog for a port.
    void OpenFor(const QString &root, int devType = DEV_TYPE_EMPTY_PORT, int interpreter = COM_INTERPRETER_ANY)
    {
        // Interpreter and port are in place before show(), which rebuilds the lists. Ticks set
        // before showing would be lost.
        form->SetComInterpreterType(interpreter);
        form->SetDevRootNodeStr(root, devType);
        form->show();
    }

    QStringList Lines(const QListWidget *w) const
    {
        QStringList lines;
        for (int i = 0; i < w->count(); ++i)
            lines << w->item(i)->text();
        return lines;
    }
    QStringList ComboTexts(const QComboBox *c) const
    {
        QStringList texts;
        for (int i = 0; i < c->count(); ++i)
            texts << c->itemText(i);
        return texts;
    }
    std::vector<ValueLine> Values() const
    {
        std::vector<ValueLine> v;
        const TCheckListBox *box = form->SubTypeTeleValues_CheckListBox;
        for (int i = 0; i < box->count(); ++i)
            v.push_back({box->item(i)->text(), (box->item(i)->flags() & Qt::ItemIsEnabled) != 0,
                         box->item(i)->checkState() == Qt::Checked});
        return v;
    }
    void SetChecked(int row, bool checked)
    {
        form->SubTypeTeleValues_CheckListBox->item(row)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
    QPushButton *Button(const char *name) const
    {
        return form->findChild<QPushButton *>(QString::fromLatin1(name));
    }
    // Runs the dialog modally; the ticks (showing rebuilds the lists) and clicks happen inside its
    // event loop.
    std::optional<TNewVkrDevice> RunClicking(std::initializer_list<const char *> buttons,
                                             std::function<void()> tick = {})
    {
        // Each step gets a timer 10 ms after the one before. With a tick and two buttons they fire
        // at 10, 20 and 30 ms, so the ticks are in place before the first click.
        int delay = 0;
        if (tick)
            QTimer::singleShot(delay += 10, form.get(), tick);
        // The form is the context object, so a pending click is dropped if the form is destroyed
        // first. The name is captured by value because the loop variable changes with each button.
        for (const char *name : buttons)
            QTimer::singleShot(delay += 10, form.get(), [this, name] { Button(name)->click(); });
        // Blocks until a click closes the dialog. The last button must therefore close it; after a
        // refused Ok, a cancel has to follow.
        return form->ChooseNewVkrDevice();
    }
};

}  // namespace

// A free port offers every kind, and so does Ethernet even with a sensor on it. A serial port with
// a sensor admits only more sensors of the same protocol; with an unknown protocol or a command
// interpreter on it, nothing can be added.
TEST(DevTypeChoice, KindRowsFollowWhatThePortCarries)
{
    struct Case {
        const char *root;
        int devType;
        int interpreter;
        // The captions are compared only where given; the number of rows is checked in each case.
        QStringList expected;  // empty: every row
        int count;
    };
    const QString ascii = QStringLiteral("Anschluss von Sensor mit ASCII Protokoll");
    const QString modbus = QStringLiteral("Anschluss von Sensor mit MODBUS-RTU Protokoll");
    const Case cases[] = {
        {"COM1", DEV_TYPE_EMPTY_PORT, COM_INTERPRETER_ANY, {}, 19},
        {"ETHERNET", enDevType_CommonSensor, enCI_VAREK, {}, 19},
        {"COM2", enDevType_CommonSensor, enCI_VAREK, {ascii}, 1},
        {"COM1", enDevType_CommonSensor, enCI_MODBUS_RTU, {modbus}, 1},
        {"COM1", enDevType_CommonSensor, COM_INTERPRETER_ANY, {}, 0},
        {"COM2", enDevType_CmdInt, enCI_VAREK, {}, 0},
    };
    for (const Case &c : cases) {
        const auto rows = SelectionEntries(QString::fromLatin1(c.root), c.devType, c.interpreter);
        // Has to stop the test on a mismatch, since the loop below indexes the rows.
        ASSERT_EQ(static_cast<int>(rows.size()), c.count) << c.root << " " << c.devType;
        for (int i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(rows[static_cast<std::size_t>(i)].sCaption, c.expected[i]);
    }
    const auto all = SelectionEntries(QStringLiteral("COM1"), DEV_TYPE_EMPTY_PORT, COM_INTERPRETER_ANY);
    // The order matters beyond display: other tests select a kind by its row, such as row 2 for
    // the Modbus slave.
    const std::vector<std::pair<QString, int>> expectAt{{ascii, enDevType_CommonSensor},
                                                        {modbus, enDevType_CommonSensor},
                                                        {QStringLiteral("VKR als MODBUS-RTU Slave"), enDevType_CmdInt},
                                                        {QStringLiteral("VAREK Kommandointerpreter"), enDevType_CmdInt},
                                                        {QStringLiteral("Ausgabe Telegramm mm1"), enDevType_Tele_mm1},
                                                        {QStringLiteral("Ausgabe Telegramm mm2"), enDevType_Tele_mm2},
                                                        {QStringLiteral("Ausgabe Telegramm mm3"), enDevType_Tele_mm3}};
    for (std::size_t i = 0; i < expectAt.size(); ++i) {
        EXPECT_EQ(all[i].sCaption, expectAt[i].first);
        EXPECT_EQ(all[i].iDevType, expectAt[i].second);
    }
    // Rows 1 and 2 both speak Modbus-RTU and differ in device type: the first reads a sensor, the
    // second makes the logger the slave.
    EXPECT_EQ(all[1].iIntType, enCI_MODBUS_RTU);
    EXPECT_EQ(all[2].iIntType, enCI_MODBUS_RTU);
    // Four rows for sensors and command interpreters come before the telegrams, so mm1 is at index
    // 4 and mm15 at 18, the last of 19.
    EXPECT_EQ(all.back().sCaption, QStringLiteral("Ausgabe Telegramm mm15"));
    EXPECT_EQ(all.back().iDevType, enDevType_Tele_mm15);
}

TEST(DevTypeChoice, RegisterSpanRunsFromLowestToEndOfHighestCheckedBlock)
{
    // Start address and length of each block. Two blocks share address 30125 with different
    // lengths, so the highest address alone does not give the end.
    const tMODBUS_RegMap map{{30001, 2, {}}, {30124, 2, {}}, {30125, 2, {}}, {30125, 1, {}}};
    EXPECT_EQ(GetNumReqRegs({}, {}), 0);
    // From 30001 to the end of the block at 30124: 30124 + 2 - 30001 = 125. The unchecked blocks
    // in between or above do not count.
    EXPECT_EQ(GetNumReqRegs(map, {true, true, false, false}), 125);
    // One address further: 30125 + 2 - 30001 = 126, the smallest span above the limit of 125.
    EXPECT_EQ(GetNumReqRegs(map, {true, false, true, false}), 126);
    // The short block at the same address ends one register earlier: 30125 + 1 - 30001 = 125.
    EXPECT_EQ(GetNumReqRegs(map, {true, false, false, true}), 125);
    // Both blocks at the highest address: the longer one counts, whatever their order.
    EXPECT_EQ(GetNumReqRegs(map, {true, false, true, true}), 126);
    // A map with nothing checked gives a negative number, unlike the 0 for an empty map. Code
    // using the result must expect both.
    EXPECT_LT(GetNumReqRegs(map, {false, false, false, false}), 0);
}

// Follows an ASCII sensor from the port to the finished device entry, so the record's numbering is
// tested against the function that consumes it.
TEST_F(DevTypeDialog, AsciiSensorOffersMarkedValuesOfTheLiveTelegram)
{
    OpenFor(QStringLiteral("COM2"));
    EXPECT_EQ(form->VkrDevTypes_ComboBox->count(), 19);
    EXPECT_EQ(Lines(form->SubTypes_ListBox),
              (QStringList{QStringLiteral("2.4000.10.000 (Klimasensor)"), QStringLiteral("4.3351.00.000 (Windgeber Kompakt)")}));
    ASSERT_EQ(form->SubTypes_ListBox->currentRow(), 0);
    EXPECT_TRUE(form->SubTypeTeleNo_ComboBox->isVisible());
    // Telegram 4 is hidden; the live-value telegram 2 is preselected.
    EXPECT_EQ(ComboTexts(form->SubTypeTeleNo_ComboBox), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(form->SubTypeTeleNo_ComboBox->currentText(), QStringLiteral("2"));
    // Unmarked and "$$0" names are left out; a third part that is no number counts as 1.
    EXPECT_EQ(Values(), (std::vector<ValueLine>{{QStringLiteral("Feuchte"), true, true},
                                                {QStringLiteral("Druck"), true, false},
                                                {QStringLiteral("Service"), false, false}}));
    // Ticks the second line, in addition to the first, which was preselected.
    SetChecked(1, true);

    const TNewVkrDevice choice = form->GetNewVkrDevice();
    EXPECT_EQ(choice.uDevType, enDevType_CommonSensor);
    EXPECT_EQ(choice.uInterpreter, enCI_VAREK);
    // The choice holds a pointer to the list's own entry, not a copy, so it is valid only while
    // that entry stays in place.
    EXPECT_EQ(choice.pIniDevice, &list.IniDevices()[kAscii]);
    EXPECT_EQ(choice.iTeleNo, 2);
    // The port is reported twice, as a role in the device tree and as the port number that ends up
    // in the device entry.
    EXPECT_EQ(choice.port, TVkrTreeRole::COM2);
    EXPECT_EQ(choice.iPortTypeOf, COM2);
    // These are positions in the telegram's full value list, not rows of the box. The second line
    // gives 2 because a value left out of the display still takes up number 1.
    EXPECT_EQ(choice.checkedValues, (std::vector<int>{0, 2}));

    // The record feeds the device list as it stands: one channel per checked value.
    tVKR_GeneralSettings genSett;
    tDeviceDescList devices = TestDevices();
    // Empty braces clear all channels, so the ones counted below were made by the call.
    tChannelDescList channels{};
    int slot = -1;
    // Returns 1 on success and reports the place of the new device through the last argument. The
    // test must stop on failure, as slot would still be -1 and is used as an index.
    ASSERT_EQ(Add_VKR_Device(genSett, devices, channels, choice, slot), 1);
    EXPECT_EQ(devices[static_cast<std::size_t>(slot)].uComPortNo, COM2);
    EXPECT_EQ(devices[static_cast<std::size_t>(slot)].uBusID, 7);
    int made = 0;
    // Counts channels that are in use and belong to the new device; the empty ones are excluded by
    // their type.
    for (const ChannelDesc_t &ch : channels)
        made += ch.uChType != enChType_NONE && ch.uDevDescIndex == slot;
    EXPECT_EQ(made, 2);
}

TEST_F(DevTypeDialog, TelegramChoiceListsThatTelegramOnly)
{
    OpenFor(QStringLiteral("COM1"));
    // Changing the telegram rebuilds the value list at once, and the choice follows the telegram
    // shown.
    form->SubTypeTeleNo_ComboBox->setCurrentText(QStringLiteral("1"));
    EXPECT_EQ(Values(), (std::vector<ValueLine>{{QStringLiteral("Temperatur"), true, true}}));
    EXPECT_EQ(form->GetNewVkrDevice().iTeleNo, 1);
    // A telegram without values lists nothing, not the values shown before.
    form->SubTypeTeleNo_ComboBox->setCurrentText(QStringLiteral("3"));
    EXPECT_TRUE(Values().empty());
    EXPECT_TRUE(form->GetNewVkrDevice().checkedValues.empty());
    // A description without logger marks lists no value at all.
    form->SubTypes_ListBox->setCurrentRow(1);
    // Having no selectable value does not hide the sensor: it still gives a choice with its
    // description.
    EXPECT_TRUE(Values().empty());
    EXPECT_EQ(form->GetNewVkrDevice().pIniDevice, &list.IniDevices()[kWind]);
}

TEST_F(DevTypeDialog, ModbusSensorOffersRegistersAndRefusesMoreThan125)
{
    OpenFor(QStringLiteral("COM1"), enDevType_CommonSensor, enCI_MODBUS_RTU);
    // A Modbus sensor already on the port leaves one kind, and the sensor list is narrowed to
    // Modbus devices with it.
    ASSERT_EQ(form->VkrDevTypes_ComboBox->count(), 1);
    EXPECT_EQ(Lines(form->SubTypes_ListBox), QStringList{QStringLiteral("8.6000.20.000 (Strahlungssensor MB)")});
    EXPECT_FALSE(form->SubTypeTeleNo_ComboBox->isVisible());
    EXPECT_EQ(Values(), (std::vector<ValueLine>{{QStringLiteral("Globalstrahlung (30001)"), true, true},
                                                {QStringLiteral("Temperatur (30124)"), true, false},
                                                {QStringLiteral("Heizung (30125)"), true, false}}));

    // The first line is preselected; ticking the third makes the span 126. Ok is then refused and
    // leaves the dialog open, so the cancel is what ends the run.
    EXPECT_FALSE(RunClicking({"Ok_Button", "Abbruch_Button"}, [this] { SetChecked(2, true); }).has_value());
    EXPECT_EQ(form->MbusGetNumRegs(), 126);
    EXPECT_EQ(prompts.Texts(QStringLiteral("message")),
              QStringList{QStringLiteral("Ihre Auswahl umfasst mehr als 125 Modbus Register!\n\n"
                                         "Um diese Anzahl Register zu lesen, müssen Sie mehrere Geräte konfigurieren!")});

    // Showing the dialog again restores the preselection, so the earlier tick on the third line is
    // gone. With the first two lines the span is exactly 125 and is accepted.
    const std::optional<TNewVkrDevice> choice = RunClicking({"Ok_Button"}, [this] { SetChecked(1, true); });
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(form->MbusGetNumRegs(), 125);
    EXPECT_EQ(choice->uDevType, enDevType_CommonSensor);
    EXPECT_EQ(choice->uInterpreter, enCI_MODBUS_RTU);
    EXPECT_EQ(choice->pIniDevice, &list.IniDevices()[kModbus]);
    EXPECT_EQ(choice->checkedValues, (std::vector<int>{0, 2}));
    EXPECT_EQ(choice->port, TVkrTreeRole::COM1);
}

TEST_F(DevTypeDialog, LoggerRolesTakeNoDescriptionAndCancelGivesNothing)
{
    OpenFor(QStringLiteral("COM1"));
    form->VkrDevTypes_ComboBox->setCurrentIndex(2);  // the logger as Modbus-RTU slave
    EXPECT_FALSE(form->SubTypes_ListBox->isVisible());
    EXPECT_FALSE(form->Details_CheckBox->isVisible());
    // Starts at a value that is no interpreter, so the check below shows that the call filled it
    // in.
    int teleNo = 0, teleLen = 0, interpreter = -1;
    // -1 means that no description belongs to this kind. The interpreter is delivered all the
    // same, as the new entry needs it.
    EXPECT_EQ(form->GetVkrCommonDevInd(teleNo, teleLen, interpreter), -1);
    EXPECT_EQ(interpreter, enCI_MODBUS_RTU);
    const std::optional<TNewVkrDevice> choice = RunClicking({"Ok_Button"});
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(choice->uDevType, enDevType_CmdInt);
    // Code that takes the choice must allow for a null description: logger roles have none.
    EXPECT_EQ(choice->pIniDevice, nullptr);
    EXPECT_TRUE(choice->checkedValues.empty());

    // Cancelling gives no record at all, rather than an empty one, and leaves the cancel code as
    // the dialog's result.
    EXPECT_FALSE(RunClicking({"Abbruch_Button"}).has_value());
    EXPECT_EQ(form->result(), TEditorDialog::CANCEL_RESULT);
}

TEST_F(DevTypeDialog, ImportCopiesANewDescriptionAndRefusesBadOnes)
{
    OpenFor(QStringLiteral("COM1"));
    const QString good = Fixture(QStringLiteral("editor/editor_varek.ini"));
    const QString target = QDir(list.AppDataPath()).filePath(QStringLiteral("editor_varek.ini"));

    // The answers are queued before the click, which runs the whole import before it returns:
    // first the file name, then the question.
    prompts.QueueFileName(good);
    prompts.QueueQuestion(true);
    form->Import_Button->click();
    EXPECT_EQ(prompts.Texts(QStringLiteral("question")),
              QStringList{QStringLiteral("Wollen Sie das folgende Gerät importieren?\n\nThermometer Außen\n\n")});
    // The file is copied byte for byte into the application-data folder under its own name.
    EXPECT_EQ(Bytes(target), Bytes(good));
    // Three loaded descriptions plus the imported one. The new entry is appended, so pointers kept
    // from before an import should not be relied on.
    ASSERT_EQ(list.IniDevices().size(), 4);
    EXPECT_EQ(list.IniDevices().last().sIniFilename, QStringLiteral("editor_varek.ini"));
    EXPECT_TRUE(Lines(form->SubTypes_ListBox).contains(QStringLiteral("2.1280.00.000 (Thermometer Außen)")));

    struct Refusal {
        QString path;
        QString message;
    };
    // An already imported file, a file without the needed section and a missing file. Each is
    // turned down before the user is asked anything.
    const Refusal refusals[] = {
        {good, QStringLiteral("Die Gerätekonfiguration ist bereits vorhanden!")},
        {Fixture(QStringLiteral("devtype/devtype_no_program_section.ini")),
         QStringLiteral("Die Datei enthält keine gültige Gerätekonfiguration!")},
        {home.file(QStringLiteral("missing.ini")), QStringLiteral("Die Datei enthält keine gültige Gerätekonfiguration!")},
    };
    for (const Refusal &r : refusals) {
        // Cleared for each case, so the single message expected belongs to that case alone.
        prompts.ClearLog();
        prompts.QueueFileName(r.path);
        form->Import_Button->click();
        EXPECT_EQ(prompts.Texts(QStringLiteral("message")), QStringList{r.message}) << r.path.toStdString();
        EXPECT_TRUE(prompts.Texts(QStringLiteral("question")).isEmpty());
    }
    // Neither the list nor the folder may keep traces of a refused import.
    EXPECT_EQ(list.IniDevices().size(), 4);
    EXPECT_EQ(QDir(list.AppDataPath()).entryList({QStringLiteral("*.ini")}, QDir::Files), QStringList{QStringLiteral("editor_varek.ini")});
}

TEST_F(DevTypeDialog, DeclinedOrUnwritableImportChangesNothing)
{
    const QString good = Fixture(QStringLiteral("editor/editor_modbus.ini"));
    // A name typed without extension finds the description file.
    prompts.QueueFileName(Fixture(QStringLiteral("editor/editor_modbus")));
    prompts.QueueQuestion(false);
    // The handler is called directly; the button's connection is covered by the test before.
    form->Import_ButtonClick();
    EXPECT_EQ(prompts.Texts(QStringLiteral("question")).size(), 1);
    // Declining leaves the three loaded descriptions, and nothing is copied into the folder
    // either.
    EXPECT_EQ(list.IniDevices().size(), 3);
    EXPECT_FALSE(QFileInfo::exists(QDir(list.AppDataPath()).filePath(QStringLiteral("editor_modbus.ini"))));

    // A file where the folder should be: the copy cannot land and says where it failed.
    QFile blocker(home.file(QStringLiteral("blocker")));
    // A path that runs through a plain file cannot be created as a folder. This makes the copy
    // fail without depending on access rights.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    list.SetAppDataPath(home.file(QStringLiteral("blocker/VarekDeviceUtility")));
    prompts.ClearLog();
    prompts.QueueFileName(good);
    prompts.QueueQuestion(true);
    form->Import_ButtonClick();
    const QStringList messages = prompts.Texts(QStringLiteral("message"));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Die Gerätekonfiguration konnte nicht gespeichert werden:\n")));
    // The message names the full target path, so the user can see which folder is the trouble.
    EXPECT_TRUE(messages[0].contains(home.file(QStringLiteral("blocker/VarekDeviceUtility/editor_modbus.ini"))))
        << messages[0].toStdString();
    // The list is not extended when the copy fails; otherwise it would show a sensor that is gone
    // after the next start.
    EXPECT_EQ(list.IniDevices().size(), 3);
}

// VDU_SCREENSHOT_DIR names a folder for the pictures looked at by hand.
TEST_F(DevTypeDialog, ScreensOfTheSensorAndTheModbusChoice)
{
    // Without the variable the test is skipped, so ordinary runs write no pictures.
    const QString folder = qEnvironmentVariable("VDU_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "VDU_SCREENSHOT_DIR not set";
    OpenFor(QStringLiteral("COM1"));
    form->Details_CheckBox->setChecked(true);
    EXPECT_TRUE(form->grab().save(QDir(folder).filePath(QStringLiteral("devtype_ascii.png")), "PNG"));
    // Row 1 is the Modbus sensor, so the second picture shows registers instead of telegram
    // values.
    form->VkrDevTypes_ComboBox->setCurrentIndex(1);
    EXPECT_TRUE(form->grab().save(QDir(folder).filePath(QStringLiteral("devtype_modbus.png")), "PNG"));
}

// Modal dialogs normally block other windows, so this uses simulated user input rather than direct
// calls, which would get through in any case.
TEST_F(DevTypeDialog, TheLoadedDescriptionsWindowTakesInputBesideTheModalDialogAndClosesWithIt)
{
    TIniDevicesInfoForm info(list);
    IniDevicesInfoForm = &info;
    // The global pointer refers to a local object. The guard is declared after it and runs first,
    // so the pointer is cleared before the window is destroyed, also when the test ends early.
    const auto drop = qScopeGuard([] { IniDevicesInfoForm = nullptr; });
    // Sets up the port without showing the form, since ShowModal does that within the modal run.
    form->SetComInterpreterType(COM_INTERPRETER_ANY);
    form->SetDevRootNodeStr(QStringLiteral("COM1"), DEV_TYPE_EMPTY_PORT);
    RunModally(form.get(), [&] { return form->ShowModal(); }, [&] {
        // A double click on the dialog's free area opens the window.
        DoubleClickAsUser(form.get(), QPoint(2, 2));
        // An assertion inside the lambda leaves only the lambda, so the checks after the modal run
        // are still made.
        ASSERT_TRUE(info.isVisible());
        ASSERT_GT(info.TreeView1->topLevelItemCount(), 0);
        QTreeWidgetItem *first = info.TreeView1->topLevelItem(0);
        // Item positions are relative to the tree's viewport, so the click must go there and not
        // to the tree widget.
        ClickAsUser(info.TreeView1->viewport(), info.TreeView1->visualItemRect(first).center());
        // The row became current, so the click reached the window while the dialog was still
        // modal.
        EXPECT_EQ(info.TreeView1->currentItem(), first);
    });
    EXPECT_FALSE(info.isVisible());
    // The window must not be left as a child of the form: the form would delete it on destruction,
    // though it lives on this test's stack.
    EXPECT_EQ(info.parentWidget(), nullptr);
}
