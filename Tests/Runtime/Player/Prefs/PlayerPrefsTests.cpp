/*
 * Checks stored preferences from both ends: through the PlayerPrefs calls, and through the file
 * that UserDefaults writes for them. The pattern is to set values, flush, restart and read again,
 * where a restart makes the next access load from disk. Between those steps the tests damage the
 * file, swap it for links, pipes or folders, or leave temporaries beside it. They then check the
 * values, the log and what is left in the folder.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <string>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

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
    // The text holds what a line-based file could trip over: two-byte UTF-8, quotes, a percent
    // sign, spaces and a line break.
    PlayerPrefs::SetString("name", "Zo\xc3\xab \"the\" 100%\n");
    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("score")) << "nothing is written before the flush";

    PlayerPrefs::SetInt("score", -42);
    PlayerPrefs::SetFloat("volume", 0.7f);
    PlayerPrefs::SetString("name", "Zo\xc3\xab \"the\" 100%\n");
    // Pausing is one of the moments that flush; quitting, used further down, is another. Without a
    // flush the restart loses the values, as shown above.
    PlayerPrefsOnPauseChanged();
    Restart();
    EXPECT_EQ(-42, PlayerPrefs::GetInt("score", 0));
    EXPECT_EQ(0.7f, PlayerPrefs::GetFloat("volume", 0.0f)); // exact: same bits
    EXPECT_EQ("Zo\xc3\xab \"the\" 100%\n", PlayerPrefs::GetString("name", ""));

    // A removal has to reach the disk too, and must leave the other keys there.
    PlayerPrefs::DeleteKey("score");
    PlayerPrefsOnQuit();
    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("score"));
    EXPECT_TRUE(PlayerPrefs::HasKey("volume"));
}

// Keys are translated on every way in: set, get, has and delete. The two spellings therefore
// collide, and a value written under one is replaced or removed through the other.
TEST_F(PlayerPrefsTest, AtSignAndUnderscoreNameTheSameEntry)
{
    PlayerPrefs::SetString("user@host", "a");
    EXPECT_EQ("a", PlayerPrefs::GetString("user_host", ""));
    PlayerPrefs::SetInt("x_y", 3);
    EXPECT_EQ(3, PlayerPrefs::GetInt("x@y", 0));
    PlayerPrefs::DeleteKey("x@y");
    EXPECT_FALSE(PlayerPrefs::HasKey("x_y"));
    EXPECT_EQ("user_host", PlayerPrefsKeyToPlatformKey("user@host"));
    // The store holds the translated key only. The other entry was deleted just above, so one key
    // is left.
    EXPECT_EQ((std::vector<std::string>{"user_host"}), UserDefaults::Standard().GetKeys());
}

// Reading a value as another kind gives the default, even where a conversion looks easy: the text
// "12" is not read as a number, nor the integer 7 as a float. The key still counts as present.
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

// Values written straight to the store can have types that PlayerPrefs never writes itself. Bools
// and 64-bit integers read as ints, a double reads as a float, and crossing between the two groups
// gives the default.
TEST_F(PlayerPrefsTest, PlatformNumbersReadByTheirTypeClass)
{
    UserDefaults& defaults = UserDefaults::Standard();
    defaults.SetBool("flag", true);
    // This is 2 to the power 32, plus 5. Cutting it to 32 bits leaves 5.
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

// The store is shared, and DeleteAll empties it completely, including keys set without
// PlayerPrefs. The restart proves that the removal was written and not just done in memory.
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
    // Only the exact lower-case text counts. "Yes" is neither answer, so the default comes back,
    // which is why it is asked with both defaults.
    PlayerPrefs::SetString("done", "Yes");
    EXPECT_TRUE(PlayerPrefs::GetBool("done", true));
    EXPECT_FALSE(PlayerPrefs::GetBool("done", false));
    // A number is not a text, so even 1 does not read as true.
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
        // The capture can start after the restart because the file is read at the first access.
        // Two reads follow but one report is expected, so the failed load is not repeated for each
        // call.
        LogCapture log;
        EXPECT_FALSE(PlayerPrefs::HasKey("kept"));
        EXPECT_EQ(0, PlayerPrefs::GetInt("kept", 0));
        EXPECT_EQ(1u, log.CountContaining("damaged or incomplete")) << log.All();
        EXPECT_TRUE(log.Contains(m_StorePath));
    }
    PlayerPrefs::Sync(); // nothing changed: the damaged file stays for inspection
    EXPECT_EQ(damaged, ReadFile(m_StorePath));

    // A real change makes the store write again. The new file starts from the empty state, so the
    // value from the damaged one does not come back.
    PlayerPrefs::SetInt("fresh", 2);
    PlayerPrefs::Sync();
    Restart();
    EXPECT_EQ(2, PlayerPrefs::GetInt("fresh", 0));
    EXPECT_FALSE(PlayerPrefs::HasKey("kept"));
}

// The first write after a damaged file replaces it, and the game writes its preferences at every start:
// the damaged bytes must already be copied aside by then, under a name no later damage overwrites.
TEST_F(PlayerPrefsTest, ADamagedFileIsCopiedAsideBeforeTheNextWriteReplacesIt)
{
    PlayerPrefs::SetInt("volume", 7);
    PlayerPrefs::Sync();
    const std::string good = ReadFile(m_StorePath);
    std::string flipped = good;
    // The search gives the start of "volume 7", and the digit stands 7 characters on. '7' is 0x37,
    // and flipping 0x40 makes it 0x77, the letter w.
    flipped[good.find("volume 7") + 7] ^= 0x40; // one flipped bit turns the number into a letter
    // A second kind of damage with different bytes, so it needs a copy of its own.
    const std::string cut = good.substr(0, good.size() / 2);
    const std::string first = m_StorePath + ".damaged";
    const std::string second = m_StorePath + ".damaged.2";

    struct Start
    {
        std::string file;
        std::string copy;
    };
    // The same damage found again (the run before ended without writing) keeps its one copy.
    const Start starts[] = {{flipped, first}, {flipped, first}, {cut, second}};
    for (const Start& start : starts)
    {
        // Each round plays one start of the game: find a damaged file, report it, then write. The
        // write in the round before left a good file, so the damage is put back first.
        WriteFile(m_StorePath, start.file);
        Restart();
        LogCapture log;
        EXPECT_FALSE(PlayerPrefs::HasKey("volume"));
        EXPECT_TRUE(log.Contains("kept as '" + start.copy + "'")) << log.All();
        PlayerPrefs::SetInt("volume", 3);
        PlayerPrefs::Sync();
        // Compared after the save, when the store itself has been replaced, so the damaged bytes
        // can only come from the copy.
        EXPECT_EQ(start.file, ReadFile(start.copy));
    }
    // The later, different damage went to the second name and left the first copy as it was.
    EXPECT_EQ(flipped, ReadFile(first));
    struct stat info;
    EXPECT_NE(0, stat((m_StorePath + ".damaged.3").c_str(), &info)) << "one copy per distinct damage";
    Restart();
    EXPECT_EQ(3, PlayerPrefs::GetInt("volume", 0));
}

TEST_F(PlayerPrefsTest, AWriteKilledBeforeTheRenameLeavesTheOldFile)
{
    PlayerPrefs::SetString("level", "old");
    PlayerPrefs::Sync();
    std::string before = ReadFile(m_StorePath);
    // What a process killed mid-write leaves: a partial temporary file beside the store.
    WriteFile(m_StorePath + ".Ab12Cd", "NorvoUserDefaults 1\ns level ne");
    // The store is read from its own name alone, so the half-written neighbour has no effect on
    // the value.
    Restart();
    EXPECT_EQ("old", PlayerPrefs::GetString("level", ""));
    PlayerPrefs::SetString("level", "new");
    PlayerPrefs::Sync();
    EXPECT_NE(before, ReadFile(m_StorePath));
    Restart();
    EXPECT_EQ("new", PlayerPrefs::GetString("level", ""));
}

// Follows links, and keeps the set-ID and sticky bits along with the permissions. A path that
// cannot be read gives 0, which no test here expects, so a lost file fails the comparison.
mode_t PermissionBits(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Uses lstat so that a link counts as present even when its target is gone.
bool Exists(const std::string& path)
{
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

TEST_F(PlayerPrefsTest, ASaveKeepsTheFilesPermissionsAndANewFileFollowsTheUmask)
{
    PlayerPrefs::SetInt("a", 1);
    // The umask belongs to the whole process, so it is pinned here to get a known result and put
    // back after the last save. A new file asks for 0666, and taking away 022 leaves 0644.
    const mode_t saved = umask(022);
    PlayerPrefs::Sync();
    EXPECT_EQ(PermissionBits(m_StorePath), 0644u);
    // The umask in force would give 0644 again, so finding 0640 after the next save shows that the
    // mode was taken from the old file.
    ASSERT_EQ(chmod(m_StorePath.c_str(), 0640), 0);
    PlayerPrefs::SetInt("a", 2);
    PlayerPrefs::Sync();
    umask(saved);
    EXPECT_EQ(PermissionBits(m_StorePath), 0640u);
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("a", 0), 2);
}

// A damaged settings folder can hold a link to a device where the file was (the player runs as any
// user, root included): the save must not put its bytes in place of what the link names.
TEST_F(PlayerPrefsTest, ASaveDoesNotReplaceWhatALinkNamesUnlessItIsAPlainFile)
{
    const std::string fifo = m_Folder + "/fifo";
    const std::string folder = m_Folder + "/folder";
    ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
    ASSERT_EQ(0, mkdir(folder.c_str(), 0700));
    // One target that is not a regular file and one that is a folder. Both are reached through a
    // link at the store's path.
    for (const std::string& target : {fifo, folder})
    {
        // The first round may have nothing to remove, so the result is ignored. In the second
        // round this clears the link left by the first.
        unlink(m_StorePath.c_str());
        ASSERT_EQ(0, symlink(target.c_str(), m_StorePath.c_str()));
        Restart();
        LogCapture log;
        PlayerPrefs::SetInt("a", 1);
        // Called on the store directly because the test needs the result, to see that the failure
        // is returned as well as logged.
        EXPECT_FALSE(UserDefaults::Standard().Synchronize()) << target;
        EXPECT_TRUE(log.Contains("Could not save the player preferences")) << target << ": " << log.All();
        struct stat info;
        // lstat looks at the thing itself: the target must still be a pipe or folder, and the
        // store's path must still be a link.
        ASSERT_EQ(0, lstat(target.c_str(), &info));
        EXPECT_TRUE(target == fifo ? S_ISFIFO(info.st_mode) : S_ISDIR(info.st_mode)) << target << " was replaced";
        ASSERT_EQ(0, lstat(m_StorePath.c_str(), &info));
        EXPECT_TRUE(S_ISLNK(info.st_mode));
    }
}

TEST_F(PlayerPrefsTest, ASaveWritesThroughALinkToItsTarget)
{
    const std::string target = m_Folder + "/real/prefs-file";
    PlayerPrefs::SetInt("a", 1);
    UserDefaults::Standard().Synchronize();
    ASSERT_EQ(mkdir((m_Folder + "/real").c_str(), 0700), 0);
    // The saved file is moved away and a link takes its place. The link text is relative, so it
    // has to be resolved from the link's own folder, not from the working directory.
    ASSERT_EQ(rename(m_StorePath.c_str(), target.c_str()), 0);
    ASSERT_EQ(symlink("real/prefs-file", m_StorePath.c_str()), 0);

    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("a", 0), 1);
    PlayerPrefs::SetInt("a", 7);
    PlayerPrefs::Sync();
    struct stat info;
    // Renaming a temporary onto the store's path would replace the link. The save has to put the
    // new file at the target's path.
    ASSERT_EQ(lstat(m_StorePath.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode)) << "the link was replaced by a plain file";
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("a", 0), 7);

    // A ring of links is refused, not followed for ever.
    UserDefaults ring(m_Folder + "/ring-a");
    // The two links name each other, so following them never reaches a file. The save must give up
    // and return false.
    ASSERT_EQ(symlink("ring-b", (m_Folder + "/ring-a").c_str()), 0);
    ASSERT_EQ(symlink("ring-a", (m_Folder + "/ring-b").c_str()), 0);
    LogCapture log;
    ring.SetInteger("a", 1);
    EXPECT_FALSE(ring.Synchronize());
    EXPECT_TRUE(log.Contains("Could not save the player preferences")) << log.All();
}

TEST_F(PlayerPrefsTest, TemporariesOfKilledSavesAreRemovedByTheNextSave)
{
    // A save killed before its rename: the process is gone, its temporary stays.
    const pid_t child = fork();
    // The child leaves through _exit, so it runs none of the test program's exit handlers and
    // flushes no copied output.
    if (child == 0)
        _exit(0);
    ASSERT_GT(child, 0);
    // Waiting also reaps the child. Until then its process ID would still exist and the temporary
    // would seem to have a living owner.
    ASSERT_EQ(waitpid(child, nullptr, 0), child);
    // The name carries the ID of the process that wrote it, which is how a later save can tell
    // whether the writer is still there.
    const std::string killed = m_StorePath + ".tmp-" + std::to_string(child) + "-0";
    WriteFile(killed, "NorvoUserDefaults 1\ns level ne");
    // One of a process still running (this test's parent) is left alone.
    const std::string running = m_StorePath + ".tmp-" + std::to_string(getppid()) + "-0";
    WriteFile(running, "partial");
    // The six-letter temporaries of earlier versions go once they are old; other files never.
    const std::string untaggedOld = m_StorePath + ".Ab12Cd";
    const std::string untaggedNew = m_StorePath + ".Xy34Zw";
    const std::string unrelated = m_StorePath + ".backup";
    WriteFile(untaggedOld, "x");
    WriteFile(untaggedNew, "x");
    WriteFile(unrelated, "x");
    // Access and modification time are both set one hour back. The other six-letter file keeps the
    // present time and so counts as new.
    timeval old[2] = {{std::time(nullptr) - 3600, 0}, {std::time(nullptr) - 3600, 0}};
    ASSERT_EQ(utimes(untaggedOld.c_str(), old), 0);

    PlayerPrefs::SetString("level", "one");
    PlayerPrefs::Sync();
    // Two files go: the one with a dead owner and the old untagged one. A living owner, a fresh
    // untagged file and a name of another form are each a reason to stay.
    EXPECT_FALSE(Exists(killed));
    EXPECT_FALSE(Exists(untaggedOld));
    EXPECT_TRUE(Exists(running));
    EXPECT_TRUE(Exists(untaggedNew));
    EXPECT_TRUE(Exists(unrelated));
    Restart();
    EXPECT_EQ(PlayerPrefs::GetString("level", ""), "one");
}

// Opening a pipe for reading normally waits for a writer, and here there is none, so an ordinary
// open would hang the test. The read has to fail with a report and give the default 5.
TEST_F(PlayerPrefsTest, AFifoInPlaceOfTheFileIsReportedWithoutBlocking)
{
    ASSERT_EQ(mkfifo(m_StorePath.c_str(), 0600), 0);
    LogCapture log;
    EXPECT_EQ(PlayerPrefs::GetInt("a", 5), 5);
    EXPECT_TRUE(log.Contains("Could not read the player preferences file")) << log.All();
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
    // The failed save leaves the value in memory. The second call also returns false: had the
    // first one dropped the pending change, there would be nothing left to write and no failure.
    EXPECT_TRUE(defaults.HasValue("a"));
    EXPECT_FALSE(defaults.Synchronize()) << "still pending, so tried again";
}

TEST(PlayerPrefsPath, ConfigFolderIsUsedOnlyWhenAbsolute)
{
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    // The text is copied before the first setenv, which may invalidate the pointer from getenv.
    // After that the pointer serves only to tell whether the variable was set.
    std::string savedValue = saved ? saved : "";
    setenv("XDG_CONFIG_HOME", "/home/u/.config", 1);
    EXPECT_EQ("/home/u/.config/norvo-user-defaults", UserDefaults::DefaultPath());
    // A relative folder is ignored completely, and the path falls back to one under Documents.
    setenv("XDG_CONFIG_HOME", "relative/../dir", 1);
    EXPECT_EQ(std::string::npos, UserDefaults::DefaultPath().find("relative"));
    EXPECT_NE(std::string::npos, UserDefaults::DefaultPath().find("/Documents/norvo-user-defaults"));
    // The environment is shared by the whole test program, so the variable is restored, or removed
    // if it was not there before.
    if (saved)
        setenv("XDG_CONFIG_HOME", savedValue.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}
} // namespace
