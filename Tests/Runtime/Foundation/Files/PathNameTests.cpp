/*
 * Tests the path functions as plain string operations, with tables of inputs and expected results,
 * so no file needs to exist. The edge cases are empty strings, leading and trailing slashes, and
 * dots in folder names. Only the last test touches shared state, the base folder, which it clears
 * again.
 */
#include <gtest/gtest.h>

#include "Runtime/Foundation/Files/AbsolutePath.h"
#include "Runtime/Foundation/Files/FileUtilities.h"
#include "Runtime/Foundation/Files/PathNameUtility.h"

#include <cstring>

TEST(FilesPathNames, AppendPathNameJoinsWithOneSlash)
{
    struct Case
    {
        const char* a;
        const char* b;
        const char* joined;
    };
    // An empty side adds no slash. When both sides bring one, a single slash is dropped, so "a/"
    // and "/b" give "a/b", but the doubled slash already inside "a//" stays.
    const Case cases[] = {
        {"a/", "/b", "a/b"}, {"a", "b", "a/b"},  {"", "b", "b"},  {"a", "", "a"},
        {"a/", "b", "a/b"},  {"a", "/b", "a/b"}, {"/", "/", "/"}, {"a//", "/b", "a//b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AppendPathName(c.a, c.b), c.joined) << c.a << " + " << c.b;
    EXPECT_EQ(AppendPathExtension("file", "txt"), "file.txt");
    EXPECT_EQ(AppendPathExtension("file", ""), "file");
}

TEST(FilesPathNames, ExtensionsAndComponents)
{
    struct Case
    {
        const char* path;
        const char* extension;
        const char* withoutExtension;
        const char* withoutLast;
        const char* last;
    };
    // The extension is looked for only in the last component, so the dot in "dir.x/file" does not
    // count, and only the last dot splits "file.tar.gz". "trailing." has an empty extension, yet
    // removing it still takes the dot. A path ending in a slash has an empty last component.
    const Case cases[] = {
        {"dir.x/file", "", "dir.x/file", "dir.x", "file"},
        {"file.tar.gz", "gz", "file.tar", "", "file.tar.gz"},
        {"a/b/c.txt", "txt", "a/b/c", "a/b", "c.txt"},
        {"noext", "", "noext", "", "noext"},
        {"trailing.", "", "trailing", "", "trailing."},
        {"dir/", "", "dir/", "dir", ""},
        {"/abs", "", "/abs", "", "abs"},
        {"", "", "", "", ""},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(GetPathExtension(c.path), c.extension) << c.path;
        EXPECT_EQ(RemovePathExtension(c.path), c.withoutExtension) << c.path;
        EXPECT_EQ(RemoveLastPathComponent(c.path), c.withoutLast) << c.path;
        EXPECT_EQ(GetLastPathComponent(c.path), c.last) << c.path;
    }
    const char text[] = "a/bc/def";
    // These compare addresses, not text: the result points into the input, here at the "d" at
    // index 5. With a length of 4 only "a/bc" is seen, so the start moves to index 2.
    EXPECT_EQ(FindLastPathComponentStart(text, strlen(text)), text + 5);
    EXPECT_EQ(FindLastPathComponentStart(text, 4), text + 2); // only the range counts
    EXPECT_EQ(FindLastPathComponentStart(text, 1), text);
    EXPECT_EQ(ToPlatformPath("a/b"), "a/b");
}

TEST(FilesPathNames, IsPathUnderFolderStopsAtComponentBoundaries)
{
    struct Case
    {
        const char* path;
        const char* folder;
        bool under;
    };
    // A shared prefix is not enough: it must end at a slash or at the end of the path, so
    // "ResourcesX" is outside "Resources". A folder counts as under itself, and a trailing slash
    // on the folder changes nothing.
    const Case cases[] = {
        {"Assets/Resources/a.png", "assets/resources", true},
        {"Assets/ResourcesX/a.png", "Assets/Resources", false},
        {"Assets/Resources", "Assets/Resources", true},
        {"Assets/Resources/x", "Assets/Resources/", true},
        {"Assets", "Assets/Resources", false},
        {"anything", "", true},
        {"\xC3\x89t\xC3\xA9/x", "\xC3\xA9t\xC3\xA9", false}, // only ASCII case is ignored
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsPathUnderFolder(c.path, c.folder), c.under) << c.path << " in " << c.folder;
}

TEST(FilesPathNames, ShouldIgnoreFileName)
{
    struct Case
    {
        const char* name;
        bool ignored;
    };
    // "CVS" must match the whole name, so "cvsx" passes, while "~" and ".tmp" are matched as
    // endings. "tmp" has no dot and "x.tmpl" runs on past the ending, so both are kept.
    const Case cases[] = {
        {"", true},        {".hidden", true}, {"CVS", true},        {"cvs", true},
        {"cvsx", false},   {"backup~", true}, {"backup.TMP", true}, {".tmp", true},
        {"x.tmpl", false}, {"tmp", false},    {"level0", false},    {"a.tmp~", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShouldIgnoreFileName(c.name, strlen(c.name)), c.ignored) << '"' << c.name << '"';
}

TEST(FilesPathNames, RelativePathsResolveAgainstTheBaseFolder)
{
    SetBasePath("/data/app");
    EXPECT_EQ(PathToAbsolutePath("level0"), "/data/app/level0");
    // Absolute paths ignore the base folder; with no base folder set, a relative path comes back
    // unchanged.
    EXPECT_EQ(PathToAbsolutePath("/etc/x"), "/etc/x");
    EXPECT_EQ(PathToAbsolutePath(""), "/data/app");
    EXPECT_EQ(GetBasePath(), "/data/app");
    ClearBasePath();
    EXPECT_EQ(PathToAbsolutePath("level0"), "level0");
}
