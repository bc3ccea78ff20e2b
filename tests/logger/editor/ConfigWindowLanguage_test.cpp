// The language switch over a configuration window with its tree built and over the texts of the
// reports a save writes beside the file, with the built language modules.
#include "logger/editor/TConfig_Form.h"
#include "logger/transfer/ReportProductData.h"
#include "logger/transfer/TPdfReportWriter.h"
#include "logger/transfer/VkrCfgFiles.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"
#include "support/TestLanguage.h"
#include "support/UserInput.h"
#include "ui/Language.h"

#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

const QString kProgram = QStringLiteral(VDU_PROGRAM_DIR "/VarekDeviceUtility");

// The switch as the main window makes it: the module, then every window's texts.
void SwitchTo(const char *name)
{
    ASSERT_TRUE(LoadNewResourceModule(kProgram, QLatin1String(name)));
    ReinitializeForms();
}

// Every text of every report, in the order the pages carry them.
TextMap ReportTexts(const TVkrConfig &cfg)
{
    TextMap texts;
    const TPdfReportWriter writer(Language());
    for (const TVkrReportRequest &request : VkrReportRequests(cfg, QStringLiteral("/nowhere/cfg"))) {
        const TReportDocument doc = LayoutReport(writer.ReportLayout(request, cfg));
        for (std::size_t p = 0; p < doc.pages.size(); ++p) {
            int i = 0;
            for (const TReportItem &item : doc.pages[p].items)
                if (const auto *t = std::get_if<TReportText>(&item); t && !t->text.trimmed().isEmpty())
                    texts.insert(QStringLiteral("report%1/page%2/text%3").arg(int(request.kind)).arg(p).arg(i++), t->text);
        }
    }
    return texts;
}

// The factory configuration with a Modbus slave on COM2, so that all three reports are written.
TVkrConfig ReportConfig(TVkrConfig cfg)
{
    DeviceDesc_t *slave = nullptr;
    for (DeviceDesc_t &d : cfg.devices)
        if (!slave && d.uComPortNo == COM2 && d.uDevType != enDevType_NONE)
            slave = &d;
    for (DeviceDesc_t &d : cfg.devices)
        if (!slave && d.uDevType == enDevType_NONE)
            slave = &d;
    slave->uDevType = enDevType_CmdInt;
    slave->uInterpreterTyp = enCI_MODBUS_RTU;
    slave->uComPortNo = COM2;
    slave->uBusID = 5;
    return cfg;
}

class ConfigWindowLanguage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetLanguage(QStringLiteral("DEU"));
        form.SetProgramFolders(QStringLiteral(VDU_PROGRAM_DIR), home.path());
        form.SetDeviceDetails(TConfigDeviceDetails{});
        form.show();
    }
    void TearDown() override
    {
        form.hide();
        SwitchTo("DEU");
    }

    ScriptedPrompts prompts;
    TempDataHome home;
    TConfig_Form form;
};

// The tree's node texts and hints, the channel pages' lists chosen by the language, the text
// page's captions with their values, the calibration grid's headings and the progress window.
TextMap WalkedTexts()
{
    TextMap texts = WindowTexts();
    texts.removeIf([](const auto &it) {
        for (const char *part : {"/Channel_TreeView@", "_TX83_", "/VkrCfg_Ini", "ReadWriteCfgProgress_Form",
                                 "AnalogIn_GainOffset_StringGrid@QTableWidget:cell0,"})
            if (it.key().contains(QLatin1String(part)))
                return false;
        return true;
    });
    return texts;
}

TEST_F(ConfigWindowLanguage, EnglishLeavesNoGermanTextInTheTreeTheChannelListsTheTextPageAndTheProgress)
{
    ASSERT_GT(form.Channel_TreeView->topLevelItemCount(), 0);
    const TextMap german = WalkedTexts();
    ASSERT_GT(german.size(), 100);

    SwitchTo("ENG");
    const QStringList stillGerman = StillGerman(german, WalkedTexts());
    EXPECT_TRUE(stillGerman.isEmpty()) << stillGerman.join(QLatin1Char('\n')).toStdString();

    SwitchTo("DEU");
    const QStringList changed = ChangedTexts(german, WalkedTexts());
    EXPECT_TRUE(changed.isEmpty()) << changed.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ConfigWindowLanguage, EveryTextOfTheThreeReportsIsEnglishAfterTheSwitch)
{
    const TVkrConfig cfg = ReportConfig(form.State.Cfg_PC);
    ASSERT_EQ(VkrReportRequests(cfg, QString()).size(), 3);
    const TextMap german = ReportTexts(cfg);
    ASSERT_GT(german.size(), 30);

    SwitchTo("ENG");
    const TextMap english = ReportTexts(cfg);
    EXPECT_EQ(english.size(), german.size());
    QStringList stillGerman = StillGerman(german, english);
    // The footer is the maker's address, the same in every language.
    stillGerman.removeIf([](const QString &line) {
        return line.endsWith(QString::fromUtf8(ReportProductData::kFooterLine1)) ||
               line.endsWith(QString::fromUtf8(ReportProductData::kFooterLine2));
    });
    EXPECT_TRUE(stillGerman.isEmpty()) << stillGerman.join(QLatin1Char('\n')).toStdString();
}

}  // namespace

// The file dialogs' titles and filter come from the module too.
TEST_F(ConfigWindowLanguage, TheFileDialogsSpeakEnglishAfterTheSwitch)
{
    SwitchTo("ENG");
    ASSERT_TRUE(ClickAsUser(form.ReadFileCfg_ToolButton));
    ASSERT_TRUE(ClickAsUser(form.WriteFileCfg_ToolButton));
    ASSERT_EQ(prompts.Log().size(), 2);
    EXPECT_EQ(prompts.Log()[0].sCaption, QStringLiteral("Open configuration"));
    EXPECT_EQ(prompts.Log()[1].sCaption, QStringLiteral("Save configuration"));
    for (const ScriptedPrompts::Entry &e : prompts.Log())
        EXPECT_EQ(e.sText, QStringLiteral("Configuration files (*.cfg)"));
}
