// The firmware tab end to end on a pty to the simulated logger: the read shown in FW_RichEdit,
// saving it as a CR LF hex file (new, and onto an existing file only when confirmed), and the
// download from a chosen file.
#include "logger/editor/TConfig_Form.h"

#include "LinkedWindow.h"

#include <QFile>
#include <QGuiApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

using link_fixture::LinkedWindow;

QByteArray FileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

const QByteArray kHex = ":100000000C9434000C943E00\r\n:00000001FF\r\n";

}  // namespace

TEST(TConfig_FormFirmware, ReadIsShownAndSavedWithCrLfAndAnExistingFileOnlyWhenConfirmed)
{
    LinkedWindow w(false);
    ASSERT_TRUE(w.showAndSettle());
    w.sim.setFirmwareHex(kHex, 10);
    ASSERT_TRUE(w.run(w.form.ReadFW_Button));
    EXPECT_EQ(w.form.FW_RichEdit->toPlainText(), QStringLiteral(":100000000C9434000C943E00#0D#0A:00000001FF#0D#0A"));
    EXPECT_FALSE(w.form.RdWrFile_ProgressBar->isVisible());

    const QString fresh = w.home.file(QStringLiteral("fw.hex"));
    w.prompts.QueueFileName(fresh);
    w.form.Save_Button->click();
    EXPECT_EQ(FileBytes(fresh), kHex);
    EXPECT_EQ(w.form.FW_RichEdit->toPlainText(), QStringLiteral(":100000000C9434000C943E00\n:00000001FF\n"));
    EXPECT_TRUE(w.prompts.Texts(QStringLiteral("question")).isEmpty());

    const QString existing = w.home.file(QStringLiteral("old.hex"));
    {
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    w.prompts.QueueFileName(existing);
    w.prompts.QueueQuestion(false);
    w.form.Save_Button->click();
    EXPECT_EQ(FileBytes(existing), "old");
    ASSERT_EQ(w.prompts.Texts(QStringLiteral("question")).size(), 1);
    EXPECT_TRUE(w.prompts.Texts(QStringLiteral("question")).first().startsWith(
        QStringLiteral("Die Datei existiert bereits. Ersetzen?")));

    w.prompts.QueueFileName(existing);
    w.prompts.QueueQuestion(true);
    w.form.Save_Button->click();
    EXPECT_EQ(FileBytes(existing), kHex);
    EXPECT_TRUE(w.messages().isEmpty());
}

TEST(TConfig_FormFirmware, DownloadSendsTheChosenFileAndACancelledChoiceSendsNothing)
{
    LinkedWindow w(false);
    ASSERT_TRUE(w.showAndSettle());
    w.sim.clearCommands();
    ASSERT_TRUE(w.run(w.form.Button2));
    EXPECT_TRUE(w.sim.commands().isEmpty());

    const QString path = w.home.file(QStringLiteral("new.hex"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kHex);
    }
    w.prompts.QueueFileName(path);
    ASSERT_TRUE(w.run(w.form.Button2));
    EXPECT_EQ(w.sim.firmwareReceived(), kHex);
    EXPECT_TRUE(w.sim.firmwareAccepted());
    EXPECT_EQ(w.prompts.Texts(QStringLiteral("open")), QStringList(2, QStringLiteral("Hex-Dateien (*.hex)")));
    EXPECT_TRUE(w.messages().isEmpty());
    EXPECT_FALSE(w.form.RdWrFile_ProgressBar->isVisible());
}

TEST(TConfig_FormFirmware, AbbruchIsEnabledOnlyWhileTheReadRunsAndEndsIt)
{
    LinkedWindow w(false);
    ASSERT_TRUE(w.showAndSettle());
    EXPECT_FALSE(w.form.AbortFW_Button->isEnabled());
    QByteArray hex;
    while (hex.size() < 100000)
        hex += kHex;
    w.sim.setFirmwareHex(hex, 50);

    w.form.ReadFW_Button->click();
    ASSERT_TRUE(PumpUntil([&] { return w.form.FW_RichEdit->toPlainText().size() >= 150; }, 30000));
    EXPECT_FALSE(w.form.RdWrFile_ProgressBar->isHidden());
    ASSERT_TRUE(w.form.AbortFW_Button->isEnabled());
    // The log-file tab's Abbruch belongs to its own reads.
    EXPECT_FALSE(w.form.AbortRead_Button->isEnabled());
    w.form.AbortFW_Button->click();
    ASSERT_TRUE(w.settled());

    EXPECT_TRUE(w.form.RdWrFile_ProgressBar->isHidden());
    EXPECT_FALSE(w.form.AbortFW_Button->isEnabled());
    EXPECT_LT(w.form.FW_RichEdit->toPlainText().size(), 1000);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}
