#pragma once
// Our feedback-delay reverb: a room filter (room, HF and LF levels around their references), early
// reflections from a pre-delay line, and a late tail of four damped comb filters (decay time, HF
// ratio, density) through two all-pass diffusers. It adds only the wet signal; the SFX reverb unit
// and the 3D reverbs mix it with their own dry paths. Memory is sized in Prepare, so a block
// allocates nothing. Kit-internal; mixer thread.
#include <cstddef>
#include <vector>

namespace SoundKit
{
// Levels in millibels, times in seconds, frequencies in hertz. Non-finite values mean the default.
struct ReverbSettings
{
    float room = -1000.0f;
    float roomHF = -100.0f;
    float roomLF = 0.0f;
    float decayTime = 1.49f;
    float decayHFRatio = 0.83f;
    float reflections = -2602.0f;
    float reflectionsDelay = 0.007f;
    float reverb = 200.0f;
    float reverbDelay = 0.011f;
    float hfReference = 5000.0f;
    float lfReference = 250.0f;
    float diffusion = 100.0f; // percent
    float density = 100.0f;   // percent
};

class ReverbEngine
{
  public:
    void Prepare(int rate);
    // The next blocks use `settings` (brought into range).
    void SetSettings(const ReverbSettings& settings);
    // Adds the wet signal of `in` (frames x channels, interleaved) times `gain` to `out`. The input
    // is summed to mono; the tail comes back with a left/right spread.
    void AddWet(const float* in, float* out, int frames, int channels, float gain);
    // False once no input and no tail remain.
    bool IsSounding() const { return m_Energy > 1e-10f; }

  private:
    struct Comb
    {
        std::vector<float> line;
        size_t length = 1;
        size_t position = 0;
        float feedback = 0.0f;
        float damping = 0.0f;
        float filtered = 0.0f;
    };
    struct AllPass
    {
        std::vector<float> line;
        size_t length = 1;
        size_t position = 0;
    };
    void Configure();

    int m_Rate = 0;
    ReverbSettings m_Settings;
    bool m_Dirty = true;
    float m_RoomGain = 0.0f, m_HFGain = 1.0f, m_LFGain = 1.0f, m_HFCoefficient = 0.0f, m_LFCoefficient = 0.0f;
    float m_ReflectionsGain = 0.0f, m_ReverbGain = 0.0f, m_Diffusion = 0.0f;
    size_t m_ReflectionsDelay = 0, m_LateDelay = 0;
    float m_HFState = 0.0f, m_LFState = 0.0f;
    std::vector<float> m_PreDelay;
    size_t m_PreDelayPosition = 0;
    Comb m_Combs[4];
    AllPass m_AllPasses[2];
    float m_Energy = 0.0f;
};
} // namespace SoundKit
