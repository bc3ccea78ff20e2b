#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

#include <modbus/modbus.h>

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <mutex>
#include <thread>

// libmodbus as an independent Modbus server, answering on its own thread until stopped. Over RTU it
// serves the master side of a pty, so the code under test opens the slave side by its COM port, or
// a tty that libmodbus opens and sets up itself (one end of a linked pair, or a pty's slave side);
// over TCP it listens on 127.0.0.1 and serves one client after another. Holding registers 40001 ff.
// (0x9C41) and input registers 30001 ff. (0x7531) are mapped, 16 of each; everything else answers
// with exception 2. Every request is recorded as received (RTU with its CRC, TCP with its header).
class LibmodbusPeer
{
public:
    static constexpr uint16_t kInputStart = 0x7531;
    static constexpr uint16_t kHoldingStart = 0x9C41;
    static constexpr int kRegisters = 16;

    // inputRegisters: how many input registers from 30001 on are mapped.
    explicit LibmodbusPeer(int inputRegisters = kRegisters);
    ~LibmodbusPeer();
    LibmodbusPeer(const LibmodbusPeer &) = delete;
    LibmodbusPeer &operator=(const LibmodbusPeer &) = delete;

    // Before serving. offset counts from kInputStart.
    void setInputRegisters(int offset, std::initializer_list<uint16_t> values);
    void setRecording(bool on) { m_recording = on; }

    // masterFd stays open; the pty pair owns it.
    bool serveRtu(int masterFd, int slave);
    // libmodbus opens the device at 19200 8N1 and closes it on stop().
    bool serveRtuDevice(const QString &path, int slave);
    bool serveTcp();
    uint16_t port() const { return m_port; }

    QList<QByteArray> requests() const;
    // offset counts from kHoldingStart. Once the client has the answer to a write, this shows it.
    uint16_t holdingRegister(int offset) const;
    void stop();

private:
    bool startThread();
    void serve();
    void serveConnection();
    bool acceptClient();
    void record(const uint8_t *query, int n);

    modbus_t *m_ctx = nullptr;
    int m_inputRegisters = kRegisters;
    modbus_mapping_t *m_map = nullptr;
    bool m_tcp = false;
    bool m_ownsDevice = false;
    int m_listener = -1;
    uint16_t m_port = 0;
    std::atomic<bool> m_recording{true};
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_lock;
    QList<QByteArray> m_requests;
    // Held while a request is answered, so a reader never sees a map that is half written.
    mutable std::mutex m_mapLock;
    std::thread m_thread;
};
