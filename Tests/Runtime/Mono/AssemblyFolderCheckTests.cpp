/*
 * Runs CheckAssemblyFolder over temporary folders filled with a whole assembly, damaged ones and
 * things that are not plain files. Both tests follow one path: make a unique folder, copy a known
 * good assembly into it, change what stands under Lerpwork.dll, then compare the return value with
 * the log lines a LogCapture collected. The return value only says whether the folder passed, so
 * the log is what shows which file was refused and why.
 */
#include "Runtime/Mono/Embedding/AssemblyFolderCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>

#include "Tests/Support/LogCapture.h"

namespace
{
namespace fs = std::filesystem;

std::string ReadAll(const std::string& path)
{
    // A file that cannot be opened reads as an empty string, which is why the tests assert that
    // the engine bytes are not empty before they copy them.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const std::string& path, const std::string& bytes)
{
    // The temporary stream is closed at the end of this statement, so the bytes are on file before
    // the check runs. Opening also truncates, so a second call replaces the earlier content.
    std::ofstream(path, std::ios::binary) << bytes;
}
} // namespace

TEST(AssemblyFolderCheck, EveryAssemblyOfTheFolderIsCheckedAndEachRefusedOneNamed)
{
    // mkdtemp overwrites the six X characters in place, so this has to be a writable array and not
    // a pointer to a literal.
    char pattern[] = "/tmp/norvo_managed_XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    const std::string folder = pattern;
    const std::string engine = ReadAll(std::string(NORVO_MONO_TEST_DATA_DIR) + "/Managed/NorvoEngine.dll");
    ASSERT_FALSE(engine.empty());
    WriteAll(folder + "/NorvoEngine.dll", engine);
    WriteAll(folder + "/Lerpwork.dll", engine);
    // Debug symbols and other files are no assemblies.
    WriteAll(folder + "/Lerpwork.dll.mdb", "not an assembly");
    {
        LogCapture capture;
        EXPECT_TRUE(CheckAssemblyFolder(folder));
        EXPECT_EQ(0u, capture.CountContaining("damaged"));
    }

    // An assembly only referenced by another one is opened by the runtime itself: it is refused here.
    WriteAll(folder + "/Lerpwork.dll", engine.substr(0, engine.size() / 2));
    WriteAll(folder + "/ArabicSupport.dll", "");
    {
        LogCapture capture;
        EXPECT_FALSE(CheckAssemblyFolder(folder));
        // Two refusals from one call, the half file and the empty one, show that the check goes on
        // after the first damaged assembly.
        EXPECT_EQ(2u, capture.CountContaining("is damaged"));
        EXPECT_TRUE(capture.Contains("The assembly " + folder + "/Lerpwork.dll is damaged ("));
        EXPECT_TRUE(capture.Contains(folder + "/ArabicSupport.dll is damaged"));
        EXPECT_FALSE(capture.Contains("NorvoEngine.dll is damaged"));
    }
    fs::remove_all(folder);
    EXPECT_TRUE(CheckAssemblyFolder(folder)) << "a missing folder holds no damaged assembly";
}

// Whatever stands in an assembly's place is refused without being opened: the runtime would wait on a
// FIFO for ever and read a link to a device without end.
TEST(AssemblyFolderCheck, AnythingButAPlainFileUnderAnAssemblyNameIsRefusedUnread)
{
    char pattern[] = "/tmp/norvo_managed_XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    const std::string folder = pattern;
    const std::string engine = ReadAll(std::string(NORVO_MONO_TEST_DATA_DIR) + "/Managed/NorvoEngine.dll");
    ASSERT_FALSE(engine.empty());
    WriteAll(folder + "/NorvoEngine.dll", engine);
    struct Case
    {
        const char* what;
        // The ASSERT in the FIFO case needs a function returning void, and its failure leaves only
        // that function, not the test.
        void (*make)(const std::string& path);
    };
    const Case cases[] = {
        {"a FIFO", [](const std::string& path) { ASSERT_EQ(0, mkfifo(path.c_str(), 0600)); }},
        {"a folder", [](const std::string& path) { fs::create_directory(path); }},
        {"a link to /dev/zero", [](const std::string& path) { fs::create_symlink("/dev/zero", path); }},
        {"a link to nothing", [](const std::string& path) { fs::create_symlink(path + ".gone", path); }},
    };
    const std::string path = folder + "/Lerpwork.dll";
    for (const Case& c : cases)
    {
        c.make(path);
        LogCapture capture;
        EXPECT_FALSE(CheckAssemblyFolder(folder)) << c.what;
        EXPECT_TRUE(capture.Contains("The assembly " + path + " is damaged (it is not a plain file)"))
            << c.what << ": " << capture.All();
        EXPECT_EQ(1u, capture.CountContaining("is damaged")) << c.what;
        // Removes the link itself, not its target, and frees the name: mkfifo and create_symlink
        // fail when the path already exists.
        fs::remove(path);
    }
    // A link to a whole assembly is one.
    WriteAll(folder + "/Lerpwork.real", engine);
    fs::create_symlink(folder + "/Lerpwork.real", path);
    EXPECT_TRUE(CheckAssemblyFolder(folder));
    fs::remove_all(folder);
}
