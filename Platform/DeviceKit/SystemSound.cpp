#include "Platform/DeviceKit/SystemSound.h"

#include <map>
#include <mutex>

namespace
{
std::mutex s_Mutex;
std::map<uint32_t, int> s_PlayCounts;
} // namespace

void PlaySystemSound(uint32_t soundId)
{
    std::lock_guard<std::mutex> lock(s_Mutex);
    ++s_PlayCounts[soundId];
}

int GetSystemSoundPlayCount(uint32_t soundId)
{
    std::lock_guard<std::mutex> lock(s_Mutex);
    auto found = s_PlayCounts.find(soundId);
    return found == s_PlayCounts.end() ? 0 : found->second;
}

void ResetSystemSounds()
{
    std::lock_guard<std::mutex> lock(s_Mutex);
    s_PlayCounts.clear();
}
