#include "comm/TSerialIOClass.h"

#include "comm/ComPortMap.h"
#include "comm/SerialMode.h"
#include "comm/ThreadName.h"

#include <algorithm>
#include <cerrno>

namespace {

constexpr const char *kBaudrates[] = {"110",   "300",   "600",   "1200",   "2400",   "4800",   "9600",  "14400",
                                      "19200", "38400", "56000", "57600", "115200", "128000", "256000"};
constexpr const char *kParityDeu[] = {"Keine", "Ungerade", "Gerade", "Markierung", "Leerzeichen"};
constexpr const char *kParityEng[] = {"No", "Odd", "Even", "Mark", "Space"};
constexpr const char *kStopbits[] = {"1", "1,5", "2"};
constexpr const char *kDatabits[] = {"4", "5", "6", "7", "8"};
constexpr int kLastPortIndex = 100;
constexpr int kLowestBaudrate = 110;
constexpr int kHighestBaudrate = 256000;
constexpr int kFullRingRetryMs = 2;

template <std::size_t N>
int FillList(QStringList &list, const char *const (&texts)[N], int result)
{
    list.clear();
    for (const char *text : texts)
        list.append(QString::fromUtf8(text));
    return result;
}

bool IsListedBaudrate(int baudrate)
{
    return std::any_of(std::begin(kBaudrates), std::end(kBaudrates),
                       [baudrate](const char *text) { return QByteArray(text).toInt() == baudrate; });
}

}  // namespace

TSerialIOClass::TSerialIOClass() : m_port(CreateSerialPort()), m_thread([this] { Execute(); }) {}

TSerialIOClass::~TSerialIOClass() { Close(); }

int TSerialIOClass::Init(int iPortIndex, int iBaudrate, int iParity, int iDataBits, int iStopBits,
                         int iFlowControl, int iDtrControl, int iRxQueueSize, int iTxQueueSize, bool bOverlapped,
                         uint32_t uReadIntervalTimeout, uint32_t uReadTotalTimeoutMultiplier,
                         uint32_t uReadTotalTimeoutConstant, uint32_t uWriteTotalTimeoutMultiplier,
                         uint32_t uWriteTotalTimeoutConstant)
{
    iComPortNo = -1;
    bOverlapped_IO_Mode = bOverlapped;
    ReadIntervalTimeout_Val = uReadIntervalTimeout;
    ReadTotalTimeoutMultiplier_Val = uReadTotalTimeoutMultiplier;
    ReadTotalTimeoutConstant_Val = uReadTotalTimeoutConstant;
    WriteTotalTimeoutMultiplier_Val = uWriteTotalTimeoutMultiplier;
    WriteTotalTimeoutConstant_Val = uWriteTotalTimeoutConstant;

    iComPortNo = iPortIndex + 1;
    sComPort = ComPortDevicePath(iComPortNo);
    iRxBufferSize = iRxQueueSize;
    iTxBufferSize = iTxQueueSize;

    if (!CommExists(iPortIndex))
        return -1;
    if (!IsListedBaudrate(iBaudrate) && (iBaudrate < kLowestBaudrate || iBaudrate > kHighestBaudrate))
        return -2;
    if (iParity < 0 || iParity > 4)
        return -3;
    if (iDataBits < 4 || iDataBits > 8)
        return -4;
    if (iStopBits < 0 || iStopBits > 2)
        return -5;
    if (iFlowControl < 0 || iFlowControl > 3)
        return -6;
    if (!m_port->WakeReady())
        return -7;

    iComBaudrate = iBaudrate;
    sCommMode = BuildCommMode(iBaudrate, iParity, iDataBits, iStopBits, iFlowControl, iDtrControl);
    return 0;
}

int TSerialIOClass::FailOpen(int code, int err, const QString &failedCall)
{
    sErrorStr = failedCall + QStringLiteral(" : ") + SystemErrorText(err);
    iSystemError.store(err, std::memory_order_release);
    // A port that could not be set up is not left open behind the caller's back.
    m_port->Close();
    return code;
}

int TSerialIOClass::Open()
{
    sErrorStr.clear();
    if (m_port->IsOpen() || iRestart.load() == kLeave)
        return FailOpen(-1, EBUSY, QStringLiteral("open(%1)").arg(sComPort));
    QString failedCall;
    if (const int err = m_port->Open(sComPort, failedCall); err != 0)
        return FailOpen(-1, err, failedCall);
    if (const int err = m_port->ReadSettings(failedCall); err != 0)
        return FailOpen(-2, err, failedCall);

    SerialLineConfig config;
    ExtractFlowControl(sCommMode, config);
    if (!ParseCommMode(sCommMode, config))
        return FailOpen(-3, EINVAL, QStringLiteral("mode(%1)").arg(sCommMode.trimmed()));
    if (const int err = m_port->Apply(config, failedCall); err != 0)
        return FailOpen(-4, err, failedCall);
    if (const int err = m_port->ApplyLines(config, failedCall); err != 0)
        return FailOpen(-5, err, failedCall);
    tDevCtrlBlock = config;

    m_serve = {bOverlapped_IO_Mode, ReadIntervalTimeout_Val, ReadTotalTimeoutMultiplier_Val,
               ReadTotalTimeoutConstant_Val, WriteTotalTimeoutMultiplier_Val, WriteTotalTimeoutConstant_Val};
    ReadFifo.Init();
    WriteFifo.Init();
    iSystemError.store(0, std::memory_order_release);
    iRestart.store(kServing, std::memory_order_release);
    m_port->Wake();
    return 0;
}

int TSerialIOClass::ReInitWhilePortIsOpen()
{
    if (!m_port->IsOpen())
        return -1;
    SerialLineConfig config;
    ExtractFlowControl(sCommMode, config);
    if (!ParseCommMode(sCommMode, config))
        return -2;
    QString failedCall;
    if (const int err = m_port->Apply(config, failedCall); err != 0) {
        iSystemError.store(err, std::memory_order_release);
        return -3;
    }
    tDevCtrlBlock = config;
    return 0;
}

bool TSerialIOClass::Close()
{
    iRestart.store(kLeave, std::memory_order_release);
    bTerminated.store(true, std::memory_order_release);
    m_port->Wake();
    if (m_thread.joinable())
        m_thread.join();
    if (!m_port->IsOpen())
        return false;
    m_port->Close();
    return true;
}

bool TSerialIOClass::WriteData(const void *pData, int iCount)
{
    if (!m_port->IsOpen() || iRestart.load(std::memory_order_acquire) != kServing)
        return false;
    bool stored = false;
    {
        std::lock_guard lock(WrSyncObj);
        stored = WriteFifo.WriteAllOrNothing(pData, iCount);
    }
    m_port->Wake();
    return stored;
}

bool TSerialIOClass::ReadData(void *pDest, uint32_t uMax, uint32_t &uCount)
{
    int32_t count = 0;
    ReadFifo.Read(pDest, uMax, count);
    uCount = uint32_t(count);
    return count > 0;
}

int TSerialIOClass::CtrlPin(int iEscapeFunction)
{
    const int err = m_port->IsOpen() ? m_port->Escape(iEscapeFunction) : EBADF;
    if (err == 0)
        return 0;
    iSystemError.store(err, std::memory_order_release);
    return -1;
}

QString TSerialIOClass::GetComPortFramingShort() const
{
    const qsizetype blank = sCommMode.indexOf(QLatin1Char(' '));
    return blank < 0 ? QString() : sCommMode.mid(blank + 1);
}

// ---- the I/O thread -------------------------------------------------------------------------------

bool TSerialIOClass::Leaving() const
{
    return bTerminated.load(std::memory_order_acquire) || iRestart.load(std::memory_order_acquire) != kServing;
}

void TSerialIOClass::Execute()
{
    SetCurrentThreadName("COM_Writer_Thread");
    while (iRestart.load(std::memory_order_acquire) != kLeave) {
        if (iRestart.load(std::memory_order_acquire) == kIdle) {
            // Open and Close wake the thread, so idling costs nothing.
            if (m_port->WaitWake(-1))
                m_port->ConsumeWake();
            continue;
        }
        if (bTerminated.load(std::memory_order_acquire))
            break;
        m_writeLength = 0;
        m_writeDone = 0;
        if (m_serve.overlapped)
            ServeOverlapped();
        else
            ServeSynchronous();
    }
    if (m_port->IsOpen())
        m_port->DiscardPending();
    ThreadEnd.store(true, std::memory_order_release);
}

void TSerialIOClass::EndServing(int err)
{
    // The device is gone (adapter unplugged, pty master closed): stop serving instead of spinning on
    // a hang-up that will never clear; the owner sees the error.
    iSystemError.store(err, std::memory_order_release);
    int expected = kServing;
    iRestart.compare_exchange_strong(expected, kIdle, std::memory_order_acq_rel);
}

bool TSerialIOClass::TakeWriteChunk()
{
    int32_t count = 0;
    {
        std::lock_guard lock(WrSyncObj);
        WriteFifo.Read(bWriteBuf.data(), uint32_t(bWriteBuf.size()), count);
    }
    m_writeLength = count;
    m_writeDone = 0;
    return count > 0;
}

bool TSerialIOClass::ReadIntoFifo(std::size_t maximum)
{
    // Bytes that find no room in the ring stay with the driver until the reader has made room.
    maximum = std::min<std::size_t>(maximum, ReadFifo.FreeSpace());
    if (maximum == 0)
        return true;
    int err = 0;
    const long n = m_port->Read(bReadBuf.data(), maximum, err);
    if (n > 0) {
        ReadFifo.Write(bReadBuf.data(), int32_t(n));
        ReadDataEvent.Set();
        return true;
    }
    if (n == 0)
        EndServing(EIO);
    else if (err != EAGAIN)
        EndServing(err);
    return false;
}

// Writes on as far as the device takes it, chunk after chunk; false when the device failed.
bool TSerialIOClass::WritePending()
{
    for (;;) {
        while (m_writeDone < m_writeLength) {
            int err = 0;
            const long n =
                m_port->Write(bWriteBuf.data() + m_writeDone, std::size_t(m_writeLength - m_writeDone), err);
            if (n > 0) {
                m_writeDone += int32_t(n);
                continue;
            }
            if (n < 0 && err == EAGAIN)
                return true;
            if (err == EIO || err == ENXIO || err == ENODEV) {
                EndServing(err);
                return false;
            }
            // A failed transfer is dropped; serving goes on.
            m_writeLength = m_writeDone = 0;
        }
        if (!TakeWriteChunk())
            return true;
    }
}

void TSerialIOClass::ServeOverlapped()
{
    constexpr std::size_t kChunk = 4096;
    // A wake-up consumed while idling may have announced bytes that are already queued.
    if (TakeWriteChunk() && !WritePending())
        return;
    while (!Leaving()) {
        const bool writing = m_writeDone < m_writeLength;
        const bool room = ReadFifo.FreeSpace() > 0;
        const unsigned ready = m_port->WaitIo(room, writing, room ? -1 : kFullRingRetryMs);
        if (ready & ISerialPort::kWoken) {
            m_port->ConsumeWake();
            if (!writing && TakeWriteChunk() && !WritePending())
                return;
        }
        if (ready & ISerialPort::kWritable) {
            if (!WritePending())
                return;
        }
        if (ready & ISerialPort::kReadable) {
            if (!ReadIntoFifo(kChunk) && Leaving())
                return;
        } else if (ready & ISerialPort::kHangUp) {
            EndServing(EIO);
            return;
        }
    }
}

bool TSerialIOClass::WriteBlocking()
{
    const uint32_t budget = m_serve.writeConstant + m_serve.writeMultiplier * uint32_t(m_writeLength);
    const int waitMs = budget == 0 ? -1 : int(std::min<uint32_t>(budget, 60000));
    while (m_writeDone < m_writeLength && !Leaving()) {
        int err = 0;
        const long n = m_port->Write(bWriteBuf.data() + m_writeDone, std::size_t(m_writeLength - m_writeDone), err);
        if (n > 0) {
            m_writeDone += int32_t(n);
            continue;
        }
        if (n < 0 && err == EAGAIN && (m_port->WaitIo(false, true, waitMs) & ISerialPort::kWritable))
            continue;
        if (err == EIO || err == ENXIO || err == ENODEV) {
            EndServing(err);
            return false;
        }
        break;  // timed out or failed: the rest is dropped
    }
    m_writeLength = m_writeDone = 0;
    return true;
}

void TSerialIOClass::ServeSynchronous()
{
    const bool returnAtOnce =
        m_serve.readInterval == kMaxDword && m_serve.readMultiplier == 0 && m_serve.readConstant == 0;
    const uint32_t readBudget = m_serve.readConstant + m_serve.readMultiplier * kReadChunk;
    const int readWaitMs = returnAtOnce ? 0 : readBudget == 0 ? -1 : int(std::min<uint32_t>(readBudget, 60000));
    if (TakeWriteChunk() && !WriteBlocking())
        return;
    while (!Leaving()) {
        if (m_port->WaitWake(2)) {
            m_port->ConsumeWake();
            if (TakeWriteChunk() && !WriteBlocking())
                return;
        }
        const bool room = ReadFifo.FreeSpace() > 0;
        const unsigned ready = m_port->WaitIo(room, false, room ? readWaitMs : kFullRingRetryMs);
        if (ready & ISerialPort::kReadable) {
            if (!ReadIntoFifo(kReadChunk) && Leaving())
                return;
        } else if (ready & ISerialPort::kHangUp) {
            EndServing(EIO);
            return;
        }
    }
}

// ---- setting lists --------------------------------------------------------------------------------

int TSerialIOClass::GetComPortList(QStringList &list)
{
    list.clear();
    for (int k = 0; k <= kLastPortIndex; ++k)
        if (CommExists(k))
            list.append(QStringLiteral("%1(COM%2)").arg(k).arg(k + 1));
    return int(list.size());
}

bool TSerialIOClass::CommExists(int iPortIndex) { return ComPortExists(iPortIndex + 1); }

void TSerialIOClass::OnlyComNames(QStringList &list)
{
    for (QString &entry : list) {
        const qsizetype open = entry.indexOf(QLatin1Char('('));
        const qsizetype close = entry.indexOf(QLatin1Char(')'), open + 1);
        entry = open >= 0 && close > open ? entry.mid(open + 1, close - open - 1) : QString();
    }
}

int TSerialIOClass::GetBaudrateList(QStringList &list) { return FillList(list, kBaudrates, 0); }
int TSerialIOClass::GetParityListShort_DEU(QStringList &list) { return FillList(list, kParityDeu, 0); }
int TSerialIOClass::GetParityListShort_ENG(QStringList &list) { return FillList(list, kParityEng, 0); }
int TSerialIOClass::GetStopbitListShort(QStringList &list) { return FillList(list, kStopbits, 0); }
int TSerialIOClass::GetDatabitList(QStringList &list) { return FillList(list, kDatabits, 4); }

int TSerialIOClass::ParityListIndex2API_Value(int iIndex) { return iIndex >= 1 && iIndex <= 4 ? iIndex : 0; }
int TSerialIOClass::StopbitListIndex2API_Value(int iIndex) { return iIndex == 1 || iIndex == 2 ? iIndex : 0; }
int TSerialIOClass::DatabitListIndex2API_Value(int iIndex) { return iIndex >= 0 && iIndex <= 3 ? iIndex + 4 : 8; }
