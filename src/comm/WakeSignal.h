#pragma once

// A signal one thread raises for another that waits for it together with a descriptor becoming
// readable (a reader thread that reads a socket itself while the socket's owner may read first).
class WakeSignal
{
public:
    WakeSignal();
    ~WakeSignal();
    WakeSignal(const WakeSignal &) = delete;
    WakeSignal &operator=(const WakeSignal &) = delete;

    void Raise();  // any thread
    // Waits at most timeoutMs until the signal is raised or fd (not watched when negative) is
    // readable; takes the signal.
    void WaitWithReadable(int fd, int timeoutMs);

private:
    int m_eventFd = -1;
};
