/*
 * Carries one load through two stages. Perform reads the preload list, the shared assets and the
 * scene's objects and leaves the scene in m_AwakeQueue; IntegrateMainThread then hands that queue
 * to the level routine for the mode. Loads without a level path, such as those for asset bundles
 * and resources, end within Perform. The functions at the end turn a bundle or resource request
 * into a list of instance ids for such a load.
 */
#include "Runtime/Player/Loading/PreloadLevelOperation.h"

#include <algorithm>
#include <set>

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Utility/CallIfSet.h"
#include "Runtime/Objects/Core/ClassIDs.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Persistent/LoadProgress.h"
#include "Runtime/Objects/Persistent/PersistentManager.h"
#include "Runtime/Objects/Persistent/SerializedFile.h"
#include "Runtime/Player/AssetBundles/AssetBundle.h"
#include "Runtime/Player/Loading/LevelLoading.h"
#include "Runtime/Player/Loading/PreloadData.h"
#include "Runtime/Player/Loading/PreloadManager.h"
#include "Runtime/Player/Resources/ResourceManager.h"
#include "Runtime/Player/Services/RenderingServices.h"

namespace
{
// Scene loads report this much until their main-thread step.
const float kLoadingThreadProgressCeiling = 0.9f;
// In a shared-assets file, the scene's preload list.
const int kPreloadDataFileID = 1;
} // namespace

PreloadLevelOperation* PreloadLevelOperation::Create(const std::string& levelPath, const std::string& assetPath,
                                                     int levelIndex, LoadMode mode, bool mustCompleteThisFrame)
{
    auto* operation = new PreloadLevelOperation();
    operation->m_LevelPath = levelPath;
    operation->m_AssetPath = assetPath;
    operation->m_LevelIndex = levelIndex;
    operation->m_Mode = mode;
    operation->m_MustCompleteThisFrame = mustCompleteThisFrame;
    // Queued last, because the loading thread may pick the operation up at once and must find its
    // fields filled in.
    GetPreloadManager().QueueOperation(operation);
    return operation;
}

// Stands for a request with nothing to load: the caller gets an operation that is already done and
// needs no special case. It does not enter the queue.
PreloadLevelOperation* PreloadLevelOperation::CreateFinished()
{
    auto* operation = new PreloadLevelOperation();
    operation->Finish();
    return operation;
}

PreloadLevelOperation* PreloadLevelOperation::CreatePreload(const std::vector<int>& instanceIDs, LoadMode mode)
{
    if (instanceIDs.empty())
        return CreateFinished();
    auto* operation = new PreloadLevelOperation();
    operation->m_Mode = mode;
    operation->m_PreloadIDs = instanceIDs;
    GetPreloadManager().QueueOperation(operation);
    return operation;
}

// Fills m_PreloadIDs from the shared-assets file, using the list already in memory if there is
// one. If the object is missing or of another class, m_PreloadIDs stays as it was and the load
// goes on.
void PreloadLevelOperation::ReadPreloadData()
{
    PersistentManager& persistent = GetPersistentManager();
    const int id = persistent.GetInstanceIDFromPathAndFileID(m_AssetPath, kPreloadDataFileID);
    Object* object = Object::IDToPointerThreadSafe(id);
    if (!object)
        object = persistent.ReadObjectThreaded(id);
    if (!object || !Object::IsDerivedFromClassID(object->GetClassID(), ClassID::kPreloadData))
        return;
    m_PreloadIDs.clear();
    for (const PPtr<Object>& asset : static_cast<PreloadData*>(object)->m_Assets)
        m_PreloadIDs.push_back(asset.GetInstanceID());
}

// Called with the persistent manager locked, since it works on that manager's file object.
void PreloadLevelOperation::ChooseSceneObjects(std::vector<int>& pathIDs)
{
    SerializedFile* file = GetPersistentManager().GetSerializedFile(m_LevelPath);
    if (!file)
    {
        // Acted on in IntegrateMainThread, where the choice between keeping and replacing the
        // current scene is made.
        m_LevelFileMissing = true;
        return;
    }
    std::vector<int> all;
    file->GetAllFileIDs(all);
    for (int pathID : all)
    {
        const int classID = file->GetClassID(pathID);
        if (Object::IsDerivedFromClassID(classID, ClassID::kGlobalGameManager))
            continue;
        // An additive scene must not bring a second set of level managers. Lightmap settings are
        // let through because MergeLoadedLightmapSettings reads them and then destroys them.
        if (m_Mode == kLoadLevelAdditive && Object::IsDerivedFromClassID(classID, ClassID::kLevelGameManager) &&
            classID != ClassID::kLightmapSettings)
            continue;
        pathIDs.push_back(pathID);
    }
}

void PreloadLevelOperation::Perform()
{
    CallIfSet(GetRenderingServices().proceduralBeginLevelLoad);
    PersistentManager& persistent = GetPersistentManager();
    if (!m_AssetPath.empty())
        ReadPreloadData();

    std::vector<int> scenePathIDs;
    if (!m_LevelPath.empty())
    {
        persistent.Lock();
        ChooseSceneObjects(scenePathIDs);
        persistent.Unlock();
    }

    LoadProgress progress;
    progress.progress = &ProgressTarget();
    progress.scale = kLoadingThreadProgressCeiling;
    // Preloaded and scene objects share one scale: 40 preloads and 160 scene objects make 200
    // steps towards the 0.9 ceiling.
    progress.totalSteps = static_cast<float>(m_PreloadIDs.size() + scenePathIDs.size());
    persistent.LoadObjectsThreaded(m_PreloadIDs.data(), static_cast<int>(m_PreloadIDs.size()), &progress);

    // With no scene to install the operation ends here, after the wait, so that it does not report
    // completion while its objects are still being integrated.
    if (m_LevelPath.empty())
    {
        persistent.WaitForIntegration();
        Finish();
        return;
    }

    if (!m_AssetPath.empty())
    {
        std::vector<int> assetPathIDs, assetInstanceIDs;
        persistent.LoadFileCompletelyThreaded(m_AssetPath, assetPathIDs, assetInstanceIDs, -1, false, &progress);
    }
    // What the scene depends on is integrated before the scene's own objects are read.
    persistent.WaitForIntegration();
    if (!scenePathIDs.empty())
    {
        // One lock spans the read and the move to m_AwakeQueue, so no other holder of the lock can
        // get at the scene's objects in between.
        persistent.Lock();
        std::vector<int> sceneInstanceIDs;
        persistent.LoadFileCompletelyThreaded(m_LevelPath, scenePathIDs, sceneInstanceIDs,
                                              static_cast<int>(scenePathIDs.size()), true, &progress);
        persistent.MoveThreadedObjectsToAwakeQueue(m_AwakeQueue);
        persistent.Unlock();
    }
    CallIfSet(GetRenderingServices().proceduralWaitForLoading);
    SetProgress(kLoadingThreadProgressCeiling);
}

void PreloadLevelOperation::IntegrateMainThread()
{
    CallIfSet(GetRenderingServices().uploadQueuedTextures);
    // A level file that cannot be read leaves the current scene as it is: replacing it with nothing
    // would lose the player's scene over a damaged file.
    if (m_LevelFileMissing && m_Mode != kLoadFirstLevel)
        NORVO_ERROR(Format("Level '%s' could not be read; the current scene stays loaded.", m_LevelPath.c_str()));
    else if (m_Mode == kLoadLevel)
        PlayerLoadLevel(m_LevelIndex, m_LevelPath, m_AwakeQueue);
    else if (m_Mode == kLoadLevelAdditive)
        PlayerLoadLevelAdditive(m_LevelPath, m_AwakeQueue);
    else if (m_Mode == kLoadFirstLevel)
        PlayerInstallFirstLevel(m_AwakeQueue);
    // Swapping with an empty vector gives the memory back, which clear() need not do; the
    // operation may live on as long as a caller holds it.
    std::vector<int>().swap(m_PreloadIDs);
    m_AwakeQueue.Clear();
    // Comes last, so that whoever waits for completion finds the scene in place.
    Finish();
}

PreloadLevelOperation* CreateAssetBundleLoadOperation(AssetBundle& bundle, const std::string& assetName)
{
    // An empty name asks for the bundle's main asset. For a name with several entries, the first
    // one's preload range is used.
    const AssetInfo* entry = &bundle.m_MainAsset;
    if (!assetName.empty())
    {
        AssetBundle::range found = bundle.FindInContainer(assetName);
        if (found.first == found.second)
            return PreloadLevelOperation::CreateFinished();
        entry = &found.first->second;
    }
    // An asset already in memory, or one without a preload range, leaves nothing to load.
    if (Object::IDToPointer(entry->asset.GetInstanceID()) || entry->preloadSize <= 0)
        return PreloadLevelOperation::CreateFinished();
    std::vector<int> ids;
    // The stored range is clamped to the table: with 10 entries, index 8 and size 5 give entries 8
    // and 9. A start past the end gives no ids, and CreatePreload then returns a finished
    // operation.
    const size_t begin = static_cast<size_t>(std::max(entry->preloadIndex, 0));
    const size_t end = std::min(bundle.m_PreloadTable.size(), begin + static_cast<size_t>(entry->preloadSize));
    for (size_t i = begin; i < end; ++i)
        ids.push_back(bundle.m_PreloadTable[i].GetInstanceID());
    return PreloadLevelOperation::CreatePreload(ids, PreloadLevelOperation::kLoadAssetBundle);
}

PreloadLevelOperation* CreateResourcesLoadOperation(const std::string& path)
{
    const ResourceManager* resources = GetResourceManagerPtr();
    if (!resources)
        return PreloadLevelOperation::CreateFinished();
    // An empty path selects every resource.
    const ResourceManager::range found = path.empty() ? resources->GetAll() : resources->GetPathRange(path);
    // A set, so that a dependency shared by several resources is requested once.
    std::set<int> ids;
    for (ResourceManager::iterator entry = found.first; entry != found.second; ++entry)
        resources->CollectDependencies(entry->second.GetInstanceID(), ids);
    return PreloadLevelOperation::CreatePreload(std::vector<int>(ids.begin(), ids.end()),
                                                PreloadLevelOperation::kLoadResources);
}
