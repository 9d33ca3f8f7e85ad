#pragma once
// The internal calls of NorvoEngine.AudioSource, AudioListener and AudioClip.
void RegisterAudioComponentBindings();
