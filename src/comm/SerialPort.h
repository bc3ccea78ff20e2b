#pragma once
#include <QString>
#include <cstddef>
#include <memory>

// Line settings of a serial port as the mode string gives them (see SerialMode.h).
enum class SerialLine { Unchanged, Off, On };

struct SerialLineConfig
{
    int baudrate = 9600;
    char parity = 'N';  // N, O, E, M, S
    int dataBits = 8;
    int stopBits = 0;  // 0 one, 1 one and a half, 2 two
    SerialLine rts = SerialLine::Unchanged;
    SerialLine dtr = SerialLine::Unchanged;
    bool rtsCtsHandshake = false;  // rts=hs
    bool rtsToggle = false;        // rts=tg: RTS raised while sending
    bool dtrHandshake = false;     // dtr=hs
};

// Escape functions of CtrlPin, numbered as the instruments' service tools always did.
enum SerialEscape : int {
    SETXOFF = 1,
    SETXON = 2,
    SETRTS = 3,
    CLRRTS = 4,
    SETDTR = 5,
    CLRDTR = 6,
    RESETDEV = 7,
    SETBREAK = 8,
    CLRBREAK = 9,
};

// One serial device and the wake-up of the thread that serves it. Calls that can fail return 0 or
// the system's error number and name the failed call in failedCall. The wake-up exists without an
// open device, so an idle serving thread can sleep on it.
class ISerialPort
{
public:
    enum Ready : unsigned { kNone = 0, kReadable = 1, kWritable = 2, kWoken = 4, kHangUp = 8 };

    virtual ~ISerialPort() = default;

    virtual int Open(const QString &path, QString &failedCall) = 0;
    virtual int ReadSettings(QString &failedCall) = 0;
    virtual int Apply(const SerialLineConfig &config, QString &failedCall) = 0;
    // Modem lines the mode string asks for; lines that the device does not have are left alone.
    virtual int ApplyLines(const SerialLineConfig &config, QString &failedCall) = 0;
    virtual bool IsOpen() const = 0;
    virtual void Close() = 0;

    // Waits for the device (readable and writable as asked) or the wake-up; timeoutMs < 0 waits
    // without limit. Returns a set of Ready flags; kHangUp when the device is gone.
    virtual unsigned WaitIo(bool wantRead, bool wantWrite, int timeoutMs) = 0;
    // Waits for the device to have bytes to read or for ReceivedSignal (a reader thread that reads
    // the device itself while it waits for an answer, and whose bytes the serving thread may have
    // taken first); the wake-up of the serving thread is not included.
    virtual void WaitReadable(int timeoutMs) = 0;
    virtual void ReceivedSignal() = 0;  // any thread
    // Waits for the wake-up alone (an idle or failed device is not watched).
    virtual bool WaitWake(int timeoutMs) = 0;
    virtual bool WakeReady() const = 0;
    virtual void Wake() = 0;  // any thread
    virtual void ConsumeWake() = 0;

    // Bytes moved, or -1 with the error in err (EAGAIN: nothing possible now). A read of 0 bytes
    // means the device has hung up.
    virtual long Read(void *buffer, std::size_t maximum, int &err) = 0;
    virtual long Write(const void *buffer, std::size_t count, int &err) = 0;
    virtual void DiscardPending() = 0;

    // 0, or the system error; a function the device does not support counts as done.
    virtual int Escape(int function) = 0;
};

std::unique_ptr<ISerialPort> CreateSerialPort();
QString SystemErrorText(int err);
