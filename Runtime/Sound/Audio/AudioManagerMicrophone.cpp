// The audio manager's microphone: listing record drivers under unique names and recording into
// user sounds. Everything asks for the user's microphone grant first.
#include <cstdint>

#include "Platform/SoundKit/Sound.h"
#include "Platform/SoundKit/SoundKitErrors.h"
#include "Platform/SoundKit/System.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Utility/UserAuthorizationManager.h"
#include "Runtime/Sound/Audio/AudioManager.h"

namespace
{
bool MicrophoneGranted()
{
    return GetUserAuthorizationManager().HasAuthorization(kUserAuthorizationMicrophone);
}

// Longest device name kept, in bytes; the buffer that receives it adds one more for the
// terminator.
const int kMaxDeviceNameLength = 255;
} // namespace

// Only logs: unlike CheckKitResult, the kept last error text and code stay as they were.
void AudioManager::ReportMicrophoneError(const char* message, int result)
{
    NORVO_ERROR(Format("%s. result=%d (%s)", message, result, SoundKit::ErrorString(result)));
}

// Rebuilds the name map on each call, so the IDs that GetMicrophoneDeviceID answers are those of
// the latest listing. Without a kit or a grant the list is empty, and the map keeps what an
// earlier listing stored.
std::vector<std::string> AudioManager::GetMicrophoneDevices()
{
    std::vector<std::string> names;
    if (!m_System || !MicrophoneGranted())
        return names;
    m_MicrophoneDevices.clear();
    int count = 0;
    m_System->GetRecordNumDrivers(&count);
    for (int driver = 0; driver < count; ++driver)
    {
        char reported[kMaxDeviceNameLength + 1] = {};
        m_System->GetRecordDriverInfo(driver, reported, sizeof(reported));
        std::string name = reported;
        // The counter is appended to the reported name, not to the last attempt, so suffixes don't
        // pile up: three drivers that all report "Mic" are listed as "Mic", "Mic 1" and "Mic 2".
        for (int counter = 1; m_MicrophoneDevices.count(name); ++counter)
            name = Format("%s %i", reported, counter);
        names.push_back(name);
        m_MicrophoneDevices[name] = driver;
    }
    return names;
}

// Lists the devices first when no listing has filled the map yet. If that leaves it empty, the
// answer is 0, the same as for an unknown name.
int AudioManager::GetMicrophoneDeviceID(const std::string& name)
{
    if (m_MicrophoneDevices.empty())
        GetMicrophoneDevices();
    auto found = m_MicrophoneDevices.find(name);
    return found == m_MicrophoneDevices.end() ? 0 : found->second;
}

// Takes the first format the driver offers in a fixed order, 16-bit first, then 8, 24, 32 and
// float. A driver with 8-bit and 24-bit therefore records in 8-bit; one that reports none of them
// is given 16-bit.
int AudioManager::RecordFormat(int caps) const
{
    if (caps & SoundKit::kCapsOutputFormatPCM16)
        return SoundKit::kFormatPCM16;
    if (caps & SoundKit::kCapsOutputFormatPCM8)
        return SoundKit::kFormatPCM8;
    if (caps & SoundKit::kCapsOutputFormatPCM24)
        return SoundKit::kFormatPCM24;
    if (caps & SoundKit::kCapsOutputFormatPCM32)
        return SoundKit::kFormatPCM32;
    if (caps & SoundKit::kCapsOutputFormatPCMFloat)
        return SoundKit::kFormatPCMFloat;
    return SoundKit::kFormatPCM16;
}

// Checks the arguments, asks for the driver's caps and creates the new sound before touching a
// recording already running on the driver, so a refusal up to that point leaves the old one going.
SoundKit::Sound* AudioManager::StartRecord(int driver, bool loop, int lengthSeconds, int frequency)
{
    if (!m_System || !MicrophoneGranted())
        return nullptr;
    if (lengthSeconds < 1)
    {
        NORVO_ERROR("Length of the recording must be greater than zero (0)");
        return nullptr;
    }
    if (frequency < 1)
    {
        NORVO_ERROR("Frequency must be greater than zero (0)");
        return nullptr;
    }
    int caps = 0, minFrequency = 0, maxFrequency = 0;
    SoundKit::Result result = m_System->GetRecordDriverCaps(driver, &caps, &minFrequency, &maxFrequency);
    if (result != SoundKit::kOK)
    {
        ReportMicrophoneError("Failed to get record driver caps", result);
        return nullptr;
    }
    SoundKit::CreateSoundInfo info;
    info.numChannels = 1;
    info.defaultFrequency = frequency;
    info.format = RecordFormat(caps);
    // Seconds x frequency x bytes overflows 32 bits for long recordings; such a length is refused.
    int64_t bytes = int64_t(lengthSeconds) * frequency * SoundKit::FormatBytes(info.format);
    // With 16-bit mono at 44100 Hz a second takes 88200 bytes, so 24347 seconds still fit and
    // 24348 are refused.
    if (bytes > INT32_MAX)
    {
        NORVO_ERROR(Format("A recording of %d seconds at %d Hz is too long (%lld bytes)", lengthSeconds, frequency,
                           static_cast<long long>(bytes)));
        return nullptr;
    }
    info.length = unsigned(bytes);
    SoundKit::Sound* sound = nullptr;
    result = m_System->CreateSound(nullptr, SoundKit::kMode2D | SoundKit::kModeSoftware | SoundKit::kModeUserData,
                                   &info, &sound);
    if (result != SoundKit::kOK)
    {
        ReportMicrophoneError("Failed to create sound clip for recording", result);
        return nullptr;
    }
    // The old recording must end here, before the map entry is overwritten below, or its sound
    // would lose its owner without being released.
    EndRecord(driver);
    result = m_System->RecordStart(driver, sound, loop);
    if (result != SoundKit::kOK)
    {
        // The sound isn't in m_Recordings yet, so nothing else would release it.
        sound->Release();
        ReportMicrophoneError("Starting Microphone failed", result);
        return nullptr;
    }
    m_Recordings[driver] = sound;
    return sound;
}

// Stops the driver before releasing the sound it records into. A recording handed to a clip has no
// map entry, so its sound survives. True means that the kit was there, not that a recording was
// running.
bool AudioManager::EndRecord(int driver)
{
    if (!m_System)
        return false;
    m_System->RecordStop(driver);
    auto found = m_Recordings.find(driver);
    if (found != m_Recordings.end())
    {
        found->second->Release();
        m_Recordings.erase(found);
    }
    return true;
}

// Each EndRecord erases the entry it was given, which is what ends the loop, so the kit's system
// must still exist. Recordings handed to clips are no longer in the map and are not stopped here.
void AudioManager::EndAllRecordings()
{
    while (!m_Recordings.empty())
        EndRecord(m_Recordings.begin()->first);
}

bool AudioManager::IsRecording(int driver)
{
    bool recording = false;
    return m_System && m_System->IsRecording(driver, &recording) == SoundKit::kOK && recording;
}

unsigned int AudioManager::GetRecordPosition(int driver)
{
    unsigned int position = 0;
    if (m_System)
        m_System->GetRecordPosition(driver, &position);
    return position;
}

// Without a kit it returns false silently and leaves both outputs untouched; a kit failure is
// logged as well.
bool AudioManager::GetDeviceCaps(int driver, int& minFrequency, int& maxFrequency)
{
    if (!m_System)
        return false;
    SoundKit::Result result = m_System->GetRecordDriverCaps(driver, nullptr, &minFrequency, &maxFrequency);
    if (result != SoundKit::kOK)
    {
        ReportMicrophoneError("Failed to get record driver caps", result);
        return false;
    }
    return true;
}
