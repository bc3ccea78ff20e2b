#pragma once
// The description editor over the fixtures of tests/data/devicefiles/editor, loaded by the real
// folder scan into a temporary application-data folder, with scripted prompts.
#include "devicefiles/DeviceFixtures.h"
#include "devicefiles/TCopy_MBUS_Reg_Settings_Form.h"
#include "devicefiles/TGenIniFile_Form.h"
#include "devicefiles/TIniDeviceList.h"
#include "devicefiles/TIniDeviceSettings_Frame.h"
#include "devicefiles/TModbusRegisterPage.h"
#include "devicefiles/TTeleDataPage.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"
#include "support/UserInput.h"

#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>
#include <QTreeWidget>

#include <memory>

namespace EditorFixtures {

// Positions of the fixtures in the loaded list (file name order).
inline constexpr int kModbus = 0;
inline constexpr int kVarek = 1;

// Records the folder each save dialog starts in.
class RecordingPrompts : public ScriptedPrompts
{
public:
    QString SaveFileName(const QString &title, const QString &filter, const QString &dir) override
    {
        saveDirs.append(dir);
        return ScriptedPrompts::SaveFileName(title, filter, dir);
    }
    QStringList saveDirs;
};

struct Editor
{
    TempDataHome home;
    RecordingPrompts prompts;
    TIniDeviceList list;
    std::unique_ptr<TGenIniFile_Form> form;
    std::unique_ptr<TCopy_MBUS_Reg_Settings_Form> copyDialog;

    Editor()
    {
        list.SetProgramPath(home.file("program"));
        list.SetAppDataPath(TIniDeviceList::DefaultAppDataPath());
        DeviceFixtures::copyFolder(DeviceFixtures::dataDir("editor"), list.ProgramPath());
        QDir().mkpath(list.AppDataPath());
        list.ReadDevCfgByIniFiles();
        form = std::make_unique<TGenIniFile_Form>(list);
        copyDialog = std::make_unique<TCopy_MBUS_Reg_Settings_Form>();
        regs()->SetCopyDialog(copyDialog.get());
        form->Init();
    }

    TIniDevice &entry(int position) { return list.IniDevices()[position]; }
    // Opens the window as the main window does: the tree rebuilt, the window shown and active (the
    // tree, its first control, takes the focus).
    void open()
    {
        form->Init();
        show();
    }
    // Closes the window as the user does; the next opening finds it inactive.
    void close()
    {
        form->hide();
        QCoreApplication::processEvents();
    }
    void show()
    {
        if (form->isVisible())
            return;
        form->show();
        // The offscreen platform keeps its focus window across a hide, so a shown window again is
        // not activated by itself as a window manager does.
        QApplication::setActiveWindow(form.get());
        EXPECT_TRUE(QTest::qWaitFor([this] { return form->isActiveWindow(); }));
    }
    // Clicks a description's node as the user does.
    void select(int position)
    {
        show();
        QTreeWidget *tree = form->IniFiles_TreeView;
        ClickAsUser(tree->viewport(), tree->visualItemRect(tree->topLevelItem(position)).center());
    }
    TIniDeviceSettings_Frame *frame() const { return form->IniDeviceSettings_Frame1; }
    TTeleDataPage *tele() const { return frame()->TeleData_TabSheet; }
    TModbusRegisterPage *regs() const { return frame()->MODBUS_RTU_TabSheet; }
    template <typename T> T *control(const char *name) const
    {
        return frame()->findChild<T *>(QLatin1String(name));
    }
    QLineEdit *edit(const char *name) const { return control<QLineEdit>(name); }
    // Brings up the tab page that holds w by clicking its tab, as the user does before typing there.
    static void showPageOf(QWidget *w)
    {
        for (QWidget *page = w; page && !w->isVisible(); page = page->parentWidget()) {
            auto *tabs = qobject_cast<QTabWidget *>(page->parentWidget() ? page->parentWidget()->parentWidget() : nullptr);
            if (!tabs || tabs->indexOf(page) < 0)
                continue;
            QTabBar *bar = tabs->tabBar();
            ClickAsUser(bar, bar->tabRect(tabs->indexOf(page)).center());
        }
    }
    // Types a new text over an edit's text, key by key.
    static void retype(QLineEdit *edit, const QString &text)
    {
        showPageOf(edit);
        edit->selectAll();
        TypeAsUser(edit, text);
    }
    // Types into a grid cell as the user does: the cell's text changes while it is current.
    static void type(QTableWidget *grid, int row, int column, const QString &text)
    {
        grid->setCurrentCell(row, column);
        if (!grid->item(row, column))
            grid->setItem(row, column, new QTableWidgetItem);
        grid->item(row, column)->setText(text);
    }
    static QString cell(const QTableWidget *grid, int row, int column)
    {
        const QTableWidgetItem *item = grid->item(row, column);
        return item ? item->text() : QString();
    }
};

// What the writer makes of a record: every field a file holds, in the file's own bytes.
inline QByteArray writtenBytes(const TIniDeviceList &list, const TIniDevice &device, const QString &path)
{
    QFile::remove(path);
    if (list.WriteDevCfg2IniFile(&device, path) != 0)
        return QByteArray("<write failed>");
    return DeviceFixtures::readBytes(path);
}

}  // namespace EditorFixtures
