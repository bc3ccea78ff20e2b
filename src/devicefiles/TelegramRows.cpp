/*
 * Converts between the packed text entry of a telegram item and a row of grid cells. Cells unpacks
 * the German entry and adds the English name and pretext; ApplyRow checks a row and packs it into
 * both languages again. Apart from those two texts, the fields are read from the German entry and
 * written to both. Nothing is kept between calls.
 */
#include "devicefiles/TelegramRows.h"

#include "core/ErrorCodes.h"
#include "core/FieldCodecs.h"

namespace TelegramRows {

// The order must follow the Column enum from colName on: heading n belongs to column n + 1, so
// "Format Typ" at position 4 heads colFormatType, which is 5.
const std::array<const char *, COLUMN_COUNT - 1> DevTester_VarekIniEntries_Str = {
    "Bezeichner",       "Bezeichner ENG",   "PreText",           "PreText ENG",
    "Format Typ",       "Dezimaltrennzeichen", "MODBUS Registeradresse", "MODBUS Byte Reihenfolge",
    "Vorkommastellen",  "Nachkommastellen", "TX83 TypID",        "Tx83 UnitID",
    "VKR Archivierung", "VKR MIN",          "VKR MAX",           "VKR Enabled"};

namespace {

TInstValueEntryFields decode(const QString &entry)
{
    TInstValueEntryFields fields;
    GetFormatEntries(entry, fields);
    return fields;
}

// The fields a row gives, with the name and pretext of one language.
TInstValueEntryFields rowFields(const QStringList &cells, int name, int preText)
{
    TInstValueEntryFields f;
    f.sBezeichnerStr = cells[name];
    f.sPreText = cells[preText];
    f.sFormatTypeStr = cells[colFormatType];
    const QString &separator = cells[colDecimalSeparator];
    // An entry always gets a separator: an empty cell becomes "." and of a longer text only the
    // first character counts, so ",x" gives ",".
    f.cDezimalTrennzeichen = separator.isEmpty() ? QChar(u'.') : separator.at(0);
    f.sModbusRegAddr = cells[colModbusRegAddr];
    f.sModbusByteOrder = cells[colModbusByteOrder];
    f.sPreDotDigits = cells[colPreDotDigits];
    f.sPostDotDigits = cells[colPostDotDigits];
    f.sTx83_TypeID = cells[colTx83TypeId];
    f.sTx83_UnitID = cells[colTx83UnitId];
    f.sVkrAdd2Archive = cells[colVkrArchive];
    f.sVkrMIN = cells[colVkrMin];
    f.sVkrMAX = cells[colVkrMax];
    f.sVkrEnabled = cells[colVkrEnabled];
    return f;
}

}  // namespace

QStringList Cells(int index, const QString &germanEntry, const QString *englishEntry)
{
    QStringList cells(COLUMN_COUNT);
    cells[colIndex] = QString::number(index);
    const TInstValueEntryFields f = decode(germanEntry);
    cells[colName] = f.sBezeichnerStr;
    cells[colPreText] = f.sPreText;
    cells[colFormatType] = f.sFormatTypeStr;
    // A null character would make a text of one invisible character, so the cell stays empty
    // instead. Saving that row later writes ".".
    cells[colDecimalSeparator] = f.cDezimalTrennzeichen.isNull() ? QString() : QString(f.cDezimalTrennzeichen);
    cells[colModbusRegAddr] = f.sModbusRegAddr;
    cells[colModbusByteOrder] = f.sModbusByteOrder;
    cells[colPreDotDigits] = f.sPreDotDigits;
    cells[colPostDotDigits] = f.sPostDotDigits;
    cells[colTx83TypeId] = f.sTx83_TypeID;
    cells[colTx83UnitId] = f.sTx83_UnitID;
    cells[colVkrArchive] = f.sVkrAdd2Archive;
    cells[colVkrMin] = f.sVkrMIN;
    cells[colVkrMax] = f.sVkrMAX;
    cells[colVkrEnabled] = f.sVkrEnabled;
    if (englishEntry) {
        const TInstValueEntryFields e = decode(*englishEntry);
        cells[colNameEng] = e.sBezeichnerStr;
        cells[colPreTextEng] = e.sPreText;
    }
    return cells;
}

// Either both languages are updated or neither is. Both entries are built in local strings first,
// and the telegrams are touched only after each has fitted.
EditOutcome ApplyRow(const QStringList &cells, TVarekTelegramm &german, TVarekTelegramm *english, int item)
{
    if (cells.size() < COLUMN_COUNT || item < 0 || item >= german.aConfigInstValues.size())
        return {EditResult::NoItem, -1};
    // Starts behind the index column, which is never written into an entry.
    for (int c = colName; c < COLUMN_COUNT; ++c) {
        // A ";" would end the field early and shift every field behind it.
        if (cells[c].contains(QLatin1Char(';')))
            return {EditResult::Separator, c};
    }
    // A missing or shorter English telegram does not stop the German one from being saved.
    const bool withEnglish = english && item < english->aConfigInstValues.size();
    QString germanEntry;
    QString englishEntry;
    if (SetFormatEntries2String(germanEntry, rowFields(cells, colName, colPreText)) != ERROR_NO_ERROR)
        return {EditResult::TooLong, -1};
    if (withEnglish
        && SetFormatEntries2String(englishEntry, rowFields(cells, colNameEng, colPreTextEng)) != ERROR_NO_ERROR)
        return {EditResult::TooLong, -1};
    german.aConfigInstValues[item] = germanEntry;
    if (withEnglish)
        english->aConfigInstValues[item] = englishEntry;
    // The default outcome is Applied with column -1.
    return {};
}

int FindTelegram(const QList<TVarekTelegramm> &telegrams, int teleNr)
{
    for (qsizetype p = 0; p < telegrams.size(); ++p) {
        if (telegrams[p].iTeleNr == teleNr)
            return int(p);
    }
    return -1;
}

}  // namespace TelegramRows
