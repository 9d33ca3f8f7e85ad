/*
 * Walks the loaded objects by class on both sides of a sound kit restart. The two release
 * functions belong before the kit closes, while the DSPs and reverbs they drop are still valid;
 * ReapplyAudioAfterReload belongs after it runs again. No state is kept between the calls, as each
 * searches for its objects afresh. Reverbs are not remade here: the manager's ActivateReverbZones
 * does that.
 */
#include "Runtime/Sound/Audio/AudioReload.h"

#include <vector>

#include "Runtime/Mono/ScriptClasses/MonoBehaviour.h"
#include "Runtime/Sound/Audio/AudioClip.h"
#include "Runtime/Sound/Audio/AudioCustomFilter.h"
#include "Runtime/Sound/Audio/AudioFilter.h"
#include "Runtime/Sound/Audio/AudioManager.h"
#include "Runtime/Sound/Effects/AudioReverbZone.h"

void ReapplyAudioAfterReload()
{
    // Clips that kept their bytes (streams) make their sounds again; the others were decompressed
    // and freed their bytes, so they stay silent until loaded anew.
    std::vector<Object*> clips;
    Object::FindObjectsOfType(ClassID::kAudioClip, &clips, false);
    for (Object* object : clips)
        if (!static_cast<AudioClip*>(object)->GetAudioData().empty())
            static_cast<AudioClip*>(object)->Load();

    std::vector<Object*> behaviours;
    Object::FindObjectsOfType(ClassID::kMonoBehaviour, &behaviours, false);
    bool anyFilter = false;
    for (Object* object : behaviours)
    {
        MonoBehaviour* behaviour = static_cast<MonoBehaviour*>(object);
        if (!behaviour->GetAudioCustomFilter())
            continue;
        anyFilter = true;
        behaviour->SetCustomFilterBypass(!behaviour->GetEnabled());
    }
    // One call serves all filters, since the manager holds a single buffer pair; without a filter
    // none is made.
    if (anyFilter)
        if (AudioManager* manager = GetAudioManagerPtr())
            manager->GetScriptBuffers();
}

// Effect filters are objects of their own, while a script filter is reached through its behaviour,
// which may have none.
void ReleaseFilterDSPsForShutdown()
{
    std::vector<Object*> objects;
    Object::FindObjectsOfType(ClassID::kAudioFilter, &objects, false);
    for (Object* object : objects)
        static_cast<AudioFilter*>(object)->ReleaseDSP();
    objects.clear();
    Object::FindObjectsOfType(ClassID::kMonoBehaviour, &objects, false);
    for (Object* object : objects)
        if (AudioCustomFilter* filter = static_cast<MonoBehaviour*>(object)->GetAudioCustomFilter())
            filter->ReleaseDSP();
}

void ReleaseReverbZonesForShutdown()
{
    std::vector<Object*> zones;
    Object::FindObjectsOfType(ClassID::kAudioReverbZone, &zones, false);
    for (Object* object : zones)
        static_cast<AudioReverbZone*>(object)->ReleaseReverb();
}
