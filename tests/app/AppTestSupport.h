#pragma once
// Fixture of the window tests: temporary user and program folders, a port list of our own
// (COM97 to COM99 mapped to links that the test can make appear and vanish), scripted prompts,
// and the program's windows created as at start.
#include "app/AppForms.h"
#include "app/TMainForm.h"
#include "comm/ComPortMap.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <gtest/gtest.h>

class AppFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_programDir.isValid());
        ASSERT_TRUE(m_portDir.isValid());
        TMainForm::SetExecPathOverride(m_programDir.path());
        m_oldPorts = qgetenv(kComPortsEnvVar);
        qputenv(kComPortsEnvVar, QStringLiteral("COM97=%1;COM98=%2;COM99=%3")
                                     .arg(PortLink(97), PortLink(98), PortLink(99))
                                     .toLocal8Bit());
        SetComPortOverrides({});
    }

    void TearDown() override
    {
        DestroyAppForms();
        TMainForm::SetExecPathOverride(QString());
        qputenv(kComPortsEnvVar, m_oldPorts);
        SetComPortOverrides({});
    }

    QString PortLink(int n) const { return m_portDir.filePath(QStringLiteral("com%1").arg(n)); }
    // A port is present while its link points at a character device.
    void PlugPort(int n) { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), PortLink(n))); }
    void UnplugPort(int n) { ASSERT_TRUE(QFile::remove(PortLink(n))); }

    QString SettingsFile() const
    {
        return m_home.path() + QStringLiteral("/VAREK Zento/VarekDeviceUtility/")
               + QLatin1String(SETTINGS_INI_FILE_NAME);
    }
    QString AppDataFile(const QString &name) const
    {
        return m_home.path() + QStringLiteral("/VAREK Zento/VarekDeviceUtility/") + name;
    }
    QString ProgramFile(const QString &name) const { return m_programDir.filePath(name); }

    // Writes a file with CR LF line ends.
    static void WriteFile(const QString &path, const QByteArray &text)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray crlf = text;
        crlf.replace("\n", "\r\n");
        f.write(crlf);
    }

    // Creates the windows and shows the main window, as the program does at start.
    TMainForm &Start()
    {
        CreateAppForms();
        MainForm->show();
        return *MainForm;
    }

    // Runs a modal dialog's next appearances through the given actions, one per dialog shown.
    void AnswerDialogs(QList<std::function<void(QDialog *)>> actions)
    {
        auto *timer = new QTimer(qApp);
        timer->setInterval(5);
        auto remaining = std::make_shared<QList<std::function<void(QDialog *)>>>(std::move(actions));
        QObject::connect(timer, &QTimer::timeout, timer, [timer, remaining] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            if (remaining->isEmpty()) {
                timer->deleteLater();
                return;
            }
            remaining->takeFirst()(dialog);
            if (remaining->isEmpty())
                timer->deleteLater();
        });
        timer->start();
    }

    TempDataHome m_home;
    QTemporaryDir m_programDir;
    QTemporaryDir m_portDir;
    QByteArray m_oldPorts;
    ScriptedPrompts m_prompts;
};
