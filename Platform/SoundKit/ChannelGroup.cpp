#include "Platform/SoundKit/ChannelGroup.h"

#include <algorithm>
#include <mutex>

#include "Platform/SoundKit/DSP.h"
#include "Platform/SoundKit/System.h"

namespace SoundKit
{
Result ChannelGroup::Release()
{
    return m_System->ReleaseChannelGroup(this);
}

Result ChannelGroup::SetVolume(float volume)
{
    if (!(volume >= 0.0f) || volume > 1e6f)
        return kErrInvalidParam;
    std::lock_guard<std::mutex> lock(m_System->GetLock());
    m_Volume = volume;
    return kOK;
}

Result ChannelGroup::GetVolume(float* volume)
{
    if (!volume)
        return kErrInvalidParam;
    std::lock_guard<std::mutex> lock(m_System->GetLock());
    *volume = m_Volume;
    return kOK;
}

Result ChannelGroup::AddGroup(ChannelGroup* child)
{
    if (!child || child == this || child->m_System != m_System)
        return kErrInvalidParam;
    std::lock_guard<std::mutex> lock(m_System->GetLock());
    for (ChannelGroup* up = m_Parent; up; up = up->m_Parent)
        if (up == child)
            return kErrInvalidParam;
    child->Unlink();
    child->m_Parent = this;
    m_Children.push_back(child);
    return kOK;
}

Result ChannelGroup::AddDSP(DSP* dsp)
{
    if (!dsp || dsp->m_System != m_System)
        return kErrInvalidParam;
    std::lock_guard<std::mutex> lock(m_System->GetLock());
    if (dsp->m_Group)
        dsp->m_Group->DetachDSP(dsp);
    m_DSPs.push_back(dsp);
    dsp->m_Group = this;
    return kOK;
}

Result ChannelGroup::GetSpectrum(float* out, int count, int channelOffset, int windowType)
{
    std::lock_guard<std::mutex> lock(m_System->GetLock());
    m_KeepsHistory = true;
    return m_History.GetSpectrum(out, count, channelOffset, windowType) ? kOK : kErrInvalidParam;
}

Result ChannelGroup::GetWaveData(float* out, int count, int channelOffset)
{
    std::lock_guard<std::mutex> lock(m_System->GetLock());
    m_KeepsHistory = true;
    return m_History.GetWaveData(out, count, channelOffset) ? kOK : kErrInvalidParam;
}

void ChannelGroup::DetachDSP(DSP* dsp)
{
    m_DSPs.erase(std::remove(m_DSPs.begin(), m_DSPs.end(), dsp), m_DSPs.end());
    dsp->m_Group = nullptr;
}

void ChannelGroup::Unlink()
{
    if (!m_Parent)
        return;
    auto& siblings = m_Parent->m_Children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    m_Parent = nullptr;
}
} // namespace SoundKit
