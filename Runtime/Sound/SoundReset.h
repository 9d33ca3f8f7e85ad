#pragma once
// Clears the audio and video library's globals: the audio module's IAudio and the camera-capture
// service table. Video textures and the audio manager are engine objects and go with them. Main thread.
void ResetSoundGlobals();
