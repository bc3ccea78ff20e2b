/*
 * Converts between records of strings or numbers and single lines of text whose fields each end in
 * ";". Readers split a line with SplitFields and hand the pieces to the record by position;
 * writers run the same order through JoinFields, so a reader and its writer must be changed
 * together. Numbers go through locale-independent parsers that answer a caller's default instead
 * of failing, which is why the Modbus readers can fill all their outputs even from a broken
 * request. Nothing here keeps state between calls; results travel through reference parameters,
 * and the return value carries only the error code.
 */
#include "core/FieldCodecs.h"

#include "core/ErrorCodes.h"
#include "core/TypesUnit.h"
#include "core/Win1252.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>
#include <system_error>

namespace {

constexpr QChar kFieldEnd = u';';
// SplitFields' "no field is exempt from the 255-character cut".
constexpr int kUncut = -1;

// Cut at maxChars characters without splitting a surrogate pair.
QString CutToCapacity(const QString &text, int maxChars)
{
    // A negative capacity counts as 0 and gives an empty text, since QString::left with a negative
    // length would return the whole string.
    maxChars = std::max(maxChars, 0);
    if (text.size() <= maxChars)
        return text;
    qsizetype cut = maxChars;
    // Reading text[cut] is within bounds because the early return above leaves only texts longer
    // than cut. If the limit falls between the two halves of a pair, the result is one character
    // shorter than the limit.
    if (cut > 0 && text[cut - 1].isHighSurrogate() && text[cut].isLowSurrogate())
        --cut;
    return text.left(cut);
}

// The closed fields of a ';'-text: characters after the last ';' form no field. Every field is
// cut at 255 characters except the one at uncutIndex.
QStringList SplitFields(const QString &text, int uncutIndex = kUncut)
{
    QStringList fields;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Only a ";" closes a field: "a;b;" gives "a" and "b", "a;b" gives just "a", and ";;"
        // gives two empty fields. An unterminated last field is therefore missing for the caller,
        // not shortened.
        if (text[i] != kFieldEnd)
            continue;
        const QString field = text.mid(start, i - start);
        // The size of the list before the append is the index of the field being added, so it can
        // be compared with uncutIndex directly. The value kUncut never matches a size.
        fields.append(fields.size() == uncutIndex ? field : CutText255(field));
        start = i + 1;
    }
    return fields;
}

QString FieldAt(const QStringList &fields, qsizetype index)
{
    return index < fields.size() ? fields[index] : QString();
}

// Reads the fields from index first on into the targets in turn, each only when the text has
// that field, so a missing field keeps the value the reader set before.
void TakeFields(const QStringList &fields, qsizetype first, std::initializer_list<QString *> targets)
{
    for (QString *target : targets) {
        if (first < fields.size())
            *target = fields[first];
        // The position advances even when the field is missing, so targets stay tied to their
        // index in the text. The order of the list passed in is thus the field order of the
        // format.
        ++first;
    }
}

// Joins the fields and cuts the text to the short-string limit and the destination's capacity.
// Returns -301 when the cut lost characters.
int32_t JoinShortEntry(QString &entry, std::initializer_list<QString> fields, int capacity)
{
    const QString joined = JoinFields(fields);
    const int limit = std::min(TEXT255_MAX_LEN, capacity);
    // The cut goes by characters, not by fields, and may land inside one. That field then has no
    // closing ";", and SplitFields drops it on the next read, so even one lost character costs a
    // whole field.
    entry = CutToCapacity(joined, limit);
    return entry.size() == joined.size() ? ERROR_NO_ERROR : ERROR_FORMAT_STRING_TO_SHORT;
}

// The text as ASCII for the std::from_chars parsers; false if it holds anything else.
bool ToAscii(QStringView text, std::string &out)
{
    out.clear();
    out.reserve(static_cast<size_t>(text.size()));
    for (QChar c : text) {
        // Without this test the narrowing cast could turn foreign characters into digits: U+0131
        // would lose its upper byte and become 0x31, the digit "1".
        if (c.unicode() > 0x7F)
            return false;
        out.push_back(static_cast<char>(c.unicode()));
    }
    return true;
}

// Delphi's StrToInt: leading blanks, an optional sign, at least one digit and nothing after.
template <typename Int>
bool ParseDecimal(const QString &text, Int &value)
{
    std::string s;
    if (!ToAscii(text, s))
        return false;
    size_t pos = s.find_first_not_of(' ');
    if (pos == std::string::npos)
        return false;
    bool negative = false;
    if (s[pos] == '+' || s[pos] == '-') {
        negative = s[pos] == '-';
        ++pos;
    }
    // Stops a lone sign, a second sign and a blank after the sign, so "+", "--5" and "- 5" all
    // fail.
    if (pos >= s.size() || s[pos] < '0' || s[pos] > '9')
        return false;
    // Parse the magnitude unsigned so that the lowest value (-2^31, -2^63) converts too.
    using U = std::make_unsigned_t<Int>;
    U magnitude = 0;
    const char *first = s.data() + pos;
    const char *last = s.data() + s.size();
    const auto [end, ec] = std::from_chars(first, last, magnitude, 10);
    // The error code reports a magnitude too large for the unsigned type, the end pointer anything
    // left behind the digits. Trailing blanks count as leftovers, so "12 " fails although " 12"
    // converts.
    if (ec != std::errc() || end != last)
        return false;
    const U maxPositive = static_cast<U>(std::numeric_limits<Int>::max());
    if (negative) {
        if (magnitude > maxPositive + 1)
            return false;
        // The lowest value has no positive counterpart, so negating it as a signed number would
        // overflow. For 32 bits, "-2147483648" has the magnitude maxPositive + 1 and takes the
        // first branch, while "-2147483649" was already refused above.
        value = magnitude == maxPositive + 1 ? std::numeric_limits<Int>::min()
                                             : static_cast<Int>(-static_cast<Int>(magnitude));
    } else {
        if (magnitude > maxPositive)
            return false;
        value = static_cast<Int>(magnitude);
    }
    return true;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Decimal float syntax: [blanks][sign]digits[.digits] or [sign].digits, then [e[sign]digits].
bool IsDecimalFloatSyntax(const std::string &s, size_t pos)
{
    if (pos < s.size() && (s[pos] == '+' || s[pos] == '-'))
        ++pos;
    size_t digits = 0;
    while (pos < s.size() && IsDigit(s[pos])) {
        ++pos;
        ++digits;
    }
    if (pos < s.size() && s[pos] == '.') {
        ++pos;
        while (pos < s.size() && IsDigit(s[pos])) {
            ++pos;
            ++digits;
        }
    }
    // Digits on both sides of the point are counted together, so "5." and ".5" pass, but "." and
    // "-.e3" do not.
    if (digits == 0)
        return false;
    if (pos < s.size() && (s[pos] == 'e' || s[pos] == 'E')) {
        ++pos;
        if (pos < s.size() && (s[pos] == '+' || s[pos] == '-'))
            ++pos;
        size_t expDigits = 0;
        while (pos < s.size() && IsDigit(s[pos])) {
            ++pos;
            ++expDigits;
        }
        if (expDigits == 0)
            return false;
    }
    return pos == s.size();
}

// Slave (or unit), register address, function code and count of a request, then its data field.
constexpr int kRtuFields = 4;

// The request's fields from index first on; the data field is not cut at 255.
void ReadRtuFields(const QStringList &parts, qsizetype first, uint8_t &slaveAddress, uint8_t &fctCode,
                   uint16_t &regAddr, uint16_t &regCnt, QString &data)
{
    // Converted values keep only the bits of their destination's width.
    slaveAddress = static_cast<uint8_t>(HexStrToIntDef(FieldAt(parts, first), 0xFF));
    // The text order is slave, address, function code, count, while the parameters name the
    // function code before the address. A missing or unreadable field gives all ones in the
    // field's width; a longer value keeps its low bits, so "12345" becomes the address 0x2345.
    regAddr = static_cast<uint16_t>(HexStrToIntDef(FieldAt(parts, first + 1), 0xFFFF));
    fctCode = static_cast<uint8_t>(HexStrToIntDef(FieldAt(parts, first + 2), 0xFF));
    regCnt = static_cast<uint16_t>(HexStrToIntDef(FieldAt(parts, first + 3), 0xFFFF));
    data = FieldAt(parts, first + kRtuFields);
}

bool EndsWithDataField(uint8_t fctCode)
{
    // Write requests end after the count; the caller appends the register values and their ";".
    return fctCode != aMODBUS_FCT_CODES[enFCT_CODE_WRITE_SINGLE_REG]
        && fctCode != aMODBUS_FCT_CODES[enFCT_CODE_WRITE_MULTIPLE_REG];
}

constexpr int kRegisterDefFieldCount = 12;

}  // namespace

// ---- Numbers ----

QString HexText(uint64_t value, int width)
{
    // rightJustified pads but does not truncate: 0x1F with width 4 gives "001F", and 0x123 with
    // width 2 stays "123".
    return QString::number(value, 16).toUpper().rightJustified(width, u'0');
}

QString HexBytesText(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size() * 3);
    for (const char b : bytes)
        text += HexText(uint8_t(b), 2) + QLatin1Char(' ');
    return text;
}

int HexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
}

int32_t StrToIntDef(const QString &text, int32_t defaultValue)
{
    int32_t value = 0;
    // A text that holds the default itself cannot be told from a failed conversion, so a caller
    // that needs the difference must choose a default outside its valid range.
    return ParseDecimal(text, value) ? value : defaultValue;
}

int64_t StrToInt64Def(const QString &text, int64_t defaultValue)
{
    int64_t value = 0;
    return ParseDecimal(text, value) ? value : defaultValue;
}

uint32_t HexStrToIntDef(const QString &text, uint32_t defaultValue)
{
    if (text.isEmpty())
        return defaultValue;
    uint64_t value = 0;
    for (QChar c : text) {
        const int digit = HexDigitValue(c);
        if (digit < 0)
            return defaultValue;
        value = value * 16 + static_cast<uint64_t>(digit);
        // Checking after every digit keeps value below 2^32 before the next multiplication, so the
        // 64-bit variable cannot overflow however long the text is. Leading zeros do no harm:
        // "000000001" gives 1, while "100000000" gives the default.
        if (value > 0xFFFFFFFFu)
            return defaultValue;
    }
    return static_cast<uint32_t>(value);
}

double StrToFloatDef(const QString &text, double defaultValue)
{
    std::string s;
    if (!ToAscii(text, s))
        return defaultValue;
    size_t pos = s.find_first_not_of(' ');
    // The syntax check comes before std::from_chars because that function also accepts "inf" and
    // "nan".
    if (pos == std::string::npos || !IsDecimalFloatSyntax(s, pos))
        return defaultValue;
    bool negative = false;
    // std::from_chars does not take a leading "+", so the sign is removed here and applied to the
    // result. A number beyond the range of double, such as "1E400", ends in the default.
    if (s[pos] == '+' || s[pos] == '-') {
        negative = s[pos] == '-';
        ++pos;
    }
    double value = 0.0;
    const char *last = s.data() + s.size();
    const auto [end, ec] = std::from_chars(s.data() + pos, last, value, std::chars_format::general);
    if (ec != std::errc() || end != last)
        return defaultValue;
    return negative ? -value : value;
}

QString JoinFields(std::initializer_list<QString> fields)
{
    QString joined;
    for (const QString &f : fields) {
        // Fields are not escaped. One that contains ";" reads back as two and shifts all that
        // follow, so the caller must keep that character out.
        joined += f;
        joined += kFieldEnd;
    }
    return joined;
}

QString FloatToStrGeneral(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    // Also covers negative zero, which compares equal to 0.0 and is therefore written without a
    // sign.
    if (value == 0.0)
        return QStringLiteral("0");

    // 15 significant digits: d.dddddddddddddde[+-]x
    char buf[64];
    // Precision 14 means one digit before the point and 14 after it. Rounding to 15 digits hides
    // binary residue: 0.1 + 0.2 is written as "0.3".
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
    if (ec != std::errc())
        return QStringLiteral("0");
    const std::string sci(buf, end);
    const bool negative = sci[0] == '-';
    const size_t ePos = sci.find('e');
    std::string digits;
    for (size_t i = negative ? 1 : 0; i < ePos; ++i)
        if (sci[i] != '.')
            digits.push_back(sci[i]);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    int exponent = 0;
    // The plus sign of an exponent such as "e+20" is skipped because std::from_chars would reject
    // it; a minus sign is read as part of the number.
    std::from_chars(sci.data() + ePos + 1 + (sci[ePos + 1] == '+' ? 1 : 0), sci.data() + sci.size(),
                    exponent);

    std::string out = negative ? "-" : "";
    // Three layouts follow from the exponent. 1E20 has the digits "1" and exponent 20 and keeps
    // the E form; 0.00012 has "12" and -4, so three zeros go after "0."; -40 has "4" and 1, so one
    // zero is added to fill two integer digits; 123.456 has "123456" and 2, so the point goes
    // after the third digit.
    if (exponent >= 15 || exponent < -5) {
        out += digits[0];
        if (digits.size() > 1)
            out += '.' + digits.substr(1);
        out += 'E' + std::to_string(exponent);
    } else if (exponent < 0) {
        out += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    } else {
        const size_t intDigits = static_cast<size_t>(exponent) + 1;
        if (digits.size() <= intDigits) {
            out += digits + std::string(intDigits - digits.size(), '0');
        } else {
            out += digits.substr(0, intDigits) + '.' + digits.substr(intDigits);
        }
    }
    return QString::fromLatin1(out);
}

// ---- Live-value format entries ----

int32_t GetFormatEntries(const QString &entry, TInstValueEntryFields &fields)
{
    // Clearing happens before the entry is read, so entry must not refer to a string inside
    // fields. The fields left out of this list carry over from the previous use of the record if
    // the entry is too short to set them.
    for (QString *f : {&fields.sBezeichnerStr, &fields.sPreText, &fields.sFormatTypeStr,
                       &fields.sModbusRegAddr, &fields.sPreDotDigits, &fields.sPostDotDigits,
                       &fields.sTx83_TypeID, &fields.sTx83_UnitID, &fields.sVkrAdd2Archive})
        f->clear();
    if (entry.isEmpty())
        return ERROR_FORMAT_STRING_TO_SHORT;

    const QStringList parts = SplitFields(entry);
    TakeFields(parts, 0, {&fields.sBezeichnerStr, &fields.sPreText, &fields.sFormatTypeStr});
    // Only the first character of the field counts. The test for an empty field also guards the
    // access to index 0.
    if (parts.size() > 3 && !parts[3].isEmpty())
        fields.cDezimalTrennzeichen = parts[3][0];
    TakeFields(parts, 4,
               {&fields.sModbusRegAddr, &fields.sModbusByteOrder, &fields.sPreDotDigits,
                &fields.sPostDotDigits, &fields.sTx83_TypeID, &fields.sTx83_UnitID,
                &fields.sVkrAdd2Archive, &fields.sVkrMIN, &fields.sVkrMAX, &fields.sVkrEnabled});
    return ERROR_NO_ERROR;
}

int32_t SetFormatEntries2String(QString &entry, const TInstValueEntryFields &fields, int capacity)
{
    // A QString built from a null QChar would hold one character with code 0, not be empty. An
    // empty field lets GetFormatEntries keep the separator its caller had set.
    const QString separator = fields.cDezimalTrennzeichen.isNull()
                                  ? QString()
                                  : QString(fields.cDezimalTrennzeichen);
    return JoinShortEntry(entry,
                          {fields.sBezeichnerStr, fields.sPreText, fields.sFormatTypeStr, separator,
                           fields.sModbusRegAddr, fields.sModbusByteOrder, fields.sPreDotDigits,
                           fields.sPostDotDigits, fields.sTx83_TypeID, fields.sTx83_UnitID,
                           fields.sVkrAdd2Archive, fields.sVkrMIN, fields.sVkrMAX,
                           fields.sVkrEnabled},
                          capacity);
}

// ---- Command entries ----

int32_t GetCmdFormatEntries(const QString &entry, TCmdEntryFields &fields)
{
    // Unlike the other two entry readers, this one resets the whole record, so nothing survives
    // from an earlier entry, even when the new one is empty or short.
    fields = TCmdEntryFields{};
    if (entry.isEmpty())
        return ERROR_FORMAT_STRING_TO_SHORT;

    const QStringList parts = SplitFields(entry);
    TakeFields(parts, 0,
               {&fields.sBefehl, &fields.sBeschreibungStr, &fields.sTypWertStr, &fields.sMinWertStr,
                &fields.sMaxWertStr, &fields.sModbusRegAddrStr, &fields.sTotalTimeoutStr,
                &fields.sExportableStr});
    return ERROR_NO_ERROR;
}

int32_t SetCmdFormatEntries2String(QString &entry, const TCmdEntryFields &fields, int capacity)
{
    return JoinShortEntry(entry,
                          {fields.sBefehl, fields.sBeschreibungStr, fields.sTypWertStr,
                           fields.sMinWertStr, fields.sMaxWertStr, fields.sModbusRegAddrStr,
                           fields.sTotalTimeoutStr, fields.sExportableStr},
                          capacity);
}

// ---- Register definition entries ----

int32_t GetModbusRTUFormatEntries(const QString &entry, TModbusRTU_RegisterDefFields &fields,
                                  QString &errorText)
{
    for (QString *f : {&fields.sRegAddress, &fields.sName, &fields.sUnit, &fields.sMultiplier,
                       &fields.sType, &fields.sByteOrder, &fields.sTx83_TypeID,
                       &fields.sTx83_UnitID, &fields.sVkrAdd2Archive})
        f->clear();
    errorText.clear();

    const QStringList parts = SplitFields(entry);
    TakeFields(parts, 0,
               {&fields.sRegAddress, &fields.sName, &fields.sParaName, &fields.sUnit,
                &fields.sMultiplier, &fields.sType, &fields.sByteOrder, &fields.sTx83_TypeID,
                &fields.sTx83_UnitID, &fields.sVkrAdd2Archive, &fields.sVkrMIN, &fields.sVkrMAX});

    // Only closed fields count, so a definition whose twelfth field lacks its ";" is reported as
    // too short. An empty entry passes here too and gets both the message and -301. Callers have
    // to look at errorText as well, because a wrong count alone still returns 0.
    if (parts.size() < kRegisterDefFieldCount)
        errorText = QStringLiteral("Formatstring: ") + entry
                  + QStringLiteral(" enthaelt zu wenig Elemente!\r\n");
    else if (parts.size() > kRegisterDefFieldCount)
        errorText = QStringLiteral("Formatstring: ") + entry
                  + QStringLiteral(" enthaelt zu viele Elemente!\r\n");
    return entry.isEmpty() ? ERROR_FORMAT_STRING_TO_SHORT : ERROR_NO_ERROR;
}

// ---- Modbus request strings ----

int32_t SetModbusEntries(QString &request, int32_t slaveAddress, uint8_t fctCode, uint16_t regAddr,
                         uint16_t regCnt, const QString & /*data*/)
{
    // The cast to uint32_t keeps a negative address at eight digits; widened directly to 64 bits,
    // -1 would give sixteen. Slave 1, address 16, function 3 and count 2 give "01;0010;03;0002;",
    // and the empty data field below adds one more ";".
    request = JoinFields({HexText(static_cast<uint32_t>(slaveAddress), 2), HexText(regAddr, 4), HexText(fctCode, 2),
                          HexText(regCnt, 4)});
    if (EndsWithDataField(fctCode))
        request += kFieldEnd;
    return ERROR_NO_ERROR;
}

int32_t SetModbusMBAPEntries(QString &request, uint16_t transactionId, uint16_t protocolId,
                             int32_t unitId, uint8_t fctCode, uint16_t regAddr, uint16_t regCnt,
                             const QString & /*data*/)
{
    // The RTU request with the MBAP header in front, the unit in the slave's place.
    QString rtu;
    SetModbusEntries(rtu, unitId, fctCode, regAddr, regCnt, QString());
    // The RTU text already ends as its function code requires, so the header can only go in front.
    // Transaction 1 and protocol 0 turn the example of SetModbusEntries into
    // "0001;0000;01;0010;03;0002;;".
    request = JoinFields({HexText(transactionId, 4), HexText(protocolId, 4)}) + rtu;
    return ERROR_NO_ERROR;
}

int32_t GetModbusEntries(const QString &request, uint8_t &slaveAddress, uint8_t &fctCode,
                         uint16_t &regAddr, uint16_t &regCnt, QString &data)
{
    // kRtuFields is both the number of fields before the data and the index of the data field,
    // which is how the data escapes the cut. A write request read before its data and closing ";"
    // were appended gives an empty data text.
    const QStringList parts = SplitFields(request, kRtuFields);
    ReadRtuFields(parts, 0, slaveAddress, fctCode, regAddr, regCnt, data);
    return request.isEmpty() ? ERROR_FORMAT_STRING_TO_SHORT : ERROR_NO_ERROR;
}

int32_t GetModbusMBAPEntries(const QString &request, uint16_t &transactionId, uint16_t &protocolId,
                             uint8_t &unitId, uint8_t &fctCode, uint16_t &regAddr,
                             uint16_t &regCnt, QString &data)
{
    constexpr int kHeaderFields = 2;
    const QStringList parts = SplitFields(request, kHeaderFields + kRtuFields);
    transactionId = static_cast<uint16_t>(HexStrToIntDef(FieldAt(parts, 0), 0xFFFF));
    protocolId = static_cast<uint16_t>(HexStrToIntDef(FieldAt(parts, 1), 0xFFFF));
    // The two header fields shift the rest, so the data field has index 6 here, the same sum that
    // SplitFields received above.
    ReadRtuFields(parts, kHeaderFields, unitId, fctCode, regAddr, regCnt, data);
    return request.isEmpty() ? ERROR_FORMAT_STRING_TO_SHORT : ERROR_NO_ERROR;
}

// ---- Text routines ----

void DecodeNameStr(const QString &name, QStringList &parts)
{
    static const QString kSeparator = QStringLiteral("$$");
    parts.clear();
    const qsizetype first = name.indexOf(kSeparator);
    if (first < 0)
        return;
    parts.append(name.left(first));
    // A name with a single "$$" yields only the part before it: "A$$B" gives "A". With two,
    // "A$$B$$C" gives three parts, an empty rest is left out, and further separators stay in the
    // third part, as in "C$$D".
    const qsizetype second = name.indexOf(kSeparator, first + kSeparator.size());
    if (second < 0)
        return;
    parts.append(name.mid(first + kSeparator.size(), second - first - kSeparator.size()));
    const qsizetype restStart = second + kSeparator.size();
    if (restStart < name.size())
        parts.append(name.mid(restStart));
}

int32_t ParseString(const QString &text, QString &result)
{
    result.clear();
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Two characters must follow the "#", otherwise it is copied as it stands, as it is when
        // they are not hexadecimal. "#41" becomes "A", "#4" stays, and "##41" gives "#A" because
        // the first "#" is copied and the second starts the code.
        if (c == u'#' && i + 2 < text.size()) {
            const int high = HexDigitValue(text[i + 1]);
            const int low = HexDigitValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                result += Win1252::toUnicode(static_cast<unsigned char>(high * 16 + low));
                // Skips the two digits; the loop's own increment steps over the "#".
                i += 2;
                continue;
            }
        }
        result += c;
    }
    return ERROR_NO_ERROR;
}

int32_t CheckIntArg(const QString &text)
{
    if (text.isEmpty())
        return ERROR_SCRIPT_INVALID_INT_ARG;
    // The sign is accepted only as the very first character, so " +5" is refused here although
    // StrToInt64Def would convert it. Blanks pass this loop at any position; the conversion below
    // then rejects those that are not leading, as in "1 2" or "+ 5".
    qsizetype pos = (text[0] == u'+' || text[0] == u'-') ? 1 : 0;
    for (; pos < text.size(); ++pos) {
        const QChar c = text[pos];
        if (!(c == u' ' || (c >= u'0' && c <= u'9')))
            return ERROR_SCRIPT_INVALID_INT_ARG;
    }
    return StrToInt64Def(text, STR_TO_INT64_DEF_VALUE) == STR_TO_INT64_DEF_VALUE
               ? ERROR_SCRIPT_INVALID_INT_ARG
               : ERROR_NO_ERROR;
}
