// The system's 3D reverbs: creation and release (the mixer runs them, Mixer::AddReverbs).
#include <mutex>

#include "Platform/SoundKit/Reverb.h"
#include "Platform/SoundKit/System.h"

namespace SoundKit
{
Result System::CreateReverb(Reverb** reverb)
{
    if (!reverb)
        return kErrInvalidParam;
    std::lock_guard<std::mutex> lock(m_Lock);
    if (!m_Initialized)
        return kErrUninitialized;
    Reverb* created = new Reverb();
    created->m_System = this;
    // Prepared at the output rate before it enters m_Reverbs, all under the lock, so the mixer
    // can't meet a half-made reverb.
    created->m_Engine.Prepare(m_Rate);
    created->m_PreparedRate = m_Rate;
    m_Reverbs.insert(created);
    *reverb = created;
    return kOK;
}

Result System::ReleaseReverb(Reverb* reverb)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    // erase both tests and removes: it returns 0 for a pointer not in the set, which is then never
    // deleted.
    if (!reverb || !m_Reverbs.erase(reverb))
        return kErrInvalidParam;
    delete reverb;
    return kOK;
}

// Takes no lock itself; the caller must hold m_Lock.
void System::ReleaseReverbsLocked()
{
    for (Reverb* reverb : m_Reverbs)
        delete reverb;
    m_Reverbs.clear();
}
} // namespace SoundKit
