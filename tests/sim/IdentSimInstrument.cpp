/*
 * Answers identification requests from a table of command words and values. A request is two ID
 * digits, a command word and CR; the word is looked up whole, and what is not understood, not
 * addressed to this instrument or not in the table gets silence. The presets only fill the table,
 * so a test can change or remove single answers afterwards.
 */
#include "sim/IdentSimInstrument.h"

#include "interpreter/ProductData.h"

namespace {

QByteArray fromView(std::string_view text) { return QByteArray(text.data(), qsizetype(text.size())); }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

IdentSimInstrument::IdentSimInstrument(int busId) : m_busId(busId) {}

IdentSimInstrument::~IdentSimInstrument() { stop(); }

void IdentSimInstrument::setAnswer(const QByteArray &cmdWord, const QByteArray &value)
{
    std::lock_guard lock(m_lock);
    m_answers[cmdWord] = value;
}

void IdentSimInstrument::removeAnswer(const QByteArray &cmdWord)
{
    std::lock_guard lock(m_lock);
    m_answers.remove(cmdWord);
}

void IdentSimInstrument::presetSensor(IdentSimInstrument &sim)
{
    sim.setAnswer("SV", "215");
    sim.setAnswer("TA1", "41234");  // 4.1234.56.789: no model of the table
    sim.setAnswer("TA2", "56789");
    sim.setAnswer("TT", "0");
    sim.setAnswer("DT", "1");
}

void IdentSimInstrument::presetFamilySensor(IdentSimInstrument &sim)
{
    // Leaves out the dot after the first digit, as 4.1234 becomes 41234.
    const QByteArray prefix = fromView(ProductData::kDeviceNames[0].prefix);  // "d.dddd"
    sim.setAnswer("SV", "310");
    sim.setAnswer("TA1", prefix.left(1) + prefix.mid(2));
    sim.setAnswer("TA2", "00000");
    sim.setAnswer("TT", "2");
    sim.setAnswer("DT", "1");
}

void IdentSimInstrument::presetLogger(IdentSimInstrument &sim)
{
    sim.setAnswer("SV", "142");
    sim.setAnswer("CS", QByteArray::number(ProductData::kLoggerVariants[0].csCode) + "V1.42-A");
    sim.setAnswer("TT", "0");
}

void IdentSimInstrument::presetCompactStation(IdentSimInstrument &sim) { sim.setAnswer("TF20", "105"); }

QByteArray IdentSimInstrument::answer(const QByteArray &frame)
{
    // The shortest request is two digits, one character and CR.
    if (frame.size() < 4 || !frame.endsWith('\r'))
        return {};
    const QByteArray text = frame.chopped(1);
    if (!isDigit(text[0]) || !isDigit(text[1]))
        return {};
    const int asked = text.left(2).toInt();
    // A request to 99 is answered with the instrument's own ID: with ID 1 and 215 stored for SV,
    // 99SV brings !01SV215.
    if (asked != m_busId && asked != 99)
        return {};
    const QByteArray word = text.mid(2);
    // The digit counts in the lookup, so TA1 and TA2 have separate values although both answers
    // start with TA.
    const auto it = m_answers.constFind(word);
    if (it == m_answers.constEnd())
        return {};
    const QByteArray ownId = QByteArray::number(m_busId).rightJustified(2, '0');
    // The command word is two letters; a digit after it (TA1, TF20) is a parameter, not echoed.
    return "!" + ownId + word.left(2) + it.value() + "\r";
}
