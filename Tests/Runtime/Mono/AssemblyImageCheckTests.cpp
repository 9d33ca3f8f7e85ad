#include "Runtime/Mono/Embedding/AssemblyImageCheck.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace
{
typedef std::vector<uint8_t> Bytes;

Bytes ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

uint32_t Read32(const Bytes& bytes, size_t at)
{
    uint32_t value = 0;
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

// File offset and size of a metadata stream, found from the metadata signature.
bool FindStream(const Bytes& bytes, const char* name, size_t& offset, size_t& size)
{
    const char signature[] = "BSJB";
    auto root = std::search(bytes.begin(), bytes.end(), signature, signature + 4);
    if (root == bytes.end())
        return false;
    const size_t base = static_cast<size_t>(root - bytes.begin());
    size_t at = base + 16 + Read32(bytes, base + 12);
    const uint32_t count = bytes[at + 2] | (bytes[at + 3] << 8);
    at += 4;
    for (uint32_t i = 0; i < count; ++i)
    {
        const std::string streamName(reinterpret_cast<const char*>(&bytes[at + 8]));
        if (streamName == name)
        {
            offset = base + Read32(bytes, at);
            size = Read32(bytes, at + 4);
            return true;
        }
        at += 8 + ((streamName.size() + 4) & ~size_t(3));
    }
    return false;
}

std::string Check(const Bytes& bytes)
{
    std::string reason;
    return CheckAssemblyImage(bytes.data(), bytes.size(), reason) ? std::string() : reason;
}

std::vector<std::string> ValidAssemblies()
{
    std::vector<std::string> paths = {std::string(NORVO_MONO_TEST_DATA_DIR) + "/Managed/NorvoEngine.dll",
                                      std::string(NORVO_MONO_TEST_DATA_DIR) + "/Managed/Assembly-CSharp.dll"};
    // The runtime's own core library: large, and rich in every kind of table and signature.
    if (!ReadBytes("/usr/lib/mono/4.5/mscorlib.dll").empty())
        paths.push_back("/usr/lib/mono/4.5/mscorlib.dll");
    return paths;
}

TEST(AssemblyImageCheck, CompiledAssembliesPass)
{
    for (const std::string& path : ValidAssemblies())
    {
        const Bytes bytes = ReadBytes(path);
        ASSERT_FALSE(bytes.empty()) << path;
        EXPECT_EQ(Check(bytes), "") << path;
    }
}

TEST(AssemblyImageCheck, DamagedHeadersHeapsAndTablesAreRefused)
{
    const Bytes valid = ReadBytes(std::string(NORVO_MONO_TEST_DATA_DIR) + "/Managed/NorvoEngine.dll");
    size_t tables = 0, tablesSize = 0, strings = 0, stringsSize = 0;
    ASSERT_TRUE(FindStream(valid, "#~", tables, tablesSize));
    ASSERT_TRUE(FindStream(valid, "#Strings", strings, stringsSize));
    const uint64_t present = Read32(valid, tables + 8) | (uint64_t(Read32(valid, tables + 12)) << 32);
    const size_t rowCounts = tables + 24;
    const size_t firstRow = rowCounts + 4 * static_cast<size_t>(__builtin_popcountll(present));
    // The type table's row count sits after the module's and the type references'.
    ASSERT_TRUE(present & 0x7);

    struct Damage
    {
        const char* what;
        void (*apply)(Bytes& bytes, size_t at);
        size_t at;
        const char* reason;
    };
    auto setWord = [](Bytes& bytes, size_t at) { bytes[at] = bytes[at + 1] = 0xFF; };
    auto setRows = [](Bytes& bytes, size_t at) { std::memcpy(&bytes[at], "\xFF\xFF\xFF\x00", 4); };
    auto setByte = [](Bytes& bytes, size_t at) { bytes[at] = 'x'; };
    auto clearSignature = [](Bytes& bytes, size_t at) { bytes[at] = 0; };
    const Damage damages[] = {
        {"module name beyond the string heap", setWord, firstRow + 2,
         "bad value in metadata table 0x00, row 1, column 2"},
        {"type table larger than its stream", setRows, rowCounts + 8, "tables outside the stream"},
        {"string heap without its last terminator", setByte, strings + stringsSize - 1, "string heap not terminated"},
        {"no PE signature", clearSignature, Read32(valid, 0x3C), "bad PE signature"},
    };
    for (const Damage& damage : damages)
    {
        Bytes bytes = valid;
        damage.apply(bytes, damage.at);
        EXPECT_EQ(Check(bytes), damage.reason) << damage.what;
    }

    for (size_t cut : {size_t(0), size_t(2), size_t(0x80), tables + 10, firstRow + 3, valid.size() - 1})
        EXPECT_NE(Check(Bytes(valid.begin(), valid.begin() + static_cast<long>(cut))), "") << "cut at " << cut;
    std::string reason;
    EXPECT_FALSE(CheckAssemblyImage(nullptr, 0, reason));
}

// Random damage anywhere in the file, from a fixed seed: the check itself never reads outside the bytes
// (the sanitizer builds see to that) and it refuses most damage inside the metadata tables.
TEST(AssemblyImageCheck, RandomDamageIsSurvivedAndMostlyRefused)
{
    const Bytes valid = ReadBytes(std::string(NORVO_MONO_TEST_DATA_DIR) + "/Managed/NorvoEngine.dll");
    size_t tables = 0, tablesSize = 0;
    ASSERT_TRUE(FindStream(valid, "#~", tables, tablesSize));
    std::mt19937 random(24);
    int refused = 0;
    const int kRounds = 400;
    for (int round = 0; round < kRounds; ++round)
    {
        Bytes bytes = valid;
        const bool inTables = round % 2 == 0;
        for (int flip = 0; flip < 4; ++flip)
        {
            const size_t at = inTables ? tables + 24 + random() % (tablesSize - 24) : random() % bytes.size();
            bytes[at] = static_cast<uint8_t>(random());
        }
        if (inTables && !Check(bytes).empty())
            ++refused;
        else if (!inTables)
            Check(bytes);
    }
    EXPECT_GT(refused, kRounds / 4);
}
} // namespace
