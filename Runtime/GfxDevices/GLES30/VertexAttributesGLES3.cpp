/*
 * Works out which vertex buffer feeds each attribute location for a draw, then applies the result
 * to GL. BuildVertexAttributesGLES3 fills a record from the channel bindings and texture
 * generation needs without calling GL. ApplyVertexAttributesGLES3 compares that record with the
 * enabled set kept in the device state and updates the set afterwards. The record counts in
 * locations and the state in shader inputs, so one table translates between them.
 */
#include "Runtime/GfxDevices/GLES30/VertexAttributesGLES3.h"

#include <algorithm>

#include "Runtime/GfxDevices/GLES/DeviceStateGLES20.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/GfxDevices/VertexChannelBindings.h"

namespace
{
// Indexed by location; the value is the shader input's bit number. Input 4 has no location, so
// location 2 is input 3 and location 3 is input 5.
const int kShaderInputs[kAttributeLocationsGLES3] = {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12};
const int kFirstTexCoordLocation = 3;

GLenum GLTypeOfFormat(uint8_t format)
{
    switch (format)
    {
    case 0:
        return GL_FLOAT;
    case 1:
        return GL_HALF_FLOAT;
    case 2:
        return GL_UNSIGNED_BYTE;
    case 3:
        return GL_BYTE;
    }
    // Not reached for records built here, since FeedFromChannel refuses formats above 3.
    return GL_FLOAT;
}

bool FeedFromChannel(int location, int channel, const VertexChannelRecord channels[kMaxVertexChannels],
                     const VertexStreamRecord streams[kMaxVertexStreams], const StreamBuffersGLES3& buffers,
                     VertexAttributeRecordGLES3& out)
{
    const VertexChannelRecord& record = channels[channel];
    // A refused channel leaves the record unchanged, so whatever fed the location before still
    // does.
    if (record.dimension == 0 || record.stream >= kMaxVertexStreams || record.format > 3)
        return false;
    VertexAttributeRecordGLES3::Attribute& attribute = out.attributes[location];
    attribute.format = record.format;
    // Unsigned byte data is always read as four components, whatever dimension the channel gives.
    attribute.componentCount = record.format == 2 ? 4 : record.dimension;
    attribute.pointerOrOffset = record.offset;
    attribute.stride = streams[record.stream].stride;
    out.buffers[location] = buffers.buffers[record.stream];
    out.enabledMask |= 1u << location;
    return true;
}

// Locations 0 and 3 (mask 0x9) become inputs 1 and 5 (mask 0x22).
uint32_t InputMaskOfLocations(uint32_t locations)
{
    uint32_t inputs = 0;
    for (int i = 0; i < kAttributeLocationsGLES3; ++i)
        if (locations & (1u << i))
            inputs |= 1u << kShaderInputs[i];
    return inputs;
}
} // namespace

int GetShaderInputOfLocationGLES3(int location)
{
    return location >= 0 && location < kAttributeLocationsGLES3 ? kShaderInputs[location] : -1;
}

void BuildVertexAttributesGLES3(GfxDevice& device, const VertexChannelBindings& bindings,
                                const VertexChannelRecord channels[kMaxVertexChannels],
                                const VertexStreamRecord streams[kMaxVertexStreams], const StreamBuffersGLES3& buffers,
                                VertexAttributeRecordGLES3& out)
{
    out = VertexAttributeRecordGLES3();
    uint32_t available = 0;
    for (int s = 0; s < kMaxVertexStreams; ++s)
        available |= streams[s].channelMask;
    for (int location = 0; location < kAttributeLocationsGLES3; ++location)
    {
        const int input = kShaderInputs[location];
        if (!(bindings.targetMask & (1u << input)))
            continue;
        const int channel = bindings.sourceForTarget[input];
        // A location whose channel is in no stream stays out of the enabled mask, and applying the
        // record disables its array.
        if (channel < 0 || channel >= kMaxVertexChannels || !(available & (1u << channel)))
            continue;
        FeedFromChannel(location, channel, channels, streams, buffers, out);
    }
    // At most 8 units, so the last location written is 3 + 7 = 10, the end of the table.
    const int units = std::min(GetGraphicsCaps().maxTexUnits, 8);
    // Runs after the bindings, so generated coordinates replace the mesh's own for that unit.
    // Normals come last and win if a unit asks for both.
    if (device.IsPositionRequiredForTexGen() && (available & (1u << kShaderChannelVertex)))
        for (int unit = 0; unit < units; ++unit)
            if (device.IsPositionRequiredForTexGenUnit(unit))
                FeedFromChannel(kFirstTexCoordLocation + unit, kShaderChannelVertex, channels, streams, buffers, out);
    if (device.IsNormalRequiredForTexGen() && (available & (1u << kShaderChannelNormal)))
        for (int unit = 0; unit < units; ++unit)
            if (device.IsNormalRequiredForTexGenUnit(unit))
                FeedFromChannel(kFirstTexCoordLocation + unit, kShaderChannelNormal, channels, streams, buffers, out);
}

// Enable flags belong to the bound vertex array object, so the cached set holds only if the same
// object is bound at every call.
void ApplyVertexAttributesGLES3(DeviceStateGLES20& state, const VertexAttributeRecordGLES3& record)
{
    // Makes the starting value of bound true; otherwise a location with buffer 0 would pick up
    // whatever was bound before.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    GLuint bound = 0;
    const uint32_t enabled = state.enabledAttribArrays;
    for (int location = 0; location < kAttributeLocationsGLES3; ++location)
    {
        const uint32_t inputBit = 1u << kShaderInputs[location];
        if (record.enabledMask & (1u << location))
        {
            if (!(enabled & inputBit))
                glEnableVertexAttribArray(GLuint(location));
            if (record.buffers[location] != bound)
            {
                bound = record.buffers[location];
                glBindBuffer(GL_ARRAY_BUFFER, bound);
            }
            const VertexAttributeRecordGLES3::Attribute& a = record.attributes[location];
            // Byte data is scaled to the unit range except at location 0: an unsigned 255 reads as
            // 1.0 elsewhere but stays 255.0 in a position.
            const bool normalized = (a.format == 2 || a.format == 3) && location != 0;
            glVertexAttribPointer(GLuint(location), a.componentCount, GLTypeOfFormat(a.format),
                                  normalized ? GL_TRUE : GL_FALSE, a.stride,
                                  reinterpret_cast<const void*>(a.pointerOrOffset));
        }
        else if (enabled & inputBit)
            glDisableVertexAttribArray(GLuint(location));
    }
    state.enabledAttribArrays = InputMaskOfLocations(record.enabledMask);
}
