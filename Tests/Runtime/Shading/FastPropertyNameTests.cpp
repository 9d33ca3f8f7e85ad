/*
 * Shader property names are turned into integer ids and back, and these tests pin down how the ids
 * are given out. Ordinary names get the next free number when first registered, while built-in
 * names map to fixed ids with a tag in the top bits. The tests also cover lookup by hash, ids that
 * belong to no name, clean-up, and registration from two threads. All of this works on global
 * tables, so the fixture resets them around each test.
 */
#include "Runtime/Shading/FastPropertyName.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/Shading/ShadingReset.h"

namespace
{
class FastPropertyNameTest : public ::testing::Test
{
  protected:
    // Without the reset, a name registered by an earlier test would still be found, and a test
    // that expects "_Color" to be unknown would depend on the order of the tests.
    void SetUp() override { ResetShadingGlobals(); }
    void TearDown() override { ResetShadingGlobals(); }
};

TEST_F(FastPropertyNameTest, OrdinaryNamesAreNumberedOnceInOrder)
{
    FastPropertyName first, second, again;
    first.Init("_FirstOfThisTest");
    second.Init("_SecondOfThisTest");
    again.Init("_FirstOfThisTest");
    EXPECT_EQ(first.index + 1, second.index);
    EXPECT_EQ(first.index, again.index);
    EXPECT_FALSE(first.IsBuiltin());
    EXPECT_STREQ("_FirstOfThisTest", first.GetName());
    EXPECT_STREQ("_SecondOfThisTest", FastPropertyName::GetName(second.index));
}

TEST_F(FastPropertyNameTest, BuiltinNamesGetTaggedIdsAndTheDevicesNames)
{
    struct Case
    {
        const char* name;
        uint32_t id;
        const char* nameOfId;
    };
    // The top two bits choose the table and the low bits are the index in it: 0x4000000A is entry
    // 10 of the table tagged 0x40000000. Two names can share an id, and reading it back gives one
    // fixed name, so "glstate_light2_position" comes back as "norvo_LightPosition2".
    const Case cases[] = {
        {"norvo_LightPosition2", 0x4000000Au, "norvo_LightPosition2"},
        {"glstate_light2_position", 0x4000000Au, "norvo_LightPosition2"},
        {"norvo_World2Shadow", 0x80000005u, "_World2Shadow"},
        {"glstate_matrix_projection", 0x80000001u, "glstate_matrix_projection"},
        {"bump", 0xC0000007u, "bump"},
    };
    for (const Case& c : cases)
    {
        FastPropertyName property;
        property.Init(c.name);
        EXPECT_EQ(c.id, static_cast<uint32_t>(property.index)) << c.name;
        EXPECT_TRUE(property.IsBuiltin()) << c.name;
        EXPECT_STREQ(c.nameOfId, property.GetName()) << c.name;
    }
}

TEST_F(FastPropertyNameTest, UnknownIdsHaveNoName)
{
    FastPropertyName property;
    property.Init("_Known");
    EXPECT_STREQ("<noninit>", FastPropertyName::GetName(-1));
    EXPECT_STREQ("<noninit>", FastPropertyName::GetName(0x3FFFFFF0));
    // A tagged id past its table never reads outside it.
    EXPECT_STREQ("<noninit>", FastPropertyName::GetName(static_cast<int32_t>(0x40000000u | 500)));
    EXPECT_STREQ("<noninit>", FastPropertyName::GetName(static_cast<int32_t>(0xC0000000u | 14)));
}

TEST_F(FastPropertyNameTest, HashIsTheMaskedCrc32)
{
    EXPECT_EQ(0u, FastPropertyName::HashName(""));
    EXPECT_EQ(0x052441C2u, FastPropertyName::HashName("abc"));
    // CRC-32 of "123456789" is 0xCBF43926.
    EXPECT_EQ(0x0BF43926u, FastPropertyName::HashName("123456789"));
}

TEST_F(FastPropertyNameTest, FindByNameHashSeesOnlyRegisteredNames)
{
    EXPECT_EQ(-1, FastPropertyName::FindByNameHash(FastPropertyName::HashName("_Color")));
    FastPropertyName color, glossy;
    color.Init("_Color");
    glossy.Init("_Glossiness");
    EXPECT_EQ(color.index, FastPropertyName::FindByNameHash(FastPropertyName::HashName("_Color")));
    EXPECT_EQ(glossy.index, FastPropertyName::FindByNameHash(FastPropertyName::HashName("_Glossiness")));
    EXPECT_EQ(-1, FastPropertyName::FindByNameHash(FastPropertyName::HashName("_Other")));
}

TEST_F(FastPropertyNameTest, IdsStayUniqueAcrossCleanup)
{
    FastPropertyName before;
    before.Init("_BeforeCleanup");
    FastPropertyName::Cleanup();
    EXPECT_STREQ("<noninit>", FastPropertyName::GetName(before.index));
    FastPropertyName after;
    after.Init("_AfterCleanup");
    // Clean-up forgets the names but does not restart the numbering, so an id kept from before
    // cannot come to mean a newer name.
    EXPECT_GT(after.index, before.index);
}

// The graphics worker names a program's uniforms while the main thread names a material's: both
// register at once, and every name still gets one id of its own that reads back as that name.
TEST_F(FastPropertyNameTest, NamesRegisteredFromTwoThreadsAtOnceKeepDistinctIds)
{
    const int kNamesPerThread = 200;
    // Each thread appends to its own vector, so the vectors need no lock, and they are compared
    // only after the join.
    std::vector<int32_t> ids[2];
    auto registerNames = [&](int thread)
    {
        for (int i = 0; i < kNamesPerThread; ++i)
        {
            // Half the names are shared, so the threads also find what the other one added.
            const std::string name = "_Name" + std::to_string(i % 2 ? i : i + thread * kNamesPerThread);
            // Odd numbers give both threads the same name. Even ones are shifted by 200 in thread
            // 1, so for i = 2 the names are "_Name2" and "_Name202".
            ids[thread].push_back(GetPropertyID(name.c_str()));
            FastPropertyName::FindByNameHash(FastPropertyName::HashName(name.c_str()));
        }
    };
    std::thread worker(registerNames, 1);
    registerNames(0);
    worker.join();

    std::set<int32_t> distinct;
    for (int thread = 0; thread < 2; ++thread)
        for (int i = 0; i < kNamesPerThread; ++i)
        {
            const std::string name = "_Name" + std::to_string(i % 2 ? i : i + thread * kNamesPerThread);
            EXPECT_EQ(ids[thread][i], GetPropertyID(name.c_str())) << name;
            EXPECT_EQ(name, FastPropertyName::GetName(ids[thread][i]));
            distinct.insert(ids[thread][i]);
        }
    // Each thread has 100 names of its own and 100 are shared, which makes 300 distinct ids.
    EXPECT_EQ(size_t(kNamesPerThread / 2 * 3), distinct.size());
}
} // namespace
