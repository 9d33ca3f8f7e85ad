#pragma once
// Clears the audio and video library's globals: the camera-capture service table. Video textures
// are engine objects and leave the video-texture list as they are destroyed. Main thread.
void ResetSoundGlobals();
