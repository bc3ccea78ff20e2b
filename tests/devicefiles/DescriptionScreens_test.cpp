// Pictures of the description windows over the fixtures, for looking at them; written only when
// VDU_SCREENSHOT_DIR names a folder.
#include "devicefiles/EditorFixture.h"
#include "devicefiles/TIniDevicesInfoForm.h"

#include <QApplication>
#include <QTabWidget>

#include <gtest/gtest.h>

using namespace EditorFixtures;

TEST(DescriptionScreens, GrabsTheEditorPagesTheTreeAndTheCopyDialog)
{
    const QString folder = qEnvironmentVariable("VDU_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "VDU_SCREENSHOT_DIR not set";
    QDir().mkpath(folder);
    // Built after the skip check, so a run without the variable loads no fixtures and opens no
    // window.
    Editor e;
    e.form->show();
    const auto save = [&](QWidget *w, const char *name) {
        // Runs the pending show, layout and paint events first, so that the picture holds the page
        // selected just before the call.
        QApplication::processEvents();
        // A failed save is reported and the remaining pictures are still taken, since EXPECT does
        // not end the test.
        EXPECT_TRUE(w->grab().save(QDir(folder).filePath(QLatin1String(name)), "PNG"));
    };
    QTabWidget *pages = e.frame()->TeleData_DeviceTester_PageControl;
    e.select(kVarek);
    pages->setCurrentIndex(0);
    save(e.form.get(), "editor_telegrams.png");
    pages->setCurrentIndex(2);
    save(e.form.get(), "editor_protocol.png");
    pages->setCurrentIndex(3);
    save(e.form.get(), "editor_program.png");
    e.select(kModbus);
    pages->setCurrentIndex(1);
    e.regs()->InputRegs_StringGrid->setCurrentCell(5, 0);
    save(e.form.get(), "editor_registers.png");

    e.copyDialog->Init(&e.form->LocIniDev(), 35003, "Zielregister");
    e.copyDialog->show();
    save(e.copyDialog.get(), "copy_dialog.png");
    e.copyDialog->hide();

    // Shows the list the editor loaded. Declared after e, the form is destroyed before the list it
    // was given.
    TIniDevicesInfoForm info(e.list);
    info.show();
    info.TreeView1->expandAll();
    save(&info, "loaded_descriptions.png");
    e.form->hide();
}
