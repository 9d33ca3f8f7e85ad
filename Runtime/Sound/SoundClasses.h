#pragma once
// Registers the audio and video library's classes with the class registry, in the audio module's
// order: AudioManager, AudioBehaviour, AudioFilter, the listener, source and clip, the effect filters
// and the reverb zone, then the camera texture. The audio module's class
// step; tests that build only this library call it directly.
void RegisterSoundClasses();
