#pragma once
// A behaviour's script filter: a kit DSP whose read callback calls the script's "OnAudioFilterRead"
// (float[] data, int channels) on the mixer thread, through the audio manager's filter array. Owned
// by its MonoBehaviour, made and destroyed through the audio module on the main thread.
//
// Threading: the callback touches only this record, the filter array and the managed instance and
// method captured on the main thread when the DSP was made (the instance held by a GC handle). It
// never reads the behaviour itself: a disabled behaviour's DSP is bypassed under the kit's lock, so
// the mixer does not call it. Releasing the DSP waits for a block that runs it.
#include <atomic>
#include <cstdint>

#include "Runtime/Mono/Embedding/ScriptingTypes.h"

class AudioSource;
class MonoBehaviour;
namespace SoundKit
{
class DSP;
}

class AudioCustomFilter
{
  public:
    explicit AudioCustomFilter(MonoBehaviour* owner);
    virtual ~AudioCustomFilter();

    void CreateDSP();
    SoundKit::DSP* GetDSP();
    SoundKit::DSP* GetExistingDSP() const { return m_DSP; }
    void ReleaseDSP();
    MonoBehaviour* GetOwner() const { return m_Owner; }
    // The source that plays this filter's unit as its main channel (no clip), or null; releasing the
    // unit stops that source first.
    AudioSource* GetPlayingSource() const { return m_PlayingSource; }
    void SetPlayingSource(AudioSource* source) { m_PlayingSource = source; }
    bool IsInCallback() const { return m_InCallback.load(std::memory_order_acquire); }

  private:
    static int ReadCallback(SoundKit::DSP* dsp, float* in, float* out, unsigned int length, int inChannels,
                            int outChannels);
    int Read(float* in, float* out, unsigned int length, int channels);
    void ReleaseInstance();

    ScriptingDomain* m_Domain = nullptr;
    SoundKit::DSP* m_DSP = nullptr;
    MonoBehaviour* m_Owner;
    AudioSource* m_PlayingSource = nullptr;
    std::atomic<bool> m_InCallback{false};
    // Captured on the main thread while the DSP is made; read by the mixer thread.
    ScriptingObject* m_Instance = nullptr;
    uint32_t m_InstanceHandle = 0;
    ScriptingMethodHandle* m_Method = nullptr;
    int m_InstanceID = 0;
};
