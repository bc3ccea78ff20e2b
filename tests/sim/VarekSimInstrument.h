#pragma once
#include <QByteArray>
#include <QList>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A simulated instrument of the maker's ASCII protocol (or a plain ASCII device) on the far end of a
// pty master or a loopback TCP connection. It runs in its own thread, records every request and can
// be scripted to stay silent, answer late, answer byte by byte or answer with a wrong ID, checksum or
// echo. Answers are configured per command word, so identification sequences (SV, CS, TA1, TA2, TT,
// DT ...) can be played back.
class VarekSimInstrument
{
public:
    struct Config
    {
        int busId = 1;                       // -1: requests carry no ID, answers carry none
        QByteArray requestTerminator = "\r";
        QByteArray answerTerminator = "\r";
        bool stxEtxAnswer = false;           // answers framed by STX ... ETX (terminator after ETX)
        bool xorChecksum = false;            // append separator and two hex digits of the XOR
        char checksumSeparator = ';';
        bool separatorInChecksum = false;
        int cmdWordLength = 2;
        bool extendedCmdWords = false;       // the command word ends at the first blank
        bool plainAscii = false;             // every received chunk is one request, answered as configured
    };

    enum class Fault { None, Silent, WrongId, WrongChecksum, WrongEcho };

    VarekSimInstrument();
    explicit VarekSimInstrument(const Config &config);
    ~VarekSimInstrument();
    VarekSimInstrument(const VarekSimInstrument &) = delete;
    VarekSimInstrument &operator=(const VarekSimInstrument &) = delete;

    // Serve an already open descriptor (a pty master, or an accepted loopback TCP connection); it
    // is not closed by the simulator.
    void attachFd(int fd);
    void start();
    void stop();

    // The value part answered for a command word ("TT" -> "12.5" gives "!01TT12.5" CR).
    void setAnswer(const QByteArray &cmdWord, const QByteArray &value);
    // A live-value telegram behind the answer head "!01TR" (as setAnswer), or without it; the
    // checksum, STX/ETX and terminator follow the configuration in both forms.
    enum class TelegramForm { Headed, Bare };
    void setTelegram(const QByteArray &cmdWord, const QByteArray &value, TelegramForm form);
    // Several lines, each a full answer line without terminator, followed by an end mark line.
    void setMultiLineAnswer(const QByteArray &cmdWord, const QList<QByteArray> &lines, const QByteArray &endMark);
    // Bytes sent as they are in answer to the command word.
    void setRawAnswer(const QByteArray &cmdWord, const QByteArray &raw);
    // Answer of a plain ASCII device to any request.
    void setPlainAnswer(const QByteArray &raw);
    void clearAnswers();

    void setFault(Fault fault);
    void setDelayMs(int ms);                  // answer this late
    void setByteGapMs(int ms);                // > 0: answer byte by byte with this gap
    void sendUnasked(const QByteArray &bytes); // bytes the instrument sends on its own

    QList<QByteArray> requests() const;       // raw requests as received, terminator included
    int requestCount() const;
    bool waitForRequests(int count, int timeoutMs) const;
    void clearRequests();
    // Baud rate the link has set on the pty (read from the master's termios), 0 when unknown.
    int ptyBaudrate() const;

    static uint8_t xorOf(const QByteArray &bytes);
    static uint8_t xorOf(const std::string &bytes);

private:
    // Everything shared between the test and the simulator's thread is held in standard strings:
    // Qt's implicitly shared buffers would pass between the threads behind ThreadSanitizer's back.
    struct Scripted
    {
        std::string value;
        std::vector<std::string> lines;
        std::string endMark;
        std::string raw;
        bool isRaw = false;
        bool isMultiLine = false;
        bool isBare = false;
    };
    struct Pending
    {
        int64_t dueMs;
        std::string bytes;
    };

    void run();
    void handleInput(const QByteArray &bytes);
    void handleRequest(const QByteArray &request);
    std::string buildAnswer(const std::string &cmdWord, const std::string &param);
    std::string frameLine(const std::string &line) const;
    void schedule(const std::string &bytes);
    void wake();
    static int64_t nowMs();

    Config m_config;
    int m_fd = -1;
    int m_wakePipe[2] = {-1, -1};
    std::thread m_thread;
    std::atomic<bool> m_stop{false};

    mutable std::mutex m_lock;
    mutable std::condition_variable m_requestCv;
    std::map<std::string, Scripted> m_answers;
    std::string m_plainAnswer;
    Fault m_fault = Fault::None;
    int m_delayMs = 0;
    int m_byteGapMs = 0;
    std::vector<std::string> m_requests;
    std::deque<Pending> m_out;
    QByteArray m_inBuffer;
};
