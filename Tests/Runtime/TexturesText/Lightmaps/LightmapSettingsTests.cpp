/*
 * Checks the scene's lightmap settings: the list of lightmaps with its limit for appending, the
 * table of texture ids built from it, the lightmap modes, and the merging of a second settings
 * object. The fixture gives each test a fresh settings object and one small texture that stands in
 * for every lightmap, so the tests compare counts and ids and not pixels. One more test covers the
 * class registration of light probe groups.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/TexturesText/Lightmaps/LightProbeGroup.h"
#include "Runtime/TexturesText/Lightmaps/LightmapSettings.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"
#include "Tests/Runtime/TexturesText/Texture/TextureTestFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
class LightmapSettingsTest : public TextureTest
{
  protected:
    // Sets just the main lightmap of each entry; the other textures stay empty, which the id table
    // test depends on.
    std::vector<LightmapData> Entries(int count)
    {
        std::vector<LightmapData> entries(count);
        for (LightmapData& entry : entries)
            entry.m_Lightmap = m_Texture;
        return entries;
    }
    void SetUp() override
    {
        // The base fixture has to be set up before its Make and MakePatternTexture are used.
        TextureTest::SetUp();
        m_Texture = MakePatternTexture(4, 4);
        m_Settings = Make<LightmapSettings>();
    }

    Texture2D* m_Texture = nullptr;
    LightmapSettings* m_Settings = nullptr;
};

TEST_F(LightmapSettingsTest, AppendingStopsAtTheLightmapLimit)
{
    struct Case
    {
        int current, appended, expectedCount;
        const char* message; // null: no message
    } cases[] = {
        {250, 4, 254, nullptr},
        {250, 10, 254, "Can't append 10 lightmaps, since that would exceed the 254 lightmaps limit. Appending only 4"},
        {254, 1, 254, "Can't append 1 lightmaps, since that would exceed the 254 lightmaps limit. Appending only 0"},
        {300, 2, 300, "Can't append 2 lightmaps, since that would exceed the 254 lightmaps limit. Appending only 0"},
    };
    for (const Case& c : cases)
    {
        // Setting a list isn't held to the limit, so 300 entries stay 300. It runs before the log
        // capture starts, so only messages from appending are counted.
        m_Settings->SetLightmaps(Entries(c.current));
        LogCapture log;
        // Appends as many as still fit: with 250 present and 10 offered, 254 - 250 = 4 go in. A
        // list already over the limit gets none and loses none.
        m_Settings->AppendLightmaps(Entries(c.appended));
        EXPECT_EQ(c.expectedCount, static_cast<int>(m_Settings->GetLightmaps().size())) << c.current;
        EXPECT_EQ(c.message ? 1u : 0u, log.Count()) << log.All();
        if (c.message)
        {
            EXPECT_TRUE(log.Contains(c.message)) << log.All();
        }
        // The table has three ids for each lightmap and must grow along with the list.
        EXPECT_EQ(m_Settings->GetLightmaps().size() * 3, m_Settings->GetLightmapTextureIDs().size());
    }
}

TEST_F(LightmapSettingsTest, TheIdTableHoldsZeroForMissingTextures)
{
    std::vector<LightmapData> entries = Entries(2);
    entries[1].m_IndirectLightmap = m_Texture;
    m_Settings->SetLightmaps(entries);
    const std::vector<TextureID>& ids = m_Settings->GetLightmapTextureIDs();
    ASSERT_EQ(6u, ids.size());
    EXPECT_EQ(m_Texture->GetTextureID(), ids[0]);
    EXPECT_EQ(0, ids[1]);
    EXPECT_EQ(0, ids[2]);
    // The indirect lightmap is slot 1 of its entry, so entry 1 has it at 1 * 3 + 1 = 4.
    EXPECT_EQ(m_Texture->GetTextureID(), ids[4]);
}

TEST_F(LightmapSettingsTest, ModesAboveThreeOrBelowZeroAreRefused)
{
    LogCapture log;
    EXPECT_TRUE(m_Settings->SetLightmapsMode(3));
    EXPECT_FALSE(m_Settings->SetLightmapsMode(4));
    EXPECT_FALSE(m_Settings->SetLightmapsMode(-1));
    // The two refused values left the accepted mode 3 in place.
    EXPECT_EQ(3, m_Settings->GetLightmapsMode());
    EXPECT_EQ(2u, log.CountContaining("Invalid value for lightmapsmode"));
}

TEST_F(LightmapSettingsTest, DualLightmapsInForwardNeedDualMode)
{
    // A fresh settings object is already in a mode that allows this, so no mode is set first.
    m_Settings->SetUseDualLightmapsInForward(true);
    EXPECT_TRUE(m_Settings->UseDualLightmapsInForward());
    for (int mode : {kLightmapsModeSingle, kLightmapsModeDirectional})
    {
        m_Settings->SetLightmapsMode(mode);
        // The flag was set once before the loop; the mode alone now turns the answer to false.
        EXPECT_FALSE(m_Settings->UseDualLightmapsInForward()) << mode;
    }
}

TEST_F(LightmapSettingsTest, AnAdditiveLoadAppendsTheLoadedLightmaps)
{
    m_Settings->SetLightmaps(Entries(3));
    LightmapSettings* loaded = Make<LightmapSettings>();
    loaded->SetLightmaps(Entries(2));
    EXPECT_EQ(2, LightmapSettings::CountOf(loaded));
    // Adds copies of the loaded entries behind the present ones: 3 + 2 = 5.
    LightmapSettings::AppendFrom(m_Settings, loaded);
    EXPECT_EQ(5, LightmapSettings::CountOf(m_Settings));
    // An object that isn't a LightmapSettings counts as zero lightmaps.
    EXPECT_EQ(0, LightmapSettings::CountOf(m_Texture));
}

TEST_F(LightmapSettingsTest, LightProbeGroupsAreEnabledBehavioursWithoutData)
{
    EXPECT_EQ("LightProbeGroup", Object::GetClassNameForID(ClassID::kLightProbeGroup));
    EXPECT_TRUE(Object::IsDerivedFromClassID(ClassID::kLightProbeGroup, ClassID::kBehaviour));
    EXPECT_EQ("LightmapSettings", Object::GetClassNameForID(ClassID::kLightmapSettings));
    LightProbeGroup* group = Make<LightProbeGroup>();
    EXPECT_TRUE(group->GetEnabled());
}
} // namespace
