// Feeds arbitrary bytes to the PNG and JPEG decoders, as LoadImage does (JPEG first, then PNG).
#include <cstddef>
#include <cstdint>

#include "Runtime/TexturesText/Image/Image.h"
#include "Runtime/TexturesText/ImageFile/ImageDecoding.h"

namespace
{
// Large declared sizes are refused by the cap, so the fuzzer does not spend its memory on them.
const int kFuzzImageMaxSize = 1024;

class ImageBufferSink : public DecodedImageSink
{
  public:
    bool Prepare(int width, int height, TextureFormat format, ImageReference& view) override
    {
        m_Image.SetImage(width, height, format, true);
        view = m_Image;
        return m_Image.GetImageData() != nullptr;
    }

  private:
    Image m_Image;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ImageBufferSink sink;
    if (!DecodeJPEGImage(data, size, kFuzzImageMaxSize, sink))
        DecodePNGImage(data, size, kFuzzImageMaxSize, sink);
    return 0;
}
