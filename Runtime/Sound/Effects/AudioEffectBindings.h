#pragma once
// The internal calls of NorvoEngine.AudioChorusFilter, AudioDistortionFilter, AudioEchoFilter,
// AudioHighPassFilter, AudioLowPassFilter, AudioReverbFilter and AudioReverbZone.
void RegisterAudioEffectBindings();
