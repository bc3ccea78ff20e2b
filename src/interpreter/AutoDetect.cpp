/*
 * Looks for an unknown instrument by trying a list of requests at one baud rate after another.
 * BuildCmdList prepares the requests for the next rate, NextCmd hands out one request, and
 * Evaluate takes its answer; these two alternate until Evaluate reports the end or NextCmd gives
 * an empty command, after which BuildCmdList moves to the next rate. What answers reveal gathers
 * in m_AutoDetectResult, while m_StrAutoDetectResult keeps a log that becomes the result text when
 * nothing is found. m_iAutoDetectIndex holds the phase: 0 before a new search, 2 with a list in
 * work, 1 with a list used up.
 */
#include "interpreter/AutoDetect.h"

#include "core/FieldCodecs.h"
#include "comm/TMyComObject.h"
#include "core/AutoDetectResult.h"
#include "core/ErrorCodes.h"
#include "core/Win1252.h"
#include "comm/ComLink.h"
#include "interpreter/ModbusValues.h"
#include "interpreter/ProductData.h"

#include <QTime>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
constexpr int kPlusLineLength = 99;
// CompleteIdentifiedBlock cuts this many characters to get behind the article number's label, so
// it must match that label's length.
constexpr qsizetype kLabelLength = 13;
// Length of a full number of the form d.dddd.dd.ddd, dots included.
constexpr qsizetype kArtNoLength = 13;

// One row of the request list of a serial (or maker's-protocol TCP) link.
struct CmdRow
{
    // Chooses the branch in EvaluateVarek and limits which requests are skipped together after a
    // silence.
    const char *deviceType;
    bool makerId;        // the maker ID goes in front, else the Modbus ID (or nothing for type 1)
    const char *cmd;
    // Decides which evaluation reads the answer.
    int32_t interpreterType;
    // Names the purpose of the request. Modbus answers are told apart by it, and TA1 and TA2 share
    // "TA" so that they can be dropped together.
    const char *para;
};
// Requests go out in this order, and the evaluation relies on it: "SV" comes first because its
// silence skips the rest of its family, "CS" precedes the "TA" rows it can make needless, and
// "TA2" completes what "TA1" began.
constexpr std::array<CmdRow, 10> kSerialCmds = {{
    {GENERIC_VAREK_DEVICE, true, "SV", enVAREK_INTERPRETER, "SV"},
    {GENERIC_VAREK_DEVICE, true, "CS", enVAREK_INTERPRETER, "CS"},
    {GENERIC_VAREK_DEVICE, true, "TA1", enVAREK_INTERPRETER, "TA"},
    {GENERIC_VAREK_DEVICE, true, "TA2", enVAREK_INTERPRETER, "TA"},
    {GENERIC_VAREK_DEVICE, true, "TT", enVAREK_INTERPRETER, "TT"},
    {GENERIC_VAREK_DEVICE, true, "DT", enVAREK_INTERPRETER, "DT"},
    {GENERIC_VAREK_DEVICE, false, ";AFC9;03;04;;", enMODBUS_RTU_INTERPRETER, "TA"},
    {GENERIC_VAREK_DEVICE, false, ";AFCD;03;02;;", enMODBUS_RTU_INTERPRETER, "SV"},
    {GENERIC_VAREK_DEVICE, false, "LL", enTX83_INTERPRETER, "LL"},
    {KMV52_VAREK_DEVICE, true, "TF20", enVAREK_INTERPRETER, "TF20"},
}};
// Position of the Modbus "SV" row in kSerialCmds; it must move along when rows are added or
// removed before it.
constexpr int kModbusSvIndex = 7;
// Same text as in that row, still without the address that goes in front.
constexpr char kModbusSvRequest[] = ";AFCD;03;02;;";

QString timeOfDay() { return QTime::currentTime().toString(QStringLiteral("HH:mm:ss")); }

// Accepts plain digits only, with no sign and no blanks.
std::optional<uint32_t> parseDecimal(const QString &text)
{
    // Nine digits always fit, since 999999999 is below the 32-bit limit; ten digits might
    // overflow.
    if (text.isEmpty() || text.size() > 9)
        return std::nullopt;
    uint32_t value = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + uint32_t(c.unicode() - '0');
    }
    return value;
}

// A bus ID as Modbus address text: two hexadecimal digits; a text that is no address counts as 1.
QString modbusAddressText(const QString &busId)
{
    const auto id = parseDecimal(busId);
    // For example "17" gives "11", while "300" and "AB" both give "01".
    return HexText(id && *id <= 0xFF ? *id : 1, 2);
}

// "." before the last two digits; a shorter text is padded first, so "5" reads "0.05".
QString versionText(const QString &number)
{
    if (number.isEmpty())
        return QStringLiteral("???");
    // Longer texts are not cut: "5" becomes "005" and "1234" stays as it is.
    QString text = number.rightJustified(3, QLatin1Char('0'));
    // Counted from the end, so "123" reads "1.23" and "1234" reads "12.34".
    text.insert(text.size() - 2, QLatin1Char('.'));
    return text;
}

QString label(const char *text) { return QLatin1String(text); }

// Tells whether a name comes from the product table, as opposed to the texts for an unknown or
// foreign device.
bool isFamilyName(const QString &name)
{
    return std::any_of(ProductData::kDeviceNames.begin(), ProductData::kDeviceNames.end(),
                       [&](const ProductData::DeviceNameRow &row) {
                           return name == QLatin1String(row.name.data(), qsizetype(row.name.size()));
                       });
}

// A string_view need not end with a zero byte, so the length is passed along.
QString toQString(std::string_view text) { return QString::fromLatin1(text.data(), qsizetype(text.size())); }

// Decodes the register data of an answer; none when the data is too short for the value.
std::optional<uint64_t> registerValue(const QByteArray &data, uint8_t dataType, const char *byteOrder)
{
    // A throwaway register definition: GetDataValue takes type and byte order from it and leaves
    // the decoded integer in it.
    TModbusRTU_RegisterDef def;
    def.uDataType = dataType;
    def.sByteOrder = QLatin1String(byteOrder);
    // Data longer than the type needs is accepted; only missing bytes are refused.
    const qsizetype size = GetNumBytesOfType(dataType);
    if (data.size() < size)
        return std::nullopt;
    double value = 0.0;
    if (GetDataValue(data, size - 1, def, value) != ERROR_NO_ERROR)
        return std::nullopt;
    // Taken from the definition and not from the double, which cannot hold every 64-bit integer
    // exactly.
    return size == 8 ? def.U64_Val : def.U32_Val;
}

// Puts a "." where it becomes the character after position pos; a text too short for that keeps
// its length, so a number of any length is written as far as it goes.
void insertDotAt(QString &text, qsizetype pos)
{
    // A position equal to the length still counts, so "4" with position 1 becomes "4.".
    if (pos <= text.size())
        text.insert(pos, QLatin1Char('.'));
}

// The register value in decimal with "." as 2nd, 7th and 10th character: ten digits give
// d.dddd.dd.ddd; other lengths keep every digit. "???" only when the data hold no value.
QString modbusArticleNumber(const QByteArray &data)
{
    auto value = registerValue(data, enU64, "ABCDEFGH");
    if (!value)
        return QStringLiteral("???");
    // Corrects exactly this one value; all others are written as they were read.
    if (*value == ProductData::kModbusArtNoWithoutLeading4)
        *value += ProductData::kModbusArtNoLeading4;
    QString text = QString::number(*value);
    // The positions count the dots already set, so they must go in ascending order: 4123456789
    // becomes "4.123456789", then "4.1234.56789", then "4.1234.56.789".
    for (const qsizetype pos : {1, 6, 9})
        insertDotAt(text, pos);
    return text;
}

// An article-number text that carries no digit holds nothing the instrument reported.
bool carriesANumber(const QString &text)
{
    // A lone "." fails this test; an empty "TA1" answer leaves just that behind.
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

bool isTwoDigitId(const QString &id)
{
    // QChar::isDigit also accepts digits of other scripts; the comparison with 128 limits the ID
    // to 0 to 9.
    return id.size() == 2 && id[0].isDigit() && id[1].isDigit() && id[0].unicode() < 128 && id[1].unicode() < 128;
}

}  // namespace

// ---- auto-detection ----------------------------------------------------------------------------

AutoDetect::AutoDetect(ComLink *link, LinkClock clock) : m_link(link), m_clock(std::move(clock)) {}

// The link is kept as a pointer and must stay alive while the search uses it.
void AutoDetect::Attach(ComLink *link, const TInterpreterSettings &settings)
{
    m_link = link;
    SetSettings(settings);
}

// Copies two values out of the settings, so a later change there needs another call to take
// effect.
void AutoDetect::SetSettings(const TInterpreterSettings &settings)
{
    m_iDelayTimeAfterCmd = settings.iDelayTimeAfterCmd;
    m_mbapHeader = settings.ModbusMBAP_Header;
}

// An empty list is refused with -1 and the rates set earlier stay in force.
int32_t AutoDetect::SetBaudrates4AutoDetect(const QStringList &baudrates)
{
    if (baudrates.isEmpty())
        return -1;
    m_slBaudrates4AutoDetect = baudrates;
    return 0;
}

// Empties the buffer while handing it over, so each piece of progress text is delivered once.
QString AutoDetect::TakeProgress() { return std::exchange(m_progress, {}); }

void AutoDetect::AppendLog(const QString &line) { m_StrAutoDetectResult += line + kCrLf; }

// Starts a whole search or just its next baud rate, depending on the phase the last answer left
// behind.
void AutoDetect::InitAutoDetectCmdList(const QString &startId)
{
    // Only a new search loads the rates and clears the log. When a list was used up the phase is
    // 1, so the remaining rates and the log carry over.
    if (m_iAutoDetectIndex == 0) {
        m_slProcBaudrates = m_slBaudrates4AutoDetect;
        m_StrAutoDetectResult.clear();
        m_progress = QString(kPlusLineLength, QLatin1Char('+')) + kCrLf + QString(10, QLatin1Char(' ')) +
                     QStringLiteral("AUTO-DETECTION: START");
    }
    // From here on a list is in work, so another call takes the next rate and does not start over.
    m_iAutoDetectIndex = 2;
    ResetAutoDetectRes(m_AutoDetectResult);
    // Nothing of the previous baud rate may count for this one.
    m_sTA1_Res.clear();
    m_sTA2_Res.clear();
    m_bIdentified = false;
    m_bAnswerSeen = false;
    m_iAnswerCode = ERROR_NO_ERROR;
    m_sAnswerRecId.clear();
    FillCmdList(startId);
    TakeNextBaudrate();
}

// Rebuilds the list with fresh retry counters, so each baud rate gets the full set of requests.
void AutoDetect::FillCmdList(const QString &startId)
{
    m_aAutoDetectCmds.clear();
    const auto add = [this](const char *deviceType, const QString &cmd, int32_t type, const char *para) {
        TAutoDetectCmds entry;
        entry.sDeviceType = QLatin1String(deviceType);
        entry.sCmd = cmd;
        entry.iInterpreterType = type;
        entry.sPara = QLatin1String(para);
        m_aAutoDetectCmds.push_back(entry);
    };

    // Over Modbus TCP only the two Modbus requests make sense, each with the MBAP fields in front.
    // Transaction 1, protocol 0 and unit 1 give "0001;0000;01;AFC9;03;04;;".
    if (m_link && m_link->Describe().modbusTcp) {
        const QString header = HexText(m_mbapHeader.uTransaction_ID, 4) + QLatin1Char(';') +
                               HexText(m_mbapHeader.uProtocol_ID, 4) + QLatin1Char(';') +
                               HexText(m_mbapHeader.uUnit_ID, 2) + QLatin1Char(';');
        add(GENERIC_VAREK_DEVICE, header + QStringLiteral("AFC9;03;04;;"), enMODBUS_RTU_TCP_IP_INTERPRETER, "TA");
        add(GENERIC_VAREK_DEVICE, header + QStringLiteral("AFCD;03;02;;"), enMODBUS_RTU_TCP_IP_INTERPRETER, "SV");
        return;
    }

    // Without a start ID the search uses "99" for the maker's protocol and "00" for Modbus.
    const QString makerId = startId.isEmpty() ? QStringLiteral("99") : startId;
    // The same ID is written in two ways: "17" leads to "17SV" in the maker's protocol but to
    // "11;AFC9;03;04;;" for Modbus, whose address is hexadecimal.
    const QString modbusId = startId.isEmpty() ? QStringLiteral("00") : modbusAddressText(startId);
    for (const CmdRow &row : kSerialCmds) {
        QString cmd = QLatin1String(row.cmd);
        // Rows that match neither case, like "LL", are sent without any ID.
        if (row.makerId)
            cmd.prepend(makerId);
        else if (row.interpreterType == enMODBUS_RTU_INTERPRETER)
            cmd.prepend(modbusId);
        add(row.deviceType, cmd, row.interpreterType, row.para);
    }
}

void AutoDetect::TakeNextBaudrate()
{
    // With no rate left the link keeps the one it has.
    if (m_slProcBaudrates.isEmpty())
        return;
    // Taking the rate out of the list is what ends the search later: ProcessAutoDetectResult stops
    // once the list is empty.
    const QString text = m_slProcBaudrates.takeFirst();
    bool ok = false;
    // A text that is no number sets 9600, while progress and log show the text as given.
    int32_t rate = text.toInt(&ok);
    if (!ok)
        rate = 9600;
    // A socket has no baud rate to set.
    if (m_link && !m_link->Describe().socket)
        m_link->SetNewBaudrate(rate);
    m_progress += kCrLf + QStringLiteral("          AUTO-DETECTION: baudrate=") + text;
    AppendLog(QStringLiteral("baudrate=") + text);
}

// Hands out the first request not yet done, so one request is repeated until it is answered,
// skipped or out of retries. The return value is its index, or -1 when none is left.
int32_t AutoDetect::GetCmd(QString &cmd, QString &para, QString &devType, int32_t &interpreterType)
{
    // An empty list counts as used up, hence phase 1.
    if (m_aAutoDetectCmds.empty()) {
        m_iAutoDetectIndex = 1;
        m_iAutoDetectCmdIndex = -1;
        return -1;
    }
    for (size_t i = 0; i < m_aAutoDetectCmds.size(); ++i) {
        TAutoDetectCmds &entry = m_aAutoDetectCmds[i];
        if (entry.bDone)
            continue;
        // A copy stays in the members, because the evaluation has to know which request an answer
        // belongs to.
        cmd = m_sProcessCmd = entry.sCmd;
        para = m_sProcessCmdFct = entry.sPara;
        devType = m_sProcessCmdDevType = entry.sDeviceType;
        interpreterType = m_iInterpreterType = entry.iInterpreterType;
        // The counter rises before the comparison, so a silent request goes out once plus
        // NUM_AUTO_DETECT_RETRIES times. It is marked done as its last attempt is handed out,
        // before that answer is in.
        if (++entry.uRetries > NUM_AUTO_DETECT_RETRIES)
            entry.bDone = true;
        AppendLog(timeOfDay() + QStringLiteral(": ") + entry.sCmd);
        m_iAutoDetectCmdIndex = int32_t(i);
        return m_iAutoDetectCmdIndex;
    }
    m_iAutoDetectCmdIndex = -1;
    return -1;
}

// Gives 1 while some request is still open, else 0.
int32_t AutoDetect::MoreAutoDetectCmds2Process() const
{
    return std::any_of(m_aAutoDetectCmds.begin(), m_aAutoDetectCmds.end(),
                       [](const TAutoDetectCmds &entry) { return !entry.bDone; })
               ? 1
               : 0;
}

void AutoDetect::DisableMoreRequests4Cmd(const QString & /*devType: not needed*/, int32_t index)
{
    // An index of -1, as GetCmd leaves it when nothing is left, is ignored.
    if (index >= 0 && size_t(index) < m_aAutoDetectCmds.size())
        m_aAutoDetectCmds[size_t(index)].bDone = true;
}

// Goes by the tag alone, so the Modbus request for the article number is dropped together with
// "TA1" and "TA2".
void AutoDetect::DisableVarekTACmds(const QString & /*devType*/, int32_t /*index*/)
{
    for (TAutoDetectCmds &entry : m_aAutoDetectCmds)
        if (entry.sPara == QLatin1String("TA"))
            entry.bDone = true;
}

namespace {
// After the second unanswered request at index, skips every request of the protocol and family.
void disableAutoRequests(std::vector<TAutoDetectCmds> &cmds, int32_t type, const QString &devType, int32_t index)
{
    // uRetries counts how often the request was handed out. It is 1 at the first timeout, so a
    // single lost answer skips nothing.
    if (index < 0 || size_t(index) >= cmds.size() || cmds[size_t(index)].uRetries <= 1)
        return;
    // An empty family name matches all families. With a name given, other families are kept, so
    // "TF20" is still tried after the generic requests fell silent.
    for (TAutoDetectCmds &entry : cmds)
        if (entry.iInterpreterType == type && (devType.isEmpty() || entry.sDeviceType == devType))
            entry.bDone = true;
}
}  // namespace

void AutoDetect::DisableVarekAutoRequests(const QString &devType, int32_t index)
{
    disableAutoRequests(m_aAutoDetectCmds, enVAREK_INTERPRETER, devType, index);
}

void AutoDetect::DisableTx83AutoRequests(const QString &devType, int32_t index)
{
    disableAutoRequests(m_aAutoDetectCmds, enTX83_INTERPRETER, devType, index);
}

// Once an instrument has given its address, the version request goes to that address: ID "17"
// makes it "11;AFCD;03;02;;".
void AutoDetect::SetModbusSlaveAddr4AutoDetect(const QString &busId)
{
    // Only the serial list has this size; in the short Modbus TCP list the index would lie
    // outside.
    if (m_aAutoDetectCmds.size() != kSerialCmds.size())
        return;
    m_aAutoDetectCmds[kModbusSvIndex].sCmd = modbusAddressText(busId) + QLatin1String(kModbusSvRequest);
}

// Checks the pattern d.dddd.dd.ddd from the left. Beginnings such as "4.1234" pass, and so does an
// empty text.
bool AutoDetect::IsPartOfArticleNo(const QString &text)
{
    if (text.size() > kArtNoLength)
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool dotPlace = i == 1 || i == 6 || i == 9;
        const QChar c = text[i];
        if (dotPlace ? c != QLatin1Char('.') : (c < QLatin1Char('0') || c > QLatin1Char('9')))
            return false;
    }
    return true;
}

// The first six characters decide the family, for example "4.1234". A text of the wrong form is
// reported as no device of the maker, a well-formed number missing from the table as unknown.
QString AutoDetect::GetDeviceName(const QString &artNo)
{
    if (!IsPartOfArticleNo(artNo))
        return QLatin1String(AUTO_DETECT_NO_VAREK_DEVICE);
    const QString prefix = artNo.left(6);
    for (const ProductData::DeviceNameRow &row : ProductData::kDeviceNames)
        if (prefix == toQString(row.prefix))
            return toQString(row.name);
    return QLatin1String(AUTO_DETECT_UNKNOWN_DEVICE);
}

// ---- answer evaluation -------------------------------------------------------------------------

void AutoDetect::WritePortLines()
{
    TAutoDetectDevPara &r = m_AutoDetectResult;
    const LinkDescription link = m_link ? m_link->Describe() : LinkDescription{};
    // A socket has no baud rate or framing, but their labels are still written so that the block
    // keeps the same lines.
    if (m_link && link.socket) {
        r.sPort = label(AUTO_DETECT_LABEL_PORT) + link.interfaceText;
        r.sBaudrate = label(AUTO_DETECT_LABEL_BAUDRATE);
        r.sFraming = label(AUTO_DETECT_LABEL_FRAMING);
    } else if (m_link) {
        r.sPort = label(AUTO_DETECT_LABEL_PORT) + QStringLiteral("COM") + QString::number(link.comPortNo);
        r.sBaudrate = label(AUTO_DETECT_LABEL_BAUDRATE) + QString::number(link.baudrate);
        r.sFraming = label(AUTO_DETECT_LABEL_FRAMING) + link.framingShort;
    } else {
        r.sPort = label(AUTO_DETECT_LABEL_PORT);
        r.sBaudrate = label(AUTO_DETECT_LABEL_BAUDRATE);
        r.sFraming = label(AUTO_DETECT_LABEL_FRAMING);
    }
}

void AutoDetect::WriteIdLine(const QString &recId) { m_AutoDetectResult.sId = label(AUTO_DETECT_LABEL_ID) + recId; }

void AutoDetect::SetInterpreterLine(int32_t interpreterType)
{
    m_AutoDetectResult.sInterpreter = label(AUTO_DETECT_LABEL_INTERPRETER) + InterpreterTypeName(interpreterType);
}

// A found instrument is always listed with port, protocol, ID, name, firmware version and the
// article number as far as the instrument sent it; "???" when it sent none.
void AutoDetect::CompleteIdentifiedBlock()
{
    TAutoDetectDevPara &r = m_AutoDetectResult;
    if (r.sPort.isEmpty())
        WritePortLines();
    // Falls back on the protocol of the last answer that was evaluated.
    if (r.sInterpreter.isEmpty())
        SetInterpreterLine(m_iAnswerType);
    if (r.sId.isEmpty())
        WriteIdLine(m_sAnswerRecId.isEmpty() ? QStringLiteral("???") : m_sAnswerRecId);
    const QString artNoLabel = label(AUTO_DETECT_LABEL_ART_NO);
    // A text without the label counts as no number. That happens when "TA2" was answered but "TA1"
    // was not, since "TA2" merely appends its part.
    const QString artNo = r.sArtNo.startsWith(artNoLabel) ? r.sArtNo.mid(kLabelLength) : QString();
    if (!carriesANumber(artNo))
        r.sArtNo = artNoLabel + QStringLiteral("???");
    if (r.sName.isEmpty())
        r.sName = QLatin1String(AUTO_DETECT_UNKNOWN_DEVICE);
    if (r.sSW_Version.isEmpty())
        r.sSW_Version = label(AUTO_DETECT_LABEL_SW_VERSION) + QStringLiteral("???");
}

// Reads one answer of the maker's protocol according to the request that caused it, and adds what
// it reveals to the result. Some answers end the search by setting m_bIdentified; others only add
// a line and let the next requests run.
void AutoDetect::EvaluateVarek(int32_t code, const QString &param, const QString &recId)
{
    TAutoDetectDevPara &r = m_AutoDetectResult;
    const QString &req = m_sProcessCmd;
    // Removes the two-character ID, so "17TA1" is recognised as "TA1".
    const QString withoutId = req.size() >= 4 ? req.mid(2) : QString();
    const auto isCmd = [&](const char *word) {
        return req == QStringLiteral("99") + QLatin1String(word) || withoutId == QLatin1String(word);
    };
    // Remembers that something answered. ProcessAutoDetectResult relies on this to list the
    // instrument even when the requests run out without a clear identification.
    const auto seen = [&] {
        m_bAnswerSeen = true;
        m_iAnswerCode = code;
        m_sAnswerRecId = recId;
        m_iAnswerType = enVAREK_INTERPRETER;
    };
    // Writes the lines that tell where and how the instrument was reached.
    const auto identifyHere = [&] {
        SetInterpreterLine(enVAREK_INTERPRETER);
        WritePortLines();
        WriteIdLine(recId);
    };

    if (m_sProcessCmdDevType != QLatin1String(GENERIC_VAREK_DEVICE)) {
        // This single answer is enough: only the version comes from it, while name and article
        // number are fixed for the family.
        if (m_sProcessCmdDevType == QLatin1String(KMV52_VAREK_DEVICE) && req == QLatin1String("99TF20")) {
            r.sSW_Version = label(AUTO_DETECT_LABEL_SW_VERSION) + versionText(param);
            r.sName = QLatin1String(KMV52_VAREK_DEVICE);
            r.sArtNo = label(AUTO_DETECT_LABEL_ART_NO) + toQString(ProductData::kCompactStationArtNo);
            identifyHere();
            seen();
            m_bIdentified = true;
        }
        return;
    }

    if (isCmd("TA1")) {
        m_sTA1_Res = param;
        QString text = param;
        // "41234" becomes "4.1234", which is the form GetDeviceName compares with its table.
        if (!text.isEmpty())
            text.insert(1, QLatin1Char('.'));
        r.sName = GetDeviceName(text);
        // The closing dot prepares for "TA2", which appends the rest of the number.
        r.sArtNo = label(AUTO_DETECT_LABEL_ART_NO) + text + QLatin1Char('.');
        SetInterpreterLine(enVAREK_INTERPRETER);
        seen();
    } else if (isCmd("TA2")) {
        m_sTA2_Res = param;
        QString text = param;
        // "56789" becomes "56.789"; appended to "4.1234." it completes "4.1234.56.789".
        if (text.size() > 2)
            text.insert(2, QLatin1Char('.'));
        if (!m_sTA1_Res.isEmpty() && m_sTA1_Res == m_sTA2_Res) {
            // Both answers carry the whole number without its leading "4.".
            QString whole = m_sTA1_Res;
            // "123456789" turns into "1234.56789", then "1234.56.789", and with "4." in front into
            // "4.1234.56.789".
            if (whole.size() >= 4)
                whole.insert(4, QLatin1Char('.'));
            if (whole.size() >= 7)
                whole.insert(7, QLatin1Char('.'));
            whole.prepend(QStringLiteral("4."));
            r.sArtNo = label(AUTO_DETECT_LABEL_ART_NO) + whole;
            r.sName = GetDeviceName(whole);
        } else {
            r.sArtNo += text;
        }
        identifyHere();
        seen();
        // For an unknown type the search ends here; a known family goes on to "TT" and "DT".
        if (r.sName == QLatin1String(AUTO_DETECT_UNKNOWN_DEVICE))
            m_bIdentified = true;
    } else if (isCmd("CS")) {
        // Expected are six digits followed by "V" and at least ten characters in all. Any other
        // answer is passed over and does not even count as seen.
        if (param.size() < 10 || param[6] != QLatin1Char('V'))
            return;
        const auto hardware = parseDecimal(param.left(6));
        if (!hardware)
            return;
        // A code missing from the table leaves the result as it was, and the "TA" requests still
        // run.
        for (const ProductData::LoggerVariantRow &row : ProductData::kLoggerVariants) {
            if (uint32_t(row.csCode) != *hardware)
                continue;
            r.sArtNo = label(AUTO_DETECT_LABEL_ART_NO) + toQString(row.artNoPattern);
            r.sName = QLatin1String(AUTO_DETECT_UNKNOWN_DEVICE);
            identifyHere();
            // The table has already given the article number; a later "TA1" answer would overwrite
            // it.
            DisableVarekTACmds(m_sProcessCmdDevType, m_iAutoDetectCmdIndex);
            seen();
            return;
        }
    } else if (isCmd("SV")) {
        // The version alone identifies nothing, but the answer counts as a sign of life.
        r.sSW_Version = label(AUTO_DETECT_LABEL_SW_VERSION) + versionText(param);
        seen();
    } else if (isCmd("TT")) {
        r.sTT = label(AUTO_DETECT_LABEL_TT) + param;
        seen();
        // Only instruments from the product table are asked for "DT" as well.
        if (!isFamilyName(r.sName))
            m_bIdentified = true;
    } else if (isCmd("DT")) {
        // The last detail asked for, so the search is complete.
        r.sDT = label(AUTO_DETECT_LABEL_DT) + param;
        seen();
        m_bIdentified = true;
    }
}

// Reads one Modbus answer, serial or TCP. The "TA" data give the article number and name; the "SV"
// data give the version and end the search.
void AutoDetect::EvaluateModbus(int32_t interpreterType, const QByteArray &data, const QString &recId)
{
    TAutoDetectDevPara &r = m_AutoDetectResult;
    m_bAnswerSeen = true;
    m_iAnswerCode = ERROR_NO_ERROR;
    m_sAnswerRecId = recId;
    m_iAnswerType = interpreterType;

    // Decided by the tag, because the command text consists of address and register numbers.
    if (m_sProcessCmdFct == QLatin1String("TA")) {
        const QString artNo = modbusArticleNumber(data);
        SetInterpreterLine(interpreterType);
        r.sName = GetDeviceName(artNo);
        WritePortLines();
        WriteIdLine(recId);
        r.sArtNo = label(AUTO_DETECT_LABEL_ART_NO) + artNo;
        if (interpreterType == enMODBUS_RTU_INTERPRETER) {
            const auto address = parseDecimal(recId);
            // Without a usable address there is no single instrument to ask for its version, so
            // the search ends with what is known.
            if (!address || *address == 0)
                m_bIdentified = true;
            SetModbusSlaveAddr4AutoDetect(recId);
        }
    } else if (m_sProcessCmdFct == QLatin1String("SV")) {
        const auto version = registerValue(data, enU32, "ABCD");
        r.sSW_Version = label(AUTO_DETECT_LABEL_SW_VERSION) +
                        (version ? versionText(QString::number(*version)) : QStringLiteral("???"));
        // Empty when the article number request got no answer; the version answer then has to
        // supply the protocol line.
        if (r.sInterpreter.isEmpty())
            SetInterpreterLine(interpreterType);
        m_bIdentified = true;
    }
}

int32_t AutoDetect::ProcessAutoDetectResult(int32_t interpreterType, int32_t &code, int32_t index,
                                            const AutoDetectAnswer &answer)
{
    // The pause follows each request, answered or not, before the next one can go out.
    if (m_iDelayTimeAfterCmd > 0 && m_clock.sleepMs)
        m_clock.sleepMs(m_iDelayTimeAfterCmd);

    // Logs the raw answer and its code before the code is rewritten below.
    AppendLog(timeOfDay() + QStringLiteral(": Result: ") + Win1252::toUnicode(answer.result));
    AppendLog(QStringLiteral("error number: ") + QString::number(code) + QStringLiteral(" [") +
              GetErrorString(code) + QLatin1Char(']'));

    // Only a real answer is evaluated; a timeout only decides which request comes next. A wrong-ID
    // answer of the maker's protocol counts only when it names a bus ID.
    bool answered = code == ERROR_NO_ERROR || code == ERROR_INTERPRETER_VAREK_WRONG_ID_NO ||
                    code == ERROR_INTERPRETER_PARAMETER_COULD_NOT_BE_SET;
    if (code == ERROR_INTERPRETER_VAREK_WRONG_ID_NO && !isTwoDigitId(answer.recId))
        answered = false;

    if (answered) {
        // An answered request is not repeated, even if its content turns out to be of no use.
        DisableMoreRequests4Cmd(m_sProcessCmdDevType, index);
        if (code == ERROR_INTERPRETER_PARAMETER_COULD_NOT_BE_SET)
            code = ERROR_NO_ERROR;  // the instrument is there; it only kept its setting
        switch (interpreterType) {
        case enVAREK_INTERPRETER: {
            const bool ta = m_sProcessCmdFct == QLatin1String("TA");
            EvaluateVarek(code, Win1252::toUnicode(answer.para), answer.recId);
            // EvaluateVarek has already stored the original code in m_iAnswerCode, so a wrong-ID
            // answer to "TA" goes on as success.
            if (ta)
                code = ERROR_NO_ERROR;
            break;
        }
        case enMODBUS_RTU_INTERPRETER:
        case enMODBUS_RTU_TCP_IP_INTERPRETER:
            EvaluateModbus(interpreterType, answer.para, answer.recId);
            break;
        default:
            break;  // the older logger's answer is not evaluated
        }
    } else if (code == ERROR_INTERPRETER_CMD_TIMEOUT) {
        // Silence on "SV" is what rules out the maker's protocol; a timeout of another of its
        // requests affects that request alone.
        const QString withoutId = m_sProcessCmd.size() >= 4 ? m_sProcessCmd.mid(2) : QString();
        if (interpreterType == enVAREK_INTERPRETER &&
            (m_sProcessCmd == QLatin1String("99SV") || withoutId == QLatin1String("SV")))
            DisableVarekAutoRequests(m_sProcessCmdDevType, index);
        else if (interpreterType == enTX83_INTERPRETER)
            DisableTx83AutoRequests(m_sProcessCmdDevType, index);
    }

    // Read after the skipping above, since that can close the last open requests.
    const bool more = MoreAutoDetectCmds2Process() == 1;
    // An instrument that answered at this rate is listed even when its last requests stayed silent.
    if (!m_bIdentified && !more && m_bAnswerSeen)
        m_bIdentified = true;
    // Gaps must be filled before the result is turned into text below.
    if (m_bIdentified)
        CompleteIdentifiedBlock();
    m_StrParaResult = AutoDetectRes2Str(m_AutoDetectResult);

    int32_t result;
    // The result is -1 when the search is over and 0 when it goes on, either with the next request
    // or with the next baud rate.
    if (m_bIdentified) {
        result = -1;
        // The find may be settled by a request that timed out. The code of the last evaluated
        // answer then replaces the timeout.
        code = code == ERROR_INTERPRETER_VAREK_WRONG_ID_NO || code == ERROR_NO_ERROR ? code : m_iAnswerCode;
    } else if (more) {
        result = 0;
    } else {
        // Marks this list as used up, so the next InitAutoDetectCmdList continues with the
        // remaining rates. With none left the search is over.
        m_iAutoDetectIndex = 1;
        result = m_slProcBaudrates.isEmpty() ? -1 : 0;
    }

    if (result == -1) {
        // The next InitAutoDetectCmdList starts a new search.
        m_iAutoDetectIndex = 0;
        if (!m_bIdentified) {
            // Copied before the log is cleared below: when nothing was found, the log is what the
            // caller gets to see.
            m_StrParaResult = m_StrAutoDetectResult;
            // Without a find the search must not take the log for a result.
            if (code == ERROR_NO_ERROR || code == ERROR_INTERPRETER_VAREK_WRONG_ID_NO)
                code = ERROR_INTERPRETER_CMD_TIMEOUT;
        }
        m_StrAutoDetectResult.clear();
    }
    return result;
}

// Uses the protocol and index GetCmd stored last, so an answer must be evaluated before the next
// request is fetched.
int32_t AutoDetect::EvaluateRequest(int32_t &code, const AutoDetectAnswer &answer)
{
    return ProcessAutoDetectResult(m_iInterpreterType, code, m_iAutoDetectCmdIndex, answer);
}

void AutoDetect::BuildCmdList(const QString &startId, const QStringList &baudrates)
{
    // The rates count only when a new search begins; during a running one the list already copied
    // is worked off. An empty list keeps the former rates.
    SetBaudrates4AutoDetect(baudrates);
    InitAutoDetectCmdList(startId);
}

void AutoDetect::NextCmd(QString &cmd, int32_t &interpreterType, QString &progressText)
{
    QString para;
    QString devType;
    // An empty command tells the caller that this list holds no further request.
    if (GetCmd(cmd, para, devType, interpreterType) < 0)
        cmd.clear();
    // Appends to the caller's text and does not replace it.
    progressText += TakeProgress();
}

// Passes an answer to the evaluation and returns the possibly rewritten code. ended becomes true
// when the search is over, found or not.
int32_t AutoDetect::Evaluate(int32_t code, const QByteArray &result, const QByteArray &paraResult,
                             const QString &recId, ComLink * /*link: attached before*/, bool &ended,
                             QByteArray &finalParaResult, QString &progressText)
{
    AutoDetectAnswer answer{result, paraResult, recId};
    // A Modbus TCP answer names its unit in the MBAP header.
    constexpr qsizetype kUnitIdPos = 6;
    // The MBAP header has two bytes each for transaction, protocol and length, so the unit is byte
    // 6. Shorter answers keep the ID passed in.
    if (m_iInterpreterType == enMODBUS_RTU_TCP_IP_INTERPRETER && result.size() > kUnitIdPos)
        answer.recId = QString::number(uint8_t(result[kUnitIdPos]));
    int32_t rewritten = code;
    // Must run before the lines below, since it produces the result text they hand over.
    ended = EvaluateRequest(rewritten, answer) == -1;
    finalParaResult = Win1252::fromUnicode(m_StrParaResult);
    progressText += TakeProgress();
    return rewritten;
}
