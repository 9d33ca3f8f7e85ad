#pragma once
// The last frames a group or channel produced, for wave data and spectrum reads. Written by the
// mixer thread and read by callers, both under the system's lock.
#include <vector>

namespace SoundKit
{
class SignalHistory
{
  public:
    static const int kFrames = 16384;

    void Append(const float* samples, int frames, int channels);
    // The last `count` samples of one channel, oldest first (zeros before anything was heard).
    bool GetWaveData(float* out, int count, int channel) const;
    // Magnitudes of the first `count` bins of an FFT of the last 2 x `count` samples of a channel;
    // `count` is a power of two from 64 to 8192.
    bool GetSpectrum(float* out, int count, int channel, int windowType) const;

  private:
    std::vector<float> m_Ring;
    int m_Channels = 0;
    int m_Write = 0;
};
} // namespace SoundKit
