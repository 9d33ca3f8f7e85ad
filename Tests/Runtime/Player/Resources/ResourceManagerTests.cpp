/*
 * Tests path lookup, folder loading and dependency loading of the resource container against a
 * file written afresh for each test. SetUp builds the container and its assets in memory, writes
 * them, destroys the originals and loads just the container. IsLoaded can then tell which assets a
 * call brought in, and Values turns results into the assets' numbers, which serve as their
 * identity in the expectations.
 */
#include <gtest/gtest.h>

#include <set>

#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Player/Resources/ResourceManager.h"
#include "Tests/Runtime/Player/Resources/ResourcesTestFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// The file "resources.assets": the container at path id 1, then the assets at path ids 2 to 8.
//   textures/hero -> A (value 1), needs B, which needs C; C needs A again (a cycle)
//   textures/hero -> D (value 4), a second entry under the same key
//   textures/sub/icon -> E (value 5); texturesother/x -> F (value 6); Textures/Upper -> G (value 7)
class ResourcesContainer : public ResourcesTest
{
  protected:
    void SetUp() override
    {
        ResourcesTest::SetUp();
        ResourceManager* resources = static_cast<ResourceManager*>(
            Object::Produce(ResourceManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        // The container goes first and so gets path id 1, which leaves path id value + 1 for each
        // asset. AssetID relies on this order: value 5 is at path id 6.
        std::vector<Object*> objects{resources};
        std::vector<ResourceTestAsset*> assets;
        for (int value = 1; value <= 7; ++value)
        {
            assets.push_back(MakeAsset(value));
            objects.push_back(assets.back());
        }
        // assets counts from 0, so assets[0] holds value 1 and assets[3] value 4. The two hero
        // entries are added with another key between them, and lookups are expected to give them
        // in the order added: 1, then 4.
        resources->AddEntry("textures/hero", assets[0]);
        resources->AddEntry("textures/sub/icon", assets[4]);
        resources->AddEntry("textures/hero", assets[3]);
        resources->AddEntry("texturesother/x", assets[5]);
        resources->AddEntry("Textures/Upper", assets[6]);
        resources->SetDependencies(assets[2], {assets[0]});
        resources->SetDependencies(assets[0], {assets[1]});
        resources->SetDependencies(assets[1], {assets[2]});
        WriteFile("resources.assets", objects);
        // From here on only the file holds the assets, so an asset that IsLoaded finds later must
        // have been read from it.
        DestroyAllObjects();

        m_Resources = PPtr<ResourceManager>::FromInstanceID(FileObjectID("resources.assets", 1)).Get();
        ASSERT_NE(m_Resources, nullptr);
        SetManagerPtrInContext(ManagerContext::kResourceManager, m_Resources);
    }

    int AssetID(int value) { return FileObjectID("resources.assets", value + 1); }
    bool IsLoaded(int value) { return Object::IDToPointer(AssetID(value)) != nullptr; }
    std::vector<int> Values(const std::vector<Object*>& objects)
    {
        std::vector<int> values;
        for (Object* object : objects)
            values.push_back(static_cast<ResourceTestAsset*>(object)->m_Value);
        return values;
    }
    std::vector<int> Values(ResourceManager::range range)
    {
        // Get loads an asset that is not in memory yet, so calling this on a range spoils any
        // later check that its assets are still unloaded.
        std::vector<int> values;
        for (ResourceManager::iterator it = range.first; it != range.second; ++it)
            values.push_back(static_cast<ResourceTestAsset*>(it->second.Get())->m_Value);
        return values;
    }

    ResourceManager* m_Resources = nullptr;
};

TEST_F(ResourcesContainer, IsTheRegisteredGlobalManagerOfSlotTwelve)
{
    EXPECT_EQ(Object::GetClassNameForID(147), "ResourceManager");
    EXPECT_TRUE(Object::IsDerivedFromClassID(147, 6));
    EXPECT_EQ(GetResourceManagerPtr(), m_Resources);
    EXPECT_EQ(&GetResourceManager(), m_Resources);
    EXPECT_TRUE(m_Resources->HasClassMarker());
}

TEST_F(ResourcesContainer, PathsIgnoreCaseButStoredCapitalsAreNeverFound)
{
    // The query is matched in lower case while stored keys stay as written. "Textures/Upper" is
    // therefore looked up as "textures/upper", which equals no stored key.
    EXPECT_EQ(Values(m_Resources->GetPathRange("Textures/Hero")), (std::vector<int>{1, 4}));
    EXPECT_EQ(Values(m_Resources->GetPathRange("textures/hero")), (std::vector<int>{1, 4}));
    EXPECT_TRUE(Values(m_Resources->GetPathRange("Textures/Upper")).empty());
    EXPECT_TRUE(Values(m_Resources->GetPathRange("textures/upper")).empty());
    // Byte-wise key order: "Textures/Upper" sorts before every lower-case key.
    EXPECT_EQ(Values(m_Resources->GetAll()), (std::vector<int>{7, 1, 4, 5, 6}));
}

TEST_F(ResourcesContainer, LoadingAPathLoadsItsDependenciesThroughACycle)
{
    EXPECT_FALSE(IsLoaded(2));
    EXPECT_FALSE(IsLoaded(3));
    std::vector<Object*> found;
    m_Resources->LoadObjectsAtPath("TEXTURES/HERO", found);
    EXPECT_EQ(Values(found), (std::vector<int>{1, 4}));
    // Values 2 and 3 have no path of their own, so only the dependency records can have loaded
    // them: 1 needs 2, 2 needs 3, and 3 leads back to 1, where the walk has to end.
    EXPECT_TRUE(IsLoaded(2));
    EXPECT_TRUE(IsLoaded(3));
    EXPECT_FALSE(IsLoaded(5));
}

TEST_F(ResourcesContainer, LoadingAFolderTakesItAndEverythingBelowIt)
{
    // A folder matches whole path segments, ignoring case and a trailing slash: "Textures" leaves
    // out texturesother/x, and "text" finds nothing. The empty folder takes every entry. Stored
    // capitals do match here, unlike in GetPathRange, which is why value 7 appears.
    const struct
    {
        const char* folder;
        std::vector<int> values;
    } cases[] = {
        {"Textures", {7, 1, 4, 5}}, {"textures/", {7, 1, 4, 5}}, {"textures/sub", {5}},
        {"textures/hero", {1, 4}},  {"", {7, 1, 4, 5, 6}},       {"text", {}},
    };
    for (const auto& c : cases)
    {
        std::vector<Object*> found;
        m_Resources->LoadObjectsUnderFolder(c.folder, found);
        EXPECT_EQ(Values(found), c.values) << c.folder;
    }
}

TEST_F(ResourcesContainer, AMissingPathOrAGoneAssetAnswersNothingAndLogsNothing)
{
    LogCapture log;
    std::vector<Object*> found;
    m_Resources->LoadObjectsAtPath("textures/missing", found);
    EXPECT_TRUE(found.empty());
    // Get loads the asset first, so destroying it leaves a container entry whose object is gone.
    // The load must skip that entry instead of adding a null to found.
    DestroySingleObject(PPtr<Object>::FromInstanceID(AssetID(5)).Get());
    m_Resources->LoadObjectsAtPath("textures/sub/icon", found);
    EXPECT_TRUE(found.empty());
    EXPECT_EQ(log.Count(), 0u);
}

TEST_F(ResourcesContainer, CollectingDependenciesTakesEachIdOnceAndKeepsThoseWithoutRecord)
{
    std::set<int> ids;
    // The start id belongs to the result, and the cycle 1, 2, 3 adds no id beyond those three.
    m_Resources->CollectDependencies(AssetID(1), ids);
    EXPECT_EQ(ids, (std::set<int>{AssetID(1), AssetID(2), AssetID(3)}));
    // Nothing is loaded by collecting.
    EXPECT_FALSE(IsLoaded(2));

    std::set<int> alone;
    // Value 4 has no dependency record, so it yields just itself. Preloading its dependencies does
    // not load the asset itself either.
    m_Resources->CollectDependencies(AssetID(4), alone);
    EXPECT_EQ(alone, (std::set<int>{AssetID(4)}));
    m_Resources->PreloadDependencies(AssetID(4));
    EXPECT_FALSE(IsLoaded(4));
}
} // namespace
