#pragma once
// The OpenGL ES 3 device's begin/vertex/end drawing: runs are collected and split as on the GLES 2
// device (ImmediateModeGLES2.h); at the end a run of 2,048 bytes or more is drawn from a buffer of
// the pool, a smaller one from client memory, with the attributes set through the GLES 3 attribute
// code. Quads go through a 512-quad index buffer from the pool, made on the first quad draw.
// Owned by the device; GL context thread only.
#include <cstdint>
#include <vector>

#include "Runtime/GfxDevices/GLES/ImmediateVertexRun.h"
#include "Runtime/GfxDevices/GLES30/GLES3Includes.h"
#include "Runtime/GfxDevices/GfxDeviceTypes.h"

class DataBufferGLES30;
class GfxDevice;
struct DeviceStateGLES20;

// 412 bytes: room for 32 texture coordinates, of which the first 8 are sent.
struct ImmediateVertexGLES3
{
    float position[3];
    float normal[3];
    uint8_t color[4];
    float texCoords[32][3];
};

class ImmediateModeGLES3 : public ImmediateVertexRun<ImmediateVertexGLES3>
{
  public:
    enum : int
    {
        kSentTexCoords = 8,
        kQuadIndexBytes = 6144, // 512 quads, more than a run can hold
    };

    // The quad index buffer goes back to the pool.
    ~ImmediateModeGLES3();
    ImmediateModeGLES3() = default;
    ImmediateModeGLES3(const ImmediateModeGLES3&) = delete;
    ImmediateModeGLES3& operator=(const ImmediateModeGLES3&) = delete;

    // Every coordinate up to the immediate-mode coordinate limit of the capabilities.
    void SetTexCoordAll(float x, float y, float z);
    // Units from 8 up are reported and change nothing.
    void SetTexCoord(int unit, float x, float y, float z);

    bool RunIsFull() const;
    void Flush(GfxDevice& device, DeviceStateGLES20& state);
    // Draws the collected vertices (nothing, with no GL call, when there are none) and empties the run.
    void End(GfxDevice& device, DeviceStateGLES20& state);
    // The context went with the quad index buffer: its name is forgotten, the next quad run makes
    // it again.
    void ForgetBuffers();

    const DataBufferGLES30* GetQuadIndexBuffer() const { return m_QuadIndexBuffer; }

  private:
    DataBufferGLES30* QuadIndexBuffer();

    DataBufferGLES30* m_QuadIndexBuffer = nullptr;
};
