/*
 * Turns the bit fields of the telegram format word into strings, characters and flags. The getters
 * keep no state and can be called in any order; they cut out their field with Field or Bit and map
 * its code by a switch, a table or a comparison. Codes without a meaning of their own fall back to
 * a regular form, so no word is rejected. An absent date or time is signalled by leaving the
 * caller's strings unchanged.
 */
#include "logger/transfer/MmFormatWord.h"

#include <array>

namespace {

// The mask applies after the shift, so it is written right-aligned: firstBit 14 with mask 15 reads
// bits 14 to 17.
uint32_t Field(uint32_t word, int firstBit, uint32_t mask)
{
    return (word >> firstBit) & mask;
}

bool Bit(uint32_t word, int bit)
{
    return ((word >> bit) & 1u) != 0;
}

struct TNamedString {
    const char *str;
    const char *name;
};

// Framing field (bits 18-20) rows 0 to 4; 5 to 7 read as 1.
constexpr std::array<TNamedString, 5> kFramingStart{{{"", "None"}, {"\x02", "STX"}, {"", "CR"}, {"", "CRLF"}, {"", "LFCR"}}};
// Shares its row order with kFramingStart, since one row number indexes both. The CR and LF rows
// have characters only here, at the end of the telegram.
constexpr std::array<TNamedString, 5> kFramingEnd{
    {{"", "None"}, {"\x03", "ETX"}, {"\r", "CR"}, {"\r\n", "CRLF"}, {"\n\r", "LFCR"}}};

uint32_t FramingRow(uint32_t uFmt)
{
    const uint32_t v = Field(uFmt, 18, 7);
    // Three bits can hold up to 7 but the tables have five rows, so this also keeps the index in
    // range.
    return v >= 5 ? 1 : v;
}

}  // namespace

void GetSepCharTele__mm_CFG(uint32_t uVal, char &cChar, QString &sName, bool bGerman)
{
    // Example: 0x8000 shifted by 14 gives 2, the semicolon. Code 1 and codes 5 to 15 end in the
    // default.
    switch (Field(uVal, 14, 15)) {
    case 0:
        cChar = 0;
        sName = QStringLiteral("None");
        break;
    case 2:
        cChar = ';';
        sName = bGerman ? QStringLiteral("Semikolon") : QStringLiteral("Semicolon");
        break;
    case 3:
        cChar = ',';
        sName = bGerman ? QStringLiteral("Komma") : QStringLiteral("Comma");
        break;
    case 4:
        cChar = '\t';
        sName = QStringLiteral("Tabulator");
        break;
    default:
        cChar = ' ';
        sName = bGerman ? QStringLiteral("Leerzeichen") : QStringLiteral("Space");
        break;
    }
}

void GetFramingStartStr__mm_CFG(QString &pStr, QString &sName, uint32_t uFmt)
{
    const TNamedString &row = kFramingStart[FramingRow(uFmt)];
    pStr = QString::fromLatin1(row.str);
    sName = QString::fromLatin1(row.name);
}

void GetFramingEndStr__mm_CFG(QString &pStr, QString &sName, uint32_t uFmt)
{
    const TNamedString &row = kFramingEnd[FramingRow(uFmt)];
    pStr = QString::fromLatin1(row.str);
    sName = QString::fromLatin1(row.name);
}

char GetSepCharDate__mm_CFG(uint32_t uCFG)
{
    return Field(uCFG, 6, 3) == 0 ? ' ' : '.';
}

char GetSepCharTime__mm_CFG(uint32_t uCFG)
{
    return Field(uCFG, 8, 3) == 0 ? ' ' : ':';
}

// Format 1 puts the year first, other non-zero formats the day. Example: 0x41 has format 1 and
// separator code 1, which gives "YY.MM.DD". Callers should pass empty strings, as format 0 returns
// without writing.
void GetDateStr__mm_CFG(QString &pStr, QString &sName, uint32_t uFmt, bool bGerman)
{
    const uint32_t format = Field(uFmt, 0, 7);
    if (format == 0)
        return;
    const QChar d = QLatin1Char(GetSepCharDate__mm_CFG(uFmt));
    pStr = format == 1 ? QStringLiteral("YY") + d + QStringLiteral("MM") + d + QStringLiteral("DD")
                       : QStringLiteral("DD") + d + QStringLiteral("MM") + d + QStringLiteral("YY");
    sName = bGerman ? QStringLiteral("Datum") : QStringLiteral("Date");
}

// Example: 0x118 has format 3 and separator code 1, which gives "HH:MM:SS.XXX". Format 0 returns
// without writing, as for the date.
void GetTimeStr__mm_CFG(QString &pStr, QString &sName, uint32_t uFmt, bool bGerman)
{
    const uint32_t format = Field(uFmt, 3, 7);
    if (format == 0)
        return;
    const QChar t = QLatin1Char(GetSepCharTime__mm_CFG(uFmt));
    const QString hms = QStringLiteral("HH") + t + QStringLiteral("MM") + t + QStringLiteral("SS");
    const QString smh = QStringLiteral("SS") + t + QStringLiteral("MM") + t + QStringLiteral("HH");
    switch (format) {
    case 2:
        pStr = smh;
        break;
    case 3:
        pStr = hms + QStringLiteral(".XXX");
        break;
    case 4:
        pStr = smh + QStringLiteral(".XXX");
        break;
    case 5:
        // The date part of this format uses the time separator too, for instance
        // "DD:MM:YY:HH:MM:SS.XXX".
        pStr = QStringLiteral("DD") + t + QStringLiteral("MM") + t + QStringLiteral("YY") + t + hms +
               QStringLiteral(".XXX");
        break;
    default:  // 1, 6 and 7
        pStr = hms;
        break;
    }
    sName = bGerman ? QStringLiteral("Uhrzeit") : QStringLiteral("Time");
}

bool GetLorixTimeEnable__mm_CFG(uint32_t uCFG)
{
    return Bit(uCFG, 12);
}

// The position bits are inverted, so a clear bit means the start: 0x1000 is a stamp at the start,
// 0x3000 one at the end.
bool GetLorixTimeStartPos__mm_CFG(uint32_t uCFG)
{
    return !Bit(uCFG, 13);
}

bool GetDateBeginPos__mm_CFG(uint32_t uCFG)
{
    return !Bit(uCFG, 10);
}

bool GetTimeBeginPos__mm_CFG(uint32_t uCFG)
{
    return !Bit(uCFG, 11);
}
