#pragma once
#include "comm/TransportLink.h"
#include "core/SerialSettings.h"

#include <memory>
#include <mutex>

class TSerialIOClass;

// A serial port served by its own I/O thread (TSerialIOClass). The settings come from the interface
// string at each Open; a new baud rate is written back into it once the port runs at it.
class SerialLink final : public TransportLink
{
public:
    static constexpr int32_t kQueueSize = 4098;

    explicit SerialLink(const QString &interfaceText);
    ~SerialLink() override;

    int32_t Open() override;
    int32_t Close() override;
    bool WriteData(const void *pData, int32_t iCount) override;
    int32_t Read(void *pBuffer, uint32_t uMax, uint32_t &uBytesRead, int32_t &iMilliseconds, int waitMs) override;
    bool IsComOpen() const override;
    bool IsError() const override;
    bool IsLost() const override;
    QString GetErrorString() override;
    QString GetComPort() const override;
    LinkDescription Describe() const override;
    LinkCapabilities Capabilities() const override { return {LinkKind::Serial, true, false, 0}; }
    int32_t SetNewBaudrate(int32_t iBaudrate) override;

    // The serial transport, for tests and the I/O monitor; nullptr without one.
    TSerialIOClass *Transport() const { return m_io.get(); }

private:
    std::unique_ptr<TSerialIOClass> m_io;
    SerialSettings m_settings;
    QString m_error;
    // Open and Close replace the transport while another thread may read; every call takes it.
    mutable std::mutex m_mutex;
};
