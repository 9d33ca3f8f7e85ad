// The sound kit's file decoders over arbitrary bytes. The first input byte picks the decoder: the
// sniffing entry point that sounds are made through, or WAV, Ogg Vorbis, MPEG or tracker on its own
// (so each sees bytes that its sniffing would not hand it). A decoded result must be whole frames.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Platform/SoundKit/CompressedAudioData.h"

using namespace SoundKit;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > (1u << 20))
        return 0;
    std::vector<uint8_t> bytes(data + 1, data + size);
    WavData layout;
    std::vector<uint8_t> pcm;
    Result result = kOK;
    switch (data[0] % 5)
    {
    case 0:
    {
        int type = 0;
        result = DecodeSoundFile(bytes, layout, type);
        pcm = bytes;
        break;
    }
    case 1:
        result = ParseWav(bytes, layout);
        if (result == kOK && size_t(layout.dataOffset) + layout.dataBytes > bytes.size())
            std::abort();
        return 0;
    case 2:
        result = DecodeOggVorbis(bytes, layout, pcm);
        break;
    case 3:
        result = DecodeMpeg(bytes, layout, pcm);
        break;
    default:
        result = DecodeTracker(bytes, layout, pcm);
        break;
    }
    if (result == kOK && data[0] % 5 != 0)
    {
        const size_t frameBytes = size_t(layout.channels) * 2;
        if (layout.channels < 1 || pcm.empty() || pcm.size() % frameBytes != 0 || layout.dataBytes != pcm.size())
            std::abort();
    }
    return 0;
}
