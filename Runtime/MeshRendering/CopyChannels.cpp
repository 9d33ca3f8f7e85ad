// Copying and converting vertex channels between two layouts.
#include <cstring>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Math/FloatToHalfConverter.h"
#include "Runtime/MeshRendering/HalfFloat.h"
#include "Runtime/MeshRendering/VertexData.h"

namespace
{
// Names the formats that ReadComponent and WriteComponent can interpret. Both treat whatever is
// not float or half as a byte, so CopyChannels has to ask this before calling them.
bool IsNumericFormat(int format)
{
    return format == kChannelFormatFloat || format == kChannelFormatFloat16 || format == kChannelFormatByte;
}

// Components are read with memcpy so that an element needs no particular alignment.
float ReadComponent(const uint8_t* element, int format, int i)
{
    switch (format)
    {
    case kChannelFormatFloat:
    {
        float value;
        std::memcpy(&value, element + 4 * i, 4);
        return value;
    }
    case kChannelFormatFloat16:
    {
        uint16_t half;
        std::memcpy(&half, element + 2 * i, 2);
        return HalfToFloat(half);
    }
    default: // byte: 0..255 stands for -1..1
        return element[i] / 255.0f * 2.0f - 1.0f;
    }
}

void WriteComponent(uint8_t* element, int format, int i, float value)
{
    switch (format)
    {
    case kChannelFormatFloat:
        std::memcpy(element + 4 * i, &value, 4);
        break;
    case kChannelFormatFloat16:
    {
        uint16_t half = gFloatToHalf.Convert(value);
        std::memcpy(element + 2 * i, &half, 2);
        break;
    }
    default:
    {
        // The inverse of the byte reading, rounded to nearest: 0.0 gives 128, which reads back as
        // about 0.004, and 1.0 gives 255.5, held at 255.
        float scaled = (value + 1.0f) * 0.5f * 255.0f + 0.5f;
        element[i] = scaled <= 0.0f ? 0 : scaled >= 255.0f ? 255 : static_cast<uint8_t>(scaled);
        break;
    }
    }
}
} // namespace

// Handles each channel of the mask on its own: equal formats are copied as bytes, numeric ones are
// converted component by component, and other pairs are zeroed. A channel missing on either side
// is skipped and its destination bytes stay as they were. Both buffers must hold vertexCount
// elements and must not overlap.
void CopyChannels(uint32_t vertexCount, uint32_t channelMask, const StreamInfo* srcStreams,
                  const ChannelInfo* srcChannels, const uint8_t* srcData, const StreamInfo* dstStreams,
                  const ChannelInfo* dstChannels, uint8_t* dstData)
{
    // WriteComponent needs the converter ready for half output. It is global, so one
    // initialisation serves later calls too.
    if (!gFloatToHalf.IsInitialized())
        gFloatToHalf.Init();
    for (int c = 0; c < kMaxVertexChannels; ++c)
    {
        if (!(channelMask & (1u << c)))
            continue;
        const ChannelInfo& src = srcChannels[c];
        const ChannelInfo& dst = dstChannels[c];
        if (!src.IsValid() || !dst.IsValid())
            continue;
        // The element of vertex 0 lies at the stream's start plus the channel's offset within a
        // vertex. Each side then steps by its own stride, so interleaved and separate streams can
        // be mixed.
        const uint8_t* in = srcData + srcStreams[src.stream].offset + src.offset;
        uint8_t* out = dstData + dstStreams[dst.stream].offset + dst.offset;
        const int inStride = srcStreams[src.stream].stride;
        const int outStride = dstStreams[dst.stream].stride;
        const int inSize = src.GetElementSize();
        const int outSize = dst.GetElementSize();

        // Tested before the numeric check, so a format that cannot be converted can still be
        // copied to itself. A 12-byte element going into a 16-byte one gets 4 zero bytes.
        if (src.format == dst.format)
        {
            // Never more than the destination element holds; missing components become 0.
            const int copy = inSize < outSize ? inSize : outSize;
            for (uint32_t v = 0; v < vertexCount; ++v, in += inStride, out += outStride)
            {
                std::memcpy(out, in, copy);
                if (copy < outSize)
                    std::memset(out + copy, 0, outSize - copy);
            }
            continue;
        }
        if (!IsNumericFormat(src.format) || !IsNumericFormat(dst.format))
        {
            ReportLogMessage("Unsupported conversion of vertex formats", 0, "", __LINE__, kLogModeError);
            // Zeros rather than whatever the new buffer held.
            for (uint32_t v = 0; v < vertexCount; ++v, out += outStride)
                std::memset(out, 0, outSize);
            continue;
        }
        const int common = src.dimension < dst.dimension ? src.dimension : dst.dimension;
        for (uint32_t v = 0; v < vertexCount; ++v, in += inStride, out += outStride)
        {
            int i = 0;
            for (; i < common; ++i)
                WriteComponent(out, dst.format, i, ReadComponent(in, src.format, i));
            // Extra components are written as the value 0.0, which in a byte channel is stored as
            // 128 and not as a zero byte.
            for (; i < dst.dimension; ++i)
                WriteComponent(out, dst.format, i, 0.0f);
        }
    }
}

void CopyVertexDataChannels(uint32_t vertexCount, uint32_t channelMask, const VertexData& source,
                            VertexData& destination)
{
    if (!source.GetDataPtr() || !destination.GetDataPtr())
        return;
    // The count is lowered to what both sides hold, so asking for 100 vertices with 80 in the
    // source and 60 in the destination copies 60.
    if (vertexCount > source.GetVertexCount())
        vertexCount = source.GetVertexCount();
    if (vertexCount > destination.GetVertexCount())
        vertexCount = destination.GetVertexCount();
    CopyChannels(vertexCount, channelMask, source.GetStreams(), source.GetChannels(), source.GetDataPtr(),
                 destination.GetStreams(), destination.GetChannels(), destination.GetDataPtr());
}
