/*
 * Checks how interpreter settings are selected by language and telegram, copied, emptied, and
 * turned into text and back. A description with two telegram numbers goes through the German or
 * English copy function, which changes the source settings and fills a second, independent object.
 * Register definitions travel from the record to one semicolon-separated entry and back, starting
 * from a shared sample record, with unreadable, unknown and overlong fields tried as well. Every
 * test builds its own data, so they can run in any order.
 */
#include "interpreter/InterpreterSettings.h"
#include "interpreter/ReaderCmd.h"

#include "core/ErrorCodes.h"
#include "support/Locales.h"

#include <gtest/gtest.h>

namespace {

TModbusRTU_RegisterDef SampleRegister()
{
    TModbusRTU_RegisterDef def;
    def.uRegAddr = 30001;
    def.sName = QStringLiteral("Temperatur$$Lufttemperatur$$T");
    def.sParaName = QStringLiteral("TA");
    def.sUnit = QStringLiteral("[\u00B0C]");
    def.iMultiplikator = 10;
    def.uDataType = enS16;
    def.sByteOrder = QStringLiteral("AB");
    def.iTX83_TypeID = 5;
    def.iTX83_UnitID = 7;
    def.bVkrAdd2ChList = true;
    def.dVkrMIN = -40;
    def.dVkrMAX = 0.5;
    return def;
}

TStatusConfig status(const char *name)
{
    TStatusConfig s;
    s.sBezeichnung = QLatin1String(name);
    return s;
}

TVarekTelegramm tele(int no, QStringList values, QList<TStatusConfig> states)
{
    TVarekTelegramm t;
    t.iTeleNr = no;
    t.aConfigInstValues = values;
    t.aConfigSensorStatus = states;
    return t;
}

// A description with two telegrams in both languages and Modbus status lists.
TInterpreterSettings description()
{
    TInterpreterSettings s;
    // Names the telegram to use when the caller passes -1 instead of a number.
    s.sTeleNrMomentanwerte = "2";
    s.aConfigInstValues = {"own;"};
    s.aConfigSensorStatus = {status("own")};
    // Number 2 occurs twice, and the first match has to win, so "T2 later;" must never turn up.
    // That first entry has no status list in German, while its English counterpart has one.
    s.aConfigTeleValues = {tele(1, {"T1 de;"}, {status("S1 de")}), tele(2, {"T2 de;"}, {}),
                           tele(2, {"T2 later;"}, {status("later")})};
    s.aConfigTeleValues_ENG = {tele(1, {"T1 en;"}, {status("S1 en")}), tele(2, {"T2 en;"}, {status("S2 en")})};
    s.ModbusRTU.aConfigSensorStatus = {status("MB de")};
    s.ModbusRTU.aConfigSensorStatus_ENG = {status("MB en")};
    TModbusRTU_RegisterDef de, en;
    de.sName = "Temperatur";
    en.sName = "Temperature";
    s.ModbusRTU.aRegisterDef = {de};
    s.ModbusRTU.aRegisterDef_ENG = {en};
    return s;
}

// An empty list gives an empty string instead of a call to first(), which needs at least one
// element.
QString firstStatus(const TInterpreterSettings &s)
{
    return s.aConfigSensorStatus.isEmpty() ? QString() : s.aConfigSensorStatus.first().sBezeichnung;
}

}  // namespace

TEST(CopyInterpreterSettings, TakesTheNamedOrGivenTelegramOfTheLanguage)
{
    // The last two columns are the first value entry and the first status expected afterwards. For
    // the exact Modbus names the Modbus status list wins over the telegram's: telegram 1 would
    // give "S1 de", but "MB de" is expected.
    const struct {
        bool english;
        const char *protocol;
        int teleNo;
        const char *values;
        const char *state;
    } rows[] = {
        {false, "VAREK", -1, "T2 de;", "own"},  // telegram 2 has no status list: the own stays
        {false, "VAREK", 1, "T1 de;", "S1 de"},
        {true, "VAREK", -1, "T2 en;", "S2 en"},
        {true, "VAREK", 7, "own;", "own"},       // no such telegram
        {false, "MODBUS RTU", 1, "T1 de;", "MB de"},
        {true, "MODBUS OVER TCP/IP", -1, "T2 en;", "MB en"},
        {true, "modbus rtu", -1, "T2 en;", "S2 en"},  // exact protocol names only
    };
    for (const auto &row : rows) {
        // The copy function overwrites lists in the source itself, so every row needs a fresh
        // description.
        TInterpreterSettings s = description();
        TInterpreterSettings terminal;
        (row.english ? CopyInterpreterSettings_ENG : CopyInterpreterSettings_DEU)(&s, QLatin1String(row.protocol),
                                                                                   &terminal, row.teleNo);
        EXPECT_EQ(s.aConfigInstValues, QStringList{QLatin1String(row.values)}) << row.protocol << row.teleNo;
        EXPECT_EQ(firstStatus(s), QLatin1String(row.state)) << row.protocol << row.teleNo;
        EXPECT_EQ(terminal.aConfigInstValues, s.aConfigInstValues);
        // The register definitions follow the language alone, whatever the protocol or telegram of
        // the row.
        EXPECT_EQ(terminal.ModbusRTU.aRegisterDef.first().sName, row.english ? "Temperature" : "Temperatur");
    }
}

TEST(CopyInterpreterSettings, ATelegramNumberThatIsNoNumberLeavesTheListsAndTheCopyIsIndependent)
{
    TInterpreterSettings s = description();
    s.sTeleNrMomentanwerte = "x";
    TInterpreterSettings terminal;
    // With -1 the number would come from the text "x", which does not convert, so no telegram is
    // chosen and the settings keep their own lists.
    CopyInterpreterSettings_DEU(&s, "VAREK", &terminal, -1);
    EXPECT_EQ(s.aConfigInstValues, QStringList{"own;"});
    // Qt lists share their data until one side writes. Changing the copy at both levels, the outer
    // list and a list inside a telegram, shows that the source is not touched through that
    // sharing.
    terminal.aConfigInstValues.append("more;");
    terminal.aConfigTeleValues.first().aConfigInstValues.clear();
    EXPECT_EQ(s.aConfigInstValues, QStringList{"own;"});
    EXPECT_EQ(s.aConfigTeleValues.first().aConfigInstValues, QStringList{"T1 de;"});

    CopyInterpreterSettings_ENG(nullptr, "VAREK", &terminal, 1);  // nothing happens
    CopyInterpreterSettings_DEU(&s, "VAREK", nullptr, 1);
    // A missing target skips only the copy: telegram 1 has still been taken into the source.
    EXPECT_EQ(s.aConfigInstValues, QStringList{"T1 de;"});
}

TEST(InterpreterSettings, CopiedSettingsOwnTheirNestedLists)
{
    TInterpreterSettings source;
    TVarekTelegramm tele;
    tele.iTeleNr = 1;
    tele.aConfigInstValues << QStringLiteral("WG;[m/s];float;.;;;3;1;;;;;;;");
    source.aConfigTeleValues << tele;
    source.ModbusRTU.aRegisterDef << TModbusRTU_RegisterDef{};

    TInterpreterSettings copy = source;
    // The non-const index separates the copy's list from the source's before the write. The
    // telegrams hold their lists by value, so the inner lists separate as well.
    copy.aConfigTeleValues[0].aConfigInstValues << QStringLiteral("extra;");
    copy.aConfigTeleValues[0].aConfigSensorStatus << TStatusConfig{};
    copy.ModbusRTU.aRegisterDef[0].sName = QStringLiteral("changed");

    EXPECT_EQ(source.aConfigTeleValues[0].aConfigInstValues.size(), 1);
    EXPECT_TRUE(source.aConfigTeleValues[0].aConfigSensorStatus.isEmpty());
    EXPECT_TRUE(source.ModbusRTU.aRegisterDef[0].sName.isEmpty());
    EXPECT_EQ(TReaderCmd().iInterpreterType, INTERPRETER_TYPE_USE_CONFIGURED);
}

TEST(RegisterDefRecord, RegisterDefinitionSurvivesTheRoundTrip)
{
    const TModbusRTU_RegisterDef def = SampleRegister();
    // The body runs under the C and the German locale. German uses a decimal comma, yet the entry
    // must contain "0.5" both times, or a file written under one locale could not be read under
    // the other.
    ForCAndGermanLocale([&](const char *locale) {
        QString entry;
        EXPECT_EQ(SetModbusRTURecord2SingleFormatEntry(def, entry), 0);
        // Type number before unit number, the reverse of the record's order.
        EXPECT_EQ(entry, QStringLiteral("30001;Temperatur$$Lufttemperatur$$T;TA;[\u00B0C];10;S16;AB;5;7;1;-40;0.5;"))
            << locale;

        TModbusRTU_RegisterDef back;
        back.U16_Val = 77;  // decoded values are not the codec's business
        // Starts with old text so that the check below proves a successful read clears it.
        QString error = QStringLiteral("stale");
        EXPECT_EQ(SetModbusRTUSingleFormatEntry2Record(back, entry, error), 0);
        EXPECT_TRUE(error.isEmpty());
        EXPECT_EQ(back.uRegAddr, def.uRegAddr);
        EXPECT_EQ(back.sName, def.sName);
        EXPECT_EQ(back.sParaName, def.sParaName);
        EXPECT_EQ(back.sUnit, def.sUnit);
        EXPECT_EQ(back.iMultiplikator, def.iMultiplikator);
        EXPECT_EQ(back.uDataType, def.uDataType);
        EXPECT_EQ(back.sByteOrder, def.sByteOrder);
        EXPECT_EQ(back.iTX83_TypeID, 5);
        EXPECT_EQ(back.iTX83_UnitID, 7);
        EXPECT_TRUE(back.bVkrAdd2ChList);
        EXPECT_EQ(back.dVkrMIN, -40);
        EXPECT_EQ(back.dVkrMAX, 0.5);
        EXPECT_EQ(back.U16_Val, 77);
    });
}

TEST(RegisterDefRecord, RegisterFieldsThatDoNotConvertTakeTheirDefaults)
{
    TModbusRTU_RegisterDefFields f;
    f.sRegAddress = QStringLiteral("x");
    f.sMultiplier = QStringLiteral("10 ");
    f.sType = QStringLiteral("u32");  // names compare exactly
    f.sTx83_TypeID = QStringLiteral("1.5");
    f.sTx83_UnitID = QString();
    f.sVkrAdd2Archive = QStringLiteral("ja");
    f.sVkrMIN = QStringLiteral("-40,5");
    f.sVkrMAX = QString();

    // Starting from a filled record makes the defaults visible: the address 30001, the multiplier
    // 10 and the minimum -40 have to be overwritten, not just left alone.
    TModbusRTU_RegisterDef def = SampleRegister();
    EXPECT_EQ(SetModbusRTUFormatEntries2Record(def, f), 0);
    EXPECT_EQ(def.uRegAddr, 0);
    // The blank behind the 10 is enough to make the number invalid. The fallback is 1, which
    // leaves a scaled value unchanged, and not 0 as for the ids.
    EXPECT_EQ(def.iMultiplikator, 1);
    EXPECT_EQ(def.uDataType, enS16);
    EXPECT_EQ(def.iTX83_TypeID, 0);
    EXPECT_EQ(def.iTX83_UnitID, 0);
    EXPECT_FALSE(def.bVkrAdd2ChList);
    // The comma makes "-40,5" unreadable, and the whole field falls back to the marker instead of
    // being cut to -40. The empty maximum ends the same way.
    EXPECT_EQ(def.dVkrMIN, STR_TO_FLOAT_DEF_VALUE);
    EXPECT_EQ(def.dVkrMAX, STR_TO_FLOAT_DEF_VALUE);

    // The marker is written back as a number, so the file keeps the "no value" meaning.
    TModbusRTU_RegisterDefFields out;
    SetModbusRTURecord2FormatEntries(def, out);
    EXPECT_EQ(out.sVkrMIN, QStringLiteral("-999999999"));

    // An address beyond 16 bits keeps its low bits; any nonzero archive flag counts as true.
    f.sRegAddress = QStringLiteral("70000");
    f.sVkrAdd2Archive = QStringLiteral("2");
    SetModbusRTUFormatEntries2Record(def, f);
    // 70000 - 65536 leaves 4464, and no error is reported for the lost high bits.
    EXPECT_EQ(def.uRegAddr, 70000 & 0xFFFF);
    EXPECT_TRUE(def.bVkrAdd2ChList);
}

TEST(RegisterDefRecord, RegisterTypeOutsideTheTableIsWrittenEmptyAndReadBackUnchanged)
{
    TModbusRTU_RegisterDef def = SampleRegister();
    // No name in the type table belongs to 0, so the type field is written empty, seen below as
    // two semicolons in a row.
    def.uDataType = 0;
    QString entry;
    SetModbusRTURecord2SingleFormatEntry(def, entry);
    EXPECT_TRUE(entry.startsWith(QStringLiteral("30001;Temperatur$$Lufttemperatur$$T;TA;[\u00B0C];10;;AB;")));

    TModbusRTU_RegisterDef back;
    // Set to something other than the 0 that was written, so the last check can tell a kept type
    // from one that was read.
    back.uDataType = enMB_FLOAT;
    QString error;
    SetModbusRTUSingleFormatEntry2Record(back, entry, error);
    EXPECT_EQ(back.uDataType, enMB_FLOAT);
}

TEST(RegisterDefRecord, CleanupEmptiesTheListsButKeepsTheModbusRegisters)
{
    // A null pointer is accepted and does nothing.
    Cleanup_InterpreterSettings(nullptr);

    TInterpreterSettings s;
    TVarekTelegramm tele;
    tele.aConfigInstValues = {QStringLiteral("a;")};
    tele.aConfigSensorStatus = {TStatusConfig{}};
    s.aConfigInstValues = {QStringLiteral("x;")};
    s.aConfigInstValuesEnable = {true};
    s.aConfigTeleValues = {tele, tele};
    s.aConfigTeleValues_ENG = {tele};
    s.aConfigExtraDBaseCols = {QStringLiteral("col")};
    s.aConfigCmds = {QStringLiteral("BR;")};
    s.aConfigCmds_ENG = {QStringLiteral("BR;")};
    s.aConfigSensorStatus = {TStatusConfig{}};
    s.ModbusRTU.aRegisterDef = {TModbusRTU_RegisterDef{}};
    s.ModbusRTU.aRegisterDef_ENG = {TModbusRTU_RegisterDef{}};
    s.ModbusRTU.aConfigSensorStatus = {TStatusConfig{}};
    s.ModbusRTU.aConfigSensorStatus_ENG = {TStatusConfig{}};

    Cleanup_InterpreterSettings(&s);
    EXPECT_TRUE(s.aConfigInstValues.isEmpty());
    EXPECT_TRUE(s.aConfigInstValuesEnable.isEmpty());
    EXPECT_TRUE(s.aConfigTeleValues.isEmpty());
    EXPECT_TRUE(s.aConfigTeleValues_ENG.isEmpty());
    EXPECT_TRUE(s.aConfigExtraDBaseCols.isEmpty());
    EXPECT_TRUE(s.aConfigCmds.isEmpty());
    EXPECT_TRUE(s.aConfigCmds_ENG.isEmpty());
    EXPECT_TRUE(s.aConfigSensorStatus.isEmpty());
    // The four Modbus lists outlast the cleanup, so a caller that reuses the settings still finds
    // the old registers and status texts in them.
    EXPECT_EQ(s.ModbusRTU.aRegisterDef.size(), 1);
    EXPECT_EQ(s.ModbusRTU.aRegisterDef_ENG.size(), 1);
    EXPECT_EQ(s.ModbusRTU.aConfigSensorStatus.size(), 1);
    EXPECT_EQ(s.ModbusRTU.aConfigSensorStatus_ENG.size(), 1);
}

TEST(RegisterDefRecord, LongFieldsAreCutAt255Characters)
{
    const QString longName(300, u'n');
    TModbusRTU_RegisterDef def;
    QString error;
    // Only the name is too long. The rest of the entry is short and regular, so the parameter name
    // "P" shows whether reading continued at the right separator.
    SetModbusRTUSingleFormatEntry2Record(def, QStringLiteral("1;") + longName + QStringLiteral(";P;U;1;U8;A;0;0;0;0;0;"), error);
    // The last 45 of the 300 characters are dropped without a report: the error text stays empty.
    EXPECT_EQ(def.sName, QString(255, u'n'));
    EXPECT_EQ(def.sParaName, QStringLiteral("P"));
    EXPECT_TRUE(error.isEmpty());
}
