/*
 * Implements the test classes and the fixture that gives a test a fresh engine host, a base folder
 * and a persistent manager. PersistItem carries the data and the switches: its Transfer and its
 * two awake methods can load the referenced object in the middle of a load, or sleep, and they
 * leave traces in the awake log and counters. SetUp resets this process-wide state and TearDown
 * takes things down while the manager still exists. Source items made by MakeItem live until
 * WriteFile has written them.
 */
#include "Tests/Runtime/Objects/Persistent/PersistentTestClasses.h"

#include <cstring>
#include <type_traits>

#include "Runtime/Foundation/Files/AbsolutePath.h"
#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Foundation/Threads/Thread.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Core/PersistentManagerHooks.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Persistent/PathNamePersistentManager.h"
#include "Runtime/Objects/Serialize/StreamedBinaryRead.h"
#include "Runtime/Objects/Serialize/TransferFlags.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Objects/Services/ObjectsServices.h"

// The two abstract bases are implemented here like the rest, but SetUp registers just the concrete
// classes, which can be produced from a class id.
NORVO_IMPLEMENT_OBJECT_CLASS(PersistItem)
NORVO_IMPLEMENT_OBJECT_CLASS(PersistRenamed)
NORVO_IMPLEMENT_OBJECT_CLASS(PersistComponent)
NORVO_IMPLEMENT_OBJECT_CLASS(PersistManagerBase)
NORVO_IMPLEMENT_OBJECT_CLASS(PersistAnimator)
NORVO_IMPLEMENT_OBJECT_CLASS(PersistScript)
NORVO_IMPLEMENT_OBJECT_CLASS(PersistRigidbody)
NORVO_IMPLEMENT_OBJECT_CLASS(PersistCanvas)
NORVO_IMPLEMENT_OBJECT_CLASS(PersistTransform)
NORVO_IMPLEMENT_OBJECT_CLASS(PersistGameObject)
NORVO_IMPLEMENT_OBJECT_CLASS(PersistTerrainData)
NORVO_IMPLEMENT_OBJECT_CLASS(PersistTexture)
NORVO_IMPLEMENT_OBJECT_CLASS(PersistSettings)

double PersistItem::s_AwakeSleep = 0;
// Atomic because a loading thread can read these while the test's thread sets them. s_AwakeSleep
// is a plain double, as AwakeFromLoad reads it on the main thread.
std::atomic<bool> PersistItem::s_ThreadAwakeLoadsReference{false};
std::atomic<bool> PersistItem::s_ReadLoadsReference{false};
std::atomic<int> PersistItem::s_ThreadAwakeCount{0};

void PersistItem::AwakeFromLoadThreaded()
{
    // Marked and counted before the optional load, so the count already includes this object while
    // its reference is being loaded.
    threadAwakeDone = true;
    s_ThreadAwakeCount.fetch_add(1);
    if (s_ThreadAwakeLoadsReference.load())
        Object::IDToPointerOrLoadThreadSafe(m_Other.GetInstanceID());
}

std::vector<PersistAwakeRecord>& PersistAwakeLog()
{
    // Created on the first call and shared by the whole process. Nothing locks it, and a push_back
    // can move the records, so keep no reference to one across a load.
    static std::vector<PersistAwakeRecord> log;
    return log;
}

template <class TransferFunction> void PersistItem::Transfer(TransferFunction& transfer)
{
    // The order of these calls is the layout of the data in the file: base fields, value,
    // reference, text, padding. Reading and writing share it, so they cannot drift apart.
    Super::Transfer(transfer);
    TRANSFER(m_Value);
    TRANSFER(m_Other);
    // The branch is compiled for the binary reader alone, and it comes after TRANSFER(m_Other)
    // because it needs the id just read.
    if constexpr (std::is_same<TransferFunction, StreamedBinaryRead>::value)
        if (s_ReadLoadsReference.load() && (transfer.GetFlags() & kThreadedSerialization))
        {
            // On the loading thread's terms whichever thread reads, as the script field reader does.
            otherWhileRead = Object::IDToPointerThreadSafe(m_Other.GetInstanceID());
            // An object already in memory is taken as it is; the hook is the fallback that reads
            // it from its file during this read.
            if (!otherWhileRead && GetPersistentManagerHooks().readObjectThreaded)
                otherWhileRead = GetPersistentManagerHooks().readObjectThreaded(m_Other.GetInstanceID());
        }
    TRANSFER(m_Text);
    transfer.Align();
}
NORVO_IMPLEMENT_TRANSFER(PersistItem)

void PersistItem::AwakeFromLoad(AwakeFromLoadMode mode)
{
    // Logged before the sleep, so the record is there even if the sleep uses up the caller's time.
    PersistAwakeLog().push_back({GetInstanceID(), GetClassID(), mode});
    if (s_AwakeSleep > 0)
        Thread::Sleep(s_AwakeSleep);
}

void PersistentManagerTest::SetUp()
{
    EngineHostOptions hostOptions;
    hostOptions.resetServices = false;
    hostOptions.messages = false;
    hostOptions.managerContext = false;
    hostOptions.prepare = [&] { SetPersistentManagerHooks(PersistentManagerHooks()); };
    hostOptions.registerClasses = [&]
    {
        RegisterAllClasses();
        NORVO_REGISTER_CLASS(PersistItem);
        NORVO_REGISTER_CLASS(PersistRenamed);
        NORVO_REGISTER_CLASS(PersistAnimator);
        NORVO_REGISTER_CLASS(PersistScript);
        NORVO_REGISTER_CLASS(PersistRigidbody);
        NORVO_REGISTER_CLASS(PersistCanvas);
        NORVO_REGISTER_CLASS(PersistTransform);
        NORVO_REGISTER_CLASS(PersistGameObject);
        NORVO_REGISTER_CLASS(PersistTerrainData);
        NORVO_REGISTER_CLASS(PersistTexture);
        NORVO_REGISTER_CLASS(PersistSettings);
    };
    StartEngineHost(hostOptions);
    // The log and switches are static and outlive a test, so a value left by the previous test
    // would leak into this one.
    PersistAwakeLog().clear();
    PersistItem::s_AwakeSleep = 0;
    PersistItem::s_ThreadAwakeLoadsReference = false;
    PersistItem::s_ReadLoadsReference = false;
    PersistItem::s_ThreadAwakeCount = 0;
    // Makes relative names such as "level0" resolve inside the temporary folder. The manager is
    // created last, once classes, base path and services are in place.
    SetBasePath(m_Folder.Path(""));
    InstallPersistentManagerServices();
    m_Manager = new PathNamePersistentManager(0, 2);
}

void PersistentManagerTest::TearDown()
{
    // Comes first because it integrates queued objects through m_Manager, and the classes must
    // still be set up while their objects are destroyed.
    DestroyAllObjects();
    delete m_Manager;
    ClearBasePath();
    Object::CleanupAllClasses();
    SetPersistentManagerHooks(PersistentManagerHooks());
    StopEngineHost();
}

void PersistentManagerTest::DestroyAllObjects()
{
    // Queued objects are not registered yet; integrate them so they are destroyed too.
    if (m_Manager)
        m_Manager->IntegrateAllThreadedObjects();
    // Class id 0 is Object, the root of the hierarchy, so the search matches objects of any class.
    std::vector<Object*> remaining;
    Object::FindObjectsOfType(0, &remaining, false);
    DeleteObjectBatch(remaining);
    PersistAwakeLog().clear();
}

PersistItem* PersistentManagerTest::MakeItem(int value, const std::string& text)
{
    PersistItem* item = Make<PersistItem>();
    item->m_Value = value;
    item->m_Text = text;
    // The name follows from the value: MakeItem(22) is named "item22", which tests compare after
    // loading.
    item->SetName(("item" + std::to_string(value)).c_str());
    m_Sources.push_back(item);
    return item;
}

std::vector<uint8_t> PersistentManagerTest::WriteFile(const std::string& name, SerializedFileWriter& writer)
{
    std::vector<uint8_t> bytes;
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and this
    // function returns the bytes.
    EXPECT_TRUE(writer.Write(bytes));
    m_Folder.Write(name, bytes);
    // Frees the items made since the last WriteFile, including those added to a different writer,
    // so it must come after Write has serialized them.
    DeleteObjectBatch(m_Sources);
    m_Sources.clear();
    return bytes;
}

void PutLittle32(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
{
    // Copies the value as it lies in memory, which gives little-endian bytes on a little-endian
    // host. The vector is not grown, so at + 4 must lie within it.
    std::memcpy(&bytes[at], &value, 4);
}

void PutBig32(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
{
    // Built with shifts, so the result does not depend on the host: 10 becomes 0, 0, 0, 10.
    bytes[at] = uint8_t(value >> 24);
    bytes[at + 1] = uint8_t(value >> 16);
    bytes[at + 2] = uint8_t(value >> 8);
    bytes[at + 3] = uint8_t(value);
}
