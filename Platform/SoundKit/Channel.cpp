/*
 * Turns a handle into its slot and reads or changes that slot's settings. Nearly every call goes
 * through WithSlot, which locks the system, resolves index and serial and runs the body on the
 * slot found; GetUserDataInCallback alone resolves without locking. Simple setters check their
 * arguments before the lookup, while getters built on Store check the output pointer after it, so
 * for an ended play a bad argument and a null pointer can give different errors.
 */
#include "Platform/SoundKit/Channel.h"

#include <cmath>
#include <mutex>

#include "Platform/SoundKit/ChannelGroup.h"
#include "Platform/SoundKit/ChannelSlot.h"
#include "Platform/SoundKit/Sound.h"
#include "Platform/SoundKit/System.h"

namespace SoundKit
{
namespace
{
// Used by setters whose plain comparisons would let NaN through: NaN < 0.0f is false.
bool Finite(float v)
{
    return std::isfinite(v);
}

// Runs `body` on the channel's slot under the system's lock; an ended play answers kErrInvalidHandle.
template <class Body> Result WithSlot(System* system, int index, uint32_t serial, Body body)
{
    if (!system)
        return kErrInvalidHandle;
    // Held over both the lookup and the body, so the play cannot end between them on another
    // thread. The mutex is not recursive: nothing called from a body may lock the system again.
    std::lock_guard<std::mutex> lock(system->GetLock());
    ChannelSlot* slot = system->ResolveChannel(index, serial);
    if (!slot)
        return kErrInvalidHandle;
    return body(*slot);
}

// Runs inside the body, so a null `out` is reported as kErrInvalidParam only while the play is
// still alive.
template <class T> Result Store(T* out, const T& value)
{
    if (!out)
        return kErrInvalidParam;
    *out = value;
    return kOK;
}
} // namespace

// The body, braces included, becomes a lambda that captures the caller's arguments by reference. A
// comma in it must stand inside parentheses, or the preprocessor splits the macro argument there.
// The explicit return type lets a body mix constants and calls to Store.
#define NORVO_CHANNEL_BODY(body) WithSlot(m_System, m_Index, m_Serial, [&](ChannelSlot & slot) -> Result body)

Result Channel::Stop()
{
    // EndChannel is called with the lock already held.
    return NORVO_CHANNEL_BODY({
        m_System->EndChannel(slot);
        return kOK;
    });
}

Result Channel::SetPaused(bool paused)
{
    return NORVO_CHANNEL_BODY({
        slot.paused = paused;
        return kOK;
    });
}

Result Channel::GetPaused(bool* paused)
{
    return NORVO_CHANNEL_BODY({ return Store(paused, slot.paused); });
}

Result Channel::SetVolume(float volume)
{
    if (!Finite(volume))
        return kErrInvalidParam;
    // A negative volume becomes 0 instead of an error; there is no upper limit, so 2.5 is stored
    // as it is.
    return NORVO_CHANNEL_BODY({
        slot.volume = volume < 0.0f ? 0.0f : volume;
        return kOK;
    });
}

Result Channel::GetVolume(float* volume)
{
    return NORVO_CHANNEL_BODY({ return Store(volume, slot.volume); });
}

// Zero is accepted; a negative, infinite or NaN frequency is refused and leaves the slot
// unchanged.
Result Channel::SetFrequency(float frequency)
{
    if (!Finite(frequency) || frequency < 0.0f)
        return kErrInvalidParam;
    return NORVO_CHANNEL_BODY({
        slot.frequency = frequency;
        return kOK;
    });
}

Result Channel::GetFrequency(float* frequency)
{
    return NORVO_CHANNEL_BODY({ return Store(frequency, slot.frequency); });
}

Result Channel::SetPan(float pan)
{
    if (!Finite(pan))
        return kErrInvalidParam;
    // Out-of-range pans are clamped, not refused: 1.7 becomes 1. NaN has been refused above, as it
    // would pass both comparisons and be stored.
    return NORVO_CHANNEL_BODY({
        slot.pan = pan < -1.0f ? -1.0f : (pan > 1.0f ? 1.0f : pan);
        return kOK;
    });
}

Result Channel::GetPan(float* pan)
{
    return NORVO_CHANNEL_BODY({ return Store(pan, slot.pan); });
}

// Sets one of the two clocks per call and leaves the other alone. The type is checked inside the
// body, so an ended play answers kErrInvalidHandle even for an unknown type.
Result Channel::SetDelay(int type, uint64_t clock)
{
    return NORVO_CHANNEL_BODY({
        if (type == kDelayDSPClockStart)
            slot.startClock = clock;
        else if (type == kDelayDSPClockEnd)
            slot.endClock = clock;
        else
            return kErrInvalidParam;
        return kOK;
    });
}

Result Channel::GetDelay(int type, uint64_t* clock)
{
    return NORVO_CHANNEL_BODY({
        if (type == kDelayDSPClockStart)
            return Store(clock, slot.startClock);
        if (type == kDelayDSPClockEnd)
            return Store(clock, slot.endClock);
        return kErrInvalidParam;
    });
}

Result Channel::SetMute(bool mute)
{
    return NORVO_CHANNEL_BODY({
        slot.mute = mute;
        return kOK;
    });
}

Result Channel::GetMute(bool* mute)
{
    return NORVO_CHANNEL_BODY({ return Store(mute, slot.mute); });
}

Result Channel::SetPriority(int priority)
{
    // Both ends are valid; values outside are refused, not clamped.
    if (priority < 0 || priority > 256)
        return kErrInvalidParam;
    return NORVO_CHANNEL_BODY({
        slot.priority = priority;
        return kOK;
    });
}

Result Channel::GetPriority(int* priority)
{
    return NORVO_CHANNEL_BODY({ return Store(priority, slot.priority); });
}

// Converts the position to a frame, rounding down. With a sound at 44100, 500 ms is frame 22050;
// with 4 bytes per frame, byte 1003 is frame 250. Milliseconds count at the sound's own
// m_Frequency, not at the slot's frequency. A position at or past a known length is refused, while
// a length of 0 skips that check. A channel without a sound answers kErrBadCommand.
Result Channel::SetPosition(unsigned int position, int unit)
{
    // Nothing is changed until unit and range have passed. Then nextFrame moves, and fraction,
    // primed and carry are reset with it: they describe frames already read at the old place,
    // which would otherwise still be played and would skew GetPosition.
    return NORVO_CHANNEL_BODY({
        if (!slot.sound)
            return kErrBadCommand;
        uint64_t frame = 0;
        if (unit == kTimeUnitPCM)
            frame = position;
        else if (unit == kTimeUnitMS)
            frame = uint64_t(double(position) * slot.sound->m_Frequency / 1000.0);
        else if (unit == kTimeUnitPCMBytes)
            frame = position / unsigned(slot.sound->BytesPerFrame());
        else
            return kErrInvalidParam;
        if (slot.sound->m_LengthFrames && frame >= slot.sound->m_LengthFrames)
            return kErrInvalidParam;
        if (slot.sound->m_Stream)
            slot.sound->SeekStream(unsigned(frame));
        slot.nextFrame = int64_t(frame);
        slot.fraction = 0.0;
        slot.primed = false;
        slot.carry.clear();
        slot.carryFrames = 0;
        return kOK;
    });
}

// Works back from the next frame to read: with nextFrame 1000, 100 carried frames and the two held
// ones, the position is 898. With a length of 600 the remainder makes that 298, the place inside
// the current loop. The result is rounded down again, so 1 ms set at 44100 becomes frame 44 and
// reads back as 0 ms.
Result Channel::GetPosition(unsigned int* position, int unit)
{
    return NORVO_CHANNEL_BODY({
        if (!position || !slot.sound)
            return kErrInvalidParam;
        // The frame being heard is the first of the two held ones.
        int64_t frame = slot.nextFrame - slot.carryFrames - (slot.primed ? 2 : 0);
        if (frame < 0)
            frame = 0;
        if (slot.sound->m_LengthFrames)
            frame %= int64_t(slot.sound->m_LengthFrames);
        if (unit == kTimeUnitPCM)
            *position = unsigned(frame);
        else if (unit == kTimeUnitMS)
            *position = unsigned(double(frame) * 1000.0 / slot.sound->m_Frequency);
        else if (unit == kTimeUnitPCMBytes)
            *position = unsigned(frame) * unsigned(slot.sound->BytesPerFrame());
        else
            return kErrInvalidParam;
        return kOK;
    });
}

Result Channel::SetReverbProperties(const ReverbChannelProperties& properties)
{
    return NORVO_CHANNEL_BODY({
        slot.reverb = properties;
        return kOK;
    });
}

Result Channel::GetReverbProperties(ReverbChannelProperties* properties)
{
    return NORVO_CHANNEL_BODY({ return Store(properties, slot.reverb); });
}

// A null group means the master group. The target must belong to the same system and must not be
// released. Both m_PlayingChannels counts move with the slot, since a group's release relies on
// them to know whether it has channels to move; choosing the current group again takes one off and
// puts it back.
Result Channel::SetChannelGroup(ChannelGroup* group)
{
    return NORVO_CHANNEL_BODY({
        ChannelGroup* target = group ? group : m_System->m_Master;
        if (target->m_System != m_System || !target->m_Live)
            return kErrInvalidParam;
        --slot.group->m_PlayingChannels;
        ++target->m_PlayingChannels;
        slot.group = target;
        return kOK;
    });
}

Result Channel::GetChannelGroup(ChannelGroup** group)
{
    return NORVO_CHANNEL_BODY({ return Store(group, slot.group); });
}

// A null pointer leaves that value as it was, so position and velocity can be set separately. The
// slot must be in 3D mode; Get3DAttributes has no such condition.
Result Channel::Set3DAttributes(const Vector3* position, const Vector3* velocity)
{
    return NORVO_CHANNEL_BODY({
        if (!(slot.mode & kMode3D))
            return kErrBadCommand;
        if (position)
            slot.position = *position;
        if (velocity)
            slot.velocity = *velocity;
        return kOK;
    });
}

Result Channel::Get3DAttributes(Vector3* position, Vector3* velocity)
{
    return NORVO_CHANNEL_BODY({
        if (position)
            *position = slot.position;
        if (velocity)
            *velocity = slot.velocity;
        return kOK;
    });
}

Result Channel::Set3DMinMaxDistance(float minDistance, float maxDistance)
{
    // Equal distances are accepted. Infinity is refused too, so "no maximum" cannot be expressed
    // that way.
    if (!Finite(minDistance) || !Finite(maxDistance) || minDistance < 0.0f || maxDistance < minDistance)
        return kErrInvalidParam;
    return NORVO_CHANNEL_BODY({
        slot.minDistance = minDistance;
        slot.maxDistance = maxDistance;
        return kOK;
    });
}

Result Channel::Get3DMinMaxDistance(float* minDistance, float* maxDistance)
{
    return NORVO_CHANNEL_BODY({
        if (minDistance)
            *minDistance = slot.minDistance;
        if (maxDistance)
            *maxDistance = slot.maxDistance;
        return kOK;
    });
}

Result Channel::Set3DConeSettings(float insideAngle, float outsideAngle, float outsideVolume)
{
    // The negated comparisons also refuse NaN, for which every ordered comparison is false. The
    // inside angle needs no upper check of its own: it may not exceed the outside one, which ends
    // at 360. So 90 inside with 45 outside is refused.
    if (!(insideAngle >= 0.0f) || !(outsideAngle >= insideAngle) || outsideAngle > 360.0f || !(outsideVolume >= 0.0f) ||
        outsideVolume > 1.0f)
        return kErrInvalidParam;
    return NORVO_CHANNEL_BODY({
        slot.coneInside = insideAngle;
        slot.coneOutside = outsideAngle;
        slot.coneOutsideVolume = outsideVolume;
        return kOK;
    });
}

Result Channel::Get3DConeSettings(float* insideAngle, float* outsideAngle, float* outsideVolume)
{
    return NORVO_CHANNEL_BODY({
        if (insideAngle)
            *insideAngle = slot.coneInside;
        if (outsideAngle)
            *outsideAngle = slot.coneOutside;
        if (outsideVolume)
            *outsideVolume = slot.coneOutsideVolume;
        return kOK;
    });
}

Result Channel::Set3DPanLevel(float level)
{
    // Written as a negated range so that NaN is refused as well; the spread and Doppler setters do
    // the same.
    if (!(level >= 0.0f && level <= 1.0f))
        return kErrInvalidParam;
    return NORVO_CHANNEL_BODY({
        slot.panLevel = level;
        return kOK;
    });
}

Result Channel::Get3DPanLevel(float* level)
{
    return NORVO_CHANNEL_BODY({ return Store(level, slot.panLevel); });
}

Result Channel::Set3DSpread(float angle)
{
    if (!(angle >= 0.0f && angle <= 360.0f))
        return kErrInvalidParam;
    return NORVO_CHANNEL_BODY({
        slot.spread = angle;
        return kOK;
    });
}

Result Channel::Get3DSpread(float* angle)
{
    return NORVO_CHANNEL_BODY({ return Store(angle, slot.spread); });
}

Result Channel::Set3DDopplerLevel(float level)
{
    if (!(level >= 0.0f && level <= 5.0f))
        return kErrInvalidParam;
    return NORVO_CHANNEL_BODY({
        slot.dopplerLevel = level;
        return kOK;
    });
}

Result Channel::Get3DDopplerLevel(float* level)
{
    return NORVO_CHANNEL_BODY({ return Store(level, slot.dopplerLevel); });
}

// The output is set to false before the lookup, so a caller that ignores the result still reads
// false for an ended play. This is why the null check comes first here.
Result Channel::IsPlaying(bool* playing)
{
    if (!playing)
        return kErrInvalidParam;
    *playing = false;
    return NORVO_CHANNEL_BODY({ return Store(playing, slot.playing); });
}

Result Channel::GetCurrentSound(Sound** sound)
{
    return NORVO_CHANNEL_BODY({ return Store(sound, slot.sound); });
}

// The slot's history is created by the first request and shared with GetWaveData, so a channel
// nobody inspects carries none.
Result Channel::GetSpectrum(float* out, int count, int channelOffset, int windowType)
{
    return NORVO_CHANNEL_BODY({
        if (!slot.history)
            slot.history.reset(new SignalHistory());
        return slot.history->GetSpectrum(out, count, channelOffset, windowType) ? kOK : kErrInvalidParam;
    });
}

Result Channel::GetWaveData(float* out, int count, int channelOffset)
{
    return NORVO_CHANNEL_BODY({
        if (!slot.history)
            slot.history.reset(new SignalHistory());
        return slot.history->GetWaveData(out, count, channelOffset) ? kOK : kErrInvalidParam;
    });
}

// Changes just the flags in `changeable`; other bits in `mode` are ignored and those of the slot
// survive. If the 2D/3D pair or the loop pair is left out, the slot keeps its present choice:
// kModeLoopNormal alone on a 2D slot gives a looping 2D slot. kModeCustomRolloff has no such
// fallback, so leaving it out clears it.
Result Channel::SetMode(uint32_t mode)
{
    return NORVO_CHANNEL_BODY({
        const uint32_t changeable = kModeLoopOff | kModeLoopNormal | kMode2D | kMode3D | kModeCustomRolloff;
        if ((mode & kMode2D) && (mode & kMode3D))
            return kErrInvalidParam;
        uint32_t next = mode & changeable;
        if ((next & (kMode2D | kMode3D)) == 0)
            next |= slot.mode & (kMode2D | kMode3D);
        if ((next & (kModeLoopOff | kModeLoopNormal)) == 0)
            next |= slot.mode & (kModeLoopOff | kModeLoopNormal);
        slot.mode = (slot.mode & ~changeable) | next;
        return kOK;
    });
}

// Answers the whole mode, including bits that SetMode leaves alone.
Result Channel::GetMode(uint32_t* mode)
{
    return NORVO_CHANNEL_BODY({ return Store(mode, slot.mode); });
}

Result Channel::SetUserData(void* data)
{
    // Only the pointer is stored; the channel does not own what it points to.
    return NORVO_CHANNEL_BODY({
        slot.userData = data;
        return kOK;
    });
}

Result Channel::GetUserData(void** data)
{
    return NORVO_CHANNEL_BODY({ return Store(data, slot.userData); });
}

// Takes no lock, because a callback already runs under it and locking the same mutex again on that
// thread could hang. Any other caller must hold the lock itself. A null handle or an ended play
// gives null.
void* Channel::GetUserDataInCallback() const
{
    ChannelSlot* slot = m_System ? m_System->ResolveChannel(m_Index, m_Serial) : nullptr;
    return slot ? slot->userData : nullptr;
}

#undef NORVO_CHANNEL_BODY
} // namespace SoundKit
