#pragma once
// The local date and time as the configuration code sees it: archive IDs and backup names take it
// from here, so tests can fix the moment.

#include <QDateTime>

#include <functional>

using TLocalClock = std::function<QDateTime()>;

inline TLocalClock SystemLocalClock()
{
    return [] { return QDateTime::currentDateTime(); };
}
