/*
 * Converts between the serial interface string and SerialSettings, and supplies the choices
 * offered for those settings. Reading finds the port prefix, cuts the text at commas and passes
 * each field with its 1-based position to StoreField, which picks the member to set. Writing emits
 * the members in that same order, so the two directions have to change together. The list
 * functions and the index mappings are likewise coupled, through the order of the text arrays.
 */
#include "core/SerialSettings.h"

#include <charconv>
#include <optional>

namespace {

constexpr int kFieldCount = 12;

// Decimal integer with an optional "-", the whole field or nothing.
std::optional<int64_t> ParseInt64(QStringView field)
{
    const QByteArray latin = field.toLatin1();
    if (latin.isEmpty())
        return std::nullopt;
    int64_t value = 0;
    const char *end = latin.constData() + latin.size();
    const auto [ptr, ec] = std::from_chars(latin.constData(), end, value, 10);
    // from_chars stops at the first character it cannot use, so the end check is what rejects
    // "96x0" or "9600 ".
    if (ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

std::optional<int32_t> ParseInt32(QStringView field)
{
    const auto value = ParseInt64(field);
    // Checked before narrowing, since a cast alone would turn 4294967297 into 1.
    if (!value || *value < INT32_MIN || *value > INT32_MAX)
        return std::nullopt;
    return static_cast<int32_t>(*value);
}

// Stop bits precede data bits in the string, the reverse of their order in the struct.
int32_t *IntField(SerialSettings &s, int position)
{
    switch (position) {
    case 2: return &s.iBaudrate;
    case 3: return &s.iParity;
    case 4: return &s.iStopBits;
    case 5: return &s.iDataBits;
    case 6: return &s.iFlowControl;
    default: return nullptr;
    }
}

uint32_t *TimeoutField(SerialSettings &s, int position)
{
    switch (position) {
    case 8: return &s.ReadIntervalTimeout;
    case 9: return &s.ReadTotalTimeoutMultiplier;
    case 10: return &s.ReadTotalTimeoutConstant;
    case 11: return &s.WriteTotalTimeoutMultiplier;
    case 12: return &s.WriteTotalTimeoutConstant;
    default: return nullptr;
    }
}

// Stores one closed field by its position (1 = port number); false when it is not a number.
bool StoreField(SerialSettings &s, int position, QStringView field)
{
    if (position == 1) {
        const auto port = ParseInt32(field);
        // Written on failure too: the default 0 would mean COM1, whereas -1 names no port. "3"
        // gives 2, "0" gives -1.
        s.iComPort = port && *port >= 1 ? *port - 1 : -1;
        return port && *port >= 1;
    }
    if (position == 7) {
        // An empty or unreadable field means overlapped, as the windows never write one.
        s.bOverlappedIO = ParseInt64(field).value_or(1) == 1;
        return true;
    }
    if (int32_t *target = IntField(s, position)) {
        const auto value = ParseInt32(field);
        if (value)
            *target = *value;
        return value.has_value();
    }
    if (uint32_t *target = TimeoutField(s, position)) {
        // Read wide and kept in 32 bits, so 4294967295 (and -1) come back as the "no limit" value.
        const auto value = ParseInt64(field);
        if (value)
            *target = static_cast<uint32_t>(*value);
        return value.has_value();
    }
    return true;
}

}  // namespace

SerialSettings String2SerialSettings(QStringView sInterface, bool *pbValid)
{
    SerialSettings settings;
    bool valid = true;
    const qsizetype prefix = FindSerialPortPrefix(sInterface);
    if (sInterface.size() > 4 && prefix >= 0) {
        int position = 1;
        qsizetype fieldStart = prefix + 3;
        // Only a comma closes a field, so text after the last comma is not stored: "COM3,9600"
        // sets the port index to 2 and leaves iBaudrate at its default.
        for (qsizetype i = fieldStart; i < sInterface.size() && position <= kFieldCount; ++i) {
            if (sInterface[i] != u',')
                continue;
            // StoreField stands left of && so that it still runs, and later fields are still
            // stored, after one field has failed.
            valid = StoreField(settings, position, sInterface.sliced(fieldStart, i - fieldStart)) && valid;
            ++position;
            fieldStart = i + 1;
        }
    } else {
        valid = false;
    }
    if (pbValid)
        *pbValid = valid;
    return settings;
}

QString SerialSettings2String(const SerialSettings &s, SerialStringForm form)
{
    // Undoes the -1 applied on reading. A port index of -1 is written as COM0, which reads back as
    // -1 and invalid.
    QString text = QStringLiteral("COM") + QString::number(s.iComPort + 1) + u',';
    for (int32_t value : {s.iBaudrate, s.iParity, s.iStopBits, s.iDataBits, s.iFlowControl})
        text += QString::number(value) + u',';
    if (form == SerialStringForm::Framing)
        return text;
    text += s.bOverlappedIO ? QStringLiteral("1,") : QStringLiteral("0,");
    for (uint32_t value : {s.ReadIntervalTimeout, s.ReadTotalTimeoutMultiplier, s.ReadTotalTimeoutConstant,
                           s.WriteTotalTimeoutMultiplier, s.WriteTotalTimeoutConstant})
        text += QString::number(value) + u',';
    return text;
}

// ---- setting lists --------------------------------------------------------------------------------

namespace {

constexpr const char *kBaudrates[] = {"110",   "300",   "600",   "1200",   "2400",   "4800",   "9600",  "14400",
                                      "19200", "38400", "56000", "57600", "115200", "128000", "256000"};
constexpr const char *kParityDeu[] = {"Keine", "Ungerade", "Gerade", "Markierung", "Leerzeichen"};
constexpr const char *kParityEng[] = {"No", "Odd", "Even", "Mark", "Space"};
constexpr const char *kStopbits[] = {"1", "1,5", "2"};
constexpr const char *kDatabits[] = {"4", "5", "6", "7", "8"};

template <std::size_t N>
int FillList(QStringList &list, const char *const (&texts)[N], int result)
{
    // Emptied first, so refilling a list does not duplicate its entries.
    list.clear();
    for (const char *text : texts)
        list.append(QString::fromUtf8(text));
    return result;
}

}  // namespace

int GetBaudrateList(QStringList &list) { return FillList(list, kBaudrates, 0); }
int GetParityListShort_DEU(QStringList &list) { return FillList(list, kParityDeu, 0); }
int GetParityListShort_ENG(QStringList &list) { return FillList(list, kParityEng, 0); }
int GetStopbitListShort(QStringList &list) { return FillList(list, kStopbits, 0); }
// Index 4 is "8", the value DatabitListIndex2API_Value also falls back to.
int GetDatabitList(QStringList &list) { return FillList(list, kDatabits, 4); }

// List positions equal the API numbers, so both parity arrays must keep this order. An index out
// of range, such as -1 for no selection, means no parity.
int ParityListIndex2API_Value(int iIndex) { return iIndex >= 1 && iIndex <= 4 ? iIndex : 0; }
int StopbitListIndex2API_Value(int iIndex) { return iIndex == 1 || iIndex == 2 ? iIndex : 0; }
// Indexes 0 to 3 give 4 to 7 data bits; everything else, index 4 and -1 included, gives 8.
int DatabitListIndex2API_Value(int iIndex) { return iIndex >= 0 && iIndex <= 3 ? iIndex + 4 : 8; }

bool IsListedBaudrate(int32_t iBaudrate)
{
    for (const char *text : kBaudrates)
        if (QByteArray(text).toInt() == iBaudrate)
            return true;
    return false;
}

int32_t ComPortIndexOfName(QStringView name)
{
    if (!name.startsWith(u"COM"))
        return -1;
    // The whole remainder must be a number: "COM3" gives 2, while "COM", "COM0" and "COM3," give
    // -1.
    const auto number = ParseInt32(name.sliced(3));
    return number && *number >= 1 ? *number - 1 : -1;
}
