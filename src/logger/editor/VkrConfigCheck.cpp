/*
 * Tests a configuration against a fixed set of rules and returns one text line per violation; it
 * also decides whether one unit converts into another. A run goes over the channels in use three
 * times (own links and units, derived MIN and MAX channels, wind extremes), then over the ports,
 * the archive numbers and the "mm" setting. The lines collect in one list in that order. Rules of
 * the same shape sit in tables that pair a predicate, field or port with an untranslated text,
 * which is translated when the line is built. The unit test is also public and converts a value
 * when given one.
 */
#include "logger/editor/VkrConfigCheck.h"

#include "core/Tx83Names.h"
#include "logger/model/VkrChannelQueries.h"
#include "logger/model/VkrDescHelpers.h"
#include "logger/model/VkrTables.h"
#include "logger/transfer/VkrArchiveNumbering.h"
#include "ui/Language.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <optional>

namespace {

// Has to equal the context written in the QT_TRANSLATE_NOOP entries below; with a different name
// the lookup finds no translation and the German source text appears.
constexpr const char *kContext = "VkrConfigCheck";

constexpr int kFirstArchiveNumber = 1;
// Upper limit for BadArchiveNumber: 32 still passes, 33 is reported.
constexpr int kLastAllowedArchiveNumber = 32;
// The empty-archive rule looks at every number a channel may carry; numbers above 16 get their own line.
constexpr int kLastScannedArchiveNumber = 100;
// One past the last measuring interval: no channel of the port has one.
constexpr int kNoMeasInterval = enLastMeasIntItem;

QString Tr(const char *source)
{
    return QCoreApplication::translate(kContext, source);
}

bool InRange(int index)
{
    return index >= 0 && index < MAX_NUM_CHANNELS;
}

// ---- Each channel's links and units ----

struct TChannelRule {
    // Called with a slot that is in use. The predicates index the channel list with it unchecked.
    bool (*violated)(const TVkrConfig &cfg, int i);
    const char *text;
};

// The range test has to stay first: links are plain bytes, so a value such as 200 would otherwise
// index past the channel list.
bool InUseAt(const TVkrConfig &cfg, int index)
{
    return InRange(index) && IsVkrChannelInUse(cfg.channels[static_cast<std::size_t>(index)]);
}

// Does no range check of its own. Callers pass a loop index or a link that InUseAt has already
// accepted.
const ChannelDesc_t &Ch(const TVkrConfig &cfg, int index)
{
    return cfg.channels[static_cast<std::size_t>(index)];
}

bool IsWindType(uint8_t type)
{
    return type == enTX83_TypeID_WG || type == enTX83_TypeID_WR;
}

// 0 (not numbered yet) and 17 to 32 pass as well; 255 is what the text writer gives a channel in
// no archive.
bool BadArchiveNumber(const TVkrConfig &cfg, int i)
{
    const uint8_t n = Ch(cfg, i).uArchIndex;
    return n > kLastAllowedArchiveNumber && n != ARCH_INDEX_NONE;
}

// The index is compared with the number of devices before it is used on the device array. A device
// inside the range must still be a universal logger or a common sensor.
bool BadDevice(const TVkrConfig &cfg, int i)
{
    const uint8_t d = Ch(cfg, i).uDevDescIndex;
    if (d >= MAX_NUM_DEVICES)
        return true;
    const uint8_t type = cfg.devices[d].uDevType;
    return type != enDevType_UNIVERSALLOGGER && type != enDevType_CommonSensor;
}

// Having no link is fine here. A link must lead to another channel in use, and both ends must be
// wind types. Two linked wind directions pass this test; that a direction needs a speed is checked
// by UnlinkedWindDirection.
bool BadWindLink(const TVkrConfig &cfg, int i)
{
    const uint8_t l = Ch(cfg, i).uCh_WD_WS_DescIndex;
    if (l == CH_DESC_INDEX_NONE)
        return false;
    return !InUseAt(cfg, l) || l == i || !IsWindType(Ch(cfg, i).uTX83_Type_Index) ||
           !IsWindType(Ch(cfg, l).uTX83_Type_Index);
}

// Applies to active wind directions that are not MIN or MAX channels. If such a channel is linked
// to an unused slot, it gets a line from BadWindLink and another from here.
bool UnlinkedWindDirection(const TVkrConfig &cfg, int i)
{
    const ChannelDesc_t &ch = Ch(cfg, i);
    if (ch.uTX83_Type_Index != enTX83_TypeID_WR || ch.uChType == enChType_MIN || ch.uChType == enChType_MAX ||
        ch.uActive != 1)
        return false;
    const uint8_t l = ch.uCh_WD_WS_DescIndex;
    // InUseAt comes first so that the type is read from a valid slot.
    return !InUseAt(cfg, l) || l == i || Ch(cfg, l).uTX83_Type_Index != enTX83_TypeID_WG;
}

// Checks that the base exists and is not the channel itself; the type of the base is not looked
// at.
bool BadBaseLink(const TVkrConfig &cfg, int i)
{
    const uint8_t b = Ch(cfg, i).uChDescIndex;
    return b != CH_DESC_INDEX_NONE && (!InUseAt(cfg, b) || b == i);
}

// The table order is the order of a channel's lines. The array size is written out by hand:
// raising it without adding a row leaves a null function pointer that CheckChannel would call.
constexpr std::array<TChannelRule, 5> kChannelRules{{
    {BadArchiveNumber,
     QT_TRANSLATE_NOOP("VkrConfigCheck", "Der Kanal \"%1\" besitzt einen ungültigen Archivindex (\"uArchIndex\")!")},
    {BadDevice, QT_TRANSLATE_NOOP("VkrConfigCheck",
                                  "Der Kanal \"%1\" ist mit einem ungültigen Gerät verbunden (\"uDevDescIndex\")!")},
    {BadWindLink,
     QT_TRANSLATE_NOOP("VkrConfigCheck",
                       "Der Kanal \"%1\" ist mit einem ungültigen Kanal verbunden (\"uCh_WD_WS_DescIndex\")!")},
    {UnlinkedWindDirection, QT_TRANSLATE_NOOP("VkrConfigCheck",
                                              "Der Kanal \"%1\" vom Typ Windrichtung ist nicht mit einer "
                                              "Windgeschwindigkeit verbunden (\"uCh_WD_WS_DescIndex\")!")},
    {BadBaseLink, QT_TRANSLATE_NOOP("VkrConfigCheck",
                                    "Der Kanal \"%1\" ist mit einem ungültigen Kanal verbunden (\"uChDescIndex\")!")},
}};

// Takes the channel caption, the input unit and the output unit, in this order.
const char *const kUnitConversionText = QT_TRANSLATE_NOOP(
    "VkrConfigCheck", "Die Umrechnung der Einheiten für den Kanal \"%1\" von \"%2\" nach \"%3\" ist nicht möglich!");

// ---- Derived MIN and MAX channels against their base ----

struct TDerivedRule {
    // A pointer to member, so that one loop can compare different fields; it fits one-byte fields
    // of the channel.
    uint8_t ChannelDesc_t::*field;
    const char *text;
};

// Fields in which a MIN or MAX channel has to equal its base channel.
constexpr std::array<TDerivedRule, 4> kDerivedRules{{
    {&ChannelDesc_t::uTotDigits,
     QT_TRANSLATE_NOOP("VkrConfigCheck",
                       "Der Kanal \"%1\" wird mit einer anderen Anzahl Stellen formatiert als der Basiskanal!")},
    {&ChannelDesc_t::uPostDigits,
     QT_TRANSLATE_NOOP("VkrConfigCheck",
                       "Der Kanal \"%1\" wird mit einer anderen Anzahl Nachkommastellen formatiert als der Basiskanal!")},
    {&ChannelDesc_t::uActive,
     QT_TRANSLATE_NOOP("VkrConfigCheck", "Der Kanal \"%1\" besitzt ein anderes \"aktiv\" Attribut als der Basiskanal!")},
    {&ChannelDesc_t::uArchiving,
     QT_TRANSLATE_NOOP("VkrConfigCheck",
                       "Der Kanal \"%1\" besitzt ein anderes \"Archivierung\" Attribut als der Basiskanal!")},
}};

// Reported for the wind speed, not for the direction whose extremes need it.
const char *const kNoExtremesText = QT_TRANSLATE_NOOP("VkrConfigCheck", "Der Kanal \"%1\" besitzt keine Extremwerte!");

// ---- Ports, archives, telegram format ----

struct TPortRule {
    uint8_t port;
    const char *text;
};

// In both texts %1 is the sum of the timeouts and %2 the shortest measuring interval, both in
// milliseconds.
constexpr std::array<TPortRule, 2> kPortRules{{
    {COM1, QT_TRANSLATE_NOOP("VkrConfigCheck", "Die Timeouts aller Kanäle an COM1 \"%1ms\" ist länger als das "
                                               "kleinste Messintervall eines Kanals für COM1 \"%2ms\"")},
    {COM2, QT_TRANSLATE_NOOP("VkrConfigCheck", "Die Timeouts aller Kanäle an COM2 \"%1ms\" ist länger als das "
                                               "kleinste Messintervall eines Kanals für COM2 \"%2ms\"")},
}};

const char *const kEmptyArchiveText =
    QT_TRANSLATE_NOOP("VkrConfigCheck", "Das Archiv \"%1\" besitzt keine zu archivierenden Kanäle. Dies führt zu "
                                        "Fehlern mit dem Programm Lorix!");
const char *const kMmWordText =
    QT_TRANSLATE_NOOP("VkrConfigCheck", "Die Einstellung für \"mm\" ist nicht kompatibel mit Lorix!");

// What one kind of archive of one number holds.
struct TArchiveSurvey {
    // Separates a number that no channel carries (present is false, no line) from an archive whose
    // channels are all switched off (present is true, archived is 0, one line).
    bool present = false;
    int interval = 0;
    int archived = 0;

    void Count(const ChannelDesc_t &ch)
    {
        present = true;
        // The last counted channel decides which interval the message shows.
        interval = ch.uCalcInt;
        archived += ch.uArchiving == 1 ? 1 : 0;
    }
};

// Keeps a reference to the configuration, which must outlive the object. Run appends to m_lines
// without clearing it, so an object is meant for a single run.
class TConfigCheck
{
public:
    TConfigCheck(const TVkrConfig &cfg, const QString &language) : m_cfg(cfg), m_language(language) {}

    QStringList Run()
    {
        // Separate loops keep lines of one kind together: the link and unit lines of the last
        // channel still come before the first line about a derived channel.
        for (int i = 0; i < MAX_NUM_CHANNELS; ++i)
            if (InUseAt(m_cfg, i))
                CheckChannel(i);
        for (int i = 0; i < MAX_NUM_CHANNELS; ++i)
            if (InUseAt(m_cfg, i))
                CheckDerivedChannels(i);
        for (int i = 0; i < MAX_NUM_CHANNELS; ++i)
            if (InUseAt(m_cfg, i))
                CheckWindExtremes(i);
        for (const TPortRule &rule : kPortRules)
            CheckPortTimeouts(rule);
        // Starting at 1 leaves out channels that have no number yet (0).
        for (int n = kFirstArchiveNumber; n <= kLastScannedArchiveNumber; ++n)
            CheckArchive(n);
        if (m_cfg.genSett.uPara_mm_CFG != DEF_mm_cfg)
            m_lines.append(Tr(kMmWordText));
        return m_lines;
    }

private:
    QString Caption(int k) const
    {
        QString caption;
        GetChDescDetails(&m_cfg.channels, &m_cfg.devices, static_cast<uint8_t>(k), m_language, caption);
        return caption;
    }

    // The text is translated before the caption goes in, because the lookup needs the source text
    // with its placeholder intact.
    void ChannelMessage(int k, const char *text) { m_lines.append(Tr(text).arg(Caption(k))); }

    void CheckChannel(int i)
    {
        // There is no early exit, so one channel can give several lines.
        for (const TChannelRule &rule : kChannelRules)
            if (rule.violated(m_cfg, i))
                ChannelMessage(i, rule.text);
        const ChannelDesc_t &ch = Ch(m_cfg, i);
        const uint8_t in = ch.uTeleInput_TX83_Unit_Index;
        const uint8_t out = ch.uTX83_Unit_Index;
        // The question is whether the unit arriving in the telegram can become the unit of the
        // channel. The three arguments are filled in by one arg call, so a "%2" inside a caption
        // is not taken for a placeholder.
        if (!CheckUnitConversion(in, out))
            m_lines.append(Tr(kUnitConversionText).arg(Caption(i), UnitName(in), UnitName(out)));
    }

    // A unit the name table does not know is named by its number.
    static QString UnitName(uint8_t unit)
    {
        return TX83_UnitID_List_DEU.Contains(unit) ? TX83_UnitID_List_DEU.Text(unit) : QString::number(unit);
    }

    void CheckDerivedChannels(int i)
    {
        const tChannelDescList &channels = m_cfg.channels;
        // A negative slot means there is no such derived channel. The message names the derived
        // channel, since that is the one that departs from its base.
        for (const int derived : {Is_MAX_ChVal_Configured(channels, i), Is_MIN_ChVal_Configured(channels, i)}) {
            if (derived < 0)
                continue;
            for (const TDerivedRule &rule : kDerivedRules)
                if (Ch(m_cfg, derived).*rule.field != Ch(m_cfg, i).*rule.field)
                    ChannelMessage(derived, rule.text);
        }
    }

    // The extremes of a wind direction are computed with those of its wind speed.
    void CheckWindExtremes(int i)
    {
        // Concerns wind directions of the two vector types that have a MIN or MAX channel; the
        // linked speed then needs both.
        const ChannelDesc_t &ch = Ch(m_cfg, i);
        if (ch.uTX83_Type_Index != enTX83_TypeID_WR ||
            (ch.uChType != enChType_VECT && ch.uChType != enChType_COUNTER_FREQ_VECT) ||
            !HasChMinOrMax(m_cfg.channels, i))
            return;
        const int ws = GetLinkWsChInd(m_cfg.channels, i);
        // Without a linked speed nothing is reported here. Two directions sharing one speed report
        // that speed twice.
        if (ws >= 0 && !HasChMinAndMax(m_cfg.channels, ws))
            ChannelMessage(ws, kNoExtremesText);
    }

    // The sensors of a port are polled one after the other within the shortest measuring interval.
    void CheckPortTimeouts(const TPortRule &rule)
    {
        int total_ms = 0;
        // Starts one past the last interval, so the first channel found replaces it. The minimum
        // is taken over interval indexes and turned into milliseconds afterwards.
        int shortest = kNoMeasInterval;
        for (int d = 0; d < MAX_NUM_DEVICES; ++d) {
            const DeviceDesc_t &dev = m_cfg.devices[static_cast<std::size_t>(d)];
            if (dev.uDevType != enDevType_CommonSensor || dev.uComPortNo != rule.port)
                continue;
            // A sensor's timeout counts even if no channel in use belongs to it.
            total_ms += dev.uTimeout * VKR_DEVICE_TIMEOUT_STEP_MS;
            for (int i = 0; i < MAX_NUM_CHANNELS; ++i)
                if (InUseAt(m_cfg, i) && Ch(m_cfg, i).uDevDescIndex == d)
                    shortest = std::min<int>(shortest, Ch(m_cfg, i).uMeasInt);
        }
        const std::optional<uint32_t> interval_ms = MeasTimeInterval_ms(shortest);
        // A port for which no interval results gives no line. Equality already counts as too long:
        // timeouts of 600 and 400 ms against an interval of 1000 ms are reported, 600 and 390 ms
        // are not.
        if (interval_ms && static_cast<uint32_t>(total_ms) >= *interval_ms)
            m_lines.append(Tr(rule.text).arg(total_ms).arg(*interval_ms));
    }

    void CheckArchive(int n)
    {
        // Mean values and extremes form separate archives under the same number, so one number can
        // give two lines.
        TArchiveSurvey mean;
        TArchiveSurvey extreme;
        for (int i = 0; i < MAX_NUM_CHANNELS; ++i) {
            const ChannelDesc_t &ch = Ch(m_cfg, i);
            if (!IsVkrChannelInUse(ch) || ch.uArchIndex != n)
                continue;
            // Whether a channel holds a mean or an extreme depends on its own type and on that of
            // the channel it is linked to, so both go into the two tests.
            const int baseType = GetLinkChType(&m_cfg.channels, i);
            if (IsVkrChMeanVal(ch.uChType, baseType))
                mean.Count(ch);
            if (IsVkrChExVal(ch.uChType, baseType))
                extreme.Count(ch);
        }
        ReportEmptyArchive(QStringLiteral("ARCH_AV"), n, mean);
        ReportEmptyArchive(QStringLiteral("ARCH_EX"), n, extreme);
    }

    void ReportEmptyArchive(const QString &kind, int n, const TArchiveSurvey &survey)
    {
        // Two mean channels with number 3 and archiving off give present true and archived 0,
        // hence a line for ARCH_AV3. One of them with archiving on is enough to suppress it.
        if (!survey.present || survey.archived > 0)
            return;
        // An interval code missing from the table must not stop the message; it then reads
        // "ARCH_AV3 (?min)".
        const QString interval = TStoreTimeInterval_str.Contains(survey.interval)
                                     ? TStoreTimeInterval_str.Text(survey.interval)
                                     : QStringLiteral("?min");
        m_lines.append(Tr(kEmptyArchiveText).arg(kind + QString::number(n) + QStringLiteral(" (") + interval + u')'));
    }

    const TVkrConfig &m_cfg;
    const QString m_language;
    QStringList m_lines;
};

// ---- Unit conversion ----

double Forward(const TX83_UnitConv_t &row, double value)
{
    // With an offset of 32 and a gain of 1.8, 100 becomes 32 + 100 * 1.8 = 212.
    return static_cast<double>(row.fOffset) + value * static_cast<double>(row.fGain);
}

// Inverse of Forward: with the same row, 212 becomes (212 - 32) / 1.8 = 100. A row used this way
// needs a gain other than 0.
double Backward(const TX83_UnitConv_t &row, double value)
{
    return (value - static_cast<double>(row.fOffset)) / static_cast<double>(row.fGain);
}

// Converts value by the first row between from and to, in either direction.
bool ConvertDirect(uint8_t from, uint8_t to, double &value)
{
    // Value changes only on a hit. CheckUnitConversion relies on this when it goes on with the
    // same value after a miss.
    for (const TX83_UnitConv_t &row : aTx83_UnitConvTab) {
        if (row.uInpUnit == from && row.uOutUnit == to) {
            value = Forward(row, value);
            return true;
        }
        if (row.uInpUnit == to && row.uOutUnit == from) {
            value = Backward(row, value);
            return true;
        }
    }
    return false;
}

// Takes value from unit from to the unit the last row of from links it to; nothing without one.
std::optional<uint8_t> ConvertToIntermediate(uint8_t from, double &value)
{
    // Both loops of thought run in one pass without a break, so later rows replace earlier ones.
    // With rows A to B, A to C and D to A, starting from A leads to C.
    const TX83_UnitConv_t *asInput = nullptr;
    const TX83_UnitConv_t *asOutput = nullptr;
    for (const TX83_UnitConv_t &row : aTx83_UnitConvTab) {
        if (row.uInpUnit == from)
            asInput = &row;
        if (row.uOutUnit == from)
            asOutput = &row;
    }
    // A row that has the unit as its input wins over one that has it as its output, wherever they
    // stand in the table.
    if (asInput) {
        value = Forward(*asInput, value);
        return asInput->uOutUnit;
    }
    if (asOutput) {
        value = Backward(*asOutput, value);
        return asOutput->uInpUnit;
    }
    return std::nullopt;
}

}  // namespace

QStringList CheckConfig(const TVkrConfig &cfg, const QString &sLanguage)
{
    return TConfigCheck(cfg, sLanguage).Run();
}

QStringList CheckConfig(const TVkrConfig &cfg)
{
    return CheckConfig(cfg, Language());
}

bool CheckUnitConversion(uint8_t uInpUnit, uint8_t uOutUnit, double *pValue)
{
    // Answered before the table is searched, leaving the value as it is. The output unit is not
    // tested: one that the table does not link simply finds no row.
    if (uInpUnit == enTX83_UnitID_Unknown || uInpUnit >= enTX83_UnitID_LastItem || uInpUnit == uOutUnit)
        return true;
    // Without a value the same path runs on a dummy 0, since the answer depends on the rows and
    // not on the number.
    double value = pValue ? *pValue : 0.0;
    bool converted = ConvertDirect(uInpUnit, uOutUnit, value);
    if (!converted) {
        // At most one step in between: from A to the unit chosen for it, then from there directly
        // to the output unit.
        const std::optional<uint8_t> intermediate = ConvertToIntermediate(uInpUnit, value);
        converted = intermediate && ConvertDirect(*intermediate, uOutUnit, value);
    }
    // Also written after a failure, when it may hold the value in the intermediate unit.
    if (pValue)
        *pValue = value;
    return converted;
}
