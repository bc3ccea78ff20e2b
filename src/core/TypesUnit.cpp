/*
 * Turns settings texts into enumerators and enumerators back into texts through the name tables in
 * the header. Each public lookup only picks a table; findRow and rowText do the work and share the
 * rule that the row number is the enumerator value.
 */
#include "core/TypesUnit.h"

namespace {

// Row 0 of the 1-based tables is a placeholder and never matches.
template <typename Enum, std::size_t N>
std::optional<Enum> findRow(const std::array<const char *, N> &table, const QString &text)
{
    // Starts at 1, so the row found is the enumerator itself: "VAREK" in row 2 gives
    // enVAREK_INTERPRETER.
    for (std::size_t i = 1; i < N; ++i) {
        if (text == QLatin1String(table[i]))
            return static_cast<Enum>(i);
    }
    return std::nullopt;
}

template <std::size_t N>
QString rowText(const std::array<const char *, N> &table, int index)
{
    // Negative values are refused before the cast, which would turn them into huge indexes.
    if (index < 1 || static_cast<std::size_t>(index) >= N)
        return QString();
    return QString::fromLatin1(table[static_cast<std::size_t>(index)]);
}

}  // namespace

QString CutText255(const QString &text)
{
    if (text.size() <= TEXT255_MAX_LEN)
        return text;
    // Lengths count UTF-16 units. If the 255th unit is the first half of a surrogate pair, it is
    // dropped as well and 254 remain.
    qsizetype len = TEXT255_MAX_LEN;
    if (text.at(len - 1).isHighSurrogate())
        --len;
    return text.left(len);
}

std::optional<TInterpreterTypes> InterpreterTypeFromName(const QString &text)
{
    return findRow<TInterpreterTypes>(aINTERPRETER_STRING_TYPES, text);
}

std::optional<TInterpreterChecksumTypes> ChecksumTypeFromName(const QString &text)
{
    return findRow<TInterpreterChecksumTypes>(aINTERPRETER_CHECKSUM_STRING_TYPES, text);
}

std::optional<TInterpreterTeleItemFormatTypes> TeleItemFormatTypeFromName(const QString &text)
{
    return findRow<TInterpreterTeleItemFormatTypes>(aINTERPRETER_TELE_ITEM_FORMAT_TYPES, text);
}

std::optional<TInterpreterModbusRTUFormatTypes> ModbusFormatTypeFromName(const QString &text)
{
    return findRow<TInterpreterModbusRTUFormatTypes>(aMODBUS_RTU_INTERPRETER_TELE_ITEM_FORMAT_TYPES,
                                                     text);
}

QString InterpreterTypeName(int type)
{
    return rowText(aINTERPRETER_STRING_TYPES, type);
}

QString ChecksumTypeName(int type)
{
    return rowText(aINTERPRETER_CHECKSUM_STRING_TYPES, type);
}

QString TeleItemFormatTypeName(int type)
{
    return rowText(aINTERPRETER_TELE_ITEM_FORMAT_TYPES, type);
}

QString ModbusFormatTypeName(int type)
{
    return rowText(aMODBUS_RTU_INTERPRETER_TELE_ITEM_FORMAT_TYPES, type);
}
