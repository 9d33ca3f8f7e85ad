#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "Classes/ScriptingModules.h"
#include "Classes/ShellEnvironment.h"

TEST(ShellEnvironment, VersionFlagsCompareNumerically)
{
    const SystemVersionFlags v813 = ComputeSystemVersionFlags("8.1.3");
    EXPECT_TRUE(v813.atLeast8_1);
    EXPECT_FALSE(v813.atLeast8_2);
    EXPECT_TRUE(v813.atLeast4_2 && v813.atLeast7_0 && v813.atLeast8_0);
    EXPECT_TRUE(ComputeSystemVersionFlags("7.0").atLeast7_0) << "equal is not lower";
    EXPECT_FALSE(ComputeSystemVersionFlags("7.0").atLeast8_0);
    EXPECT_TRUE(ComputeSystemVersionFlags("8.10").atLeast8_2) << "8.10 is above 8.2";
    EXPECT_EQ(CompareVersionsNumerically("7", "7.0"), 0);
    EXPECT_EQ(CompareVersionsNumerically("4.10", "4.9"), 1);
    EXPECT_EQ(CompareVersionsNumerically("", "4.2"), -1);
}

TEST(ShellEnvironment, ReplacesTheConfigurationFolderAndFlagsThePlatformVersion)
{
    setenv("XDG_CONFIG_HOME", "/somewhere/else", 1);
    InitShellEnvironment();
    const std::string expected = std::string(GetApplicationHomeFolder()) + "/Documents";
    EXPECT_EQ(std::string(std::getenv("XDG_CONFIG_HOME")), expected);
    EXPECT_TRUE(GetSystemVersionFlags().atLeast8_0) << "every rendering-API candidate is offered";
}

TEST(ShellEnvironment, OnlyAPositionableFileCountsAsAConsoleFile)
{
    FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(HasConsoleFile(file));
    std::fclose(file);
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    FILE* pipeEnd = fdopen(ends[1], "w");
    EXPECT_FALSE(HasConsoleFile(pipeEnd));
    std::fclose(pipeEnd);
    close(ends[0]);
}

TEST(ScriptingModules, TheTableKeepsItsRegistrationOrderWithCorlibLast)
{
    size_t count = 0;
    const char* const* modules = GetScriptingModuleTable(&count);
    ASSERT_EQ(count, 15u);
    EXPECT_STREQ(modules[0], "ArabicSupport");
    EXPECT_STREQ(modules[12], "NorvoEngine");
    EXPECT_STREQ(modules[14], "mscorlib");
    for (size_t i = 0; i < count; ++i)
        for (size_t j = i + 1; j < count; ++j)
            EXPECT_STRNE(modules[i], modules[j]);

    RegisterScriptingModules();
    EXPECT_TRUE(AreScriptingModulesRegistered());
    size_t natives = 0;
    const NativePluginFunction* table = GetNativePluginTable(&natives);
    ASSERT_EQ(natives, 80u);
    // Each plug-in's names in a block, in registration order: social, ads, cloud, the object natives.
    const struct
    {
        size_t index;
        const char* name;
    } firsts[] = {{0, "_IsGameCenterAvailable"},      {12, "_lmGetPluginVersion"},
                  {26, "PrepareCloudItem"},           {73, "FreeMemory"},
                  {74, "NorvoNSObject_RetainObject"}, {79, "NorvoNSNotification_Name"}};
    for (const auto& first : firsts)
        EXPECT_STREQ(table[first.index].name, first.name) << first.index;
    for (size_t i = 0; i < natives; ++i)
    {
        EXPECT_NE(table[i].function, nullptr) << table[i].name;
        EXPECT_EQ(FindStaticNativeSymbol(table[i].name), table[i].function) << table[i].name;
        for (size_t j = i + 1; j < natives; ++j)
            EXPECT_STRNE(table[i].name, table[j].name);
    }
    EXPECT_EQ(FindStaticNativeSymbol("NoSuchPlugin"), nullptr);
    EXPECT_EQ(FindStaticNativeSymbol(nullptr), nullptr);
}
