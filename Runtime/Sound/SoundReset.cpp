#include "Runtime/Sound/SoundReset.h"

#include "Runtime/Sound/Video/CameraCaptureServices.h"

void ResetSoundGlobals()
{
    GetCameraCaptureServices() = CameraCaptureServices();
}
