// AudioManager: the lists of sources, listeners and reverb zones, pending starts and the global pause
// of sources.
#include <algorithm>
#include <cmath>

#include "Platform/SoundKit/System.h"
#include "Runtime/Sound/Audio/AudioClip.h"
#include "Runtime/Sound/Audio/AudioListener.h"
#include "Runtime/Sound/Audio/AudioManager.h"
#include "Runtime/Sound/Audio/AudioSource.h"
#include "Runtime/Sound/Audio/AudioTimeConversion.h"
#include "Runtime/Sound/Effects/AudioReverbZone.h"

namespace
{
// Compares pointers without following them, so a member that isn't listed changes nothing. The
// others keep their order.
template <class T> void Unlink(std::vector<T*>& list, const T* member)
{
    list.erase(std::remove(list.begin(), list.end(), member), list.end());
}

template <class T> bool Contains(const std::vector<T*>& list, const T* member)
{
    return std::find(list.begin(), list.end(), member) != list.end();
}
} // namespace

// Adding a listener again moves it to the end: with A and B listed, adding A gives B, A, and
// GetAudioListener now answers B.
void AudioManager::AddAudioListener(AudioListener* listener)
{
    Unlink(m_Listeners, listener);
    m_Listeners.push_back(listener);
}

void AudioManager::AddAudioReverbZone(AudioReverbZone* zone)
{
    Unlink(m_ReverbZones, zone);
    m_ReverbZones.push_back(zone);
}

void AudioManager::RemoveAudioReverbZone(AudioReverbZone* zone)
{
    Unlink(m_ReverbZones, zone);
}

// Walks a copy because activating a zone may change the list.
void AudioManager::ActivateReverbZones()
{
    for (AudioReverbZone* zone : std::vector<AudioReverbZone*>(m_ReverbZones))
        zone->Activate();
}

void AudioManager::RemoveAudioListener(AudioListener* listener)
{
    Unlink(m_Listeners, listener);
}

AudioListener* AudioManager::GetAudioListener() const
{
    return m_Listeners.empty() ? nullptr : m_Listeners.front();
}

// A source that is already waiting keeps its place and takes the new delay.
void AudioManager::ScheduleSource(AudioSource* source, double delay)
{
    for (PendingStart& pending : m_PendingStarts)
        if (pending.source == source)
        {
            pending.delay = delay;
            return;
        }
    // RemoveAudioSource returns early without this flag, so it must be set whenever a source
    // enters a list; otherwise a removed source would leave its pointer behind.
    source->SetMayBeListed(true);
    m_PendingStarts.push_back({source, delay});
}

// Unlinking from both lists first keeps a source in at most one of them, and only once. A pending
// start isn't touched.
void AudioManager::PutSourceInList(AudioSource* source, bool paused)
{
    Unlink(m_ActiveSources, source);
    Unlink(m_PausedSources, source);
    source->SetMayBeListed(true);
    (paused ? m_PausedSources : m_ActiveSources).push_back(source);
}

// The flag spares a source that was never listed the three searches.
void AudioManager::RemoveAudioSource(AudioSource* source)
{
    if (!source->MayBeListed())
        return;
    source->SetMayBeListed(false);
    Unlink(m_ActiveSources, source);
    Unlink(m_PausedSources, source);
    m_PendingStarts.erase(std::remove_if(m_PendingStarts.begin(), m_PendingStarts.end(),
                                         [source](const PendingStart& pending) { return pending.source == source; }),
                          m_PendingStarts.end());
}

bool AudioManager::IsSourceActive(const AudioSource* source) const
{
    return Contains(m_ActiveSources, source);
}

bool AudioManager::IsSourcePaused(const AudioSource* source) const
{
    return Contains(m_PausedSources, source);
}

// Gives each waiting source its start clock and pause state, then files it as active or paused.
// The clock is read once for the whole pass, so sources with the same negative delay start on the
// same mixer frame.
void AudioManager::StartPendingSources()
{
    if (m_PendingStarts.empty())
        return;
    const int rate = GetOutputSampleRate();
    uint64_t clock = 0;
    m_System->GetDSPClock(&clock);
    std::vector<PendingStart> pending;
    // Emptying the member list first means that a start scheduled during the loop waits for the
    // next pass.
    pending.swap(m_PendingStarts);
    for (const PendingStart& entry : pending)
    {
        AudioSource* source = entry.source;
        SoundKit::Channel channel = source->GetMainChannel();
        // A NaN or infinite delay counts as none, so the source starts without a start clock.
        double delay = std::isfinite(entry.delay) ? entry.delay : 0.0;
        if (delay != 0.0 && !channel.IsNull())
        {
            // A positive delay is a time on the audio clock, which lacks the paused frames, so
            // they are added back; a negative one counts from now. At 48000 Hz, 2.0 with an offset
            // of 24000 gives 96000 + 24000 = 120000, and -0.5 at clock 200000 gives 24000 + 200000
            // = 224000.
            const uint64_t start = delay > 0.0 ? AddClamped(ToUInt64Clamped(delay * rate), m_DSPClockOffset)
                                               : AddClamped(ToUInt64Clamped(-delay * rate), clock);
            channel.SetDelay(SoundKit::kDelayDSPClockStart, start);
            source->MarkScheduledStart();
        }
        bool paused = source->HasOwnPause() || (m_IsPaused && !source->GetIgnoreListenerPause());
        // Comes after the start clock is set, so a channel released here already knows when to
        // begin.
        if (!channel.IsNull())
            channel.SetPaused(paused);
        PutSourceInList(source, paused);
    }
}

// Moves the playing sources to the paused list. The second copy is taken after those moves, so the
// last loop reaches the sources that stayed active and holds their one-shots.
void AudioManager::PauseSources()
{
    std::vector<AudioSource*> active = m_ActiveSources;
    for (AudioSource* source : active)
        if (source->IsPlaying())
        {
            source->PauseForListener();
            PutSourceInList(source, true);
        }
    for (AudioSource* source : std::vector<AudioSource*>(m_ActiveSources))
        source->ApplyListenerPauseToOneShots(true);
}

void AudioManager::ResumeSources(uint64_t pausedClocks)
{
    std::vector<AudioSource*> paused = m_PausedSources;
    for (AudioSource* source : paused)
        source->ResumeAfterListenerPause(pausedClocks);
    // One-shots follow m_IsPaused as it stands now, so the caller must update the flag before
    // resuming.
    for (AudioSource* source : std::vector<AudioSource*>(m_ActiveSources))
        source->ApplyListenerPauseToOneShots(m_IsPaused);
}

// Finds objects by class rather than through the lists, so unlisted sources and listeners are
// reached too. Clips come last, so their sounds are released only after the sources that may play
// them have cleaned up.
void AudioManager::CleanupSourcesAndListeners()
{
    std::vector<Object*> objects;
    Object::FindObjectsOfType(ClassID::kAudioSource, &objects, false);
    for (Object* object : objects)
        static_cast<AudioSource*>(object)->Cleanup();
    objects.clear();
    Object::FindObjectsOfType(ClassID::kAudioListener, &objects, false);
    for (Object* object : objects)
        static_cast<AudioListener*>(object)->Cleanup();
    objects.clear();
    Object::FindObjectsOfType(ClassID::kAudioClip, &objects, false);
    for (Object* object : objects)
        static_cast<AudioClip*>(object)->ReleaseSounds();
}
