#include <gtest/gtest.h>

#include "Runtime/PlatformIOS/PlatformIOSServices.h"
#include "Runtime/PlatformIOS/PlatformShellHooks.h"
#include "Runtime/PlatformIOS/SystemFonts/SystemFontMap.h"
#include "Runtime/PlatformIOS/SystemFonts/SystemFontRows.h"

#include <cstring>
#include <string>

TEST(SystemFontMap, TheGroupFollowsTheSystemVersion)
{
    const struct
    {
        const char* version;
        SystemFontGroup group;
    } cases[] = {
        {"7.0", kSystemFontGroup7_0},   {"7.1", kSystemFontGroup7_0}, {"8.0", kSystemFontGroup8_0},
        {"8.0.2", kSystemFontGroup8_0}, {"8.1", kSystemFontGroup8_1}, {"8.1.3", kSystemFontGroup8_1},
        {"8.2", kSystemFontGroup8_2},   {"8.4", kSystemFontGroup8_2}, {"8.10", kSystemFontGroup8_2},
        {"9.0", kSystemFontGroup8_2},   {"6.1", kSystemFontGroup7_0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChooseSystemFontGroup(c.version), c.group) << c.version;
}

TEST(SystemFontMap, TheDevicesOwnRowsAreInTheirGroupsOnly)
{
    const struct
    {
        const char* key;
        int face;
        const char* family;
        const char* style;
        int styleFlags, faceFlags;
        unsigned groups; // bit per group: 7.0, 8.0, 8.1, 8.2
    } rows[] = {
        {"AlNile", 0, "Al Nile", "Regular", 0, 2073, 0x4},
        {"AlNile", 3, ".Al Nile PUA", "Bold", 2, 2073, 0x4},
        {"ArialBoldItalic", 0, "Arial", "Bold Italic", 3, 2137, 0xF},
        {"CourierNew", 0, "Courier New", "Regular", 0, 2079, 0xF},
        {"CourierNewItalic", 0, "Courier New", "Italic", 1, 2077, 0xF},
        {"Zapfino", 0, "Zapfino", "Regular", 1, 2073, 0xF},
        {"AppleGothic", 0, "AppleGothic", "Regular", 0, 537, 0xF},
        {"AppleSDGothicNeo-Regular", 0, "Apple SD Gothic Neo", "Regular", 0, 57, 0xF},
        {"AppleColorEmoji_2x", 0, "Apple Color Emoji", "Regular", 0, 2105, 0x8},
        {"STHeiti-Light", 9, ".Heiti J", "Light", 0, 2105, 0x1},
        {"Kohinoor", 0, "Kohinoor Devanagari", "Book", 0, 601, 0x2},
        {"HelveticaNeue", 12, ".Helvetica Neue Interface", "Bold Italic", 3, 2137, 0x8},
    };
    for (int group = kSystemFontGroup7_0; group <= kSystemFontGroup8_2; ++group)
    {
        SystemFontMap registry;
        RegisterSystemFontGroup(registry, static_cast<SystemFontGroup>(group));
        for (const auto& row : rows)
        {
            const bool expected = (row.groups >> group) & 1;
            auto file = registry.find(row.key);
            const bool present = file != registry.end() && file->second.count(row.face);
            EXPECT_EQ(present, expected) << row.key << " face " << row.face << " in group " << group;
            if (!present || !expected)
                continue;
            const SystemFontInfo& info = file->second.at(row.face);
            EXPECT_STREQ(info.family, row.family);
            EXPECT_STREQ(info.style, row.style);
            EXPECT_EQ(info.styleFlags, row.styleFlags);
            EXPECT_EQ(info.faceFlags, row.faceFlags);
            EXPECT_TRUE(info.faceFlags & 0x1) << "every system face is scalable";
        }
        EXPECT_EQ(registry.count("arialbolditalic"), 0u) << "keys are case-sensitive";
    }
}

TEST(SystemFontMap, TheMachinesFontsAreInEveryGroupAndFoundByFamilyAndStyle)
{
    for (int group = kSystemFontGroup7_0; group <= kSystemFontGroup8_2; ++group)
    {
        SystemFontMap registry;
        RegisterSystemFontGroup(registry, static_cast<SystemFontGroup>(group));
        for (size_t i = 0; i < kMachineSystemFontRowCount; ++i)
        {
            const SystemFontRow& row = kMachineSystemFontRows[i];
            ASSERT_TRUE(registry.count(row.fileKey) && registry[row.fileKey].count(row.faceIndex)) << row.fileKey;
            EXPECT_STREQ(registry[row.fileKey][row.faceIndex].family, row.family);
        }
        std::string key;
        int32_t face = -1;
        ASSERT_TRUE(FindSystemFontFace(registry, "Courier New", "Italic", &key, &face));
        EXPECT_EQ(key, "CourierNewItalic");
        EXPECT_EQ(face, 0);
        EXPECT_FALSE(FindSystemFontFace(registry, "Courier New", "italic", &key, &face));
    }
}

TEST(SystemFontMap, RegisteringAgainLeavesAFilledRegistryAsItIs)
{
    GetPlatformShellHooks().platformSystemVersion = [] { return "8.1.3"; };
    SystemFontMap registry;
    RegisterSystemFonts(registry);
    EXPECT_EQ(registry.count("AlNile"), 1u) << "group 8.1";
    EXPECT_EQ(registry.count("HelveticaNeue"), 0u);
    const size_t files = registry.size();
    RegisterSystemFontFace(registry, "AlNile", 0, "Changed", "Changed", 0, 1);
    RegisterSystemFonts(registry);
    EXPECT_EQ(registry.size(), files);
    EXPECT_STREQ(registry["AlNile"][0].family, "Changed") << "nothing is registered twice or overwritten";
    ResetPlatformIOSServices();

    SystemFontMap newest;
    RegisterSystemFonts(newest);
    EXPECT_EQ(newest.count("HelveticaNeue"), 1u) << "without a shell, the newest group";
}
