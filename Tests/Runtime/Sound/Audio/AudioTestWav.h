#pragma once
// Test clips: an 8- or 16-bit PCM WAV made in memory from floats, loaded into a new non-persistent clip.
#include <cstdint>
#include <vector>

class AudioClip;

std::vector<uint8_t> MakeWav16(const std::vector<float>& samples, int frequency, int channels = 1);
// A mono 8-bit WAV of the bytes as given (unsigned, 128 is silence).
std::vector<uint8_t> MakeWav8(const std::vector<uint8_t>& samples, int frequency);
AudioClip* NewClip();
// 2D unless `is3D`; `type` 20 is WAV in the engine's numbering.
AudioClip* MakeWavClip(const std::vector<float>& samples, int frequency, int loadType = 0, int type = 20,
                       bool is3D = false);
