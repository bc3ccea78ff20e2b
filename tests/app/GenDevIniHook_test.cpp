/*
 * Checks that the main window's button for device description files opens the editor as a modal
 * dialog, filled with the descriptions loaded at start. The files are written first, then the
 * window starts and the forms are built from its list.
 */
#include "app/AppTestSupport.h"
#include "devicefiles/DescriptionForms.h"
#include "devicefiles/TGenIniFile_Form.h"

#include <QToolButton>
#include <QTreeWidget>

namespace {

class GenDevIniHookTest : public AppFixture
{
protected:
    void TearDown() override
    {
        // The forms were built from the main window's list, so they go before the base class tears
        // down.
        DestroyDescriptionForms();
        AppFixture::TearDown();
    }
};

}  // namespace

TEST_F(GenDevIniHookTest, DeviceInitFilesOpensTheEditorModallyOverTheLoadedDescriptions)
{
    WriteFile(AppDataFile("VarekDeviceUtility.ini"), "[GENERAL]\nGenDevIni Button=1\n");
    WriteFile(AppDataFile("a.ini"), "[VarekDeviceUtility]\nName=Sensor A\nVarek article number=1.0000.00.001\n"
                                    "Picture=a.jpg\nFileVersion=1\n");
    TMainForm &f = Start();
    CreateDescriptionForms(f.IniDeviceList);
    ASSERT_TRUE(f.GenDevIni_ToolButton->isVisible());

    bool modal = false;
    // Stays -1 if the dialog never came up, which differs from an empty tree.
    int nodes = -1;
    // Set up before the click, which returns only after the modal dialog is closed.
    AnswerDialogs({[&](QDialog *d) {
        modal = d == GenIniFile_Form && d->isModal();
        nodes = GenIniFile_Form->IniFiles_TreeView->topLevelItemCount();
        d->reject();
    }});
    f.GenDevIni_ToolButton->click();
    EXPECT_TRUE(modal);
    EXPECT_EQ(nodes, 1);
    EXPECT_EQ(GenIniFile_Form->IniFiles_TreeView->topLevelItem(0)->text(0), "Sensor A (1.0000.00.001)");
    EXPECT_TRUE(m_prompts.Texts("message").isEmpty());
}
