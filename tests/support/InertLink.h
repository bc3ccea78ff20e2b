#pragma once
#include "comm/ComLink.h"

#include <QString>

#include <cstdint>
#include <vector>

// Carries nothing: for code that only sets a link's rate and asks what the link is (the
// auto-detection's tests and its fuzz target). Header only, so the fuzz build needs no test library.
class InertLink : public ComLink
{
public:
    int32_t SetNewBaudrate(int32_t baudrate) override
    {
        rates.push_back(baudrate);
        current = baudrate;
        return 0;
    }
    LinkDescription Describe() const override
    {
        LinkDescription d;
        d.kind = tcp ? LinkKind::Tcp : LinkKind::Serial;
        d.socket = tcp;
        d.modbusTcp = modbusTcp;
        d.interfaceText = GetComPort();
        if (!tcp) {
            d.comPortNo = 7;
            d.baudrate = current;
            d.framingShort = QStringLiteral("parity=N data=8 stop=1 rts=off dtr=off ");
        }
        return d;
    }
    QString GetComPort() const override
    {
        return tcp ? QStringLiteral("192.0.2.10,502") : QStringLiteral("COM7,19200,0,0,8,0,");
    }
    LinkCapabilities Capabilities() const override { return {}; }
    int32_t Open() override { return 0; }
    int32_t Close() override { return 0; }
    bool WriteData(const void *, int32_t) override { return false; }
    int32_t Read(void *, uint32_t, uint32_t &got, int32_t &, int) override
    {
        got = 0;
        return 0;
    }
    bool WaitForData(int) override { return false; }
    void WakeDataWait() override {}
    void ResetWriteDataTickCount() override {}
    bool IsComOpen() const override { return true; }
    bool IsError() const override { return false; }
    QString GetErrorString() override { return {}; }

    std::vector<int32_t> rates;
    int32_t current = 19200;
    bool tcp = false;
    bool modbusTcp = false;
};
