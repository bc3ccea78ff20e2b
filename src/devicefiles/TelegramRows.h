#pragma once
#include "core/TypesUnit.h"
#include "devicefiles/IniDevice.h"
#include "interpreter/InterpreterSettings.h"

#include <QString>
#include <QStringList>

#include <array>

// The telegram grid of the description editor as plain data: one row of 17 cell texts per item of
// a telegram, the German entry's fields with the English name and pretext beside their twins.
namespace TelegramRows {

enum Column {
    colIndex = 0,
    colName,
    colNameEng,
    colPreText,
    colPreTextEng,
    colFormatType,
    colDecimalSeparator,
    colModbusRegAddr,
    colModbusByteOrder,
    colPreDotDigits,
    colPostDotDigits,
    colTx83TypeId,
    colTx83UnitId,
    colVkrArchive,
    colVkrMin,
    colVkrMax,
    colVkrEnabled,
    COLUMN_COUNT
};

// Headings of columns 1 to 16.
extern const std::array<const char *, COLUMN_COUNT - 1> DevTester_VarekIniEntries_Str;

// The cells of item `index`; the English texts stay empty without an English entry.
QStringList Cells(int index, const QString &germanEntry, const QString *englishEntry);

enum class EditResult { Applied, NoItem, Separator, TooLong };

struct EditOutcome
{
    EditResult result = EditResult::Applied;
    int column = -1;  // the refused cell, or -1 when the whole entry would be too long
};

// Re-encodes a row into item `item` of the German telegram and, when it has that item, of the
// English one. A ";" in a cell, or an entry that would be cut at 255 characters, changes nothing.
EditOutcome ApplyRow(const QStringList &cells, TVarekTelegramm &german, TVarekTelegramm *english, int item);

// Position of the first telegram with that number; -1 when none.
int FindTelegram(const QList<TVarekTelegramm> &telegrams, int teleNr);

}  // namespace TelegramRows
