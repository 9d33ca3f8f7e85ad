#pragma once
// Registers the audio and video library's classes with the class registry (the camera texture).
void RegisterSoundClasses();
