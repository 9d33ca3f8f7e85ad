/*
 * Runs the sound system: its settings, its output device, the mixer thread and the lifetime of
 * what it owns. Create makes the devices, Init fixes the format and starts the thread, Close stops
 * it and drops channels and the master group, and Release deletes the rest. The mixer thread waits
 * for the device, mixes one block under m_Lock and submits it. The same lock guards the state
 * callers change, and it is not recursive. So whatever joins the thread or calls another locking
 * method must do so before taking it.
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

// Raw and out-of-range modes give 0, which OutputChannels replaces with stereo.
int SpeakerModeChannels(int speakerMode)
{
    // Surround mixes to the 5.1 layout with a silent low-frequency channel: the output has no 5.0 format.
    static const int kChannels[kSpeakerModeCount] = {0, 1, 2, 4, 6, 6, 8, 2};
    return speakerMode >= 0 && speakerMode < kSpeakerModeCount ? kChannels[speakerMode] : 0;
}

int FormatBytes(int format)
{
    // Indexed by the SoundFormat numbers, so the order must follow that enum. 24-bit samples are
    // packed in three bytes.
    static const int kBytes[] = {0, 1, 2, 3, 4, 4};
    return format >= 0 && format <= kFormatPCMFloat ? kBytes[format] : 0;
}

System::System() : m_Mixer(new Mixer()) {}

System::~System() = default;

Result System::Create(System** system)
{
    if (!system)
        return kErrInvalidParam;
    System* created = new System();
    // Both outputs exist from the start, so StartOutputLocked can fall back to the silent one
    // whenever the real one does not open.
    created->m_Output.reset(CreateDefaultOutput());
    created->m_NullOutput.reset(new NullOutput());
    created->m_RecordDevice.reset(CreateDefaultRecordDevice());
    *system = created;
    return kOK;
}

Result System::Release()
{
    // Called before locking, because Close takes the lock itself and waits for the mixer thread.
    Close();
    {
        Lock lock(m_Lock);
        for (Sound* sound : m_Sounds)
            delete sound;
        for (DSP* dsp : m_DSPs)
            delete dsp;
        ReleaseReverbsLocked();
        for (ChannelGroup* group : m_Groups)
            delete group;
        m_Sounds.clear();
        m_DSPs.clear();
        m_Groups.clear();
        m_FreeGroups.clear();
    }
    // The block above ends first so that the lock is let go before the mutex is destroyed with the
    // system.
    delete this;
    return kOK;
}

Result System::Close()
{
    // Must come before the lock: the mixer thread needs the lock to finish its block, so joining
    // it while holding the lock would deadlock.
    StopMixerThread();
    Lock lock(m_Lock);
    // Closing twice, or releasing after a close, does nothing more here.
    if (!m_Initialized)
        return kOK;
    for (size_t d = 0; d < m_Recordings.size(); ++d)
        if (m_Recordings[d].sound)
            m_RecordDevice->Stop(int(d));
    m_Recordings.clear();
    // Channels end while the master group still exists, because EndChannel lowers the playing
    // count of the slot's group.
    for (ChannelSlot& slot : m_Channels)
        if (slot.playing)
            EndChannel(slot);
    m_Channels.clear();
    // Other groups live on until Release, so those directly under the master are unhooked before
    // it is deleted. Groups deeper down keep their parents.
    for (ChannelGroup* group : m_Groups)
        if (group->m_Parent && group->m_Parent == m_Master)
        {
            group->m_Parent = nullptr;
            group->m_PrevSibling = group->m_NextSibling = nullptr;
        }
    if (m_Master)
    {
        // The master's DSP units are not deleted with it; they only lose their link to it.
        for (DSP* dsp : m_Master->m_DSPs)
            dsp->m_Group = nullptr;
        delete m_Master;
        m_Master = nullptr;
    }
    m_Initialized = false;
    return kOK;
}

int System::OutputChannels() const
{
    // An explicit channel count from SetSoftwareFormat wins over the speaker mode; a count of 0
    // leaves it to the mode.
    if (m_SoftwareOutputChannels > 0)
        return m_SoftwareOutputChannels;
    int channels = SpeakerModeChannels(m_SpeakerMode);
    return channels > 0 ? channels : 2;
}

Result System::Init(int maxChannels, int, const PlatformRecord& record)
{
    if (maxChannels < 1 || maxChannels > 4093)
        return kErrInvalidParam;
    Lock lock(m_Lock);
    if (m_Initialized)
        return kErrInitialized;
    m_PlatformRecord = record;
    m_Channels.clear();
    m_Channels.resize(size_t(maxChannels));
    m_Master = new ChannelGroup();
    m_Master->m_System = this;
    m_Master->m_Name = "master";
    m_Master->m_KeepsHistory = true;
    m_DSPClock = 0;
    m_ReportedDisconnect = false;
    // One entry per record driver, indexed by driver number; a negative count is taken as none.
    m_Recordings.assign(size_t(std::max(0, m_RecordDevice->GetDriverCount())), Recording());
    m_Initialized = true;
    return StartOutputLocked();
}

// The caller holds the lock. The mixer is prepared and given its device before the thread starts,
// because the thread fetches the device once at its start. Its first mix then waits until the
// caller lets go of the lock.
Result System::StartOutputLocked()
{
    OutputFormat format;
    format.rate = m_Rate;
    format.channels = OutputChannels();
    format.blockLength = int(m_BlockLength);
    format.blockCount = m_BlockCount;
    m_Mixer->Prepare(format.channels, int(m_BlockLength));
    // The silent output stands in when no sound was asked for or when no driver is listed.
    OutputDevice* device = m_NoSound || m_Output->GetDriverCount() == 0 ? m_NullOutput.get() : m_Output.get();
    if (device->Open(m_Driver, format, m_PlatformRecord) != kOK && device != m_NullOutput.get())
    {
        // A listed device that cannot be opened (no sound card behind it) still lets the game run, silently.
        device = m_NullOutput.get();
        device->Open(0, format, m_PlatformRecord);
    }
    m_Mixer->SetDevice(device);
    m_MixerThread = std::thread(&System::MixerThreadMain, this);
    return kOK;
}

void System::StopMixerThread()
{
    OutputDevice* device = m_Mixer->GetDevice();
    // No thread means nothing was started or it has been stopped already, so this can be called at
    // any time without the lock.
    if (!m_MixerThread.joinable())
        return;
    // The thread leaves its loop only when WaitForBlock answers false, so the interrupt comes
    // before the join. The device is closed last, since the thread uses it until it ends.
    device->Interrupt();
    m_MixerThread.join();
    device->Close();
}

const char* System::GetOutputName() const
{
    OutputDevice* device = m_Mixer->GetDevice();
    return device ? device->GetName() : "none";
}

void System::MixerThreadMain()
{
    OutputDevice* device = m_Mixer->GetDevice();
    // The lock covers the mixing alone; waiting for the device and submitting to it happen
    // outside, so they do not hold up callers. The block can be read unlocked because the mixer is
    // prepared again only after this thread has been joined, and its length cannot change while
    // the system is initialized.
    while (device->WaitForBlock())
    {
        {
            Lock lock(m_Lock);
            m_Mixer->MixBlock(*this);
        }
        device->SubmitBlock(m_Mixer->GetBlock(), int(m_BlockLength));
    }
}

Result System::Update()
{
    SystemCallback callback = nullptr;
    {
        Lock lock(m_Lock);
        if (!m_Initialized)
            return kErrUninitialized;
        OutputDevice* device = m_Mixer->GetDevice();
        // A lost device is reported once; Init and SetDriver arm the report again. The flag is set
        // even when no callback is installed.
        if (device && device->IsDisconnected() && !m_ReportedDisconnect)
        {
            m_ReportedDisconnect = true;
            callback = m_Callback;
        }
    }
    // Outside the lock: the callback may select another driver.
    if (callback)
        callback(this, kSystemCallbackDeviceListChanged, nullptr, nullptr);
    return kOK;
}

Result System::SetDebugLevel(int level)
{
    m_DebugLevel = level;
    return kOK;
}

Result System::SetOutput(int outputType)
{
    if (outputType != kOutputAutodetect && outputType != kOutputNoSound)
        return kErrInvalidParam;
    Lock lock(m_Lock);
    if (m_Initialized)
        return kErrInitialized;
    m_NoSound = outputType == kOutputNoSound;
    return kOK;
}

Result System::GetOutput(int* outputType)
{
    if (!outputType)
        return kErrInvalidParam;
    *outputType = m_NoSound ? kOutputNoSound : kOutputAutodetect;
    return kOK;
}

Result System::GetNumDrivers(int* count)
{
    if (!count)
        return kErrInvalidParam;
    Lock lock(m_Lock);
    *count = m_NoSound ? 0 : m_Output->GetDriverCount();
    return kOK;
}

Result System::GetDriver(int* driver)
{
    if (!driver)
        return kErrInvalidParam;
    *driver = m_Driver;
    return kOK;
}

Result System::SetDriver(int driver)
{
    int count = 0;
    // Before the lock below, because GetNumDrivers takes the same mutex.
    GetNumDrivers(&count);
    // With no drivers listed, any index from 0 up is accepted, and the silent output plays.
    if (driver < 0 || (driver >= count && count > 0))
        return kErrInvalidParam;
    // Noted before the stop, after which the thread is no longer joinable. If it was running, the
    // output restarts on the new driver and the channels stay as they are; otherwise the choice
    // waits for Init.
    bool running = m_MixerThread.joinable();
    StopMixerThread();
    Lock lock(m_Lock);
    m_Driver = driver;
    m_ReportedDisconnect = false;
    return running ? StartOutputLocked() : kOK;
}

Result System::GetDriverCaps(int driver, int* caps, int* speakerMode)
{
    Lock lock(m_Lock);
    OutputDriverInfo info;
    // Without a real device the answer is stereo and the default caps, whatever driver was asked
    // for.
    if (m_NoSound || m_Output->GetDriverCount() == 0)
        info.speakerMode = kSpeakerStereo;
    else if (!m_Output->GetDriverInfo(driver, info))
        return kErrInvalidParam;
    if (caps)
        *caps = info.caps;
    if (speakerMode)
        *speakerMode = info.speakerMode;
    return kOK;
}

Result System::SetSpeakerMode(int speakerMode)
{
    if (speakerMode < 0 || speakerMode >= kSpeakerModeCount)
        return kErrInvalidParam;
    Lock lock(m_Lock);
    if (m_Initialized)
        return kErrInitialized;
    OutputDriverInfo info;
    // The accepted modes are a bit mask by mode number: 5.1 is mode 5 and tests bit value 32. A
    // mask of 0 sets no limit, and neither does a driver that gives no information.
    if (!m_NoSound && m_Output->GetDriverInfo(m_Driver, info) && info.acceptedSpeakerModes != 0 &&
        !(info.acceptedSpeakerModes & (1 << speakerMode)))
        return kErrOutputFormat;
    m_SpeakerMode = speakerMode;
    return kOK;
}

Result System::GetSpeakerMode(int* speakerMode)
{
    if (!speakerMode)
        return kErrInvalidParam;
    Lock lock(m_Lock);
    *speakerMode = m_SpeakerMode;
    return kOK;
}

Result System::SetDSPBufferSize(unsigned int length, int count)
{
    if (length < 64 || length > 4096 || count < 2 || count > 16)
        return kErrInvalidParam;
    Lock lock(m_Lock);
    // Fixed once initialized, because the mixer and the device are set up with these sizes.
    if (m_Initialized)
        return kErrInitialized;
    m_BlockLength = length;
    m_BlockCount = count;
    return kOK;
}

Result System::GetDSPBufferSize(unsigned int* length, int* count)
{
    Lock lock(m_Lock);
    if (length)
        *length = m_BlockLength;
    if (count)
        *count = m_BlockCount;
    return kOK;
}

Result System::SetSoftwareFormat(int rate, int format, int outputChannels, int maxInputChannels, int resampler)
{
    if (rate < 8000 || rate > 192000 || format < kFormatPCM8 || format > kFormatPCMFloat || outputChannels < 0 ||
        outputChannels > 8 || maxInputChannels < 1 || maxInputChannels > 16 || resampler < kResamplerNoInterp ||
        resampler > kResamplerLinear)
        return kErrInvalidParam;
    Lock lock(m_Lock);
    if (m_Initialized)
        return kErrInitialized;
    m_Rate = rate;
    m_Format = format;
    m_SoftwareOutputChannels = outputChannels;
    m_MaxInputChannels = maxInputChannels;
    m_Resampler = resampler;
    return kOK;
}

Result System::GetSoftwareFormat(int* rate, int* format, int* outputChannels, int* maxInputChannels, int* resampler,
                                 int* bits)
{
    Lock lock(m_Lock);
    if (rate)
        *rate = m_Rate;
    if (format)
        *format = m_Format;
    if (outputChannels)
        *outputChannels = m_SoftwareOutputChannels;
    if (maxInputChannels)
        *maxInputChannels = m_MaxInputChannels;
    if (resampler)
        *resampler = m_Resampler;
    if (bits)
        *bits = FormatBytes(m_Format) * 8;
    return kOK;
}

Result System::SetStreamBufferSize(unsigned int size, int unit)
{
    if (size == 0 || unit != kTimeUnitPCMBytes)
        return kErrInvalidParam;
    Lock lock(m_Lock);
    m_StreamBufferBytes = size;
    return kOK;
}

Result System::SetCallback(SystemCallback callback)
{
    Lock lock(m_Lock);
    m_Callback = callback;
    return kOK;
}

Result System::Set3DRolloffCallback(RolloffCallback callback)
{
    Lock lock(m_Lock);
    m_Rolloff = callback;
    return kOK;
}

Result System::Set3DSettings(float dopplerScale, float distanceFactor, float rolloffScale)
{
    // The negated comparisons refuse NaN, and isfinite refuses infinity. The distance factor must
    // be above zero; the two scales may be zero, which is a valid setting.
    if (!(dopplerScale >= 0.0f) || !(distanceFactor > 0.0f) || !(rolloffScale >= 0.0f) ||
        !std::isfinite(dopplerScale) || !std::isfinite(distanceFactor) || !std::isfinite(rolloffScale))
        return kErrInvalidParam;
    Lock lock(m_Lock);
    m_DopplerScale = dopplerScale;
    m_DistanceFactor = distanceFactor;
    m_RolloffScale = rolloffScale;
    return kOK;
}

Result System::Get3DSettings(float* dopplerScale, float* distanceFactor, float* rolloffScale)
{
    Lock lock(m_Lock);
    if (dopplerScale)
        *dopplerScale = m_DopplerScale;
    if (distanceFactor)
        *distanceFactor = m_DistanceFactor;
    if (rolloffScale)
        *rolloffScale = m_RolloffScale;
    return kOK;
}

Result System::Set3DListenerAttributes(int listener, const Vector3* position, const Vector3* velocity,
                                       const Vector3* forward, const Vector3* up)
{
    // There is one listener, number 0. A null vector leaves that attribute as it was.
    if (listener != 0)
        return kErrInvalidParam;
    Lock lock(m_Lock);
    if (position)
        m_ListenerPosition = *position;
    if (velocity)
        m_ListenerVelocity = *velocity;
    if (forward)
        m_ListenerForward = *forward;
    if (up)
        m_ListenerUp = *up;
    return kOK;
}

Result System::Get3DListenerAttributes(int listener, Vector3* position, Vector3* velocity, Vector3* forward,
                                       Vector3* up)
{
    if (listener != 0)
        return kErrInvalidParam;
    Lock lock(m_Lock);
    if (position)
        *position = m_ListenerPosition;
    if (velocity)
        *velocity = m_ListenerVelocity;
    if (forward)
        *forward = m_ListenerForward;
    if (up)
        *up = m_ListenerUp;
    return kOK;
}

Result System::GetDSPClock(uint64_t* clock)
{
    if (!clock)
        return kErrInvalidParam;
    Lock lock(m_Lock);
    *clock = m_DSPClock;
    return kOK;
}

// Frees a slot for reuse; the caller holds the lock, and the slot must be an element of m_Channels
// because its index comes from its address.
void System::EndChannel(ChannelSlot& slot)
{
    // A second play may already have moved the stream to another channel. The link is cleared only
    // if it still names this slot, so ending the old channel does not undo the new one's claim.
    if (slot.sound && slot.sound->m_Stream && slot.sound->m_StreamChannel == int(&slot - m_Channels.data()))
        slot.sound->m_StreamChannel = -1;
    // Tested before `playing` is cleared, so ending a slot twice lowers the group's count once.
    if (slot.playing && slot.group)
        --slot.group->m_PlayingChannels;
    slot.playing = false;
    // The serial moves on with each ending, so a number noted while the slot was playing no longer
    // matches it.
    ++slot.serial;
    slot.sound = nullptr;
    slot.dsp = nullptr;
    slot.history.reset();
    slot.carry.clear();
    slot.carryFrames = 0;
}

} // namespace SoundKit
