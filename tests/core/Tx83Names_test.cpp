/*
 * Pins the German and English name lists for data types and units, which are indexed by their
 * enumerations. Text gives the Unicode name, Bytes the same name in Windows-1252, and IndexOf goes
 * from a name back to its index. An index outside a list yields an empty text instead of an error.
 */
#include "core/Tx83Names.h"

#include <gtest/gtest.h>

TEST(Tx83Names, ListsFollowTheEnumerationsAndGiveNothingOutsideThem)
{
    EXPECT_EQ(TX83_TypeID_List_DEU.Count(), 52);
    EXPECT_EQ(TX83_UnitID_List_ENG.Count(), 67);
    const struct {
        // A reference, so the rows check the shared tables themselves and not copies.
        const TextTable<enTX83_TypeID_LastItem> &list;
        int index;
        const char *text;
    } types[] = {
        {TX83_TypeID_List_DEU, enTX83_TypeID_Unknown, "Unbekannter Datentyp"},
        {TX83_TypeID_List_DEU, enTX83_TypeID_Schneehoehe, "Schneehöhe"},
        {TX83_TypeID_List_DEU, enTX83_TypeID_DateTime, "Datum/Uhrzeit"},
        {TX83_TypeID_List_ENG, enTX83_TypeID_Lattitude, "Lattitude"},
        {TX83_TypeID_List_ENG, enTX83_TypeID_HeatFlow, "Heat Flow"},
        {TX83_TypeID_List_ENG, 52, ""},
        {TX83_TypeID_List_ENG, -1, ""},
        {TX83_TypeID_List_DEU, 255, ""},
    };
    for (const auto &t : types)
        EXPECT_EQ(t.list.Text(t.index), QString::fromUtf8(t.text)) << t.index;

    EXPECT_EQ(TX83_UnitID_List_DEU.Text(0), "Unbekannte Einheit");
    EXPECT_EQ(TX83_UnitID_List_ENG.Text(0), "unknown unit");
    // Starts at 1 because only the unknown entry at index 0 is translated; unit signs are the same
    // in both languages.
    for (int i = 1; i < enTX83_UnitID_LastItem; ++i)
        EXPECT_EQ(TX83_UnitID_List_DEU.Text(i), TX83_UnitID_List_ENG.Text(i)) << i;
    EXPECT_EQ(TX83_UnitID_List_ENG.Text(enTX83_UnitID_Knots), "kn");
    EXPECT_EQ(TX83_UnitID_List_ENG.Text(enTX83_UnitID_sqmm), "mm²");
    EXPECT_EQ(TX83_UnitID_List_ENG.Text(67), "");
}

TEST(Tx83Names, UnitSignsBecomeSingleWindows1252Bytes)
{
    // Each sign must become one byte: ° is 0xB0 here, whereas UTF-8 would need two.
    EXPECT_EQ(TX83_UnitID_List_ENG.Bytes(enTX83_UnitID_degCelsius), QByteArray("\xB0" "C"));
    EXPECT_EQ(TX83_UnitID_List_ENG.Bytes(enTX83_UnitID_umol_p_sqmsec), QByteArray("\xB5" "mol/m\xB2" "s"));
    EXPECT_EQ(TX83_TypeID_List_DEU.Bytes(enTX83_TypeID_Pruefsumme), QByteArray("Pr\xFC" "fsumme"));
    EXPECT_EQ(TX83_UnitID_List_ENG.IndexOf("kWh/m²"), enTX83_UnitID_kWh_p_sqm);
    // The search is case-sensitive and returns -1 when nothing matches.
    EXPECT_EQ(TX83_UnitID_List_ENG.IndexOf("KWH/M²"), -1);
}
