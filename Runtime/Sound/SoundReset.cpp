/*
 * Unregisters the audio module, then empties the camera slots by assigning a default-constructed
 * table.
 */
#include "Runtime/Sound/SoundReset.h"

#include "Runtime/Sound/AudioModule.h"
#include "Runtime/Sound/Video/CameraCaptureServices.h"

void ResetSoundGlobals()
{
    UnregisterAudioModule();
    GetCameraCaptureServices() = CameraCaptureServices();
}
