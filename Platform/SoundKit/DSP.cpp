/*
 * Gives callers access to one unit's state while the mixer thread may be running it. Setters and
 * getters hold the system's lock around the state they touch, so a change falls between blocks.
 * Parameters take one of two routes: a kit effect keeps them in its EffectUnit, any other unit in
 * a map by index.
 */
#include "Platform/SoundKit/DSP.h"

#include <mutex>

#include "Platform/SoundKit/ChannelGroup.h"
#include "Platform/SoundKit/EffectUnit.h"
#include "Platform/SoundKit/System.h"

namespace SoundKit
{
DSP::DSP() = default;
DSP::~DSP() = default;

Result DSP::Release()
{
    return m_System->ReleaseDSP(this);
}

Result DSP::Remove()
{
    std::lock_guard<std::mutex> lock(m_System->GetLock());
    // A unit in no group is no error: nothing happens and the result is still kOK.
    if (m_Group)
        m_Group->DetachDSP(this);
    return kOK;
}

Result DSP::SetActive(bool active)
{
    std::lock_guard<std::mutex> lock(m_System->GetLock());
    m_Active = active;
    return kOK;
}

Result DSP::GetActive(bool* active)
{
    if (!active)
        return kErrInvalidParam;
    std::lock_guard<std::mutex> lock(m_System->GetLock());
    *active = m_Active;
    return kOK;
}

Result DSP::SetBypass(bool bypass)
{
    std::lock_guard<std::mutex> lock(m_System->GetLock());
    m_Bypass = bypass;
    return kOK;
}

Result DSP::GetBypass(bool* bypass)
{
    if (!bypass)
        return kErrInvalidParam;
    std::lock_guard<std::mutex> lock(m_System->GetLock());
    *bypass = m_Bypass;
    return kOK;
}

Result DSP::SetParameter(int index, float value)
{
    if (m_Effect)
    {
        // EffectUnit indexes its values unchecked, so the range is enforced here. The count is
        // fixed at construction and can be read before locking.
        if (index < 0 || index >= m_Effect->GetParameterCount())
            return kErrInvalidParam;
        std::lock_guard<std::mutex> lock(m_System->GetLock());
        m_Effect->SetParameter(index, value);
        return kOK;
    }
    // Only NaN differs from itself, so infinities pass. Any index from 0 up is accepted and gets
    // its own map entry.
    if (index < 0 || value != value)
        return kErrInvalidParam;
    std::lock_guard<std::mutex> lock(m_System->GetLock());
    m_Parameters[index] = value;
    return kOK;
}

Result DSP::GetParameter(int index, float* value)
{
    if (!value)
        return kErrInvalidParam;
    std::lock_guard<std::mutex> lock(m_System->GetLock());
    if (m_Effect)
    {
        if (index < 0 || index >= m_Effect->GetParameterCount())
            return kErrInvalidParam;
        *value = m_Effect->GetParameter(index);
        return kOK;
    }
    auto found = m_Parameters.find(index);
    // There is no default to fall back on here: an index that was never set is an error.
    if (found == m_Parameters.end())
        return kErrInvalidParam;
    *value = found->second;
    return kOK;
}

Result DSP::SetUserData(void* data)
{
    std::lock_guard<std::mutex> lock(m_System->GetLock());
    m_UserData = data;
    return kOK;
}

Result DSP::GetUserData(void** data)
{
    if (!data)
        return kErrInvalidParam;
    std::lock_guard<std::mutex> lock(m_System->GetLock());
    *data = m_UserData;
    return kOK;
}
} // namespace SoundKit
