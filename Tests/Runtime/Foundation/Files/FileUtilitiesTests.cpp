/*
 * Tests whole-file reads and writes, folder operations, lock detection and the application's
 * standard folders on a real file system. Each test that touches files works in its own temporary
 * folder. The base, application and home folders are process-wide settings, so a test that changes
 * one puts it back before it ends. The replacing-write tests also cover cleanup after ended
 * processes and two threads writing one target.
 */
#include <gtest/gtest.h>

#include "Runtime/Foundation/Files/AbsolutePath.h"
#include "Runtime/Foundation/Files/ApplicationPaths.h"
#include "Runtime/Foundation/Files/FileUtilities.h"
#include "Tests/Runtime/Foundation/Files/TempFolder.h"
#include "Tests/Support/LogCapture.h"

#include <atomic>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

TEST(FilesWholeFile, ReadsAndWritesWholeFiles)
{
    TempFolder folder;
    const std::string path = folder / "whole.bin";
    ASSERT_TRUE(WriteBytesToFile("hello world", 11, path));
    EXPECT_EQ(GetFileLength(path), 11);
    // A missing file reports the same length as an empty one, so the length cannot tell whether a
    // file exists.
    EXPECT_EQ(GetFileLength(folder / "missing"), 0);

    char buffer[12] = {};
    // A request for fewer bytes than the file holds succeeds and reads from the start; a request
    // for more is a failure, not a short read.
    EXPECT_TRUE(ReadFromFile(path, buffer, 5));
    EXPECT_EQ(std::string(buffer, 5), "hello");
    EXPECT_FALSE(ReadFromFile(path, buffer, 12)); // more than the file holds
    EXPECT_FALSE(ReadFromFile(folder / "missing", buffer, 1));

    std::string text = "untouched";
    // A failed read must leave the caller's string alone, whereas reading an empty file succeeds
    // and clears it.
    EXPECT_FALSE(ReadStringFromFile(&text, folder / "missing"));
    EXPECT_EQ(text, "untouched");
    EXPECT_TRUE(ReadStringFromFile(&text, path));
    EXPECT_EQ(text, "hello world");
    ASSERT_TRUE(WriteBytesToFile("", 0, path));
    EXPECT_TRUE(ReadStringFromFile(&text, path));
    EXPECT_EQ(text, "");
}

TEST(FilesWholeFile, ReplacingWritesLeaveOnlyTheWholeNewFile)
{
    TempFolder folder;
    const std::string path = folder / "shot.png";
    ASSERT_TRUE(WriteBytesToFile("old contents", 12, path));
    ASSERT_TRUE(WriteBytesToFileReplacing("new", 3, path));
    std::string text;
    EXPECT_TRUE(ReadStringFromFile(&text, path));
    EXPECT_EQ(text, "new");
    std::set<std::string> contents;
    ASSERT_TRUE(GetFolderContents(folder.Path(), contents));
    EXPECT_EQ(contents.size(), 1u) << "no partial file left beside it";

    // The target's folder must already exist; a replacing write does not create it.
    EXPECT_FALSE(WriteBytesToFileReplacing("x", 1, folder / "missing-folder/shot.png"));
}

// A writer killed before its rename leaves "<target>.<pid>-<n>.tmp": the next run removes those of
// processes that are gone, and nothing else.
TEST(FilesWholeFile, PartialFilesOfEndedProcessesAreRemoved)
{
    TempFolder folder;
    // Forking a child that exits at once yields a process number that is known to have ended.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit so that it neither continues the test run nor runs the
    // parent's exit handlers.
    if (child == 0)
        _exit(0);
    // Until it is reaped, an ended child still holds its process number and could pass for a
    // running process.
    waitpid(child, nullptr, 0);
    const std::string ended = std::to_string(child);
    const std::string running = std::to_string(getpid());
    const std::string removed[] = {"shot-1.png." + ended + "-0.tmp", "shot-2.png." + ended + "-17.tmp"};
    // Each name breaks one condition for removal: a process still running, a finished file,
    // another prefix, no counter after the process number, a process number that is not numeric,
    // and no process number at all.
    const std::string kept[] = {"shot-3.png." + running + "-2.tmp", "shot-4.png",
                                "other.png." + ended + "-0.tmp",    "shot-5.png." + ended + ".tmp",
                                "shot-6.png.x" + ended + "-0.tmp",  "shot-.tmp"};
    for (const std::string& name : removed)
        WriteTestFile(folder / name, "part");
    for (const std::string& name : kept)
        WriteTestFile(folder / name, "keep");
    RemoveAbandonedPartialFiles(folder.Path(), "shot-");
    for (const std::string& name : removed)
        EXPECT_FALSE(IsRegularFile(folder / name)) << name;
    for (const std::string& name : kept)
        EXPECT_TRUE(IsRegularFile(folder / name)) << name;
}

// Two threads replacing one file must not share a half-written temporary: the name ends up holding one
// whole version, and nothing is left beside it (a listing that skips ".tmp" names would hide that).
TEST(FilesWholeFile, ConcurrentReplacingWritesEachLeaveAWholeFile)
{
    TempFolder folder;
    const std::string path = folder / "shot.png";
    // The versions differ in both length and letter, so a mix of the two, or a cut-off one,
    // matches neither.
    const std::string versions[2] = {std::string(256 * 1024, 'a'), std::string(128 * 1024, 'b')};
    std::atomic<bool> failed{false};
    auto writeRepeatedly = [&](const std::string& bytes)
    {
        for (int i = 0; i < 50; ++i)
            if (!WriteBytesToFileReplacing(bytes.data(), bytes.size(), path))
                failed = true;
    };
    // std::thread copies its arguments, so std::cref passes the large strings by reference; they
    // outlive both joins.
    std::thread first(writeRepeatedly, std::cref(versions[0]));
    std::thread second(writeRepeatedly, std::cref(versions[1]));
    first.join();
    second.join();
    EXPECT_FALSE(failed);
    std::string text;
    ASSERT_TRUE(ReadStringFromFile(&text, path));
    EXPECT_TRUE(text == versions[0] || text == versions[1]) << "a mixed file of " << text.size() << " bytes";
    std::vector<std::string> names;
    // The folder is read directly because GetFolderContents skips names ending in ".tmp" and would
    // miss a leftover. Only names starting with a dot are passed over, which covers "." and "..".
    DIR* listing = opendir(folder.Path().c_str());
    ASSERT_NE(listing, nullptr);
    while (dirent* entry = readdir(listing))
        if (entry->d_name[0] != '.')
            names.push_back(entry->d_name);
    closedir(listing);
    EXPECT_EQ(names, std::vector<std::string>{"shot.png"});
}

TEST(FilesWholeFile, RelativePathsUseTheBaseFolder)
{
    TempFolder folder;
    SetBasePath(folder.Path());
    EXPECT_TRUE(WriteBytesToFile("x", 1, "rel.bin"));
    EXPECT_TRUE(CreateDirectoryAtPath("sub"));
    EXPECT_TRUE(MoveFileOrDirectory("rel.bin", "sub/moved.bin"));
    // Cleared before the checks, which use absolute paths, so they show where the files really
    // went and later tests do not inherit the base folder.
    ClearBasePath();
    EXPECT_TRUE(IsRegularFile(folder / "sub/moved.bin"));
    EXPECT_FALSE(IsRegularFile(folder / "rel.bin"));
}

TEST(FilesFolders, ContentsAreSortedAndFiltered)
{
    TempFolder folder;
    for (const char* name : {"b.txt", "a.txt", ".hidden", "CVS", "old~", "x.TMP", "c"})
        WriteTestFile(folder / name, "");
    ASSERT_TRUE(CreateDirectoryAtPath(folder / "dir"));

    std::set<std::string> contents;
    ASSERT_TRUE(GetFolderContents(folder.Path(), contents));
    // Results are full paths, not bare names. The hidden file, the CVS entry, the name ending in
    // "~" and the ".TMP" name are left out, the last whatever its case.
    const std::set<std::string> expected = {folder / "a.txt", folder / "b.txt", folder / "c", folder / "dir"};
    EXPECT_EQ(contents, expected);
    EXPECT_FALSE(GetFolderContents(folder / "missing", contents));
    EXPECT_TRUE(IsDirectory(folder / "dir"));
    EXPECT_FALSE(IsRegularFile(folder / "dir"));
    EXPECT_TRUE(IsRegularFile(folder / "c"));
    EXPECT_FALSE(IsDirectory(folder / "c"));
}

TEST(FilesFolders, CreateDirectoryRecursive)
{
    TempFolder folder;
    EXPECT_TRUE(CreateDirectoryRecursive(folder / "a/b/c"));
    EXPECT_TRUE(IsDirectory(folder / "a/b/c"));
    EXPECT_TRUE(CreateDirectoryRecursive(folder / "a/b/c")); // already there

    WriteTestFile(folder / "file", "");
    // An existing folder counts as success, but a regular file in the way is a failure, both as
    // the last component and as a parent.
    EXPECT_FALSE(CreateDirectoryRecursive(folder / "file"));
    EXPECT_FALSE(CreateDirectoryRecursive(folder / "file/below"));
    EXPECT_FALSE(CreateDirectoryAtPath(folder / "file"));
    EXPECT_TRUE(CreateDirectoryAtPath(folder / "a"));
    EXPECT_FALSE(CreateDirectoryRecursive("relative-without-parent"));
}

TEST(FilesFolders, RecursiveDeleteRemovesLinksNotTheirTargets)
{
    TempFolder folder;
    ASSERT_TRUE(CreateDirectoryRecursive(folder / "tree/x/y"));
    WriteTestFile(folder / "tree/x/y/deep.bin", "deep");
    WriteTestFile(folder / "tree/top.bin", "top");
    // Folder listings skip hidden names, but deletion must not: a leftover hidden file would keep
    // its folder from being removed.
    WriteTestFile(folder / "tree/.hidden", "hidden");
    ASSERT_TRUE(CreateDirectoryAtPath(folder / "outside"));
    WriteTestFile(folder / "outside/keep.bin", "keep");
    // The link leads out of the tree. Deletion must remove the link itself and not walk through
    // it, or keep.bin would be lost.
    ASSERT_EQ(symlink((folder / "outside").c_str(), (folder / "tree/link").c_str()), 0);

    EXPECT_TRUE(DeleteFileOrDirectory(folder / "tree"));
    EXPECT_FALSE(IsDirectory(folder / "tree"));
    EXPECT_TRUE(IsRegularFile(folder / "outside/keep.bin"));

    EXPECT_FALSE(DeleteFileOrDirectory(folder / "tree"));
    // This function returns a status code where zero means success, the reverse of the bool
    // returned by DeleteFileOrDirectory.
    EXPECT_NE(DeleteFileOrDirectoryRecursive(folder / "missing"), 0);
    EXPECT_TRUE(DeleteFileOrDirectory(folder / "outside/keep.bin"));
}

TEST(FilesFolders, LockedFilesAreFoundInsideFolders)
{
    TempFolder folder;
    ASSERT_TRUE(CreateDirectoryRecursive(folder / "cache/entry"));
    const std::string data = folder / "cache/entry/data";
    WriteTestFile(data, "x");
    // A link back up the tree is not walked again.
    ASSERT_EQ(symlink((folder / "cache").c_str(), (folder / "cache/entry/loop").c_str()), 0);
    EXPECT_FALSE(IsPathLocked(folder / "cache"));
    EXPECT_FALSE(IsPathLocked(folder / "missing"));

    const int fd = open(data.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    // An flock lock belongs to the open file, not to the process, so a probe that opens the file
    // again conflicts with this lock even within the same process.
    ASSERT_EQ(flock(fd, LOCK_EX), 0);
    EXPECT_TRUE(IsPathLocked(data));
    EXPECT_TRUE(IsPathLocked(folder / "cache"));
    flock(fd, LOCK_UN);
    close(fd);
    EXPECT_FALSE(IsPathLocked(folder / "cache"));
    // The probe released its own lock.
    const int again = open(data.c_str(), O_RDONLY);
    // LOCK_NB makes a lock left behind by the probe show up as a failure instead of hanging the
    // test.
    EXPECT_EQ(flock(again, LOCK_EX | LOCK_NB), 0);
    close(again);
}

TEST(FilesApplicationPaths, FoldersSitUnderTheApplicationFolder)
{
    // Saved so that the last line can restore the folder for the tests that follow.
    const std::string previous = GetApplicationFolder();
    TempFolder folder;
    SetApplicationFolder(folder.Path());
    EXPECT_EQ(GetBundlePath(), folder.Path());
    EXPECT_EQ(GetAppDataPath(), folder / "Data");
    EXPECT_EQ(GetStreamingAssetsPath(), folder / "Data/Raw");
    std::string library;
    GetLibraryDirectory(library);
    EXPECT_EQ(library, folder / "Library");

    // Asking for the persistent data path is what creates the folder, so its absence is checked
    // first; the cache path works the same way.
    EXPECT_FALSE(IsDirectory(folder / "Documents"));
    EXPECT_EQ(GetPersistentDataPath(), folder / "Documents");
    EXPECT_TRUE(IsDirectory(folder / "Documents"));
    EXPECT_EQ(GetTemporaryCachePath(), folder / "Library/Caches");
    EXPECT_TRUE(IsDirectory(folder / "Library/Caches"));

    // A file in the way of the folder leaves the path empty.
    TempFolder blocked;
    WriteTestFile(blocked / "Documents", "");
    SetApplicationFolder(blocked.Path());
    EXPECT_EQ(GetPersistentDataPath(), "");
    SetApplicationFolder(previous);
}

// Persistent data, the library and the caches follow a chosen home folder; the bundle, its data and its
// streaming assets stay with the application.
TEST(FilesApplicationPaths, AChosenHomeFolderTakesTheUsersDataButNotTheBundle)
{
    const std::string previous = GetApplicationFolder();
    TempFolder application;
    TempFolder home;
    SetApplicationFolder(application.Path());
    SetHomeFolder(home.Path());
    EXPECT_EQ(GetBundlePath(), application.Path());
    EXPECT_EQ(GetStreamingAssetsPath(), application / "Data/Raw");
    EXPECT_EQ(GetPersistentDataPath(), home / "Documents");
    EXPECT_EQ(GetTemporaryCachePath(), home / "Library/Caches");
    std::string library;
    GetLibraryDirectory(library);
    EXPECT_EQ(library, home / "Library");
    // Creation follows the home folder too, so nothing may appear in the application folder.
    EXPECT_FALSE(IsDirectory(application / "Documents"));

    // Without a home folder the application folder holds them again.
    SetHomeFolder("");
    EXPECT_EQ(GetPersistentDataPath(), application / "Documents");
    SetApplicationFolder(previous);
}

TEST(FilesApplicationPaths, DefaultsToTheExecutablesFolder)
{
    char exe[4096];
    // readlink does not terminate its result, so the string below is built from the returned
    // length.
    const ssize_t length = readlink("/proc/self/exe", exe, sizeof(exe) - 1);
    ASSERT_GT(length, 0);
    const std::string path(exe, (size_t)length);
    const std::string folder = GetApplicationFolder();
    // Everything before the last slash, without the slash itself.
    EXPECT_EQ(folder, path.substr(0, path.rfind('/')));
}
