/*
 * Reads device descriptions from copied fixture files, appends one without telegrams or registers,
 * and checks the tree the form builds from the list. A helper flattens the tree into indented text
 * lines, so one list comparison covers order, nesting and wording together. The list is then
 * changed while the form is hidden, and each new show has to reflect the change.
 */
#include "devicefiles/TIniDevicesInfoForm.h"

#include "devicefiles/DeviceFixtures.h"
#include "devicefiles/TIniDeviceList.h"
#include "support/TempDir.h"

#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Each node as its text, children indented by two blanks per level.
QStringList outline(const QTreeWidget *tree)
{
    QStringList lines;
    // A std::function, because the lambda calls itself by name and so needs a variable it can
    // capture by reference.
    std::function<void(const QTreeWidgetItem *, int)> walk = [&](const QTreeWidgetItem *item, int depth) {
        // A register sits at depth 2 and gets four blanks, as in "    Böe (30005)".
        lines.append(QString(depth * 2, u' ') + item->text(0));
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i), depth + 1);
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        walk(tree->topLevelItem(i), 0);
    return lines;
}

}  // namespace

TEST(TIniDevicesInfoForm, ShowsEachDescriptionWithTelegramItemsAndRegisters)
{
    TempDataHome home;
    TIniDeviceList list;
    // The paths come first: the fixture copy below takes its target from ProgramPath(), and the
    // read needs the copied files in place.
    list.SetProgramPath(home.file("program"));
    list.SetAppDataPath(home.file("appdata"));
    DeviceFixtures::copyFolder(DeviceFixtures::dataDir("editor"), list.ProgramPath());
    list.ReadDevCfgByIniFiles();
    list.IniDevices().append(TIniDevice{});
    list.IniDevices().last().sArtNo = "1.0000.00.000";
    list.IniDevices().last().sName = "Leer";

    TIniDevicesInfoForm form(list);
    EXPECT_EQ(form.windowTitle(), "IniDevicesInfoForm");
    EXPECT_EQ(form.TreeView1->indentation(), 19);
    form.show();
    EXPECT_EQ(outline(form.TreeView1),
              QStringList({"4.9100.30.000 (Kompaktstation MB)",
                           "  Modbus-Register",
                           "    Windgeschwindigkeit (30001)",
                           "    Böe (30005)",
                           "    Böe (Kopie) (30005)",
                           "    Eigenes Register (30002)",
                           "    Fehler (34999)",
                           "    Zielregister (35003)",
                           "    Baudrate (40001)",
                           "    Adresse (40003)",
                           "2.1280.00.000 (Thermometer Außen)",
                           "  Telegramm1",
                           "    Lufttemperatur;[°C];float;.;;;3;1;3;3;1;-40;60;1;",
                           "    Gerätestatus;;int(hex);;;;4;0;20;0;0;0;0;0;",
                           "  Telegramm1",
                           "    Zweites Telegramm 1;;float;.;;;3;1;3;3;1;0;1;1;",
                           "  Telegramm5",
                           "  Telegramm7",
                           "    Taupunkt;[°C];float;,;;;3;1;3;3;1;-40;60;1;",
                           "    Luftfeuchte;[%];float;,;;;3;1;4;4;1;0;100;1;",
                           "1.0000.00.000 (Leer)"}));

    // Rebuilt at every show: a description added meanwhile appears, an emptied list shows nothing.
    form.hide();
    // The two removals drop the Modbus station and the thermometer, so "Leer" moves to the front.
    // The appended description has no article number, which leaves its line starting with the
    // blank before the bracket.
    list.IniDevices().removeFirst();
    list.IniDevices().removeFirst();
    list.IniDevices().append(TIniDevice{});
    list.IniDevices().last().sName = "Importiert";
    form.show();
    EXPECT_EQ(outline(form.TreeView1), QStringList({"1.0000.00.000 (Leer)", " (Importiert)"}));
    form.hide();
    list.IniDevices().clear();
    form.show();
    EXPECT_EQ(form.TreeView1->topLevelItemCount(), 0);
}
