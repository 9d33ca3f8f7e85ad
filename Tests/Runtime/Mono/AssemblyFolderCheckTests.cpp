#include "Runtime/Mono/Embedding/AssemblyFolderCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Tests/Support/LogCapture.h"

namespace
{
namespace fs = std::filesystem;

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}
} // namespace

TEST(AssemblyFolderCheck, EveryAssemblyOfTheFolderIsCheckedAndEachRefusedOneNamed)
{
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
        EXPECT_EQ(2u, capture.CountContaining("is damaged"));
        EXPECT_TRUE(capture.Contains("The assembly " + folder + "/Lerpwork.dll is damaged ("));
        EXPECT_TRUE(capture.Contains(folder + "/ArabicSupport.dll is damaged"));
        EXPECT_FALSE(capture.Contains("NorvoEngine.dll is damaged"));
    }
    fs::remove_all(folder);
    EXPECT_TRUE(CheckAssemblyFolder(folder)) << "a missing folder holds no damaged assembly";
}
