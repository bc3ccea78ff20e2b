/*
 * Runs the converters between text fields and typed values through tables of inputs: numbers
 * first, then the semicolon-separated entries built from them, then name splitting, escapes and
 * script arguments. A field counts only once its closing ";" is there, which explains many of the
 * expected results. Output variables are often preloaded with marker values to show whether a
 * reader clears, keeps or overwrites them. Entry readers and writers are paired, with the literal
 * text checked in between, so that matching mistakes in both cannot cancel out. Number checks that
 * could depend on the locale run inside ForCAndGermanLocale.
 */
#include "core/FieldCodecs.h"

#include "core/ErrorCodes.h"
#include "support/Locales.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>

// ---- Numbers ----

TEST(FieldCodecs, DecimalIntegersParseAsAFullMatchInAnyLocale)
{
    // -1 is passed as the default, so it is the expected result wherever the text must be refused.
    struct Case { const char *text; int32_t expected; };
    // A leading blank and a sign are accepted, a trailing blank is not. Numbers just outside 32
    // bits give the default instead of wrapping: 2147483647 is read, 2147483648 yields -1.
    const Case cases[] = {
        {"12", 12},           {" 12", 12},          {"+12", 12},         {"-12", -12},
        {"007", 7},           {"2147483647", 2147483647}, {"-2147483648", INT32_MIN},
        {"12 ", -1},          {"1 2", -1},          {"1.5", -1},         {"1,5", -1},
        {"", -1},             {" ", -1},            {"-", -1},           {"+", -1},
        {"- 1", -1},          {"0x10", -1},         {"$10", -1},         {"2147483648", -1},
        {"-2147483649", -1},  {"12abc", -1},        {"\xEF\xBC\x91", -1},  // fullwidth digit one
    };
    ForCAndGermanLocale([&](const char *locale) {
        // Decodes as UTF-8 because of the last row, whose three bytes must become one character;
        // Latin-1 would make three unrelated ones.
        for (const Case &c : cases)
            EXPECT_EQ(StrToIntDef(QString::fromUtf8(c.text), -1), c.expected)
                << locale << " '" << c.text << "'";
    });
    // The lowest 64-bit value is still a valid number; the next line goes one past the highest and
    // gets the default 0.
    EXPECT_EQ(StrToInt64Def(QStringLiteral("-9223372036854775808"), 0), INT64_MIN);
    EXPECT_EQ(StrToInt64Def(QStringLiteral("9223372036854775808"), 0), 0);
    // The 64-bit failure marker is itself readable text, so a result equal to it is ambiguous for
    // callers that pass it as the default. CheckIntArg, tested at the end, refuses this number.
    EXPECT_EQ(StrToInt64Def(QStringLiteral("-99999999999"), 0), STR_TO_INT64_DEF_VALUE);
}

// A comma is refused rather than taken as a decimal sign, even under a German locale, so stored
// values read the same on any machine.
TEST(FieldCodecs, DecimalFloatsUseAPointWhateverTheLocale)
{
    struct Case { const char *text; double expected; };
    const double bad = STR_TO_FLOAT_DEF_VALUE;
    // Compared exactly, so the parser must return the double nearest to the text. Digits may be
    // missing on one side of the point (".5", "5.") but not on both. An exponent without digits,
    // "inf", "nan" and the out-of-range "1e400" all give the default.
    const Case cases[] = {
        {"0.5", 0.5},   {"-40", -40},   {"+2.25", 2.25},  {" 1.5", 1.5},   {".5", 0.5},
        {"5.", 5},      {"1E3", 1000},  {"-1.5e-2", -0.015}, {"-999999999", -999999999},
        {"1,5", bad},   {"1.5 ", bad},  {"", bad},        {".", bad},      {"1e", bad},
        {"inf", bad},   {"nan", bad},   {"1e400", bad},   {"0x10", bad},   {"1.000,5", bad},
        {"--1", bad},   {"1.2.3", bad},
    };
    ForCAndGermanLocale([&](const char *locale) {
        for (const Case &c : cases)
            EXPECT_EQ(StrToFloatDef(QString::fromLatin1(c.text), bad), c.expected)
                << locale << " '" << c.text << "'";
    });
}

// Stricter than the decimal reader: no sign, no prefix and no leading blank. The limit applies to
// the value, not to the number of digits: "000000001" has nine digits and gives 1, while
// "100000000" needs 33 bits and gives the default 7.
TEST(FieldCodecs, HexadecimalFieldsTakeDigitsOnlyUpTo32Bits)
{
    struct Case { const char *text; uint32_t expected; };
    const Case cases[] = {
        {"AFC9", 0xAFC9}, {"afc9", 0xAFC9}, {"0", 0},           {"FFFFFFFF", 0xFFFFFFFF},
        {"000000001", 1}, {"100000000", 7}, {"", 7},            {"$10", 7},
        {"0x10", 7},      {"-1", 7},        {" 1", 7},          {"1 ", 7},   {"G", 7},
    };
    for (const Case &c : cases)
        EXPECT_EQ(HexStrToIntDef(QString::fromLatin1(c.text), 7), c.expected) << c.text;
}

// The form switches with magnitude: 1e14 still fits in 15 digits and is written out, 1e15 would
// need 16 and becomes "1E15". At the small end 0.00001 is written out and 1.5e-6 is not. The
// exponent has no plus sign and no padding.
TEST(FieldCodecs, FloatsAreWrittenInGeneralFormWithFifteenDigits)
{
    struct Case { double value; const char *expected; };
    const Case cases[] = {
        {-40, "-40"},          {0.5, "0.5"},           {-999999999, "-999999999"},
        {0, "0"},              {0.1, "0.1"},           {1.0 / 3, "0.333333333333333"},
        {123.456, "123.456"},  {1e14, "100000000000000"}, {1e15, "1E15"},
        {-2.5e20, "-2.5E20"},  {0.00001, "0.00001"},   {1.5e-6, "1.5E-6"},
    };
    ForCAndGermanLocale([&](const char *locale) {
        for (const Case &c : cases) {
            const QString text = FloatToStrGeneral(c.value);
            // The default 12345 matches no row, so unreadable output fails here. The tolerance
            // scales with the value: for 1/3 it is about 3e-15, while the cut digits cost about
            // 3e-16. For 0 it is 0.
            EXPECT_EQ(text, QLatin1String(c.expected)) << locale;
            // 15 digits give the value back to within the last digit.
            EXPECT_NEAR(StrToFloatDef(text, 12345), c.value, std::abs(c.value) * 1e-14)
                << locale << " " << c.expected;
        }
    });
}

// ---- Register definition entries ----

TEST(FieldCodecs, RegisterEntryWithTheWrongFieldCountIsReadAndReported)
{
    struct Case {
        const char *entry;
        const char *byteOrder;
        const char *vkrMax;
        const char *errorWord;  // nullptr: no error text
    };
    // A complete entry has twelve fields, with sByteOrder seventh and sVkrMAX twelfth. The first
    // row has eleven, so "5" lands in sByteOrder and sVkrMAX is never reached. "extra;" counts as
    // a thirteenth field, but "trailing" has no closing ";" and is not counted.
    const Case cases[] = {
        // sType missing: every later field shifts one to the left.
        {"30001;N;P;U;10;ABCD;5;7;1;-40;0.5;", "5", "keep", "zu wenig"},
        {"30001;N;P;U;10;U16;AB;5;7;1;-40;0.5;extra;", "AB", "0.5", "zu viele"},
        {"30001;N;P;U;10;U16;AB;5;7;1;-40;0.5;trailing", "AB", "0.5", nullptr},
        {"30001;N;", "", "keep", "zu wenig"},
        {"", "", "keep", "zu wenig"},
    };
    for (const Case &c : cases) {
        const QString entry = QString::fromLatin1(c.entry);
        // "keep" marks fields that a short entry leaves alone, "stale" those that must be
        // overwritten or emptied.
        TModbusRTU_RegisterDefFields f;
        f.sParaName = QStringLiteral("keep");
        f.sVkrMIN = QStringLiteral("keep");
        f.sVkrMAX = QStringLiteral("keep");
        f.sByteOrder = QStringLiteral("stale");
        f.sType = QStringLiteral("stale");
        QString error = QStringLiteral("stale");
        // A wrong field count still returns 0 and is reported through the error text alone; just
        // the empty entry also returns a code. Callers must look at both.
        EXPECT_EQ(GetModbusRTUFormatEntries(entry, f, error), entry.isEmpty() ? ERROR_FORMAT_STRING_TO_SHORT : 0)
            << c.entry;
        EXPECT_EQ(f.sByteOrder, QLatin1String(c.byteOrder)) << c.entry;
        EXPECT_EQ(f.sVkrMAX, QLatin1String(c.vkrMax)) << c.entry;
        if (c.errorWord)
            EXPECT_EQ(error, QStringLiteral("Formatstring: ") + entry + QStringLiteral(" enthaelt ")
                                 + QLatin1String(c.errorWord) + QStringLiteral(" Elemente!\r\n"));
        else
            EXPECT_TRUE(error.isEmpty()) << c.entry;
    }
}

TEST(FieldCodecs, LongFieldsAreCutAt255Characters)
{
    // A character outside the Basic Multilingual Plane at the limit is not split.
    const QString edge = QString(254, u'a') + QString::fromUcs4(U"\U0001F600") + QStringLiteral("b");
    TCmdEntryFields cmd;
    GetCmdFormatEntries(edge + u';', cmd);
    // The limit counts UTF-16 units. The emoji takes units 255 and 256, so a plain cut at 255
    // would leave half a surrogate pair; the whole character goes and 254 letters remain.
    EXPECT_EQ(cmd.sBefehl, QString(254, u'a'));
}

// ---- Live-value format entries ----

TEST(FieldCodecs, InstantValueEntrySurvivesTheRoundTrip)
{
    // Filled by position, in the same order as the fields of the text. The "$$" inside the name
    // and the comma used as separator character pass through unchanged, since the entry is split
    // at ";" alone.
    TInstValueEntryFields f{QStringLiteral("WG$$Windgeschw.$$v"), QStringLiteral("[m/s]"),
                            QStringLiteral("float"), u',', QStringLiteral("30003"),
                            QStringLiteral("ABCD"), QStringLiteral("3"), QStringLiteral("1"),
                            QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("1"),
                            QStringLiteral("-40"), QStringLiteral("0.5"), QStringLiteral("1")};
    QString entry;
    EXPECT_EQ(SetFormatEntries2String(entry, f), 0);
    // Fixes the stored format itself. If writer and reader swapped the same two fields, the round
    // trip below would still succeed, but this line would not.
    EXPECT_EQ(entry, QStringLiteral("WG$$Windgeschw.$$v;[m/s];float;,;30003;ABCD;3;1;2;4;1;-40;0.5;1;"));

    TInstValueEntryFields back;
    EXPECT_EQ(GetFormatEntries(entry, back), 0);
    EXPECT_EQ(back.sBezeichnerStr, f.sBezeichnerStr);
    EXPECT_EQ(back.sPreText, f.sPreText);
    EXPECT_EQ(back.sFormatTypeStr, f.sFormatTypeStr);
    EXPECT_EQ(back.cDezimalTrennzeichen, u',');
    EXPECT_EQ(back.sModbusRegAddr, f.sModbusRegAddr);
    EXPECT_EQ(back.sModbusByteOrder, f.sModbusByteOrder);
    EXPECT_EQ(back.sPreDotDigits, f.sPreDotDigits);
    EXPECT_EQ(back.sPostDotDigits, f.sPostDotDigits);
    EXPECT_EQ(back.sTx83_TypeID, f.sTx83_TypeID);
    EXPECT_EQ(back.sTx83_UnitID, f.sTx83_UnitID);
    EXPECT_EQ(back.sVkrAdd2Archive, f.sVkrAdd2Archive);
    EXPECT_EQ(back.sVkrMIN, f.sVkrMIN);
    EXPECT_EQ(back.sVkrMAX, f.sVkrMAX);
    EXPECT_EQ(back.sVkrEnabled, f.sVkrEnabled);
}

TEST(FieldCodecs, ShortInstantValueEntryEmptiesSomeFieldsAndKeepsOthers)
{
    // Builds a fresh struct on every call, so the second half of the test does not see what the
    // first half wrote.
    auto prefilled = [] {
        TInstValueEntryFields f;
        for (QString *s : {&f.sBezeichnerStr, &f.sPreText, &f.sFormatTypeStr, &f.sModbusRegAddr,
                           &f.sModbusByteOrder, &f.sPreDotDigits, &f.sPostDotDigits, &f.sTx83_TypeID,
                           &f.sTx83_UnitID, &f.sVkrAdd2Archive, &f.sVkrMIN, &f.sVkrMAX, &f.sVkrEnabled})
            *s = QStringLiteral("old");
        f.cDezimalTrennzeichen = u'.';
        return f;
    };

    TInstValueEntryFields f = prefilled();
    // Four fields are closed, the fourth of them empty. "after" would be the fifth,
    // sModbusRegAddr, but lacks its ";" and is discarded.
    EXPECT_EQ(GetFormatEntries(QStringLiteral("Druck;[hPa];float;;after"), f), 0);
    EXPECT_EQ(f.sBezeichnerStr, QStringLiteral("Druck"));
    EXPECT_EQ(f.sFormatTypeStr, QStringLiteral("float"));
    EXPECT_EQ(f.cDezimalTrennzeichen, u'.');  // an empty separator field keeps the one passed in
    for (const QString *s : {&f.sModbusRegAddr, &f.sPreDotDigits, &f.sPostDotDigits, &f.sTx83_TypeID,
                             &f.sTx83_UnitID, &f.sVkrAdd2Archive})
        EXPECT_TRUE(s->isEmpty());
    // These four keep their old content when the entry ends early, unlike the group above. A
    // caller that reuses a struct must preset them, or values from the previous entry remain.
    for (const QString *s : {&f.sModbusByteOrder, &f.sVkrMIN, &f.sVkrMAX, &f.sVkrEnabled})
        EXPECT_EQ(*s, QStringLiteral("old"));

    f = prefilled();
    // Failure does not leave the struct untouched: the name is emptied although an error is
    // returned.
    EXPECT_EQ(GetFormatEntries(QString(), f), ERROR_FORMAT_STRING_TO_SHORT);
    EXPECT_TRUE(f.sBezeichnerStr.isEmpty());
    EXPECT_EQ(f.sVkrEnabled, QStringLiteral("old"));
}

TEST(FieldCodecs, EntryWritersReportACutInsteadOfDroppingFieldsSilently)
{
    TInstValueEntryFields f;
    f.sBezeichnerStr = QString(241, u'x');  // 241 + 14 separators = 255: fits exactly
    f.cDezimalTrennzeichen = QChar();       // a missing separator writes an empty field
    QString entry;
    EXPECT_EQ(SetFormatEntries2String(entry, f), 0);
    EXPECT_EQ(entry.size(), 255);
    EXPECT_TRUE(entry.endsWith(QStringLiteral(";;;;;;;;;;;;;;")));

    // One more character makes 256, so the last separator is cut off and the error is returned,
    // with the shortened text still stored in entry.
    f.sVkrEnabled = QStringLiteral("1");
    EXPECT_EQ(SetFormatEntries2String(entry, f), ERROR_FORMAT_STRING_TO_SHORT);
    EXPECT_EQ(entry.size(), 255);

    f = TInstValueEntryFields{};
    f.sBezeichnerStr = QStringLiteral("T");
    // The third argument lowers the limit. "T" plus 14 separators is 15 characters, of which the
    // first 10 are kept.
    EXPECT_EQ(SetFormatEntries2String(entry, f, 10), ERROR_FORMAT_STRING_TO_SHORT);
    EXPECT_EQ(entry, QStringLiteral("T;;;;;;;;;"));

    TCmdEntryFields cmd;
    // A command entry has eight fields and so eight separators: 250 + 8 = 258 is too long, 247 + 8
    // = 255 just fits.
    cmd.sBeschreibungStr = QString(250, u'd');
    EXPECT_EQ(SetCmdFormatEntries2String(entry, cmd), ERROR_FORMAT_STRING_TO_SHORT);
    EXPECT_EQ(entry.size(), 255);
    cmd.sBeschreibungStr = QString(247, u'd');
    EXPECT_EQ(SetCmdFormatEntries2String(entry, cmd), 0);
}

// ---- Command entries ----

TEST(FieldCodecs, CommandEntryRoundTripAndShortEntries)
{
    const TCmdEntryFields f{QStringLiteral("BR"), QStringLiteral("Baudrate"), QStringLiteral("int"),
                            QStringLiteral("0"), QStringLiteral("7"), QStringLiteral("40003"),
                            QStringLiteral("2000"), QStringLiteral("1")};
    QString entry;
    EXPECT_EQ(SetCmdFormatEntries2String(entry, f), 0);
    EXPECT_EQ(entry, QStringLiteral("BR;Baudrate;int;0;7;40003;2000;1;"));

    TCmdEntryFields back;
    back.sExportableStr = QStringLiteral("stale");
    // Two of eight fields are enough for a result of 0, and the missing ones are emptied, so
    // nothing of an earlier command survives in a reused struct.
    EXPECT_EQ(GetCmdFormatEntries(QStringLiteral("ID;Bus-ID;"), back), 0);
    EXPECT_EQ(back.sBefehl, QStringLiteral("ID"));
    EXPECT_EQ(back.sBeschreibungStr, QStringLiteral("Bus-ID"));
    EXPECT_TRUE(back.sExportableStr.isEmpty());

    EXPECT_EQ(GetCmdFormatEntries(entry, back), 0);
    EXPECT_EQ(back.sTotalTimeoutStr, QStringLiteral("2000"));
    EXPECT_EQ(back.sExportableStr, QStringLiteral("1"));

    EXPECT_EQ(GetCmdFormatEntries(QString(), back), ERROR_FORMAT_STRING_TO_SHORT);
    EXPECT_TRUE(back.sBefehl.isEmpty());
}

// ---- Modbus request strings ----

TEST(FieldCodecs, ModbusRequestStringsAreReadWithTheirDefaults)
{
    struct Case {
        const char *text;
        int32_t result;
        uint8_t slave, fct;
        uint16_t addr, cnt;
        const char *data;
    };
    // Fields are hexadecimal, in the order slave, address, function, count, data; the function's
    // arguments put fct before addr. A field that is missing or does not convert gives 255 or
    // 65535. A number that fits 32 bits but not its target loses the high bits: "103" becomes
    // function 3. An expected 255 can thus come from a real FF or from a failed field.
    const Case cases[] = {
        {"00;AFC9;03;04;;", 0, 0, 3, 0xAFC9, 4, ""},
        {"01;0064;10;0002;00010002;ignored;", 0, 1, 16, 100, 2, "00010002"},
        {"01;0064;10;0002;00010002", 0, 1, 16, 100, 2, ""},  // data without its ";" is lost
        {"01;0064", 0, 1, 255, 65535, 65535, ""},
        {"", ERROR_FORMAT_STRING_TO_SHORT, 255, 255, 65535, 65535, ""},
        {"1FF;1FFFF;103;FFFFFFFF;;", 0, 0xFF, 0x03, 0xFFFF, 0xFFFF, ""},  // high bits dropped
        {"100000000;0x10;-3; 4;;", 0, 255, 255, 65535, 65535, ""},         // do not convert
        {"0a;afc9;2b;000e;;", 0, 10, 43, 0xAFC9, 14, ""},
    };
    for (const Case &c : cases) {
        // The start values differ from the defaults 255 and 65535, so a field left unwritten is
        // noticed.
        uint8_t slave = 1, fct = 1;
        uint16_t addr = 1, cnt = 1;
        QString data = QStringLiteral("stale");
        EXPECT_EQ(GetModbusEntries(QString::fromLatin1(c.text), slave, fct, addr, cnt, data), c.result)
            << c.text;
        EXPECT_EQ(slave, c.slave) << c.text;
        EXPECT_EQ(fct, c.fct) << c.text;
        EXPECT_EQ(addr, c.addr) << c.text;
        EXPECT_EQ(cnt, c.cnt) << c.text;
        EXPECT_EQ(data, QLatin1String(c.data)) << c.text;
    }
}

TEST(FieldCodecs, ModbusRequestDataIsNotCutAt255Characters)
{
    QString request;
    // Function 16 makes the writer stop after the count, which is why the data can be appended
    // here. 100 registers of four hex digits give the 400 characters, well over the limit for
    // ordinary fields.
    SetModbusEntries(request, 1, 16, 40001, 100, QString());
    const QString values = QString(400, u'A');
    request += values + u';';

    uint8_t slave, fct;
    uint16_t addr, cnt;
    QString data;
    GetModbusEntries(request, slave, fct, addr, cnt, data);
    EXPECT_EQ(data, values);

    uint16_t tid, pid;
    uint8_t unit;
    SetModbusMBAPEntries(request, 1, 0, 1, 16, 40001, 100, QString());
    GetModbusMBAPEntries(request + values + u';', tid, pid, unit, fct, addr, cnt, data);
    EXPECT_EQ(data, values);
}

TEST(FieldCodecs, ModbusRequestWritersLeaveTheDataFieldToWriteRequests)
{
    struct Case { int32_t slave; uint8_t fct; uint16_t addr, cnt; const char *expected; };
    // For functions 6 and 16 the text ends after the count, and the caller appends the data and
    // its ";". The other functions get an empty data field, hence the double ";". The "FFFF"
    // passed in appears in none of the results. Widths are minimums: slave 0x1FF is written with
    // three digits.
    const Case cases[] = {
        {1, 4, 100, 2, "01;0064;04;0002;;"},
        {1, 6, 100, 2, "01;0064;06;0002;"},
        {1, 16, 100, 2, "01;0064;10;0002;"},
        {0, 3, 45001, 4, "00;AFC9;03;0004;;"},
        {247, 43, 0x0E01, 0, "F7;0E01;2B;0000;;"},
        {0x1FF, 3, 0, 1, "1FF;0000;03;0001;;"},
    };
    for (const Case &c : cases) {
        QString request;
        EXPECT_EQ(SetModbusEntries(request, c.slave, c.fct, c.addr, c.cnt, QStringLiteral("FFFF")), 0);
        EXPECT_EQ(request, QLatin1String(c.expected));

        uint8_t slave, fct;
        uint16_t addr, cnt;
        QString data;
        GetModbusEntries(request, slave, fct, addr, cnt, data);
        // The cast mirrors the reader, which keeps the low eight bits: 0x1FF is written in full
        // and comes back as 255.
        EXPECT_EQ(slave, static_cast<uint8_t>(c.slave));
        EXPECT_EQ(fct, c.fct);
        EXPECT_EQ(addr, c.addr);
        EXPECT_EQ(cnt, c.cnt);
    }
}

TEST(FieldCodecs, ModbusTcpRequestStringRoundTrip)
{
    QString request;
    EXPECT_EQ(SetModbusMBAPEntries(request, 0x1234, 0, 1, 4, 30001, 0x20, QString()), 0);
    // Transaction, protocol and unit come first, then address, function and count as in the serial
    // form. 30001 is 0x7531.
    EXPECT_EQ(request, QStringLiteral("1234;0000;01;7531;04;0020;;"));
    EXPECT_EQ(SetModbusMBAPEntries(request, 1, 0, 255, 6, 40003, 1, QString()), 0);
    EXPECT_EQ(request, QStringLiteral("0001;0000;FF;9C43;06;0001;"));

    uint16_t tid = 0, pid = 0, addr = 0, cnt = 0;
    uint8_t unit = 0, fct = 0;
    QString data;
    EXPECT_EQ(GetModbusMBAPEntries(request + QStringLiteral("0003;"), tid, pid, unit, fct, addr, cnt, data), 0);
    EXPECT_EQ(tid, 1);
    EXPECT_EQ(pid, 0);
    EXPECT_EQ(unit, 255);
    EXPECT_EQ(fct, 6);
    EXPECT_EQ(addr, 40003);
    EXPECT_EQ(cnt, 1);
    EXPECT_EQ(data, QStringLiteral("0003"));

    // Reuses the variables of the previous call. cnt was 1 and must now be 65535, which proves
    // that missing fields are reset to their defaults.
    EXPECT_EQ(GetModbusMBAPEntries(QStringLiteral("0001;0000;"), tid, pid, unit, fct, addr, cnt, data), 0);
    EXPECT_EQ(tid, 1);
    EXPECT_EQ(unit, 255);
    EXPECT_EQ(cnt, 65535);
    EXPECT_EQ(GetModbusMBAPEntries(QString(), tid, pid, unit, fct, addr, cnt, data),
              ERROR_FORMAT_STRING_TO_SHORT);
    EXPECT_EQ(tid, 65535);
    EXPECT_EQ(fct, 255);
}

// ---- Text routines ----

TEST(FieldCodecs, DecodeNameStrSplitsAtDoubleDollar)
{
    struct Case { const char *name; QStringList parts; };
    // The first two parts need a closing "$$"; whatever follows the second one is added as a third
    // part if it is not empty, further "$$" included. So "a$$b" gives just "a", and "abc" gives
    // nothing. Matching runs from the left, which leaves the odd "$" of "a$$$b" with the second
    // part.
    const Case cases[] = {
        {"a$$b$$c", {"a", "b", "c"}}, {"a$$b$$", {"a", "b"}}, {"a$$b", {"a"}},
        {"abc", {}},                  {"", {}},               {"a$$b$$c$$d", {"a", "b", "c$$d"}},
        {"$$$$", {"", ""}},           {"a$$$b$$c", {"a", "$b", "c"}},
    };
    for (const Case &c : cases) {
        QStringList parts{QStringLiteral("stale")};
        DecodeNameStr(QString::fromLatin1(c.name), parts);
        EXPECT_EQ(parts, c.parts) << c.name;
    }
}

TEST(FieldCodecs, ParseStringResolvesHashEscapes)
{
    struct Case { QString text; QString expected; };
    // "#" with two hex digits becomes one character; otherwise the "#" stays as text and scanning
    // continues behind it, so "##41" gives "#A". "#80" yields the euro sign, as in Windows-1252,
    // not U+0080. "#00" adds a real zero character, so the result must not be handled as a
    // zero-terminated string.
    const Case cases[] = {
        {"#41#42", "AB"},   {"x#4", "x#4"},   {"#G1", "#G1"},   {"#0d", "\r"},
        {"##41", "#A"},     {"#", "#"},       {"", ""},         {"#0D#0A", "\r\n"},
        {"#00", QString(QChar(0))},           {"#80#FF", QString::fromUtf8("\u20AC\u00FF")},
        {"a#4#41", "a#4A"},
    };
    for (const Case &c : cases) {
        QString result = QStringLiteral("stale");
        // Returns 0 even for incomplete escapes; they are copied, not reported.
        EXPECT_EQ(ParseString(c.text, result), 0);
        EXPECT_EQ(result, c.expected) << c.text.toStdString();
    }
}

TEST(FieldCodecs, CheckIntArgAcceptsSignedDecimalsOnly)
{
    struct Case { const char *text; int32_t expected; };
    const int32_t bad = ERROR_SCRIPT_INVALID_INT_ARG;
    // The argument is checked against the 64-bit range, and the result is a status, not the
    // number. A leading blank is accepted before digits but not before a minus sign.
    // "-99999999999" is refused because it equals the failure marker STR_TO_INT64_DEF_VALUE.
    const Case cases[] = {
        {"-12", 0},  {" 12", 0},  {"+12", 0},   {"0", 0},   {"9223372036854775807", 0},
        {"", bad},   {"+", bad},  {"-", bad},   {"1 2", bad}, {"12 ", bad}, {"1.5", bad},
        {"-99999999999", bad},    {"9223372036854775808", bad}, {" -12", bad}, {"$12", bad},
        {"1e3", bad}, {"--1", bad},
    };
    ForCAndGermanLocale([&](const char *locale) {
        for (const Case &c : cases)
            EXPECT_EQ(CheckIntArg(QString::fromLatin1(c.text)), c.expected) << locale << " '" << c.text << "'";
    });
}

