#pragma once
#include <QByteArray>

// Blocking-with-deadline helpers for the test side of ptys and sockets (the instrument's end).
bool WriteAllFd(int fd, const QByteArray &data, int timeoutMs = 5000);
// Reads until n bytes arrived or the time is up; returns what arrived.
QByteArray ReadExactlyFd(int fd, int n, int timeoutMs = 5000);
// Reads what arrives until nothing more came for quietMs.
QByteArray ReadUntilQuietFd(int fd, int quietMs);
