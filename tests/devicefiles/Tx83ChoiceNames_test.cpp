/*
 * Checks that the type and unit names follow the language marker, and sets German again at the end
 * for later tests.
 */
#include "devicefiles/Tx83ChoiceNames.h"

#include "support/TestLanguage.h"
#include "ui/Language.h"

#include <gtest/gtest.h>

TEST(Tx83ChoiceNames, FollowTheLanguageMarkerWithOneItemPerId)
{
    SetLanguage("DEU");
    EXPECT_EQ(Tx83TypeNames().size(), 52);
    EXPECT_EQ(Tx83TypeNames()[3], "Temperatur");
    EXPECT_EQ(Tx83UnitNames().size(), 67);
    SetLanguage("ENG");
    EXPECT_EQ(Tx83TypeNames()[3], "Temperature");
    EXPECT_EQ(Tx83UnitNames().size(), 67);
    SetLanguage("DEU");
}
