#pragma once
// Reads through a link until n bytes came or the time is up; runs this thread's events meanwhile
// when there is an application object (a TCP link's socket lives on it).
#include "comm/ComLink.h"

#include <QByteArray>
#include <QCoreApplication>

#include <chrono>

inline QByteArray ReadLink(ComLink &link, int n, int timeoutMs = 10000)
{
    QByteArray result;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (result.size() < n && std::chrono::steady_clock::now() < deadline) {
        char buffer[4096];
        uint32_t got = 0;
        int32_t ms = 0;
        link.ReadData(buffer, sizeof buffer, got, ms);
        result.append(buffer, int(got));
        if (got == 0 && QCoreApplication::instance())
            QCoreApplication::processEvents();
    }
    return result;
}
