/*
 * Gathers draws that share vertex channels and renderer kind, then hands the run to the kind's
 * routine or draws it singly. Add flushes whenever the channels or the kind change, so one m_Pass
 * and one m_Kind describe everything queued. The last run stays queued until Flush is called. The
 * two index helpers join strips and rebase indices while geometry is merged into a shared 16-bit
 * buffer.
 */
#include "Runtime/CameraRendering/BatchRenderer.h"

#include <cstring>

#include "Runtime/CameraRendering/BaseRenderer.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/VertexChannelBindings.h"

namespace
{
// Starts with null routines, and Add tests for null before it queues anything.
BatchRendererRoutines s_Routines;
constexpr size_t kInitialInstances = 128;
} // namespace

BatchRendererRoutines& GetBatchRendererRoutines()
{
    return s_Routines;
}

BatchRenderer::BatchRenderer()
{
    m_Instances.reserve(kInitialInstances);
}

// Reads m_Pass, so it must run after Add has set it and before Flush resets it.
void BatchRenderer::DrawOne(const BatchInstance& instance) const
{
    GetGfxDevice().SetWorldMatrixAndType(instance.worldMatrix.m_Data, instance.transformType);
    instance.renderer->Render(instance.subsetIndex, *m_Pass);
}

void BatchRenderer::Add(BaseRenderer& renderer, int subsetIndex, const VertexChannelBindings& channels,
                        const Matrix4x4f& worldMatrix, int transformType)
{
    const uint8_t kind = renderer.GetRendererType();
    // The flush has to come before the two assignments below, because it draws the old run with
    // the old m_Pass and m_Kind. After a flush m_Pass is null, so the next Add enters here with an
    // empty list.
    if (&channels != m_Pass || kind != m_Kind)
        Flush();
    m_Pass = &channels;
    m_Kind = kind;

    // A pass that reads no channel draws nothing a batch could merge; a display list being recorded
    // or wireframe drawing wants every draw on its own.
    GfxDevice& device = GetGfxDevice();
    // The kind comparisons stand before the table lookup, so renderBatch is never indexed with a
    // kind outside its range. Passing this test also guarantees Flush a routine for a run of
    // several.
    const bool batchable = channels.sourceMask != 0 && !device.IsRecording() && !device.GetWireframe() &&
                           (kind == kKindMesh || kind == kKindSprite || kind == kKindParticleSystem) &&
                           s_Routines.renderBatch[kind];
    BatchInstance instance;
    instance.worldMatrix = worldMatrix;
    instance.renderer = &renderer;
    instance.subsetIndex = subsetIndex;
    instance.transformType = transformType;
    if (batchable)
        m_Instances.push_back(instance);
    else
        DrawOne(instance);
}

void BatchRenderer::Flush()
{
    const int count = int(m_Instances.size());
    if (count == 1)
        DrawOne(m_Instances[0]);
    else if (count > 1)
        s_Routines.renderBatch[m_Kind](m_Instances.data(), count, *m_Pass);
    // Clearing keeps the vector's capacity, so later runs reuse the same storage.
    m_Instances.clear();
    m_Pass = nullptr;
    m_Kind = 0;
}

void AppendStripIndices(uint16_t* destination, uint32_t& destinationCount, const uint16_t* source, uint32_t count,
                        bool strip)
{
    // Joining {4,5,6,7} to {0,1,2,3} gives 0,1,2,3,3,4,4,5,6,7: the repeated indices form only
    // zero-area triangles. Destination needs room for up to count + 3 indices.
    if (strip && destinationCount != 0 && count != 0)
    {
        destination[destinationCount] = destination[destinationCount - 1];
        destination[destinationCount + 1] = source[0];
        destinationCount += 2;
    }
    std::memcpy(destination + destinationCount, source, count * sizeof(uint16_t));
    destinationCount += count;
    // Padding to an even length makes the next strip start at an even position, where its
    // triangles keep their facing.
    if (strip && (count & 1))
    {
        destination[destinationCount] = destination[destinationCount - 1];
        ++destinationCount;
    }
}

// Here destination is the write position, not the buffer start. With strip set and last non-zero,
// the index just before it must already be written, since the join reads out[-1].
uint32_t AppendIndicesWithOffset(uint16_t* destination, const uint8_t* sourceBase, uint32_t byteOffset, uint32_t count,
                                 uint32_t first, uint32_t last, bool strip)
{
    // With first 4 and last 10, index 4 becomes 10. With first 4 and last 0 the offset is 65532,
    // and 4 + 65532 wraps to 0.
    const uint16_t offset = static_cast<uint16_t>(last - first); // wraps like the 16-bit sum it feeds
    const uint8_t* source = sourceBase + byteOffset;
    uint16_t* out = destination;
    // Copying bytes lets the source sit at an odd address.
    auto read = [source](uint32_t i)
    {
        uint16_t value;
        std::memcpy(&value, source + i * 2, sizeof(value));
        return value;
    };
    if (strip && last != 0 && count != 0)
    {
        out[0] = out[-1];
        out[1] = static_cast<uint16_t>(read(0) + offset);
        out += 2;
    }
    // Two indices per word, the offset added to both halves.
    const uint32_t pairs = count / 2;
    for (uint32_t p = 0; p < pairs; ++p)
    {
        uint32_t word;
        std::memcpy(&word, source + p * 4, sizeof(word));
        // Each half is masked by itself so a carry cannot spill over: 0x0001FFFF with offset 1
        // gives low 0 and high 2.
        const uint32_t low = ((word & 0xFFFFu) + offset) & 0xFFFFu;
        const uint32_t high = ((word >> 16) + offset) & 0xFFFFu;
        const uint32_t sum = low | (high << 16);
        std::memcpy(out + p * 2, &sum, sizeof(sum));
    }
    out += pairs * 2;
    // The pair loop leaves out the last index of an odd count; for count 5 it handles 0 to 3 and
    // this adds index 4.
    if (count & 1)
        *out++ = static_cast<uint16_t>(read(count - 1) + offset);
    if (strip && (count & 1))
    {
        out[0] = out[-1];
        ++out;
    }
    return uint32_t(out - destination);
}
