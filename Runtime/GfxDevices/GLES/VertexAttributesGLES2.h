#pragma once
// Where every GLES 2 draw ends: points the vertex attribute arrays at the mesh channels the current
// program reads and issues the indexed draw. Arrays are enabled and disabled only on change (the
// state's enabledAttribArrays is a mask of vertex components); pointers are set on every draw.
// Main thread (GL context thread) only.
#include <cstdint>

#include "Runtime/GfxDevices/GLES/GLESIncludes.h"
#include "Runtime/Objects/Geometry/VertexLayout.h"

class GfxDevice;
class VertexChannelBindings;
struct DeviceStateGLES20;

// Mesh channel formats as the vertex layout records them.
enum VertexChannelFormat : uint8_t
{
    kChannelFormatFloat = 0,
    kChannelFormatHalf = 1,
    kChannelFormatColor = 2, // four normalized bytes
    kChannelFormatByte = 3,
};

// One mesh channel as the attribute arrays read it.
struct VertexChannelArrayGLES2
{
    const void* data; // pointer, or offset into the bound GL vertex buffer
    GLsizei stride;
    GLint components;
    GLenum type; // 0: the channel has no usable format
};

// The GL mode of a topology; quads come here already converted to triangle indices.
GLenum GetGLESPrimitiveMode(int topology);

// Enables, points and disables the attribute arrays for the program's bindings; channels in
// missingChannels (a bit per mesh channel) are left unfed.
void SetupVertexAttributesGLES2(GfxDevice& device, DeviceStateGLES20& state, const VertexChannelBindings& bindings,
                                const VertexChannelArrayGLES2 arrays[kMaxVertexChannels], uint32_t missingChannels);

// Draws indexCount 16-bit indices (a pointer, or an offset into indexBuffer when it is not 0) from
// the vertices. With vertexBuffer 0 the channels are read from vertices.data. Counts the draw in
// the device's frame statistics.
void DrawBuffersGLES2(GfxDevice& device, DeviceStateGLES20& state, const VertexBufferData& vertices,
                      GLuint vertexBuffer, GLuint indexBuffer, const VertexChannelBindings& bindings,
                      const void* indices, uint32_t indexCount, int topology, uint32_t vertexCount);
