#include "comm/TSerialIOClass.h"

#include "comm/ComPortMap.h"
#include "comm/SerialMode.h"
#include "comm/ThreadName.h"

#include <algorithm>
#include <cerrno>
#include <chrono>

namespace {

constexpr int kLastPortIndex = 100;
constexpr int kLowestBaudrate = 110;
constexpr int kHighestBaudrate = 256000;
constexpr int kFullRingRetryMs = 2;
constexpr int kReaderRecheckMs = 1;

int64_t SteadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

TSerialIOClass::TSerialIOClass() : m_port(CreateSerialPort()), m_thread([this] { Execute(); }) {}

TSerialIOClass::~TSerialIOClass() { Close(); }

int TSerialIOClass::Init(const SerialSettings &settings, int iRxQueueSize, int iTxQueueSize)
{
    iComPortNo = settings.iComPort + 1;
    sComPort = ComPortDevicePath(iComPortNo);
    iRxBufferSize = iRxQueueSize;
    iTxBufferSize = iTxQueueSize;

    if (!CommExists(settings.iComPort))
        return -1;
    const int baudrate = settings.iBaudrate;
    if (!IsListedBaudrate(baudrate) && (baudrate < kLowestBaudrate || baudrate > kHighestBaudrate))
        return -2;
    if (settings.iParity < 0 || settings.iParity > 4)
        return -3;
    if (settings.iDataBits < 4 || settings.iDataBits > 8)
        return -4;
    if (settings.iStopBits < 0 || settings.iStopBits > 2)
        return -5;
    if (settings.iFlowControl < 0 || settings.iFlowControl > 3)
        return -6;
    if (!m_port->WakeReady())
        return -7;

    m_settings = settings;
    iComBaudrate = baudrate;
    sCommMode = BuildCommMode(baudrate, settings.iParity, settings.iDataBits, settings.iStopBits,
                              settings.iFlowControl, settings.iFlowControlDtr);
    return 0;
}

QString TSerialIOClass::GetErrorString() const
{
    std::lock_guard lock(m_errorMutex);
    return sErrorStr;
}

void TSerialIOClass::SetErrorText(const QString &text)
{
    std::lock_guard lock(m_errorMutex);
    sErrorStr = text;
}

int TSerialIOClass::GetSystemError() const
{
    const int err = iSystemError.load(std::memory_order_acquire);
    return err != 0 ? err : iCallError.load(std::memory_order_acquire);
}

QString TSerialIOClass::PortText() const
{
    return QStringLiteral("COM%1 (%2)").arg(iComPortNo).arg(sComPort);
}

void TSerialIOClass::FailCall(int err, const QString &failedCall)
{
    // Shown in the command log after a failed command, where nothing else names the port.
    SetErrorText(PortText() + QStringLiteral(": ") + failedCall + QStringLiteral(" : ") + SystemErrorText(err));
    iCallError.store(err, std::memory_order_release);
}

int TSerialIOClass::FailOpen(int code, int err, const QString &failedCall)
{
    SetErrorText(failedCall + QStringLiteral(" : ") + SystemErrorText(err));
    iSystemError.store(err, std::memory_order_release);
    // A port that could not be set up is not left open behind the caller's back.
    m_port->Close();
    return code;
}

int TSerialIOClass::Open()
{
    SetErrorText({});
    if (m_port->IsOpen() || iRestart.load() == kLeave)
        return FailOpen(-1, EBUSY, QStringLiteral("open(%1)").arg(sComPort));
    QString failedCall;
    if (const int err = m_port->Open(sComPort, failedCall); err != 0)
        return FailOpen(-1, err, failedCall);
    if (const int err = m_port->ReadSettings(failedCall); err != 0)
        return FailOpen(-2, err, failedCall);

    // The mode text stays what the framing text shows; the line is set up from the settings record.
    SerialLineConfig flags;
    ExtractFlowControl(sCommMode, flags);
    const SerialLineConfig config = LineConfigFor(m_settings);
    if (const int err = m_port->Apply(config, failedCall); err != 0)
        return FailOpen(-4, err, failedCall);
    if (const int err = m_port->ApplyLines(config, failedCall); err != 0)
        return FailOpen(-5, err, failedCall);
    tDevCtrlBlock = config;

    m_serve = {m_settings.bOverlappedIO,
               m_settings.ReadIntervalTimeout,
               m_settings.ReadTotalTimeoutMultiplier,
               m_settings.ReadTotalTimeoutConstant,
               m_settings.WriteTotalTimeoutMultiplier,
               m_settings.WriteTotalTimeoutConstant,
               config.rtsCtsHandshake};
    ReadFifo.Init();
    WriteFifo.Init();
    iSystemError.store(0, std::memory_order_release);
    iCallError.store(0, std::memory_order_release);
    bLost.store(false, std::memory_order_release);
    iRestart.store(kServing, std::memory_order_release);
    m_port->Wake();
    return 0;
}

int TSerialIOClass::ReInitWhilePortIsOpen()
{
    if (!m_port->IsOpen())
        return -1;
    SerialLineConfig flags;
    ExtractFlowControl(sCommMode, flags);
    const SerialLineConfig config = LineConfigFor(m_settings);
    QString failedCall;
    if (const int err = m_port->Apply(config, failedCall); err != 0) {
        FailCall(err, failedCall);
        return -3;
    }
    tDevCtrlBlock = config;
    CallSucceeded();
    return 0;
}

int TSerialIOClass::ChangeBaudrate(int baudrate, int iRxQueueSize, int iTxQueueSize)
{
    const SerialSettings running = m_settings;
    SerialSettings wanted = running;
    wanted.iBaudrate = baudrate;
    // Init leaves the settings as they were when it refuses.
    if (Init(wanted, iRxQueueSize, iTxQueueSize) != 0) {
        FailCall(EINVAL, QStringLiteral("Init(%1 Baud)").arg(baudrate));
        return -1;
    }
    if (ReInitWhilePortIsOpen() == 0)
        return 0;
    const int err = iCallError.load(std::memory_order_acquire);
    const QString text = GetErrorString();
    if (Init(running, iRxQueueSize, iTxQueueSize) == 0)
        ReInitWhilePortIsOpen();
    SetErrorText(text);
    iCallError.store(err != 0 ? err : EIO, std::memory_order_release);
    return -2;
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
        const auto *bytes = static_cast<const uint8_t *>(pData);
        int32_t written = 0;
        // Nothing queued and nothing in flight: the caller writes the device itself (non-blocking),
        // which saves the hand-over to the I/O thread; what the device does not take goes the
        // usual way, so the order of the bytes stays.
        const bool ringEmpty = WriteFifo.FreeSpace() == TFiFoMem::kCapacity;
        if (m_serve.overlapped && !m_chunkInFlight && ringEmpty && uint32_t(iCount) <= TFiFoMem::kCapacity) {
            int err = 0;
            const long n = m_port->Write(bytes, std::size_t(iCount), err);
            written = n > 0 ? int32_t(n) : 0;
        }
        if (written == iCount) {
            CallSucceeded();
            return true;
        }
        // With an empty ring the rest of a direct write always fits.
        stored = WriteFifo.WriteAllOrNothing(bytes + written, iCount - written);
    }
    m_port->Wake();
    if (stored)
        CallSucceeded();
    return stored;
}

bool TSerialIOClass::ReadWaiting(void *pDest, uint32_t uMax, uint32_t &uCount, int waitMs)
{
    uCount = 0;
    if (ReadData(pDest, uMax, uCount))
        return true;
    if (waitMs <= 0)
        return false;
    if (!IsServing() || !m_serve.overlapped) {
        if (ReadDataEvent.Wait(waitMs) == TEvent::WaitResult::Signaled)
            return ReadData(pDest, uMax, uCount);
        return false;
    }
    // Announced before the device is looked at, so bytes the I/O thread takes meanwhile end the wait.
    m_readerWaits.store(true, std::memory_order_seq_cst);
    if (!TakeReceived(pDest, uMax, uCount)) {
        m_port->WaitReadable(waitMs);
        TakeReceived(pDest, uMax, uCount);
    }
    m_readerWaits.store(false, std::memory_order_seq_cst);
    return uCount > 0;
}

bool TSerialIOClass::TakeReceived(void *pDest, uint32_t uMax, uint32_t &uCount)
{
    std::lock_guard lock(m_readMutex);
    // Bytes the I/O thread took first come before anything still in the device.
    if (ReadData(pDest, uMax, uCount))
        return true;
    int err = 0;
    const long n = m_port->Read(pDest, uMax, err);
    uCount = n > 0 ? uint32_t(n) : 0;
    // A hang-up or a failure is the I/O thread's to see and report.
    return uCount > 0;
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
    if (err == 0) {
        CallSucceeded();
        return 0;
    }
    FailCall(err, QStringLiteral("EscapeCommFunction(%1)").arg(iEscapeFunction));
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
    SetErrorText(PortText() + QStringLiteral(": ") + SystemErrorText(err));
    iSystemError.store(err, std::memory_order_release);
    bLost.store(true, std::memory_order_release);
    int expected = kServing;
    iRestart.compare_exchange_strong(expected, kIdle, std::memory_order_acq_rel);
}

bool TSerialIOClass::TakeWriteChunk()
{
    int32_t count = 0;
    {
        std::lock_guard lock(WrSyncObj);
        WriteFifo.Read(bWriteBuf.data(), uint32_t(bWriteBuf.size()), count);
        m_chunkInFlight = count > 0;
    }
    m_writeLength = count;
    m_writeDone = 0;
    m_writeStartMs = SteadyMs();
    return count > 0;
}

bool TSerialIOClass::ReadIntoFifo(std::size_t maximum)
{
    // Bytes that find no room in the ring stay with the driver until the reader has made room.
    std::lock_guard lock(m_readMutex);
    maximum = std::min<std::size_t>(maximum, ReadFifo.FreeSpace());
    if (maximum == 0)
        return true;
    int err = 0;
    const long n = m_port->Read(bReadBuf.data(), maximum, err);
    if (n > 0) {
        ReadFifo.Write(bReadBuf.data(), int32_t(n));
        ReadDataEvent.Set();
        if (m_readerWaits.load(std::memory_order_seq_cst))
            m_port->ReceivedSignal();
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
        // While a reader reads the device itself this thread stands back instead of racing it for
        // the answer, and looks again shortly.
        const bool readerWaits = m_readerWaits.load(std::memory_order_acquire);
        const bool wantRead = room && !readerWaits;
        int waitMs = !room ? kFullRingRetryMs : readerWaits ? kReaderRecheckMs : -1;
        if (writing && m_serve.writeDeadline) {
            if (WriteTimedOut()) {
                DropTimedOutWrite();
                if (TakeWriteChunk() && !WritePending())
                    return;
                continue;
            }
            constexpr int kDeadlineCheckMs = 10;
            waitMs = waitMs < 0 ? kDeadlineCheckMs : std::min(waitMs, kDeadlineCheckMs);
        }
        const unsigned ready = m_port->WaitIo(wantRead, writing, waitMs);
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
            // Bytes that came while a reader waits on the device are its to take.
            if (!m_readerWaits.load(std::memory_order_acquire) && !ReadIntoFifo(kChunk) && Leaving())
                return;
        } else if (ready & ISerialPort::kHangUp) {
            EndServing(EIO);
            return;
        }
    }
}

bool TSerialIOClass::WriteTimedOut() const
{
    const uint32_t budget = m_serve.writeConstant + m_serve.writeMultiplier * uint32_t(m_writeLength);
    return budget != 0 && SteadyMs() - m_writeStartMs >= int64_t(budget);
}

void TSerialIOClass::DropTimedOutWrite()
{
    // As a classic port's write ends at its total timeout: the rest of the chunk is dropped and the
    // failed write is what the owner sees.
    m_writeLength = m_writeDone = 0;
    FailCall(ETIMEDOUT, QStringLiteral("WriteFile"));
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
