/*
 * Checks the table that turns key names into key codes and back. The table is global state: the
 * fixture builds it before a test and drops it afterwards, and lookups outside that span find
 * nothing. A failed lookup answers 0 for a code and an empty string for a name, so 0 cannot be the
 * code of a named key.
 */
#include <gtest/gtest.h>

#include <string>

#include "Runtime/Player/Input/KeyNames.h"

namespace
{
class InputKeyNames : public ::testing::Test
{
  protected:
    void SetUp() override { InitializeKeyNames(); }
    void TearDown() override { CleanupKeyNames(); }
};

TEST_F(InputKeyNames, NamesAndCodesRoundTripBothWays)
{
    struct Case
    {
        const char* name;
        int code;
    };
    // Many samples sit at the ends of a number range, so a shifted range shows up. Numbered
    // joystick buttons follow 330 + 20 * joystick + button: joystick 2 button 5 is 330 + 40 + 5 =
    // 375.
    const Case cases[] = {
        {"backspace", 8},
        {"return", 13},
        {"space", 32},
        {"\"", 34},
        {"'", 39},
        {"0", 48},
        {"9", 57},
        {"@", 64},
        {"\\", 92},
        {"`", 96},
        {"a", 97},
        {"z", 122},
        {"delete", 127},
        {"world 0", 160},
        {"world 95", 255},
        {"[0]", 256},
        {"[9]", 265},
        {"[.]", 266},
        {"enter", 271},
        {"equals", 272},
        {"=", 61},
        {"down", 274},
        {"page down", 281},
        {"f1", 282},
        {"f15", 296},
        {"numlock", 300},
        {"left ctrl", 306},
        {"undo", 322},
        {"mouse 0", 323},
        {"mouse 6", 329},
        {"joystick button 0", 330},
        {"joystick button 3", 333},
        {"joystick button 19", 349},
        {"joystick 1 button 0", 350},
        {"joystick 2 button 5", 375},
        {"joystick 11 button 19", 569},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.code, KeyNameToKeyCode(c.name)) << c.name;
        EXPECT_EQ(c.name, KeyCodeToName(c.code)) << c.code;
    }
}

TEST_F(InputKeyNames, LookupsAreExactAndUnknownsGiveNothing)
{
    const char* unknownNames[] = {"",
                                  "Space",
                                  "space ",
                                  " space",
                                  "A",
                                  "%",
                                  "mouse 7",
                                  "joystick 0 button 5",
                                  "joystick 12 button 0",
                                  "joystick button 20",
                                  "f16"};
    for (const char* name : unknownNames)
        EXPECT_EQ(0, KeyNameToKeyCode(name)) << "'" << name << "'";

    // Some codes lie just outside a named range: 159 comes before world 0 at 160, and 570 follows
    // the last joystick button at 569. Negative codes must also give the empty name.
    const int unnamedCodes[] = {0, 1, 7, 10, 37, 65, 90, 123, 126, 128, 159, 297, 299, 570, -1, -330};
    for (int code : unnamedCodes)
        EXPECT_EQ("", KeyCodeToName(code)) << code;
}

TEST_F(InputKeyNames, EveryCodeOfTheTableHasOneNameThatMapsBack)
{
    int named = 0;
    for (int code = 0; code < kKeyCodeCount; ++code)
    {
        const std::string& name = KeyCodeToName(code);
        if (name.empty())
            continue;
        ++named;
        // Two codes sharing a name would fail here, because the name can map back to only one of
        // them.
        EXPECT_EQ(code, KeyNameToKeyCode(name)) << name;
    }
    // Adding or removing a named key changes this count.
    EXPECT_EQ(478, named);
}

TEST_F(InputKeyNames, TableIsEmptyOutsideItsLifetimeAndBuildsOnce)
{
    CleanupKeyNames();
    EXPECT_EQ(0, KeyNameToKeyCode("space"));
    EXPECT_EQ("", KeyCodeToName(32));
    InitializeKeyNames();
    InitializeKeyNames();
    EXPECT_EQ(32, KeyNameToKeyCode("space"));
}
} // namespace
