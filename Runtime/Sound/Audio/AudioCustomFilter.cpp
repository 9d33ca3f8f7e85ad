/*
 * Runs a behaviour's audio filter method on the kit's mixer thread, as a DSP. GetDSP creates the
 * DSP on demand, and CreateDSP stores the instance, method and ID that the callback will need. The
 * kit then calls ReadCallback, which finds the filter in the DSP's user data, and Read sends the
 * block through a managed array and back. On destruction the DSP goes before the instance, because
 * its callback uses that instance.
 */
#include "Runtime/Sound/Audio/AudioCustomFilter.h"

#include <cstring>

#include "Platform/SoundKit/DSP.h"
#include "Platform/SoundKit/SoundKitErrors.h"
#include "Platform/SoundKit/System.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Mono/Embedding/ScriptingInvocation.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/ScriptClasses/MonoBehaviour.h"
#include "Runtime/Sound/Audio/AudioManager.h"
#include "Runtime/Sound/Audio/AudioSource.h"
#include "Runtime/Sound/Audio/MixerThreadScripting.h"
#include "Runtime/Sound/Audio/ScriptBuffers.h"

AudioCustomFilter::AudioCustomFilter(MonoBehaviour* owner) : m_Owner(owner) {}

AudioCustomFilter::~AudioCustomFilter()
{
    ReleaseDSP();
    ReleaseInstance();
}

void AudioCustomFilter::CreateDSP()
{
    AudioManager* manager = GetAudioManagerPtr();
    if (!m_DSP && manager && manager->GetSystem())
    {
        // The instance and method are fixed here, on the main thread, for the mixer thread to use.
        ReleaseInstance();
        m_Instance = m_Owner->GetInstance();
        m_Method = m_Owner->GetAudioFilterReadMethod().method;
        m_InstanceID = m_Owner->GetInstanceID();
        if (m_Instance)
            m_InstanceHandle = Scripting::NewGCHandle(m_Instance);
        // Called for its effect, not its result: Read only fetches the published arrays and does
        // nothing while there are none.
        manager->GetScriptBuffers();
        SoundKit::DSPDescription description;
        std::strncpy(description.name, "OnAudioFilterRead", sizeof(description.name) - 1);
        description.read = &ReadCallback;
        description.userData = this;
        SoundKit::Result result = manager->GetSystem()->CreateDSP(description, &m_DSP);
        if (result != SoundKit::kOK)
        {
            NORVO_ERROR(SoundKit::ErrorString(result));
            m_DSP = nullptr;
        }
        else
            m_DSP->SetBypass(!m_Owner->GetEnabled());
    }
    m_Domain = Scripting::GetCurrentDomain();
}

SoundKit::DSP* AudioCustomFilter::GetDSP()
{
    // A creation that failed, or found no sound system, leaves m_DSP null, so a later call tries
    // again. Callers have to expect null.
    if (!m_DSP)
        CreateDSP();
    return m_DSP;
}

void AudioCustomFilter::ReleaseDSP()
{
    if (!m_DSP)
        return;
    // The source is stopped while the DSP still exists, so it is not left playing through a
    // released one.
    if (m_PlayingSource)
        m_PlayingSource->Stop(true);
    SoundKit::Result result = m_DSP->Release();
    if (result != SoundKit::kOK)
        NORVO_ERROR(SoundKit::ErrorString(result));
    m_DSP = nullptr;
}

void AudioCustomFilter::ReleaseInstance()
{
    if (m_InstanceHandle)
        Scripting::FreeGCHandle(m_InstanceHandle);
    m_InstanceHandle = 0;
    m_Instance = nullptr;
}

int AudioCustomFilter::ReadCallback(SoundKit::DSP* dsp, float* in, float* out, unsigned int length, int inChannels, int)
{
    AudioCustomFilter* filter = static_cast<AudioCustomFilter*>(dsp->GetUserDataInCallback());
    return filter ? filter->Read(in, out, length, inChannels) : 0;
}

int AudioCustomFilter::Read(float* in, float* out, unsigned int length, int channels)
{
    ScriptBuffers* buffers = GetPublishedScriptBuffersForMixer();
    if (!buffers || !m_Instance || !m_Method)
        return 0;
    // The length counts frames: 1024 frames of 2 channels are 2048 floats.
    const size_t count = size_t(length) * size_t(channels);
    if (count > buffers->filterCapacity)
    {
        NORVO_ERROR(Format("A filter block of %u frames x %d channels is larger than the filter array (%u floats)",
                           length, channels, unsigned(buffers->filterCapacity)));
        return 0;
    }
    // The flag spans the managed call and both copies, so another thread reading it can tell that
    // the script may be running. It is raised after the early returns, which therefore need not
    // clear it.
    m_InCallback.store(true, std::memory_order_release);
    EnsureThreadAttachedForScripts(m_Domain);
    SetScriptArrayLength(buffers->filter, buffers->filterCapacity, count);
    float* data = GetScriptArrayFloats(buffers->filter);
    // The script works on this copy, not on the kit's memory; the output block is written only
    // after the call has returned.
    std::memcpy(data, in, count * sizeof(float));
    ScriptingMethod method;
    method.method = m_Method;
    method.isInstance = 1;
    ScriptingInvocation invocation(method);
    invocation.object = m_Instance;
    invocation.logObject = m_InstanceID;
    invocation.arguments.AddArray(buffers->filter);
    invocation.arguments.AddInt(channels);
    ScriptingObject* exception = nullptr;
    invocation.Invoke(&exception);
    // A script that threw leaves the block as the kit handed it.
    if (!exception)
        std::memcpy(out, data, count * sizeof(float));
    m_InCallback.store(false, std::memory_order_release);
    return 0;
}
