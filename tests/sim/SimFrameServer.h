#pragma once
#include <QByteArray>
#include <QList>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

class LoopbackServer;

// The far end of a link for simulated instruments: serves a pty master or the clients of a
// loopback listener on its own thread and hands every burst of received bytes (bytes separated by
// a pause, as serial frames are) to the instrument. On a pty the instrument answers only while the
// link runs at its own baud rate, read from the pty's settings; at any other rate it may send a few
// stray bytes, as a real receiver that sees noise might.
class SimFrameServer
{
public:
    struct Request
    {
        QByteArray bytes;
        int baudrate = 0;  // the link's rate when it arrived (0 on TCP)
    };

    virtual ~SimFrameServer();
    SimFrameServer(const SimFrameServer &) = delete;
    SimFrameServer &operator=(const SimFrameServer &) = delete;

    // Serve a pty master (not closed here); baudrate 0 answers at every rate.
    void attachPty(int masterFd, int baudrate);
    // Listen on 127.0.0.1; returns the port. Clients are served one after the other.
    int listenTcp();
    void start();
    void stop();
    // On TCP: closes the connection and the listener, as a peer whose network went away; the
    // server serves nothing more.
    void hangUp();

    // Bytes sent once for each burst received at a wrong baud rate.
    void setNoiseAtWrongBaudrate(const QByteArray &noise);
    void setSilent(bool silent);
    // Answers go out no faster than the pty's baud rate allows (10 bits per byte), as from a UART.
    void setPacedAtLineRate(bool paced);

    QList<Request> requests() const;
    int requestCount() const;
    bool waitForRequests(int count, int timeoutMs) const;

protected:
    SimFrameServer();
    // One burst at the right rate (or on TCP); returns the answer, empty for none. Runs on the
    // server's thread with m_lock held. Derived classes call stop() in their destructor.
    virtual QByteArray answer(const QByteArray &frame) = 0;
    // Serialises configuration calls against the server's thread.
    mutable std::mutex m_lock;

private:
    void run();
    void handleBurst(const QByteArray &burst);

    int m_fd = -1;
    int m_baudrate = 0;
    bool m_pty = false;
    std::unique_ptr<LoopbackServer> m_listener;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_hangUp{false};
    mutable std::condition_variable m_requestCv;
    QList<Request> m_requests;
    QByteArray m_noise;
    bool m_silent = false;
    bool m_paced = false;
};
