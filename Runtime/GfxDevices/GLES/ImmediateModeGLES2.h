#pragma once
// The GLES 2 device's begin/vertex/end drawing: vertices are collected in memory and drawn with one
// call at the end, from the dynamic buffer's client memory. A run that grows past 2,043 vertices
// is drawn and started afresh at the next whole primitive; a strip carries its last two vertices
// into the new run so no triangle is lost. Owned by the device; GL context thread only.
//
//   immediate.Begin(kPrimitiveQuads);
//   immediate.SetColor(1, 0, 0, 1);
//   for (...) { if (immediate.RunIsFull()) immediate.Flush(device, state, dynamic); immediate.AddVertex(x, y, z); }
//   immediate.End(device, state, dynamic);
#include <cstdint>
#include <vector>

#include "Runtime/GfxDevices/GLES/GLESIncludes.h"
#include "Runtime/GfxDevices/GLES/ImmediateVertexRun.h"
#include "Runtime/GfxDevices/GfxDeviceTypes.h"

class DynamicGLES2VBO;
class GfxDevice;
struct DeviceStateGLES20;

// Shared by both devices' immediate modes. A run of n vertices of the mode is full: the next vertex
// starts a new run.
bool ImmediateRunIsFull(size_t n, GfxPrimitiveType mode);
// Draws a run of n vertices with its attributes (and, for quads, the quad index buffer) bound, and
// counts it; modes other than triangles, strips, quads and lines draw and count nothing.
void DrawImmediateRun(GfxDevice& device, GfxPrimitiveType mode, uint32_t n);

// 124 bytes, the layout the attribute arrays read.
struct ImmediateVertexGLES2
{
    float position[3];
    float normal[3];
    uint8_t color[4];
    float texCoords[8][3];
};

class ImmediateModeGLES2 : public ImmediateVertexRun<ImmediateVertexGLES2>
{
  public:
    enum : int
    {
        kTexCoordCount = 8,
        kQuadIndexBytes = 12288, // 1,024 quads, more than a run can hold
    };

    ~ImmediateModeGLES2();
    ImmediateModeGLES2() = default;
    ImmediateModeGLES2(const ImmediateModeGLES2&) = delete;
    ImmediateModeGLES2& operator=(const ImmediateModeGLES2&) = delete;

    void SetTexCoordAll(float x, float y, float z);
    // Units from 8 up are reported and change nothing.
    void SetTexCoord(int unit, float x, float y, float z);

    // The next vertex would overfill the run.
    bool RunIsFull() const;
    // Draws the run and starts the next one of the same mode.
    void Flush(GfxDevice& device, DeviceStateGLES20& state, DynamicGLES2VBO& dynamic);
    // Draws the collected vertices (nothing, with no GL call, when there are none) and empties the run.
    void End(GfxDevice& device, DeviceStateGLES20& state, DynamicGLES2VBO& dynamic);
    // The context went: the quad index buffer is made again at the next quad draw.
    void ForgetBuffers() { m_QuadIndexBuffer = 0; }

    GLuint GetQuadIndexBuffer() const { return m_QuadIndexBuffer; }

  private:
    GLuint QuadIndexBuffer();
    void SetUpAttributes(DeviceStateGLES20& state, const uint8_t* base);

    GLuint m_QuadIndexBuffer = 0;
};
