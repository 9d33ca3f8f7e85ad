/*
 * Drives a quality settings object through its whole life: filling it with the default levels,
 * clamping bad values, waking from file bytes, switching levels, calling single setters and
 * serializing. Most tests start from MakeWithLevels, which puts a level count and an unclamped
 * index into the object, and then call the method under test. Effects on the engine are seen
 * through the recording hooks, whose texts land in one list that tests clear just before the step
 * they measure. The chosen level also goes through PlayerPrefs, so some tests check both the
 * object and the stored value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Objects/Serialize/TransferUtility.h"
#include "Runtime/Objects/Serialize/TypeTree.h"
#include "Runtime/Player/Prefs/PlayerPrefs.h"
#include "Runtime/Player/Settings/QualitySettings.h"
#include "Runtime/Player/Settings/QualitySettingsHooks.h"
#include "Tests/Runtime/Player/Settings/SettingsTestSupport.h"

namespace
{
class QualitySettingsTest : public SettingsTest
{
  protected:
    QualitySettings* Make()
    {
        // Produce gives back a base pointer for the requested class ID; the cast is right because
        // that ID is the class's own. Tests do not delete the result, since the fixture's TearDown
        // deletes the objects that are left.
        return static_cast<QualitySettings*>(
            Object::Produce(QualitySettings::kClassID, 0, kMemManager, kCreateObjectDefault));
    }
    // A settings object with `count` default levels (the first ones of the default table).
    QualitySettings* MakeWithLevels(int count, int current)
    {
        // Builds the object in memory, writes it out, patches the index in the bytes and reads it
        // back. MakeWithLevels(3, 9) therefore holds three levels and index 9, a state
        // SetCurrentIndex would have clamped to 2.
        QualitySettings* settings = Make();
        settings->ResetToDefaults();
        // The default table has six levels, so a count of 0 to 6 only cuts off the tail. A larger
        // count would append default-constructed records.
        settings->GetLevels().resize(static_cast<size_t>(count));
        // A stripped level above 0 would raise the maximum LOD that is applied, so it starts at 0
        // and a test that needs it sets its own.
        settings->SetStrippedMaximumLODLevel(0);
        // Only through a file can an index be set without clamping.
        std::vector<uint8_t> bytes;
        WriteObjectToVector(*settings, bytes);
        // The current index is the first serialized field, so it fills bytes 0 to 3 of the stream.
        std::memcpy(bytes.data(), &current, 4);
        ReadObjectFromVector(*settings, bytes);
        return settings;
    }
    std::vector<std::string>& Calls() { return SettingsHookCalls(); }
};

// Compares one level with a full row of expected values. shadowProjection is not among the
// parameters, so callers that care about it check it on their own.
void ExpectLevel(const QualitySetting& q, const char* name, int lights, int shadows, int resolution, int cascades,
                 float distance, int blend, int texture, int aniso, int aa, bool softParticles, bool softVegetation,
                 int vSync, float lodBias, int maxLOD, int budget)
{
    // Adds the level's name to every failure below, which tells apart the six calls that share
    // these lines.
    SCOPED_TRACE(name);
    EXPECT_EQ(name, q.name);
    EXPECT_EQ(lights, q.pixelLightCount);
    EXPECT_EQ(shadows, q.shadows);
    EXPECT_EQ(resolution, q.shadowResolution);
    EXPECT_EQ(cascades, q.shadowCascades);
    EXPECT_EQ(distance, q.shadowDistance);
    EXPECT_EQ(blend, q.blendWeights);
    EXPECT_EQ(texture, q.textureQuality);
    EXPECT_EQ(aniso, q.anisotropicTextures);
    EXPECT_EQ(aa, q.antiAliasing);
    EXPECT_EQ(softParticles, q.softParticles);
    EXPECT_EQ(softVegetation, q.softVegetation);
    EXPECT_EQ(vSync, q.vSyncCount);
    EXPECT_EQ(lodBias, q.lodBias); // exact: the single-precision constants
    EXPECT_EQ(maxLOD, q.maximumLODLevel);
    EXPECT_EQ(budget, q.particleRaycastBudget);
}

// A new object has no levels and index 0. ResetToDefaults fills in six levels and selects index 3,
// "Good".
TEST_F(QualitySettingsTest, DefaultTable)
{
    QualitySettings* settings = Make();
    EXPECT_TRUE(settings->GetLevels().empty());
    EXPECT_EQ(0, settings->GetCurrentIndex());
    settings->ResetToDefaults();
    EXPECT_EQ(3, settings->GetCurrentIndex());
    EXPECT_EQ((std::vector<std::string>{"Fastest", "Fast", "Simple", "Good", "Beautiful", "Fantastic"}),
              settings->GetQualitySettingsNames());
    const std::vector<QualitySetting>& l = settings->GetLevels();
    ExpectLevel(l[0], "Fastest", 0, 0, 0, 1, 15.0f, 1, 1, 0, 0, false, false, 0, 0.3f, 0, 4);
    ExpectLevel(l[1], "Fast", 0, 0, 0, 1, 20.0f, 2, 0, 0, 0, false, false, 0, 0.4f, 0, 16);
    ExpectLevel(l[2], "Simple", 1, 1, 0, 1, 20.0f, 2, 0, 1, 0, false, false, 0, 0.7f, 0, 64);
    ExpectLevel(l[3], "Good", 2, 2, 1, 2, 40.0f, 2, 0, 1, 0, false, true, 1, 1.0f, 0, 256);
    ExpectLevel(l[4], "Beautiful", 3, 2, 2, 2, 70.0f, 4, 0, 2, 2, true, true, 1, 1.5f, 0, 1024);
    ExpectLevel(l[5], "Fantastic", 4, 2, 2, 4, 150.0f, 4, 0, 2, 2, true, true, 1, 2.0f, 0, 4096);
    for (const QualitySetting& level : l)
        EXPECT_EQ(1, level.shadowProjection) << level.name;
    // A new record starts with projection 1 as well, checked here because ExpectLevel does not
    // cover it.
    EXPECT_EQ(1, QualitySetting().shadowProjection);
    // A default-constructed record carries the same values as the "Fastest" level, so a list grown
    // by resize gains copies of that level.
    ExpectLevel(QualitySetting(), "Fastest", 0, 0, 0, 1, 15.0f, 1, 1, 0, 0, false, false, 0, 0.3f, 0, 4);
}

// Puts one out-of-range value at a time into a single level, runs CheckConsistency and compares
// what is left in that field.
TEST_F(QualitySettingsTest, ConsistencyClampsEveryField)
{
    struct Case
    {
        // A pointer to member lets one loop reach every int field named in the table.
        int QualitySetting::*field;
        int in;
        int out;
    };
    // Fields with a plain range are cut to its ends, such as shadows 5 to 2 and -1 to 0. Cascades
    // and anti-aliasing accept only certain counts and drop to the next lower one: 3 cascades
    // become 2, and 5 or 7 samples become 4. Below the smallest count the smallest is used, so 0
    // cascades become 1. pixelLightCount has a lower bound, with 9 passing unchanged, and
    // particleRaycastBudget keeps even -7.
    const Case cases[] = {
        {&QualitySetting::pixelLightCount, -3, 0},
        {&QualitySetting::pixelLightCount, 9, 9},
        {&QualitySetting::shadows, 5, 2},
        {&QualitySetting::shadows, -1, 0},
        {&QualitySetting::shadowResolution, 4, 3},
        {&QualitySetting::shadowProjection, 2, 1},
        {&QualitySetting::shadowCascades, 3, 2},
        {&QualitySetting::shadowCascades, 0, 1},
        {&QualitySetting::shadowCascades, 9, 4},
        {&QualitySetting::antiAliasing, 1, 0},
        {&QualitySetting::antiAliasing, 3, 2},
        {&QualitySetting::antiAliasing, 5, 4},
        {&QualitySetting::antiAliasing, 7, 4},
        {&QualitySetting::antiAliasing, 16, 8},
        {&QualitySetting::antiAliasing, -4, 0},
        {&QualitySetting::blendWeights, 3, 2},
        {&QualitySetting::blendWeights, 0, 1},
        {&QualitySetting::textureQuality, 12, 10},
        {&QualitySetting::anisotropicTextures, 4, 3},
        {&QualitySetting::vSyncCount, 3, 2},
        {&QualitySetting::maximumLODLevel, 9, 7},
        {&QualitySetting::maximumLODLevel, -1, 0},
        {&QualitySetting::particleRaycastBudget, -7, -7},
    };
    QualitySettings* settings = Make();
    for (const Case& c : cases)
    {
        // Each case gets a fresh single level, so a value clamped in one case cannot reach the
        // next.
        settings->GetLevels().assign(1, QualitySetting());
        settings->GetLevels()[0].*c.field = c.in;
        settings->CheckConsistency();
        EXPECT_EQ(c.out, settings->GetLevels()[0].*c.field) << "in " << c.in;
    }

    // The first number of a row goes into shadowDistance and the second into lodBias.
    const float floats[][3] = {{-1.0f, 0.5f, 0.0f}, {std::nanf(""), 0.0f, 0.0f}, {3.0f, -2.0f, 0.0f}};
    for (const auto& f : floats)
    {
        settings->GetLevels().assign(1, QualitySetting());
        settings->GetLevels()[0].shadowDistance = f[0];
        settings->GetLevels()[0].lodBias = f[1];
        settings->CheckConsistency();
        float distance = settings->GetLevels()[0].shadowDistance;
        // NaN is unequal to itself, so an EXPECT_EQ would fail even for the right result; the NaN
        // row needs isnan instead.
        if (std::isnan(f[0]))
            EXPECT_TRUE(std::isnan(distance)) << "NaN is not below 0 and is left alone";
        else
            EXPECT_EQ(std::max(f[0], 0.0f), distance);
        // A negative bias becomes 0 and a positive one stays: -2 gives 0, while 0.5 is kept.
        EXPECT_EQ(f[1] > 0.0f ? f[1] : 0.0f, settings->GetLevels()[0].lodBias);
    }
}

// An empty list gets one level with the values of "Good", and the index, 4 here, falls to 0, the
// only valid one.
TEST_F(QualitySettingsTest, EmptyListIsRepairedBeforeAnyLevelIsApplied)
{
    QualitySettings* settings = MakeWithLevels(0, 4);
    settings->CheckConsistency();
    ASSERT_EQ(1u, settings->GetLevels().size());
    ExpectLevel(settings->GetLevels()[0], "Good", 2, 2, 1, 2, 40.0f, 2, 0, 1, 0, false, true, 1, 1.0f, 0, 256);
    EXPECT_EQ(0, settings->GetCurrentIndex());

    // Woken straight from a file with no levels: no index -1, the repaired level is applied.
    QualitySettings* loaded = MakeWithLevels(0, 2);
    // Leaves only the calls made by AwakeFromLoad in the list compared below.
    Calls().clear();
    loaded->AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_EQ(1u, loaded->GetLevels().size());
    EXPECT_EQ(0, loaded->GetCurrentIndex());
    // The order of the calls is part of the check. The numbers come from the repaired "Good"
    // level: anisotropic mode 1, texture limit 0, bias 1 and maximum LOD 0.
    EXPECT_EQ((std::vector<std::string>{"aniso(1)", "textureLimit(0,1)", "lodBias(1)", "maxLOD(0)"}), Calls());
}

// On waking, a stored preference wins over the index from the file, and whichever is used is
// clamped to the list.
TEST_F(QualitySettingsTest, StoredPreferenceOverridesTheFileIndexOnWake)
{
    struct Case
    {
        bool stored;
        int preference;
        int fileIndex;
        int expected;
    };
    // With three levels the valid indices are 0 to 2. A stored 17 becomes 2, a stored -5 becomes
    // 0, and a stored 1 beats the file's 2. With nothing stored the file index is used, and 9
    // becomes 2.
    const Case cases[] = {{true, 17, 0, 2}, {true, -5, 2, 0}, {true, 1, 2, 1}, {false, 0, 1, 1}, {false, 0, 9, 2}};
    for (const Case& c : cases)
    {
        // The cases share one preference store, so a value left by an earlier case would override
        // the file index in the cases that store nothing.
        PlayerPrefs::DeleteAll();
        if (c.stored)
            PlayerPrefs::SetInt("NorvoGraphicsQuality", c.preference);
        QualitySettings* settings = MakeWithLevels(3, c.fileIndex);
        settings->AwakeFromLoad(kDidLoadFromDisk);
        EXPECT_EQ(c.expected, settings->GetCurrentIndex()) << c.preference << " / " << c.fileIndex;
        // Waking never writes the preference.
        EXPECT_EQ(c.stored, PlayerPrefs::HasKey("NorvoGraphicsQuality"));
    }
}

TEST_F(QualitySettingsTest, ChosenLevelPersistsAcrossARestart)
{
    // Both objects carry index 3 in their bytes, so the 1 expected at the end can only come from
    // the stored preference.
    QualitySettings* first = MakeWithLevels(6, 3);
    first->AwakeFromLoad(kDidLoadFromDisk);
    first->SetCurrentIndex(1, false);
    // The sync comes first, so that the choice is in the store when the restart happens.
    PlayerPrefs::Sync();
    Restart();

    QualitySettings* second = MakeWithLevels(6, 3);
    second->AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_EQ(1, second->GetCurrentIndex());
}

// The value stored is the clamped index, not the requested one: with four levels, -1 is stored as
// 0 and 99 as 3.
TEST_F(QualitySettingsTest, SetCurrentIndexClampsAndStoresThePreference)
{
    QualitySettings* settings = MakeWithLevels(4, 2);
    settings->SetCurrentIndex(-1, false);
    EXPECT_EQ(0, settings->GetCurrentIndex());
    // The fallback of -9 tells a missing preference apart from a stored 0.
    EXPECT_EQ(0, PlayerPrefs::GetInt("NorvoGraphicsQuality", -9));
    settings->SetCurrentIndex(99, false);
    EXPECT_EQ(3, settings->GetCurrentIndex());
    EXPECT_EQ(3, PlayerPrefs::GetInt("NorvoGraphicsQuality", -9));
}

// The larger of the level's own maximum LOD and the stripped level reaches the hook: 1 against 3
// gives maxLOD(3). The other three calls carry the values of level 5 unchanged.
TEST_F(QualitySettingsTest, ApplyRaisesTheMaximumLODToTheStrippedLevel)
{
    QualitySettings* settings = MakeWithLevels(6, 5);
    settings->GetLevels()[5].maximumLODLevel = 1;
    settings->SetStrippedMaximumLODLevel(3);
    Calls().clear();
    settings->ApplySettings(-1, false);
    EXPECT_EQ((std::vector<std::string>{"aniso(2)", "textureLimit(0,1)", "lodBias(2)", "maxLOD(3)"}), Calls());
}

// Switching levels requests the resolution again only if expensive changes are allowed and the two
// levels differ in antiAliasing or vSyncCount.
TEST_F(QualitySettingsTest, ExpensiveChangesResetTheResolutionOnlyWhenSamplesOrSyncDiffer)
{
    QualitySettings* settings = MakeWithLevels(6, 0);
    std::vector<QualitySetting>& l = settings->GetLevels();
    // Levels 1 to 3 become copies of level 0 with one difference each, so a reset can be traced to
    // that one field.
    l[1] = l[0];
    l[1].antiAliasing = 4; // differs from 0 only in samples
    l[2] = l[0];
    l[2].name = "same samples and sync";
    l[3] = l[0];
    l[3].vSyncCount = 2;
    struct Case
    {
        int from, to;
        bool expensive;
        bool resets;
    };
    // From 0 to 1 the samples go from 0 to 4, and from 0 to 3 the sync count goes from 0 to 2, so
    // both reset. Level 2 differs in name only and does not. The last two cases repeat the real
    // differences with expensive changes switched off.
    const Case cases[] = {
        {0, 1, true, true}, {0, 2, true, false}, {0, 3, true, true}, {0, 1, false, false}, {0, 3, false, false}};
    for (const Case& c : cases)
    {
        // Moves to the starting level before the list is cleared, so only the second switch is
        // measured.
        settings->SetCurrentIndex(c.from, false);
        Calls().clear();
        settings->SetCurrentIndex(c.to, c.expensive);
        // A resolution request is expected as the last call of a switch, so looking at the final
        // text is enough. The empty check must come first because back() on an empty vector is
        // undefined.
        bool reset = !Calls().empty() && Calls().back().compare(0, 10, "resolution") == 0;
        EXPECT_EQ(c.resets, reset) << c.from << "->" << c.to << " expensive " << c.expensive;
    }
}

// Each part of the request is chosen on its own: a pending value if there is one, otherwise the
// current one, with -1 meaning none pending.
TEST_F(QualitySettingsTest, ResetScreenResolutionPrefersPendingRequests)
{
    // Nothing is pending, so the current 1024 by 768, full screen at 60, is requested again.
    SetScreenState(-1, -1, -1, -1, 1024, 768, true, 60);
    ResetScreenResolution();
    SetScreenState(640, 480, 0, 30, 1024, 768, true, 60);
    ResetScreenResolution();
    SetScreenState(640, -1, 2, -1, 1024, 768, true, 60); // pending full screen counts only when 1
    ResetScreenResolution();
    // Only the height and full screen are pending: the width stays 1024, the height becomes 480,
    // and full screen turns on although the current state is windowed.
    SetScreenState(-1, 480, 1, -1, 1024, 768, false, 60);
    ResetScreenResolution();
    EXPECT_EQ((std::vector<std::string>{"resolution(1024,768,1,60)", "resolution(640,480,0,30)",
                                        "resolution(640,768,0,60)", "resolution(1024,480,1,60)"}),
              Calls());
}

// Some setters only store their own field, while others also run the consistency check or call
// hooks. The steps build on each other, so their order matters.
TEST_F(QualitySettingsTest, PropertySetters)
{
    QualitySettings* settings = MakeWithLevels(6, 3);
    // The reference points into the level list, so it shows the result of each setter below
    // without being fetched again.
    const QualitySetting& q = settings->GetCurrent();

    // The stored -3 also serves as a probe: a full consistency check would turn it into 0, so as
    // long as it stays, no setter has run one.
    settings->SetPixelLightCount(-3);
    EXPECT_EQ(-3, q.pixelLightCount) << "no clamp until the next consistency check";
    settings->SetShadowProjection(5);
    EXPECT_EQ(1, q.shadowProjection);
    settings->SetShadowCascades(3);
    EXPECT_EQ(2, q.shadowCascades);
    settings->SetShadowDistance(-1.0f);
    EXPECT_EQ(0.0f, q.shadowDistance);
    settings->SetSoftVegetation(false);
    EXPECT_FALSE(q.softVegetation);
    // None of the five setters above reaches the engine hooks.
    EXPECT_TRUE(Calls().empty());

    // The same value does nothing at all, not even the consistency check.
    settings->SetAntiAliasing(q.antiAliasing);
    settings->SetMasterTextureLimit(q.textureQuality);
    EXPECT_EQ(-3, q.pixelLightCount);
    EXPECT_TRUE(Calls().empty());

    // A changed sample count runs the full check, so 3 drops to 2 and the waiting -3 becomes 0. It
    // then requests the resolution with the screen state from SetUp.
    settings->SetAntiAliasing(3);
    EXPECT_EQ(2, q.antiAliasing);
    EXPECT_EQ(0, q.pixelLightCount);
    EXPECT_EQ((std::vector<std::string>{"resolution(1024,768,1,60)"}), Calls());

    Calls().clear();
    // A changed texture limit applies the whole level again, with 12 cut to 10 first, but makes no
    // resolution request.
    settings->SetMasterTextureLimit(12);
    EXPECT_EQ(10, q.textureQuality);
    EXPECT_EQ((std::vector<std::string>{"aniso(1)", "textureLimit(10,1)", "lodBias(1)", "maxLOD(0)"}), Calls());

    Calls().clear();
    // "Good" starts with a sync count of 1, so 0 is a real change and requests the resolution.
    // That is the first call after the clear, which the last line relies on.
    settings->SetVSyncCount(0);
    settings->SetBlendWeights(3);
    EXPECT_EQ(2, q.blendWeights) << "3 equals nothing stored, so it is stored and clamped";
    settings->SetBlendWeights(4);
    EXPECT_EQ(4, q.blendWeights);
    settings->SetLODBias(-1.0f);
    EXPECT_EQ(0.0f, q.lodBias);
    settings->SetMaximumLODLevel(9);
    EXPECT_EQ(7, q.maximumLODLevel);
    settings->SetParticleRaycastBudget(-2);
    EXPECT_EQ(-2, q.particleRaycastBudget);
    settings->SetAnisotropicFiltering(8);
    EXPECT_EQ(3, q.anisotropicTextures);
    EXPECT_EQ("resolution(1024,768,1,60)", Calls().front());
}

// Compares the written stream byte for byte with one built by hand, then reads it into an object
// that held other levels.
TEST_F(QualitySettingsTest, LevelBytesFollowTheSerializedOrder)
{
    QualitySettings* settings = Make();
    // Neighbouring fields get different values, so two of them written in the wrong order would
    // show in the bytes.
    QualitySetting q;
    q.name = "Mine";
    q.pixelLightCount = 1;
    q.shadows = 2;
    q.shadowResolution = 3;
    q.shadowProjection = 0;
    q.shadowCascades = 4;
    q.shadowDistance = 12.5f;
    q.blendWeights = 2;
    q.textureQuality = 5;
    q.anisotropicTextures = 1;
    q.antiAliasing = 8;
    q.softParticles = true;
    q.softVegetation = false;
    q.vSyncCount = 2;
    q.lodBias = 0.75f;
    q.maximumLODLevel = 6;
    q.particleRaycastBudget = 77;
    settings->GetLevels().assign(1, q);
    settings->SetStrippedMaximumLODLevel(4);

    std::vector<uint8_t> bytes;
    WriteObjectToVector(*settings, bytes);
    SettingsBytes e;
    e.Int(0); // m_CurrentQuality
    // The number of levels comes before the levels themselves.
    e.Int(1);
    e.String("Mine");
    // pixelLightCount, shadows, shadowResolution, shadowProjection and shadowCascades.
    for (int v : {1, 2, 3, 0, 4})
        e.Int(v);
    e.Float(12.5f);
    // blendWeights, textureQuality, anisotropicTextures and antiAliasing.
    for (int v : {2, 5, 1, 8})
        e.Int(v);
    e.Bool(true);
    e.Bool(false);
    // Each bool takes one byte, at offsets 56 and 57 here; two zero bytes follow so that
    // vSyncCount starts at 60.
    e.Align();
    e.Int(2); // vSyncCount comes after the bools
    e.Float(0.75f);
    e.Int(6);
    e.Int(77);
    e.Int(4); // m_StrippedMaximumLODLevel
    EXPECT_EQ(e.data, bytes);

    // Reading resizes the list to the stored count.
    QualitySettings* read = MakeWithLevels(6, 0);
    ReadObjectFromVector(*read, bytes);
    ASSERT_EQ(1u, read->GetLevels().size());
    ExpectLevel(read->GetLevels()[0], "Mine", 1, 2, 3, 4, 12.5f, 2, 5, 1, 8, true, false, 2, 0.75f, 6, 77);
    // A new record has projection 1, so the 0 shows that the field was really read.
    EXPECT_EQ(0, read->GetLevels()[0].shadowProjection);
    EXPECT_EQ(4, read->GetStrippedMaximumLODLevel());
}

// Writing, reading and writing again must give the same bytes, and the type tree must list the
// fields in the order of the stream.
TEST_F(QualitySettingsTest, DefaultsRoundTripAndTypeTree)
{
    QualitySettings* source = Make();
    source->ResetToDefaults();
    std::vector<uint8_t> bytes;
    WriteObjectToVector(*source, bytes);
    QualitySettings* read = Make();
    ReadObjectFromVector(*read, bytes);
    EXPECT_EQ(3, read->GetCurrentIndex());
    EXPECT_EQ(source->GetQualitySettingsNames(), read->GetQualitySettingsNames());
    std::vector<uint8_t> again;
    WriteObjectToVector(*read, again);
    EXPECT_EQ(bytes, again);

    TypeTree tree;
    GenerateTypeTree(*source, tree);
    EXPECT_EQ(5, tree.m_Version);
    const char* top[] = {"m_CurrentQuality", "m_QualitySettings", "m_StrippedMaximumLODLevel"};
    // An ASSERT, because the loop below indexes top by child and must not run past its three
    // names.
    ASSERT_EQ(3u, tree.m_Children.size());
    size_t i = 0;
    for (const TypeTree& child : tree.m_Children)
    {
        EXPECT_EQ(top[i], std::string(child.m_Name.c_str()));
        // Only the bit 0x800 is compared: it is set on the first two children and clear on the
        // third.
        EXPECT_EQ(i < 2 ? 0x800u : 0u, child.m_MetaFlag & 0x800u) << top[i];
        ++i;
    }
    const TypeTree* data = FindTypeTreeChild(tree, "m_QualitySettings.Array.data");
    ASSERT_NE(nullptr, data);
    EXPECT_EQ("QualitySetting", std::string(data->m_Type.c_str()));
    EXPECT_EQ(2, data->m_Version);
    const char* fields[] = {"name",
                            "pixelLightCount",
                            "shadows",
                            "shadowResolution",
                            "shadowProjection",
                            "shadowCascades",
                            "shadowDistance",
                            "blendWeights",
                            "textureQuality",
                            "anisotropicTextures",
                            "antiAliasing",
                            "softParticles",
                            "softVegetation",
                            "vSyncCount",
                            "lodBias",
                            "maximumLODLevel",
                            "particleRaycastBudget"};
    // Ends the test on a differing count, which keeps fields[i] within the array in the loop
    // below.
    ASSERT_EQ(sizeof(fields) / sizeof(fields[0]), data->m_Children.size());
    i = 0;
    for (const TypeTree& child : data->m_Children)
    {
        std::string name = child.m_Name.c_str();
        EXPECT_EQ(fields[i], name);
        // The mask looks at two bits only: 0x800 is set on every field, and 0x1 on softVegetation
        // alone.
        EXPECT_EQ(name == "softVegetation" ? 0x801u : 0x800u, child.m_MetaFlag & 0x801u) << name;
        ++i;
    }
}

// GetShadowDistance reads the settings object registered in the manager context. Producing an
// object does not register it, hence the explicit SetManagerPtrInContext; after that, index 4
// gives the 70 of "Beautiful".
TEST_F(QualitySettingsTest, ShadowDistanceOfTheCurrentLevel)
{
    EXPECT_EQ(15.0f, GetShadowDistance()); // none loaded: the new record's value
    QualitySettings* settings = MakeWithLevels(6, 4);
    SetManagerPtrInContext(ManagerContext::kQualitySettings, settings);
    EXPECT_EQ(settings, GetQualitySettingsPtr());
    EXPECT_EQ(70.0f, GetShadowDistance());
}
} // namespace
