/*
 * Makes and releases the system's channel groups, sounds and DSP units, and starts sounds or units
 * on channel slots. What is made goes into the system's sets, and the release and play calls look
 * a pointer up there before following it. Shared state changes under m_Lock, so a release can take
 * an object out of slots, groups and recordings before the mixer runs again. A started channel is
 * handed out as slot index plus serial, which ResolveChannel turns back into the slot.
 */
#include "Platform/SoundKit/System.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Platform/SoundKit/ChannelGroup.h"
#include "Platform/SoundKit/ChannelSlot.h"
#include "Platform/SoundKit/CompressedAudioData.h"
#include "Platform/SoundKit/DSP.h"
#include "Platform/SoundKit/EffectUnit.h"
#include "Platform/SoundKit/Mixer.h"
#include "Platform/SoundKit/NullOutput.h"
#include "Platform/SoundKit/Sound.h"
#include "Platform/SoundKit/SoundKitMemory.h"
#include "Platform/SoundKit/WavData.h"

namespace SoundKit
{
typedef std::lock_guard<std::mutex> Lock;

Result System::GetMasterChannelGroup(ChannelGroup** group)
{
    if (!group)
        return kErrInvalidParam;
    Lock lock(m_Lock);
    if (!m_Master)
        return kErrUninitialized;
    *group = m_Master;
    return kOK;
}

// Reuses a released group before making a new one. A group stays in m_Groups through release and
// reuse, so a reused one needs only m_Live, its name and its parent set; ReleaseChannelGroup has
// reset the rest.
Result System::CreateChannelGroup(const char* name, ChannelGroup** group)
{
    if (!group)
        return kErrInvalidParam;
    Lock lock(m_Lock);
    if (!m_Initialized)
        return kErrUninitialized;
    ChannelGroup* created = nullptr;
    if (m_FreeGroups.empty())
    {
        created = new ChannelGroup();
        created->m_System = this;
        m_Groups.insert(created);
    }
    else
    {
        created = m_FreeGroups.back();
        m_FreeGroups.pop_back();
        created->m_Live = true;
    }
    created->m_Name = name ? name : "";
    m_Master->AppendChild(created);
    *group = created;
    return kOK;
}

// Looks the pointer up before reading m_Live, so a pointer the system never made is not followed.
// The master is not in m_Groups; callers compare with m_Master themselves.
bool System::IsLiveGroup(ChannelGroup* group) const
{
    return group && m_Groups.count(group) && group->m_Live;
}

// Nothing under the group ends with it: child groups and playing channels move to the master, and
// DSP units are detached but stay in the system's m_DSPs.
Result System::ReleaseChannelGroup(ChannelGroup* group)
{
    Lock lock(m_Lock);
    if (group == m_Master || !IsLiveGroup(group))
        return kErrInvalidParam;
    while (ChannelGroup* child = group->m_FirstChild)
    {
        child->Unlink();
        if (m_Master)
            m_Master->AppendChild(child);
    }
    // The count spares a walk over the slots when nothing plays here. With 2 channels here and 3
    // in the master, the master ends at 5.
    if (group->m_PlayingChannels > 0)
        for (ChannelSlot& slot : m_Channels)
            if (slot.playing && slot.group == group)
            {
                slot.group = m_Master;
                ++m_Master->m_PlayingChannels;
            }
    group->m_PlayingChannels = 0;
    for (DSP* dsp : group->m_DSPs)
        dsp->m_Group = nullptr;
    group->m_DSPs.clear();
    group->Unlink();
    // Back to a new group's state for its next use.
    group->m_Live = false;
    group->m_Volume = 1.0f;
    if (group->m_KeepsHistory)
    {
        group->m_KeepsHistory = false;
        group->m_History = SignalHistory();
    }
    m_FreeGroups.push_back(group);
    return kOK;
}

Result System::CreateSound(const char* nameOrData, uint32_t mode, const CreateSoundInfo* info, Sound** sound)
{
    return MakeSound(nameOrData, mode, info, (mode & kModeStream) != 0, sound);
}

Result System::CreateStream(const char* nameOrData, uint32_t mode, const CreateSoundInfo* info, Sound** sound)
{
    return MakeSound(nameOrData, mode | kModeStream, info, true, sound);
}

// Builds the sound before taking the lock, so file reading and decoding don't hold up the mixer.
// The unique_ptr owns it until then, so an error return deletes it and leaves *out null.
Result System::MakeSound(const char* nameOrData, uint32_t mode, const CreateSoundInfo* info, bool stream, Sound** out)
{
    if (!out)
        return kErrInvalidParam;
    *out = nullptr;
    std::unique_ptr<Sound> sound(new Sound());
    sound->m_System = this;
    sound->m_Mode = mode;
    if (!(mode & (kModeLoopNormal | kModeLoopOff)))
        sound->m_Mode |= kModeLoopOff;
    if (!(mode & (kMode2D | kMode3D)))
        sound->m_Mode |= kMode2D;
    if (mode & kModeUserData)
    {
        if (!info || info->numChannels < 1 || info->numChannels > 8 || info->defaultFrequency < 1 ||
            FormatBytes(info->format) == 0 || info->length == 0)
            return kErrInvalidParam;
        sound->m_Type = kSoundTypeUser;
        sound->m_Format = info->format;
        sound->m_Channels = info->numChannels;
        sound->m_Frequency = float(info->defaultFrequency);
        // info->length is in bytes, and a trailing part of a frame is dropped: 176400 bytes of
        // PCM16 stereo, at 4 bytes a frame, are 44100 frames.
        sound->m_LengthFrames = info->length / unsigned(sound->BytesPerFrame());
        sound->m_Read = info->pcmReadCallback;
        sound->m_SetPosition = info->pcmSetPositionCallback;
        sound->m_UserData = info->userData;
        // A stream needs a callback to feed it; without one the request becomes a full-length
        // sample of zeros.
        sound->m_Stream = stream && sound->m_Read;
        if (sound->m_LengthFrames == 0)
            return kErrInvalidParam;
        // A stream allocates only a decode buffer: 44100 frames with decodeBufferSize 0 take 4096
        // frames, while a 1000-frame stream takes 1000.
        unsigned int frames = sound->m_LengthFrames;
        if (sound->m_Stream)
            frames = std::min(frames, info->decodeBufferSize ? info->decodeBufferSize : 4096u);
        // Multiplied in 64 bits so that the product can't wrap before the limit is tested.
        uint64_t bytes = uint64_t(frames) * unsigned(sound->BytesPerFrame());
        if (bytes > 0x7fffffffu)
            return kErrMemory;
        sound->m_DataBytes = unsigned(bytes);
        sound->m_Data = static_cast<uint8_t*>(
            KitAllocate(sound->m_DataBytes, sound->m_Stream ? kMemoryStreamDecode : kMemorySampleData));
        if (!sound->m_Data)
            return kErrMemory;
        std::memset(sound->m_Data, 0, sound->m_DataBytes);
        if (!sound->m_Stream && sound->m_Read && !sound->ReadFromCallback(sound->m_Data, sound->m_DataBytes))
            return kErrFileBad;
    }
    else
    {
        std::vector<uint8_t> bytes;
        if (mode & (kModeMemory | kModeMemoryPoint))
        {
            if (!nameOrData || !info || info->length == 0)
                return kErrInvalidParam;
            // Both memory modes copy the caller's bytes, so the sound doesn't depend on that
            // buffer after the call.
            bytes.assign(reinterpret_cast<const uint8_t*>(nameOrData),
                         reinterpret_cast<const uint8_t*>(nameOrData) + info->length);
        }
        else
        {
            if (!nameOrData)
                return kErrInvalidParam;
            Result read = ReadSoundFile(nameOrData, info, bytes);
            if (read != kOK)
                return read;
        }
        WavData wav;
        if (mode & kModeRaw)
        {
            if (!info || info->numChannels < 1 || info->numChannels > 8 || info->defaultFrequency < 1 ||
                FormatBytes(info->format) == 0)
                return kErrInvalidParam;
            wav.format = info->format;
            wav.channels = info->numChannels;
            wav.frequency = info->defaultFrequency;
            wav.dataOffset = 0;
            wav.dataBytes = unsigned(bytes.size());
            sound->m_Type = kSoundTypeRaw;
        }
        else
        {
            Result parsed = DecodeSoundFile(bytes, wav, sound->m_Type);
            if (parsed != kOK)
                return parsed;
        }
        sound->m_Format = wav.format;
        sound->m_Channels = wav.channels;
        sound->m_Frequency = float(wav.frequency);
        // Rounds down to whole frames: 1003 bytes at 4 bytes a frame give 250 frames and 1000
        // bytes to copy.
        sound->m_LengthFrames = wav.dataBytes / unsigned(sound->BytesPerFrame());
        sound->m_DataBytes = sound->m_LengthFrames * unsigned(sound->BytesPerFrame());
        // An empty sound still asks for one byte, so a null m_Data means that the allocation
        // failed.
        sound->m_Data =
            static_cast<uint8_t*>(KitAllocate(sound->m_DataBytes ? sound->m_DataBytes : 1, kMemorySampleData));
        if (!sound->m_Data)
            return kErrMemory;
        if (sound->m_DataBytes)
            std::memcpy(sound->m_Data, bytes.data() + wav.dataOffset, sound->m_DataBytes);
        // A name handed to user file callbacks is theirs to read, not text.
        if (!(mode & (kModeMemory | kModeMemoryPoint)) && !(info && info->file.open))
            sound->m_Name = nameOrData;
    }
    Lock lock(m_Lock);
    *out = sound.release();
    m_Sounds.insert(*out);
    return kOK;
}

// Slots and recordings hold plain pointers to the sound, so its channels end and its recordings
// stop before the delete, all under one hold of the lock.
Result System::ReleaseSound(Sound* sound)
{
    Lock lock(m_Lock);
    if (!sound || !m_Sounds.count(sound))
        return kErrInvalidParam;
    for (ChannelSlot& slot : m_Channels)
        if (slot.playing && slot.sound == sound)
            EndChannel(slot);
    for (size_t d = 0; d < m_Recordings.size(); ++d)
        if (m_Recordings[d].sound == sound)
        {
            m_RecordDevice->Stop(int(d));
            m_Recordings[d] = Recording();
        }
    m_Sounds.erase(sound);
    delete sound;
    return kOK;
}

Result System::CreateDSP(const DSPDescription& description, DSP** dsp)
{
    if (!dsp || !description.read)
        return kErrInvalidParam;
    Lock lock(m_Lock);
    DSP* created = new DSP();
    created->m_System = this;
    created->m_Description = description;
    created->m_UserData = description.userData;
    m_DSPs.insert(created);
    *dsp = created;
    return kOK;
}

Result System::CreateDSPByType(int type, DSP** dsp)
{
    if (!dsp || type <= 0 || type >= 65536)
        return kErrInvalidParam;
    Lock lock(m_Lock);
    DSP* created = new DSP();
    created->m_System = this;
    created->m_Type = type;
    created->m_Effect = EffectUnit::Create(type);
    if (created->m_Effect)
        created->m_Effect->PrepareFor(OutputChannels(), m_Rate);
    m_DSPs.insert(created);
    *dsp = created;
    return kOK;
}

Result System::ReleaseDSP(DSP* dsp)
{
    Lock lock(m_Lock);
    if (!dsp || !m_DSPs.count(dsp))
        return kErrInvalidParam;
    // The group and the slots point at the unit, so both let go before the delete. m_Group is null
    // if the group was released first.
    if (dsp->m_Group)
        dsp->m_Group->DetachDSP(dsp);
    for (ChannelSlot& slot : m_Channels)
        if (slot.playing && slot.dsp == dsp)
            EndChannel(slot);
    m_DSPs.erase(dsp);
    delete dsp;
    return kOK;
}

Result System::PlaySound(Sound* sound, ChannelGroup* group, bool paused, Channel* channel)
{
    return StartChannel(sound, nullptr, group, paused, channel);
}

Result System::PlayDSP(DSP* dsp, ChannelGroup* group, bool paused, Channel* channel)
{
    return StartChannel(nullptr, dsp, group, paused, channel);
}

// Serves PlaySound and PlayDSP, which each pass null for the other source; a null argument to
// either leaves no source and is refused. The handle is emptied first, so a failed call leaves no
// old channel in it.
Result System::StartChannel(Sound* sound, DSP* dsp, ChannelGroup* group, bool paused, Channel* channel)
{
    if (!channel)
        return kErrInvalidParam;
    *channel = Channel();
    Lock lock(m_Lock);
    if (!m_Initialized)
        return kErrUninitialized;
    if ((sound && !m_Sounds.count(sound)) || (dsp && !m_DSPs.count(dsp)) || (!sound && !dsp) ||
        (group && group != m_Master && !IsLiveGroup(group)))
        return kErrInvalidParam;
    // A stream plays on one channel at a time, the one in m_StreamChannel, so a second play ends
    // the first. This comes before the search so that the slot given up can be found.
    if (sound && sound->m_Stream && sound->m_StreamChannel >= 0)
        EndChannel(m_Channels[size_t(sound->m_StreamChannel)]);
    int index = -1;
    // Takes the lowest free slot: with 0 and 1 playing and 2 free, index becomes 2. When all are
    // busy the call fails and no playing channel is pushed out.
    for (size_t i = 0; i < m_Channels.size() && index < 0; ++i)
        if (!m_Channels[i].playing)
            index = int(i);
    if (index < 0)
        return kErrChannelAlloc;
    ChannelSlot& slot = m_Channels[size_t(index)];
    // The serial outlives the reset: back at its default, it could match a handle from an earlier
    // use of the slot.
    uint32_t serial = slot.serial;
    slot = ChannelSlot();
    slot.serial = serial;
    slot.playing = true;
    slot.sound = sound;
    slot.dsp = dsp;
    slot.group = group ? group : m_Master;
    // ReleaseChannelGroup skips its slot scan at 0, so a channel left out of this count would go
    // on pointing at a released group.
    ++slot.group->m_PlayingChannels;
    slot.paused = paused;
    slot.frequency = sound ? sound->m_Frequency : float(m_Rate);
    slot.priority = sound ? sound->m_Priority : 128;
    slot.mode = sound ? sound->m_Mode : kMode2D;
    if (sound && sound->m_Stream)
    {
        sound->m_StreamChannel = index;
        sound->SeekStream(0);
    }
    *channel = Channel(this, index, serial);
    return kOK;
}

// A handle resolves only while its slot plays and the serials agree: index 2 with serial 7 gives
// null once slot 2 has serial 8. No lock is taken here, so the caller must hold m_Lock while it
// uses the pointer.
ChannelSlot* System::ResolveChannel(int index, uint32_t serial)
{
    if (index < 0 || size_t(index) >= m_Channels.size())
        return nullptr;
    ChannelSlot& slot = m_Channels[size_t(index)];
    return slot.playing && slot.serial == serial ? &slot : nullptr;
}

} // namespace SoundKit
