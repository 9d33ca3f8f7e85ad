#pragma once
// PNG and JPEG decoding from memory. A decoder reads the header, asks its sink for a destination of
// the image's size and format (PNG: ARGB32; JPEG: RGB24), then writes the rows so that the file's
// top row lands in the last destination row (texture data keeps the bottom row first).
// Bad or truncated data never crashes: the decoder answers false (a truncated JPEG ends early at a
// fake end-of-image marker and still succeeds). Any thread; no global state.
#include <cstddef>
#include <cstdint>

#include "Runtime/TexturesText/Formats/TextureFormat.h"

class ImageReference;

class DecodedImageSink
{
  public:
    // A view of width × height pixels of the format with data, or false to stop decoding.
    virtual bool Prepare(int width, int height, TextureFormat format, ImageReference& view) = 0;

  protected:
    ~DecodedImageSink() = default;
};

// maxSize caps both sides (images from the web declare what they like); larger images are refused.
bool DecodeJPEGImage(const uint8_t* data, size_t size, int maxSize, DecodedImageSink& sink);
bool DecodePNGImage(const uint8_t* data, size_t size, int maxSize, DecodedImageSink& sink);
