#pragma once
// The internal calls of NorvoEngine.AudioSource, AudioListener and AudioClip.
void RegisterAudioComponentBindings();
// Part of the above: script-made clips and the output and spectrum reads (AudioScriptDataBindings.cpp).
void RegisterAudioScriptDataBindings();
// Part of the above: the audio members of NorvoEngine.WWW (AudioDownloadBindings.cpp).
void RegisterAudioDownloadBindings();
