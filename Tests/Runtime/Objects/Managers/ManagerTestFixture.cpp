#include "Tests/Runtime/Objects/Managers/ManagerTestFixture.h"

#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Core/PersistentManagerHooks.h"
#include "Runtime/Objects/Core/ScriptingShims.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Managers/DelayedCallManager.h"
#include "Runtime/Objects/Managers/ManagerClasses.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Managers/ManagerLoading.h"
#include "Runtime/Objects/Managers/Tags.h"
#include "Runtime/Objects/Services/ObjectsServices.h"

// Static, so that the free functions installed as hooks can reach the same data as the tests.
std::vector<FakeFileObject> FakeSettingsFile::objects;
int FakeSettingsFile::reads = 0;
int FakeSettingsFile::reservedFileIDs = 0;

namespace
{
struct FakeClass
{
    int classID;
    // The global slots' classes derive from 6, the level slots' classes from 3.
    int baseClassID;
    const char* name;
};

// The slots' classes that live in other libraries. "HaloManager" (slot 19) stays unregistered.
const FakeClass kFakeClasses[] = {
    {129, 6, "PlayerSettings"},
    {13, 6, "InputManager"},
    {11, 6, "AudioManager"},
    {94, 6, "ScriptMapper"},
    {116, 6, "MonoManager"},
    {30, 6, "GraphicsSettings"},
    {5, 6, "TimeManager"},
    {55, 6, "PhysicsManager"},
    {141, 6, "BuildSettings"},
    {47, 6, "QualitySettings"},
    {147, 6, "ResourceManager"},
    {149, 6, "NetworkManager"},
    {155, 6, "MasterServerInterface"},
    {126, 6, "NavMeshLayers"},
    {19, 6, "Physics2DSettings"},
    {29, 3, "SceneSettings"},
    {104, 3, "RenderSettings"},
    {157, 3, "LightmapSettings"},
    {196, 3, "NavMeshSettings"},
};

template <int ClassID> Object* ProduceFake(MemLabel label, int)
{
    return NORVO_NEW(FakeManager, label, label, ClassID);
}

// Turns a run-time class id into the matching template instance. Each row of kFakeClasses needs a
// case here; a row without one would be registered with a null factory.
ObjectFactory FactoryFor(int classID)
{
    switch (classID)
    {
#define FAKE_CASE(id)                                                                                                  \
    case id:                                                                                                           \
        return &ProduceFake<id>
        FAKE_CASE(129);
        FAKE_CASE(13);
        FAKE_CASE(11);
        FAKE_CASE(94);
        FAKE_CASE(116);
        FAKE_CASE(30);
        FAKE_CASE(5);
        FAKE_CASE(55);
        FAKE_CASE(141);
        FAKE_CASE(47);
        FAKE_CASE(147);
        FAKE_CASE(149);
        FAKE_CASE(155);
        FAKE_CASE(126);
        FAKE_CASE(19);
        FAKE_CASE(29);
        FAKE_CASE(104);
        FAKE_CASE(157);
        FAKE_CASE(196);
#undef FAKE_CASE
    }
    return nullptr;
}

bool ListFakeFile(const char* path, ManagerIDList* objects)
{
    // Any other name counts as an unknown file: the list is left untouched and the result is
    // false.
    if (std::string(path) != "mainData")
        return false;
    for (const FakeFileObject& entry : FakeSettingsFile::objects)
        objects->push_back(std::make_pair(entry.classID, entry.instanceID));
    return true;
}
} // namespace

namespace
{
// Serves a read by searching the list for the id and producing the object under that same id, so a
// later lookup by id finds it. An id that is not listed gives null, and if an id is listed twice
// the first entry wins.
Object* ReadFakeObject(int instanceID)
{
    for (const FakeFileObject& entry : FakeSettingsFile::objects)
    {
        if (entry.instanceID != instanceID)
            continue;
        // Counted here and not when listing, so tests can tell that an object already in memory
        // was not read again.
        ++FakeSettingsFile::reads;
        Object* object = Object::Produce(entry.classID, instanceID, kMemBaseObject, kCreateObjectDefault);
        if (object)
            object->AwakeFromLoad(kDidLoadFromDisk);
        return object;
    }
    return nullptr;
}

// Reserves nothing; it records the last value so that tests can see whether the loader got as far
// as the reservation.
void ReserveFileIDs(int atLeast)
{
    FakeSettingsFile::reservedFileIDs = atLeast;
}

// At namespace scope because the time source's lambdas capture nothing.
double s_FakeTime = 0.0;
int s_FakeFrame = 0;
} // namespace

void ManagerTest::SetUp()
{
    EngineHostOptions hostOptions;
    hostOptions.messages = false;
    hostOptions.registerClasses = [&]
    {
        RegisterAllClasses();
        RegisterManagerClasses();
        // The stand-ins need their bases in the registry first.
        GameManager::RegisterClassStatic();
        GlobalGameManager::RegisterClassStatic();
        LevelGameManager::RegisterClassStatic();
        for (const FakeClass& fake : kFakeClasses)
            Object::RegisterClass(fake.classID, fake.baseClassID, fake.name, static_cast<int>(sizeof(FakeManager)),
                                  FactoryFor(fake.classID), false);
    };
    StartEngineHost(hostOptions);
    // Tests start without even the builtin tags and layers; one that needs them has to register
    // them or read a tag manager.
    ClearTagsAndLayers();

    FakeSettingsFile::objects.clear();
    FakeSettingsFile::reads = 0;
    FakeSettingsFile::reservedFileIDs = 0;
    PersistentManagerHooks persistent;
    persistent.readObject = ReadFakeObject;
    SetPersistentManagerHooks(persistent);
    ManagerLoadingHooks loading;
    loading.listFileObjects = ListFakeFile;
    loading.reserveFileInstanceIDs = ReserveFileIDs;
    SetManagerLoadingHooks(loading);

    s_FakeTime = 0.0;
    s_FakeFrame = 0;
    DelayedCallTimeSource time;
    time.getCurTime = [] { return s_FakeTime; };
    time.getFrameCount = [] { return s_FakeFrame; };
    SetDelayedCallTimeSource(time);
}

void ManagerTest::TearDown()
{
    // Whatever the test left alive is deleted while its class is still registered and the host is
    // running; the classes, the services and the host follow in that order.
    std::vector<Object*> remaining;
    Object::FindObjectsOfType(0, &remaining, false);
    DeleteObjectBatch(remaining);
    Object::CleanupAllClasses();
    ResetObjectsServices();
    StopEngineHost();
}

// Takes effect at once, because the installed time source reads these variables on each call.
void ManagerTest::SetFakeTime(double time, int frame)
{
    s_FakeTime = time;
    s_FakeFrame = frame;
}

// Appends without clearing, so a second call adds a second set. Ids depend on the slot alone: slot
// 5 gets 12 whether or not an earlier class was skipped.
void ManagerTest::FillFileWithGlobalManagers(int skipClassID)
{
    const ManagerContext& context = GetManagerContext();
    for (int slot = 0; slot < ManagerContext::kGlobalManagerCount; ++slot)
    {
        const int classID = context.m_ManagerClassIDs[slot];
        if (classID != -1 && classID != skipClassID)
            AddToFile(classID, 2 * (slot + 1));
    }
}

// Id 0 asks for a fresh run-time id. The object is neither awakened nor bound to a slot, and
// teardown deletes it if the test does not.
Object* ManagerTest::Make(int classID)
{
    return Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault);
}
