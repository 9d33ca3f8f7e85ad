/*
 * Exercises AssetBundle objects built in memory, with no bundle file involved. The helpers create
 * objects through the class registry and put entries straight into a bundle's container, and the
 * tests then look them up by name and type, run preload ranges against a short table and go
 * through the compatibility checks. Those checks compare the bundle's hashes with two outside
 * sources, the registered script hash lookup and the installed build settings, so both are set up
 * before CheckCompatibility is called.
 */
#include <gtest/gtest.h>

#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Player/AssetBundles/AssetBundle.h"
#include "Runtime/Player/Settings/BuildSettings.h"
#include "Tests/Runtime/Player/AssetBundles/AssetBundleTestFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
class AssetBundleObject : public AssetBundleTest
{
  protected:
    // The cast from Object* is unchecked, so T::kClassID has to be the ID registered for T itself.
    template <class T> T* Make()
    {
        return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    }
    BundleTestAsset* MakeAsset(int value)
    {
        BundleTestAsset* asset = Make<BundleTestAsset>();
        asset->m_Value = value;
        return asset;
    }
    // Writes to m_Container directly, so the path is stored exactly as given, upper case included,
    // and repeated paths stay as separate entries. The lookup tests depend on both.
    void Add(AssetBundle& bundle, const std::string& path, Object* asset)
    {
        AssetInfo info;
        info.asset = PPtr<Object>(asset);
        bundle.m_Container.insert(std::make_pair(path, info));
    }
};

TEST_F(AssetBundleObject, ANewBundleIsHiddenCompatibleAndMarked)
{
    AssetBundle* bundle = Make<AssetBundle>();
    EXPECT_EQ(bundle->GetHideFlags(), 4);
    EXPECT_EQ(bundle->m_RuntimeCompatibility, 1u);
    EXPECT_TRUE(bundle->HasClassMarker());
    EXPECT_EQ(Object::GetClassNameForID(142), "AssetBundle");
    EXPECT_TRUE(Object::IsDerivedFromClassID(142, 130));
}

TEST_F(AssetBundleObject, LookupLowerCasesTheNameButNeverTheStoredKeys)
{
    AssetBundle* bundle = Make<AssetBundle>();
    Add(*bundle, "assets/hero.prefab", MakeAsset(1));
    // This key cannot be reached by name: a request for "Assets/Upper.prefab" is lowered to
    // "assets/upper.prefab", which differs from the stored text.
    Add(*bundle, "Assets/Upper.prefab", MakeAsset(2));
    EXPECT_TRUE(bundle->Contains("Assets/HERO.prefab"));
    EXPECT_FALSE(bundle->Contains("Assets/Upper.prefab"));
    EXPECT_FALSE(bundle->Contains("assets/upper.prefab"));
    EXPECT_FALSE(bundle->Contains("assets/missing"));
    EXPECT_EQ(bundle->Load("assets/missing", BundleTestAsset::kClassID), nullptr);
}

TEST_F(AssetBundleObject, LoadTakesTheFirstEntryOfTheTypeAndLoadAllTakesEvery)
{
    AssetBundle* bundle = Make<AssetBundle>();
    BundleTestAsset* first = MakeAsset(1);
    BundleTestAsset* second = MakeAsset(2);
    // A bundle stands in as the entry of another type. It comes first under "dup", so a lookup
    // that ignored the type would return it instead of the test asset.
    AssetBundle* notAnAsset = Make<AssetBundle>();
    Add(*bundle, "dup", notAnAsset);
    Add(*bundle, "dup", first);
    Add(*bundle, "dup", second);
    // An asset that no longer exists is skipped.
    BundleTestAsset* gone = MakeAsset(3);
    Add(*bundle, "gone", gone);
    // The container entry stays while its object goes, which leaves a pointer that resolves to
    // nothing.
    DeleteObjectLocked(gone);

    EXPECT_EQ(bundle->Load("DUP", BundleTestAsset::kClassID), first);
    EXPECT_EQ(bundle->Load("dup", AssetBundle::kClassID), notAnAsset);
    // A base class matches every derived asset.
    EXPECT_EQ(bundle->Load("dup", NamedObject::kClassID), notAnAsset);
    // Both assets come back in the order they were added; the bundle entry fails the type test and
    // the deleted asset is left out.
    EXPECT_EQ(bundle->LoadAll(BundleTestAsset::kClassID), (std::vector<Object*>{first, second}));
    EXPECT_EQ(bundle->Load("gone", BundleTestAsset::kClassID), nullptr);
}

TEST_F(AssetBundleObject, PreloadRangesStayInsideTheTable)
{
    AssetBundle* bundle = Make<AssetBundle>();
    bundle->m_PreloadTable.push_back(PPtr<Object>(MakeAsset(1)));
    // With one element in the table only {0, 1} names a real entry. {1, 100} starts just past the
    // end, while {-2, 5} starts before the table and runs beyond it. There is no expectation to
    // meet: the test passes when each call returns normally.
    const AssetInfo ranges[] = {{0, 1, {}}, {0, 0, {}}, {-5, -1, {}}, {1, 100, {}}, {-2, 5, {}}};
    for (const AssetInfo& range : ranges)
        bundle->LoadPreloadRange(range);
}

TEST_F(AssetBundleObject, CompatibilityChecksRunInOrderAndNameTheirFailure)
{
    // Static, so that the address handed to SetAssetBundleScriptHashLookup outlives the test body.
    // The lambda captures nothing and can therefore serve as a plain function pointer.
    static const AssetBundleScriptHashLookup lookup = {
        [](const std::string& className, const std::string&, const std::string&, uint32_t* hash)
        {
            // False means there is no hash to compare with. The "Unloaded" script of the first
            // case passes this way with hash 5 and causes no warning.
            if (className == "Unloaded")
                return false;
            *hash = 0x11;
            return true;
        }};
    SetAssetBundleScriptHashLookup(&lookup);
    BuildSettings& settings = InstallBuildSettings();
    // Only BundleTestAsset has a known hash here, so class 999 in the first case has nothing to
    // mismatch and passes.
    settings.runtimeClassHashes.entries = {{BundleTestAsset::kClassID, 0x22}};

    struct Case
    {
        std::vector<AssetBundleScriptInfo> scripts;
        std::vector<AssetBundleClassHash> classes;
        uint32_t runtime;
        const char* error; // null: passes
        size_t warnings;
    };
    // Each failing case removes the problem reported by the one before. The second has bad
    // scripts, a bad class and runtime 0, yet reports just the scripts with 2 warnings: both
    // scripts are examined, then the check ends before the class. The third gets as far as the
    // class, and the fourth as far as the runtime number.
    const Case cases[] = {
        {{{"Player", "Game", "Assembly-CSharp.dll", 0x11}, {"Unloaded", "", "x.dll", 5}},
         {{BundleTestAsset::kClassID, 0x22}, {999, 7}},
         1,
         nullptr,
         0},
        {{{"Player", "Game", "a.dll", 0x12}, {"Enemy", "", "a.dll", 0x13}},
         {{BundleTestAsset::kClassID, 0x99}},
         0,
         "The asset bundle 'b' could not be loaded because it references scripts that are not compatible with the "
         "currently loaded ones. Rebuild the AssetBundle to fix this error.",
         2},
        {{},
         {{BundleTestAsset::kClassID, 0x99}},
         0,
         "The asset bundle 'b' could not be loaded because it contains run-time classes of incompatible version. "
         "Rebuild the AssetBundle to fix this error.",
         1},
        {{},
         {},
         0,
         "The asset bundle 'b' could not be loaded because it is not compatible with this newer version of the "
         "Norvo runtime. Rebuild the AssetBundle to fix this error.",
         0},
    };
    AssetBundle* bundle = Make<AssetBundle>();
    for (const Case& c : cases)
    {
        bundle->m_ScriptCompatibility = c.scripts;
        bundle->m_ClassCompatibility = c.classes;
        bundle->m_RuntimeCompatibility = c.runtime;
        // A new capture for each case keeps the warning counts from adding up across cases.
        LogCapture log;
        std::string error;
        EXPECT_EQ(bundle->CheckCompatibility("b", error), c.error == nullptr);
        EXPECT_EQ(error, c.error ? c.error : "");
        EXPECT_EQ(log.CountContaining("serialization hash does not match"), c.warnings) << log.All();
    }
    LogCapture log;
    std::string error;
    // One script with a namespace and one without: the first is printed as "Game.Player", the
    // second as plain "Enemy" with no leading dot.
    bundle->m_ScriptCompatibility = {{"Player", "Game", "a.dll", 0x12}, {"Enemy", "", "a.dll", 0x13}};
    bundle->CheckCompatibility("b", error);
    EXPECT_TRUE(log.Contains("AssetBundle loading failed because the Game.Player script serialization hash does "
                             "not match. Supported: 00000011, loading: 00000012"));
    EXPECT_TRUE(log.Contains("the Enemy script serialization hash does not match. Supported: 00000011, loading: "
                             "00000013"));
    // The scripts must go first, because a script mismatch ends the check before any class is
    // compared.
    bundle->m_ScriptCompatibility.clear();
    bundle->m_ClassCompatibility = {{BundleTestAsset::kClassID, 0x99}};
    bundle->CheckCompatibility("b", error);
    EXPECT_TRUE(log.Contains("AssetBundle loading failed because the BundleTestAsset class serialization hash does "
                             "not match. Supported: 00000022, loading: 00000099"));
    EXPECT_EQ(log.Prints().back().level, 2);
}
} // namespace
