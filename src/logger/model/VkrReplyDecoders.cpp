/*
 * Splits two kinds of logger reply into string lists: a framed, semicolon-separated configuration
 * and a status text made of key and value lines. Both work byte by byte, convert finished pieces
 * from Windows-1252, and return 0 on success or -1.
 */
#include "logger/model/VkrReplyDecoders.h"

#include "core/Win1252.h"

int DecodeLoggerConfiguration2StringList(const QByteArray &sRes, QStringList &slLoggerCfg_LC)
{
    if (sRes.size() < 3)
        return -1;
    // Positions count from 1; 0 stands for "not there", so without an STX the walk starts at the
    // first character.
    const qsizetype s = sRes.indexOf('\x02') + 1;
    // Without an ETX this is 0, so the test below fails and the reply is refused. The test also
    // demands at least three characters between the marks.
    const qsizetype e = sRes.indexOf('\x03') + 1;
    if (!(s + 3 < e))
        return -1;
    QByteArray item;
    for (qsizetype pos = s + 1; pos <= e - 1; ++pos) {
        const char c = sRes.at(pos - 1);
        // Only a semicolon completes an item, so "A;B;" between the marks gives "A" and "B". Items
        // are added to whatever the list already holds.
        if (c == ';') {
            slLoggerCfg_LC.append(Win1252::toUnicode(item));
            item.clear();
        } else {
            item += c;
        }
    }
    return 0;
}

int DecodeLoggerState2StringList(const QByteArray &sRes, QStringList &slLoggerStatus)
{
    slLoggerStatus.clear();
    QByteArray key;
    QByteArray value;
    bool inKey = true;
    bool storing = false;
    for (const char c : sRes) {
        if (c == '\n') {
            inKey = true;
            key.clear();
            value.clear();
        } else if (c == '\r') {
            // The carriage return completes a line. Storing begins with the first key containing
            // "Station" and stays on, so earlier lines are skipped and each later one adds exactly
            // two entries, key then value, even if they are empty.
            inKey = true;
            if (key.contains("Station"))
                storing = true;
            if (storing) {
                qsizetype start = 0;
                // The cast is needed where char is signed: bytes from 0x80 up would be negative
                // there and be stripped like blanks.
                while (start < value.size() && static_cast<unsigned char>(value[start]) <= ' ')
                    ++start;
                slLoggerStatus.append(Win1252::toUnicode(key));
                slLoggerStatus.append(Win1252::toUnicode(value.mid(start)));
            }
            key.clear();
            value.clear();
        } else if (c == ':' && inKey) {
            inKey = false;
        } else {
            (inKey ? key : value) += c;
        }
    }
    return storing ? 0 : -1;
}
