// Pictures of the error list and the configuration-text page, for a look by eye; written only when
// VDU_SCREENSHOT_DIR names a folder.
#include "logger/editor/TCfgErrorList_Form.h"
#include "logger/editor/TVkrCfgTextPage.h"
#include "logger/editor/VkrConfigCheck.h"
#include "logger/model/TConfigState.h"
#include "logger/model/VkrCfgReader.h"
#include "support/TestPaths.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

TEST(EditorScreens, TheErrorListOfABrokenFactoryConfigurationAndItsTextPage)
{
    const QString folder = qEnvironmentVariable("VDU_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "VDU_SCREENSHOT_DIR not set";
    QDir().mkpath(folder);
    // The path climbs from the test data folder to the configuration in the data folder, so the
    // picture shows real content.
    const QString file = QDir(TestDataDir()).filePath(QStringLiteral("../../data/StdConfig.cfg"));
    TVkrConfig cfg;
    ASSERT_EQ(GetDevChaDescListsFromIniString(&cfg.devices, &cfg.channels, file, cfg.genSett), 0);
    // The faults are planted only after the load has succeeded: an archive index of 40, and below
    // it a channel that names itself as its base channel.
    cfg.channels[0].uArchIndex = 40;
    cfg.channels[1].uChDescIndex = 1;
    cfg.genSett.uPara_mm_CFG = 0;

    TCfgErrorList_Form list;
    list.ShowErrors(CheckConfig(cfg, QStringLiteral("DEU")));
    list.resize(900, 240);

    // The text page gets the file's own lines, read afresh, so the changes made to cfg above
    // appear in the error list but not in this text.
    QFile text(file);
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    TConfigState state;
    TVkrCfgTextPage page(state);
    const QRegularExpression lineEnd(QStringLiteral("\r?\n"));
    page.SetLines(QString::fromLatin1(text.readAll()).split(lineEnd, Qt::SkipEmptyParts));
    page.SetLoggerCrc(0x1234);
    page.resize(500, 600);
    page.show();
    // Lets the pending show and layout events run before the widgets are grabbed.
    QApplication::processEvents();
    EXPECT_TRUE(list.grab().save(QDir(folder).filePath(QStringLiteral("cfg_error_list.png")), "PNG"));
    EXPECT_TRUE(page.grab().save(QDir(folder).filePath(QStringLiteral("cfg_text_page.png")), "PNG"));
}
