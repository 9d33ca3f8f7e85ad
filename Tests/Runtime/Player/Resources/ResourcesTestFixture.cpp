/*
 * Brings up a small object system for resource tests and takes it down again, with files kept in a
 * temporary folder and loaded through a persistent manager. SetUp registers the classes, including
 * those of a derived suite, before it creates the manager. MakeAsset and WriteFile then produce
 * content, and FileObjectID asks the same manager for the instance id of an object in a file.
 * DestroyAllObjects can run in the middle of a test as well as at teardown.
 */
#include "Tests/Runtime/Player/Resources/ResourcesTestFixture.h"

#include "Runtime/Foundation/Files/AbsolutePath.h"
#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Core/PersistentManagerHooks.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Persistent/PathNamePersistentManager.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Objects/Services/ObjectsServices.h"
#include "Runtime/Player/Resources/ResourceManager.h"
#include "tools/SerializedFileWriter/SerializedFileWriter.h"

NORVO_IMPLEMENT_OBJECT_CLASS(ResourceTestAsset)

template <class TransferFunction> void ResourceTestAsset::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Value);
    TRANSFER(m_References);
}

NORVO_IMPLEMENT_TRANSFER(ResourceTestAsset)

void ResourcesTest::SetUp()
{
    EngineHostOptions hostOptions;
    hostOptions.resetServices = false;
    hostOptions.messages = false;
    hostOptions.managerContext = false;
    hostOptions.prepare = [&] { SetPersistentManagerHooks(PersistentManagerHooks()); };
    hostOptions.registerClasses = [&]
    {
        RegisterAllClasses();
        NORVO_REGISTER_CLASS(ResourceManager);
        NORVO_REGISTER_CLASS(ResourceTestAsset);
        RegisterExtraClasses();
    };
    StartEngineHost(hostOptions);
    SetBasePath(m_Folder.Path(""));
    InstallPersistentManagerServices();
    m_Manager = new PathNamePersistentManager(0, 2);
}

void ResourcesTest::TearDown()
{
    // The order matters: the context lets go of its managers before they are destroyed, and the
    // objects go while m_Manager and their classes still exist.
    ResetManagerContext();
    DestroyAllObjects();
    delete m_Manager;
    ClearBasePath();
    Object::CleanupAllClasses();
    SetPersistentManagerHooks(PersistentManagerHooks());
    StopEngineHost();
}

void ResourcesTest::DestroyAllObjects()
{
    std::vector<Object*> remaining;
    // The objects are gathered into a list first and deleted as one batch, so the search never
    // runs over a registry that is changing.
    Object::FindObjectsOfType(0, &remaining, false);
    DeleteObjectBatch(remaining);
}

ResourceTestAsset* ResourcesTest::MakeAsset(int value)
{
    ResourceTestAsset* asset = static_cast<ResourceTestAsset*>(
        Object::Produce(ResourceTestAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    asset->m_Value = value;
    return asset;
}

std::string ResourcesTest::WriteFile(const std::string& name, const std::vector<Object*>& objects)
{
    std::vector<std::pair<int, Object*>> numbered;
    for (size_t i = 0; i < objects.size(); ++i)
        numbered.push_back(std::make_pair(static_cast<int>(i) + 1, objects[i]));
    return WriteFile(name, numbered);
}

std::string ResourcesTest::WriteFile(const std::string& name, const std::vector<std::pair<int, Object*>>& objects)
{
    SerializedFileWriter writer;
    for (const std::pair<int, Object*>& entry : objects)
        writer.AddObject(entry.first, *entry.second);
    std::vector<uint8_t> bytes;
    // ASSERT_TRUE cannot be used here, because it returns without a value and this function
    // returns a string. After a failed write the test is marked as failed, but the bytes at hand
    // still go to the file.
    EXPECT_TRUE(writer.Write(bytes));
    return m_Folder.Write(name, bytes);
}

int ResourcesTest::FileObjectID(const std::string& name, int pathID)
{
    return m_Manager->GetInstanceIDFromPathAndFileID(name, pathID);
}
