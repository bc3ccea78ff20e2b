// The firmware send end to end: reader thread, step function and serial link against lrzsz rx as
// an independent XMODEM-CRC receiver (socat gives it a pty of its own, see the note on rx's input).
#include "interpreter/ReaderThread.h"

#include "comm/TMyComObject.h"
#include "core/ErrorCodes.h"
#include "support/RunCommand.h"
#include "support/ScopedComPort.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Used for both the port mapping and the COM name, which must agree.
constexpr int kPort = 95;

// rx behind socat: the pty appears at once, rx starts a second later, after the link is open and
// the command posted.
class RxPeer
{
public:
    // The working directory is set before the start so that out.bin lands in the temporary
    // directory. Raw mode without echo keeps the pty from changing binary data or sending it back.
    RxPeer()
    {
        m_proc.setWorkingDirectory(m_dir.path());
        m_proc.start(QStringLiteral("socat"),
                     {QStringLiteral("PTY,link=%1,raw,echo=0").arg(link()),
                      QStringLiteral("SYSTEM:'sleep 1; exec rx -c -X -q out.bin'")});
    }
    // Also ends the receiver when a failed ASSERT leaves the test early.
    ~RxPeer()
    {
        if (m_proc.state() != QProcess::NotRunning) {
            m_proc.kill();
            m_proc.waitForFinished(2000);
        }
    }
    QString link() const { return m_dir.filePath(QStringLiteral("LINK")); }
    // Polls for up to about two seconds, 200 times 10 ms.
    bool waitForLink() const
    {
        for (int i = 0; i < 200; ++i) {
            if (QFileInfo::exists(link()))
                return true;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }
    bool finished(int ms) { return m_proc.waitForFinished(ms) && m_proc.exitCode() == 0; }
    QByteArray received() const
    {
        QFile f(m_dir.filePath(QStringLiteral("out.bin")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    // Declared before m_proc, so the directory is removed after the process object is gone.
    QTemporaryDir m_dir;
    QProcess m_proc;
};

QByteArray randomImage(int size)
{
    QByteArray bytes(size, '\0');
    // Seeding with the size gives the same bytes on every run, so a failure can be repeated.
    QRandomGenerator gen(static_cast<quint32>(size));
    for (char &c : bytes)
        c = static_cast<char>(gen.bounded(256));
    return bytes;
}

}  // namespace

TEST(XmodemRx, RxReceivesTheImagePaddedWithFillBytes)
{
    // 300 needs three packets with 84 fill bytes, 128 fills one exactly, and 40000 takes 313,
    // which makes the one-byte XMODEM packet number wrap.
    for (const int size : {300, 128, 40000}) {
        SCOPED_TRACE(size);
        RxPeer rx;
        ASSERT_TRUE(rx.waitForLink());
        ScopedComPort port(kPort, rx.link());
        TMyComObject com(QStringLiteral("COM%1,115200,0,0,8,0,").arg(kPort));
        ASSERT_EQ(com.Open(), 0);

        ReaderThread thread;
        TInterpreterSettings settings;
        settings.sInterpreter = QStringLiteral("VAREK");
        ASSERT_EQ(thread.Init(&com, settings, ReaderControls{}, QStringLiteral("Firmware")), 0);
        const QByteArray image = randomImage(size);
        // Handed over before the thread runs, so the image is in place when the send command
        // arrives.
        thread.SetXmodemSendData(image);
        thread.Resume();

        TReaderCmd cmd;
        cmd.sCmd = QString::fromLatin1(READER_CMD_XMODEM_SEND);
        ASSERT_TRUE(RunCommand(thread, cmd, 30s));
        EXPECT_EQ(cmd.iError, 0);
        tXMODEM_SEND_INFO info;
        thread.GetXmodemSendInfo(info);
        EXPECT_EQ(info.iTotalNumberOfBytes, size);
        EXPECT_EQ(info.iActPacket, (size + 127) / 128);

        // The file is read after rx has exited, when it is completely written.
        ASSERT_TRUE(rx.finished(10000));
        const int padded = (size + 127) / 128 * 128;
        EXPECT_EQ(rx.received(), image + QByteArray(padded - size, '\x1A'));
        // The thread was given a pointer to com, so it is stopped and waited for before com goes
        // out of scope.
        thread.Terminate();
        thread.WaitFor();
    }
}
