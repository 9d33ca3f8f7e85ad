/*
 * Builds Metal vertex descriptors on first request and returns the stored one when the same key
 * comes again. Mesh layouts and channel masks share one map, since the mask variant only builds a
 * channel table and passes it on; immediate-mode vertices have their own map and a fixed vertex
 * layout. The references returned point into these maps, where later insertions do not move them,
 * and they hold until Clear.
 */
#include "Runtime/GfxDevices/Metal/MetalVertexDescriptorCache.h"

#include <algorithm>
#include <cstring>

#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/VertexChannelDefaults.h"

namespace
{
const uint32_t kFloat3 = 30, kFloat4 = 31, kUChar4Normalized = 9;
const uint32_t kStepConstant = 0, kStepPerVertex = 1;
const int kDefaultBufferIndex = 5;
// Stream 4 becomes buffer index 5, because a descriptor numbers its buffers one above the stream.
const VertexChannelRecord kDefaultChannel = {4, 0, 0, 4}; // a float4 from the default-attribute buffer

void PackBindings(const VertexChannelBindings& bindings, uint8_t* out)
{
    // Fields are copied one by one so that no padding of the struct gets into the bytes the key
    // compares.
    memcpy(out, &bindings.targetMask, 4);
    memcpy(out + 4, &bindings.sourceMask, 4);
    memcpy(out + 8, bindings.sourceForTarget, kVertexCompCount);
    out[8 + kVertexCompCount] = bindings.directlyWired ? 1 : 0;
}
} // namespace

uint32_t MetalVertexFormatFor(int format, int dimension)
{
    switch (format)
    {
    case 0:
        // Dimensions 1 to 4 give 28 to 31, so three components give 30, the value of kFloat3.
        return dimension >= 1 && dimension <= 4 ? 27 + (uint32_t)dimension : 0;
    case 1:
        return dimension >= 2 && dimension <= 4 ? 23 + (uint32_t)dimension : 0;
    case 2:
        return kUChar4Normalized;
    case 3:
        return dimension >= 2 && dimension <= 4 ? (uint32_t)dimension - 1 : 0;
    default:
        return 0;
    }
}

bool MetalVertexDescriptorCache::LayoutKey::operator<(const LayoutKey& other) const
{
    // Every field of the key takes part. One left out would make different layouts share a
    // descriptor. The order itself has no meaning, it only has to be consistent.
    if (strides != other.strides)
        return strides < other.strides;
    if (int c = memcmp(bindings, other.bindings, sizeof(bindings)))
        return c < 0;
    if (int c = memcmp(channels, other.channels, sizeof(channels)))
        return c < 0;
    if (positionMask != other.positionMask)
        return positionMask < other.positionMask;
    return normalMask < other.normalMask;
}

const MetalVertexFormat&
MetalVertexDescriptorCache::GetVertexDescriptor(const GfxDevice& device, const VertexChannelBindings& bindings,
                                                const VertexChannelRecord channels[kMaxVertexChannels],
                                                uint32_t strides, uint32_t positionMask, uint32_t normalMask)
{
    LayoutKey key;
    memset(&key, 0, sizeof(key));
    key.strides = strides;
    PackBindings(bindings, key.bindings);
    memcpy(key.channels, channels, sizeof(key.channels));
    key.positionMask = positionMask;
    key.normalMask = normalMask;
    auto found = m_Layouts.find(key);
    if (found != m_Layouts.end())
        return found->second;

    // One target from 1 to 12 with a source from 0 to 5 is enough to choose the fixed-function
    // range. Otherwise the targets from 13 up are used; a descriptor never mixes the two.
    bool fixedFunction = false;
    for (int target = 1; target <= 12; ++target)
    {
        const int source = bindings.sourceForTarget[target];
        fixedFunction = fixedFunction || (source >= 0 && source <= 5);
    }
    const int first = fixedFunction ? 1 : 13, last = fixedFunction ? 12 : kVertexCompCount - 1;
    MetalVertexFormat entry;
    entry.descriptor = std::make_shared<MTLVertexDescriptor>();
    bool streamUsed[kMaxVertexStreams] = {};
    int attribute = 0;
    for (int target = first; target <= last; ++target)
    {
        int source = bindings.sourceForTarget[target];
        const bool inMask = (bindings.targetMask >> target) & 1;
        if (fixedFunction && target >= 5)
        {
            // Targets 5 to 12 are texture units 0 to 7. A unit that generates its coordinates gets
            // an attribute even when its target is not in the mask, and position wins over normal.
            // The device is asked here while the key holds only the masks, so the caller must pass
            // masks that match the device's state.
            const int unit = target - 5;
            if (device.IsPositionRequiredForTexGenUnit(unit))
                source = 0;
            else if (device.IsNormalRequiredForTexGenUnit(unit))
                source = 1;
            else if (!inMask)
                continue;
        }
        else if (!inMask)
            continue;
        // Stays in place when the source is out of range or the mesh's channel has dimension 0.
        VertexChannelRecord channel = kDefaultChannel;
        if (source >= 0 && source < kMaxVertexChannels && channels[source].dimension != 0)
            channel = channels[source];
        else
            entry.usesDefaultAttributes = true;
        // Fixed-function attributes are numbered without gaps: targets 1 and 3 alone become 0 and
        // 1. The others keep their position, so target 15 is attribute 2 even if 14 is absent.
        const int index = fixedFunction ? attribute++ : target - 13;
        if (index < 0 || index >= kMTLMaxVertexAttributes)
            continue;
        MTLVertexAttributeDescriptor& out = entry.descriptor->attributes[index];
        out.format = MetalVertexFormatFor(channel.format, channel.dimension);
        out.offset = channel.offset;
        out.bufferIndex = channel.stream + 1u;
        if (channel.stream < kMaxVertexStreams)
            streamUsed[channel.stream] = true;
    }
    for (int stream = 0; stream < kMaxVertexStreams; ++stream)
    {
        const uint32_t stride = (strides >> (8 * stream)) & 0xFF;
        // A stream that no attribute reads gets no layout, even if the mesh has data in it.
        if (stride && streamUsed[stream])
            entry.descriptor->layouts[stream + 1] = {stride, kStepPerVertex, 1};
    }
    if (entry.usesDefaultAttributes)
        entry.descriptor->layouts[kDefaultBufferIndex] = {16, kStepConstant, 0};
    return m_Layouts.emplace(key, entry).first->second;
}

const MetalVertexFormat& MetalVertexDescriptorCache::GetVertexDescriptorForChannelMask(
    const GfxDevice& device, const VertexChannelBindings& bindings, uint32_t channelMask, uint32_t positionMask,
    uint32_t normalMask)
{
    // Channels outside the mask keep dimension 0, which sends them to the default attributes.
    VertexChannelRecord channels[kMaxVertexChannels] = {};
    uint32_t offset = 0;
    for (int channel = 0; channel < kMaxVertexChannels; ++channel)
    {
        if (!((channelMask >> channel) & 1))
            continue;
        channels[channel] = {0, (uint8_t)offset, (uint8_t)GetDefaultChannelFormat(channel),
                             (uint8_t)GetDefaultChannelDimension(channel)};
        // Channels are packed in stream 0 in ascending order: if the first two take 12 bytes each,
        // the second starts at 12 and the stride is 24. The stride passed below has one byte, so a
        // vertex must stay under 256 bytes.
        offset += (uint32_t)GetDefaultChannelByteSize(channel);
    }
    return GetVertexDescriptor(device, bindings, channels, offset & 0xFF, positionMask, normalMask);
}

const MetalVertexFormat& MetalVertexDescriptorCache::GetImmediateVertexDescriptor(int texCoordCount, uint32_t flags,
                                                                                  uint32_t positionMask,
                                                                                  uint32_t normalMask)
{
    const auto key = std::make_tuple(texCoordCount, flags, positionMask, normalMask);
    auto found = m_Immediate.find(key);
    if (found != m_Immediate.end())
        return found->second;
    MetalVertexFormat entry;
    entry.descriptor = std::make_shared<MTLVertexDescriptor>();
    MTLVertexDescriptor& descriptor = *entry.descriptor;
    int attribute = 0;
    if (flags & 1)
        descriptor.attributes[attribute++] = {kFloat3, 0, 1};
    if (flags & 2)
        descriptor.attributes[attribute++] = {kFloat3, 12, 1};
    if (flags & 4)
        descriptor.attributes[attribute++] = {kUChar4Normalized, 24, 1};
    // A positive count emits that many units, at most 4, whatever the flags say. Otherwise units 0
    // and 1 are considered, and each needs its flag or generated coordinates: flags of 17 emit
    // position and unit 1 only.
    const int units = texCoordCount > 0 ? std::min(texCoordCount, 4) : 2;
    for (int unit = 0; unit < units; ++unit)
    {
        const bool generated = ((positionMask | normalMask) >> unit) & 1;
        if (texCoordCount <= 0 && !((flags >> (3 + unit)) & 1) && !generated)
            continue;
        // Generated coordinates reread the position at 0 or the normal at 12; stored ones follow
        // the colour, so unit 2 is at 52.
        const uint32_t offset = (positionMask >> unit) & 1 ? 0 : (normalMask >> unit) & 1 ? 12 : 28 + 12 * unit;
        descriptor.attributes[attribute++] = {kFloat3, offset, 1};
    }
    // 12 bytes of position, 12 of normal, 4 of colour and four 12-byte coordinates; the stride
    // stays 76 when some are not read.
    descriptor.layouts[1] = {76, kStepPerVertex, 1};
    entry.usesDefaultAttributes = (flags & 32) != 0;
    if (entry.usesDefaultAttributes)
    {
        // Takes the next free attribute, so its index depends on how many were emitted before it.
        descriptor.attributes[attribute++] = {kFloat4, 0, (uint32_t)kDefaultBufferIndex};
        descriptor.layouts[kDefaultBufferIndex] = {16, kStepConstant, 0};
    }
    return m_Immediate.emplace(key, entry).first->second;
}

void MetalVertexDescriptorCache::Clear()
{
    // References handed out earlier dangle after this; a copied entry keeps its descriptor alive
    // through the shared pointer.
    m_Layouts.clear();
    m_Immediate.clear();
}
