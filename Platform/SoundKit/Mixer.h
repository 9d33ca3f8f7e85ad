#pragma once
// One block of the mix, run by the system's mixer thread under the system's lock: recordings take
// their frames, every playing channel mixes into its group (and, while a 3D reverb is active, into
// the reverb send at its room level), each group runs its units and mixes into its parent, the 3D
// reverbs add their tails to the master mix, and the DSP clock advances by the block. Scratch memory is sized once per
// Init and the per-group channel lists keep their capacity, so once warm a block allocates nothing. Kit-internal.
#include <cstdint>
#include <vector>

namespace SoundKit
{
class ChannelGroup;
class OutputDevice;
class System;
struct ChannelSlot;

class Mixer
{
  public:
    void Prepare(int channels, int blockLength);
    void SetDevice(OutputDevice* device) { m_Device = device; }
    OutputDevice* GetDevice() const { return m_Device; }
    void MixBlock(System& system);
    // The last mixed block, interleaved in the output's channels.
    const float* GetBlock() const { return m_Levels.empty() ? nullptr : m_Levels[0].data(); }

  private:
    // Mixes the group's subtree into m_Levels[depth]; false when it is silent and left that buffer as it was.
    bool MixGroup(System& system, ChannelGroup& group, size_t depth);
    void MixChannel(System& system, ChannelSlot& slot, float* target);
    // Resampled source frames of the channel into m_Source; false once the source has ended.
    bool RenderSource(System& system, ChannelSlot& slot, int frames, int sourceChannels);
    int FetchSource(ChannelSlot& slot, int frames, int sourceChannels, float* out);
    // Adds one channel's frames to `out` (in the output's channels): `left` and `right` scale the first
    // two, `gain` the others and a mono output's sum.
    void MixDown(const float* in, int frames, int sourceChannels, float* out, float gain, float left,
                 float right) const;
    float DistanceGain(System& system, ChannelSlot& slot);
    void AddReverbs(System& system);
    void Record(System& system);

    OutputDevice* m_Device = nullptr;
    int m_Channels = 2;
    int m_BlockLength = 1024;
    std::vector<std::vector<float>> m_Levels; // a mix buffer per depth of the group tree
    std::vector<float> m_Scratch;             // a unit's output
    std::vector<float> m_Source;              // one channel's resampled frames
    std::vector<float> m_Fetch;               // one channel's source frames
    std::vector<float> m_Zero;
    std::vector<ChannelGroup*> m_Grouped; // groups given channels this block
    std::vector<float> m_ReverbSend;      // what the channels feed the 3D reverbs, in the output's channels
    bool m_FeedReverbs = false;
};
} // namespace SoundKit
