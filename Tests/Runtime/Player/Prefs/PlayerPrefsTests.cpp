#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Runtime/Player/Prefs/PlayerPrefs.h"
#include "Runtime/Player/Prefs/UserDefaults.h"
#include "Tests/Runtime/Player/Prefs/PrefsTestFolder.h"
#include "Tests/Support/LogCapture.h"

namespace
{
class PlayerPrefsTest : public PrefsTest
{
};

TEST_F(PlayerPrefsTest, ValuesSurviveARestartOnlyOnceSynced)
{
    PlayerPrefs::SetInt("score", -42);
    PlayerPrefs::SetFloat("volume", 0.7f);
    PlayerPrefs::SetString("name", "Zo\xc3\xab \"the\" 100%\n");
    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("score")) << "nothing is written before the flush";

    PlayerPrefs::SetInt("score", -42);
    PlayerPrefs::SetFloat("volume", 0.7f);
    PlayerPrefs::SetString("name", "Zo\xc3\xab \"the\" 100%\n");
    PlayerPrefsOnPauseChanged();
    Restart();
    EXPECT_EQ(-42, PlayerPrefs::GetInt("score", 0));
    EXPECT_EQ(0.7f, PlayerPrefs::GetFloat("volume", 0.0f)); // exact: same bits
    EXPECT_EQ("Zo\xc3\xab \"the\" 100%\n", PlayerPrefs::GetString("name", ""));

    PlayerPrefs::DeleteKey("score");
    PlayerPrefsOnQuit();
    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("score"));
    EXPECT_TRUE(PlayerPrefs::HasKey("volume"));
}

TEST_F(PlayerPrefsTest, AtSignAndUnderscoreNameTheSameEntry)
{
    PlayerPrefs::SetString("user@host", "a");
    EXPECT_EQ("a", PlayerPrefs::GetString("user_host", ""));
    PlayerPrefs::SetInt("x_y", 3);
    EXPECT_EQ(3, PlayerPrefs::GetInt("x@y", 0));
    PlayerPrefs::DeleteKey("x@y");
    EXPECT_FALSE(PlayerPrefs::HasKey("x_y"));
    EXPECT_EQ("user_host", PlayerPrefsKeyToPlatformKey("user@host"));
    EXPECT_EQ((std::vector<std::string>{"user_host"}), UserDefaults::Standard().GetKeys());
}

TEST_F(PlayerPrefsTest, KindsDoNotConvert)
{
    PlayerPrefs::SetInt("i", 7);
    PlayerPrefs::SetFloat("f", 2.5f);
    PlayerPrefs::SetString("s", "12");
    EXPECT_EQ(-1.0f, PlayerPrefs::GetFloat("i", -1.0f));
    EXPECT_EQ("dflt", PlayerPrefs::GetString("i", "dflt"));
    EXPECT_EQ(-1, PlayerPrefs::GetInt("f", -1));
    EXPECT_EQ("dflt", PlayerPrefs::GetString("f", "dflt"));
    EXPECT_EQ(-1, PlayerPrefs::GetInt("s", -1));
    EXPECT_EQ(-1.0f, PlayerPrefs::GetFloat("s", -1.0f));
    EXPECT_EQ(-1, PlayerPrefs::GetInt("missing", -1));
    for (const char* key : {"i", "f", "s"})
        EXPECT_TRUE(PlayerPrefs::HasKey(key)) << key;
}

TEST_F(PlayerPrefsTest, PlatformNumbersReadByTheirTypeClass)
{
    UserDefaults& defaults = UserDefaults::Standard();
    defaults.SetBool("flag", true);
    defaults.SetLongLong("big", 0x100000005LL);
    defaults.SetLongLong("negative", -3);
    defaults.SetDouble("double", 1.25);
    EXPECT_EQ(1, PlayerPrefs::GetInt("flag", 9));
    EXPECT_EQ(5, PlayerPrefs::GetInt("big", 9)); // low 32 bits
    EXPECT_EQ(-3, PlayerPrefs::GetInt("negative", 9));
    EXPECT_EQ(1.25f, PlayerPrefs::GetFloat("double", 9.0f));
    EXPECT_EQ(9, PlayerPrefs::GetInt("double", 9));
    EXPECT_EQ(9.0f, PlayerPrefs::GetFloat("flag", 9.0f));
}

TEST_F(PlayerPrefsTest, DeleteAllAlsoRemovesKeysOfOtherCode)
{
    UserDefaults::Standard().SetBool("SocialPluginFlag", true);
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::DeleteAll();
    EXPECT_TRUE(UserDefaults::Standard().GetKeys().empty());
    PlayerPrefs::Sync();
    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("SocialPluginFlag"));
}

TEST_F(PlayerPrefsTest, BoolsAreYesOrNoTexts)
{
    PlayerPrefs::SetBool("done", true);
    EXPECT_EQ("yes", PlayerPrefs::GetString("done", ""));
    EXPECT_TRUE(PlayerPrefs::GetBool("done", false));
    PlayerPrefs::SetBool("done", false);
    EXPECT_FALSE(PlayerPrefs::GetBool("done", true));
    PlayerPrefs::SetString("done", "Yes");
    EXPECT_TRUE(PlayerPrefs::GetBool("done", true));
    EXPECT_FALSE(PlayerPrefs::GetBool("done", false));
    PlayerPrefs::SetInt("number", 1);
    EXPECT_FALSE(PlayerPrefs::GetBool("number", false));
}

TEST_F(PlayerPrefsTest, ADamagedFileIsReportedReadAsEmptyAndKeptUntilTheNextWrite)
{
    PlayerPrefs::SetInt("kept", 1);
    PlayerPrefs::Sync();
    std::string good = ReadFile(m_StorePath);
    std::string damaged = good.substr(0, good.size() - 3); // cut-off write
    WriteFile(m_StorePath, damaged);
    Restart();

    {
        LogCapture log;
        EXPECT_FALSE(PlayerPrefs::HasKey("kept"));
        EXPECT_EQ(0, PlayerPrefs::GetInt("kept", 0));
        EXPECT_EQ(1u, log.CountContaining("damaged or incomplete")) << log.All();
        EXPECT_TRUE(log.Contains(m_StorePath));
    }
    PlayerPrefs::Sync(); // nothing changed: the damaged file stays for inspection
    EXPECT_EQ(damaged, ReadFile(m_StorePath));

    PlayerPrefs::SetInt("fresh", 2);
    PlayerPrefs::Sync();
    Restart();
    EXPECT_EQ(2, PlayerPrefs::GetInt("fresh", 0));
    EXPECT_FALSE(PlayerPrefs::HasKey("kept"));
}

TEST_F(PlayerPrefsTest, AWriteKilledBeforeTheRenameLeavesTheOldFile)
{
    PlayerPrefs::SetString("level", "old");
    PlayerPrefs::Sync();
    std::string before = ReadFile(m_StorePath);
    // What a process killed mid-write leaves: a partial temporary file beside the store.
    WriteFile(m_StorePath + ".Ab12Cd", "NorvoUserDefaults 1\ns level ne");
    Restart();
    EXPECT_EQ("old", PlayerPrefs::GetString("level", ""));
    PlayerPrefs::SetString("level", "new");
    PlayerPrefs::Sync();
    EXPECT_NE(before, ReadFile(m_StorePath));
    Restart();
    EXPECT_EQ("new", PlayerPrefs::GetString("level", ""));
}

TEST_F(PlayerPrefsTest, AFailedWriteIsReportedAndStaysPending)
{
    // The store's folder cannot be created: a regular file is in the way.
    WriteFile(m_Folder + "/blocker", "x");
    UserDefaults defaults(m_Folder + "/blocker/prefs");
    LogCapture log;
    defaults.SetInteger("a", 1);
    EXPECT_FALSE(defaults.Synchronize());
    EXPECT_TRUE(log.Contains("Could not save the player preferences")) << log.All();
    EXPECT_TRUE(defaults.HasValue("a"));
    EXPECT_FALSE(defaults.Synchronize()) << "still pending, so tried again";
}

TEST(PlayerPrefsPath, ConfigFolderIsUsedOnlyWhenAbsolute)
{
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    std::string savedValue = saved ? saved : "";
    setenv("XDG_CONFIG_HOME", "/home/u/.config", 1);
    EXPECT_EQ("/home/u/.config/norvo-user-defaults", UserDefaults::DefaultPath());
    setenv("XDG_CONFIG_HOME", "relative/../dir", 1);
    EXPECT_EQ(std::string::npos, UserDefaults::DefaultPath().find("relative"));
    EXPECT_NE(std::string::npos, UserDefaults::DefaultPath().find("/Documents/norvo-user-defaults"));
    if (saved)
        setenv("XDG_CONFIG_HOME", savedValue.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}
} // namespace
