#include "core/InterfaceStrings.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {

constexpr QStringView kCalibrationLibrary = u"EZCalibrationAPI.dll";

bool IsAsciiDigit(QChar ch)
{
    return ch >= u'0' && ch <= u'9';
}

bool IsAsciiLetterOrDigit(QChar ch)
{
    return IsAsciiDigit(ch) || (ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z');
}

// A non-empty run of decimal digits and its value, capped so that huge runs cannot overflow.
std::optional<uint32_t> ParseDigits(QStringView text)
{
    if (text.isEmpty())
        return std::nullopt;
    uint32_t value = 0;
    for (QChar ch : text) {
        if (!IsAsciiDigit(ch))
            return std::nullopt;
        value = std::min<uint32_t>(value * 10 + uint32_t(ch.unicode() - u'0'), 1000000u);
    }
    return value;
}

// A decimal integer with an optional sign, as a full match.
bool IsDecimalInteger(QStringView text)
{
    if (text.startsWith(u'-') || text.startsWith(u'+'))
        text = text.mid(1);
    return ParseDigits(text).has_value();
}

// An address part that reads as an integer must be a byte; any other text is a host-name label.
bool AddressPartAcceptable(QStringView part)
{
    if (part.startsWith(u'-'))
        return true;
    const auto value = ParseDigits(part.startsWith(u'+') ? part.mid(1) : part);
    return !value || *value <= 255;
}

}  // namespace

qsizetype FindSerialPortPrefix(QStringView sInterface)
{
    for (qsizetype pos = sInterface.indexOf(u"COM"); pos >= 0; pos = sInterface.indexOf(u"COM", pos + 1)) {
        const bool wordStart = pos == 0 || !IsAsciiLetterOrDigit(sInterface[pos - 1]);
        const bool digitFollows = pos + 3 < sInterface.size() && IsAsciiDigit(sInterface[pos + 3]);
        if (wordStart && digitFollows)
            return pos;
    }
    return -1;
}

int32_t IsCommSerial(QStringView sInterface)
{
    return sInterface.size() >= 5 && FindSerialPortPrefix(sInterface) >= 0 ? 1 : 0;
}

int32_t IsCommEthernet(QStringView sInterface)
{
    if (sInterface.size() < 9)
        return 0;
    const qsizetype firstDot = sInterface.indexOf(u'.');
    if (firstDot <= 0)
        return 0;

    std::array<QStringView, 4> parts;
    qsizetype start = 0;
    for (int i = 0; i < 4; ++i) {
        const qsizetype end = sInterface.indexOf(i < 3 ? u'.' : u',', start);
        if (end <= start)
            return 0;
        parts[size_t(i)] = sInterface.sliced(start, end - start);
        start = end + 1;
    }
    for (QStringView part : parts)
        if (!AddressPartAcceptable(part))
            return 0;
    return IsDecimalInteger(sInterface.sliced(start)) ? 1 : 0;
}

int32_t IsCommEzCalibrationApiDll(QStringView sInterface)
{
    // "/" too, since on this platform the library's path is a Linux path.
    qsizetype cut = -1;
    for (QChar sep : {u'\\', u'/', u':'})
        cut = std::max(cut, sInterface.lastIndexOf(sep));
    QString name = sInterface.sliced(cut + 1).toString();
    const qsizetype wanted = kCalibrationLibrary.size();
    if (name.size() < wanted)
        return 0;
    if (name.size() > wanted)
        name = name.first(16) + name.last(4);
    return name == kCalibrationLibrary ? 1 : 0;
}

QString GetIp(QStringView sInterface)
{
    const qsizetype comma = sInterface.indexOf(u',');
    const QStringView address = comma >= 0 ? sInterface.first(comma) : sInterface;

    // Parts by the number of dots before each character; a character after a fourth dot means
    // the text is no dotted address.
    std::array<QString, 4> parts;
    qsizetype dots = 0;
    for (QChar ch : address) {
        if (ch == u'.') {
            ++dots;
            continue;
        }
        if (dots >= 4)
            return address.toString();
        parts[size_t(dots)] += ch;
    }

    QString normalised;
    for (const QString &part : parts) {
        const auto value = ParseDigits(part);
        if (!value || *value > 255)
            return address.toString();
        if (!normalised.isEmpty())
            normalised += u'.';
        normalised += QString::number(*value);
    }
    return normalised;
}

QString GetPortNo(QStringView sInterface)
{
    const qsizetype comma = sInterface.indexOf(u',');
    if (comma < 0 || comma + 1 >= sInterface.size())
        return QString();
    return sInterface.sliced(comma + 1).toString();
}

QString EthernetInterfaceString(const QString &sIP_Address, const QString &sIP_Port_No)
{
    return sIP_Address + u',' + sIP_Port_No;
}
