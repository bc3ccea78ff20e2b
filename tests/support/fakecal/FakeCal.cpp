// A calibration library of our own for the link tests, built under the file name the link loads.
// It records every call and answers as the test scripts it through the FakeCal_* control entry
// points (the test loads the same file to reach them). Variants built with FAKECAL_OMIT_<name> lack
// that one entry point.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#define FAKECAL_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

struct State
{
    std::string calls;
    std::string lastWrite;
    std::string readReply;
    bool echoWrites = true;
    int32_t lastReadMax = -1;
    int32_t rcInitialize = 0;
    int32_t rcUninitialize = 0;
    int32_t rcOpen = 0;
    int32_t rcClose = 0;
    int32_t rcWrite = 0;
    int32_t rcRead = 0;
};

State &S()
{
    static State state;
    return state;
}

int32_t Record(const char *name, int32_t rc)
{
    S().calls += name;
    S().calls += ';';
    return rc;
}

}  // namespace

// ---- control ----------------------------------------------------------------------------------------

FAKECAL_EXPORT void FakeCal_Reset() { S() = State(); }
FAKECAL_EXPORT const char *FakeCal_Calls() { return S().calls.c_str(); }
FAKECAL_EXPORT const char *FakeCal_LastWrite() { return S().lastWrite.c_str(); }
FAKECAL_EXPORT int32_t FakeCal_LastReadMax() { return S().lastReadMax; }

// A fixed answer for every read; without one, each read gives back the last written bytes.
FAKECAL_EXPORT void FakeCal_SetReadReply(const char *data, int32_t count)
{
    S().readReply.assign(data, std::size_t(count));
    S().echoWrites = false;
}

// Return code of one entry point ("EZCOpenA", ...).
FAKECAL_EXPORT void FakeCal_SetResult(const char *entry, int32_t rc)
{
    const std::string name(entry);
    State &s = S();
    if (name == "EZCInitialize") s.rcInitialize = rc;
    else if (name == "EZCUninitialize") s.rcUninitialize = rc;
    else if (name == "EZCOpenA") s.rcOpen = rc;
    else if (name == "EZCClose") s.rcClose = rc;
    else if (name == "EZCWriteCalibrationData") s.rcWrite = rc;
    else if (name == "EZCReadCalibrationData") s.rcRead = rc;
}

// ---- the library's entry points ---------------------------------------------------------------------

#ifndef FAKECAL_OMIT_EZCOpenA
FAKECAL_EXPORT int32_t EZCOpenA(const char *, int32_t) { return Record("EZCOpenA", S().rcOpen); }
#endif
#ifndef FAKECAL_OMIT_EZCClose
FAKECAL_EXPORT int32_t EZCClose() { return Record("EZCClose", S().rcClose); }
#endif
#ifndef FAKECAL_OMIT_EZCInitialize
FAKECAL_EXPORT int32_t EZCInitialize() { return Record("EZCInitialize", S().rcInitialize); }
#endif
#ifndef FAKECAL_OMIT_EZCUninitialize
FAKECAL_EXPORT int32_t EZCUninitialize() { return Record("EZCUninitialize", S().rcUninitialize); }
#endif
#ifndef FAKECAL_OMIT_EZCWriteCalibrationData
FAKECAL_EXPORT int32_t EZCWriteCalibrationData(const uint8_t *data, int32_t count)
{
    S().lastWrite.assign(reinterpret_cast<const char *>(data), std::size_t(count > 0 ? count : 0));
    return Record("EZCWriteCalibrationData", S().rcWrite);
}
#endif
#ifndef FAKECAL_OMIT_EZCReadCalibrationData
FAKECAL_EXPORT int32_t EZCReadCalibrationData(uint8_t *buffer, int32_t max)
{
    State &s = S();
    s.lastReadMax = max;
    const std::string &reply = s.echoWrites ? s.lastWrite : s.readReply;
    std::memset(buffer, 0, std::size_t(max));
    std::memcpy(buffer, reply.data(), std::min<std::size_t>(reply.size(), std::size_t(max)));
    return Record("EZCReadCalibrationData", s.rcRead);
}
#endif
#ifndef FAKECAL_OMIT_EZ_Program_Mode
FAKECAL_EXPORT int32_t EZ_Program_Mode() { return Record("EZ_Program_Mode", 0); }
#endif
#ifndef FAKECAL_OMIT_EZCDefaultInit
FAKECAL_EXPORT int32_t EZCDefaultInit() { return Record("EZCDefaultInit", 0); }
#endif
