/*
 * Creates a filter's kit unit on first need, keeps its bypass in step with the component's enabled
 * state, and releases it. GetDSP and AddToManager both go through CreateDSP, which does nothing
 * when a unit exists. Removal from the manager only bypasses the unit; it is neither detached nor
 * released.
 */
#include "Runtime/Sound/Audio/AudioFilter.h"

#include "Platform/SoundKit/DSP.h"
#include "Platform/SoundKit/System.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Sound/Audio/AudioManager.h"

NORVO_IMPLEMENT_OBJECT_CLASS(AudioFilter)

AudioFilter::~AudioFilter()
{
    ReleaseDSP();
}

template <class TransferFunction> void AudioFilter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

NORVO_IMPLEMENT_TRANSFER(AudioFilter)

void AudioFilter::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    Update();
}

void AudioFilter::CreateDSP()
{
    if (m_DSP || m_DSPType == kNoDSP)
        return;
    AudioManager* manager = GetAudioManagerPtr();
    if (!manager || !manager->GetSystem())
        return;
    if (!manager->CheckKitResult(manager->GetSystem()->CreateDSPByType(m_DSPType, &m_DSP), ""))
    {
        // A failed creation leaves the pointer null, so the next GetDSP call tries again.
        m_DSP = nullptr;
        return;
    }
    m_DSP->SetBypass(!GetEnabled());
    // A unit made on request (a disabled filter in a chain) carries the settings from the start.
    Update();
}

SoundKit::DSP* AudioFilter::GetDSP()
{
    CreateDSP();
    return m_DSP;
}

void AudioFilter::ReleaseDSP()
{
    if (!m_DSP)
        return;
    m_DSP->Release();
    m_DSP = nullptr;
}

void AudioFilter::SendParameter(int index, float value)
{
    if (m_DSP)
        m_DSP->SetParameter(index, value);
}

void AudioFilter::AddToManager()
{
    CreateDSP();
    // Parameters are applied before the bypass is lifted, so the unit does not run with old
    // settings.
    Update();
    if (m_DSP)
        m_DSP->SetBypass(false);
}

void AudioFilter::RemoveFromManager()
{
    if (m_DSP)
        m_DSP->SetBypass(true);
}
