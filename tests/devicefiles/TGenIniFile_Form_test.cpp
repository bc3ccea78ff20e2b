/*
 * Drives the editor window for device descriptions as a user would, through a tree of loaded
 * entries and a frame of controls. Choosing a node first stores the frame into the entry shown
 * before and then loads the chosen one; until then edits live in the controls alone. Save writes
 * the working copy to a file and leaves the entry in the list as it was. Values a field cannot
 * hold are marked in the control and skipped when storing. The order of select, edit and select is
 * therefore what most tests rest on.
 */
#include "devicefiles/EditorFixture.h"

#include "devicefiles/RegisterRows.h"
#include "devicefiles/TelegramRows.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

#include <functional>

#include <gtest/gtest.h>

using namespace EditorFixtures;

namespace {

// Sorted names, so that two snapshots of a folder can be compared directly to see whether a file
// was added or removed.
QStringList folderFiles(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

}  // namespace

TEST(TGenIniFile_Form, InitListsEveryLoadedDescriptionAndSaveWaitsForASelection)
{
    Editor e;
    ASSERT_EQ(e.form->IniFiles_TreeView->topLevelItemCount(), 2);
    EXPECT_EQ(e.form->IniFiles_TreeView->topLevelItem(kVarek)->text(0), "Thermometer Außen (2.1280.00.000)");
    // Nothing has been chosen yet, so the label stands without a name and there is no working copy
    // to save.
    EXPECT_EQ(e.form->ActDevice_Label->text(), "Device: ");
    EXPECT_FALSE(e.form->Save_Button->isEnabled());
    e.select(kVarek);
    EXPECT_EQ(e.form->ActDevice_Label->text(), "Device: Thermometer Außen (2.1280.00.000)");
    EXPECT_TRUE(e.form->Save_Button->isEnabled());
    EXPECT_EQ(e.form->pLastSelIniDev(), kVarek);
}

// Fields without a control, a first separator of code 0, the euro sign, an unknown checksum type:
// the only change a selection makes is the English register list made parallel to the German one.
TEST(TGenIniFile_Form, SelectingAndMovingOnLeavesEveryDescriptionAsLoaded)
{
    Editor e;
    TInterpreterSettings &varek = e.entry(kVarek).DevicePara.InterpreterSettings;
    varek.bCaseSensitivity_4_InstValues = true;
    varek.bAlwaysWaitUntilTimeout = true;
    const QList<TIniDevice> before = e.list.IniDevices();
    ASSERT_EQ(before[kModbus].DevicePara.InterpreterSettings.ModbusRTU.aRegisterDef_ENG.size(), 7);

    // Three selections take both descriptions through a store: the second one stores kVarek and
    // the third stores kModbus.
    e.select(kVarek);
    e.select(kModbus);
    e.select(kVarek);
    for (int p : {kModbus, kVarek}) {
        SCOPED_TRACE(p);
        TIniDevice expected = before[p];
        // The expected side gets the same list repair that a selection performs; for kModbus the
        // English list grows from seven records to eight.
        RegisterRows::MakeListsParallel(expected.DevicePara.InterpreterSettings.ModbusRTU);
        // Comparing the written files covers whatever the writer puts out, without listing the
        // fields here.
        EXPECT_EQ(writtenBytes(e.list, e.entry(p), e.home.file("now.ini")),
                  writtenBytes(e.list, expected, e.home.file("expected.ini")));
    }
    EXPECT_EQ(varek.cTrennzeichenTele.unicode(), 0);
    EXPECT_EQ(varek.cTrennzeichenTele2, QChar(0x20AC));
    EXPECT_EQ(varek.sInterpreter, "VAREK");
    EXPECT_EQ(varek.sCmdMomentanwerteHC2, "{F00RDD}");
    EXPECT_TRUE(varek.bCaseSensitivity_4_InstValues);
    EXPECT_TRUE(varek.bAlwaysWaitUntilTimeout);
    EXPECT_EQ(varek.sChecksumType, "CRC16");
    EXPECT_EQ(e.entry(kModbus).DevicePara.InterpreterSettings.ModbusRTU.aRegisterDef_ENG.size(), 8);
}

TEST(TGenIniFile_Form, EditsReachTheEntryAtTheNextSelectionWithoutWritingAFile)
{
    Editor e;
    const QStringList programFiles = folderFiles(e.list.ProgramPath());
    const QStringList appDataFiles = folderFiles(e.list.AppDataPath());
    e.select(kVarek);
    e.edit("sName_Edit")->setText("Thermometer Innen");
    e.edit("Timeout_Lesen_Edit")->setText("777");
    Editor::type(e.tele()->Tele_StringGrid, 0, TelegramRows::colName, "Innentemperatur");
    // Still the old name: typing alone does not reach the list.
    EXPECT_EQ(e.entry(kVarek).sName, "Thermometer Außen");

    e.select(kModbus);
    const TIniDevice &varek = e.entry(kVarek);
    EXPECT_EQ(varek.sName, "Thermometer Innen");
    EXPECT_EQ(varek.DevicePara.InterpreterSettings.iTimeoutRead, 777);
    // The row is kept as one semicolon-separated string whose first field is the name, so the edit
    // must leave the remaining fields exactly as they were.
    EXPECT_EQ(varek.DevicePara.InterpreterSettings.aConfigTeleValues[0].aConfigInstValues[0],
              "Innentemperatur;[°C];float;.;;;3;1;3;3;1;-40;60;1;");
    Editor::type(e.regs()->InputRegs_StringGrid, 0, RegisterRows::colName, "Wind neu");
    e.edit("sPicture_Edit")->setText("neu.jpg");

    // A new opening rebuilds the tree only; the first selection brings in what the frame still shows.
    e.close();
    e.open();
    // Neither closing nor opening stores anything, so the entry still has the old picture.
    EXPECT_EQ(e.entry(kModbus).sPicture, "station.jpg");
    // Choosing the same description again is enough. The store runs before the reload, otherwise
    // the reload would replace "neu.jpg" with "station.jpg".
    e.select(kModbus);
    EXPECT_EQ(e.entry(kModbus).sPicture, "neu.jpg");
    EXPECT_EQ(e.entry(kModbus).DevicePara.InterpreterSettings.ModbusRTU.aRegisterDef[0].sName, "Wind neu");
    EXPECT_EQ(e.edit("sPicture_Edit")->text(), "neu.jpg");
    EXPECT_EQ(folderFiles(e.list.ProgramPath()), programFiles);
    EXPECT_EQ(folderFiles(e.list.AppDataPath()), appDataFiles);
}

// One edit on a settings page, then the next selection stores it.
TEST(TGenIniFile_Form, StoreReadsEachSettingsControlBackByItsRule)
{
    using Check = std::function<void(const TInterpreterSettings &)>;
    struct Case
    {
        const char *control;
        QString text;
        // Which of the two descriptions is edited; the expected values depend on what that one was
        // loaded with.
        int description;
        Check check;
    };
    // Two rules for numbers: text that is no number gives the field's default, so "abc" yields
    // 1000, while a number out of range keeps the loaded value, so 99999999999 leaves 400. The
    // limits themselves, 255 and -2147483648, are accepted. For separators the first character
    // counts, so "|x" gives "|". An empty field means code 0 for the third separator and the
    // checksum separator, but a semicolon for the first one in the kModbus case.
    const QList<Case> cases = {
        {"Timeout_Lesen_Edit", "abc", kVarek, [](auto &s) { EXPECT_EQ(s.iTimeoutRead, 1000); }},
        {"NumCharsPerCmd_Edit", "zwei", kVarek, [](auto &s) { EXPECT_EQ(s.iNumCharsPerCmd, 2); }},
        {"NumDigitsParameter_Edit", "4", kVarek, [](auto &s) { EXPECT_EQ(s.iNumDigits_Cmds, 4); }},
        // A number the field cannot hold is refused: the loaded value stays (not 0, not the low bits 44).
        {"Wiederholungen_Edit", "300", kVarek, [](auto &s) { EXPECT_EQ(s.uNumRetries, 2); }},
        {"Wiederholungen_Edit", "-1", kVarek, [](auto &s) { EXPECT_EQ(s.uNumRetries, 2); }},
        {"Timeout_Lesen_Edit", "99999999999", kVarek, [](auto &s) { EXPECT_EQ(s.iTimeoutRead, 400); }},
        {"Timeout_Lesen_Edit", "-2147483648", kVarek, [](auto &s) { EXPECT_EQ(s.iTimeoutRead, INT32_MIN); }},
        {"Wiederholungen_Edit", "255", kVarek, [](auto &s) { EXPECT_EQ(s.uNumRetries, 255); }},
        {"SepChar1InTele_Edit", "", kModbus, [](auto &s) { EXPECT_EQ(s.cTrennzeichenTele, QChar(u';')); }},
        {"SepChar1InTele_Edit", "|x", kVarek, [](auto &s) { EXPECT_EQ(s.cTrennzeichenTele, QChar(u'|')); }},
        {"SepChar3InTele_Edit", "", kVarek, [](auto &s) { EXPECT_EQ(s.cTrennzeichenTele3.unicode(), 0); }},
        {"SepChar4InTele_Edit", "€", kVarek, [](auto &s) { EXPECT_EQ(s.cTrennzeichenTele4, QChar(0x20AC)); }},
        // No Windows-1252 byte for it: the loaded character stays.
        {"SepChar2InTele_Edit", "Ω", kVarek, [](auto &s) { EXPECT_EQ(s.cTrennzeichenTele2, QChar(0x20AC)); }},
        {"Trennzeichen_Pruefsumme_Edit", "", kVarek, [](auto &s) { EXPECT_EQ(s.cTrennzeichenPruefsumme.unicode(), 0); }},
        {"Endekennung_Antwort_Edit", "#0A", kVarek, [](auto &s) { EXPECT_EQ(s.sEndeKennungAntwort, "#0A"); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.control);
        // A new editor per case, so that every edit starts from the values as loaded.
        Editor e;
        e.select(c.description);
        e.edit(c.control)->setText(c.text);
        // Moving to the other description is what stores the edit; without it the check would see
        // the loaded value.
        e.select(c.description == kVarek ? kModbus : kVarek);
        c.check(e.entry(c.description).DevicePara.InterpreterSettings);
    }
}

TEST(TGenIniFile_Form, TypedNumberTheFieldCannotHoldIsMarkedAndKeepsTheRecordsValue)
{
    Editor e;
    e.select(kVarek);
    QLineEdit *retries = e.edit("Wiederholungen_Edit");
    // The value is then changed key by key: 30 fits, 300 exceeds 255 and is marked, Backspace
    // returns to 30 and clears the mark, and a 5 makes 305, which is marked again.
    Editor::retype(retries, "30");
    EXPECT_FALSE(retries->property("refused").toBool());
    KeyAsUser(retries, Qt::Key_0);
    // The refused text stays in the field for the user to correct; it is neither cut nor replaced.
    EXPECT_EQ(retries->text(), "300");
    EXPECT_TRUE(retries->property("refused").toBool());
    EXPECT_EQ(retries->toolTip(), "Der Wert muss eine Zahl von 0 bis 255 sein und wird nicht übernommen!");
    KeyAsUser(retries, Qt::Key_Backspace);
    EXPECT_FALSE(retries->property("refused").toBool());
    EXPECT_TRUE(retries->toolTip().isEmpty());
    KeyAsUser(retries, Qt::Key_5);
    EXPECT_TRUE(retries->property("refused").toBool());

    e.select(kModbus);
    // Leaving with 305 in the field keeps the loaded 2. The mark belongs to the typed text, so it
    // has to go when the next description is loaded.
    EXPECT_EQ(e.entry(kVarek).DevicePara.InterpreterSettings.uNumRetries, 2);
    EXPECT_EQ(retries->text(), "3") << "the next description's value";
    EXPECT_FALSE(retries->property("refused").toBool());
}

TEST(TGenIniFile_Form, OpeningSelectsNothingByItselfAndTheFrameKeepsThePreviousDescription)
{
    Editor e;
    e.open();
    // Having the focus is not a choice: the tree is active, yet no description is loaded.
    ASSERT_TRUE(e.form->IniFiles_TreeView->hasFocus());
    EXPECT_EQ(e.form->ActDevice_Label->text(), "Device: ");
    EXPECT_EQ(e.form->pLastSelIniDev(), -1);
    EXPECT_FALSE(e.form->Save_Button->isEnabled());

    e.select(kVarek);
    QLineEdit *name = e.edit("sName_Edit");
    Editor::retype(name, "Thermometer Innen");
    e.close();
    e.open();
    // The user takes the focus back into the tree.
    for (int i = 0; i < 5 && !e.form->IniFiles_TreeView->hasFocus(); ++i)
        KeyAsUser(QApplication::focusWidget(), Qt::Key_Backtab);
    // The loop gives up after five Backtab presses, so a changed tab order ends here as a failure
    // and not as an endless loop.
    ASSERT_TRUE(e.form->IniFiles_TreeView->hasFocus());
    // The label still carries the stored name while the edit field holds the typed one, because
    // reopening neither stores nor reloads.
    EXPECT_EQ(e.form->ActDevice_Label->text(), "Device: Thermometer Außen (2.1280.00.000)");
    EXPECT_EQ(name->text(), "Thermometer Innen");
    EXPECT_EQ(e.form->pLastSelIniDev(), kVarek);
    EXPECT_EQ(e.entry(kVarek).sName, "Thermometer Außen") << "the edits reach the list at the next selection";
    EXPECT_EQ(e.entry(kModbus).sName, "Kompaktstation MB");
}

TEST(TGenIniFile_Form, ChoosingTheDescriptionShownWritesItsEditsIntoTheList)
{
    Editor e;
    e.select(kVarek);
    QLineEdit *name = e.edit("sName_Edit");
    Editor::retype(name, "Thermometer Innen");
    // Choosing the node already shown must store before it loads, otherwise the typed name would
    // be overwritten by the old one.
    e.select(kVarek);
    EXPECT_EQ(e.entry(kVarek).sName, "Thermometer Innen");
    EXPECT_EQ(name->text(), "Thermometer Innen");

    // By keys: the arrows move through the tree, Enter takes the node.
    Editor::retype(name, "Thermometer Keller");
    QTreeWidget *tree = e.form->IniFiles_TreeView;
    tree->setFocus();
    // One step up leads from kVarek to kModbus, so this relies on the order of the two nodes in
    // the tree.
    KeyAsUser(tree, Qt::Key_Up);
    KeyAsUser(tree, Qt::Key_Return);
    EXPECT_EQ(e.form->pLastSelIniDev(), kModbus);
    // Enter on the other node stores the description left behind, just as a selection by mouse
    // does.
    EXPECT_EQ(e.entry(kVarek).sName, "Thermometer Keller");
}

TEST(TGenIniFile_Form, RefusedSeparatorIsMarkedAndTheFileGetsTheEuroAsByte0x80)
{
    Editor e;
    e.select(kVarek);
    QLineEdit *separator = e.edit("SepChar1InTele_Edit");
    // The Greek letter has no Windows-1252 byte, while the euro sign has one, 80 hex. The mark
    // must follow setText as well as typed keys.
    separator->setText("Ω");
    EXPECT_TRUE(separator->property("refused").toBool());
    separator->setText("€");
    EXPECT_FALSE(separator->property("refused").toBool());
    e.select(kModbus);
    // The euro sign is outside printable ASCII, so the file carries it as the code #80.
    EXPECT_TRUE(writtenBytes(e.list, e.entry(kVarek), e.home.file("euro.ini")).contains("Trennzeichen Telegramm=#80\r\n"));
}

TEST(TGenIniFile_Form, FlagsChecksumChoiceAndLabelsFollowTheirRecord)
{
    Editor e;
    e.select(kVarek);
    QComboBox *checksum = e.frame()->Art_Pruefsumme_ComboBox;
    // CRC16 is not among the standard choices, so the box has a fourth item while this description
    // is shown. It must be gone for the next one, where the count is three.
    EXPECT_EQ(checksum->count(), 4);
    EXPECT_EQ(checksum->currentText(), "CRC16");
    auto *append = e.control<QCheckBox>("Telegrammnummer_anhaengen_CheckBox");
    EXPECT_TRUE(append->isChecked());
    append->setChecked(false);

    e.select(kModbus);
    // The unticked box was stored by the selection just made.
    EXPECT_FALSE(e.entry(kVarek).DevicePara.InterpreterSettings.bUseTeleNoAutoInstValues);
    EXPECT_EQ(checksum->count(), 3);
    EXPECT_EQ(checksum->currentText(), "keine Pruefsumme");
    checksum->setCurrentText("QXV");
    e.select(kVarek);
    EXPECT_EQ(e.entry(kModbus).DevicePara.InterpreterSettings.sChecksumType, "QXV");

    QLineEdit *answerEnd = e.edit("Endekennung_Antwort_Edit");
    // The cast gives null if the field does not sit directly in a form layout; the assertion after
    // it stops the test before that pointer is used.
    auto *form = qobject_cast<QFormLayout *>(answerEnd->parentWidget()->layout());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(qobject_cast<QLabel *>(form->labelForField(answerEnd))->text(), "Endekennung Antwort:");
    EXPECT_EQ(e.frame()->TeleData_DeviceTester_PageControl->currentWidget(), e.frame()->DeviceTesterSettings_TabSheet);
}

TEST(TGenIniFile_Form, SaveWritesNameDotIniThatReadsBackAsTheWorkingCopy)
{
    Editor e;
    e.select(kModbus);
    e.edit("sName_Edit")->setText("Kompaktstation Neu");
    Editor::type(e.regs()->InputRegs_StringGrid, 1, RegisterRows::colVkrMax, "80");

    // With no file name queued, the file dialog counts as cancelled. It is still logged, so the
    // next save is the second entry, index 1.
    e.form->Save_ButtonClick();  // cancelled: nothing
    EXPECT_TRUE(e.prompts.Texts("message").isEmpty());

    const QString target = QDir(e.list.AppDataPath()).filePath("neu");
    // Queued without a suffix: the form has to add ".ini", and no file may appear under the bare
    // name.
    e.prompts.QueueFileName(target);
    e.form->Save_Button->click();
    ASSERT_EQ(e.prompts.Texts("save").size(), 2);
    EXPECT_EQ(e.prompts.Texts("save")[1], "INI device configuration (*.ini)");
    EXPECT_EQ(e.prompts.saveDirs[1], e.list.AppDataPath());
    EXPECT_TRUE(e.prompts.Texts("message").isEmpty());
    ASSERT_TRUE(QFileInfo::exists(target + ".ini"));
    EXPECT_FALSE(QFileInfo::exists(target));

    TIniDevice readBack;
    // Reading into a caller's record does not set its file name, so it is copied over to make the
    // two records comparable.
    readBack.sIniFilename = e.form->LocIniDev().sIniFilename;
    e.list.ReadDevCfgByIniFile(e.list.AppDataPath(), target + ".ini", false, &readBack, "neu.ini");
    EXPECT_EQ(readBack.sName, "Kompaktstation Neu");
    // Both records are written out again and compared as bytes, so a field lost on the way to the
    // file or back shows here if the writer puts it out.
    EXPECT_EQ(writtenBytes(e.list, readBack, e.home.file("a.ini")), writtenBytes(e.list, e.form->LocIniDev(), e.home.file("b.ini")));
    // The entry takes the edits only at the next selection.
    EXPECT_EQ(e.entry(kModbus).sName, "Kompaktstation MB");

    // The suffix is recognised in capitals too, so the name stays as chosen and gets no second
    // ".ini".
    e.prompts.QueueFileName(target + "2.INI");
    e.form->Save_ButtonClick();
    EXPECT_TRUE(QFileInfo::exists(target + "2.INI"));
}

TEST(TGenIniFile_Form, FailedSaveIsReported)
{
    Editor e;
    e.select(kModbus);
    // A plain file in the place of a folder makes saving below it fail for any user.
    DeviceFixtures::writeBytes(e.home.file("plain"), "a file, not a folder");
    const QString locked = e.home.file("locked");
    QDir().mkpath(locked);
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
    // Some users, such as root, may write despite the permissions. The probe finds that out, and
    // the second target is used only where the folder really refuses.
    const bool lockedIsWritable = QFileInfo(locked).isWritable() || DeviceFixtures::writeBytes(locked + "/probe", "x");
    QFile::remove(locked + "/probe");

    QStringList targets{e.home.file("plain") + "/x.ini"};
    if (!lockedIsWritable)
        targets.append(locked + "/x.ini");
    for (const QString &target : targets) {
        SCOPED_TRACE(target.toStdString());
        // Drops the messages of the previous target, so that exactly one is expected per failed
        // save.
        e.prompts.ClearLog();
        e.prompts.QueueFileName(target);
        e.form->Save_ButtonClick();
        const QStringList messages = e.prompts.Texts("message");
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith("Die Gerätebeschreibung konnte nicht gespeichert werden!\n"));
        EXPECT_FALSE(QFileInfo::exists(target));
    }
    // Write permission is needed again so that the temporary folder can be removed.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
