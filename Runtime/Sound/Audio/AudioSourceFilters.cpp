// AudioSource: the chain of effect and script filters on its game object, run over its wet group.
#include <string>
#include <vector>

#include "Platform/SoundKit/ChannelGroup.h"
#include "Platform/SoundKit/DSP.h"
#include "Platform/SoundKit/SoundKitErrors.h"
#include "Platform/SoundKit/System.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Mono/ScriptClasses/MonoBehaviour.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Sound/Audio/AudioCustomFilter.h"
#include "Runtime/Sound/Audio/AudioFilter.h"
#include "Runtime/Sound/Audio/AudioManager.h"
#include "Runtime/Sound/Audio/AudioRolloff.h"
#include "Runtime/Sound/Audio/AudioSource.h"
#include "Runtime/Sound/Effects/AudioLowPassFilter.h"

namespace
{
// Logs a failed kit call and lets the caller carry on, so one unit that can't be moved doesn't
// stop the rest of the chain from being handled.
void ReportFilterKitError(SoundKit::Result result)
{
    if (result != SoundKit::kOK)
        NORVO_ERROR(SoundKit::ErrorString(result));
}

// A component added later may be a filter. The attach returns before it collects anything when
// there is no wet group, so the earlier walk has to be forgotten as a step of its own.
void OnSourceDidAddComponent(Object* receiver, int, MessagePayload&)
{
    AudioSource* source = static_cast<AudioSource*>(receiver);
    source->ForgetFilterWalk();
    source->AttachFiltersToWetGroup();
}
} // namespace

void AudioSource::InitializeClass()
{
    RegisterMessageHandler(ClassID::kAudioSource, Messages::kDidAddComponent, &OnSourceDidAddComponent, 0);
}

// Appends the units in component order, which makes that order the order of the chain. With
// `create` false only units that already exist are returned, so a detach doesn't build units
// merely to remove them.
void AudioSource::CollectFilterDSPs(std::vector<SoundKit::DSP*>& dsps, bool create)
{
    Norvo::GameObject* gameObject = GetGameObject();
    if (!gameObject)
        return;
    bool filterOrScript = false;
    for (int i = 0; i < gameObject->GetComponentCount(); ++i)
    {
        Norvo::Component* component = gameObject->GetComponentPtrAtIndex(i);
        if (!component)
            continue;
        SoundKit::DSP* dsp = nullptr;
        const int classID = component->GetCachedClassID();
        // A filter is matched through its base class, a script by its exact class.
        if (Object::IsDerivedFromClassID(classID, ClassID::kAudioFilter))
        {
            filterOrScript = true;
            dsp = create ? static_cast<AudioFilter*>(component)->GetDSP()
                         : static_cast<AudioFilter*>(component)->GetExistingDSP();
        }
        else if (classID == ClassID::kMonoBehaviour)
        {
            filterOrScript = true;
            MonoBehaviour* behaviour = static_cast<MonoBehaviour*>(component);
            dsp = create ? behaviour->GetCustomFilterDSP() : behaviour->GetExistingCustomFilterDSP();
        }
        if (dsp)
            dsps.push_back(dsp);
    }
    // Counts components, not units: a script without a custom filter adds nothing to `dsps` but
    // still makes this false, so Play goes on to StartScriptFilterChannel instead of returning
    // early.
    m_NoFilterComponents = !filterOrScript;
}

void AudioSource::AttachFiltersToWetGroup()
{
    if (!m_WetGroup)
        return;
    std::vector<SoundKit::DSP*> dsps;
    CollectFilterDSPs(dsps, true);
    for (SoundKit::DSP* dsp : dsps)
    {
        // This unit is the sound itself. In the wet group as well, it would also run as an effect
        // on its own output.
        if (dsp == m_PlayingDSP)
            continue;
        // Removed before it is added, so a repeated attach rebuilds the chain instead of inserting
        // the same unit twice.
        ReportFilterKitError(dsp->Remove());
        ReportFilterKitError(m_WetGroup->AddDSP(dsp));
    }
    // Or-ed, because an empty walk now doesn't prove that units attached earlier have left the
    // group; DetachFilters resets it.
    m_FiltersAttached = m_FiltersAttached || !dsps.empty();
}

void AudioSource::DetachFilters()
{
    // Units reach the wet group only through the attach above: with none attached since the last
    // detach (a source stopped again, switched off or given another clip) the components are not
    // walked.
    if (!m_FiltersAttached)
        return;
    m_FiltersAttached = false;
    std::vector<SoundKit::DSP*> dsps;
    CollectFilterDSPs(dsps, false);
    for (SoundKit::DSP* dsp : dsps)
        ReportFilterKitError(dsp->Remove());
}

// Plays the first unit of the chain as the sound when there is no clip. That unit must belong to a
// script: with a low-pass filter placed before the script, `dsps[0]` is the low-pass unit, no
// script matches it, and the result is a warning and false. The members are set only once the kit
// has accepted the unit, so a failed start leaves no channel behind.
bool AudioSource::StartScriptFilterChannel()
{
    std::vector<SoundKit::DSP*> dsps;
    CollectFilterDSPs(dsps, true);
    if (dsps.empty())
        return false;
    Norvo::GameObject* gameObject = GetGameObject();
    AudioCustomFilter* filter = nullptr;
    // The list holds units without their components, so the owner is found by comparing each
    // script's existing unit with the first one.
    for (int i = 0; gameObject && i < gameObject->GetComponentCount() && !filter; ++i)
    {
        Norvo::Component* component = gameObject->GetComponentPtrAtIndex(i);
        if (component && component->GetCachedClassID() == ClassID::kMonoBehaviour)
        {
            MonoBehaviour* behaviour = static_cast<MonoBehaviour*>(component);
            if (behaviour->GetExistingCustomFilterDSP() == dsps[0])
                filter = behaviour->GetAudioCustomFilter();
        }
    }
    if (!filter)
    {
        const std::string message = Format("Only custom filters can be played. Please add a custom filter or an "
                                           "audioclip to the audiosource (%s).",
                                           gameObject ? gameObject->GetName() : "");
        NORVO_WARNING_OBJECT(message.c_str(), GetInstanceID());
        return false;
    }
    SoundKit::System* system = GetAudioManager().GetSystem();
    if (!system)
        return false;
    SoundKit::DSP* dsp = dsps[0];
    ReportFilterKitError(dsp->Remove());
    // The routing may have switched the unit off as an effect; as the sound itself it always runs.
    ReportFilterKitError(dsp->SetActive(true));
    SoundKit::Channel channel;
    const SoundKit::Result result = system->PlayDSP(dsp, nullptr, true, &channel);
    ReportFilterKitError(result);
    if (result != SoundKit::kOK)
        return false;
    m_Channel = channel;
    m_Channel.SetMode(ChannelMode(SoundKit::kMode3D));
    m_PlayingDSP = dsp;
    m_PlayingFilter = filter;
    // The filter now points back at this source; ForgetPlayingDSP must clear that link when the
    // sound stops.
    filter->SetPlayingSource(this);
    return true;
}

// The unit and its filter are set and cleared as a pair, so testing the unit is enough before the
// filter is used.
void AudioSource::ForgetPlayingDSP()
{
    if (!m_PlayingDSP)
        return;
    ReportFilterKitError(m_PlayingDSP->Remove());
    m_PlayingFilter->SetPlayingSource(nullptr);
    m_PlayingDSP = nullptr;
    m_PlayingFilter = nullptr;
}

void AudioSource::ApplyLowPassDistance(float normalisedDistance)
{
    Norvo::GameObject* gameObject = GetGameObject();
    AudioLowPassFilter* filter = gameObject ? gameObject->QueryComponent<AudioLowPassFilter>() : nullptr;
    // With one key or none the cutoff doesn't vary with distance, so the filter keeps the
    // frequency it has.
    if (!filter || filter->m_LowpassLevelCustomCurve.GetKeyCount() <= 1)
        return;
    // The distance is a fraction of the maximum distance and may pass 1: a listener 30 units away
    // with a maximum of 20 gives 1.5.
    filter->m_CutoffFrequency = filter->CutoffAtDistance(normalisedDistance);
    filter->Update();
}
