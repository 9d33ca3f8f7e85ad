#include "Runtime/Sound/Audio/AudioReload.h"

#include <vector>

#include "Runtime/Mono/ScriptClasses/MonoBehaviour.h"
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
