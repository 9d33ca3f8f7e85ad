#include "Runtime/Sound/SoundInstall.h"

#include "Runtime/Player/Services/AudioServices.h"
#include "Runtime/Sound/Video/BaseVideoTexture.h"

void InstallSoundServices()
{
    AudioServices& audio = GetAudioServices();
    audio.updateVideoTextures = &BaseVideoTexture::UpdateAll;
    audio.willChangeScene = &BaseVideoTexture::PauseAll;
    audio.stopOnQuit = &BaseVideoTexture::StopAll;
}
