#pragma once
// The abstract base of the effect filter components (class id 181): each owns one kit DSP unit of
// the type its subclass picks (kNoDSP: none), bypassed while the component is out of its manager.
// A subclass applies its parameters in Behaviour::Update. Serializes only the Behaviour fields. The
// DSP is attached to a source's or the listener's group by those components. Main thread only.
#include "Runtime/Objects/Scene/Behaviour.h"

namespace SoundKit
{
class DSP;
}

class AudioFilter : public Behaviour
{
    NORVO_DECLARE_ABSTRACT_OBJECT_CLASS(AudioFilter, ClassID::kAudioFilter, Behaviour)
    NORVO_DECLARE_TRANSFER()

  public:
    // The DSP type that asks for no kit unit.
    static const int kNoDSP = 65536;

    AudioFilter(MemLabel label, int dspType) : Behaviour(label), m_DSPType(dspType) {}
    explicit AudioFilter(MemLabel label) : AudioFilter(label, kNoDSP) {}
    ~AudioFilter() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    void CreateDSP();
    // Created when missing; null for kNoDSP or without the kit.
    SoundKit::DSP* GetDSP();
    void ReleaseDSP();
    int GetDSPType() const { return m_DSPType; }
    // The unit when it exists; never creates one.
    SoundKit::DSP* GetExistingDSP() const { return m_DSP; }

  protected:
    // Writes one of the unit's parameters when the unit exists; the kit's answer is not needed.
    void SendParameter(int index, float value);

    int m_DSPType;

  private:
    SoundKit::DSP* m_DSP = nullptr;
};
