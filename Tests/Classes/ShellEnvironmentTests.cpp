/*
 * Checks the shell's start-up helpers: version comparison, the environment variables that steer
 * the configuration and sound folders, the console-file test, and the tables of scripting modules
 * and native plug-in functions. The environment belongs to the whole process, so the
 * runtime-folder test wraps its changes in a guard that puts old values back. Its table of rows
 * runs two folder moves in sequence, because the second move has to tell a value written by the
 * first from one the session supplied. The table tests pin exact positions and sizes, so adding or
 * moving an entry means updating them.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "Classes/ScriptingModules.h"
#include "Classes/ShellEnvironment.h"

TEST(ShellEnvironment, VersionFlagsCompareNumerically)
{
    // The third component does not disturb the flags: 8.1.3 reaches 8.1 but stays below 8.2, and
    // it also reaches the older thresholds 4.2, 7.0 and 8.0.
    const SystemVersionFlags v813 = ComputeSystemVersionFlags("8.1.3");
    EXPECT_TRUE(v813.atLeast8_1);
    EXPECT_FALSE(v813.atLeast8_2);
    EXPECT_TRUE(v813.atLeast4_2 && v813.atLeast7_0 && v813.atLeast8_0);
    EXPECT_TRUE(ComputeSystemVersionFlags("7.0").atLeast7_0) << "equal is not lower";
    EXPECT_FALSE(ComputeSystemVersionFlags("7.0").atLeast8_0);
    // As text "8.10" would sort before "8.2", since '1' is less than '2'; as numbers, 10 is above
    // 2.
    EXPECT_TRUE(ComputeSystemVersionFlags("8.10").atLeast8_2) << "8.10 is above 8.2";
    // A component that is absent counts as zero, so "7" equals "7.0"; by the same rule the empty
    // version below ranks under 4.2.
    EXPECT_EQ(CompareVersionsNumerically("7", "7.0"), 0);
    EXPECT_EQ(CompareVersionsNumerically("4.10", "4.9"), 1);
    EXPECT_EQ(CompareVersionsNumerically("", "4.2"), -1);
}

TEST(ShellEnvironment, ReplacesTheConfigurationFolderAndFlagsThePlatformVersion)
{
    // A value is planted first, so the check proves that initialisation overwrites an existing
    // folder and does not merely fill in a missing one.
    setenv("XDG_CONFIG_HOME", "/somewhere/else", 1);
    InitShellEnvironment();
    const std::string expected = std::string(GetApplicationHomeFolder()) + "/Documents";
    EXPECT_EQ(std::string(std::getenv("XDG_CONFIG_HOME")), expected);
    EXPECT_TRUE(GetSystemVersionFlags().atLeast8_0) << "every rendering-API candidate is offered";
}

namespace
{
// Sets (or, given null, unsets) one environment variable and puts the old value back.
class ScopedVariable
{
  public:
    // The name is kept as a pointer, not copied, so it must outlive the object; the callers here
    // pass string literals.
    ScopedVariable(const char* name, const char* value) : m_Name(name)
    {
        // The old value is copied before Set runs, because changing the environment may invalidate
        // the pointer getenv returned. m_Had separates a variable that was unset from one that was
        // set but empty.
        const char* old = std::getenv(name);
        m_Had = old != nullptr;
        m_Old = old ? old : "";
        Set(value);
    }
    ~ScopedVariable() { Set(m_Had ? m_Old.c_str() : nullptr); }
    void Set(const char* value) { value ? setenv(m_Name, value, 1) : unsetenv(m_Name); }

  private:
    const char* m_Name;
    bool m_Had;
    std::string m_Old;
};

// Gives an unset variable a printable text, since building a std::string from a null pointer is
// undefined.
std::string ValueOf(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "(unset)";
}
} // namespace

// Without a session runtime folder the sound client would make a fresh "/tmp/pulse-*" for every
// configuration folder; it is given one inside that folder instead, and only then.
TEST(ShellEnvironment, TheSoundClientsRuntimeFolderFollowsTheConfigurationFolderWhereTheSessionNamesNone)
{
    const struct
    {
        const char* sessionRuntime; // XDG_RUNTIME_DIR, null: unset
        const char* namedRuntime;   // PULSE_RUNTIME_PATH as the session set it, null: unset
        const char* afterFirst;     // PULSE_RUNTIME_PATH after the move to "/a/Documents"
        const char* afterSecond;    // ... and after the move on to "/b/Documents"
    } rows[] = {
        {nullptr, nullptr, "/a/Documents/pulse", "/b/Documents/pulse"},
        {"/run/user/7", nullptr, "(unset)", "(unset)"},
        {nullptr, "/run/named", "/run/named", "/run/named"},
        {"/run/user/7", "/run/named", "/run/named", "/run/named"},
    };
    ScopedVariable config("XDG_CONFIG_HOME", nullptr);
    for (const auto& row : rows)
    {
        // Both guards live inside the loop, so a PULSE_RUNTIME_PATH written during one row is
        // undone before the next row starts.
        ScopedVariable session("XDG_RUNTIME_DIR", row.sessionRuntime);
        ScopedVariable named("PULSE_RUNTIME_PATH", row.namedRuntime);
        UseConfigurationFolder("/a/Documents");
        EXPECT_EQ(ValueOf("XDG_CONFIG_HOME"), "/a/Documents");
        EXPECT_EQ(ValueOf("PULSE_RUNTIME_PATH"), row.afterFirst) << ValueOf("XDG_RUNTIME_DIR");
        // In the first row the value must go from "/a/Documents/pulse" to "/b/Documents/pulse";
        // treating the first move's value as the session's own would leave it stuck at "/a".
        UseConfigurationFolder("/b/Documents");
        EXPECT_EQ(ValueOf("XDG_CONFIG_HOME"), "/b/Documents");
        EXPECT_EQ(ValueOf("PULSE_RUNTIME_PATH"), row.afterSecond) << ValueOf("XDG_RUNTIME_DIR");
    }
}

TEST(ShellEnvironment, OnlyAPositionableFileCountsAsAConsoleFile)
{
    // A temporary file can be repositioned, while a pipe cannot, which is the difference
    // HasConsoleFile has to detect.
    FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(HasConsoleFile(file));
    std::fclose(file);
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    FILE* pipeEnd = fdopen(ends[1], "w");
    EXPECT_FALSE(HasConsoleFile(pipeEnd));
    // Closing the stream also closes ends[1], so just the read end is left to close by hand.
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
        // Lookup by name must lead back to the same entry's function; the inner loop rules out
        // duplicate names, which would make that lookup ambiguous.
        EXPECT_EQ(FindStaticNativeSymbol(table[i].name), table[i].function) << table[i].name;
        for (size_t j = i + 1; j < natives; ++j)
            EXPECT_STRNE(table[i].name, table[j].name);
    }
    EXPECT_EQ(FindStaticNativeSymbol("NoSuchPlugin"), nullptr);
    EXPECT_EQ(FindStaticNativeSymbol(nullptr), nullptr);
}
