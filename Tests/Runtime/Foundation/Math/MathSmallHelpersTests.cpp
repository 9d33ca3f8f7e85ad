/*
 * Exercises four small helpers: yes/no preferences, the active colour space query, 4x4 matrix
 * copies and the float to half conversion. The preference tests run against a string map that the
 * fixture installs through hooks and removes afterwards, while one plain test covers the state
 * with no hooks. Hooks and the colour space query are process-wide, so a test that sets them also
 * clears them. The half conversion is checked by exact bit patterns, and then by several threads
 * racing to use a fresh converter first.
 */
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Foundation/Math/BoolPreferences.h"
#include "Runtime/Foundation/Math/ColorSpace.h"
#include "Runtime/Foundation/Math/FloatToHalfConverter.h"
#include "Runtime/Foundation/Math/MatrixCopy.h"

namespace
{
// Backing store for the two fake hooks. It outlives each test, hence the clear in SetUp.
std::map<std::string, std::string> gStore;

std::string FakeGet(const std::string& key)
{
    // Looks up with find because operator[] would insert an empty entry for a key that is merely
    // read.
    auto it = gStore.find(key);
    return it == gStore.end() ? std::string() : it->second;
}
void FakeSet(const std::string& key, const std::string& value)
{
    gStore[key] = value;
}

class MathBoolPreferences : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        gStore.clear();
        PreferenceStringHooks hooks;
        hooks.getString = FakeGet;
        hooks.setString = FakeSet;
        SetPreferenceStringHooks(&hooks);
    }
    void TearDown() override { SetPreferenceStringHooks(nullptr); }
};

// Copies the bits so that a NaN with a chosen mantissa can be built, which no float literal can
// express.
float FromBits(uint32_t bits)
{
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}
} // namespace

TEST_F(MathBoolPreferences, ReadsOnlyExactYesAndNo)
{
    // A spelling that is not recognised must yield the default, so "Yes" appears with both
    // defaults: one row alone could pass with a fixed answer.
    struct Case
    {
        const char* stored;
        bool defaultValue, expected;
    } cases[] = {{"yes", false, true}, {"no", true, false},    {"Yes", false, false}, {"Yes", true, true},
                 {"", true, true},     {"yes ", false, false}, {"1", false, false}};
    for (const Case& c : cases)
    {
        gStore["flag"] = c.stored;
        EXPECT_EQ(c.expected, GetBoolPreference("flag", c.defaultValue)) << '"' << c.stored << '"';
    }
    EXPECT_TRUE(GetBoolPreference("absent", true));
    EXPECT_FALSE(GetBoolPreference("absent", false));
}

TEST_F(MathBoolPreferences, WritesYesOrNo)
{
    SetBoolPreference("sent", true);
    EXPECT_EQ("yes", gStore["sent"]);
    EXPECT_TRUE(GetBoolPreference("sent", false));
    SetBoolPreference("sent", false);
    EXPECT_EQ("no", gStore["sent"]);
    EXPECT_EQ("no", GetPreferenceString("sent"));
}

// Uses plain TEST with another suite name, since the fixture would install the hooks whose absence
// is checked here.
TEST(MathBoolPreferencesWithoutPlayer, ReadsDefaultAndDropsWrites)
{
    SetPreferenceStringHooks(nullptr);
    SetBoolPreference("sent", true);
    EXPECT_FALSE(GetBoolPreference("sent", false));
    EXPECT_EQ("", GetPreferenceString("sent"));
}

TEST(MathColorSpace, MinusOneUntilPlayerSettingsExist)
{
    SetActiveColorSpaceQuery(nullptr);
    EXPECT_EQ(-1, GetActiveColorSpace());
    SetActiveColorSpaceQuery([]() { return 1; });
    EXPECT_EQ(1, GetActiveColorSpace());
    SetActiveColorSpaceQuery(nullptr);
}

TEST(MathMatrixCopy, CopyAndTranspose)
{
    float source[16], copy[16], transposed[16], back[16];
    // Sixteen distinct values that floats hold exactly, so any swapped element is noticed and
    // bytewise comparison is valid.
    for (int i = 0; i < 16; ++i)
        source[i] = float(i) + 0.5f;
    CopyMatrix4x4(source, copy);
    EXPECT_EQ(0, std::memcmp(source, copy, sizeof(source)));

    CopyMatrix4x4Transposed(source, transposed);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(source[c + 4 * r], transposed[r + 4 * c]);
    // Diagonal elements sit at 0, 5, 10 and 15 and must stay in place.
    for (int d = 0; d < 4; ++d)
        EXPECT_EQ(source[d * 5], transposed[d * 5]);
    CopyMatrix4x4Transposed(transposed, back);
    EXPECT_EQ(0, std::memcmp(source, back, sizeof(source)));
}

TEST(MathHalf, ConvertsByTable)
{
    FloatToHalfConverter converter;
    EXPECT_FALSE(converter.IsInitialized());
    converter.Init();
    EXPECT_TRUE(converter.IsInitialized());
    // Expected values are bit patterns because comparing floats could not tell -0 from 0 or check
    // a NaN. For example 0x7F802000 has just mantissa bit 13 set; dropping the low 13 bits leaves
    // 1, giving 0x7C01.
    struct Case
    {
        float in;
        uint16_t out;
    } cases[] = {
        {1.0f, 0x3C00},
        {0.5f, 0x3800},
        {65504.0f, 0x7BFF},
        {65520.0f, 0x7BFF}, // truncated, not rounded to infinity
        {1e6f, 0x7C00},
        {-2.0f, 0xC000},
        {std::ldexp(1.0f, -24), 0x0001},
        {std::ldexp(1.0f, -26), 0x0000},
        {std::ldexp(-1.0f, -26), 0x8000},
        {std::ldexp(1.0f, -14), 0x0400}, // smallest normal
        {std::ldexp(1.5f, -15), 0x0300}, // subnormal keeps its leading bits
        {1.0009766f, 0x3C01},            // one half ulp above 1
        {-0.0f, 0x8000},
        {std::numeric_limits<float>::infinity(), 0x7C00},
        {-std::numeric_limits<float>::infinity(), 0xFC00},
        {FromBits(0x7FC00000), 0x7E00}, // NaN keeps the top mantissa bits
        {FromBits(0x7F802000), 0x7C01},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.out, converter.Convert(c.in)) << c.in;

    float in[3] = {1.0f, -2.0f, 0.5f};
    uint16_t out[3] = {};
    gFloatToHalf.ConvertArray(in, out, 3); // initialises the global instance on first use
    EXPECT_TRUE(gFloatToHalf.IsInitialized());
    EXPECT_EQ(0x3C00, out[0]);
    EXPECT_EQ(0xC000, out[1]);
    EXPECT_EQ(0x3800, out[2]);
}

// Run under ThreadSanitizer: first use from several threads released at once, on fresh tables.
TEST(MathHalf, FirstUseFromSeveralThreads)
{
    std::atomic<int> mismatches{0};
    for (int round = 0; round < 20; ++round)
    {
        // A new converter each round, without Init, so that every round repeats the race for first
        // use.
        FloatToHalfConverter converter;
        std::atomic<int> waiting{4};
        std::vector<std::thread> threads;
        for (int i = 0; i < 4; ++i)
        {
            threads.emplace_back(
                [&]()
                {
                    float in[64];
                    uint16_t out[64];
                    for (int k = 0; k < 64; ++k)
                        in[k] = float(k) - 32.0f;
                    // Each thread counts itself in and spins until the count reaches 0, so the
                    // four conversions start as close together as possible.
                    --waiting;
                    while (waiting.load() > 0)
                    {
                    }
                    converter.ConvertArray(in, out, 64);
                    // Element 33 holds 1 and element 31 holds -1, as the inputs run from -32
                    // upwards.
                    if (out[33] != 0x3C00 || out[31] != 0xBC00)
                        ++mismatches;
                });
        }
        // The threads hold references to converter and waiting, so they must be joined before the
        // round's scope ends.
        for (std::thread& t : threads)
            t.join();
    }
    EXPECT_EQ(0, mismatches.load());
}
