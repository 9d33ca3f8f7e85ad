#include "Runtime/Mono/Embedding/AssemblyImageCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <initializer_list>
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
                                      std::string(NORVO_MONO_TEST_DATA_DIR) + "/Managed/Assembly-CSharp.dll",
                                      // Its tables are fields with initial data.
                                      std::string(NORVO_MONO_TEST_DATA_DIR) + "/Managed/ArabicSupport.dll"};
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

// File offset of the first field row: after the module, type reference and type rows, whose sizes
// follow from the heap size flags and the row counts (no field pointer table in compiled assemblies).
size_t FirstFieldRow(const Bytes& bytes, size_t tables, uint32_t& fieldRows)
{
    const uint8_t heapSizes = bytes[tables + 6];
    const uint64_t present = Read32(bytes, tables + 8) | (uint64_t(Read32(bytes, tables + 12)) << 32);
    uint32_t rows[64] = {};
    size_t at = tables + 24;
    for (int table = 0; table < 64; ++table)
        if (present & (1ull << table))
        {
            rows[table] = Read32(bytes, at);
            at += 4;
        }
    const size_t str = heapSizes & 1 ? 4 : 2, guid = heapSizes & 2 ? 4 : 2;
    auto coded = [&](int bits, std::initializer_list<int> targets)
    {
        uint32_t most = 0;
        for (int target : targets)
            most = std::max(most, rows[target]);
        return most < (1u << (16 - bits)) ? size_t(2) : size_t(4);
    };
    auto index = [&](int table) { return rows[table] < 0x10000 ? size_t(2) : size_t(4); };
    const size_t module = 2 + str + 3 * guid;
    const size_t typeRef = coded(2, {0x00, 0x1A, 0x23, 0x01}) + 2 * str;
    const size_t typeDef = 4 + 2 * str + coded(2, {0x02, 0x01, 0x1B}) + index(0x04) + index(0x06);
    fieldRows = rows[0x04];
    return at + rows[0x00] * module + rows[0x01] * typeRef + rows[0x02] * typeDef;
}

// A field's flags say whether it has initial data in the file; the runtime believes them and stops the
// process when a field has the flag and no data row, so flags and rows must agree.
TEST(AssemblyImageCheck, FieldDataFlagsMustMatchTheDataRows)
{
    const Bytes valid = ReadBytes(std::string(NORVO_MONO_TEST_DATA_DIR) + "/Managed/Assembly-CSharp.dll");
    size_t tables = 0, tablesSize = 0;
    ASSERT_TRUE(FindStream(valid, "#~", tables, tablesSize));
    ASSERT_EQ(Check(valid), "");
    uint32_t fieldRows = 0;
    const size_t first = FirstFieldRow(valid, tables, fieldRows);
    const uint8_t heapSizes = valid[tables + 6];
    const size_t fieldRowSize = 2 + (heapSizes & 1 ? 4 : 2) + (heapSizes & 4 ? 4 : 2);
    const uint16_t kStatic = 0x0010, kHasData = 0x0100;
    size_t withData = 0, staticWithout = 0, instance = 0;
    for (uint32_t row = 0; row < fieldRows; ++row)
    {
        const size_t at = first + row * fieldRowSize;
        const uint16_t flags = static_cast<uint16_t>(valid[at] | (valid[at + 1] << 8));
        if ((flags & kHasData) && !withData)
            withData = at;
        else if ((flags & kStatic) && !(flags & kHasData) && !staticWithout)
            staticWithout = at;
        else if (!(flags & kStatic) && !instance)
            instance = at;
    }
    // The array initializers give the compiled assembly fields with data.
    ASSERT_NE(withData, 0u);
    ASSERT_NE(staticWithout, 0u);
    ASSERT_NE(instance, 0u);

    struct Case
    {
        const char* what;
        size_t flagsAt;
        const char* reason;
    } cases[] = {
        {"a data row's field loses its flag", withData, "bad field data row"},
        {"a static field claims data it has no row for", staticWithout, "a field says it has initial data it has not"},
        {"an instance field claims data", instance, "a field says it has initial data it has not"},
    };
    for (const Case& c : cases)
    {
        Bytes bytes = valid;
        bytes[c.flagsAt + 1] ^= kHasData >> 8;
        EXPECT_EQ(Check(bytes), c.reason) << c.what;
    }
}

// The runtime copies a field's initial data into storage of the field's type and stops the process
// when that type turns out to be a class: a flipped bit in a structure's base type does that.
TEST(AssemblyImageCheck, AFieldWithDataMustBeOfAValueType)
{
    const Bytes valid = ReadBytes(std::string(NORVO_MONO_TEST_DATA_DIR) + "/Managed/Assembly-CSharp.dll");
    size_t tables = 0, tablesSize = 0;
    ASSERT_TRUE(FindStream(valid, "#~", tables, tablesSize));
    ASSERT_EQ(Check(valid), "");
    uint32_t fieldRows = 0;
    const size_t firstField = FirstFieldRow(valid, tables, fieldRows);
    // The type rows end where the field rows begin; the base type is a coded index after the flags and
    // the two names.
    const uint8_t heapSizes = valid[tables + 6];
    const size_t str = heapSizes & 1 ? 4 : 2;
    const uint32_t typeRows = Read32(valid, tables + 24 + 4 * 2); // module, type reference, type rows first
    ASSERT_LT(typeRows, 0x4000u) << "two-byte coded indexes and lists assumed";
    const size_t typeRowSize = 4 + 2 * str + 2 + 2 + 2;
    const size_t firstType = firstField - typeRows * typeRowSize;
    auto baseAt = [&](uint32_t row) { return firstType + row * typeRowSize + 4 + 2 * str; };
    auto base = [&](const Bytes& bytes, uint32_t row) { return bytes[baseAt(row)] | (bytes[baseAt(row) + 1] << 8); };

    size_t refused = 0;
    for (uint32_t row = 1; row < typeRows; ++row)
    {
        // A class's base: the first other type's that is a type reference and not this one's.
        int classBase = -1;
        for (uint32_t other = 1; other < typeRows && classBase < 0; ++other)
            if ((base(valid, other) & 3) == 1 && base(valid, other) != base(valid, row))
                classBase = base(valid, other);
        for (int replacement : {0, classBase})
        {
            if (replacement < 0)
                continue;
            Bytes bytes = valid;
            bytes[baseAt(row)] = static_cast<uint8_t>(replacement);
            bytes[baseAt(row) + 1] = static_cast<uint8_t>(replacement >> 8);
            const std::string reason = Check(bytes);
            if (reason.empty())
                continue; // a type no field with data is of, or one that stays a class
            EXPECT_EQ(reason, "a field with initial data is not of a value type") << "type row " << row + 1;
            ++refused;
        }
    }
    // The array initializers' structures.
    EXPECT_GE(refused, 2u);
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
