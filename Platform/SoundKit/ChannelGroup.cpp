/*
 * Edits the group tree and the unit chains under the system's lock. Methods test m_Live after
 * locking, because a release on another thread could come in before that. AddGroup moves a child
 * by Unlink and then AppendChild, which together keep the parent and sibling links consistent.
 */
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
    // The negated test refuses NaN, and the upper bound refuses infinity.
    if (!(volume >= 0.0f) || volume > 1e6f)
        return kErrInvalidParam;
    std::lock_guard<std::mutex> lock(m_System->GetLock());
    if (!m_Live)
        return kErrInvalidParam;
    m_Volume = volume;
    return kOK;
}

Result ChannelGroup::GetVolume(float* volume)
{
    if (!volume)
        return kErrInvalidParam;
    std::lock_guard<std::mutex> lock(m_System->GetLock());
    if (!m_Live)
        return kErrInvalidParam;
    *volume = m_Volume;
    return kOK;
}

// A child already here but not last is moved to the end, which changes the mixing order.
Result ChannelGroup::AddGroup(ChannelGroup* child)
{
    if (!child || child == this || child->m_System != m_System)
        return kErrInvalidParam;
    std::lock_guard<std::mutex> lock(m_System->GetLock());
    if (!m_Live || !child->m_Live)
        return kErrInvalidParam;
    // Already the last child: moving it to the end changes nothing (a source re-links its groups
    // before every play).
    if (child->m_Parent == this && m_LastChild == child)
        return kOK;
    // Walks up from this group: meeting `child` means it is an ancestor, and linking it below
    // would close a loop.
    for (ChannelGroup* up = m_Parent; up; up = up->m_Parent)
        if (up == child)
            return kErrInvalidParam;
    child->Unlink();
    AppendChild(child);
    return kOK;
}

Result ChannelGroup::AddDSP(DSP* dsp)
{
    if (!dsp || dsp->m_System != m_System)
        return kErrInvalidParam;
    std::lock_guard<std::mutex> lock(m_System->GetLock());
    if (!m_Live)
        return kErrInvalidParam;
    // Leaving the old chain first keeps a unit in one chain; adding it again to the same group
    // moves it to the end.
    if (dsp->m_Group)
        dsp->m_Group->DetachDSP(dsp);
    m_DSPs.push_back(dsp);
    dsp->m_Group = this;
    return kOK;
}

Result ChannelGroup::GetSpectrum(float* out, int count, int channelOffset, int windowType)
{
    std::lock_guard<std::mutex> lock(m_System->GetLock());
    if (!m_Live)
        return kErrInvalidParam;
    // Set before reading, so history is kept from now on even if this request fails.
    m_KeepsHistory = true;
    return m_History.GetSpectrum(out, count, channelOffset, windowType) ? kOK : kErrInvalidParam;
}

Result ChannelGroup::GetWaveData(float* out, int count, int channelOffset)
{
    std::lock_guard<std::mutex> lock(m_System->GetLock());
    if (!m_Live)
        return kErrInvalidParam;
    m_KeepsHistory = true;
    return m_History.GetWaveData(out, count, channelOffset) ? kOK : kErrInvalidParam;
}

void ChannelGroup::DetachDSP(DSP* dsp)
{
    // The remaining units keep their order, which is the order they run in.
    m_DSPs.erase(std::remove(m_DSPs.begin(), m_DSPs.end(), dsp), m_DSPs.end());
    dsp->m_Group = nullptr;
}

// Overwrites the child's links without looking, so Unlink must come first.
void ChannelGroup::AppendChild(ChannelGroup* child)
{
    child->m_Parent = this;
    child->m_PrevSibling = m_LastChild;
    child->m_NextSibling = nullptr;
    if (m_LastChild)
        m_LastChild->m_NextSibling = child;
    else
        m_FirstChild = child;
    m_LastChild = child;
}

// Each assignment picks whatever pointed at this group: the neighbour, or the parent's end where
// there is none. For an only child both ends become null. m_Parent is needed for that, so it is
// cleared last.
void ChannelGroup::Unlink()
{
    if (!m_Parent)
        return;
    (m_PrevSibling ? m_PrevSibling->m_NextSibling : m_Parent->m_FirstChild) = m_NextSibling;
    (m_NextSibling ? m_NextSibling->m_PrevSibling : m_Parent->m_LastChild) = m_PrevSibling;
    m_PrevSibling = m_NextSibling = nullptr;
    m_Parent = nullptr;
}
} // namespace SoundKit
