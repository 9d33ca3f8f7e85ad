#include "Runtime/TexturesText/Decode/DecodeCompressedTexture.h"

#include "Runtime/TexturesText/Decode/ETC2Decoder.h"
#include "Runtime/TexturesText/Decode/PVRTCDecoder.h"

bool DecodeCompressedTexture(TextureFormat format, int width, int height, const uint8_t* source, int destRowLength,
                             int destHeight, uint8_t* dest)
{
    switch (format)
    {
    case kTexFormatPVRTC_RGB2:
    case kTexFormatPVRTC_RGBA2:
        return DecompressPVRTC(source, width, height, true, destRowLength, dest);
    case kTexFormatPVRTC_RGB4:
    case kTexFormatPVRTC_RGBA4:
        return DecompressPVRTC(source, width, height, false, destRowLength, dest);
    case kTexFormatETC2_RGB:
        DecompressETC2RGB(dest, source, width, height, destRowLength, destHeight);
        return true;
    case kTexFormatETC2_RGBA1:
        DecompressETC2RGBA1(dest, source, width, height, destRowLength, destHeight);
        return true;
    case kTexFormatETC2_RGBA8:
        DecompressETC2RGBA8(dest, source, width, height, destRowLength, destHeight);
        return true;
    default:
        return false;
    }
}

bool DecodeCompressedTexture(TextureFormat format, int width, int height, const uint8_t* source, int destRowLength,
                             int destHeight, uint8_t* dest, int)
{
    return DecodeCompressedTexture(format, width, height, source, destRowLength, destHeight, dest);
}
