#pragma once
// PNG and JPEG encoding of an image view into bytes. The last data row is written first, so the
// file shows the picture the right way up. Any thread; no global state.
#include <cstdint>
#include <string>
#include <vector>

class ImageReference;

// The output is appended to; false when the library failed or wrote nothing.
bool ConvertImageToPNGBuffer(const ImageReference& image, std::vector<uint8_t>& output);
// Quality 0-100; alpha is dropped.
bool ConvertImageToJPGBuffer(const ImageReference& image, std::vector<uint8_t>& output, int quality);
// False when encoding or writing the file fails.
bool ConvertImageToPNGFile(const ImageReference& image, const std::string& path);
