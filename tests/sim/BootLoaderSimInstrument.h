#pragma once
#include <QByteArray>
#include <QList>

#include <atomic>
#include <mutex>
#include <thread>

// An instrument with a firmware boot loader on a pty master. As an instrument it answers the
// maker's protocol by echoing each request ("00KY8397" CR -> "!00KY8397" CR). After "FB0" it is a
// boot loader that listens only at its own baud rate (read from the pty's termios): it asks with
// "C" for the first block, acknowledges every XMODEM-CRC block whose number and CRC are right,
// records the image and, after EOT, is an instrument again. Scriptable to stay silent as a boot
// loader.
class BootLoaderSimInstrument
{
public:
    struct Request
    {
        QByteArray bytes;
        int baudrate = 0;
    };

    BootLoaderSimInstrument(int masterFd, int bootBaudrate);
    ~BootLoaderSimInstrument();
    BootLoaderSimInstrument(const BootLoaderSimInstrument &) = delete;
    BootLoaderSimInstrument &operator=(const BootLoaderSimInstrument &) = delete;

    void setSilentBootLoader(bool silent) { m_silent.store(silent); }
    QList<Request> requests() const;   // maker's requests, CR included, with the rate they came at
    QByteArray image() const;          // the received blocks' data (fill bytes included)
    bool imageComplete() const;        // EOT was received
    int blockRateMismatches() const { return m_wrongRate.load(); }

private:
    void run();
    void instrumentBytes(QByteArray &buf, int baud);
    void bootBytes(QByteArray &buf);
    void send(const QByteArray &bytes) const;

    int m_fd;
    int m_bootBaudrate;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_silent{false};
    std::atomic<int> m_wrongRate{0};
    bool m_boot = false;
    uint8_t m_nextBlock = 1;
    mutable std::mutex m_lock;
    QList<Request> m_requests;
    QByteArray m_image;
    bool m_complete = false;
    std::thread m_thread;
};
