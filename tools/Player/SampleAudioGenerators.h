#pragma once
// The sample scenes' sound generator, for builds with audio:
//   make tone <hertz> <seconds>   an AudioClip of a 16-bit mono WAV sine at 22050 Hz, 3D
class SceneBuilder;

void AddSampleAudioGenerators(SceneBuilder& builder);
// The audio classes the scenes' objects use (sources, listeners, clips, filters, reverb zones).
void RegisterSampleAudioClasses();
