#pragma once
// The OpenGL ES 3 attribute set-up: a record built per draw of which buffer and offset feeds each
// attribute location, then applied with only the enable, disable and bind calls that change
// something. Locations 0..10 take the shader inputs position, normal, colour and texture
// coordinates 0..7, as on the GLES 2 device, and the enabled set is the same record the GLES 2 code
// keeps (DeviceStateGLES20::enabledAttribArrays, a mask of shader inputs), so both paths can draw
// in one frame. Main thread only.
#include <cstdint>

#include "Runtime/GfxDevices/GLES30/GLES3Includes.h"
#include "Runtime/Objects/Geometry/VertexLayout.h"

class GfxDevice;
class VertexChannelBindings;
struct DeviceStateGLES20;

enum : int
{
    kAttributeLocationsGLES3 = 11,
};

struct VertexAttributeRecordGLES3
{
    uint32_t enabledMask = 0; // bit i: location i is fed
    GLuint buffers[kAttributeLocationsGLES3] = {};
    struct Attribute
    {
        uintptr_t pointerOrOffset;
        uint8_t format;
        uint8_t componentCount;
        uint16_t stride;
    } attributes[kAttributeLocationsGLES3] = {};
};

// Where each channel's stream lives on the GPU: the buffer of each stream (0 = none).
struct StreamBuffersGLES3
{
    GLuint buffers[kMaxVertexStreams] = {};
};

// The shader input a location feeds.
int GetShaderInputOfLocationGLES3(int location);

void BuildVertexAttributesGLES3(GfxDevice& device, const VertexChannelBindings& bindings,
                                const VertexChannelRecord channels[kMaxVertexChannels],
                                const VertexStreamRecord streams[kMaxVertexStreams], const StreamBuffersGLES3& buffers,
                                VertexAttributeRecordGLES3& out);
void ApplyVertexAttributesGLES3(DeviceStateGLES20& state, const VertexAttributeRecordGLES3& record);
