/*
 * Checks the conversion between telegram entries and grid rows without a form. Cells() spreads a
 * German entry and its optional English twin over one row, ApplyRow() writes an edited row back
 * into both, and FindTelegram() looks up a telegram by number. A refused row has to leave both
 * entries exactly as they were.
 */
#include "devicefiles/TelegramRows.h"

#include <gtest/gtest.h>

using namespace TelegramRows;

namespace {
TVarekTelegramm telegram(std::initializer_list<QString> entries)
{
    TVarekTelegramm t;
    // All telegrams built here share number 1, which the lookup test at the end relies on.
    t.iTeleNr = 1;
    t.aConfigInstValues = entries;
    return t;
}
}  // namespace

TEST(TelegramRows, RowShowsGermanFieldsWithEnglishNameAndPretextBeside)
{
    const QString german = "Temperatur;[°C];float;,;30001;ABCD;3;1;3;3;1;-40;60;1;";
    // The numeric fields are left empty and the separator differs on purpose: the row must take
    // just the name and the pretext from the English entry.
    const QString english = "Temperature;[°F];float;.;;;;;;;;;;;";
    EXPECT_EQ(Cells(4, german, &english),
              QStringList({"4", "Temperatur", "Temperature", "[°C]", "[°F]", "float", ",", "30001", "ABCD", "3", "1", "3",
                           "3", "1", "-40", "60", "1"}));
    // Without an English twin the cell is empty, but the row keeps its full width.
    EXPECT_EQ(Cells(0, german, nullptr)[colNameEng], "");
}

TEST(TelegramRows, EditRewritesBothEntriesAndAnEmptySeparatorBecomesThePoint)
{
    TVarekTelegramm german = telegram({"A;;float;,;;;3;1;3;3;1;0;1;1;"});
    TVarekTelegramm english = telegram({"A eng;;float;,;;;3;1;3;3;1;0;1;1;"});
    QStringList cells = Cells(0, german.aConfigInstValues[0], &english.aConfigInstValues[0]);
    cells[colName] = "Böe";
    cells[colNameEng] = "Gust";
    // The empty separator and the new limit 75 belong to both languages, so they have to turn up
    // in the English entry as well.
    cells[colDecimalSeparator] = "";
    cells[colVkrMax] = "75";
    ASSERT_EQ(ApplyRow(cells, german, &english, 0).result, EditResult::Applied);
    EXPECT_EQ(german.aConfigInstValues[0], "Böe;;float;.;;;3;1;3;3;1;0;75;1;");
    EXPECT_EQ(english.aConfigInstValues[0], "Gust;;float;.;;;3;1;3;3;1;0;75;1;");
}

TEST(TelegramRows, ItemWithoutEnglishTwinChangesTheGermanEntryOnly)
{
    TVarekTelegramm german = telegram({"A;;float;.;;;;;;;;;;;", "B;;float;.;;;;;;;;;;;"});
    // One English item against two German ones. ApplyRow() gets the English telegram anyway and
    // has to notice by itself that index 1 lies past its end.
    TVarekTelegramm english = telegram({"A eng;;float;.;;;;;;;;;;;"});
    QStringList cells = Cells(1, german.aConfigInstValues[1], nullptr);
    cells[colName] = "B2";
    cells[colNameEng] = "ignored";
    ASSERT_EQ(ApplyRow(cells, german, &english, 1).result, EditResult::Applied);
    EXPECT_EQ(german.aConfigInstValues[1], "B2;;float;.;;;;;;;;;;;");
    EXPECT_EQ(english.aConfigInstValues, QStringList({"A eng;;float;.;;;;;;;;;;;"}));
}

TEST(TelegramRows, SemicolonsAndEntriesOver255CharactersAreRefused)
{
    const QString entry = "A;;float;.;;;3;1;3;3;1;0;1;1;";
    struct Case
    {
        int column;
        QString text;
        EditResult result;
        int markedColumn;
    };
    // The entry without its name is 28 characters long, so 240 and 250 characters give 268 and
    // 278, both over 255. The excess belongs to the entry as a whole, hence column -1 instead of a
    // cell to mark.
    const QList<Case> cases = {
        {colPreText, "a;b", EditResult::Separator, colPreText},
        {colDecimalSeparator, ";", EditResult::Separator, colDecimalSeparator},
        {colNameEng, ";", EditResult::Separator, colNameEng},
        {colName, QString(240, u'ä'), EditResult::TooLong, -1},
        {colNameEng, QString(250, 'x'), EditResult::TooLong, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.column);
        TVarekTelegramm german = telegram({entry});
        TVarekTelegramm english = telegram({entry});
        QStringList cells = Cells(0, entry, &entry);
        cells[c.column] = c.text;
        const EditOutcome outcome = ApplyRow(cells, german, &english, 0);
        EXPECT_EQ(outcome.result, c.result);
        EXPECT_EQ(outcome.column, c.markedColumn);
        // Both entries are compared even when just the English text is at fault: a half-applied
        // row would let the languages drift apart.
        EXPECT_EQ(german.aConfigInstValues[0], entry);
        EXPECT_EQ(english.aConfigInstValues[0], entry);
    }
}

TEST(TelegramRows, RowsOfATelegramWithoutThatItemChangeNothing)
{
    TVarekTelegramm empty = telegram({});
    EXPECT_EQ(ApplyRow(QStringList(COLUMN_COUNT), empty, nullptr, 0).result, EditResult::NoItem);
    EXPECT_TRUE(empty.aConfigInstValues.isEmpty());
    const QList<TVarekTelegramm> list = {telegram({}), telegram({"x;"})};
    // Both telegrams have number 1 and the first wins, even though it has no items. An unknown
    // number gives -1.
    EXPECT_EQ(FindTelegram(list, 1), 0);
    EXPECT_EQ(FindTelegram(list, 2), -1);
}
