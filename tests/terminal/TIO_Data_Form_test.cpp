/*
 * Checks how the IO monitor saves and clears its two views, one of plain text and one of
 * hexadecimal bytes. The save cases queue file names and yes or no answers in ScriptedPrompts in
 * the order the form asks for them, start the save and read the files back as raw bytes. One click
 * saves the ASCII view first and the hexadecimal view second, so the first name queued belongs to
 * the ASCII view.
 */
#include "support/ScriptedPrompts.h"
#include "terminal/TIO_Data_Form.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Opened without text translation, so CR LF stays visible. The marker text tells a file that is
// not there from an empty one.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

class IODataSave : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    // Declared ahead of the form, so it is constructed before it and destroyed after it.
    ScriptedPrompts prompts;
    TIO_Data_Form form;
};

}  // namespace

TEST_F(IODataSave, WritesEachViewAsWindows1252LinesWithCrLf)
{
    form.IO_ASCII_RichEdit->setPlainText(QStringLiteral("12:00:01 TX: 99SV\n12:00:01 RX: 99SV 25°C"));
    form.IO_BINAER_RichEdit->setPlainText(QStringLiteral("39 39 53 56 0D"));
    prompts.QueueFileName(dir.filePath("ascii.log"));
    prompts.QueueFileName(dir.filePath("hex"));
    form.ToolButton2Click();

    // The degree sign is the single byte B0 in Windows-1252. The literal is split behind it
    // because the C would otherwise be taken as another hexadecimal digit.
    EXPECT_EQ(readAll(dir.filePath("ascii.txt")), QByteArray("12:00:01 TX: 99SV\r\n12:00:01 RX: 99SV 25\xB0" "C\r\n"));
    EXPECT_EQ(readAll(dir.filePath("hex.txt")), QByteArray("39 39 53 56 0D\r\n"));
    EXPECT_FALSE(QFile::exists(dir.filePath("ascii.log")));
    ASSERT_EQ(prompts.Log().size(), 2);
    EXPECT_EQ(prompts.Log()[0].sCaption, "IO-Daten der ASCII-Ansicht speichern...");
    EXPECT_EQ(prompts.Log()[1].sCaption, "IO-Daten der Binär-Ansicht speichern...");
    EXPECT_EQ(prompts.Log()[0].sText, "Textdateien (*.txt)");
}

TEST_F(IODataSave, AnEmptyViewGivesAnEmptyFileAndACancelledFirstDialogStillOffersTheSecond)
{
    prompts.QueueFileName(QString());  // cancel
    prompts.QueueFileName(dir.filePath("hex.txt"));
    form.ToolButton2Click();
    EXPECT_EQ(prompts.Texts("save").size(), 2);
    // Empty means that the file exists; a file never written would read as "<missing>".
    EXPECT_EQ(readAll(dir.filePath("hex.txt")), QByteArray());
}

TEST_F(IODataSave, AnExistingFileIsReplacedOnlyAfterYes)
{
    const QString path = dir.filePath("old.txt");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("keep");
    f.close();
    form.IO_ASCII_RichEdit->setPlainText("new");
    form.IO_BINAER_RichEdit->setPlainText("6E");

    // Both views are sent to the same path. The No leaves the old file in place, so the second
    // save has to ask again.
    prompts.QueueFileName(path);
    prompts.QueueQuestion(false);
    prompts.QueueFileName(path);
    prompts.QueueQuestion(true);
    form.ToolButton2Click();

    const QStringList questions = prompts.Texts("question");
    ASSERT_EQ(questions.size(), 2);
    EXPECT_EQ(questions[0], "Die Datei\n\n" + path + "\n\nexistiert bereits! Wollen Sie die Datei ersetzen ?");
    // No for the text view, Yes for the hexadecimal view.
    EXPECT_EQ(readAll(path), QByteArray("6E\r\n"));
}

TEST_F(IODataSave, AFileThatCannotBeCreatedIsReportedAndTheViewsStay)
{
    form.IO_ASCII_RichEdit->setPlainText("data");
    // Opening a file for writing does not create the folders above it, so this fails.
    prompts.QueueFileName(dir.filePath("no/such/folder/x.txt"));
    EXPECT_FALSE(form.SaveView(form.IO_ASCII_RichEdit, "t"));
    EXPECT_EQ(prompts.Texts("message"), QStringList{"Die Datei konnte nicht erstellt/gespeichert werden!"});
    EXPECT_EQ(form.IO_ASCII_RichEdit->toPlainText(), "data");
}

TEST(IODataForm, ClearEmptiesBothViewsAndExtensionsBecomeTxt)
{
    TIO_Data_Form form;
    form.IO_ASCII_RichEdit->setPlainText("a");
    form.IO_BINAER_RichEdit->setPlainText("61");
    form.ToolButton1Click();
    EXPECT_TRUE(form.IO_ASCII_RichEdit->document()->isEmpty());
    EXPECT_TRUE(form.IO_BINAER_RichEdit->document()->isEmpty());

    // Only the part after the last dot of the file name is replaced, so a.b.c becomes a.b.txt. The
    // dot in the folder x.y does not count: a file without an extension there gets .txt added.
    const struct {
        const char *in, *out;
    } rows[] = {{"/t/a.log", "/t/a.txt"}, {"/t/a", "/t/a.txt"}, {"/t/a.txt", "/t/a.txt"},
                {"/t/x.y/a.b.c", "/t/x.y/a.b.txt"}, {"/t/x.y/a", "/t/x.y/a.txt"}};
    for (const auto &row : rows)
        EXPECT_EQ(TIO_Data_Form::WithTxtExtension(QLatin1String(row.in)), QLatin1String(row.out)) << row.in;
}
