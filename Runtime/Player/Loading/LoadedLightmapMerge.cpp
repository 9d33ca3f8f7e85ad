/*
 * Joins the lightmaps of an additively loaded scene to the current ones. The loaded lightmap
 * settings are found in the awake queue, and the number of current lightmaps becomes the offset by
 * which renderers and terrain scripts move their indices. The loaded list is then appended, so
 * each shifted index points at its own lightmap again. The loaded settings object is a mere
 * carrier and is destroyed at the end.
 */
#include "Runtime/Player/Loading/LoadedLightmapMerge.h"

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Objects/Core/ClassIDs.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Persistent/AwakeFromLoadQueue.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Player/Components/DestroyObject.h"
#include "Runtime/Player/Resources/BuiltinResourceManager.h"
#include "Runtime/Player/Services/RenderingServices.h"
#include "Runtime/Player/Services/ScriptingServices.h"

namespace
{
// Renderer lightmap indices from here up mean "not in a lightmap atlas" and are never shifted.
const int kFirstUnshiftedLightmapIndex = 254;

// For the warning text; a mode outside 0 to 3 reads "Unknown".
const char* LightmapsModeName(int mode)
{
    static const char* const kNames[] = {"Single Lightmaps", "Dual Lightmaps", "Directional Lightmaps", "RNM"};
    return mode >= 0 && mode < 4 ? kNames[mode] : "Unknown";
}

// With three current lightmaps, a loaded renderer's index 0 becomes 3 and 1 becomes 4, while 254
// stays. An offset of 0 needs no work, and without both the getter and the setter nothing can be
// shifted.
void ShiftLightmapIndices(const AwakeFromLoadQueue& queue, int offset)
{
    const RenderingServices& rendering = GetRenderingServices();
    if (offset == 0 || !rendering.rendererLightmapIndex || !rendering.setRendererLightmapIndex)
        return;
    for (const AwakeFromLoadQueue::Item& item : queue.GetItems(AwakeFromLoadQueue::kGameObjectAndComponentQueue))
    {
        // The class id stored in the queue filters the items before the object itself is looked
        // up.
        if (!Object::IsDerivedFromClassID(item.classID, ClassID::kRenderer))
            continue;
        // Looked up again: an awake may have destroyed it.
        Object* renderer = Object::IDToPointer(item.instanceID);
        if (!renderer)
            continue;
        const int index = rendering.rendererLightmapIndex(renderer);
        if (index < kFirstUnshiftedLightmapIndex)
            rendering.setRendererLightmapIndex(renderer, index + offset);
    }
}

// Scripts of the built-in "Terrain" script keep their lightmap indices themselves: they are told the shift.
void TellTerrainScriptsTheShift(const AwakeFromLoadQueue& queue, int offset)
{
    const ScriptingServices& scripting = GetScriptingServices();
    if (offset == 0 || !scripting.getBehaviourScriptID)
        return;
    Object* terrainScript = nullptr;
    for (const AwakeFromLoadQueue::Item& item : queue.GetItems(AwakeFromLoadQueue::kMonoBehaviourQueue))
    {
        Object* behaviour = Object::IDToPointer(item.instanceID);
        if (!behaviour)
            continue;
        // Looked up only once a script is queued: a player without the built-in script logs nothing.
        if (!terrainScript)
            terrainScript = GetBuiltinResourceManager().GetResource(ClassID::kMonoScript, "Terrain");
        if (!terrainScript)
            return;
        // Compares the behaviour's script with the built-in one by instance id; other scripts get
        // no message.
        if (scripting.getBehaviourScriptID(behaviour) != terrainScript->GetInstanceID())
            continue;
        MessagePayload payload = MessagePayload::FromInt(offset);
        MessageDispatcher::HandleMessage(behaviour, Messages::kShiftLightmapIndex, payload);
    }
}

} // namespace

void MergeLoadedLightmapSettings(AwakeFromLoadQueue& queue)
{
    Object* loaded = nullptr;
    // The operation lets a scene's lightmap settings through on an additive load, unlike its other
    // level managers, so that they can be picked up here.
    for (const AwakeFromLoadQueue::Item& item : queue.GetItems(AwakeFromLoadQueue::kManagersQueue))
        if (item.classID == ClassID::kLightmapSettings)
        {
            loaded = Object::IDToPointer(item.instanceID);
            break;
        }
    if (!loaded)
        return;
    const RenderingServices& rendering = GetRenderingServices();
    Object* current = GetManagerPtrFromContext(ManagerContext::kLightmapSettings);
    const bool canMerge = current && rendering.lightmapCount && rendering.appendLightmaps;
    if (canMerge && rendering.lightmapCount(loaded) > 0)
    {
        if (rendering.lightmapsMode)
        {
            const int currentMode = rendering.lightmapsMode(current);
            const int loadedMode = rendering.lightmapsMode(loaded);
            // Differing modes are reported but do not stop the merge.
            if (currentMode != loadedMode)
                NORVO_WARNING(Format("The loaded level has a different lightmaps mode than the current one. Current: "
                                     "%s. Loaded: %s. Will use: %s.",
                                     LightmapsModeName(currentMode), LightmapsModeName(loadedMode),
                                     LightmapsModeName(currentMode)));
        }
        // Counted before the append: afterwards the count would include the loaded lightmaps, and
        // the shifted indices would point past them.
        const int offset = rendering.lightmapCount(current);
        ShiftLightmapIndices(queue, offset);
        TellTerrainScriptsTheShift(queue, offset);
        rendering.appendLightmaps(current, loaded);
    }
    // Destroyed whether or not a merge took place, so the current scene's settings remain the ones
    // in use.
    DestroyObjectWithChecks(loaded, false);
}
