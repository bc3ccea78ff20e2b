/*
 * Translates serial settings into a mode text and into the line configuration for opening a port.
 * ExtractFlowControl works on such a text, LineConfigFor directly on the settings; both let an RTS
 * handshake or toggle override a plain DTR setting.
 */
#include "comm/SerialMode.h"

#include <QStringList>
#include <iterator>

namespace {

// The position in each table is the settings value, so the order must not change.
constexpr const char *kParityLetters[] = {"N", "O", "E", "M", "S"};
constexpr const char *kStopWords[] = {"1", "1.5", "2"};
constexpr const char *kRtsWords[] = {"off", "on", "hs", "tg"};
constexpr const char *kDtrWords[] = {"off", "on", "hs"};

}  // namespace

QString BuildCommMode(int baudrate, int parity, int dataBits, int stopBits, int flowControl, int dtrControl)
{
    // An index outside the table falls back to the first word, so odd settings still give a
    // complete text.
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
    // The text is cut at the RTS handshake word: "parity=N rts=hs dtr=on" is cut at 9 and leaves
    // "parity=N ". The loop still runs to the end, so a later dtr=hs is noted before it is cut
    // off.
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
        // One more for the blank that split removed, which keeps position at the start of the next
        // word.
        position += word.size() + 1;
    }
    if (cutAt >= 0)
        mode.truncate(cutAt);
}

SerialLineConfig LineConfigFor(const SerialSettings &settings)
{
    SerialLineConfig config;
    config.baudrate = settings.iBaudrate;
    const int parity = settings.iParity;
    config.parity = kParityLetters[parity >= 0 && parity < int(std::size(kParityLetters)) ? parity : 0][0];
    config.dataBits = settings.iDataBits;
    config.stopBits = settings.iStopBits >= 0 && settings.iStopBits <= 2 ? settings.iStopBits : 0;
    // Set before the switch, whose handshake cases return early and would skip it.
    config.dtrHandshake = settings.iFlowControlDtr == 2;
    switch (settings.iFlowControl) {
    // A handshake word takes the DTR word with it: the DTR line is then left as it is.
    case 2: config.rtsCtsHandshake = true; return config;
    case 3: config.rtsToggle = true; return config;
    case 1: config.rts = SerialLine::On; break;
    default: config.rts = SerialLine::Off; break;
    }
    // Value 2 is the handshake already noted above and leaves the line setting alone; anything
    // other than 1 or 2 switches DTR off.
    if (settings.iFlowControlDtr == 1)
        config.dtr = SerialLine::On;
    else if (settings.iFlowControlDtr != 2)
        config.dtr = SerialLine::Off;
    return config;
}
