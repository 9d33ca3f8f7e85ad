/*
 * Produces one block of output at a time from the system's channels, groups, units and reverbs.
 * MixBlock takes recorded input first, sorts the playing channels into their groups, then mixes
 * the group tree from the master down, each depth into its own buffer, and adds the reverbs to the
 * result in level 0. A channel is rendered into m_Source by its unit or by resampling its sound,
 * then added to its group's buffer and the reverb send. Prepare must come first, as it sizes the
 * buffers the rest share.
 */
#include "Platform/SoundKit/Mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Platform/SoundKit/ChannelGroup.h"
#include "Platform/SoundKit/ChannelSlot.h"
#include "Platform/SoundKit/DSP.h"
#include "Platform/SoundKit/EffectUnit.h"
#include "Platform/SoundKit/RecordDevice.h"
#include "Platform/SoundKit/Reverb.h"
#include "Platform/SoundKit/Sound.h"
#include "Platform/SoundKit/System.h"

namespace SoundKit
{
namespace
{
const int kMaxSourceChannels = 8;
// Deeper trees than this share the deepest buffer level's growth; the engine's tree is three deep.
const size_t kInitialLevels = 8;
} // namespace

void Mixer::Prepare(int channels, int blockLength)
{
    m_Channels = channels;
    m_BlockLength = blockLength;
    // The same size serves output frames and source frames, so it allows for whichever has more
    // channels.
    const size_t samples = size_t(blockLength) * std::max(channels, kMaxSourceChannels);
    m_Levels.assign(kInitialLevels, std::vector<float>(samples, 0.0f));
    m_Scratch.assign(samples, 0.0f);
    m_Source.assign(samples, 0.0f);
    m_Zero.assign(samples, 0.0f);
    m_ReverbSend.assign(samples, 0.0f);
    // Room for RenderSource to fetch sources pitched up without allocating during the mix; a
    // higher pitch still grows the buffer.
    m_Fetch.reserve(samples * 4);
}

void Mixer::MixBlock(System& system)
{
    // Recording uses m_Fetch as its own read buffer, so it has to finish before any channel is
    // resampled through it.
    Record(system);
    m_FeedReverbs = false;
    for (Reverb* reverb : system.m_Reverbs)
        m_FeedReverbs = m_FeedReverbs || reverb->m_Active;
    // With no active reverb the old contents may stay: channels then send nothing, and AddReverbs
    // weighs every reverb at 0.
    if (m_FeedReverbs)
        std::fill(m_ReverbSend.begin(), m_ReverbSend.end(), 0.0f);
    // Each group gets its playing channels once, in slot order, rather than every group walking every slot.
    for (ChannelSlot& slot : system.m_Channels)
        if (slot.playing && slot.group)
        {
            // An empty list means this is the group's first channel in the block, so each group
            // enters m_Grouped once. This relies on the lists being cleared at the end of every
            // block.
            if (slot.group->m_Mixing.empty())
                m_Grouped.push_back(slot.group);
            slot.group->m_Mixing.push_back(&slot);
        }
    // A silent tree returns false without touching level 0, which would still hold the previous
    // block.
    if (!system.m_Master || !MixGroup(system, *system.m_Master, 0))
        std::fill(m_Levels[0].begin(), m_Levels[0].end(), 0.0f);
    if (system.m_Master)
        AddReverbs(system);
    // Groups outside the master's tree are not mixed; their lists go too.
    for (ChannelGroup* group : m_Grouped)
        group->m_Mixing.clear();
    m_Grouped.clear();
    // Advanced only after the whole mix, so every channel of a block compares its start and end
    // with the same clock.
    system.m_DSPClock += uint64_t(m_BlockLength);
}

// Leaves the group's mix in the buffer of its depth and returns true, or returns false with that
// buffer not written for this group. After false the caller must not read it, as it may hold a
// sibling's mix or an older block.
bool Mixer::MixGroup(System& system, ChannelGroup& group, size_t depth)
{
    // The children need the buffer one level down, so it must exist before the recursion: at depth
    // 7 the initial 8 levels grow to 9.
    if (depth + 1 >= m_Levels.size())
        m_Levels.resize(depth + 2, m_Levels[0]);
    const size_t samples = size_t(m_BlockLength) * m_Channels;
    // A group with no channel this block, no unit (a unit may ring on without input) and no history
    // adds only silence until a child sounds: its buffer is cleared at the first sounding child, and
    // a subtree that stays silent (the groups of every idle source) is only walked.
    bool filled = !group.m_Mixing.empty() || !group.m_DSPs.empty() || group.m_KeepsHistory;
    float* mix = m_Levels[depth].data();
    if (filled)
        std::fill(mix, mix + samples, 0.0f);
    for (ChannelSlot* slot : group.m_Mixing)
        MixChannel(system, *slot, mix);
    for (ChannelGroup* child = group.m_FirstChild; child; child = child->m_NextSibling)
    {
        if (!MixGroup(system, *child, depth + 1))
            continue;
        // Fetched again because the recursion may have grown m_Levels.
        mix = m_Levels[depth].data();
        if (!filled)
        {
            std::fill(mix, mix + samples, 0.0f);
            filled = true;
        }
        // All children of a group share this one buffer, so each is added before the next sibling
        // is mixed over it.
        const float* childMix = m_Levels[depth + 1].data();
        for (size_t i = 0; i < samples; ++i)
            mix[i] += childMix[i];
    }
    if (!filled)
        return false;
    for (DSP* dsp : group.m_DSPs)
    {
        if (!dsp->m_Active || dsp->m_Bypass)
            continue;
        if (dsp->m_Effect)
        {
            // Process needs separate input and output buffers, hence the detour through m_Scratch.
            dsp->m_Effect->Process(mix, m_Scratch.data(), m_BlockLength, m_Channels, system.m_Rate);
            std::memcpy(mix, m_Scratch.data(), samples * sizeof(float));
            continue;
        }
        if (!dsp->m_Description.read)
            continue;
        // A unit that writes nothing leaves the block as it was handed.
        std::memcpy(m_Scratch.data(), mix, samples * sizeof(float));
        dsp->m_Description.read(dsp, mix, m_Scratch.data(), unsigned(m_BlockLength), m_Channels, m_Channels);
        std::memcpy(mix, m_Scratch.data(), samples * sizeof(float));
    }
    // Applied after the units, so they hear the mix at full level whatever the group's volume; the
    // history below records what is left after it.
    if (group.m_Volume != 1.0f)
        for (size_t i = 0; i < samples; ++i)
            mix[i] *= group.m_Volume;
    if (group.m_KeepsHistory)
        group.m_History.Append(mix, m_BlockLength, m_Channels);
    return true;
}

// Gain for the distance between channel and listener, 1 for channels that are not 3D. A custom
// rolloff callback replaces the built-in curve when the mode asks for it and one is set.
float Mixer::DistanceGain(System& system, ChannelSlot& slot)
{
    if (!(slot.mode & kMode3D))
        return 1.0f;
    const Vector3& a = slot.position;
    const Vector3& b = system.m_ListenerPosition;
    float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    float distance = std::sqrt(dx * dx + dy * dy + dz * dz) / system.m_DistanceFactor;
    if ((slot.mode & kModeCustomRolloff) && system.m_Rolloff)
    {
        // The index comes from the slot's address, so the slot must be an element of
        // system.m_Channels.
        Channel handle(&system, int(&slot - system.m_Channels.data()), slot.serial);
        float gain = system.m_Rolloff(&handle, distance);
        // A callback's negative or non-finite answer becomes silence instead of reaching the mix.
        return std::isfinite(gain) ? std::max(0.0f, gain) : 0.0f;
    }
    // Nearer than the minimum there is no further gain, and beyond the maximum the sound gets no
    // quieter.
    float d = std::min(std::max(distance, slot.minDistance), slot.maxDistance);
    // With a minimum of 1 and a scale of 1, distance 4 gives 1 / (1 + 3) = 0.25; a scale of 2
    // gives 1 / 7. A minimum of 0 at distance 0 would divide by zero, so that case plays at full
    // gain.
    float denominator = slot.minDistance + system.m_RolloffScale * (d - slot.minDistance);
    return denominator > 0.0f ? slot.minDistance / denominator : 1.0f;
}

// Runs after the master group is finished, so the master's units, volume and history do not
// include the reverb.
void Mixer::AddReverbs(System& system)
{
    if (system.m_Reverbs.empty())
        return;
    float* mix = m_Levels[0].data();
    for (Reverb* reverb : system.m_Reverbs)
    {
        if (reverb->m_PreparedRate != system.m_Rate)
        {
            reverb->m_Engine.Prepare(system.m_Rate);
            reverb->m_PreparedRate = system.m_Rate;
        }
        // An inactive reverb or a listener outside it feeds nothing, but a tail already started rings out.
        const float weight = reverb->m_Active ? reverb->WeightAt(system.m_ListenerPosition) : 0.0f;
        reverb->m_Engine.AddWet(m_ReverbSend.data(), mix, m_BlockLength, m_Channels, weight);
    }
}

// Adds to what is already in the target, so channels pile up in the group's buffer. Left and right
// carry gain and pan together; gain alone is for outputs without a side.
void Mixer::MixDown(const float* in, int frames, int sourceChannels, float* out, float gain, float left,
                    float right) const
{
    // The layouts the engine plays get their own loops, so they vectorise.
    if (m_Channels == 2 && sourceChannels == 1)
    {
        for (int f = 0; f < frames; ++f)
        {
            out[2 * f] += left * in[f];
            out[2 * f + 1] += right * in[f];
        }
        return;
    }
    if (m_Channels == 2 && sourceChannels == 2)
    {
        for (int f = 0; f < frames; ++f)
        {
            out[2 * f] += left * in[2 * f];
            out[2 * f + 1] += right * in[2 * f + 1];
        }
        return;
    }
    for (int f = 0; f < frames; ++f, in += sourceChannels, out += m_Channels)
    {
        if (m_Channels == 1)
        {
            float sum = 0.0f;
            for (int c = 0; c < sourceChannels; ++c)
                sum += in[c];
            // A mono output averages the source channels and ignores pan: 0.6 and 0.2 at gain 1
            // give 0.4.
            out[0] += gain * sum / float(sourceChannels);
        }
        else if (sourceChannels == 1)
        {
            out[0] += left * in[0];
            out[1] += right * in[0];
        }
        else
        {
            out[0] += left * in[0];
            out[1] += right * in[1];
            // Channels past the first two map straight across; source channels the output lacks
            // are dropped.
            for (int c = 2; c < sourceChannels && c < m_Channels; ++c)
                out[c] += gain * in[c];
        }
    }
}

// Renders the part of the block that lies between the channel's start and end clocks and ends the
// channel once it is done.
void Mixer::MixChannel(System& system, ChannelSlot& slot, float* target)
{
    // Leaving here keeps the read position where it is. The end clock is not looked at either, so
    // a paused channel does not end by it until it resumes.
    if (slot.paused)
        return;
    const uint64_t clock = system.m_DSPClock;
    const uint64_t blockEnd = clock + uint64_t(m_BlockLength);
    int begin = 0, end = m_BlockLength;
    if (slot.startClock > clock)
    {
        if (slot.startClock >= blockEnd)
            return;
        // With the clock at 10000 and a start at 10300, the channel begins at frame 300 of this
        // block.
        begin = int(slot.startClock - clock);
    }
    // An end that falls exactly on the block's edge counts as this block's, so the channel ends
    // now and not one block late.
    bool endsInBlock = slot.endClock != 0 && slot.endClock <= blockEnd;
    if (endsInBlock)
        end = slot.endClock > clock ? int(slot.endClock - clock) : 0;
    // The end is already past, or not after the start: the channel ends without a sample.
    if (end <= begin)
    {
        if (endsInBlock)
            system.EndChannel(slot);
        return;
    }
    const int frames = end - begin;
    const int sourceChannels = slot.sound ? slot.sound->m_Channels : m_Channels;
    // A unit played as the source never runs dry, so only the end clock ends its channel here.
    bool goesOn = true;
    if (slot.dsp)
    {
        // A unit that is inactive, bypassed or without a callback therefore plays silence, not the
        // last channel's samples.
        std::fill(m_Source.begin(), m_Source.begin() + size_t(frames) * sourceChannels, 0.0f);
        if (slot.dsp->m_Active && !slot.dsp->m_Bypass && slot.dsp->m_Description.read)
            slot.dsp->m_Description.read(slot.dsp, m_Zero.data(), m_Source.data(), unsigned(frames), sourceChannels,
                                         sourceChannels);
    }
    else
        goesOn = RenderSource(system, slot, frames, sourceChannels);

    // Mute only zeroes the gain; the source was rendered above, so its position moves on while
    // muted.
    const float gain = slot.mute ? 0.0f : slot.volume * DistanceGain(system, slot);
    // Pan lowers the far side and leaves the near one alone: 0.25 gives left 0.75 and right 1, and
    // -1 silences the right.
    const float left = gain * (slot.pan > 0.0f ? 1.0f - slot.pan : 1.0f);
    const float right = gain * (slot.pan < 0.0f ? 1.0f + slot.pan : 1.0f);
    // The reverb send follows the channel's own room level; -10000 (a source that bypasses reverb
    // zones) sends nothing.
    const float send = m_FeedReverbs ? MillibelsToGain(float(slot.reverb.room)) : 0.0f;
    float* targets[2] = {target, m_ReverbSend.data()};
    const float scales[2] = {1.0f, send};
    // The second pass writes the reverb send, scaled on top of the channel's gain and pan, and is
    // skipped when nothing is sent.
    for (int t = 0; t < (send > 0.0f ? 2 : 1); ++t)
        MixDown(m_Source.data(), frames, sourceChannels, targets[t] + size_t(begin) * m_Channels, scales[t] * gain,
                scales[t] * left, scales[t] * right);
    // Records the source as rendered, before volume, pan and distance.
    if (slot.history)
        slot.history->Append(m_Source.data(), frames, sourceChannels);
    // Ended only after mixing, so the last part of the sound is still heard.
    if (!goesOn || endsInBlock)
        system.EndChannel(slot);
}

// Delivers up to the asked number of source frames in play order and returns how many it got;
// fewer means the source has run out for now. The caller's buffer must hold the full request.
int Mixer::FetchSource(ChannelSlot& slot, int frames, int sourceChannels, float* out)
{
    int done = 0;
    // Carried frames were read from the source earlier, so they come before anything at nextFrame.
    if (slot.carryFrames > 0)
    {
        done = std::min(frames, slot.carryFrames);
        std::memcpy(out, slot.carry.data(), sizeof(float) * size_t(done) * sourceChannels);
        slot.carry.erase(slot.carry.begin(), slot.carry.begin() + size_t(done) * sourceChannels);
        slot.carryFrames -= done;
    }
    Sound& sound = *slot.sound;
    const bool loop = (slot.mode & kModeLoopNormal) != 0;
    if (sound.m_Stream)
    {
        int got = sound.ReadStreamFrames(frames - done, out + size_t(done) * sourceChannels, loop);
        slot.nextFrame += got;
        return done + got;
    }
    const int64_t length = int64_t(sound.m_LengthFrames);
    while (done < frames)
    {
        if (slot.nextFrame >= length)
        {
            // The length test matters for a looping sound with no frames, which would otherwise go
            // round forever.
            if (!loop || length == 0)
                break;
            slot.nextFrame = 0;
        }
        // Reads up to the end at most and lets the loop wrap: at frame 90 of 100, a looping
        // request for 25 reads 10, then 15 from the start.
        int n = int(std::min<int64_t>(frames - done, length - slot.nextFrame));
        sound.ReadSampleFrames(slot.nextFrame, n, out + size_t(done) * sourceChannels);
        slot.nextFrame += n;
        done += n;
    }
    return done;
}

// Resamples the sound into m_Source by linear interpolation and returns false once the source has
// no frame to go on with. The two held frames, the fraction and the carry take the position over
// to the next block.
bool Mixer::RenderSource(System& system, ChannelSlot& slot, int frames, int sourceChannels)
{
    // Source frames per output frame: a 22050 Hz channel on a 44100 Hz output steps by 0.5.
    const double step = slot.frequency / double(system.m_Rate);
    const size_t frameFloats = size_t(sourceChannels);
    if (!slot.primed)
    {
        float first[2 * kMaxSourceChannels] = {};
        int got = FetchSource(slot, 2, sourceChannels, first);
        std::memcpy(slot.held[0], first, sizeof(float) * frameFloats);
        std::memcpy(slot.held[1], first + frameFloats, sizeof(float) * frameFloats);
        // A sound shorter than two frames leaves zeros in the held frames; these flags tell such
        // padding from real silence.
        slot.heldReal[0] = got >= 1;
        slot.heldReal[1] = got >= 2;
        slot.fraction = 0.0;
        slot.primed = true;
    }
    // The frames the interpolation walks: the two held ones, then the source frames this block steps
    // over (fetched at once; any left over are carried), then silence.
    const int needed = int(std::floor(slot.fraction + step * frames)) + 1;
    const size_t walk = size_t(needed) + 4;
    m_Fetch.resize(walk * frameFloats);
    float* frameAt = m_Fetch.data();
    std::memcpy(frameAt, slot.held[0], sizeof(float) * frameFloats);
    std::memcpy(frameAt + frameFloats, slot.held[1], sizeof(float) * frameFloats);
    const int got = FetchSource(slot, needed, sourceChannels, frameAt + 2 * frameFloats);
    // Zeros after the last real frame let the interpolation slide from it to silence and keep old
    // buffer contents out.
    std::fill(frameAt + (2 + size_t(got)) * frameFloats, frameAt + walk * frameFloats, 0.0f);
    // The walk stops at the first frame the source did not deliver.
    const size_t firstSilent = !slot.heldReal[0] ? 0 : !slot.heldReal[1] ? 1 : 2 + size_t(got);
    auto delivered = [&](size_t index) { return index < 2 ? slot.heldReal[index] : index - 2 < size_t(got); };
    // The interpolation reads index + 1 as well, so the walk may not go past the last frame but
    // one.
    const size_t lastIndex = walk - 2;
    size_t index = 0;
    double fraction = slot.fraction;
    float* out = m_Source.data();
    int f = 0;
    if (step == 1.0 && fraction == 0.0)
    {
        // A clip at the output's rate and pitch 1 never leaves its frames: the same sum as below, with
        // t = 0 throughout, as one loop over the samples.
        f = int(std::min(size_t(frames), firstSilent));
        const size_t samples = size_t(f) * frameFloats;
        for (size_t i = 0; i < samples; ++i)
            out[i] = frameAt[i] + (frameAt[i + frameFloats] - frameAt[i]) * 0.0f;
        out += samples;
        index = std::min(size_t(f), lastIndex);
    }
    for (; f < frames && index < firstSilent; ++f, out += frameFloats)
    {
        const float t = float(fraction);
        const float* a = frameAt + index * frameFloats;
        const float* b = a + frameFloats;
        if (frameFloats == 1)
            out[0] = a[0] + (b[0] - a[0]) * t;
        else if (frameFloats == 2)
        {
            out[0] = a[0] + (b[0] - a[0]) * t;
            out[1] = a[1] + (b[1] - a[1]) * t;
        }
        else
            for (size_t c = 0; c < frameFloats; ++c)
                out[c] = a[c] + (b[c] - a[c]) * t;
        fraction += step;
        // A loop, since a step above 1 can pass several source frames for one output frame.
        while (fraction >= 1.0)
        {
            fraction -= 1.0;
            if (index < lastIndex)
                ++index;
        }
    }
    // Stopping early means the source ran out inside this block; the rest is filled with silence.
    const bool goesOn = f == frames;
    if (!goesOn)
        std::fill(out, m_Source.data() + size_t(frames) * frameFloats, 0.0f);
    slot.fraction = fraction;
    // Worked out before heldReal is overwritten below, because for the first two indices delivered
    // reads those very flags.
    const bool real[2] = {delivered(index), delivered(index + 1)};
    std::memcpy(slot.held[0], frameAt + index * frameFloats, sizeof(float) * frameFloats);
    std::memcpy(slot.held[1], frameAt + (index + 1) * frameFloats, sizeof(float) * frameFloats);
    slot.heldReal[0] = real[0];
    slot.heldReal[1] = real[1];
    const int taken = int(std::min(index, size_t(needed)));
    if (taken < got)
    {
        const float* rest = frameAt + (2 + size_t(taken)) * frameFloats;
        // Put in front, because the carry may still hold later frames that this block did not ask
        // for.
        slot.carry.insert(slot.carry.begin(), rest, rest + size_t(got - taken) * frameFloats);
        slot.carryFrames += got - taken;
    }
    // Also ends a sound whose last frame fell exactly at the end of the block, sparing it a silent
    // block.
    return goesOn && slot.heldReal[0];
}

// Moves a block's worth of captured input into each recording sound, at that sound's own rate.
void Mixer::Record(System& system)
{
    for (size_t driver = 0; driver < system.m_Recordings.size(); ++driver)
    {
        System::Recording& recording = system.m_Recordings[driver];
        Sound* sound = recording.sound;
        if (!sound)
            continue;
        // The fraction of a frame is kept for the next block: 1024 frames at 48000 Hz are 940.8 at
        // 44100 Hz, so 940 are read now and 941 next time.
        double owed = recording.pending + double(m_BlockLength) * sound->m_Frequency / system.m_Rate;
        int frames = int(owed);
        recording.pending = owed - frames;
        m_Fetch.resize(size_t(std::max(frames, 1)));
        int got = system.m_RecordDevice->Read(int(driver), m_Fetch.data(), frames);
        const int sampleBytes = FormatBytes(sound->m_Format);
        for (int i = 0; i < got; ++i)
        {
            // Checked before a frame is stored, so a recording that exactly fills its sound stops
            // when the next frame arrives. Without looping, the remaining frames of this read are
            // dropped.
            if (recording.position >= sound->m_LengthFrames)
            {
                if (!recording.loop)
                {
                    system.m_RecordDevice->Stop(int(driver));
                    recording.sound = nullptr;
                    break;
                }
                recording.position = 0;
            }
            uint8_t* frame = sound->m_Data + size_t(recording.position) * sound->BytesPerFrame();
            // One captured value per frame goes to every channel of the sound.
            for (int c = 0; c < sound->m_Channels; ++c)
                EncodeSample(m_Fetch[size_t(i)], frame + c * sampleBytes, sound->m_Format);
            ++recording.position;
        }
    }
}
} // namespace SoundKit
