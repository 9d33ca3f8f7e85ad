/*
 * Connects the player's audio slots to small forwarding functions. Each one looks up IAudio again
 * at every call instead of keeping a pointer, so the slots can be filled before the module is
 * registered and stay usable after it is unregistered or replaced.
 */
#include "Runtime/Sound/SoundInstall.h"

#include "Runtime/Objects/Managers/IAudio.h"
#include "Runtime/Objects/Managers/ModuleInterfaces.h"
#include "Runtime/Player/Services/AudioServices.h"

namespace
{
void FixedUpdate()
{
    if (IAudio* audio = GetIAudio())
        audio->FixedUpdate();
}

void Update()
{
    if (IAudio* audio = GetIAudio())
        audio->Update();
}

void UpdateVideoTextures()
{
    if (IAudio* audio = GetIAudio())
        audio->UpdateVideoTextures();
}

void SetPaused(bool paused)
{
    if (IAudio* audio = GetIAudio())
        audio->SetPause(paused);
}

void StopOnQuit()
{
    if (IAudio* audio = GetIAudio())
        audio->StopVideoTextures();
}

void WillChangeScene()
{
    if (IAudio* audio = GetIAudio())
        audio->PauseVideoTextures();
}
} // namespace

void InstallSoundServices()
{
    AudioServices& audio = GetAudioServices();
    audio.fixedUpdate = &FixedUpdate;
    audio.update = &Update;
    audio.updateVideoTextures = &UpdateVideoTextures;
    audio.setPaused = &SetPaused;
    audio.stopOnQuit = &StopOnQuit;
    audio.willChangeScene = &WillChangeScene;
}
