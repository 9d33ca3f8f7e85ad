#pragma once
// Encodes mono float samples (-1..1) as an Ogg Vorbis file with the reference encoder, for the sample
// data's compressed music. Empty when the encoder refuses the rate.
#include <cstdint>
#include <vector>

std::vector<uint8_t> EncodeOggVorbis(const std::vector<float>& samples, int rate);
