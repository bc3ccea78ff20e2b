/*
 * Carries instrument traffic through a library loaded at run time, whose entry points are looked
 * up by name and called through typed pointers. Open loads the library and fills the pointers, and
 * OpenEZCalibrationAPI then brings up its connection; until CloseEZCalibrationAPI ends it,
 * WriteData and Read pass data through. One mutex guards the library, the pointers and the
 * initialized flag, so a read holds off writes and closing for its whole length, pause included.
 */
#include "comm/CalibrationLibraryLink.h"

#include "comm/DynamicLibrary.h"
#include "core/ErrorCodes.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

// Charged to the caller's timer when a read fails within the same millisecond. Without it a run of
// instant failures would add up to no time at all.
constexpr int kFailedCallMs = 25;

struct EntryPoint
{
    const char *name;
    int32_t missingCode;
};

// The order is fixed: Open casts symbols[0] to symbols[7] by position, so a moved or inserted
// entry needs the same change there.
constexpr EntryPoint kEntryPoints[] = {
    {"EZCOpenA", ERROR_COM_OBJECT_EZCALIBRATION_API_GETPROCADDRESS_OPEN_FAILED},
    {"EZCClose", ERROR_COM_OBJECT_EZCALIBRATION_API_GETPROCADDRESS_CLOSE_FAILED},
    {"EZCWriteCalibrationData", ERROR_COM_OBJECT_EZCALIBRATION_API_GETPROCADDRESS_WRITE_FAILED},
    {"EZCReadCalibrationData", ERROR_COM_OBJECT_EZCALIBRATION_API_GETPROCADDRESS_READ_FAILED},
    {"EZCInitialize", ERROR_COM_OBJECT_EZCALIBRATION_API_GETPROCADDRESS_INIT_FAILED},
    {"EZCUninitialize", ERROR_COM_OBJECT_EZCALIBRATION_API_GETPROCADDRESS_UNINIT_FAILED},
    {"EZ_Program_Mode", ERROR_COM_OBJECT_EZCALIBRATION_API_GETPROCADDRESS_PROGRAMMODE_FAILED},
    {"EZCDefaultInit", ERROR_COM_OBJECT_EZCALIBRATION_API_GETPROCADDRESS_DEFINIT_FAILED},
};

template <typename Fn>
Fn As(void *symbol)
{
    // POSIX lets an object pointer from dlsym be turned into a function pointer; the caller must
    // name the right signature, as nothing checks it.
    return reinterpret_cast<Fn>(symbol);
}

}  // namespace

CalibrationLibraryLink::CalibrationLibraryLink(const QString &interfaceText, int32_t waitTimeAfterWriteData)
    : TransportLink(interfaceText), m_waitAfterWrite(waitTimeAfterWriteData)
{
}

CalibrationLibraryLink::~CalibrationLibraryLink()
{
    std::lock_guard lock(m_mutex);
    // Unload takes no lock itself. The mutex is not recursive, so each caller must already hold
    // it.
    Unload();
}

int32_t CalibrationLibraryLink::Open()
{
    std::lock_guard lock(m_mutex);
    // A repeated Open starts afresh: a running connection is closed and the old library's pointers
    // are cleared before the new one loads.
    Unload();
    m_library = CreateDynamicLibrary();
    if (!m_library->Load(ResolveLibraryPath(m_interface), m_error)) {
        m_library.reset();
        return ERROR_COM_OBJECT_INIT_EZCALIBRATION_API_FAILED;
    }
    // The symbols are gathered locally first, so the members are set only once all of them are
    // found; after a failure they stay null.
    void *symbols[std::size(kEntryPoints)] = {};
    for (std::size_t i = 0; i < std::size(kEntryPoints); ++i) {
        symbols[i] = m_library->Resolve(kEntryPoints[i].name);
        if (!symbols[i]) {
            // A library without all its entry points is of no use and is never called.
            m_library.reset();
            return kEntryPoints[i].missingCode;
        }
    }
    EZCOpenA = As<TEZCOpenA>(symbols[0]);
    EZCClose = As<TEZCNoArgs>(symbols[1]);
    EZCWriteCalibrationData = As<TEZCWriteCalibrationData>(symbols[2]);
    EZCReadCalibrationData = As<TEZCReadCalibrationData>(symbols[3]);
    EZCInitialize = As<TEZCNoArgs>(symbols[4]);
    EZCUninitialize = As<TEZCNoArgs>(symbols[5]);
    EZ_Program_Mode = As<TEZCNoArgs>(symbols[6]);
    EZCDefaultInit = As<TEZCNoArgs>(symbols[7]);
    return 0;
}

void CalibrationLibraryLink::Unload()
{
    // Close and uninitialize must run before the library is released, because their code lives in
    // it. Their results are ignored here, as the library goes in either case.
    if (Connected()) {
        EZCClose();
        EZCUninitialize();
    }
    m_initialized = false;
    m_library.reset();
    // Addresses into a released library are no longer valid, so none is kept.
    EZCOpenA = nullptr;
    EZCClose = EZCInitialize = EZCUninitialize = EZ_Program_Mode = EZCDefaultInit = nullptr;
    EZCWriteCalibrationData = nullptr;
    EZCReadCalibrationData = nullptr;
}

int32_t CalibrationLibraryLink::SetNewBaudrate(int32_t) { return ERROR_COM_OBJECT_INVALID_INTERFACE; }

bool CalibrationLibraryLink::WriteData(const void *pData, int32_t iCount)
{
    ResetWriteDataTickCount();
    if (!pData || iCount <= 0)
        return false;
    std::lock_guard lock(m_mutex);
    // Connected comes first, so a null entry point is never called. The library reports success as
    // 0.
    return Connected() && EZCWriteCalibrationData(static_cast<const uint8_t *>(pData), iCount) == 0;
}

// Waits out the pause since the last write, asks the library for one answer and counts its bytes
// up to the carriage return. The result is 1 for a completed call, even with no bytes counted;
// without a connection the output values stay untouched.
int32_t CalibrationLibraryLink::Read(void *pBuffer, uint32_t uMax, uint32_t &uBytesRead, int32_t &iMilliseconds,
                                     int /*waitMs: the library keeps its own pace*/)
{
    std::lock_guard lock(m_mutex);
    if (!Connected())
        return ERROR_COM_OBJECT_NO_READ_EVENT;
    // At least 500 ms lie between a write and the read: 120 ms after the write this sleeps 380 ms,
    // after 500 ms or more not at all.
    const int64_t sinceWrite = MsSinceWrite();
    if (sinceWrite < kReadPauseMs)
        m_clock.sleepMs(int(kReadPauseMs - sinceWrite));
    uBytesRead = 0;
    const uint32_t maximum = std::min(uMax, kReadMax);
    uint8_t *buffer = static_cast<uint8_t *>(pBuffer);
    // Taken after the pause, so only the library call itself is charged to the caller.
    const int64_t before = m_clock.nowMs();
    const int32_t rc = EZCReadCalibrationData(buffer, int32_t(maximum));
    const int64_t took = m_clock.nowMs() - before;
    // The library's time is added to the caller's answer timer, not measured from the write.
    iMilliseconds += int32_t(took == 0 && rc != 0 ? kFailedCallMs : took);
    if (rc != 0)
        return ERROR_COM_OBJECT_EZCALIBRATION_API_READ_FAILED;
    // The library returns a code and no length, so the carriage return marks the end and is
    // counted too: "12.5\r" gives 5. Without one the count stays 0.
    if (const void *cr = std::memchr(buffer, '\r', maximum))
        uBytesRead = uint32_t(static_cast<const uint8_t *>(cr) - buffer) + 1;
    return 1;
}

int32_t CalibrationLibraryLink::OpenEZCalibrationAPI()
{
    std::lock_guard lock(m_mutex);
    // With no library loaded, beginning a session does nothing and counts as success.
    if (!m_library)
        return 0;
    if (const int32_t rc = EZCInitialize(); rc != 0)
        return rc;
    if (EZCOpenA("", 65535) != 0) {
        EZCUninitialize();  // the connection never came up
        return ERROR_COM_OBJECT_EZCALIBRATION_API_OPEN_FAILED;
    }
    // Set only when both calls have succeeded, since this flag is what lets reads and writes
    // through.
    m_initialized = true;
    return 0;
}

int32_t CalibrationLibraryLink::CloseEZCalibrationAPI()
{
    std::lock_guard lock(m_mutex);
    if (!m_library)
        return 0;
    if (m_initialized) {
        if (EZCClose() != 0)
            return ERROR_COM_OBJECT_EZCALIBRATION_API_CLOSE_FAILED;
        if (EZCUninitialize() != 0)
            return ERROR_COM_OBJECT_EZCALIBRATION_API_UNINIT_FAILED;
        // Cleared before Unload, which would otherwise close and uninitialize a second time.
        m_initialized = false;
    }
    Unload();
    return 0;
}

bool CalibrationLibraryLink::IsLoaded() const
{
    std::lock_guard lock(m_mutex);
    return m_library != nullptr;
}

bool CalibrationLibraryLink::IsComOpen() const
{
    std::lock_guard lock(m_mutex);
    return Connected();
}

QString CalibrationLibraryLink::GetErrorString()
{
    std::lock_guard lock(m_mutex);
    return m_error;
}

LinkDescription CalibrationLibraryLink::Describe() const
{
    LinkDescription d;
    d.kind = LinkKind::CalibrationLibrary;
    d.interfaceText = m_interface;
    return d;
}

// IsLoaded takes the mutex, so it must not be held here already.
LinkCapabilities CalibrationLibraryLink::Capabilities() const
{
    // Before the library is loaded the link behaves as none at all: no pause, no answer lines.
    if (!IsLoaded())
        return {LinkKind::CalibrationLibrary, true, false, 0};
    // A negative wait time selects 1000 ms; 0 stays 0 and means no pause.
    return {LinkKind::CalibrationLibrary, true, true, m_waitAfterWrite < 0 ? 1000 : m_waitAfterWrite};
}
