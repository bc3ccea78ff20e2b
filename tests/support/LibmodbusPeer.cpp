/*
 * Runs a libmodbus server loop on its own thread. The three serve calls differ only in how the
 * context gets its descriptor; each needs a mapping and no context yet, and ends in startThread.
 * From then on the thread receives, records and answers requests until stop() raises the flag and
 * joins it. One mutex guards the recorded requests and another the registers, so callers can read
 * both while the server runs.
 */
#include "support/LibmodbusPeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

namespace {

// The server's thread looks at the stop flag at least this often, so stop() is bounded in time.
constexpr int kStopCheckUs = 50000;
constexpr int kAcceptPollMs = 20;

}  // namespace

LibmodbusPeer::LibmodbusPeer(int inputRegisters) : m_inputRegisters(inputRegisters)
{
    // The four zeros leave coils and discrete inputs unmapped. If the allocation fails, m_map
    // stays null and every serve call returns false.
    m_map = modbus_mapping_new_start_address(0, 0, 0, 0, kHoldingStart, kRegisters, kInputStart, m_inputRegisters);
    if (m_map) {
        const uint16_t input[] = {0x0000, 0x01F4, 0x47F1, 0x2000, 0xFFFF, 0xFF9C};
        std::copy(std::begin(input), std::end(input), m_map->tab_input_registers);
    }
}

LibmodbusPeer::~LibmodbusPeer()
{
    stop();
    if (m_map)
        modbus_mapping_free(m_map);
}

void LibmodbusPeer::setInputRegisters(int offset, std::initializer_list<uint16_t> values)
{
    if (!m_map)
        return;
    std::lock_guard lock(m_mapLock);
    // Values beyond the end are dropped: with 16 registers, offset 14 and three values, 14 and 15
    // are written and the third is lost. A negative offset never advances, so nothing is written.
    for (const uint16_t v : values)
        if (offset >= 0 && offset < m_inputRegisters)
            m_map->tab_input_registers[offset++] = v;
}

bool LibmodbusPeer::serveRtu(int masterFd, int slave)
{
    if (!m_map || m_ctx || masterFd < 0)
        return false;
    // The device name is never opened: the pty's master is handed over as the link's descriptor.
    m_ctx = modbus_new_rtu("pty-master", 19200, 'N', 8, 1);
    if (!m_ctx || modbus_set_slave(m_ctx, slave) != 0 || modbus_set_socket(m_ctx, masterFd) != 0)
        return false;
    m_tcp = false;
    return startThread();
}

bool LibmodbusPeer::serveRtuDevice(const QString &path, int slave)
{
    if (!m_map || m_ctx)
        return false;
    m_ctx = modbus_new_rtu(path.toLocal8Bit().constData(), 19200, 'N', 8, 1);
    if (!m_ctx || modbus_set_slave(m_ctx, slave) != 0 || modbus_connect(m_ctx) != 0)
        return false;
    m_tcp = false;
    m_ownsDevice = true;
    return startThread();
}

bool LibmodbusPeer::serveTcp()
{
    if (!m_map || m_ctx)
        return false;
    // Port 0 lets the kernel choose a free one. The context does not learn it, so it is read back
    // from the listener below, before the thread starts.
    m_ctx = modbus_new_tcp("127.0.0.1", 0);
    if (!m_ctx)
        return false;
    m_listener = modbus_tcp_listen(m_ctx, 4);
    if (m_listener < 0)
        return false;
    sockaddr_in addr{};
    socklen_t len = sizeof addr;
    if (getsockname(m_listener, reinterpret_cast<sockaddr *>(&addr), &len) != 0)
        return false;
    m_port = ntohs(addr.sin_port);
    m_tcp = true;
    return startThread();
}

bool LibmodbusPeer::startThread()
{
    // Makes modbus_receive give up with ETIMEDOUT after 50 ms without a request, which is what
    // lets serveConnection look at m_stop on a silent line.
    modbus_set_indication_timeout(m_ctx, 0, kStopCheckUs);
    m_thread = std::thread([this] { serve(); });
    return true;
}

void LibmodbusPeer::serve()
{
    if (!m_tcp) {
        serveConnection();
        return;
    }
    while (!m_stop && acceptClient()) {
        serveConnection();
        modbus_close(m_ctx);  // the client's socket only; the listener stays
    }
}

bool LibmodbusPeer::acceptClient()
{
    pollfd p{m_listener, POLLIN, 0};
    while (!m_stop) {
        // Waits in slices of 20 ms, since a blocking accept would not notice m_stop and stop()
        // would hang in join().
        if (::poll(&p, 1, kAcceptPollMs) > 0) {
            // The call wants a pointer; the copy keeps m_listener itself untouched, because stop()
            // still has to close it.
            int listener = m_listener;
            return modbus_tcp_accept(m_ctx, &listener) >= 0;
        }
    }
    return false;
}

void LibmodbusPeer::serveConnection()
{
    // The TCP frame limit (260 bytes) is above that of RTU (256), so one buffer fits both.
    uint8_t query[MODBUS_TCP_MAX_ADU_LENGTH];
    while (!m_stop) {
        const int n = modbus_receive(m_ctx, query);
        // A result of 0 is a request libmodbus ignores, such as one for another slave on RTU; it
        // is neither recorded nor answered.
        if (n > 0) {
            // Recorded before the reply goes out, so a client that has its answer already finds
            // the request in requests().
            record(query, n);
            std::lock_guard lock(m_mapLock);
            modbus_reply(m_ctx, query, n, m_map);
        } else if (n < 0 && errno != ETIMEDOUT) {
            if (m_tcp)
                return;  // the client went away
            // A pty whose other side is closed reads as an error at once; do not spin on it.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
}

void LibmodbusPeer::record(const uint8_t *query, int n)
{
    if (!m_recording)
        return;
    std::lock_guard lock(m_lock);
    m_requests.append(QByteArray(reinterpret_cast<const char *>(query), n));
}

QList<QByteArray> LibmodbusPeer::requests() const
{
    std::lock_guard lock(m_lock);
    return m_requests;
}

uint16_t LibmodbusPeer::holdingRegister(int offset) const
{
    if (!m_map || offset < 0 || offset >= kRegisters)
        return 0;
    std::lock_guard lock(m_mapLock);
    return m_map->tab_registers[offset];
}

void LibmodbusPeer::stop()
{
    m_stop = true;
    // The thread uses m_ctx without a lock, so it must have ended before the context is closed and
    // freed.
    if (m_thread.joinable())
        m_thread.join();
    if (m_ctx) {
        if (m_tcp || m_ownsDevice)
            modbus_close(m_ctx);
        else
            modbus_set_socket(m_ctx, -1);  // the pty pair closes its master itself
        modbus_free(m_ctx);
        m_ctx = nullptr;
    }
    if (m_listener >= 0)
        ::close(m_listener);
    m_listener = -1;
}
