// The simulated logger's calibration commands: stored gains and offsets, the input set-up and the
// scripted measuring lists.
#include "sim/VkrSimLogger.h"

#include "logger/transfer/VkrLoggerProductData.h"

#include <QElapsedTimer>

#include <array>

namespace {

// The logger's own key names; a peer of its own, not the program's tables.
constexpr std::array<const char *, 20> kCalKeys = {
    "AIN1_BOFF_G", "AIN1_BOFF_O", "AIN1_BON_G", "AIN1_BON_O", "AIN2_BOFF_G", "AIN2_BOFF_O", "AIN2_BON_G",
    "AIN2_BON_O",  "AIN3_BOFF_G", "AIN3_BOFF_O", "AIN3_BON_G", "AIN3_BON_O", "PT100_G",    "PT100_O",
    "RH_G",        "RH_O",        "UBAT_G",     "UBAT_O",     "UBATC_G",    "UBATC_O"};

QByteArray Terminator()
{
    return QByteArray(VkrLoggerProductData::kAnswerTerminatorBytes.data(),
                      qsizetype(VkrLoggerProductData::kAnswerTerminatorBytes.size()));
}

// The static timer starts on the first call, so the first stamp is close to 0 and the useful
// figure is the difference between two stamps. All simulated loggers in the process share this
// clock.
qint64 SteadyMs()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.elapsed();
}

using CalValues = QList<QPair<QByteArray, QByteArray>>;

// A key that was never stored still reads as a value: "PT100_G" gives "1000000" and "PT100_O"
// gives "0".
QByteArray StoredCalValue(const CalValues &values, const QByteArray &key)
{
    for (const auto &kv : values)
        if (kv.first == key)
            return kv.second;
    return key.endsWith("_G") ? "1000000" : "0";
}

// Overwrites in place so that a key has one entry; StoredCalValue() returns the first match and
// would miss a second one appended behind it.
void StoreCalValue(CalValues &values, const QByteArray &key, const QByteArray &value)
{
    for (auto &kv : values)
        if (kv.first == key) {
            kv.second = value;
            return;
        }
    values.append({key, value});
}

}  // namespace

void VkrSimLogger::setCalValue(const QByteArray &key, const QByteArray &value)
{
    std::lock_guard lock(m_lock);
    StoreCalValue(m_calValues, key, value);
}

QByteArray VkrSimLogger::calValue(const QByteArray &key) const
{
    std::lock_guard lock(m_lock);
    return StoredCalValue(m_calValues, key);
}

QByteArray VkrSimLogger::inputSetup(int input) const
{
    std::lock_guard lock(m_lock);
    // Inputs count from 1 and index the four-element array directly, so element 0 stays unused.
    return input >= 1 && input <= 3 ? m_inputSetup[input] : QByteArray();
}

void VkrSimLogger::setCalPoints(const QList<CalPoint> &points)
{
    std::lock_guard lock(m_lock);
    m_calPoints = points;
    // Both lists start again at the first new point; each has its own counter, so reading one does
    // not advance the other.
    m_adiAnswers = 0;
    m_adcAnswers = 0;
}

void VkrSimLogger::setCalNamesChannel(bool names)
{
    std::lock_guard lock(m_lock);
    m_calNamesChannel = names;
}

QList<VkrSimLogger::TimedCmd> VkrSimLogger::calTimeline() const
{
    std::lock_guard lock(m_lock);
    return m_calTimeline;
}

// Splits key from value without a separator: "UBAT_G1000500" yields "UBAT_G", and the caller takes
// the rest as the value. No key in the table is the start of another, so the longest-match rule
// matters only once such a key is added.
QByteArray VkrSimLogger::calKeyOf(const QByteArray &cmd) const
{
    QByteArray best;
    for (const char *key : kCalKeys)
        if (cmd.startsWith(key) && qsizetype(qstrlen(key)) > best.size())
            best = key;
    return best;
}

QByteArray VkrSimLogger::calList(const QByteArray &word, const QList<QByteArray> &lines) const
{
    QByteArray a = "!" + QByteArray::number(m_busId).rightJustified(2, '0') + word + Terminator();
    for (const QByteArray &l : lines)
        a += l + "\r\n";
    return a + QByteArray(VkrLoggerProductData::kMultiLineEndMarkBytes.data(),
                          qsizetype(VkrLoggerProductData::kMultiLineEndMarkBytes.size()));
}

// Empty for a command that is none of the calibration commands.
QByteArray VkrSimLogger::answerCalibration(const QByteArray &cmd)
{
    // Stamped before the command is recognised, so the timeline also holds refused commands and
    // ones this method then leaves unanswered.
    m_calTimeline.append({cmd, SteadyMs()});
    const auto addressed = [this](QByteArray a) {
        // Asked as "00", the logger answers as "00".
        if (!m_currentId.isEmpty() && m_currentId != "99")
            a.replace(1, 2, m_currentId);
        return a;
    };
    // The trailing blank belongs to the command; without it the text matches no list. The echo
    // drops it again through trimmed().
    if (cmd == "MM ADI " || cmd == "MM ADC ") {
        const bool adc = cmd == "MM ADC ";
        int &answers = adc ? m_adcAnswers : m_adiAnswers;
        // A line for another channel comes first in either list, so a reader has to find its
        // channel by name and not by position.
        QList<QByteArray> lines = {adc ? "ADC CH8 (TEMP): 4711 815" : "Ubat intern: 12.0V"};
        if (!m_calPoints.isEmpty() && m_calNamesChannel) {
            // With three points the answers use indexes 0, 1, 2, 2 and so on. The emptiness check
            // above keeps the upper bound from becoming -1.
            const CalPoint &p = m_calPoints[std::min<qsizetype>(answers, m_calPoints.size() - 1)];
            lines += adc ? p.adcName + ": " + p.adcValue : p.chName + ": " + p.value;
        }
        // Counts even when no scripted point was listed, so switching the names back on resumes
        // further along the script.
        ++answers;
        return calList(cmd.trimmed(), lines);
    }
    // For "AIN2_CFG1" the input is the character at index 3 and the setting is the last one, which
    // makes exactly 9 characters.
    if (cmd.size() == 9 && cmd.startsWith("AIN") && cmd.mid(4, 4) == "_CFG") {
        if (!m_unlocked)
            return refuse();
        const int input = cmd[3] - '0';
        if (input >= 1 && input <= 3)
            m_inputSetup[input] = cmd.right(1);
        return line(cmd.left(2), cmd.mid(2));
    }
    const QByteArray key = calKeyOf(cmd);
    if (key.isEmpty())
        return {};
    const QByteArray value = cmd.mid(key.size());
    // Nothing after the key means a read, which needs no access code. The key is cut after two
    // characters because line() takes word and value apart: "UBAT_G" becomes "UB" and "AT_G
    // 1000000".
    if (value.isEmpty())
        return addressed(line(key.left(2), key.mid(2) + " " + StoredCalValue(m_calValues, key)));
    if (!m_unlocked)
        return addressed(refuse());
    StoreCalValue(m_calValues, key, value);
    return addressed(line(key.left(2), cmd.mid(2)));
}
