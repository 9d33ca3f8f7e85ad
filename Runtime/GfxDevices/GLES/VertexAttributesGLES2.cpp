/*
 * Turns a mesh's vertex streams into GL attribute pointers and issues the indexed draw. The draw
 * function works out address, stride and type per mesh channel, the setup routes channels to the
 * components the bindings ask for, and texture-coordinate generation then overrides the coordinate
 * attributes of the units that need it. Two kinds of mask meet here: source, provided and missing
 * masks have a bit per mesh channel, target and enabled masks a bit per vertex component. The
 * vertex buffer must be bound before the pointers are set, because glVertexAttribPointer captures
 * the current GL_ARRAY_BUFFER binding.
 */
#include "Runtime/GfxDevices/GLES/VertexAttributesGLES2.h"

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Utility/Timebase.h"
#include "Runtime/GfxDevices/GLES/DeviceStateGLES20.h"
#include "Runtime/GfxDevices/GLES/GraphicsCapsGLES.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/GfxDevices/VertexChannelBindings.h"

namespace
{
enum : int
{
    kComponentPosition = 1,
    kComponentColor = 2,
    kComponentNormal = 3,
    kComponentTexCoord0 = 5,
    kLastAttributeComponent = 12,
};

// The vertex component each mesh channel feeds when nothing rewires it.
const int kChannelComponent[kMaxVertexChannels] = {kComponentPosition,  kComponentNormal,        kComponentColor,
                                                   kComponentTexCoord0, kComponentTexCoord0 + 1, 7};

// Locations close the gap at component 4: components 1 to 3 give 0 to 2, and 5 to 12 give 3 to 10.
// Component 4 itself would land on 2, the normal's location, so the setup masks it out first.
GLuint AttributeOfComponent(int component)
{
    return GLuint(component <= kComponentNormal ? component - 1 : component - 2);
}

// Positions keep their raw values and colors are scaled to 0..1. Of the rest only signed bytes are
// scaled, to -1..1; the flag has no effect on float data.
GLboolean IsNormalized(int component, GLenum type)
{
    if (component == kComponentPosition)
        return GL_FALSE;
    if (component == kComponentColor)
        return GL_TRUE;
    return type == GL_BYTE ? GL_TRUE : GL_FALSE;
}

// The mask must match what GL has enabled at this moment: a stale bit would skip the call and
// leave the array off.
void EnableIfNew(uint32_t enabled, int component)
{
    if (!(enabled & (1u << component)))
        glEnableVertexAttribArray(AttributeOfComponent(component));
}

// Texture-coordinate generation feeds positions or normals into the units' coordinate attributes.
uint32_t FeedTexGenUnits(GfxDevice& device, uint32_t enabled, const VertexChannelArrayGLES2& source, bool fromNormals)
{
    uint32_t fed = 0;
    const int units = GetGraphicsCaps().maxTexUnits;
    // With the last component at 12, units 0 to 7 at most can be fed, however many the caps
    // report.
    for (int unit = 0; unit < units && kComponentTexCoord0 + unit <= kLastAttributeComponent; ++unit)
    {
        const bool uses =
            fromNormals ? device.IsNormalRequiredForTexGenUnit(unit) : device.IsPositionRequiredForTexGenUnit(unit);
        if (!uses)
            continue;
        const int component = kComponentTexCoord0 + unit;
        EnableIfNew(enabled, component);
        // Replaces the pointer the setup loop may have set for this coordinate, so generated
        // coordinates win over the mesh's own.
        glVertexAttribPointer(AttributeOfComponent(component), source.components, source.type, GL_FALSE, source.stride,
                              source.data);
        fed |= 1u << component;
    }
    return fed;
}

GLenum GLTypeOfFormat(int format)
{
    switch (format)
    {
    case kChannelFormatFloat:
        return GL_FLOAT;
    case kChannelFormatHalf:
        // The half-float enum differs between the OES extension of ES 2 and core ES 3, so it is
        // taken from the caps.
        return GLenum(GetGraphicsCapsGLES().halfFloatType);
    case kChannelFormatColor:
        return GL_UNSIGNED_BYTE;
    case kChannelFormatByte:
        return GL_BYTE;
    }
    // An unknown format gives 0, the mark by which the setup leaves a channel unfed.
    return 0;
}
} // namespace

GLenum GetGLESPrimitiveMode(int topology)
{
    switch (topology)
    {
    case kPrimitiveTriangleStrip:
        return GL_TRIANGLE_STRIP;
    case kPrimitiveLines:
        return GL_LINES;
    case kPrimitiveLineStrip:
        return GL_LINE_STRIP;
    case kPrimitivePoints:
        return GL_POINTS;
    }
    return GL_TRIANGLES;
}

void SetupVertexAttributesGLES2(GfxDevice& device, DeviceStateGLES20& state, const VertexChannelBindings& bindings,
                                const VertexChannelArrayGLES2 arrays[kMaxVertexChannels], uint32_t missingChannels)
{
    // Narrowed step by step until it is the exact set of enabled arrays. The last mask before the
    // loop keeps bits 0 to 12 and then drops 0 and 4, which have no attribute location.
    uint32_t wanted = bindings.targetMask;
    for (int channel = 0; channel < kMaxVertexChannels; ++channel)
        if (missingChannels & (1u << channel))
            wanted &= ~(1u << kChannelComponent[channel]);
    // Only components with a fixed attribute location can be fed.
    wanted &= ((2u << kLastAttributeComponent) - 1u) & ~((1u << 4) | 1u);

    // The set left on by the previous draw, held unchanged while the wanted set shrinks, so that
    // GL is told only about differences.
    const uint32_t enabled = state.enabledAttribArrays;
    for (int component = kComponentPosition; component <= kLastAttributeComponent; ++component)
    {
        const uint32_t bit = 1u << component;
        if (!(wanted & bit))
        {
            if (enabled & bit)
                glDisableVertexAttribArray(AttributeOfComponent(component));
            continue;
        }
        const int channel = bindings.sourceForTarget[component];
        if (channel < 0 || channel >= kMaxVertexChannels || arrays[channel].type == 0)
        {
            // Nothing to read from: leave the array off rather than point it at garbage.
            wanted &= ~bit;
            if (enabled & bit)
                glDisableVertexAttribArray(AttributeOfComponent(component));
            continue;
        }
        EnableIfNew(enabled, component);
        const VertexChannelArrayGLES2& array = arrays[channel];
        glVertexAttribPointer(AttributeOfComponent(component), array.components, array.type,
                              IsNormalized(component, array.type), array.stride, array.data);
    }

    // The loop above left exactly the wanted arrays enabled: a texture-generation unit's array that the
    // previous draw fed was switched off there and must be switched on again.
    const uint32_t usedChannels = bindings.sourceMask & ~missingChannels;
    if (device.IsPositionRequiredForTexGen() && (usedChannels & (1u << kShaderChannelVertex)))
        wanted |= FeedTexGenUnits(device, wanted, arrays[kShaderChannelVertex], false);
    if (device.IsNormalRequiredForTexGen() && (usedChannels & (1u << kShaderChannelNormal)))
        wanted |= FeedTexGenUnits(device, wanted, arrays[kShaderChannelNormal], true);
    // Includes the arrays fed by texture generation, so the next draw knows to switch them off
    // when it does not want them.
    state.enabledAttribArrays = wanted;
}

void DrawBuffersGLES2(GfxDevice& device, DeviceStateGLES20& state, const VertexBufferData& vertices,
                      GLuint vertexBuffer, GLuint indexBuffer, const VertexChannelBindings& bindings,
                      const void* indices, uint32_t indexCount, int topology, uint32_t vertexCount)
{
    uint32_t provided = 0;
    for (const VertexStreamRecord& stream : vertices.streams)
        provided |= stream.channelMask;
    // Channels the program reads but no stream of this mesh carries.
    const uint32_t missing = bindings.sourceMask & ~provided;
    state.useVertexColor = bindings.sourceForTarget[kComponentColor] == kShaderChannelColor;

    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    // With a GL buffer bound the base is null and the sums below become byte offsets: a stream at
    // 1024 with a channel at 12 gives 1036. Without one they are real addresses into the vertex
    // data.
    const uint8_t* base = vertexBuffer != 0 ? nullptr : vertices.data;
    VertexChannelArrayGLES2 arrays[kMaxVertexChannels] = {};
    for (int channel = 0; channel < kMaxVertexChannels; ++channel)
    {
        const VertexChannelRecord& record = vertices.channels[channel];
        // A skipped channel keeps the type 0 of the zeroed array, so the setup switches its
        // attribute off.
        if (record.dimension == 0 || record.stream >= kMaxVertexStreams)
            continue;
        const VertexStreamRecord& stream = vertices.streams[record.stream];
        VertexChannelArrayGLES2& array = arrays[channel];
        array.type = GLTypeOfFormat(record.format);
        if (array.type == 0)
        {
            NORVO_ERROR("Vertex channel has invalid type for GLES");
            continue;
        }
        // A color is always four bytes, whatever dimension the record states.
        array.components = record.format == kChannelFormatColor ? 4 : record.dimension;
        array.stride = stream.stride;
        array.data = base + stream.offset + record.offset;
    }

    SetupVertexAttributesGLES2(device, state, bindings, arrays, missing);
    SetCurrentPrimitiveType(state, topology);
    device.BeforeDrawCall(false);

    // Times only the CPU side of the call; GL may return long before the GPU has drawn.
    const uint64_t start = GetAbsoluteTimeTicks();
    glDrawElements(GetGLESPrimitiveMode(topology), GLsizei(indexCount), GL_UNSIGNED_SHORT, indices);
    const uint64_t ticks = GetAbsoluteTimeTicks() - start;
    device.GetFrameStats().AddDraw(GetPrimitiveCount(GfxPrimitiveType(topology), indexCount), vertexCount,
                                   int64_t(ticks));
}
