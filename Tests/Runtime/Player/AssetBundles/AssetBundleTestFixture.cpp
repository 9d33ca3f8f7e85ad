#include "Tests/Runtime/Player/AssetBundles/AssetBundleTestFixture.h"

#include "Runtime/Foundation/Files/AbsolutePath.h"
#include "Runtime/Foundation/Streams/WebStream.h"
#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Core/PersistentManagerHooks.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Persistent/PathNamePersistentManager.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Objects/Services/ObjectsServices.h"
#include "Runtime/Player/Settings/BuildSettings.h"
#include "tools/SerializedFileWriter/SerializedFileWriter.h"

NORVO_IMPLEMENT_OBJECT_CLASS(BundleTestAsset)

template <class TransferFunction> void BundleTestAsset::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Value);
}

NORVO_IMPLEMENT_TRANSFER(BundleTestAsset)

void AssetBundleTest::SetUp()
{
    EngineHostOptions hostOptions;
    hostOptions.resetServices = false;
    hostOptions.messages = false;
    hostOptions.managerContext = false;
    hostOptions.prepare = [&] { SetPersistentManagerHooks(PersistentManagerHooks()); };
    hostOptions.registerClasses = [&]
    {
        RegisterAllClasses();
        RegisterAssetBundleClasses();
        NORVO_REGISTER_CLASS(BundleTestAsset);
        NORVO_REGISTER_CLASS(BuildSettings);
    };
    StartEngineHost(hostOptions);
    SetBasePath(m_Folder.Path(""));
    InstallPersistentManagerServices();
    m_Manager = new PathNamePersistentManager(0, 2);
}

void AssetBundleTest::TearDown()
{
    SetManagerPtrInContext(ManagerContext::kBuildSettings, nullptr);
    DestroyAllObjects();
    delete m_Manager;
    ClearBasePath();
    SetAssetBundleScriptHashLookup(nullptr);
    Object::CleanupAllClasses();
    SetPersistentManagerHooks(PersistentManagerHooks());
    StopEngineHost();
}

void AssetBundleTest::DestroyAllObjects()
{
    std::vector<Object*> remaining;
    Object::FindObjectsOfType(0, &remaining, false);
    DeleteObjectBatch(remaining);
}

BuildSettings& AssetBundleTest::InstallBuildSettings()
{
    m_BuildSettings =
        static_cast<BuildSettings*>(Object::Produce(BuildSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetManagerPtrInContext(ManagerContext::kBuildSettings, m_BuildSettings);
    return *m_BuildSettings;
}

std::string AssetBundleTest::MakeBundleFile(const std::vector<BundleTestEntry>& entries, bool withBundle,
                                            uint32_t runtimeCompatibility,
                                            const std::vector<AssetBundleClassHash>& classHashes)
{
    SerializedFileWriter writer;
    std::vector<Object*> sources;
    AssetBundle* bundle = nullptr;
    if (withBundle)
    {
        bundle =
            static_cast<AssetBundle*>(Object::Produce(AssetBundle::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        bundle->SetName("bundle");
        bundle->m_RuntimeCompatibility = runtimeCompatibility;
        bundle->m_ClassCompatibility = classHashes;
        writer.AddObject(1, *bundle);
        sources.push_back(bundle);
    }
    for (size_t i = 0; i < entries.size(); ++i)
    {
        BundleTestAsset* asset = static_cast<BundleTestAsset*>(
            Object::Produce(BundleTestAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        asset->m_Value = entries[i].value;
        asset->SetName(entries[i].path.c_str());
        writer.AddObject(static_cast<int>(i) + 2, *asset);
        sources.push_back(asset);
        if (!bundle)
            continue;
        bundle->m_PreloadTable.push_back(PPtr<Object>(asset));
        AssetInfo info;
        info.asset = PPtr<Object>(asset);
        bundle->m_Container.insert(std::make_pair(entries[i].path, info));
        if (i == 0)
            bundle->m_MainAsset = info;
    }
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(writer.Write(bytes));
    DeleteObjectBatch(sources);
    return std::string(bytes.begin(), bytes.end());
}

std::string AssetBundleTest::MakeArchive(const std::vector<WebArchiveFile>& files, bool compressed,
                                         const WebArchiveWriteOptions& base)
{
    WebArchiveWriteOptions options = base;
    options.compressed = compressed;
    WebArchiveWriteResult result;
    std::string error;
    EXPECT_TRUE(WriteWebArchive(files, options, result, &error)) << error;
    return result.archive;
}

std::string AssetBundleTest::WriteUncompressedBundle(const std::string& name, const std::vector<WebArchiveFile>& files,
                                                     const WebArchiveWriteOptions& base)
{
    WebArchiveWriteOptions options = base;
    options.compressed = false;
    WebArchiveWriteResult result;
    EXPECT_TRUE(WriteWebArchive(files, options, result));
    uint32_t directorySize = 4;
    for (const WebArchiveFile& file : files)
        directorySize += static_cast<uint32_t>(file.name.size()) + 1 + 8;
    std::vector<uint8_t> bytes(result.archive.begin(), result.archive.end());
    const size_t at = result.headerSize - options.headerPadding - 4;
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<uint8_t>(directorySize >> (24 - 8 * i));
    return m_Folder.Write(name, bytes);
}

BundleTestAsset* FindTestAsset(const std::vector<Object*>& objects, int value)
{
    for (Object* object : objects)
        if (BundleTestAsset* asset = dynamic_cast<BundleTestAsset*>(object))
            if (asset->m_Value == value)
                return asset;
    return nullptr;
}
