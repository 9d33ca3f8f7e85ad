/*
 * Starts, stops and reports recordings into sounds, and reads the spectrum and wave data of the
 * master mix. Each record driver has one entry in m_Recordings, and a non-null sound in it marks
 * the driver as recording. RecordStart sets the entry up and the query calls read it, all under
 * m_Lock; the position is not advanced here.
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

Result System::GetRecordNumDrivers(int* count)
{
    if (!count)
        return kErrInvalidParam;
    Lock lock(m_Lock);
    *count = m_RecordDevice->GetDriverCount();
    return kOK;
}

Result System::GetRecordDriverInfo(int driver, char* name, int nameLength)
{
    Lock lock(m_Lock);
    RecordDriverInfo info;
    if (!m_RecordDevice->GetDriverInfo(driver, info))
        return kErrInvalidParam;
    if (name && nameLength > 0)
    {
        // Leaves room for the terminator: a nameLength of 8 cuts "Microphone" to "Microph" plus
        // the null. The test above keeps nameLength - 1 from going negative, which would turn into
        // a huge size_t.
        size_t length = std::min(info.name.size(), size_t(nameLength - 1));
        std::memcpy(name, info.name.data(), length);
        name[length] = '\0';
    }
    return kOK;
}

Result System::GetRecordDriverCaps(int driver, int* caps, int* minFrequency, int* maxFrequency)
{
    Lock lock(m_Lock);
    RecordDriverInfo info;
    if (!m_RecordDevice->GetDriverInfo(driver, info))
        return kErrInvalidParam;
    if (caps)
        *caps = info.caps;
    if (minFrequency)
        *minFrequency = info.minFrequency;
    if (maxFrequency)
        *maxFrequency = info.maxFrequency;
    return kOK;
}

Result System::RecordStart(int driver, Sound* sound, bool loop)
{
    Lock lock(m_Lock);
    if (!m_Initialized)
        return kErrUninitialized;
    // The target must be a registered sample with its data in memory; a stream is refused, as it
    // holds only a decode buffer.
    if (driver < 0 || size_t(driver) >= m_Recordings.size() || !sound || !m_Sounds.count(sound) || sound->m_Stream ||
        !sound->m_Data)
        return kErrInvalidParam;
    // The device starts before the entry is touched, so a failure leaves the entry as it was.
    Result started = m_RecordDevice->Start(driver, int(sound->m_Frequency));
    if (started != kOK)
        return started;
    Recording& recording = m_Recordings[size_t(driver)];
    // Clears the position and the owed fraction of a frame left by an earlier recording on this
    // driver.
    recording = Recording();
    recording.sound = sound;
    recording.loop = loop;
    return kOK;
}

Result System::RecordStop(int driver)
{
    Lock lock(m_Lock);
    if (driver < 0 || size_t(driver) >= m_Recordings.size())
        return kErrInvalidParam;
    if (m_Recordings[size_t(driver)].sound)
        m_RecordDevice->Stop(driver);
    // Only the sound is cleared, so GetRecordPosition still gives the final position after a stop,
    // until the next RecordStart or a reset by ReleaseSound.
    m_Recordings[size_t(driver)].sound = nullptr;
    return kOK;
}

Result System::IsRecording(int driver, bool* recording)
{
    if (!recording)
        return kErrInvalidParam;
    Lock lock(m_Lock);
    if (driver < 0 || size_t(driver) >= m_Recordings.size())
        return kErrInvalidParam;
    *recording = m_Recordings[size_t(driver)].sound != nullptr;
    return kOK;
}

Result System::GetRecordPosition(int driver, unsigned int* position)
{
    if (!position)
        return kErrInvalidParam;
    Lock lock(m_Lock);
    if (driver < 0 || size_t(driver) >= m_Recordings.size())
        return kErrInvalidParam;
    *position = m_Recordings[size_t(driver)].position;
    return kOK;
}

Result System::GetSpectrum(float* out, int count, int channelOffset, int windowType)
{
    Lock lock(m_Lock);
    if (!m_Master)
        return kErrUninitialized;
    // The history belongs to the master group, so this analyses the whole mix; arguments that the
    // history refuses come back as kErrInvalidParam.
    return m_Master->m_History.GetSpectrum(out, count, channelOffset, windowType) ? kOK : kErrInvalidParam;
}

Result System::GetWaveData(float* out, int count, int channelOffset)
{
    Lock lock(m_Lock);
    if (!m_Master)
        return kErrUninitialized;
    return m_Master->m_History.GetWaveData(out, count, channelOffset) ? kOK : kErrInvalidParam;
}
} // namespace SoundKit
