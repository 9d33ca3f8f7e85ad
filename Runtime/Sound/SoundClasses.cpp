/*
 * Hands the audio classes and the camera texture to the class registry in one fixed sequence.
 * AudioFilter comes before AudioReverbFilter, which derives from it. WebCamTexture is the only
 * video texture here, because its bases BaseVideoTexture and BaseWebCamTexture have pure virtual
 * methods and cannot be created.
 */
#include "Runtime/Sound/SoundClasses.h"

#include "Runtime/Sound/Audio/AudioBehaviour.h"
#include "Runtime/Sound/Audio/AudioClip.h"
#include "Runtime/Sound/Audio/AudioFilter.h"
#include "Runtime/Sound/Audio/AudioListener.h"
#include "Runtime/Sound/Audio/AudioManager.h"
#include "Runtime/Sound/Audio/AudioSource.h"
#include "Runtime/Sound/Effects/AudioChorusFilter.h"
#include "Runtime/Sound/Effects/AudioDistortionFilter.h"
#include "Runtime/Sound/Effects/AudioEchoFilter.h"
#include "Runtime/Sound/Effects/AudioHighPassFilter.h"
#include "Runtime/Sound/Effects/AudioLowPassFilter.h"
#include "Runtime/Sound/Effects/AudioReverbFilter.h"
#include "Runtime/Sound/Effects/AudioReverbZone.h"
#include "Runtime/Sound/Video/WebCamTexture.h"

void RegisterSoundClasses()
{
    NORVO_REGISTER_CLASS(AudioManager);
    NORVO_REGISTER_CLASS(AudioBehaviour);
    NORVO_REGISTER_CLASS(AudioFilter);
    NORVO_REGISTER_CLASS(AudioReverbFilter);
    NORVO_REGISTER_CLASS(AudioHighPassFilter);
    NORVO_REGISTER_CLASS(AudioChorusFilter);
    NORVO_REGISTER_CLASS(AudioReverbZone);
    NORVO_REGISTER_CLASS(AudioEchoFilter);
    NORVO_REGISTER_CLASS(AudioLowPassFilter);
    NORVO_REGISTER_CLASS(AudioDistortionFilter);
    NORVO_REGISTER_CLASS(AudioListener);
    // AudioSource is the one class here that also passes a callback, its InitializeClass; the
    // other two callback places stay empty.
    NORVO_REGISTER_CLASS_WITH_CALLBACKS(AudioSource, &AudioSource::InitializeClass, nullptr, nullptr);
    NORVO_REGISTER_CLASS(AudioClip);
    NORVO_REGISTER_CLASS(WebCamTexture);
}
