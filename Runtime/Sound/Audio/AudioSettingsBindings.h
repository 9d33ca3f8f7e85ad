#pragma once
// The internal calls of NorvoEngine.AudioSettings and NorvoEngine.Microphone over the audio manager.
// Registered by the application's internal-call hook; once per process.
void RegisterAudioSettingsBindings();
