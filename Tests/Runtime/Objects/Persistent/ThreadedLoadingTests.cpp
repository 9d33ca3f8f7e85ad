#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>

#include "Runtime/Foundation/Threads/Thread.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Persistent/AwakeFromLoadQueue.h"
#include "Runtime/Objects/Persistent/LoadProgress.h"
#include "Runtime/Objects/Persistent/PathNamePersistentManager.h"
#include "Tests/Runtime/Objects/Persistent/PersistentTestClasses.h"
#include "Tests/Support/LogCapture.h"

namespace
{
class PersistThreaded : public PersistentManagerTest
{
  protected:
    // Items with values 1..count at path ids 1..count; each refers to the next (in a ring, the last to the
    // first).
    void WriteChain(const std::string& name, int count, bool ring = false)
    {
        SerializedFileWriter writer;
        std::vector<PersistItem*> items;
        for (int i = 1; i <= count; ++i)
            items.push_back(MakeItem(i));
        for (int i = 0; i < count; ++i)
        {
            if (i + 1 < count || ring)
                items[i]->m_Other = items[(i + 1) % count];
            writer.AddObject(i + 1, *items[i]);
        }
        WriteFile(name, writer);
    }

    // Loads the whole file on the calling thread; the objects stay queued.
    std::vector<int> LoadQueued(const std::string& name, bool scene = false)
    {
        std::vector<int> pathIDs, instanceIDs;
        EXPECT_FALSE(m_Manager->LoadFileCompletelyThreaded(name, pathIDs, instanceIDs, -1, scene, nullptr));
        return instanceIDs;
    }

    std::vector<int> AwakenedIDs(int mode)
    {
        std::vector<int> ids;
        for (const PersistAwakeRecord& record : PersistAwakeLog())
        {
            EXPECT_EQ(record.mode, mode);
            ids.push_back(record.instanceID);
        }
        return ids;
    }
};

struct LoadingThreadJob
{
    PersistentManager* manager;
    LoadProgress* progress;
    std::vector<int> pathIDs, instanceIDs;
    bool failed = true;
    std::atomic<bool> done{false};
};

void* LoadOnLoadingThread(void* userData)
{
    LoadingThreadJob& job = *static_cast<LoadingThreadJob*>(userData);
    job.failed =
        job.manager->LoadFileCompletelyThreaded("level1", job.pathIDs, job.instanceIDs, -1, false, job.progress);
    job.manager->WaitForIntegration();
    job.done = true;
    return nullptr;
}

TEST_F(PersistThreaded, LoadingThreadReadsAndTheMainThreadIntegratesInReadOrder)
{
    const int count = 24;
    WriteChain("level1", count);
    PersistItem::s_ThreadAwakeLoadsReference = true;
    std::atomic<float> reported{-1};
    LoadProgress progress;
    progress.progress = &reported;
    progress.scale = 0.5f;

    LoadingThreadJob job;
    job.manager = m_Manager;
    job.progress = &progress;
    Thread thread;
    thread.Run(LoadOnLoadingThread, &job);
    while (!job.done)
    {
        m_Manager->IntegrateThreadedObjects(0.002f);
        Thread::Sleep(0.001);
    }
    thread.WaitForExit();

    ASSERT_FALSE(job.failed);
    ASSERT_EQ(job.instanceIDs.size(), size_t(count));
    // Each object was read once although its predecessor already loaded it on demand.
    EXPECT_EQ(PersistItem::s_ThreadAwakeCount.load(), count);
    EXPECT_EQ(AwakenedIDs(kDidLoadThreaded), job.instanceIDs);
    for (int i = 0; i < count; ++i)
    {
        PersistItem* item = dynamic_cast<PersistItem*>(Object::IDToPointer(job.instanceIDs[i]));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->m_Value, i + 1);
        EXPECT_TRUE(item->threadAwakeDone);
        EXPECT_TRUE(item->IsPersistent());
    }
    EXPECT_FALSE(m_Manager->HasObjectsToIntegrate());
    EXPECT_FLOAT_EQ(reported.load(), 0.5f);
}

// A replay's frame waits for the loading thread until it can do nothing more alone; blocked in
// WaitForIntegration it can only go on once the main thread has integrated what it read.
TEST_F(PersistThreaded, TheLoadingThreadSaysWhileItWaitsForTheMainThreadToIntegrate)
{
    WriteChain("level1", 4);
    LoadingThreadJob job;
    job.manager = m_Manager;
    job.progress = nullptr;
    Thread thread;
    thread.Run(LoadOnLoadingThread, &job);
    for (int i = 0; i < 5000 && !m_Manager->WaitsForIntegration(); ++i)
        Thread::Sleep(0.001);
    ASSERT_TRUE(m_Manager->WaitsForIntegration());
    Thread::Sleep(0.05);
    EXPECT_FALSE(job.done);

    m_Manager->IntegrateThreadedObjects(10.0f);
    EXPECT_FALSE(m_Manager->WaitsForIntegration());
    thread.WaitForExit();
    EXPECT_TRUE(job.done);
    EXPECT_EQ(AwakenedIDs(kDidLoadThreaded), job.instanceIDs);
    EXPECT_FALSE(m_Manager->WaitsForIntegration());
}

// Objects read on the main thread wait for permission, not for a thread.
TEST_F(PersistThreaded, QueuedObjectsWithoutAnIntegrationWaitAreNoWait)
{
    WriteChain("level1", 2);
    LoadQueued("level1");
    ASSERT_TRUE(m_Manager->HasObjectsToIntegrate());
    EXPECT_FALSE(m_Manager->WaitsForIntegration());
}

TEST_F(PersistThreaded, IntegrationWaitsForPermissionAndKeepsToItsBudget)
{
    WriteChain("level1", 6);
    const std::vector<int> ids = LoadQueued("level1");
    ASSERT_TRUE(m_Manager->HasObjectsToIntegrate());
    EXPECT_NE(m_Manager->FindQueuedObject(ids[0]), nullptr);
    EXPECT_TRUE(m_Manager->IsQueuedOrLoading(ids[0]));
    EXPECT_EQ(Object::IDToPointer(ids[0]), nullptr);

    m_Manager->IntegrateThreadedObjects(10.0f);
    EXPECT_TRUE(PersistAwakeLog().empty());

    m_Manager->SetAllowIntegration(true);
    m_Manager->IntegrateThreadedObjects(0.0f);
    EXPECT_EQ(AwakenedIDs(kDidLoadThreaded), std::vector<int>(ids.begin(), ids.begin() + 1));

    // Each awake takes longer than the budget, so each call stops after one.
    PersistItem::s_AwakeSleep = 0.02;
    m_Manager->IntegrateThreadedObjects(0.01f);
    EXPECT_EQ(PersistAwakeLog().size(), 2u);
    PersistItem::s_AwakeSleep = 0;
    m_Manager->IntegrateThreadedObjects(10.0f);
    EXPECT_EQ(AwakenedIDs(kDidLoadThreaded), ids);
    EXPECT_FALSE(m_Manager->HasObjectsToIntegrate());
}

TEST_F(PersistThreaded, MainThreadReadsTakeQueuedObjectsOutOfTheQueue)
{
    WriteChain("level1", 3);
    const std::vector<int> ids = LoadQueued("level1");
    PersistItem* second = PPtr<PersistItem>::FromInstanceID(ids[1]).Get();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->m_Value, 2);
    EXPECT_EQ(AwakenedIDs(kDidLoadThreaded), std::vector<int>{ids[1]});
    EXPECT_FALSE(m_Manager->IsQueuedOrLoading(ids[1]));
    EXPECT_EQ(m_Manager->ActivateQueuedObject(ids[1]), nullptr);

    m_Manager->IntegrateAllThreadedObjects();
    EXPECT_EQ(AwakenedIDs(kDidLoadThreaded), (std::vector<int>{ids[1], ids[0], ids[2]}));
}

// An object read on the loading thread whose id another object took meanwhile (the same object read a
// second time): at integration the copy is deleted unawakened, whichever way it is integrated, and the
// registered one stands; neither is orphaned.
TEST_F(PersistThreaded, AQueuedCopyOfAnObjectAlreadyRegisteredIsDeletedAtIntegration)
{
    WriteChain("level1", 3);
    const std::vector<int> ids = LoadQueued("level1");
    Object* first = Object::Produce(PersistItem::kClassID, ids[0], kMemBaseObject, kCreateObjectDefault);
    Object* second = Object::Produce(PersistItem::kClassID, ids[1], kMemBaseObject, kCreateObjectDefault);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const unsigned destroyed = Object::GetDestroyedObjectCount();

    EXPECT_EQ(m_Manager->ActivateQueuedObject(ids[1]), second);
    EXPECT_EQ(Object::GetDestroyedObjectCount(), destroyed + 1);
    m_Manager->IntegrateAllThreadedObjects();
    EXPECT_EQ(Object::GetDestroyedObjectCount(), destroyed + 2);
    EXPECT_EQ(Object::IDToPointer(ids[0]), first);
    EXPECT_EQ(Object::IDToPointer(ids[1]), second);
    EXPECT_EQ(AwakenedIDs(kDidLoadThreaded), std::vector<int>{ids[2]});
}

TEST_F(PersistThreaded, ScenesGetFreshIdBlocksAndBatchesSkipWhatIsLoaded)
{
    WriteChain("level1", 4);
    const std::vector<int> first = LoadQueued("level1", true);
    const std::vector<int> second = LoadQueued("level1", true);
    ASSERT_EQ(first.size(), 4u);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(first[i], first[0] + 2 * i);
        EXPECT_EQ(second[i], second[0] + 2 * i);
    }
    EXPECT_GT(second[0], first.back());
    m_Manager->IntegrateAllThreadedObjects();
    // Scene objects are not persistent: they do not stay tied to the file.
    EXPECT_FALSE(Object::IDToPointer(first[0])->IsPersistent());
    DestroyAllObjects();

    // A batch by instance id: loaded, repeated, null and unknown ids each take one step.
    const int a = m_Manager->GetInstanceIDFromPathAndFileID("level1", 1);
    const int b = m_Manager->GetInstanceIDFromPathAndFileID("level1", 2);
    ASSERT_NE(PPtr<PersistItem>::FromInstanceID(a).Get(), nullptr);
    const int ids[] = {a, b, b, 0, 9000};
    LoadProgress progress;
    progress.totalSteps = 10;
    m_Manager->LoadObjectsThreaded(ids, 5, &progress);
    EXPECT_FLOAT_EQ(progress.stepsDone, 5);
    EXPECT_FALSE(m_Manager->IsQueuedOrLoading(a));
    EXPECT_TRUE(m_Manager->IsQueuedOrLoading(b));
    PersistAwakeLog().clear();
    m_Manager->IntegrateAllThreadedObjects();
    EXPECT_EQ(AwakenedIDs(kDidLoadThreaded), std::vector<int>{b});
}

// A read that looks its references up as it goes, as a script's object fields do, loads the objects they
// name on demand; in a ring that lookup comes back to an object whose read has not finished, which must be
// found (made, its read under way) rather than answered as null. Scenes and asset files alike.
TEST_F(PersistThreaded, AReadFindsTheObjectsItsRingOfReferencesLeadsBackTo)
{
    PersistItem::s_ReadLoadsReference = true;
    for (const bool scene : {true, false})
        for (const int count : {2, 3})
        {
            SCOPED_TRACE(std::string(scene ? "scene" : "assets") + ", a ring of " + std::to_string(count));
            const std::string name = "ring" + std::to_string(count) + (scene ? "scene" : "assets");
            WriteChain(name, count, true);
            const std::vector<int> ids = LoadQueued(name, scene);
            m_Manager->IntegrateAllThreadedObjects();
            ASSERT_EQ(ids.size(), size_t(count));
            for (int i = 0; i < count; ++i)
            {
                auto* item = dynamic_cast<PersistItem*>(Object::IDToPointer(ids[i]));
                ASSERT_NE(item, nullptr);
                EXPECT_EQ(item->m_Other.GetInstanceID(), ids[(i + 1) % count]);
                EXPECT_EQ(item->otherWhileRead, Object::IDToPointer(ids[(i + 1) % count])) << "item " << i + 1;
            }
            // Each object was read once.
            EXPECT_EQ(AwakenedIDs(kDidLoadThreaded).size(), size_t(count));
            DestroyAllObjects();
        }
}

TEST_F(PersistThreaded, ProgressStopsAtItsTotal)
{
    std::atomic<float> reported{0};
    LoadProgress progress;
    progress.progress = &reported;
    progress.scale = 0.9f;
    progress.totalSteps = 10;
    for (int i = 0; i < 12; ++i)
        progress.Step();
    EXPECT_FLOAT_EQ(progress.stepsDone, 10);
    EXPECT_FLOAT_EQ(reported.load(), 0.9f);
    LoadProgress empty;
    empty.progress = &reported;
    empty.Step();
    EXPECT_FLOAT_EQ(reported.load(), 1.0f);
}

TEST_F(PersistThreaded, IntegratingAllWakesInClassOrder)
{
    // Written in the opposite of the wake order, and components with descending ids.
    SerializedFileWriter writer;
    const int classes[] = {PersistScript::kClassID,    PersistTerrainData::kClassID, PersistAnimator::kClassID,
                           PersistTransform::kClassID, PersistGameObject::kClassID,  PersistCanvas::kClassID,
                           PersistRigidbody::kClassID, PersistTexture::kClassID,     PersistSettings::kClassID};
    for (int i = 0; i < 9; ++i)
        writer.AddObjectData(i + 1, classes[i], {});
    WriteFile("mixed", writer);
    const std::vector<int> ids = LoadQueued("mixed");
    m_Manager->IntegrateAllThreadedObjects();

    std::vector<int> woken;
    for (const PersistAwakeRecord& record : PersistAwakeLog())
    {
        EXPECT_EQ(record.mode, kDidLoadThreaded);
        woken.push_back(record.classID);
    }
    std::vector<int> expected(std::begin(classes), std::end(classes));
    std::reverse(expected.begin(), expected.end());
    // Game objects and components share one bucket, sorted by instance id.
    std::swap(expected[4], expected[5]);
    EXPECT_EQ(woken, expected);
    EXPECT_EQ(Object::IDToPointer(ids[0])->GetClassID(), PersistScript::kClassID);
}

Object* s_EarlyScript = nullptr;
int TestExecutionOrder(Object* object)
{
    return object == s_EarlyScript ? -100 : 0;
}

TEST_F(PersistThreaded, ScriptOrderWakesByExecutionOrderThenHigherIdFirst)
{
    AwakeFromLoadQueue queue;
    PersistTexture* textureB = Make<PersistTexture>();
    PersistTexture* textureA = Make<PersistTexture>();
    PersistScript* late1 = Make<PersistScript>();
    PersistScript* late2 = Make<PersistScript>();
    PersistScript* early = Make<PersistScript>();
    s_EarlyScript = early;
    for (Object* object : std::vector<Object*>{late1, textureB, early, late2, textureA})
        queue.Add(*object);
    queue.AwakeAllInScriptOrder(kActivateAwakeFromLoad, TestExecutionOrder);
    std::vector<int> woken;
    for (const PersistAwakeRecord& record : PersistAwakeLog())
        woken.push_back(record.instanceID);
    EXPECT_EQ(woken, (std::vector<int>{textureB->GetInstanceID(), textureA->GetInstanceID(), early->GetInstanceID(),
                                       std::max(late1->GetInstanceID(), late2->GetInstanceID()),
                                       std::min(late1->GetInstanceID(), late2->GetInstanceID())}));
}
} // namespace
