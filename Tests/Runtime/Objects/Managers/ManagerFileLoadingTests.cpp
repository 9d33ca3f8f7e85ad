/*
 * Checks global manager loading end to end against a file on disk rather than the fixture's fake
 * one. One object per global slot is created, serialized into "mainData" in a temporary folder and
 * deleted, so the loaders have to bring the managers back from the file. The real persistent
 * manager and services replace the fixture's hooks, and the tests look at instance ids, tag tables
 * and error texts to tell file-loaded managers from ones created in code.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Foundation/Files/AbsolutePath.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Managers/ManagerLoading.h"
#include "Runtime/Objects/Managers/TagManager.h"
#include "Runtime/Objects/Managers/Tags.h"
#include "Runtime/Objects/Persistent/PathNamePersistentManager.h"
#include "Runtime/Objects/Persistent/SerializedFile.h"
#include "Runtime/Objects/Services/ObjectsServices.h"
#include "Tests/Runtime/Objects/Managers/ManagerTestFixture.h"
#include "Tests/Runtime/Objects/Serialize/SerializeTempFiles.h"
#include "Tests/Support/LogCapture.h"
#include "tools/SerializedFileWriter/SerializedFileWriter.h"

namespace
{
// The global managers read from a real "mainData" written by the project's serialized-file writer.
class ManagersFromFile : public ManagerTest
{
  protected:
    void SetUp() override
    {
        // The base setup has to come first: it starts the host and installs the fake hooks, which
        // the services installed at the end of this method then replace.
        ManagerTest::SetUp();
        SetBasePath(m_Folder.Path(""));
        m_Persistent = new PathNamePersistentManager(0, 2);
        // The real persistent manager and file listing in place of the fixture's fakes.
        InstallObjectsServices();
    }
    void TearDown() override
    {
        // The objects go while the persistent manager still exists; the base teardown, which shuts
        // the host down, comes last.
        std::vector<Object*> remaining;
        Object::FindObjectsOfType(0, &remaining, false);
        DeleteObjectBatch(remaining);
        delete m_Persistent;
        ClearBasePath();
        ManagerTest::TearDown();
    }

    // One object of every global slot's class except `skipClassID`, path ids 1, 2, ...
    void WriteMainData(int skipClassID)
    {
        SerializedFileWriter writer;
        std::vector<Object*> sources;
        const ManagerContext& context = GetManagerContext();
        for (int slot = 0; slot < ManagerContext::kGlobalManagerCount; ++slot)
        {
            const int classID = context.m_ManagerClassIDs[slot];
            if (classID == skipClassID)
                continue;
            Object* source = Make(classID);
            // Path ids follow the slot, so a skipped class leaves a gap instead of shifting later
            // ids: without class 141 (slot 10), id 11 is unused.
            writer.AddObject(slot + 1, *source);
            sources.push_back(source);
        }
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(writer.Write(bytes));
        m_Folder.Write("mainData", bytes);
        // With the sources gone, a manager found after loading cannot be one of these.
        DeleteObjectBatch(sources);
    }

    SerializeTempFolder m_Folder;
    PathNamePersistentManager* m_Persistent = nullptr;
};

TEST_F(ManagersFromFile, GlobalManagersLoadFromMainDataAndKeepTheirSettings)
{
    RegisterDefaultTagsAndLayers();
    RegisterTag(kFirstUserTag, "Enemy");
    RegisterLayer(9, "Enemies");
    WriteMainData(-1);
    // The tables are global and outlive the deleted tag manager, so they are emptied here; "Enemy"
    // and "Enemies" can then resolve only if loading fills them again.
    ClearTagsAndLayers();

    ASSERT_EQ(PreloadGlobalManagers("mainData"), "");
    LogCapture log;
    ASSERT_EQ(PlayerLoadGlobalManagers("mainData"), "");
    EXPECT_FALSE(log.Contains("creating from code"));

    for (int slot = 0; slot < ManagerContext::kGlobalManagerCount; ++slot)
    {
        ASSERT_TRUE(ManagerContextHasManager(slot)) << "slot " << slot;
        // Objects read from a file have positive ids, while those made at run time have negative
        // ones.
        EXPECT_GT(GetManagerFromContext(slot).GetInstanceID(), 0) << "slot " << slot;
    }
    EXPECT_EQ(TagFromName("Enemy"), kFirstUserTag);
    EXPECT_EQ(LayerFromName("Enemies"), 9);
    EXPECT_EQ(Make(104)->GetInstanceID(), -10002);
    EXPECT_GT(m_Persistent->GetInstanceIDFromPathAndFileID("level0", 1), 10000);
}

TEST_F(ManagersFromFile, MissingBuildSettingsStopsThePreload)
{
    // Class 141 sits in slot 10 but is third in the preload order, hence i=2.
    WriteMainData(141);
    EXPECT_EQ(PreloadGlobalManagers("mainData"), "Could..... not preload global game manager #10   i=2");
    EXPECT_EQ(PreloadGlobalManagers("noSuchFile"), "Could..... not preload global game manager #0   i=0");
}
} // namespace
