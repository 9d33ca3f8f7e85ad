#include "Runtime/Sound/SoundClasses.h"

#include "Runtime/Sound/Audio/AudioBehaviour.h"
#include "Runtime/Sound/Audio/AudioClip.h"
#include "Runtime/Sound/Audio/AudioFilter.h"
#include "Runtime/Sound/Audio/AudioListener.h"
#include "Runtime/Sound/Audio/AudioManager.h"
#include "Runtime/Sound/Audio/AudioSource.h"
#include "Runtime/Sound/Video/WebCamTexture.h"

void RegisterSoundClasses()
{
    NORVO_REGISTER_CLASS(AudioManager);
    NORVO_REGISTER_CLASS(AudioBehaviour);
    NORVO_REGISTER_CLASS(AudioFilter);
    NORVO_REGISTER_CLASS(AudioListener);
    NORVO_REGISTER_CLASS(AudioSource);
    NORVO_REGISTER_CLASS(AudioClip);
    NORVO_REGISTER_CLASS(WebCamTexture);
}
