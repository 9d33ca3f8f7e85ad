/*
 * Connects the engine's IAudio interface to the sound code. Pause and per-frame calls go to the
 * audio manager and do nothing while there is none; video texture calls go to BaseVideoTexture for
 * all textures at once. The clip makers return either a clip that was set up or null, never a
 * half-built one. RegisterAudioModule must run before the engine can reach any of this through
 * IAudio, and UnregisterAudioModule takes it away again.
 */
#include "Runtime/Sound/AudioModule.h"

#include "Platform/SoundKit/DSP.h"
#include "Runtime/Bindings/ScriptObjectCreation.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Managers/ModuleInterfaces.h"
#include "Runtime/Player/WWW/WWW.h"
#include "Runtime/Sound/Audio/AudioClip.h"
#include "Runtime/Sound/Audio/AudioClipType.h"
#include "Runtime/Sound/Audio/AudioCustomFilter.h"
#include "Runtime/Sound/Audio/AudioManager.h"
#include "Runtime/Sound/SoundClasses.h"
#include "Runtime/Sound/Video/BaseVideoTexture.h"

namespace
{
AudioModule* s_Module = nullptr;

void RegisterModuleClassStep(int)
{
    RegisterSoundClasses();
}
} // namespace

void AudioModule::SetPause(bool pause)
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->SetPause(pause);
}

void AudioModule::FixedUpdate()
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->FixedUpdate();
}

void AudioModule::Update()
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->Update();
}

void AudioModule::StopVideoTextures()
{
    BaseVideoTexture::StopAll();
}

void AudioModule::UpdateVideoTextures()
{
    BaseVideoTexture::UpdateAll();
}

void AudioModule::PauseVideoTextures()
{
    BaseVideoTexture::PauseAll();
}

AudioClip* AudioModule::CreateAudioClipFromDownload(WWW& download, bool threeD, bool streamed, bool compressed,
                                                    int type)
{
    AudioClip* clip = NewObjectForScript<AudioClip>();
    if (!clip)
        return nullptr;
    clip->Set3D(threeD);
    // On failure the new clip is destroyed here, so the caller has nothing to clean up after a
    // null result.
    if (clip->SetupFromDownload(&download, streamed, compressed, type))
        return clip;
    DestroySingleObject(clip);
    return nullptr;
}

AudioClip* AudioModule::CreateMovieAudioClip(WWW& download)
{
    // An unfinished download counts as having no bytes, so no clip object is created for it.
    const uint8_t* bytes = WWW::IsDone(&download) ? download.GetData() : nullptr;
    AudioClip* clip = bytes ? NewObjectForScript<AudioClip>() : nullptr;
    if (!clip)
        return nullptr;
    std::string url = download.GetUrl();
    // The query is cut off before the last slash is sought, so a slash inside the query cannot end
    // up in the name: "movies/intro.ogg?from=a/b" gives "intro.ogg". Without any slash, npos + 1
    // wraps to 0 and the whole path is the name.
    std::string path = url.substr(0, url.find_first_of("?#"));
    clip->SetName(path.substr(path.find_last_of('/') + 1).c_str());
    const int kMovieSoundFormat = 2; // 16-bit PCM
    if (clip->SetFromMemory(bytes, size_t(download.GetSize()), false, AudioClip::kCompressedInMemory,
                            kAudioTypeOggVorbis, kMovieSoundFormat))
        return clip;
    DestroySingleObject(clip);
    return nullptr;
}

bool AudioModule::IsFormatSupported(const char* extension)
{
    int type = extension ? AudioTypeFromExtension(extension) : kAudioTypeUnknown;
    // Ogg Vorbis is a known type but still answers false here, as do a null and an unknown
    // extension.
    return type != kAudioTypeUnknown && type != kAudioTypeOggVorbis;
}

SoundKit::DSP* AudioModule::GetCustomFilterDSP(AudioCustomFilter* filter)
{
    return filter ? filter->GetDSP() : nullptr;
}

AudioCustomFilter* AudioModule::CreateCustomFilter(MonoBehaviour* behaviour)
{
    return behaviour ? new AudioCustomFilter(behaviour) : nullptr;
}

SoundKit::DSP* AudioModule::GetExistingCustomFilterDSP(AudioCustomFilter* filter)
{
    return filter ? filter->GetExistingDSP() : nullptr;
}

void AudioModule::SetDSPBypass(SoundKit::DSP* dsp, bool bypass)
{
    if (dsp)
        dsp->SetBypass(bypass);
}

void AudioModule::AwakeFromLoadAudioManager(int mode)
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->AwakeFromLoad(static_cast<AwakeFromLoadMode>(mode));
}

void AudioModule::DestroyCustomFilter(AudioCustomFilter* filter)
{
    delete filter;
}

void RegisterAudioModule()
{
    RegisterStaticModule({&RegisterModuleClassStep, nullptr});
    // Removing the earlier module first means a second registration does not leak it.
    UnregisterAudioModule();
    s_Module = new AudioModule();
    SetIAudio(s_Module);
}

void UnregisterAudioModule()
{
    // IAudio is cleared only if it still points to this module, so another implementation
    // installed since stays in place. This comes before the delete, so the interface never holds a
    // deleted object.
    if (GetIAudio() == s_Module)
        SetIAudio(nullptr);
    delete s_Module;
    s_Module = nullptr;
}
