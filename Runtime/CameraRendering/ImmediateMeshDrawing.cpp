/*
 * Draws a mesh or generated vertices at once on the graphics device, with the pass the caller has
 * already set. The two mesh entry points build or take a world matrix and share one function that
 * draws under the current camera's view and then restores the device's matrices. The procedural
 * calls check the device's abilities where they need them, draw without a mesh and record their
 * own frame statistics. A graphics device must exist, as nothing here checks for one.
 */
#include "Runtime/CameraRendering/ImmediateMeshDrawing.h"

#include <cstring>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/Foundation/Math/QuaternionConversions.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/GfxDevices/VertexChannelBindings.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/MeshRendering/MeshDrawing.h"

// A mesh that yields no buffer for these channels is skipped without a message.
void DrawMeshRaw(const VertexChannelBindings& channels, Mesh& mesh, int submesh)
{
    VBO* vbo = mesh.GetSharedVBO(channels.sourceMask);
    if (vbo)
        DrawVBOSubMesh(*vbo, mesh, channels, submesh);
}

void DrawMeshNowInternal(const VertexChannelBindings& channels, Mesh& mesh, const Matrix4x4f& matrix, int submesh,
                         int transformType)
{
    GfxDevice& device = GetGfxDevice();
    // Copied by value, since the device's own matrices are overwritten before these are needed
    // again.
    float savedView[16], savedWorld[16];
    std::memcpy(savedView, device.GetViewMatrix(), sizeof(savedView));
    std::memcpy(savedWorld, device.GetWorldMatrix(), sizeof(savedWorld));
    Camera* camera = IsRenderManager() ? GetRenderManager().GetCurrentCamera() : nullptr;
    if (camera)
        device.SetViewMatrix(camera->GetWorldToCameraMatrix().m_Data);
    // Comes after the view, which would reset it. Without a current camera the view already in
    // place is used.
    device.SetWorldMatrixAndType(matrix.m_Data, transformType);
    if (submesh == kDrawAllSubMeshes)
        for (int i = 0; i < mesh.GetSubMeshCount(); ++i)
            DrawMeshRaw(channels, mesh, i);
    else
        DrawMeshRaw(channels, mesh, submesh);
    // Setting the view resets the world matrix, so the world comes back last.
    device.SetViewMatrix(savedView);
    device.SetWorldMatrix(savedWorld);
}

void DrawMeshNow(const VertexChannelBindings& channels, Mesh& mesh, const Vector3f& position,
                 const Quaternionf& rotation, int submesh)
{
    Matrix4x4f matrix;
    QuaternionToMatrix(rotation, matrix);
    matrix.Get(0, 3) = position.x;
    matrix.Get(1, 3) = position.y;
    matrix.Get(2, 3) = position.z;
    DrawMeshNowInternal(channels, mesh, matrix, submesh, 0);
}

void DrawMeshNowWithMatrix(const VertexChannelBindings& channels, Mesh& mesh, const Matrix4x4f& matrix, int submesh)
{
    DrawMeshNowInternal(channels, mesh, matrix, submesh, 1);
}

void DrawProcedural(GfxPrimitiveType topology, int vertexCount, int instanceCount)
{
    // A single instance needs no instancing support, so the check starts at two.
    if (instanceCount >= 2 && !GetGraphicsCaps().hasInstancing)
    {
        NORVO_ERROR("Can't do instanced Graphics.DrawProcedural");
        return;
    }
    GfxDevice& device = GetGfxDevice();
    device.DrawProcedural(topology, vertexCount, instanceCount);
    // Multiplied unsigned, so that a huge product wraps instead of overflowing a signed int; 6
    // vertices by 4 instances count as 24.
    const uint32_t drawn = static_cast<uint32_t>(vertexCount) * static_cast<uint32_t>(instanceCount);
    device.GetFrameStats().AddDraw(drawn, drawn, 0);
}

void DrawProceduralIndirect(GfxPrimitiveType topology, ComputeBufferID argumentBuffer, uint32_t argumentOffset)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (!caps.hasInstancing || !caps.hasComputeShader)
    {
        NORVO_ERROR("Can't do indirect Graphics.DrawProcedural");
        return;
    }
    if (argumentBuffer == 0)
    {
        NORVO_ERROR("Graphics.DrawProcedural with invalid buffer");
        return;
    }
    GfxDevice& device = GetGfxDevice();
    device.DrawProceduralIndirect(topology, argumentBuffer, argumentOffset);
    // The real counts are in the argument buffer, which is not read here, so the statistics get a
    // fixed 1 instead.
    device.GetFrameStats().AddDraw(1, 1, 0);
}
