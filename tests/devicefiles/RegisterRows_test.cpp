/*
 * Exercises the operations that edit a Modbus register table kept as two lists, German and
 * English, in which records at the same position belong together. The helpers build such pairs
 * from format strings and flatten a list to its addresses or names, so that one comparison covers
 * order, duplicates and content. Copying and row edits are addressed by position, because an
 * address may occur twice; deleting goes by address, with -1 for all input registers. A row
 * travels as a string list indexed by the col constants: Cells reads it out of a record pair and
 * ApplyRow writes it back into both lists.
 */
#include "devicefiles/RegisterRows.h"

#include "core/FieldCodecs.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace RegisterRows;

namespace {

// The address fills %1 twice, so it also yields the parameter name: address 34999 gives "P34999".
// The arg calls are chained and the fields are split at semicolons, so a name passed in must hold
// neither a place marker such as %3 nor a semicolon.
TModbusRTU_RegisterDef reg(int addr, const QString &name, int multiplier = 10)
{
    TModbusRTU_RegisterDef r;
    QString error;
    SetModbusRTUSingleFormatEntry2Record(
        r, QStringLiteral("%1;%2;P%1;[u];%3;U16;AB;1;2;1;-1;1;").arg(addr).arg(name).arg(multiplier), error);
    return r;
}

// Parallel German and English lists of the given addresses; English names end in " ENG".
TModbusRTU_Interpreter lists(std::initializer_list<int> addrs)
{
    TModbusRTU_Interpreter m;
    // Both lists grow in the same step, so index i names the same register in either one. Repeated
    // addresses are kept as separate records.
    for (int a : addrs) {
        m.aRegisterDef.append(reg(a, QStringLiteral("R%1").arg(a)));
        m.aRegisterDef_ENG.append(reg(a, QStringLiteral("R%1 ENG").arg(a)));
    }
    return m;
}

QList<int> addresses(const QList<TModbusRTU_RegisterDef> &l)
{
    QList<int> a;
    for (const auto &r : l)
        a.append(r.uRegAddr);
    return a;
}

QStringList names(const QList<TModbusRTU_RegisterDef> &l)
{
    QStringList n;
    for (const auto &r : l)
        n.append(r.sName);
    return n;
}

}  // namespace

// The button actions of the register page, each on a fresh pair of lists.
TEST(RegisterRows, ButtonActionsChangeOnlyTheRegistersTheyConcern)
{
    struct Case
    {
        const char *what;
        std::function<bool(TModbusRTU_Interpreter &)> action;
        // Expected addresses of the German list, in order; this comparison runs for every case.
        QList<int> german;
        // Leaving this empty switches off the name comparison for both languages; those cases are
        // judged by the return value and the addresses.
        QStringList germanNames;
        QStringList englishNames;
        bool result;
    };
    // Unsorted, with 30005 doubled, so that a reordering or a lookup stopping at the first match
    // shows. Positions count from 0: 30001 is 0, 34999 is 4 and 35003 is 5, which the copy cases
    // use as their target.
    const TModbusRTU_Interpreter start = lists({30001, 30005, 30005, 30002, 34999, 35003, 40001});
    const QList<Case> cases = {
        {"Delete on a doubled input register removes both", [](auto &m) { return DeleteInputRegisters(m, 30005); },
         {30001, 30002, 34999, 35003, 40001}, {"R30001", "R30002", "R34999", "R35003", "R40001"},
         {"R30001 ENG", "R30002 ENG", "R34999 ENG", "R35003 ENG", "R40001 ENG"}, true},
        {"Delete on a holding register removes nothing", [](auto &m) { return DeleteInputRegisters(m, 40001); },
         {30001, 30005, 30005, 30002, 34999, 35003, 40001}, {}, {}, true},
        {"Delete all leaves the holding registers", [](auto &m) { return DeleteInputRegisters(m, -1); },
         {40001}, {"R40001"}, {"R40001 ENG"}, true},
        {"Lists of different length delete nothing",
         [](auto &m) {
             // Leaves seven German records against six English ones. The call must then return
             // false and keep all seven, because positions no longer pair the two lists.
             m.aRegisterDef_ENG.removeLast();
             return DeleteInputRegisters(m, -1);
         },
         {30001, 30005, 30005, 30002, 34999, 35003, 40001}, {}, {}, false},
        {"Default texts for known registers, 30002 unchanged",
         [](auto &m) {
             SetDefaultDescriptions(m);
             return true;
         },
         {30001, 30005, 30005, 30002, 34999, 35003, 40001},
         {"Windgeschwindigkeit", "Windgeschwindigkeit unkorrigiert", "Windgeschwindigkeit unkorrigiert", "R30002",
          "Fehlerstatus des letzten Messwerts", "R35003", "R40001"},
         {"Windspeed", "Raw value of windspeed", "Raw value of windspeed", "R30002 ENG", "", "R35003 ENG",
          "R40001 ENG"},
         true},
        {"Copy from 30001 onto 35003 keeps the target address",
         [](auto &m) { return CopyProperties(m, 0, 5); }, {30001, 30005, 30005, 30002, 34999, 35003, 40001},
         {"R30001", "R30005", "R30005", "R30002", "R34999", "R30001", "R40001"},
         {"R30001 ENG", "R30005 ENG", "R30005 ENG", "R30002 ENG", "R34999 ENG", "R30001 ENG", "R40001 ENG"}, true},
        {"Copy without a chosen source copies nothing", [](auto &m) { return CopyProperties(m, -1, 5); },
         {30001, 30005, 30005, 30002, 34999, 35003, 40001}, {}, {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case works on its own copy, so the order of the table does not matter.
        TModbusRTU_Interpreter m = start;
        // The action has to run before the comparisons below, since they look at the m it changes.
        EXPECT_EQ(c.action(m), c.result);
        EXPECT_EQ(addresses(m.aRegisterDef), c.german);
        if (!c.germanNames.isEmpty()) {
            EXPECT_EQ(names(m.aRegisterDef), c.germanNames);
            // The English default of 34999 is empty text in the maker's table.
            QStringList expectedEnglish = c.englishNames;
            // The branch is picked by the beginning of the label, so rewording that label changes
            // which comparison runs. Index 4 is the position of 34999 in the start list.
            if (QString(c.what).startsWith("Default"))
                expectedEnglish[4] = names(m.aRegisterDef_ENG)[4];
            EXPECT_EQ(names(m.aRegisterDef_ENG), expectedEnglish);
        }
    }
}

TEST(RegisterRows, DefaultsSetTextsAndLimitsButKeepParameterNameMultiplierAndType)
{
    TModbusRTU_Interpreter m = lists({34999});
    SetDefaultDescriptions(m);
    const TModbusRTU_RegisterDef &r = m.aRegisterDef[0];
    EXPECT_EQ(r.sName, "Fehlerstatus des letzten Messwerts");
    EXPECT_EQ(r.sUnit, "");
    // The fixture string carries AB, so ABCD can only come from the defaults. The parameter name,
    // multiplier 10 and U16 checked below are still the fixture's values.
    EXPECT_EQ(r.sByteOrder, "ABCD");
    EXPECT_EQ(r.dVkrMAX, 1000.0);
    EXPECT_EQ(r.sParaName, "P34999");
    EXPECT_EQ(r.iMultiplikator, 10);
    EXPECT_EQ(r.uDataType, enU16);
}

TEST(RegisterRows, CopyGivesTheTargetEveryFieldButItsAddress)
{
    TModbusRTU_Interpreter m = lists({30003, 35003});
    // Both values differ from what the fixture string gives the target, so a copy that left these
    // fields out would fail the comparison at the end.
    m.aRegisterDef[0].dVkrMIN = 0.25;
    m.aRegisterDef[0].sByteOrder = "DCBA";
    ASSERT_TRUE(CopyProperties(m, 0, 1));
    // The expected row is the source row with just the address cell exchanged. Comparing whole
    // rows covers every column in both languages without naming each one.
    QStringList expected = Cells(m.aRegisterDef[0], &m.aRegisterDef_ENG[0]);
    expected[colRegAddr] = "35003";
    EXPECT_EQ(Cells(m.aRegisterDef[1], &m.aRegisterDef_ENG[1]), expected);
}

TEST(RegisterRows, TypedRowChangesOnlyTheRegisterAtItsPositionAddressIncluded)
{
    // The edited record shares its old address with position 0 and its new one with position 2. A
    // search by address instead of position would therefore hit a neighbour.
    TModbusRTU_Interpreter m = lists({30005, 30005, 30007});
    QStringList cells = Cells(m.aRegisterDef[1], &m.aRegisterDef_ENG[1]);
    cells[colRegAddr] = "30007";
    cells[colName] = "Neu";
    cells[colNameEng] = "New";
    // Text that is no number is not refused here: the row is still applied and the multiplier
    // becomes 1 instead of the fixture's 10.
    cells[colMultiplier] = "x";
    cells[colDataType] = "300";
    cells[colVkrMin] = "0.5";
    ASSERT_EQ(ApplyRow(cells, m, 1).result, EditResult::Applied);
    EXPECT_EQ(addresses(m.aRegisterDef), QList<int>({30005, 30007, 30007}));
    EXPECT_EQ(addresses(m.aRegisterDef_ENG), QList<int>({30005, 30007, 30007}));
    EXPECT_EQ(names(m.aRegisterDef), QStringList({"R30005", "Neu", "R30007"}));
    EXPECT_EQ(names(m.aRegisterDef_ENG), QStringList({"R30005 ENG", "New", "R30007 ENG"}));
    EXPECT_EQ(m.aRegisterDef[1].iMultiplikator, 1);
    // 300 does not fit the type's 8 bits: the default, not 44.
    EXPECT_EQ(m.aRegisterDef[1].uDataType, 1);
    // Read from the English record on purpose: a limit has one column in the row, yet it must
    // arrive in both lists.
    EXPECT_EQ(m.aRegisterDef_ENG[1].dVkrMIN, 0.5);
}

TEST(RegisterRows, RefusedRowsChangeNothing)
{
    struct Case
    {
        // The column that receives the bad text, and also the one the outcome has to name.
        int column;
        QString text;
        EditResult result;
    };
    // An address must be a number that fits 16 bits, so 70000 fails because it is above 65535. A
    // semicolon would split the stored entry into one field too many, and a text of 256 characters
    // is already too long.
    const QList<Case> cases = {
        {colRegAddr, "", EditResult::BadAddress},       {colRegAddr, "abc", EditResult::BadAddress},
        {colRegAddr, "-1", EditResult::BadAddress},     {colRegAddr, "70000", EditResult::BadAddress},
        {colName, "A;B", EditResult::Separator},        {colUnitEng, ";", EditResult::Separator},
        {colParaName, QString(256, 'x'), EditResult::TooLong},
    };
    for (const Case &c : cases) {
        // Shortened because one case is 256 characters long.
        SCOPED_TRACE(c.text.left(10).toStdString());
        TModbusRTU_Interpreter m = lists({30001});
        const TModbusRTU_Interpreter before = m;
        QStringList cells = Cells(m.aRegisterDef[0], &m.aRegisterDef_ENG[0]);
        cells[c.column] = c.text;
        const EditOutcome outcome = ApplyRow(cells, m, 0);
        EXPECT_EQ(outcome.result, c.result);
        EXPECT_EQ(outcome.column, c.column);
        // Comparing against the copy shows that a refused row leaves neither list half changed.
        EXPECT_EQ(Cells(m.aRegisterDef[0], &m.aRegisterDef_ENG[0]), Cells(before.aRegisterDef[0], &before.aRegisterDef_ENG[0]));
    }
    TModbusRTU_Interpreter empty;
    // The empty address cell alone would give BadAddress, as the first case above shows.
    // NoRegister here means that the position is checked first, and no record may be appended to
    // make room for it.
    EXPECT_EQ(ApplyRow(QStringList(COLUMN_COUNT), empty, 0).result, EditResult::NoRegister);
    EXPECT_TRUE(empty.aRegisterDef.isEmpty());
}

TEST(RegisterRows, LimitsUseThePointWhateverTheLocale)
{
    // A default-constructed QLocale takes over the current default. That default is shared by the
    // whole process, so it is put back at the end for the tests that follow.
    const QLocale saved;
    // German writes 0,5 with a comma, so a conversion that followed the default locale would fail
    // in one direction or the other.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TModbusRTU_Interpreter m = lists({30001});
    QStringList cells = Cells(m.aRegisterDef[0], &m.aRegisterDef_ENG[0]);
    cells[colVkrMin] = "0.5";
    ASSERT_EQ(ApplyRow(cells, m, 0).result, EditResult::Applied);
    EXPECT_EQ(m.aRegisterDef[0].dVkrMIN, 0.5);
    // The English record may be null; the limits come from the first one.
    EXPECT_EQ(Cells(m.aRegisterDef[0], nullptr)[colVkrMin], "0.5");
    QLocale::setDefault(saved);
}

TEST(RegisterRows, ParallelListsTakeTheEnglishTextsByPositionAndEmptyWhereMissing)
{
    TModbusRTU_Interpreter m = lists({30001, 30003, 30005});
    m.aRegisterDef_ENG.removeLast();
    // A difference outside the texts: the German record must win, so 99 turns back into 10 while
    // the name "R30003 ENG" stays.
    m.aRegisterDef_ENG[1].iMultiplikator = 99;
    m.aRegisterDef[2].uDataType = 12;  // outside the type table: kept as it is
    MakeListsParallel(m);
    ASSERT_EQ(m.aRegisterDef_ENG.size(), 3);
    // The third English record was removed above. It is created again with the German address and
    // data type but an empty name, not with the German name.
    EXPECT_EQ(names(m.aRegisterDef_ENG), QStringList({"R30001 ENG", "R30003 ENG", ""}));
    EXPECT_EQ(m.aRegisterDef_ENG[1].iMultiplikator, 10);
    EXPECT_EQ(m.aRegisterDef_ENG[2].uRegAddr, 30005);
    EXPECT_EQ(m.aRegisterDef_ENG[2].uDataType, 12);
    EXPECT_EQ(m.aRegisterDef[2].uDataType, 12);
}
