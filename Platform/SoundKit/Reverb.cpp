#include "Platform/SoundKit/Reverb.h"

#include <cmath>
#include <mutex>

#include "Platform/SoundKit/System.h"

namespace SoundKit
{
namespace
{
ReverbSettings SettingsOf(const ReverbProperties& p)
{
    ReverbSettings settings;
    settings.room = float(p.room);
    settings.roomHF = float(p.roomHF);
    settings.roomLF = float(p.roomLF);
    settings.decayTime = p.decayTime;
    settings.decayHFRatio = p.decayHFRatio;
    settings.reflections = float(p.reflections);
    settings.reflectionsDelay = p.reflectionsDelay;
    settings.reverb = float(p.reverb);
    settings.reverbDelay = p.reverbDelay;
    settings.hfReference = p.hfReference;
    settings.lfReference = p.lfReference;
    settings.diffusion = p.diffusion;
    settings.density = p.density;
    return settings;
}
} // namespace

Result Reverb::Release()
{
    return m_System->ReleaseReverb(this);
}

Result Reverb::SetActive(bool active)
{
    std::lock_guard<std::mutex> lock(m_System->GetLock());
    m_Active = active;
    return kOK;
}

Result Reverb::GetActive(bool* active)
{
    if (!active)
        return kErrInvalidParam;
    std::lock_guard<std::mutex> lock(m_System->GetLock());
    *active = m_Active;
    return kOK;
}

Result Reverb::Set3DAttributes(const Vector3* position, float minDistance, float maxDistance)
{
    std::lock_guard<std::mutex> lock(m_System->GetLock());
    if (position)
        m_Position = *position;
    m_MinDistance = minDistance;
    m_MaxDistance = maxDistance;
    return kOK;
}

Result Reverb::Get3DAttributes(Vector3* position, float* minDistance, float* maxDistance)
{
    std::lock_guard<std::mutex> lock(m_System->GetLock());
    if (position)
        *position = m_Position;
    if (minDistance)
        *minDistance = m_MinDistance;
    if (maxDistance)
        *maxDistance = m_MaxDistance;
    return kOK;
}

Result Reverb::SetProperties(const ReverbProperties* properties)
{
    if (!properties)
        return kErrInvalidParam;
    std::lock_guard<std::mutex> lock(m_System->GetLock());
    m_Properties = *properties;
    m_Engine.SetSettings(SettingsOf(m_Properties));
    return kOK;
}

Result Reverb::GetProperties(ReverbProperties* properties)
{
    if (!properties)
        return kErrInvalidParam;
    std::lock_guard<std::mutex> lock(m_System->GetLock());
    *properties = m_Properties;
    return kOK;
}

float Reverb::WeightAt(const Vector3& listener) const
{
    const float dx = listener.x - m_Position.x, dy = listener.y - m_Position.y, dz = listener.z - m_Position.z;
    const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (!std::isfinite(distance) || !(distance < m_MaxDistance))
        return distance <= m_MinDistance ? 1.0f : 0.0f;
    if (distance <= m_MinDistance)
        return 1.0f;
    return (m_MaxDistance - distance) / (m_MaxDistance - m_MinDistance);
}
} // namespace SoundKit
