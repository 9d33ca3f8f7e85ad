#pragma once
// The signal work of a kit effect DSP (System::CreateDSPByType): numbered parameters with a range and
// a default each, and a block process on the mixer thread. Parameters are kept as given; the process
// reads them through Value, which turns a non-finite value into the default and clamps the rest, so
// no setting can put NaN into the mix. Owned by its DSP; called under the system's lock.
#include <memory>
#include <vector>

namespace SoundKit
{
struct EffectParameterInfo
{
    float minimum;
    float maximum;
    float fallback; // the default
};

class EffectUnit
{
  public:
    // The unit of a kit effect type, or null for a type without one (its DSP passes the mix through).
    static std::unique_ptr<EffectUnit> Create(int type);
    virtual ~EffectUnit() = default;

    int GetParameterCount() const { return m_Count; }
    void SetParameter(int index, float value) { m_Values[size_t(index)] = value; }
    float GetParameter(int index) const { return m_Values[size_t(index)]; }

    // Sizes the unit's memory for the mix's format; the kit does it when it makes the unit, so the
    // mixer thread does not allocate.
    void PrepareFor(int channels, int rate);
    // `frames` frames of `channels` interleaved from `in` to `out` (distinct buffers) at `rate` Hz.
    // A call in another format than prepared sizes the memory again first.
    void Process(const float* in, float* out, int frames, int channels, int rate);

  protected:
    EffectUnit(const EffectParameterInfo* info, int count);
    float Value(int index) const;
    // Sizes delay lines and resets state for m_Channels and m_Rate.
    virtual void Prepare() = 0;
    virtual void Run(const float* in, float* out, int frames) = 0;

    int m_Channels = 0;
    int m_Rate = 0;

  private:
    const EffectParameterInfo* m_Info;
    int m_Count;
    std::vector<float> m_Values;
};

// Millibels to a linear gain.
float MillibelsToGain(float millibels);
} // namespace SoundKit
