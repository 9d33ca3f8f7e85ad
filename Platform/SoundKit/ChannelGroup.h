#pragma once
// A node of the mix tree: channels and child groups mix into it, its DSP units run over that mix in
// the order added, then its volume applies and the result mixes into its parent. The master group
// belongs to the system; other groups are made by System::CreateChannelGroup and released by their
// creator (children and channels of a released group move to the master group). Calls lock the system.
// A released group's object is kept by the system for its next CreateChannelGroup; calls on it are
// refused. A group without channels, units or kept history, and with only such children, costs the
// mixer no samples.
#include <string>
#include <vector>

#include "Platform/SoundKit/SignalHistory.h"
#include "Platform/SoundKit/SoundKitTypes.h"

namespace SoundKit
{
class System;
struct ChannelSlot;

class ChannelGroup
{
  public:
    Result Release();
    Result SetVolume(float volume);
    Result GetVolume(float* volume);
    // Moves `child` (with its subtree) under this group; a group cannot go under itself or its own subtree.
    Result AddGroup(ChannelGroup* child);
    // Appends a unit to this group's chain; a unit is in at most one chain.
    Result AddDSP(DSP* dsp);
    // The group's last mixed frames; a group other than the master starts keeping them at the first call.
    Result GetSpectrum(float* out, int count, int channelOffset, int windowType);
    Result GetWaveData(float* out, int count, int channelOffset);
    const std::string& GetName() const { return m_Name; }
    // Read without the lock: the links change only inside the kit's calls, so the thread that makes
    // those calls may test them before asking for a change.
    ChannelGroup* GetParent() const { return m_Parent; }

  private:
    friend class Channel;
    friend class System;
    friend class DSP;
    friend class Mixer;
    ChannelGroup() = default;
    void DetachDSP(DSP* dsp);
    // Appends `child` (linked nowhere) as the last child; children mix in the order they were added.
    void AppendChild(ChannelGroup* child);
    void Unlink();

    System* m_System = nullptr;
    std::string m_Name;
    float m_Volume = 1.0f;
    ChannelGroup* m_Parent = nullptr;
    // The children, first to last, as a list through their sibling links: unlinking one of a parent
    // with many children (the listener's groups hold every source's) is then not a search.
    ChannelGroup* m_FirstChild = nullptr;
    ChannelGroup* m_LastChild = nullptr;
    ChannelGroup* m_PrevSibling = nullptr;
    ChannelGroup* m_NextSibling = nullptr;
    // Playing channel slots routed here, so a release walks the slots only when it has some to move.
    int m_PlayingChannels = 0;
    // False once released, until the system hands the object out again.
    bool m_Live = true;
    std::vector<DSP*> m_DSPs;
    // Kept from the start by the master group, by any other once its wave data or spectrum was asked
    // for: a history per group of a large tree would cost the mix more than all its channels.
    bool m_KeepsHistory = false;
    SignalHistory m_History;
    std::vector<ChannelSlot*> m_Mixing; // the mixer's: this block's playing channels, in slot order
};
} // namespace SoundKit
