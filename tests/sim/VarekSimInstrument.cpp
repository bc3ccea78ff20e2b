/*
 * Plays a scripted instrument on one thread. The loop in run() reads the descriptor, handleInput()
 * cuts the bytes into requests, handleRequest() records them and looks up an answer by command
 * word, and schedule() queues it as timed pieces that the same loop writes when they fall due.
 * Script, fault, delays, record and queue are guarded by m_lock, so a test may change them while
 * the thread runs. m_fd is read without the lock, so attachFd() belongs before start(). The pipe
 * ends a wait early for stop() and sendUnasked().
 */
#include "sim/VarekSimInstrument.h"

#include "support/PtyPair.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>

namespace {

constexpr char kStx = 0x02;
constexpr char kEtx = 0x03;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string str(const QByteArray &b) { return std::string(b.constData(), size_t(b.size())); }
QByteArray bytes(const std::string &s) { return QByteArray(s.data(), qsizetype(s.size())); }

// MSG_NOSIGNAL makes a closed peer an error return instead of a SIGPIPE that would end the
// process. A pty is no socket, so send() fails with ENOTSOCK there and write() takes over. A full
// buffer is waited on and retried; other errors drop the rest of the data.
void writeAll(int fd, const std::string &data)
{
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
        if (n < 0 && errno == ENOTSOCK)
            n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
            if (errno == EAGAIN) {
                pollfd p{fd, POLLOUT, 0};
                ::poll(&p, 1, 100);
            }
            continue;
        }
        if (n <= 0)
            return;
        done += size_t(n);
    }
}

}  // namespace

VarekSimInstrument::VarekSimInstrument() : VarekSimInstrument(Config{}) {}

VarekSimInstrument::VarekSimInstrument(const Config &config) : m_config(config)
{
    // Both ends are non-blocking: the loop in run() that drains the pipe ends when it is empty,
    // and wake() cannot hang on a full one. If pipe() fails the descriptors stay -1, which poll()
    // ignores, and just the timeouts end a wait.
    if (::pipe(m_wakePipe) == 0) {
        ::fcntl(m_wakePipe[0], F_SETFL, O_NONBLOCK);
        ::fcntl(m_wakePipe[1], F_SETFL, O_NONBLOCK);
    }
}

VarekSimInstrument::~VarekSimInstrument()
{
    // The thread polls the pipe, so it has to end before the descriptors are closed.
    stop();
    for (int fd : m_wakePipe)
        if (fd >= 0)
            ::close(fd);
}

void VarekSimInstrument::attachFd(int fd) { m_fd = fd; }

void VarekSimInstrument::start()
{
    if (m_thread.joinable())
        return;
    m_stop = false;
    m_thread = std::thread([this] { run(); });
}

void VarekSimInstrument::stop()
{
    if (!m_thread.joinable())
        return;
    // The flag is set before the wake, so the loop finds it when poll() returns.
    m_stop = true;
    wake();
    m_thread.join();
}

void VarekSimInstrument::setAnswer(const QByteArray &cmdWord, const QByteArray &value)
{
    setTelegram(cmdWord, value, TelegramForm::Headed);
}

void VarekSimInstrument::setTelegram(const QByteArray &cmdWord, const QByteArray &value, TelegramForm form)
{
    // A fresh entry replaces the old one as a whole, so a raw or multi-line script for the same
    // command word leaves nothing behind.
    Scripted s;
    s.value = str(value);
    s.isBare = form == TelegramForm::Bare;
    std::lock_guard lock(m_lock);
    m_answers[str(cmdWord)] = s;
}

void VarekSimInstrument::setMultiLineAnswer(const QByteArray &cmdWord, const QList<QByteArray> &lines,
                                            const QByteArray &endMark)
{
    Scripted s;
    for (const QByteArray &l : lines)
        s.lines.push_back(str(l));
    s.endMark = str(endMark);
    s.isMultiLine = true;
    std::lock_guard lock(m_lock);
    m_answers[str(cmdWord)] = s;
}

void VarekSimInstrument::setRawAnswer(const QByteArray &cmdWord, const QByteArray &raw)
{
    Scripted s;
    s.raw = str(raw);
    s.isRaw = true;
    std::lock_guard lock(m_lock);
    m_answers[str(cmdWord)] = s;
}

void VarekSimInstrument::setPlainAnswer(const QByteArray &raw)
{
    const std::string answer = str(raw);
    std::lock_guard lock(m_lock);
    m_plainAnswer = answer;
}

// Pieces already queued are still sent, and the record of requests stays.
void VarekSimInstrument::clearAnswers()
{
    std::lock_guard lock(m_lock);
    m_answers.clear();
    m_plainAnswer.clear();
}

void VarekSimInstrument::setFault(Fault fault)
{
    std::lock_guard lock(m_lock);
    m_fault = fault;
}

void VarekSimInstrument::setDelayMs(int ms)
{
    std::lock_guard lock(m_lock);
    m_delayMs = ms;
}

void VarekSimInstrument::setByteGapMs(int ms)
{
    std::lock_guard lock(m_lock);
    m_byteGapMs = ms;
}

// Due at once, without the answer delay or byte gap. It still goes behind pieces already queued,
// because the loop looks at the front of the queue alone.
void VarekSimInstrument::sendUnasked(const QByteArray &data)
{
    const std::string copy = str(data);
    {
        std::lock_guard lock(m_lock);
        m_out.push_back({nowMs(), copy});
    }
    wake();
}

QList<QByteArray> VarekSimInstrument::requests() const
{
    std::lock_guard lock(m_lock);
    QList<QByteArray> out;
    for (const std::string &r : m_requests)
        out.append(bytes(r));
    return out;
}

int VarekSimInstrument::requestCount() const
{
    std::lock_guard lock(m_lock);
    return int(m_requests.size());
}

// The count rises before the answer is built, so true does not mean that an answer was sent.
bool VarekSimInstrument::waitForRequests(int count, int timeoutMs) const
{
    std::unique_lock lock(m_lock);
    return m_requestCv.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                [&] { return int(m_requests.size()) >= count; });
}

void VarekSimInstrument::clearRequests()
{
    std::lock_guard lock(m_lock);
    m_requests.clear();
}

int VarekSimInstrument::ptyBaudrate() const
{
    const int baud = m_fd >= 0 ? PtyBaudrateOf(m_fd) : -1;
    return baud > 0 ? baud : 0;
}

uint8_t VarekSimInstrument::xorOf(const QByteArray &data) { return xorOf(str(data)); }

// Starts from 0, which is also the result for empty data. "AB" gives 0x41 ^ 0x42 = 0x03.
uint8_t VarekSimInstrument::xorOf(const std::string &data)
{
    uint8_t x = 0;
    for (char c : data)
        x ^= uint8_t(c);
    return x;
}

// The steady clock keeps due times right when the system time is changed.
int64_t VarekSimInstrument::nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void VarekSimInstrument::wake()
{
    if (m_wakePipe[1] >= 0) {
        const char b = 1;
        // A failed write can be ignored: when the pipe is full, the bytes in it already wake the
        // loop.
        [[maybe_unused]] ssize_t n = ::write(m_wakePipe[1], &b, 1);
    }
}

void VarekSimInstrument::schedule(const std::string &data)
{
    // Called with m_lock held.
    int64_t due = nowMs() + m_delayMs;
    // A piece is not due before the one queued ahead of it, so answers keep the order of their
    // requests even if the delay was lowered in between.
    if (!m_out.empty() && m_out.back().dueMs > due)
        due = m_out.back().dueMs;
    if (m_byteGapMs > 0) {
        // With a delay of 50 ms and a gap of 10 ms, "OK" and CR leave 50, 60 and 70 ms after the
        // request.
        for (size_t i = 0; i < data.size(); ++i)
            m_out.push_back({due + int64_t(i) * m_byteGapMs, data.substr(i, 1)});
    } else {
        m_out.push_back({due, data});
    }
}

void VarekSimInstrument::run()
{
    char buf[4096];
    while (!m_stop) {
        int timeout = 50;
        {
            std::lock_guard lock(m_lock);
            // The wait lasts until the front piece is due; an overdue one gives 0, so poll() just
            // looks and returns.
            if (!m_out.empty())
                timeout = int(std::max<int64_t>(0, m_out.front().dueMs - nowMs()));
        }
        pollfd fds[2];
        int n = 0;
        fds[n++] = {m_wakePipe[0], POLLIN, 0};
        if (m_fd >= 0)
            fds[n++] = {m_fd, POLLIN, 0};
        ::poll(fds, nfds_t(n), timeout);
        if (fds[0].revents & POLLIN)
            while (::read(m_wakePipe[0], buf, sizeof buf) > 0) {
            }
        if (m_stop)
            break;
        if (n > 1 && (fds[1].revents & POLLIN)) {
            const ssize_t got = ::read(m_fd, buf, sizeof buf);
            // A closed peer can stay readable without delivering bytes, so the short sleep keeps
            // the loop from spinning.
            if (got > 0)
                handleInput(QByteArray(buf, got));
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        } else if (n > 1 && (fds[1].revents & (POLLHUP | POLLERR))) {
            // The link side went away (pty slave closed or peer disconnected): avoid spinning.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        for (;;) {
            std::string due;
            {
                // The lock covers taking the piece out but not the write, so a slow peer does not
                // block the setters.
                std::lock_guard lock(m_lock);
                if (m_out.empty() || m_out.front().dueMs > nowMs() || m_fd < 0)
                    break;
                due = std::move(m_out.front().bytes);
                m_out.pop_front();
            }
            writeAll(m_fd, due);
        }
    }
}

void VarekSimInstrument::handleInput(const QByteArray &data)
{
    if (m_config.plainAscii) {
        std::lock_guard lock(m_lock);
        m_requests.push_back(str(data));
        m_requestCv.notify_all();
        if (m_fault != Fault::Silent && !m_plainAnswer.empty())
            schedule(m_plainAnswer);
        return;
    }
    m_inBuffer += data;
    const QByteArray &term = m_config.requestTerminator;
    for (;;) {
        // An empty terminator would be found at position 0 with nothing removed, and the loop
        // would never end. With -1 the bytes just stay in the buffer.
        const qsizetype end = term.isEmpty() ? -1 : m_inBuffer.indexOf(term);
        // An unfinished request waits for the next read: of "01TT", CR, "01" the first five bytes
        // are handled and "01" stays.
        if (end < 0)
            break;
        const QByteArray request = m_inBuffer.left(end + term.size());
        m_inBuffer.remove(0, end + term.size());
        handleRequest(request);
    }
}

// With bus ID 1 and two-letter words, STX "01TT5" ETX CR is stripped to "01TT5", then split into
// ID 01, word "TT" and parameter "5".
void VarekSimInstrument::handleRequest(const QByteArray &request)
{
    std::string text = str(request.left(request.size() - m_config.requestTerminator.size()));
    if (!text.empty() && text.front() == kStx)
        text.erase(0, 1);
    if (!text.empty() && text.back() == kEtx)
        text.pop_back();

    std::lock_guard lock(m_lock);
    // Recorded before the fault and ID checks, so a test also sees requests that get no answer.
    m_requests.push_back(str(request));
    m_requestCv.notify_all();
    if (m_fault == Fault::Silent)
        return;

    if (m_config.busId >= 0) {
        if (text.size() < 2 || !isDigit(text[0]) || !isDigit(text[1]))
            return;
        // Both characters were checked to be digits, so stoi() cannot throw. ID 99 is accepted as
        // well, and the answer then carries the configured ID.
        const int asked = std::stoi(text.substr(0, 2));
        if (asked != m_config.busId && asked != 99)
            return;
        text.erase(0, 2);
    }
    size_t wordLen = size_t(m_config.cmdWordLength);
    // The blank belongs to the word: "SET 5" gives "SET " and "5", so an answer for it must be
    // registered with the trailing blank. Without a blank the fixed length applies.
    if (m_config.extendedCmdWords) {
        const size_t blank = text.find(' ');
        if (blank != std::string::npos)
            wordLen = blank + 1;
    }
    const std::string word = text.substr(0, std::min(wordLen, text.size()));
    const std::string param = wordLen < text.size() ? text.substr(wordLen) : std::string();
    const std::string answer = buildAnswer(word, param);
    if (!answer.empty())
        schedule(answer);
}

// The checksum covers the line and, if configured, the separator, but not STX, ETX or terminator.
// With ';' the line "AB" becomes "AB;03", or "AB;38" when the separator is summed too (0x03 ^
// 0x3B).
std::string VarekSimInstrument::frameLine(const std::string &line) const
{
    std::string body = line;
    if (m_config.xorChecksum) {
        std::string summed = body;
        if (m_config.separatorInChecksum)
            summed += m_config.checksumSeparator;
        uint8_t x = xorOf(summed);
        // Flipping bits with a non-zero mask gives a different checksum in every case.
        if (m_fault == Fault::WrongChecksum)
            x ^= 0x55;
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02X", unsigned(x));
        body += m_config.checksumSeparator;
        body += hex;
    }
    if (m_config.stxEtxAnswer)
        body = kStx + body + kEtx;
    return body + str(m_config.answerTerminator);
}

std::string VarekSimInstrument::buildAnswer(const std::string &cmdWord, const std::string &param)
{
    // Called with m_lock held.
    std::string ownId;
    if (m_config.busId >= 0) {
        int answerId = m_config.busId;
        // The remainder keeps the wrong ID at two digits: 99 turns into 00.
        if (m_fault == Fault::WrongId)
            answerId = (answerId + 1) % 100;
        ownId = {char('0' + answerId / 10 % 10), char('0' + answerId % 10)};
    }
    // The false echo has the length of the true one, so the value keeps its place. The lookup
    // below still uses the real word.
    const std::string echo = m_fault == Fault::WrongEcho ? std::string(cmdWord.size(), 'X') : cmdWord;
    const auto it = m_answers.find(cmdWord);
    if (it == m_answers.end()) {
        // A word without a script stays unanswered unless it carries a parameter: with bus ID 1,
        // "01AB5" is answered "!01AB5".
        if (param.empty())
            return {};
        return frameLine("!" + ownId + echo + param);  // setting commands echo their parameter
    }
    const Scripted &s = it->second;
    // Raw bytes skip the framing, so the ID, echo and checksum faults do not touch them.
    if (s.isRaw)
        return s.raw;
    const std::string term = str(m_config.answerTerminator);
    // Lines go out without head, checksum or STX/ETX: "a", "b" and end mark "E" with a CR
    // terminator become "a" CR "b" CR "E" CR.
    if (s.isMultiLine) {
        std::string all;
        for (const std::string &line : s.lines)
            all += line + term;
        return all + s.endMark + term;
    }
    // Without the head there is no ID or echo to falsify, but a wrong checksum still shows.
    if (s.isBare)
        return frameLine(s.value);
    return frameLine("!" + ownId + echo + s.value);
}
