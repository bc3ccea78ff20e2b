/*
 * Builds the command lists that read, preset and write the calibration, and turns the logger's
 * answers into cell texts and measured values. Gains travel as whole millionths and offsets as
 * unsigned 32-bit patterns; the parsers and the writer convert in opposite directions and must
 * stay matched. Rows count from 1 throughout. Nothing is sent or stored here: the functions work
 * on their arguments alone.
 */
#include "logger/transfer/VkrCalibrationCmds.h"

#include "core/FieldCodecs.h"
#include "core/Win1252.h"
#include "logger/model/VkrTables.h"
#include "logger/transfer/VkrCfgTransfer.h"

#include <cmath>
#include <limits>

namespace {

// Reads and default writes address the logger as "00", whatever its bus ID.
const QString kAnyLogger = QStringLiteral("00");
constexpr double kGainScale = 1000000.0;
constexpr int kMaxUvChars = 100;
constexpr int kLogRuleChars = 62;

QString GainKey(int row)
{
    // The key table counts from 0. Neither key function checks the row, so callers of the read and
    // default lists must stay within 1 to VKR_CAL_ROWS.
    return ReadCalibrationValGain.Text(row - 1);
}

QString OffsetKey(int row)
{
    return ReadCalibrationValOffset.Text(row - 1);
}

// The answer's text from its first blank on; nothing without a blank.
std::optional<QString> ValueFromFirstBlank(const QByteArray &answer)
{
    const qsizetype blank = answer.indexOf(' ');
    if (blank < 0)
        return std::nullopt;
    return Win1252::toUnicode(answer.mid(blank));
}

double RealOrZero(const QString &text)
{
    return StrToFloatDef(text.trimmed(), 0.0);
}

// The text after the ":" that follows name, up to the next CR; nothing without both.
std::optional<QString> TextAfterNamedColon(const QByteArray &received, const QString &name)
{
    const QByteArray nameBytes = Win1252::fromUnicode(name);
    // An empty name would match at the very start and pick up the first colon of any text.
    if (nameBytes.isEmpty())
        return std::nullopt;
    const qsizetype at = received.indexOf(nameBytes);
    if (at < 0)
        return std::nullopt;
    const qsizetype colon = received.indexOf(':', at + nameBytes.size());
    if (colon < 0)
        return std::nullopt;
    const qsizetype cr = received.indexOf('\r', colon + 1);
    // Without a CR the rest of the buffer is taken. For the name "X", the text "X: 12.5 mV" yields
    // " 12.5 " once the trailing letters are cut.
    const QByteArray value = received.mid(colon + 1, cr < 0 ? -1 : cr - colon - 1);
    QString text = Win1252::toUnicode(value);
    DelNoNumberChars(text);
    return text;
}

QString LogNumber(double value)
{
    return FloatToStrGeneral(value);
}

QStringList MeasuredLogLine(const tVKR_Cal_Struct &cal, int point)
{
    // The point is an index from 0 while the label counts from 1. CalRefPrompt, in contrast, shows
    // its point as passed.
    const QString label = QStringLiteral("Prüflingswert %1=").arg(point + 1);
    return {label + LogNumber(cal.dVal[point]) + QStringLiteral("  ") + label + LogNumber(cal.dValAdc[point]) +
            QStringLiteral("[LSB]") + QStringLiteral("  ") + label + LogNumber(cal.dValAdc_uV[point]) +
            QStringLiteral("[0.1uV]")};
}

}  // namespace

const TVkrCalRow *VkrCalRow(int row)
{
    if (row < 1 || row > VKR_CAL_ROWS)
        return nullptr;
    return &VkrCalRows[size_t(row - 1)];
}

QString CalRefPrompt(int row, int point)
{
    const TVkrCalRow *r = VkrCalRow(row);
    const QString unit = r ? QString::fromUtf8(r->sUnit) : QStringLiteral("mV");
    return QStringLiteral("%1. Referenzwert (%2):").arg(point).arg(unit);
}

QStringList CalReadRowCmds(int row)
{
    return {kAnyLogger + GainKey(row), kAnyLogger + OffsetKey(row)};
}

QStringList CalReadAllCmds()
{
    QStringList cmds;
    for (int row = 1; row <= VKR_CAL_ROWS; ++row)
        cmds += CalReadRowCmds(row);
    return cmds;
}

QStringList CalDefaultCmds(const QString &codeA, int firstRow, int lastRow)
{
    // Unlock and lock frame the writes, so n rows give 2n + 2 commands.
    QStringList cmds{QLatin1String(VKR_CMD_UNLOCK) + codeA};
    for (int row = firstRow; row <= lastRow; ++row) {
        cmds += kAnyLogger + GainKey(row) + QLatin1String(DefCalibrationValGain);
        cmds += kAnyLogger + OffsetKey(row) + QLatin1String(DefCalibrationValOffset);
    }
    cmds += QLatin1String(VKR_CMD_LOCK);
    return cmds;
}

QStringList CalSetupCmds(const QString &codeA, int row)
{
    const TVkrCalRow *r = VkrCalRow(row);
    // An unknown row and a row without a setup command both give an empty list. Callers must check
    // for that before startCmdList, which takes the first entry unconditionally.
    if (!r || *r->sSetupCmd == '\0')
        return {};
    return {QLatin1String(VKR_CMD_UNLOCK) + codeA, QLatin1String(r->sSetupCmd), QLatin1String(VKR_CMD_LOCK)};
}

QString CalGainCellText(const QByteArray &answer)
{
    const std::optional<QString> value = ValueFromFirstBlank(answer);
    if (!value)
        return QStringLiteral("?");
    // An answer of 1050000 shows as 1.050000. A value that is no number shows as 1.000000, whereas
    // "?" means that the answer had no blank.
    const int32_t gain = StrToIntDef(*value, int32_t(kGainScale));
    return QString::number(gain / kGainScale, 'f', 6);
}

QString CalOffsetCellText(const QByteArray &answer)
{
    const std::optional<QString> value = ValueFromFirstBlank(answer);
    if (!value)
        return QStringLiteral("?");
    // The logger reports the offset as an unsigned 32-bit pattern.
    const int64_t raw = StrToInt64Def(*value, 0);
    // Narrowing to 32 bits restores the sign: 4294967286 becomes -10.
    return QString::number(int32_t(uint32_t(uint64_t(raw))));
}

void DelNoNumberChars(QString &text)
{
    // The last character stays whatever it is, so a text without digits shrinks to one character
    // and reads as 0 later.
    while (text.size() > 1) {
        const QChar last = text.back();
        if (last.isDigit() || last == QLatin1Char('.') || last == QLatin1Char(' '))
            break;
        text.chop(1);
    }
}

void DelLeadingSpaces(QString &text)
{
    qsizetype n = 0;
    while (n < text.size() && text[n] == QLatin1Char(' '))
        ++n;
    text.remove(0, n);
}

// No value means that the name or its colon was not found; text that is no number gives 0.
std::optional<double> ParseCalMeasuredValue(const QByteArray &received, const QString &sChName)
{
    const std::optional<QString> text = TextAfterNamedColon(received, sChName);
    if (!text)
        return std::nullopt;
    return RealOrZero(*text);
}

bool ParseCalAdcValues(const QByteArray &received, const QString &sAdcChName, double &dLsb, double &dUv)
{
    std::optional<QString> text = TextAfterNamedColon(received, sAdcChName);
    if (!text)
        return false;
    // The first blank must be the one between the two numbers, so those in front have to go: "
    // 1234 5678" gives 1234 for dLsb and 5678 for dUv.
    DelLeadingSpaces(*text);
    const qsizetype blank = text->indexOf(QLatin1Char(' '));
    // With a single number both outputs keep the caller's values although the result is true, so
    // they need initial values.
    if (blank >= 0) {
        dLsb = RealOrZero(text->left(blank + 1));
        dUv = RealOrZero(text->mid(blank, kMaxUvChars));
    }
    return true;
}

QStringList GenerateCalCmdList(const tVKR_Cal_Struct &cal, const QString &codeA)
{
    if (cal.iCalStep <= 0 || !VkrCalRow(cal.iCalRow))
        return {};
    const double gain = std::nearbyint(cal.dGain * kGainScale);
    const double offset = std::nearbyint(cal.dOffset);
    // A result beyond the integers the logger stores would be written as a wrapped value.
    constexpr double kInt64Limit = 9.2e18;
    // NaN compares false with any limit, so the finite test is needed as well. Both must precede
    // the integer casts, which are undefined for such values.
    if (!std::isfinite(gain) || !std::isfinite(offset) || std::fabs(gain) > kInt64Limit ||
        std::fabs(offset) > kInt64Limit)
        return {};
    // The step through int64_t matters because casting a negative double straight to an unsigned
    // type is undefined. An offset of -10 becomes 4294967286, which CalOffsetCellText turns back.
    const uint32_t offsetPattern = uint32_t(uint64_t(int64_t(offset)));
    return {QLatin1String(VKR_CMD_UNLOCK) + codeA, GainKey(cal.iCalRow) + QString::number(int64_t(gain)),
            OffsetKey(cal.iCalRow) + QString::number(offsetPattern), QLatin1String(VKR_CMD_LOCK)};
}

QStringList CalLogLines(const tVKR_Cal_Struct &cal)
{
    const QString rule(kLogRuleChars, QLatin1Char('='));
    // Steps 1 and 5 log the reference values, 4 and 9 the measured points and 10 the result; the
    // rule opens the block at step 1 and closes it at step 10. Other steps log nothing.
    switch (cal.iCalStep) {
    case 1: return {rule, QStringLiteral("Referenzwert 1=") + LogNumber(cal.dRefVal[0])};
    case 4: return MeasuredLogLine(cal, 0);
    case 5: return {QString(), QStringLiteral("Referenzwert 2=") + LogNumber(cal.dRefVal[1])};
    case 9: return MeasuredLogLine(cal, 1);
    case 10:
        return {QString(),
                QStringLiteral("Gain=") + LogNumber(cal.dGain) + QStringLiteral("  Offset=") + LogNumber(cal.dOffset),
                QStringLiteral("Gain_uV=") + LogNumber(cal.dGain_uV) + QStringLiteral("  Offset_uV=") +
                    LogNumber(cal.dOffset_uV),
                rule};
    default: return {};
    }
}
