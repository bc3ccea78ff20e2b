#pragma once
#include "comm/TransportLink.h"

#include <memory>
#include <mutex>

class IDynamicLibrary;

// The calibration library, loaded at Open from the path in the interface string. It carries data
// only while its connection is open (OpenEZCalibrationAPI up to CloseEZCalibrationAPI, that is while
// a reader thread runs on it); each read hands over one answer line.
class CalibrationLibraryLink final : public TransportLink
{
public:
    using TEZCOpenA = int32_t (*)(const char *sName, int32_t iValue);
    using TEZCNoArgs = int32_t (*)();
    using TEZCWriteCalibrationData = int32_t (*)(const uint8_t *pData, int32_t iCount);
    using TEZCReadCalibrationData = int32_t (*)(uint8_t *pBuffer, int32_t iMax);

    static constexpr int kReadPauseMs = 500;
    static constexpr uint32_t kReadMax = 254;

    CalibrationLibraryLink(const QString &interfaceText, int32_t waitTimeAfterWriteData);
    ~CalibrationLibraryLink() override;

    int32_t Open() override;
    int32_t Close() override { return 0; }  // the library stays loaded
    bool WriteData(const void *pData, int32_t iCount) override;
    int32_t Read(void *pBuffer, uint32_t uMax, uint32_t &uBytesRead, int32_t &iMilliseconds, int waitMs) override;
    bool IsComOpen() const override;
    bool IsError() const override { return false; }
    QString GetErrorString() override;
    QString GetComPort() const override { return m_interface; }
    LinkDescription Describe() const override;
    LinkCapabilities Capabilities() const override;
    int32_t SetNewBaudrate(int32_t iBaudrate) override;
    int32_t BeginSession() override { return OpenEZCalibrationAPI(); }
    int32_t EndSession() override { return CloseEZCalibrationAPI(); }

    int32_t OpenEZCalibrationAPI();
    int32_t CloseEZCalibrationAPI();
    bool IsLoaded() const;
    int32_t WaitTimeAfterWriteData() const { return m_waitAfterWrite; }

private:
    bool Connected() const { return m_library && m_initialized; }
    void Unload();

    const int32_t m_waitAfterWrite;
    std::unique_ptr<IDynamicLibrary> m_library;
    TEZCOpenA EZCOpenA = nullptr;
    TEZCNoArgs EZCClose = nullptr;
    TEZCNoArgs EZCInitialize = nullptr;
    TEZCNoArgs EZCUninitialize = nullptr;
    TEZCWriteCalibrationData EZCWriteCalibrationData = nullptr;
    TEZCReadCalibrationData EZCReadCalibrationData = nullptr;
    TEZCNoArgs EZ_Program_Mode = nullptr;
    TEZCNoArgs EZCDefaultInit = nullptr;
    bool m_initialized = false;
    QString m_error;
    mutable std::mutex m_mutex;
};
