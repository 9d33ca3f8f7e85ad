#include "Runtime/Sound/SoundClasses.h"

#include "Runtime/Sound/Video/WebCamTexture.h"

void RegisterSoundClasses()
{
    NORVO_REGISTER_CLASS(WebCamTexture);
}
