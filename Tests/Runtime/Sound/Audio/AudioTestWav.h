#pragma once
// Test clips: an 8- or 16-bit PCM WAV made in memory from floats, loaded into a new non-persistent clip.
#include <cstdint>
#include <vector>

class AudioClip;

std::vector<uint8_t> MakeWav16(const std::vector<float>& samples, int frequency, int channels = 1);
// A mono integer PCM WAV of the sample bytes as given (8-bit ones are unsigned, 128 being silence).
std::vector<uint8_t> MakeWavBytes(const std::vector<uint8_t>& data, int frequency, int bytesPerSample);
AudioClip* NewClip();
// 2D unless `is3D`; `type` 20 is WAV in the engine's numbering.
AudioClip* MakeWavClip(const std::vector<float>& samples, int frequency, int loadType = 0, int type = 20,
                       bool is3D = false);
