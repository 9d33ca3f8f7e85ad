/*
 * Takes the player down in layers. PlayerCleanup asks PlayerQuit for permission, then stops
 * loading, preferences and input, and with destroyEngine set goes on to ShutdownEngine, which
 * empties the world before it removes the class data and services beneath it. DestroyWorld works
 * through game objects, other objects and managers, in that order. A service hook that is not set
 * means its step is skipped. The persistent manager outlives the engine because DestroyWorld still
 * locks it and detaches managers from it.
 */
#include "Runtime/Player/Startup/EngineShutdown.h"

#include <vector>

#include "Runtime/Foundation/Jobs/JobScheduler.h"
#include "Runtime/Foundation/Log/LogListeners.h"
#include "Runtime/Foundation/Utility/CallIfSet.h"
#include "Runtime/Objects/Core/ClassIDs.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Managers/GameManager.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Persistent/PersistentManager.h"
#include "Runtime/Objects/Scene/Component.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Player/Caching/CachingManager.h"
#include "Runtime/Player/Components/DestroyObject.h"
#include "Runtime/Player/Services/GUIServices.h"
#include "Runtime/Player/Services/GraphicsServices.h"
#include "Runtime/Player/Services/LoadingServices.h"
#include "Runtime/Player/Services/RenderingServices.h"
#include "Runtime/Player/Services/ScreenServices.h"
#include "Runtime/Player/Services/ScriptingServices.h"
#include "Runtime/Player/Services/ShellServices.h"
#include "Runtime/Player/Startup/EngineStartup.h"
#include "Runtime/Player/Startup/PlayerPause.h"
#include "Runtime/Player/Startup/PlayerState.h"

namespace
{
const uint32_t kKeepMark = 1u << 17;
const uint32_t kPersistent = Object::kPersistentBit;

// Returns a snapshot of ids, not pointers, so callers can delete objects while they loop. Each id
// has to be looked up again before use.
std::vector<int> AllLiveObjects(int classID)
{
    std::vector<int> ids;
    Object::FindAllDerivedObjects(classID, &ids, false);
    return ids;
}

// Game objects that are not persistent; with skipKeepMarked also those without the keep mark.
void DestroyGameObjectsPass(bool skipKeepMarked)
{
    for (int id : AllLiveObjects(Norvo::GameObject::kClassID))
    {
        // Null when an earlier deletion in this pass took the object along.
        Object* object = Object::IDToPointer(id);
        if (!object)
            continue;
        const uint32_t flags = object->GetFlagWord();
        if ((flags & kPersistent) || (skipKeepMarked && (flags & kKeepMark)))
            continue;
        DestroyObjectWithChecks(object);
    }
}

bool IsGameManager(const Object* object)
{
    return Object::IsDerivedFromClassID(object->GetCachedClassID(), GameManager::kClassID);
}
} // namespace

// Game objects go first, through the checked destroy path and before any lock is taken. The
// remaining passes hold the persistent manager's lock, if there is one, and the object map's lock,
// and delete directly.
void DestroyWorld(bool keepMarked)
{
    CallIfSet(GetRenderingServices().waitForScreenshotWriter);
    // Unmarked game objects go before marked ones. Persistent game objects survive both calls and
    // are left to the passes below.
    DestroyGameObjectsPass(true);
    DestroyGameObjectsPass(false);

    // The manager detaches files below while the map is locked: its mutex comes first in the lock order.
    PersistentManager* persistent = GetPersistentManagerPtr();
    if (persistent)
        persistent->Lock();
    LockObjectMap();
    CallIfSet(GetRenderingServices().textMeshFlush);
    CallIfSet(GetRenderingServices().releaseRenderTexturePoolTextures);
    CallIfSet(GetGraphicsServices().resetShaderPropertyNames);

    // Marked objects are spared here whatever keepMarked says, so they still exist while the
    // unmarked ones are deleted. Managers are left for the slot loop.
    for (int id : AllLiveObjects(Object::kClassID))
    {
        Object* object = Object::IDToPointer(id);
        if (object && !IsGameManager(object) && !(object->GetFlagWord() & kKeepMark))
            DeleteObjectInternal(object);
    }

    for (int id : AllLiveObjects(Object::kClassID))
    {
        Object* object = Object::IDToPointer(id);
        if (!object || IsGameManager(object))
            continue;
        // The mark does not protect script behaviours, script assets or asset bundles: these are
        // deleted even with keepMarked. A behaviour's script instance is dropped first, while its
        // object still exists.
        if (keepMarked && (object->GetFlagWord() & kKeepMark))
        {
            const int classID = object->GetCachedClassID();
            if (classID == ClassID::kMonoBehaviour)
            {
                if (GetScriptingServices().dropScriptInstance)
                    GetScriptingServices().dropScriptInstance(object);
                DeleteObjectInternal(object);
            }
            else if (classID == ClassID::kMonoScript || classID == ClassID::kAssetBundle)
                DeleteObjectInternal(object);
            continue;
        }
        DeleteObjectInternal(object);
    }

    // Runs from the highest slot down and stops at 1, so slot 0, the player settings, stays. Each
    // manager is detached from its file before deletion, and its slot is cleared so that later
    // lookups return null, not a dangling pointer.
    for (int slot = ManagerContext::kManagerCount - 1; slot >= 1; --slot)
    {
        Object* manager = GetManagerPtrFromContext(slot);
        if (!manager)
            continue;
        if (persistent)
            persistent->MakeObjectUnpersistent(manager->GetInstanceID(), 0);
        DeleteObjectInternal(manager);
        SetManagerPtrInContext(slot, nullptr);
    }

    // Catches what the earlier passes left, such as game managers that sit in no context slot.
    Object* playerSettings = GetManagerPtrFromContext(ManagerContext::kPlayerSettings);
    for (int id : AllLiveObjects(Object::kClassID))
    {
        Object* object = Object::IDToPointer(id);
        if (!object || object == playerSettings)
            continue;
        if (keepMarked && (object->GetFlagWord() & kKeepMark))
            continue;
        DeleteObjectInternal(object);
    }

    CallIfSet(GetGraphicsServices().materialsReleaseCachedSheets);
    UnlockObjectMap();
    if (persistent)
        persistent->Unlock();
}

// The order matters: objects are deleted while the message handler, the class data and the
// graphics services still exist, and only then are those removed.
void ShutdownEngine()
{
    if (GetGraphicsServices().exists && GetGraphicsServices().exists())
        CallIfSet(GetGraphicsServices().finish);
    CallIfSet(GetRenderingServices().textMeshFlush);
    DestroyWorld(false);
    DestroyMessageHandler();
    Object::CleanupAllClasses();
    CallIfSet(GetGraphicsServices().cleanupShaderLab);
    CallIfSet(GetRenderingServices().destroyRenderTexturePool);
    CallIfSet(GetGUIServices().destroyManager);
    // Joins the caches' cleaner threads; a cache a download still holds goes with the download.
    DestroyCachingManager();
    DestroyJobScheduler();
    // Clears the start-up flag, so a later InitializeEngineGraphics creates the job scheduler
    // again.
    MarkEngineGraphicsShutDown();
    CallIfSet(GetScreenServices().destroy);
    CleanupLogListeners();
}

bool PlayerCleanup(bool destroyEngine, bool forceQuit)
{
    PlayerState& state = GetPlayerState();
    // Written directly and not through PlayerSetPause, so scripts get no pause message. A
    // cancelled quit sets the state back to running just below, before anything has been torn
    // down.
    state.pauseState = kPlayerPaused;
    if (!PlayerQuit(forceQuit))
    {
        state.pauseState = kPlayerRunning;
        return false;
    }
    CallIfSet(GetLoadingServices().destroyPreloadManager);
    CallIfSet(GetShellServices().syncPlayerPrefs);
    CallIfSet(GetShellServices().shutdownInput);
    if (destroyEngine)
    {
        ShutdownEngine();
        // Scripting stops after the world is gone, since deleting objects can still involve their
        // scripts.
        CallIfSet(GetScriptingServices().shutdown);
    }
    CleanupPersistentManager();
    if (state.statisticsRequest)
    {
        if (GetGraphicsServices().releaseHardwareStatisticsRequest)
            GetGraphicsServices().releaseHardwareStatisticsRequest(state.statisticsRequest);
        // Cleared even when no release hook is set, so a second cleanup does not handle the same
        // request again.
        state.statisticsRequest = nullptr;
    }
    return true;
}
