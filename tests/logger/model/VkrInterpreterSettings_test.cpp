/*
 * Checks how the interpreter settings for one language are prepared and handed to a second
 * settings object. The copy functions pick a telegram by number, put its lists into the working
 * lists of the source, let Modbus status lists take precedence, and fill the target from the
 * result. Both objects change, so the tests look at both.
 */
#include "logger/model/VkrInterpreterSettings.h"

#include <gtest/gtest.h>

namespace {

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
    // Each text names its origin, so a result shows which list it came from. Number 2 occurs twice
    // in the German list to show that the first match wins.
    TInterpreterSettings s;
    s.sTeleNrMomentanwerte = "2";
    s.aConfigInstValues = {"own;"};
    s.aConfigSensorStatus = {status("own")};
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

QString firstStatus(const TInterpreterSettings &s)
{
    // The check for an empty list is needed because first() must not be called on one.
    return s.aConfigSensorStatus.isEmpty() ? QString() : s.aConfigSensorStatus.first().sBezeichnung;
}

}  // namespace

// A telegram number of -1 means the one named in sTeleNrMomentanwerte, here 2. With a Modbus
// protocol the status list comes from ModbusRTU even if the telegram has its own: German telegram
// 1 gives "MB de", not "S1 de".
TEST(CopyInterpreterSettings, TakesTheNamedOrGivenTelegramOfTheLanguage)
{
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
        // The call overwrites the working lists of its source, so each row needs a fresh
        // description.
        TInterpreterSettings s = description();
        TInterpreterSettings terminal;
        (row.english ? CopyInterpreterSettings_ENG : CopyInterpreterSettings_DEU)(&s, QLatin1String(row.protocol),
                                                                                   &terminal, row.teleNo);
        EXPECT_EQ(s.aConfigInstValues, QStringList{QLatin1String(row.values)}) << row.protocol << row.teleNo;
        EXPECT_EQ(firstStatus(s), QLatin1String(row.state)) << row.protocol << row.teleNo;
        EXPECT_EQ(terminal.aConfigInstValues, s.aConfigInstValues);
        EXPECT_EQ(terminal.ModbusRTU.aRegisterDef.first().sName, row.english ? "Temperature" : "Temperatur");
    }
}

TEST(CopyInterpreterSettings, ATelegramNumberThatIsNoNumberLeavesTheListsAndTheCopyIsIndependent)
{
    TInterpreterSettings s = description();
    s.sTeleNrMomentanwerte = "x";
    TInterpreterSettings terminal;
    CopyInterpreterSettings_DEU(&s, "VAREK", &terminal, -1);
    EXPECT_EQ(s.aConfigInstValues, QStringList{"own;"});
    // Changes to the copy, nested telegram lists included, must not reach the source.
    terminal.aConfigInstValues.append("more;");
    terminal.aConfigTeleValues.first().aConfigInstValues.clear();
    EXPECT_EQ(s.aConfigInstValues, QStringList{"own;"});
    EXPECT_EQ(s.aConfigTeleValues.first().aConfigInstValues, QStringList{"T1 de;"});

    CopyInterpreterSettings_ENG(nullptr, "VAREK", &terminal, 1);  // nothing happens
    CopyInterpreterSettings_DEU(&s, "VAREK", nullptr, 1);
    // Without a target the selection still takes effect in the source: telegram 1 has replaced
    // "own;".
    EXPECT_EQ(s.aConfigInstValues, QStringList{"T1 de;"});
}
