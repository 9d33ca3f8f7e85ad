#pragma once
// Decoding the compressed files the kit plays besides WAV into 16-bit PCM, held in memory: Ogg
// Vorbis (libvorbisfile, OggVorbisData.cpp), MPEG audio (libmpg123) and tracker modules (IT, MOD,
// S3M, XM; rendered by libopenmpt at 44.1 kHz stereo, played once). Each answers kErrFormat for
// bytes that are not its format, kErrFileBad for a broken or empty file, and kErrMemory when the
// decoded sound would not fit the kit's limit.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Platform/SoundKit/SoundKitTypes.h"
#include "Platform/SoundKit/WavData.h"

namespace SoundKit
{
// The most decoded bytes one sound may hold.
const std::size_t kMaxDecodedBytes = 0x7fffffffu;

// A WAV's layout over `bytes` as they are, or a compressed file decoded into `bytes` as 16-bit PCM
// (the kit's sound type of what it was into `type`).
Result DecodeSoundFile(std::vector<uint8_t>& bytes, WavData& layout, int& type);

bool LooksLikeOgg(const std::vector<uint8_t>& bytes);
Result DecodeOggVorbis(const std::vector<uint8_t>& bytes, WavData& layout, std::vector<uint8_t>& pcm);
bool LooksLikeMpeg(const std::vector<uint8_t>& bytes);
Result DecodeMpeg(const std::vector<uint8_t>& bytes, WavData& layout, std::vector<uint8_t>& pcm);
bool LooksLikeTracker(const std::vector<uint8_t>& bytes);
Result DecodeTracker(const std::vector<uint8_t>& bytes, WavData& layout, std::vector<uint8_t>& pcm);
} // namespace SoundKit
