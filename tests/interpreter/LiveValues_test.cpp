/*
 * Checks the way from settings to decoded live values without port or thread:
 * InitDefaultCmd4InstValues makes the request, BuildInstValueTable turns the configured entries
 * into records, and GetInstValFromString fills these from an answer. For Modbus the first call
 * also writes the entries that the second one reads, so their order matters. The records live on
 * between answers, which lets the tests show what an empty or failed answer leaves alone.
 */
#include "interpreter/LiveValues.h"

#include "core/ErrorCodes.h"
#include "core/FieldCodecs.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

QString Entry(const char *name, const char *type, QChar sep = QLatin1Char('.'), const char *reg = "")
{
    TInstValueEntryFields f;
    f.sBezeichnerStr = QString::fromLatin1(name);
    f.sFormatTypeStr = QString::fromLatin1(type);
    f.cDezimalTrennzeichen = sep;
    f.sModbusRegAddr = QString::fromLatin1(reg);
    QString e;
    SetFormatEntries2String(e, f);
    return e;
}

// The name follows from the address, 30001 giving "R30001". The byte order is left unset because
// the tests here put decoded values in directly or look at the request only.
TModbusRTU_RegisterDef Def(uint16_t addr, uint8_t type, int32_t mult = 1)
{
    TModbusRTU_RegisterDef d;
    d.uRegAddr = addr;
    d.sName = QStringLiteral("R%1").arg(addr);
    d.uDataType = type;
    d.iMultiplikator = mult;
    return d;
}

// Both ';' and the blank separate fields here, so a blank after a ';' makes a run of two
// separators. multipleAsOne decides whether such a run counts as one.
TInterpreterSettings Telegram(bool multipleAsOne)
{
    TInterpreterSettings s;
    s.sInterpreter = QStringLiteral("VAREK");
    s.cTrennzeichenTele = QLatin1Char(';');
    s.cTrennzeichenTele2 = QLatin1Char(' ');
    s.bMultipleSepCharAsOne = multipleAsOne;
    s.aConfigInstValues = {Entry("a", "float"), Entry("b", "int"), Entry("c", "text")};
    return s;
}

// Reads the register numbers back out of the packed entries, in table order, so that a test can
// compare them as plain numbers.
std::vector<uint16_t> EntryRegisters(const TInterpreterSettings &s)
{
    std::vector<uint16_t> regs;
    for (const QString &e : s.aConfigInstValues) {
        TInstValueEntryFields f;
        GetFormatEntries(e, f);
        regs.push_back(uint16_t(f.sModbusRegAddr.toInt()));
    }
    return regs;
}

}  // namespace

TEST(LiveValues, TelegramFieldsReachTheirRecords)
{
    struct Case {
        bool multipleAsOne;
        const char *telegram;
        double f;
        bool fValid;
        int64_t i;
        bool iValid;
        const char *text;
    };
    // The leading blank in " 12.5;  7;ok" is passed over in both modes. With runs merged, ";  " is
    // one gap and 7 is the second field; without, the second and third fields are the empty ones
    // between the separators. Surplus fields are ignored, and "4x" is no number although it starts
    // with one.
    const Case cases[] = {
        {true, " 12.5;  7;ok", 12.5, true, 7, true, "ok"},
        // Without merging the runs, the fields after 12.5 are empty: an empty int is invalid.
        {false, " 12.5;  7;ok", 12.5, true, STR_TO_INT_DEF_VALUE, false, ""},
        {true, "+012.3;-4;x;more;fields", 12.3, true, -4, true, "x"},
        {true, "abc;4x;y", STR_TO_FLOAT_DEF_VALUE, false, STR_TO_INT_DEF_VALUE, false, "y"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.telegram);
        const TInterpreterSettings s = Telegram(c.multipleAsOne);
        QList<TInstMeasVal> v;
        // Has to come before the decoding: it makes the one record per entry that
        // GetInstValFromString fills by position.
        BuildInstValueTable(s, v);
        bool ran = false;
        // A field that cannot be read makes only its own record invalid; the call still returns 0
        // and sets ran.
        EXPECT_EQ(GetInstValFromString(QByteArray(c.telegram), s, v, ran), 0);
        EXPECT_TRUE(ran);
        ASSERT_EQ(v.size(), 3);
        EXPECT_DOUBLE_EQ(v[0].dVal, c.f);
        EXPECT_EQ(v[0].bValid, c.fValid);
        EXPECT_EQ(v[1].iVal, c.i);
        EXPECT_EQ(v[1].bValid, c.iValid);
        EXPECT_EQ(v[2].sText, QString::fromLatin1(c.text));
        // A text record is valid even when its field is empty, as in the second case.
        EXPECT_TRUE(v[2].bValid);
    }
}

TEST(LiveValues, EmptyTelegramChangesNothingAndFailureKeepsValues)
{
    TInterpreterSettings s = Telegram(true);
    QList<TInstMeasVal> v;
    BuildInstValueTable(s, v);
    bool ran = false;
    ASSERT_EQ(GetInstValFromString("1.5;2;t", s, v, ran), 0);
    // Separators alone hold no field, which is an error. ran is still true from the call before,
    // so the failing call has to clear it, and the 1.5 read earlier must survive.
    EXPECT_EQ(GetInstValFromString(" ;; ", s, v, ran), ERROR_INTERPRETER_DECODE_INST_VAL_DATA);
    EXPECT_FALSE(ran);
    EXPECT_DOUBLE_EQ(v[0].dVal, 1.5);
    // Clears the valid flags only; the values themselves stay in the records.
    MarkInstValuesAsInvalid(v);
    for (const TInstMeasVal &r : v)
        EXPECT_FALSE(r.bValid);
    EXPECT_EQ(v[2].sText, QStringLiteral("t"));
}

TEST(LiveValues, FloatUsesTheEntrysDecimalSeparatorAndHexFieldsConvert)
{
    TInterpreterSettings s = Telegram(true);
    s.aConfigInstValues = {Entry("a", "float", QLatin1Char(',')), Entry("b", "float", QLatin1Char(',')),
                           Entry("h", "int(hex)"), Entry("g", "int(hex)")};
    QList<TInstMeasVal> v;
    BuildInstValueTable(s, v);
    bool ran = false;
    // With ',' as separator "12,5" is read and "12.5" is refused. 00FF gives 255 even without a
    // prefix, and "zz" has no hex digit.
    GetInstValFromString("12,5;12.5;00FF;zz", s, v, ran);
    EXPECT_DOUBLE_EQ(v[0].dVal, 12.5);
    EXPECT_FALSE(v[1].bValid);
    EXPECT_EQ(v[2].iVal, 255);
    EXPECT_TRUE(v[2].bValid);
    EXPECT_FALSE(v[3].bValid);
}

TEST(LiveValues, MakersCommandCarriesANumericTelegramNumberOnly)
{
    TInterpreterSettings s;
    s.sInterpreter = QStringLiteral("VAREK");
    s.sCmdMomentanwerte = QStringLiteral("TR");
    // A telegram number is appended only if all of it is numeric, so "x5" is dropped whole and its
    // 5 is not picked out.
    for (const auto &[nr, cmd] : {std::pair{"5", "TR5"}, std::pair{"x5", "TR"}, std::pair{"", "TR"}}) {
        s.sTeleNrMomentanwerte = QString::fromLatin1(nr);
        TReaderCmd c;
        InitDefaultCmd4InstValues(s, c);
        EXPECT_EQ(c.sCmd, QString::fromLatin1(cmd));
    }
}

TEST(LiveValues, ModbusPollRangeGivesEntriesAndRequest)
{
    struct Case {
        const char *protocol;
        int32_t start, end;
        std::vector<TModbusRTU_RegisterDef> defs;
        std::vector<uint16_t> entries;
        uint16_t count;
    };
    const std::vector<TModbusRTU_RegisterDef> floats = {Def(30001, enMB_FLOAT), Def(30003, enMB_FLOAT),
                                                        Def(30005, enU16)};
    // The count is end register plus the size of its type in registers, minus start. For the U16
    // at 30005 that is 30005 + 1 - 30001 = 5, for a single float 30001 + 2 - 30001 = 2, and for
    // the U64 at 40003 it is 40003 + 4 - 40001 = 6.
    const Case cases[] = {
        {"MODBUS RTU", 30001, 30005, floats, {30001, 30003, 30005}, 5},
        {"MODBUS OVER TCP/IP", 30001, 30005, floats, {30001, 30003, 30005}, 5},
        {"MODBUS RTU", 30001, 30001, {Def(30001, enMB_FLOAT)}, {30001}, 2},
        {"MODBUS OVER TCP/IP", 30001, 30001, {Def(30001, enMB_FLOAT)}, {30001}, 2},
        // The end register counts with all its registers, so the U64 is decoded whole.
        {"MODBUS RTU", 40001, 40003, {Def(40001, enU32), Def(40003, enU64)}, {40001, 40003}, 6},
        {"MODBUS OVER TCP/IP", 40001, 40003, {Def(40001, enU32), Def(40003, enU64)}, {40001, 40003}, 6},
        // A one-byte end register is still requested.
        {"MODBUS RTU", 30001, 30002, {Def(30001, enU16), Def(30002, enU8)}, {30001, 30002}, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.protocol) + " " + std::to_string(c.start) + "-" + std::to_string(c.end));
        TInterpreterSettings s;
        s.sInterpreter = QString::fromLatin1(c.protocol);
        s.ModbusRTU.iSlaveAddress = 1;
        s.ModbusRTU.iPollStartAddress = c.start;
        s.ModbusRTU.iPollEndAddress = c.end;
        s.ModbusRTU.aRegisterDef = QList<TModbusRTU_RegisterDef>(c.defs.begin(), c.defs.end());
        TReaderCmd cmd;
        // Besides building the request this fills s.aConfigInstValues with one entry per polled
        // definition, which is why s is not const and is read back right after.
        InitDefaultCmd4InstValues(s, cmd);
        EXPECT_EQ(EntryRegisters(s), c.entries);
        uint16_t tid, pid, reg, cnt;
        uint8_t slave, uid, fc;
        QString data;
        // The two protocols pack their command text differently, so each needs its own function to
        // take it apart. The extra fields of the TCP form are not checked.
        if (s.sInterpreter == QLatin1String("MODBUS RTU"))
            GetModbusEntries(cmd.sCmd, slave, fc, reg, cnt, data);
        else
            GetModbusMBAPEntries(cmd.sCmd, tid, pid, uid, fc, reg, cnt, data);
        // Function code 4 is used for starts at 30001 and at 40001 alike, and the command text
        // carries the full register number with no offset taken off.
        EXPECT_EQ(fc, 4);
        EXPECT_EQ(reg, c.start);
        EXPECT_EQ(cnt, c.count);
    }
}

TEST(LiveValues, StatusRegisterIsHexAndBecomesTheStatusRow)
{
    TInterpreterSettings s;
    s.sInterpreter = QStringLiteral("MODBUS RTU");
    s.ModbusRTU.iPollStartAddress = 30001;
    s.ModbusRTU.iPollEndAddress = 30003;
    // The last polled register is also the status register. It is defined as an unsigned number,
    // but its entry must come out as hex, in row 1 counted from 0.
    s.ModbusRTU.iRegAddrSensorstatus = 30003;
    s.ModbusRTU.aRegisterDef = {Def(30001, enU32), Def(30003, enU32)};
    s.aConfigSensorStatus = {TStatusConfig{}};
    TReaderCmd cmd;
    InitDefaultCmd4InstValues(s, cmd);
    QList<TInstMeasVal> v;
    BuildInstValueTable(s, v);
    ASSERT_EQ(v.size(), 2);
    EXPECT_EQ(v[1].bType, enINT_HEX);
    EXPECT_EQ(InstValStatusRow(s), 1);
}

TEST(LiveValues, ModbusValuesComeFromTheDecodedDefinitions)
{
    struct Case {
        uint8_t type;
        int32_t mult;
        const char *format;
        double dVal;
        int64_t iVal;
        bool valid;
    };
    // Values are divided by the multiplier: 215.0 / 10 = 21.5. Whole numbers stay whole and lose
    // their remainder towards zero, so -7 / 2 gives -3 and 13 / 2 gives 6.
    const Case cases[] = {
        {enMB_FLOAT, 10, "float", 21.5, 0, true},
        {enMB_FLOAT, 0, "float", 215.0, 0, true},  // a multiplier of 0 scales by 1
        {enS64, 2, "int(hex)", 0, -3, true},
        {enU64, 2, "int", 0, 6, true},
        {enMB_DOUBLE, 1, "float", 2.25, 0, true},
        {0, 1, "float", 0, 0, false},  // a definition without type is invalid
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.type) * 100 + c.mult);
        TInterpreterSettings s;
        s.sInterpreter = QStringLiteral("MODBUS RTU");
        TModbusRTU_RegisterDef d = Def(30001, c.type, c.mult);
        // All four value fields are filled with different numbers in every case, so reading the
        // wrong one for a type shows up as a wrong result.
        d.F32_Val = 215.0f;
        d.S64_Val = -7;
        d.U64_Val = 13;
        d.F64_Val = 2.25;
        s.ModbusRTU.aRegisterDef = {d};
        s.aConfigInstValues = {Entry("v", c.format, QLatin1Char('.'), "30001"), Entry("w", "float", QLatin1Char('.'), "30009")};
        QList<TInstMeasVal> v;
        BuildInstValueTable(s, v);
        // Starts from the opposite of the expected flag, so the call has to set it and cannot pass
        // by leaving it alone.
        v[0].bValid = !c.valid;
        bool ran = false;
        // The text "x" plays no part in the result: for Modbus the numbers come from the
        // definitions, matched to the entries by register number.
        GetInstValFromString("x", s, v, ran);
        EXPECT_TRUE(ran);
        EXPECT_EQ(v[0].bValid, c.valid);
        if (c.format == std::string("float"))
            EXPECT_DOUBLE_EQ(v[0].dVal, c.dVal);
        else
            EXPECT_EQ(v[0].iVal, c.iVal);
        EXPECT_FALSE(v[1].bValid);  // no definition
        EXPECT_EQ(v[0].bSigned, c.type != enU64);
    }
}

TEST(LiveValues, HumidityProbeAnswerFillsOneValuePerTerminatedField)
{
    TInterpreterSettings s;
    s.sInterpreter = QLatin1String(aINTERPRETER_STRING_TYPES[size_t(enROTRONIC_HYGRO_CLIP_2_INTERPRETER)]);
    s.aConfigInstValues = {Entry("rF", "float"), Entry("T", "float"), Entry("n", "int")};
    QList<TInstMeasVal> v;
    BuildInstValueTable(s, v);
    bool ran = false;
    // Unlike a telegram of separators only, an empty answer is no error here.
    EXPECT_EQ(GetInstValFromString(QByteArray(), s, v, ran), 0);
    EXPECT_FALSE(ran);  // no answer: the values stay as they are
    // The ';' ends a field and does not merely part two of them, so the 7 may be cut short and is
    // left out.
    ASSERT_EQ(GetInstValFromString("45.25;+21.5;7", s, v, ran), 0);
    EXPECT_TRUE(ran);
    EXPECT_DOUBLE_EQ(v[0].dVal, 45.25);
    EXPECT_DOUBLE_EQ(v[1].dVal, 21.5);
    EXPECT_TRUE(v[1].bValid);
    EXPECT_FALSE(v[2].bValid);  // a field without its ";" is not taken
    // An unreadable first field does not stop the ones behind it, and with its ';' the third value
    // is now taken.
    ASSERT_EQ(GetInstValFromString("x;20.0;8;", s, v, ran), 0);
    EXPECT_FALSE(v[0].bValid);
    EXPECT_DOUBLE_EQ(v[1].dVal, 20.0);
    EXPECT_EQ(v[2].iVal, 8);
    EXPECT_TRUE(v[2].bValid);
}
