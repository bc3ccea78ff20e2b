#include "comm/SerialMode.h"

#include <QStringList>
#include <iterator>

namespace {

constexpr const char *kParityLetters[] = {"N", "O", "E", "M", "S"};
constexpr const char *kStopWords[] = {"1", "1.5", "2"};
constexpr const char *kRtsWords[] = {"off", "on", "hs", "tg"};
constexpr const char *kDtrWords[] = {"off", "on", "hs"};

bool ParseLine(const QString &value, SerialLine &line)
{
    if (value.compare(QLatin1String("on"), Qt::CaseInsensitive) == 0)
        line = SerialLine::On;
    else if (value.compare(QLatin1String("off"), Qt::CaseInsensitive) == 0)
        line = SerialLine::Off;
    else
        return false;
    return true;
}

bool ParseWord(const QString &key, const QString &value, SerialLineConfig &config)
{
    bool ok = false;
    if (key == QLatin1String("baud")) {
        config.baudrate = value.toInt(&ok);
        return ok && config.baudrate > 0;
    }
    if (key == QLatin1String("parity")) {
        const QString letter = value.toUpper();
        if (letter.size() != 1 || !QStringLiteral("NOEMS").contains(letter))
            return false;
        config.parity = letter.at(0).toLatin1();
        return true;
    }
    if (key == QLatin1String("data")) {
        config.dataBits = value.toInt(&ok);
        return ok && config.dataBits >= 4 && config.dataBits <= 8;
    }
    if (key == QLatin1String("stop")) {
        for (int i = 0; i < 3; ++i)
            if (value == QLatin1String(kStopWords[i])) {
                config.stopBits = i;
                return true;
            }
        return false;
    }
    if (key == QLatin1String("rts"))
        return ParseLine(value, config.rts);
    if (key == QLatin1String("dtr"))
        return ParseLine(value, config.dtr) || value.compare(QLatin1String("hs"), Qt::CaseInsensitive) == 0;
    return false;
}

}  // namespace

QString BuildCommMode(int baudrate, int parity, int dataBits, int stopBits, int flowControl, int dtrControl)
{
    const auto pick = [](const auto &table, int index, int fallback) {
        const int n = int(std::size(table));
        return QLatin1String(table[index >= 0 && index < n ? index : fallback]);
    };
    return QStringLiteral("baud=%1 parity=%2 data=%3 stop=%4 rts=%5 dtr=%6")
        .arg(baudrate)
        .arg(pick(kParityLetters, parity, 0))
        .arg(dataBits)
        .arg(pick(kStopWords, stopBits, 0))
        .arg(pick(kRtsWords, flowControl, 0))
        .arg(pick(kDtrWords, dtrControl, 0));
}

void ExtractFlowControl(QString &mode, SerialLineConfig &config)
{
    mode += QLatin1Char(' ');
    qsizetype position = 0;
    qsizetype cutAt = -1;
    for (const QString &word : mode.split(QLatin1Char(' '))) {
        if (word == QLatin1String("rts=hs")) {
            config.rtsCtsHandshake = true;
            cutAt = position;
        } else if (word == QLatin1String("rts=tg")) {
            config.rtsToggle = true;
            cutAt = position;
        } else if (word == QLatin1String("dtr=hs")) {
            config.dtrHandshake = true;
        }
        position += word.size() + 1;
    }
    if (cutAt >= 0)
        mode.truncate(cutAt);
}

bool ParseCommMode(const QString &mode, SerialLineConfig &config)
{
    for (const QString &word : mode.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const qsizetype eq = word.indexOf(QLatin1Char('='));
        if (eq <= 0 || !ParseWord(word.left(eq).toLower(), word.mid(eq + 1), config))
            return false;
    }
    return true;
}
