/*
 * Swaps, adds or installs a scene on the main thread from objects that were already read into an
 * awake queue. A replacing load marks what must survive, destroys the rest, then registers, binds
 * and awakens the new objects and tells scripts and callbacks. An additive load shares the
 * registering and awakening steps but leaves the current managers and level state alone. The
 * start-up path queues the first scene, waits for it, and may then queue a second one in the
 * background.
 */
#include "Runtime/Player/Loading/LevelLoading.h"

#include <set>
#include <vector>

#include "Runtime/Foundation/Log/Console.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Utility/CallIfSet.h"
#include "Runtime/Foundation/Utility/CallbackArray.h"
#include "Runtime/Foundation/Utility/Timebase.h"
#include "Runtime/Objects/Core/ClassIDs.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Managers/DelayedCallManager.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Managers/ManagerLoading.h"
#include "Runtime/Objects/Persistent/AwakeFromLoadQueue.h"
#include "Runtime/Objects/Persistent/PersistentManager.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Objects/Serialize/TransferUtility.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Player/Components/DestroyObject.h"
#include "Runtime/Player/Components/GameObjectUtility.h"
#include "Runtime/Player/Loading/LoadedLightmapMerge.h"
#include "Runtime/Player/Loading/PlayerLevelState.h"
#include "Runtime/Player/Loading/PreloadLevelOperation.h"
#include "Runtime/Player/Loading/PreloadManager.h"
#include "Runtime/Player/Resources/CollectUnusedAssets.h"
#include "Runtime/Player/Services/AudioServices.h"
#include "Runtime/Player/Services/GraphicsServices.h"
#include "Runtime/Player/Services/RenderingServices.h"
#include "Runtime/Player/Services/ScriptingServices.h"
#include "Runtime/Player/Services/ShellServices.h"
#include "Runtime/Player/Settings/BuildSettings.h"
#include "Runtime/Player/Settings/QualitySettings.h"
#include "Runtime/Player/Time/TimeManager.h"

namespace
{
// Hide flag 4 (flag-word bit 17): the object survives the unload of the previous scene.
const int kKeepMarkHideFlag = 4;

// Persistent objects count as kept too, so the unload passes over them even without the flag.
bool HasKeepMark(const Object& object)
{
    return (object.GetHideFlags() & kKeepMarkHideFlag) != 0 || object.IsPersistent();
}

// The object's own flags only: a game object would hand its flags on to its components.
void SetKeepMark(Object& object, bool keep)
{
    const int flags = object.GetHideFlags();
    object.Object::SetHideFlags(keep ? (flags | kKeepMarkHideFlag) : (flags & ~kKeepMarkHideFlag));
}

// Gathers the kept objects and what they reference. A dead id is overwritten by the last one and
// the index stays put, so the moved id is checked next: {5, 7, 9} without 7 becomes {5, 9}. Ids
// listed twice do no harm, since the result is a set.
void CollectKeptObjects(std::vector<int>& keepList, std::set<int>& collected)
{
    for (size_t i = 0; i < keepList.size();)
    {
        Object* object = Object::IDToPointer(keepList[i]);
        if (!object)
        {
            // Destroyed by a script meanwhile.
            keepList[i] = keepList.back();
            keepList.pop_back();
            continue;
        }
        CollectReferencedObjects(*object, collected);
        ++i;
    }
}

// Works from instance ids rather than pointers, because destroying one object can destroy others
// further down the list. Each id is therefore looked up again just before use.
void UnloadPreviousLevel()
{
    const uint64_t start = GetAbsoluteTimeTicks();
    std::vector<Object*> all;
    Object::FindObjectsOfType(ClassID::kGameObject, &all, false);
    std::vector<int> ids;
    for (Object* object : all)
        if (!HasKeepMark(*object))
            ids.push_back(object->GetInstanceID());

    // Roots first: each takes its hierarchy with it.
    for (int id : ids)
    {
        Object* object = Object::IDToPointer(id);
        if (!object || object->GetClassID() != ClassID::kGameObject)
            continue;
        auto* gameObject = static_cast<Norvo::GameObject*>(object);
        auto* transform = static_cast<Transform*>(gameObject->GetTransform());
        if (!transform || !transform->GetParent())
            DestroyObjectWithChecks(gameObject, false);
    }
    // The second pass reaches what the roots did not take along, such as an unmarked child whose
    // parent is kept.
    for (int id : ids)
        DestroyObjectWithChecks(Object::IDToPointer(id), false);

    // The managers go after the game objects, so these can still reach them while being destroyed;
    // the callbacks then see the old scene gone.
    DestroyLevelManagers();
    GetGlobalCallbacks()[GlobalCallbacks::kAfterLevelUnloadCallbacks].Invoke();
    const float seconds = static_cast<float>(double(TicksToNanoseconds(GetAbsoluteTimeTicks() - start)) * 1e-9);
    ConsolePrintfDebug("UnloadTime: %f ms\n", seconds * 1000.0f);
}

// Binds the queue's managers into their slots (awakening them first) and creates what is still missing.
void CollectGlobalManagers(AwakeFromLoadQueue& queue)
{
    std::vector<Object*> managers;
    queue.TakeManagers(managers);
    RebindManagersAfterLoad(&managers);
}

// The file's stream is closed once its objects are in the queue, except for memory and cache
// paths, which stay open for later loads. Awakening comes last and works on the queue alone.
void FinishLevelIntegration(const std::string& levelPath, AwakeFromLoadQueue& queue)
{
    PersistentManager* persistent = GetPersistentManagerPtr();
    if (persistent && !persistent->IsMemoryOrCachePath(levelPath))
        persistent->UnloadStream(levelPath);
    queue.AwakeAll(kDidLoadThreaded);
}

// Takes the physics manager from the context, so it is awakened again even when the load brought
// no new one, this time with the scene's objects already awake.
void AwakeLoadedPhysicsManager()
{
    if (Object* physics = GetManagerPtrFromContext(ManagerContext::kPhysicsManager))
        physics->AwakeFromLoad(kDefaultAwakeFromLoad);
}

void RunAfterLoadingCalls()
{
    if (DelayedCallManager* calls = GetDelayedCallManagerPtr())
        calls->Update(kAfterLoadingCompleted);
    if (QualitySettings* quality = GetQualitySettingsPtr())
        quality->ApplySettings(-1, false);
}

// Cleanup after a replacing load. It has to follow the awakening: assets that the old and new
// scenes share are in use again by then, so the collection does not throw them away.
void PlayerAfterLevelLoad()
{
    CollectUnusedAssets(true);
    const RenderingServices& rendering = GetRenderingServices();
    CallIfSet(rendering.textMeshFlush);
    if (rendering.renderTexturePoolGarbageCollect)
        rendering.renderTexturePoolGarbageCollect(0);
    CallIfSet(GetGraphicsServices().invalidateState);
    CallIfSet(GetScriptingServices().collectManagedHeap);
    CallIfSet(rendering.particlesBeginUpdateAll);
    CallIfSet(rendering.particlesEndUpdateAll);
    CallIfSet(rendering.particleEmittersUpdate);
    CallIfSet(rendering.particlesSyncJobs);
    CallIfSet(rendering.renderersUpdateQueue);
    AwakeLoadedPhysicsManager();
    RunAfterLoadingCalls();
}

// The order matters: ids are registered first so that objects can be found by id, managers are
// bound before the scene's objects awaken and look for them, and cleanup waits until the new scene
// is in place.
void PlayerIntegrateLoadedLevel(const std::string& levelPath, AwakeFromLoadQueue& queue)
{
    queue.RegisterObjectInstanceIDs();
    CollectGlobalManagers(queue);
    FinishLevelIntegration(levelPath, queue);
    PlayerAfterLevelLoad();
}

} // namespace

void PlayerLevelState::LoadLevel(int levelIndex, const std::string& levelPath, AwakeFromLoadQueue& queue)
{
    CallIfSet(GetShellServices().hideKeyboard);
    std::set<int> collected;
    CollectKeptObjects(keepList, collected);
    // Remembers just the objects marked here. Clearing the mark on the whole collected set
    // afterwards would also strip objects that carried it before this load, and the next load
    // would destroy them.
    std::vector<int> temporaryMarks;
    for (int id : collected)
    {
        Object* object = Object::IDToPointer(id);
        if (object && (object->GetHideFlags() & kKeepMarkHideFlag) == 0)
        {
            SetKeepMark(*object, true);
            temporaryMarks.push_back(id);
        }
    }
    CallIfSet(GetAudioServices().willChangeScene);
    UnloadPreviousLevel();
    for (int id : temporaryMarks)
        if (Object* object = Object::IDToPointer(id))
            SetKeepMark(*object, false);

    // The level state changes before the new objects awaken, so a script that asks for the loaded
    // level while awakening gets the new one.
    loadedLevel = levelIndex;
    fromStreamedFile = false;
    // A negative index means a streamed scene: ResolveLevelToLoad left its name in
    // pendingStreamedName when the load was requested. After an indexed load loadedLevelName may
    // hold an old name, which GetLoadedLevelName ignores.
    if (levelIndex < 0)
    {
        fromStreamedFile = true;
        loadedLevelName = pendingStreamedName;
        pendingStreamedName.clear();
    }
    PlayerIntegrateLoadedLevel(levelPath, queue);

    // Sent after the awakening, so that the new scene's objects receive it too; a streamed scene
    // sends -1.
    MessagePayload payload = MessagePayload::FromInt(levelIndex);
    Norvo::SendMessageToEveryActiveGameObject(Messages::kLevelWasLoaded, payload);
    GetGlobalCallbacks()[GlobalCallbacks::kDidLoadSceneCallbacks].Invoke();
    if (TimeManager* time = GetTimeManagerPtr())
        time->DidLoadLevel();
}

void PlayerLoadLevel(int levelIndex, const std::string& levelPath, AwakeFromLoadQueue& queue)
{
    GetPlayerLevelState().LoadLevel(levelIndex, levelPath, queue);
}

// No managers are bound here, so the current scene's stay in force. The lightmap merge comes last
// because it finds the new renderers by their registered ids.
void PlayerLoadLevelAdditive(const std::string& levelPath, AwakeFromLoadQueue& queue)
{
    queue.RegisterObjectInstanceIDs();
    FinishLevelIntegration(levelPath, queue);
    MergeLoadedLightmapSettings(queue);
}

// There is no earlier scene to unload or clean up after, so this is the replacing load without
// those steps. The level index is not set here; LoadFirstLevelFromMainData has done it.
void PlayerInstallFirstLevel(AwakeFromLoadQueue& queue)
{
    DestroyLevelManagers();
    queue.RegisterObjectInstanceIDs();
    CollectGlobalManagers(queue);
    FinishLevelIntegration("mainData", queue);
    AwakeLoadedPhysicsManager();
    RunAfterLoadingCalls();
}

PreloadLevelOperation* LoadLevelAsync(const std::string& name, int levelIndex, bool additive,
                                      bool mustCompleteThisFrame)
{
    std::string levelPath, assetPath;
    int resolvedIndex = -1;
    // For a streamed scene the resolved index stays -1, and that value travels through the
    // operation to LoadLevel.
    if (!ResolveLevelToLoad(name, levelIndex, levelPath, assetPath, resolvedIndex))
        return nullptr;
    const PreloadLevelOperation::LoadMode mode =
        additive ? PreloadLevelOperation::kLoadLevelAdditive : PreloadLevelOperation::kLoadLevel;
    return PreloadLevelOperation::Create(levelPath, assetPath, resolvedIndex, mode, mustCompleteThisFrame);
}

namespace
{
int s_LevelToLoadAfterStart = -1;

void PrintLoadedLevel()
{
    std::vector<Object*> gameObjects;
    Object::FindObjectsOfType(ClassID::kGameObject, &gameObjects, false);
    ConsolePrintfDebug("Loaded level %d '%s': %d game objects\n", GetLoadedLevelIndex(), GetLoadedLevelName().c_str(),
                       static_cast<int>(gameObjects.size()));
}

void LoadLevelAfterStart(int levelIndex)
{
    PreloadLevelOperation* operation = LoadLevelAsync(std::string(), levelIndex, false, false);
    if (!operation)
        return;
    // The completion needs a live object: the build settings last as long as the engine.
    operation->SetObjectCallback([](Object*, void*) { PrintLoadedLevel(); }, GetBuildSettingsPtr(), nullptr, nullptr);
    // Gives up the reference that LoadLevelAsync returned; the callback reports the end, so
    // nothing here needs the operation again.
    operation->Release();
}
} // namespace

void SetLevelToLoadAfterStart(int levelIndex)
{
    s_LevelToLoadAfterStart = levelIndex;
}

void LoadFirstLevelFromMainData()
{
    // Must come before the load: the first-level path does not go through
    // PlayerLevelState::LoadLevel, so nothing later would set the index to 0.
    GetPlayerLevelState().Reset(0);
    PreloadLevelOperation* operation = PreloadLevelOperation::Create("mainData", GetSharedAssetsPath(0), 0,
                                                                     PreloadLevelOperation::kLoadFirstLevel, true);
    GetPreloadManager().WaitForAll();
    operation->Release();
    if (TimeManager* time = GetTimeManagerPtr())
        time->ResetTime();
    PrintLoadedLevel();
    if (s_LevelToLoadAfterStart >= 0)
        LoadLevelAfterStart(s_LevelToLoadAfterStart);
}
