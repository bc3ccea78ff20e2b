/*
 * Cuts the name to 15 characters plus terminator, because pthread_setname_np rejects longer names.
 */
#include "comm/ThreadName.h"

#include <cstring>
#include <pthread.h>

void SetCurrentThreadName(const char *name)
{
    char shortName[16] = {};
    std::strncpy(shortName, name, sizeof shortName - 1);
    pthread_setname_np(pthread_self(), shortName);
}
