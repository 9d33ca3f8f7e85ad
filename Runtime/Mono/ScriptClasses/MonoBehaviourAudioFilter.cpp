// The behaviour's script filter: made, bypassed and destroyed through the audio module, which owns
// the filter's kind. Without the module a behaviour has no script filter.
#include "Runtime/Mono/ScriptClasses/MonoBehaviour.h"
#include "Runtime/Mono/ScriptClasses/MonoScriptCache.h"
#include "Runtime/Objects/Managers/IAudio.h"
#include "Runtime/Objects/Managers/ModuleInterfaces.h"

// Creates the filter on first demand. The method and activity tests run only before creation, so a
// filter that exists is still handed out while its object is inactive. A failed creation leaves
// the pointer null, and the next call tries again.
SoundKit::DSP* MonoBehaviour::GetCustomFilterDSP()
{
    IAudio* audio = GetIAudio();
    if (!audio)
        return nullptr;
    if (!m_AudioCustomFilter)
    {
        if (GetAudioFilterReadMethod().IsNull() || !IsGameObjectActive())
            return nullptr;
        m_AudioCustomFilter = audio->CreateCustomFilter(this);
        if (!m_AudioCustomFilter)
            return nullptr;
    }
    return audio->GetCustomFilterDSP(m_AudioCustomFilter);
}

// Never creates a filter, so SetCustomFilterBypass has no effect on a behaviour whose filter has
// not been made yet.
SoundKit::DSP* MonoBehaviour::GetExistingCustomFilterDSP()
{
    IAudio* audio = GetIAudio();
    return audio && m_AudioCustomFilter ? audio->GetExistingCustomFilterDSP(m_AudioCustomFilter) : nullptr;
}

void MonoBehaviour::SetCustomFilterBypass(bool bypass)
{
    if (SoundKit::DSP* dsp = GetExistingCustomFilterDSP())
        GetIAudio()->SetDSPBypass(dsp, bypass);
}

const ScriptingMethod& MonoBehaviour::GetAudioFilterReadMethod() const
{
    return Method(kAudioFilterRead);
}

void MonoBehaviour::DestroyCustomFilter()
{
    if (!m_AudioCustomFilter)
        return;
    if (IAudio* audio = GetIAudio())
        audio->DestroyCustomFilter(m_AudioCustomFilter);
    // With the pointer cleared, GetCustomFilterDSP goes through creation again instead of passing
    // on the destroyed filter.
    m_AudioCustomFilter = nullptr;
}
