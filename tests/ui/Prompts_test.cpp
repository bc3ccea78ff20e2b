/*
 * Checks how file filters written as description and pattern pairs reach Qt's file dialog. The
 * first test covers the text conversion alone, the second opens the real dialog and reads back the
 * filters it was given.
 */
#include "ui/Prompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(FileDialogFilter, TurnsTheClassicFormIntoQtsNameFilters)
{
    const struct
    {
        const char *given;
        const char *expected;
    } cases[] = {
        // The description already names its pattern: it is not named twice.
        {"firmware files (*.bin)|*.bin", "firmware files (*.bin)"},
        {"Konfigurationsdateien|*.cfg", "Konfigurationsdateien (*.cfg)"},
        {"Bilder|*.png;*.jpg|Alle Dateien|*.*", "Bilder (*.png *.jpg);;Alle Dateien (*.*)"},
        {"|*.ini", "*.ini"},
        {"Textdateien (*.txt)", "Textdateien (*.txt)"},
        {"", ""},
    };
    // Bars separate descriptions from patterns, semicolons within a pattern become spaces, and the
    // pairs are joined by two semicolons. Text without a bar passes unchanged.
    for (const auto &c : cases)
        EXPECT_EQ(FileDialogFilter(QString::fromUtf8(c.given)).toStdString(), c.expected) << c.given;
}

TEST(QtPrompts, TheOpenDialogsTypeBoxShowsTheFilterAsQtNamesIt)
{
    if (!qApp) {
        // QApplication keeps references to argc and argv, so both must outlive it; hence the
        // statics.
        static int argc = 1;
        static char name[] = "vdu_ui_tests";
        static char *argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
    QStringList shown;
    // OpenFileName blocks until the dialog closes. The timer fires inside the dialog's own event
    // loop, records the filters and rejects it, so it must be running before the call.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            shown = dialog->nameFilters();
            dialog->reject();
        }
    });
    poll.start(10);
    QtPrompts prompts;
    EXPECT_TRUE(prompts.OpenFileName(QStringLiteral("Select firmware file..."),
                                     QStringLiteral("firmware files (*.bin)|*.bin"), QString())
                    .isEmpty());
    EXPECT_EQ(shown, QStringList{QStringLiteral("firmware files (*.bin)")});
}

}  // namespace
