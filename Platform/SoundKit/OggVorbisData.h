#pragma once
// Decoding an Ogg Vorbis file held in memory (through libvorbisfile) into 16-bit PCM, which the
// kit then plays as it plays a WAV's samples.
#include <cstdint>
#include <vector>

#include "Platform/SoundKit/SoundKitTypes.h"
#include "Platform/SoundKit/WavData.h"

namespace SoundKit
{
// True when the bytes begin as an Ogg stream does.
bool LooksLikeOgg(const std::vector<uint8_t>& bytes);
// The whole file's samples into `pcm` (interleaved, little-endian), their layout into `layout`.
// kErrFormat when the bytes hold no Vorbis stream, kErrFileBad when the stream is broken or holds no
// samples, kErrMemory when the decoded sound would not fit the kit's 2 GiB limit.
Result DecodeOggVorbis(const std::vector<uint8_t>& bytes, WavData& layout, std::vector<uint8_t>& pcm);
} // namespace SoundKit
