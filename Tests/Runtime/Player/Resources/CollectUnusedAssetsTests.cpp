/*
 * Tests the collection that unloads assets nothing reaches any more. The fixture saves six linked
 * objects to a file and destroys them in memory. Each test then loads some of them, sets up what
 * may hold them, such as a scene component, a mark or a manager, runs Collect and asks by instance
 * id what is still loaded. Objects that were unloaded can be loaded again by the same path id.
 */
#include <gtest/gtest.h>

#include <regex>

#include "Runtime/Objects/Core/InstanceIDMap.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Persistent/PathNamePersistentManager.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Player/AssetBundles/AssetBundle.h"
#include "Runtime/Player/Components/DestroyObject.h"
#include "Runtime/Player/Resources/ResourceManager.h"
#include "Tests/Runtime/Player/Resources/CollectorTestFixture.h"

namespace
{
const char* const kAssets = "assets.assets";

// The file holds a material (value 1) that references a texture (value 2), an unused asset (value 3)
// and a prefab: a persistent game object (path id 4) whose user (path id 5) needs asset 6.
class UnusedAssets : public CollectorTest
{
  protected:
    void RegisterExtraClasses() override
    {
        CollectorTest::RegisterExtraClasses();
        RegisterAssetBundleClasses();
    }
    void SetUp() override
    {
        CollectorTest::SetUp();
        ResourceTestAsset* material = MakeAsset(1);
        ResourceTestAsset* texture = MakeAsset(2);
        // This is the only link to the texture, so asset 2 lives exactly as long as something
        // reaches the material or the texture itself.
        material->m_References.push_back(PPtr<Object>(texture));
        AssetUser* prefabUser = MakeUser("prefab", {});
        ResourceTestAsset* prefabAsset = MakeAsset(6);
        prefabUser->m_Assets.push_back(PPtr<Object>(prefabAsset));
        Norvo::GameObject* prefab = prefabUser->GetGameObject();
        WriteFile(kAssets,
                  {{1, material}, {2, texture}, {3, MakeAsset(3)}, {4, prefab}, {5, prefabUser}, {6, prefabAsset}});
        // Drops the objects just written, so each test starts with none of them in memory and Load
        // has to read the file.
        DestroyAllObjects();
    }

    int FileID(int pathID) { return FileObjectID(kAssets, pathID); }
    // Resolving the pointer loads the object if it is not in memory, so this changes what the
    // tests measure. Use IsLoaded to ask without loading.
    Object* Load(int pathID) { return PPtr<Object>::FromInstanceID(FileID(pathID)).Get(); }
    // Loads the whole file.
    void LoadAll()
    {
        for (int pathID = 1; pathID <= 6; ++pathID)
            ASSERT_NE(Load(pathID), nullptr) << pathID;
    }
    // Returns -1 when the summary line is absent, so that missing output is not taken for a run
    // that unloaded 0 assets.
    static int UnloadedCount(const std::string& output)
    {
        std::smatch match;
        const std::regex line("Unloading (-?[0-9]+) unused Assets to reduce memory usage\\. Loaded Objects now: "
                              "([0-9]+)\\.");
        return std::regex_search(output, match, line) ? std::stoi(match[1]) : -1;
    }
};

TEST_F(UnusedAssets, WhatASceneUsesSurvivesUntilItsGameObjectGoesAndThenReloads)
{
    // The component references asset 1 only. Assets 2 and 3 are loaded beside it, so their
    // different fates come down to the material's reference.
    AssetUser* user = MakeUser("renderer", {Load(1)});
    Load(2);
    Load(3);
    Collect();
    EXPECT_TRUE(IsLoaded(FileID(1)));
    EXPECT_TRUE(IsLoaded(FileID(2))) << "referenced by the material";
    EXPECT_FALSE(IsLoaded(FileID(3))) << "held by nothing";

    // The component goes with its game object, which leaves the material unheld, and the texture
    // falls with it in the same collection.
    DestroyObjectWithChecks(user->GetGameObject());
    Collect();
    EXPECT_FALSE(IsLoaded(FileID(1)));
    EXPECT_FALSE(IsLoaded(FileID(2)));
    // The file still knows them: a reference loads them again.
    ASSERT_NE(Load(1), nullptr);
    // The value 1 was set before the file was written, so this shows that the data was read back
    // and not just that an object exists.
    EXPECT_EQ(static_cast<ResourceTestAsset*>(Load(1))->m_Value, 1);
}

TEST_F(UnusedAssets, APrefabGoesWithItsComponentsUnlessSomethingReferencesItsGameObject)
{
    LoadAll();
    // Only the game object, path id 4, is referenced. Its component 5 is reached through it, and
    // asset 6 through the component.
    MakeUser("holder", {Load(4)});
    Collect();
    for (int pathID : {4, 5, 6})
        EXPECT_TRUE(IsLoaded(FileID(pathID))) << pathID;
    EXPECT_FALSE(IsLoaded(FileID(1)));

    // Repeats the run without the holder: the same six objects are loaded, but being a persistent
    // game object does not keep the prefab alive.
    DestroyAllObjects();
    LoadAll();
    Collect();
    for (int pathID = 1; pathID <= 6; ++pathID)
        EXPECT_FALSE(IsLoaded(FileID(pathID))) << pathID;
}

TEST_F(UnusedAssets, TheKeepMarkAndTheManagersAreRootsButLeafManagersAndBundlesKeepNothing)
{
    LoadAll();
    // No reference leads to asset 3, so this mark is the only thing that can keep it.
    Load(3)->SetHideFlags(4);
    // The resources container is a leaf: listing the material keeps nothing alive.
    ResourceManager* resources = static_cast<ResourceManager*>(
        Object::Produce(ResourceManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    resources->AddEntry("material", PPtr<Object>(Load(1)));
    SetManagerPtrInContext(ManagerContext::kResourceManager, resources);
    // So is a bundle, though the bundle itself stays.
    AssetBundle* bundle =
        static_cast<AssetBundle*>(Object::Produce(AssetBundle::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    bundle->m_PreloadTable.push_back(PPtr<Object>(Load(2)));
    // The ids are taken before the collection, because a pointer to an object that was unloaded
    // could no longer be asked for its id.
    const int resourcesID = resources->GetInstanceID(), bundleID = bundle->GetInstanceID();
    Collect();
    EXPECT_TRUE(IsLoaded(FileID(3)));
    EXPECT_TRUE(IsLoaded(resourcesID));
    EXPECT_TRUE(IsLoaded(bundleID));
    EXPECT_FALSE(IsLoaded(FileID(1)));
    EXPECT_FALSE(IsLoaded(FileID(2)));
}

TEST_F(UnusedAssets, TheSummaryCountsWhatWentAndPrintsEachPhase)
{
    // The component holds asset 1 and nothing holds asset 3, so exactly one asset is expected to
    // go.
    MakeUser("renderer", {Load(1)});
    Load(3);
    const std::string first = Collect();
    EXPECT_EQ(UnloadedCount(first), 1);
    EXPECT_TRUE(std::regex_search(first, std::regex("Total: [0-9]+\\.[0-9]{6} ms \\(FindLiveObjects: [0-9.]+ ms "
                                                    "CreateObjectMapping: [0-9.]+ ms MarkObjects: [0-9.]+ ms  "
                                                    "DeleteObjects: [0-9.]+ ms\\)\n\n")))
        << first;
    // Nothing unreachable: 0, and the loaded count is the count at the start.
    InstanceIDMap* map = GetInstanceIDMap();
    // Measured after the first collection has removed what was unreachable, so the second one has
    // to report this same number.
    const size_t before = map->size();
    const std::string second = Collect();
    EXPECT_EQ(UnloadedCount(second), 0);
    EXPECT_NE(second.find("Loaded Objects now: " + std::to_string(before) + "."), std::string::npos) << second;
}

TEST_F(UnusedAssets, AFileLeftWithoutLoadedObjectsIsClosed)
{
    // Loading one object opens the file. Nothing references asset 3, so the collection removes the
    // file's last loaded object and the file can close.
    Load(3);
    EXPECT_TRUE(m_Manager->IsFileLoaded(kAssets));
    const std::string output = Collect();
    EXPECT_NE(output.find("Unloading 1 Unused Serialized files (Serialized files now loaded: 0 / Dirty serialized "
                          "files: 0)"),
              std::string::npos)
        << output;
    // Closing is not final: the Load that follows has to open the file again by itself.
    EXPECT_FALSE(m_Manager->IsFileLoaded(kAssets));
    EXPECT_NE(Load(3), nullptr);
}

// The same scene with the file's instance ids below and above the flat index's limit.
class UnusedAssetIDs : public UnusedAssets, public ::testing::WithParamInterface<bool>
{
};

// Runs once with low ids and once with high ones. For the high run the filler ids must be
// requested before LoadAll, because the file's objects take whatever ids come next.
TEST_P(UnusedAssetIDs, ReferencesResolveOnBothSidesOfTheFlatIndexLimit)
{
    if (GetParam())
    {
        // Hands out ids past the limit before the file's objects get theirs.
        for (int pathID = 1; pathID <= 33000; ++pathID)
            FileObjectID("filler.assets", pathID);
    }
    LoadAll();
    // Checks the setup itself: if the file's ids stayed below 64000 in the high run, that run
    // would only repeat the low one and still pass.
    EXPECT_EQ(FileID(1) >= 64000, GetParam());
    // Two references cover five objects: 1 brings in 2, and 4 brings in 5 and then 6. Only asset 3
    // is left to go.
    MakeUser("renderer", {Load(1), Load(4)});
    Collect();
    for (int pathID : {1, 2, 4, 5, 6})
        EXPECT_TRUE(IsLoaded(FileID(pathID))) << pathID;
    EXPECT_FALSE(IsLoaded(FileID(3)));
}

// Bool() supplies false and true, so both sides of the limit are run.
INSTANTIATE_TEST_SUITE_P(LowAndHigh, UnusedAssetIDs, ::testing::Bool());
} // namespace
