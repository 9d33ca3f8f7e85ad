#include "Platform/SoundKit/OpenALStream.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

namespace SoundKit
{
namespace
{
PFNALCSETTHREADCONTEXTPROC ThreadContextFunction()
{
    static PFNALCSETTHREADCONTEXTPROC function =
        reinterpret_cast<PFNALCSETTHREADCONTEXTPROC>(alcGetProcAddress(nullptr, "alcSetThreadContext"));
    return function;
}
} // namespace

int OpenALFloatFormat(int channels)
{
    const char* name = nullptr;
    switch (channels)
    {
    case 1:
        name = "AL_FORMAT_MONO_FLOAT32";
        break;
    case 2:
        name = "AL_FORMAT_STEREO_FLOAT32";
        break;
    case 4:
        name = "AL_FORMAT_QUAD32";
        break;
    case 6:
        name = "AL_FORMAT_51CHN32";
        break;
    case 8:
        name = "AL_FORMAT_71CHN32";
        break;
    default:
        return 0;
    }
    return alGetEnumValue(name);
}

bool OpenALStream::Create(ALCdevice* device, const int* attributes, int channels, int rate)
{
    Destroy();
    if (!ThreadContextFunction())
        return false;
    m_Format = OpenALFloatFormat(channels);
    if (!m_Format)
        return false;
    m_Context = alcCreateContext(device, attributes);
    if (!m_Context)
        return false;
    m_Device = device;
    m_Channels = channels;
    m_Rate = rate;
    MakeCurrent();
    alGetError();
    alGenSources(1, &m_Source);
    if (alIsExtensionPresent("AL_SOFT_direct_channels"))
        alSourcei(m_Source, alGetEnumValue("AL_DIRECT_CHANNELS_SOFT"), AL_TRUE);
    alSourcei(m_Source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(m_Source, AL_ROLLOFF_FACTOR, 0.0f);
    bool created = alGetError() == AL_NO_ERROR;
    ReleaseCurrent();
    return created;
}

void OpenALStream::Destroy()
{
    if (!m_Context)
        return;
    MakeCurrent();
    alSourceStop(m_Source);
    alSourcei(m_Source, AL_BUFFER, 0);
    alDeleteSources(1, &m_Source);
    if (!m_AllBuffers.empty())
        alDeleteBuffers(ALsizei(m_AllBuffers.size()), m_AllBuffers.data());
    m_AllBuffers.clear();
    m_FreeBuffers.clear();
    ThreadContextFunction()(nullptr);
    alcDestroyContext(m_Context);
    m_Context = nullptr;
    m_Source = 0;
}

void OpenALStream::MakeCurrent()
{
    ThreadContextFunction()(m_Context);
}

void OpenALStream::ReleaseCurrent()
{
    ThreadContextFunction()(nullptr);
}

int OpenALStream::QueuedBlocks()
{
    MakeCurrent();
    int queued = CollectPlayed();
    ReleaseCurrent();
    return queued;
}

int OpenALStream::CollectPlayed()
{
    ALint processed = 0, queued = 0;
    alGetSourcei(m_Source, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0)
    {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(m_Source, 1, &buffer);
        m_FreeBuffers.push_back(buffer);
    }
    alGetSourcei(m_Source, AL_BUFFERS_QUEUED, &queued);
    return queued;
}

void OpenALStream::Queue(const float* samples, int frames)
{
    MakeCurrent();
    CollectPlayed();
    ALuint buffer = 0;
    if (m_FreeBuffers.empty())
    {
        alGenBuffers(1, &buffer);
        m_AllBuffers.push_back(buffer);
    }
    else
    {
        buffer = m_FreeBuffers.back();
        m_FreeBuffers.pop_back();
    }
    alBufferData(buffer, m_Format, samples, ALsizei(sizeof(float) * frames * m_Channels), m_Rate);
    alSourceQueueBuffers(m_Source, 1, &buffer);
    ALint state = 0;
    alGetSourcei(m_Source, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING)
        alSourcePlay(m_Source);
    ReleaseCurrent();
}
} // namespace SoundKit
