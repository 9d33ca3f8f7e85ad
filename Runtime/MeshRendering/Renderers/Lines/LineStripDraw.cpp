/*
 * Builds a ribbon from world-space points directly in the device's dynamic vertex buffer and draws
 * it as a triangle strip. The order is fixed: acquire a chunk, build into it, commit it, set the
 * matrix and properties, then draw. LinePointScratch gives callers temporary room for the points,
 * on the heap only when there are too many for its own array.
 */
#include "Runtime/MeshRendering/Renderers/Lines/LineStripDraw.h"

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/GfxDevices/DynamicVBO.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/TexturesText/Lines/LineStrip.h"

namespace
{
// Position, colour and the first texture coordinate.
const uint32_t kLineStripChannels = 13;
} // namespace

LinePointScratch::LinePointScratch(size_t count) : m_Data(m_Stack)
{
    if (count > kStackPoints)
    {
        m_Heap.resize(count);
        m_Data = m_Heap.data();
    }
}

bool DrawLineStrip(Camera& camera, LineParameters& parameters, float bounds[6], const Vector3f* points, int count,
                   const MaterialPropertyBlock* properties, const VertexChannelBindings& channels)
{
    GfxDevice& device = GetGfxDevice();
    DynamicVBO& vbo = device.GetDynamicVBO();
    // One vertex for each side of the ribbon: 5 points give 10 vertices, a strip of 8 triangles.
    const uint32_t vertexCount = 2u * static_cast<uint32_t>(count);
    void* vertices = nullptr;
    uint16_t* indices = nullptr;
    if (!vbo.AcquireChunk(kLineStripChannels, vertexCount, 0, kDrawTriangleStrip, &vertices, &indices))
        return false;
    parameters.outVertices = static_cast<LineStripVertex*>(vertices);
    parameters.bounds = bounds;
    parameters.worldToCamera = camera.GetWorldToCameraMatrix();
    BuildLineStrip(parameters, points, count);
    vbo.CommitChunk(vertexCount, 0);
    // Both point to memory meant for this one draw, while the parameters outlive it.
    parameters.outVertices = nullptr;
    parameters.bounds = nullptr;
    const Matrix4x4f cameraToWorld = camera.GetCameraToWorldMatrix();
    // The vertices are built in camera space, so the camera's own matrix takes them back to the
    // world.
    device.SetWorldMatrix(cameraToWorld.m_Data);
    if (properties)
        device.SetMaterialProperties(*properties);
    vbo.DrawLastChunk(channels);
    return true;
}
