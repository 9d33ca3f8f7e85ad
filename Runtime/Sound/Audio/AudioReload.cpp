#include "Runtime/Sound/Audio/AudioReload.h"

#include <vector>

#include "Runtime/Mono/ScriptClasses/MonoBehaviour.h"
#include "Runtime/Sound/Audio/AudioCustomFilter.h"
#include "Runtime/Sound/Audio/AudioFilter.h"
#include "Runtime/Sound/Audio/AudioManager.h"

void ReapplyAudioAfterReload()
{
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
    if (anyFilter)
        if (AudioManager* manager = GetAudioManagerPtr())
            manager->GetScriptBuffers();
}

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
