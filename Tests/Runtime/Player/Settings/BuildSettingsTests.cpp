/*
 * Checks the build settings: level files and names, the defaults of an empty build, the serialized
 * bytes in both directions, and the type tree. BuildBytes and SerializedBuild put the expected
 * stream together by hand, so the layout is pinned down without help from the transfer code. The
 * fixture starts an engine host and produces a new BuildSettings for each test. Tests that query
 * levels or versions call AwakeFromLoad first, after filling or reading the fields.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Foundation/Utility/VersionString.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Core/PersistentManagerHooks.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Managers/ManagerClasses.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Serialize/TransferUtility.h"
#include "Runtime/Objects/Serialize/TypeTree.h"
#include "Runtime/Objects/Services/ObjectsServices.h"
#include "Runtime/Player/Settings/BuildSettings.h"

namespace
{
// Grows a byte stream field by field; each call returns the object, so calls can be chained in
// stream order. Padding is counted from the start of data, so the stream has to begin at offset 0.
struct BuildBytes
{
    std::vector<uint8_t> data;
    BuildBytes& Int(uint32_t value)
    {
        // Lowest byte first, whatever the byte order of the host: 0xAABB becomes BB AA 00 00.
        for (int i = 0; i < 4; ++i)
            data.push_back(static_cast<uint8_t>(value >> (8 * i)));
        return *this;
    }
    BuildBytes& Byte(uint8_t value)
    {
        data.push_back(value);
        return *this;
    }
    BuildBytes& Align()
    {
        // A size that is already a multiple of 4 gets no padding; a size of 5 grows to 8.
        while (data.size() % 4)
            data.push_back(0);
        return *this;
    }
    BuildBytes& String(const std::string& text)
    {
        // The length counts the text without its padding. "C" takes 4 + 1 + 3 = 8 bytes, and an
        // empty string just the 4 bytes of its length.
        Int(static_cast<uint32_t>(text.size()));
        data.insert(data.end(), text.begin(), text.end());
        return Align();
    }
};

// Levels, then the flag bytes in stream order (reserved ones 0), version, reserved text, hashes.
BuildBytes SerializedBuild(const std::vector<std::string>& levels, const uint8_t flags[8], const std::string& version,
                           const std::vector<std::pair<int32_t, uint32_t>>& hashes)
{
    BuildBytes bytes;
    bytes.Int(static_cast<uint32_t>(levels.size()));
    for (const std::string& level : levels)
        bytes.String(level);
    // The flag block is 1 + 6 + 3 + 1 + 4 = 15 bytes long, so the Align at its end adds one byte
    // and the version string starts on a multiple of 4. Leaving out a reserved byte would shift
    // the flags behind it.
    bytes.Byte(flags[0]);
    for (int i = 0; i < 6; ++i)
        bytes.Byte(0);
    bytes.Byte(flags[1]).Byte(flags[2]).Byte(flags[3]);
    bytes.Byte(0);
    bytes.Byte(flags[4]).Byte(flags[5]).Byte(flags[6]).Byte(flags[7]).Align();
    bytes.String(version).String("");
    bytes.Int(static_cast<uint32_t>(hashes.size()));
    for (const auto& hash : hashes)
        bytes.Int(static_cast<uint32_t>(hash.first)).Int(hash.second);
    return bytes;
}

class BuildSettingsTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        EngineHostOptions hostOptions;
        hostOptions.messages = false;
        hostOptions.registerClasses = [&]
        {
            RegisterAllClasses();
            RegisterManagerClasses();
            NORVO_REGISTER_CLASS(BuildSettings);
        };
        StartEngineHost(hostOptions);
        m_Build = static_cast<BuildSettings*>(
            Object::Produce(BuildSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    }
    void TearDown() override
    {
        std::vector<Object*> remaining;
        // m_Build is found here too, which is why it is not deleted on its own. The objects have
        // to go before their classes are cleaned up.
        Object::FindObjectsOfType(0, &remaining, false);
        DeleteObjectBatch(remaining);
        Object::CleanupAllClasses();
        ResetObjectsServices();
        StopEngineHost();
    }

    BuildSettings* m_Build = nullptr;
};

TEST_F(BuildSettingsTest, LevelsMapToTheirFilesAndNames)
{
    m_Build->levels = {"Assets/Scenes/Title.scene", "Assets/Scenes/Town.scene"};
    m_Build->AwakeFromLoad(kDidLoadFromDisk);

    // Level 0 is in mainData, and a later level n is in "level" followed by n - 1, so index 1
    // gives level0 and index 2 of a longer list gives level1. An index outside the list, on either
    // side, gives an empty string.
    EXPECT_EQ(m_Build->GetLevelFileName(0), "mainData");
    EXPECT_EQ(m_Build->GetLevelFileName(1), "level0");
    EXPECT_EQ(m_Build->GetLevelFileName(2), "");
    EXPECT_EQ(m_Build->GetLevelFileName(-1), "");
    // A level's name is its path without folder and extension: Assets/Scenes/Town.scene gives
    // Town. The search by name ignores case and answers -1 when no level fits.
    EXPECT_EQ(m_Build->GetLevelName(1), "Town");
    EXPECT_EQ(m_Build->GetLevelName(2), "");
    EXPECT_EQ(m_Build->GetLevelIndexByName("town"), 1);
    EXPECT_EQ(m_Build->GetLevelIndexByName("TITLE"), 0);
    EXPECT_EQ(m_Build->GetLevelIndexByName("Castle"), -1);
}

TEST_F(BuildSettingsTest, ABuildWithoutLevelsStillHasLevelZero)
{
    // Also what a manager made from code reports.
    m_Build->AwakeFromLoad(kDefaultAwakeFromLoad);
    // AwakeFromLoad puts one empty path into an empty list, so index 0 is valid and still leads to
    // mainData.
    ASSERT_EQ(m_Build->levels.size(), 1u);
    EXPECT_EQ(m_Build->levels[0], "");
    EXPECT_EQ(m_Build->GetLevelFileName(0), "mainData");
    EXPECT_EQ(m_Build->GetLevelIndexByName("x"), -1);
    EXPECT_EQ(m_Build->m_Version, "1.6.0");
    EXPECT_EQ(static_cast<uint32_t>(m_Build->m_NumericVersion), VersionStringToNumber("1.6.0"));
    EXPECT_TRUE(m_Build->usesOnMouseEvents);
    EXPECT_FALSE(m_Build->hasOculusPlugin);
}

TEST_F(BuildSettingsTest, ReadsItsSerializedLayoutAndWritesItBack)
{
    // hasRenderTexture, hasShadows, hasSoftShadows, hasLocalLightShadows, enableDynamicBatching,
    // isDebugBuild, usesOnMouseEvents, hasOculusPlugin
    const uint8_t flags[8] = {0, 1, 0, 1, 0, 0, 1, 1};
    const BuildBytes bytes =
        SerializedBuild({"Assets/A.scene", "Assets/Sub/B.scene", "C"}, flags, "4.6.3f1", {{4, 0xAABB}, {114, 77}});
    ReadObjectFromVector(*m_Build, bytes.data);
    m_Build->AwakeFromLoad(kDidLoadFromDisk);

    EXPECT_FALSE(m_Build->hasRenderTexture);
    EXPECT_TRUE(m_Build->hasShadows);
    EXPECT_FALSE(m_Build->hasSoftShadows);
    EXPECT_TRUE(m_Build->hasLocalLightShadows);
    EXPECT_FALSE(m_Build->enableDynamicBatching);
    EXPECT_FALSE(m_Build->isDebugBuild);
    EXPECT_TRUE(m_Build->usesOnMouseEvents);
    EXPECT_TRUE(m_Build->hasOculusPlugin);
    EXPECT_EQ(m_Build->m_Version, "4.6.3f1");
    EXPECT_EQ(static_cast<uint32_t>(m_Build->m_NumericVersion), VersionStringToNumber("4.6.3f1"));
    EXPECT_EQ(m_Build->GetLevelFileName(2), "level1");
    EXPECT_EQ(m_Build->GetRuntimeClassHash(4), 0xAABBu);
    EXPECT_EQ(m_Build->GetRuntimeClassHash(114), 77u);
    // Ids without an entry answer 0, both between the stored ids (5) and above them (200), so the
    // answer cannot tell a missing hash from a stored 0.
    EXPECT_EQ(m_Build->GetRuntimeClassHash(5), 0u);
    EXPECT_EQ(m_Build->GetRuntimeClassHash(200), 0u);

    std::vector<uint8_t> written;
    WriteObjectToVector(*m_Build, written);
    // Comparing all the bytes also covers what the checks above cannot see: the reserved bytes,
    // the padding and the order of the hashes.
    EXPECT_EQ(written, bytes.data);
}

TEST_F(BuildSettingsTest, TypeTreeCarriesTheVersionAndTheHashMap)
{
    TypeTree tree;
    GenerateTypeTree(*m_Build, tree);
    EXPECT_EQ(tree.m_Version, 2);
    const TypeTree* hashes = FindTypeTreeChild(tree, "runtimeClassHashes");
    ASSERT_NE(hashes, nullptr);
    EXPECT_EQ(std::string(hashes->m_Type.c_str()), "map");
    // The dotted path goes down one level per name: the map holds an Array, its data is a pair,
    // and second is the hash stored under the id.
    const TypeTree* second = FindTypeTreeChild(tree, "runtimeClassHashes.Array.data.second");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(std::string(second->m_Type.c_str()), "unsigned int");
    // The result needs no null check, because second was found below this same node.
    EXPECT_EQ(std::string(FindTypeTreeChild(tree, "runtimeClassHashes.Array.data")->m_Type.c_str()), "pair");
    EXPECT_NE(FindTypeTreeChild(tree, "levels"), nullptr);
    // This is the field with the version text, not tree.m_Version, the number checked above.
    EXPECT_NE(FindTypeTreeChild(tree, "m_Version"), nullptr);
}
} // namespace
