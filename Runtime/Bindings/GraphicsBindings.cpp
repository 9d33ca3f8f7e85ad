// The native side of NorvoEngine.Graphics and GeometryUtility: meshes drawn at once with the pass a
// script set last, procedural draws, render-target selection, random-write targets, vertex lights and
// frustum planes.
#include <algorithm>
#include <vector>

#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Bindings/LastSetPass.h"
#include "Runtime/Bindings/ManagedPtrField.h"
#include "Runtime/Bindings/ManagedRenderBuffer.h"
#include "Runtime/Bindings/ScriptingArrayAccess.h"
#include "Runtime/CameraRendering/CameraUtility.h"
#include "Runtime/CameraRendering/ImmediateMeshDrawing.h"
#include "Runtime/CameraRendering/Lighting/Light.h"
#include "Runtime/CameraRendering/Lighting/LightShaderState.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Math/AABB.h"
#include "Runtime/Foundation/Math/Intersection.h"
#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/Foundation/Math/Plane.h"
#include "Runtime/Foundation/Math/Quaternionf.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Shading/ComputeBuffer.h"
#include "Runtime/TexturesText/Texture/RenderTexture.h"

namespace
{
// The channels of the pass the last Material.SetPass applied, or null with the error logged.
const VertexChannelBindings* PassForDrawMesh()
{
    const VertexChannelBindings* channels = GetLastSetPassChannels();
    if (!channels)
        NORVO_ERROR("DrawMesh requires material.SetPass before!");
    return channels;
}

void Graphics_INTERNAL_CALL_Internal_DrawMeshNow1(ScriptingObject* meshObject, const Vector3f* position,
                                                  const Quaternionf* rotation, int submesh)
{
    Mesh* mesh = ScriptingObjectToObjectOrThrow<Mesh>(meshObject);
    if (!mesh)
        return;
    if (const VertexChannelBindings* channels = PassForDrawMesh())
        DrawMeshNow(*channels, *mesh, *position, *rotation, submesh);
}

void Graphics_INTERNAL_CALL_Internal_DrawMeshNow2(ScriptingObject* meshObject, const Matrix4x4f* matrix, int submesh)
{
    Mesh* mesh = ScriptingObjectToObjectOrThrow<Mesh>(meshObject);
    if (!mesh)
        return;
    if (const VertexChannelBindings* channels = PassForDrawMesh())
        DrawMeshNowWithMatrix(*channels, *mesh, *matrix, submesh);
}

void Graphics_DrawProcedural(int topology, int vertexCount, int instanceCount)
{
    DrawProcedural(static_cast<GfxPrimitiveType>(topology), vertexCount, instanceCount);
}

void Graphics_DrawProceduralIndirect(int topology, ScriptingObject* bufferObject, int argumentsOffset)
{
    ComputeBuffer* buffer = static_cast<ComputeBuffer*>(GetManagedPtrField(bufferObject));
    DrawProceduralIndirect(static_cast<GfxPrimitiveType>(topology), buffer ? buffer->GetBufferID() : 0,
                           static_cast<uint32_t>(argumentsOffset));
}

void Graphics_Internal_SetRT(ScriptingObject* texture, int mipLevel, int face)
{
    RenderTexture::SetActive(ScriptingObjectToObject<RenderTexture>(texture), mipLevel, face, 0);
}

RenderTexture* BufferTexture(const ManagedRenderBuffer& buffer)
{
    return buffer.renderTextureInstanceID ? PPtr<RenderTexture>::FromInstanceID(buffer.renderTextureInstanceID).Get()
                                          : nullptr;
}

// Colour and depth both from render textures, or both from the screen.
void SetRenderTargets(const ManagedRenderBuffer* colors, int count, const ManagedRenderBuffer& depth)
{
    RenderTexture* colorTexture = BufferTexture(colors[0]);
    RenderTexture* depthTexture = BufferTexture(depth);
    if (colorTexture && !depthTexture)
    {
        NORVO_ERROR("SetRenderTarget can only mix color & depth buffers from RenderTextures. You're trying to set "
                    "depth buffer from the screen.");
        return;
    }
    if (!colorTexture && depthTexture)
    {
        NORVO_ERROR("SetRenderTarget can only mix color & depth buffers from RenderTextures. You're trying to set "
                    "color buffer from the screen.");
        return;
    }
    if (!colorTexture)
    {
        RenderTexture::SetActive(nullptr, 0, -1, 0);
        return;
    }
    RenderSurfaceHandle surfaces[4] = {};
    for (int i = 0; i < count; ++i)
        surfaces[i] = colors[i].surface;
    RenderTexture::SetActiveSurfaces(count, surfaces, depth.surface, colorTexture, 0, -1, 0);
}

void Graphics_Internal_SetRTBuffer(const ManagedRenderBuffer* color, const ManagedRenderBuffer* depth)
{
    SetRenderTargets(color, 1, *depth);
}

void Graphics_Internal_SetRTBuffers(ScriptingArray* colors, const ManagedRenderBuffer* depth)
{
    const int count = ScriptingArrayLength(colors);
    if (count < 1 || count > 4)
    {
        NORVO_ERROR("Invalid color buffer count for SetRenderTarget");
        return;
    }
    SetRenderTargets(ScriptingArrayData<ManagedRenderBuffer>(colors), count, *depth);
}

void Graphics_GetActiveColorBuffer(ManagedRenderBuffer* result)
{
    GfxDevice& device = GetGfxDevice();
    RenderTexture* active = device.GetActiveRenderTexture();
    *result = active ? ManagedRenderBuffer{active->GetInstanceID(), device.GetActiveRenderColorSurface(0)}
                     : ManagedRenderBuffer{0, nullptr};
}

void Graphics_GetActiveDepthBuffer(ManagedRenderBuffer* result)
{
    GfxDevice& device = GetGfxDevice();
    RenderTexture* active = device.GetActiveRenderTexture();
    *result = active ? ManagedRenderBuffer{active->GetInstanceID(), device.GetActiveRenderDepthSurface()}
                     : ManagedRenderBuffer{0, nullptr};
}

void Graphics_ClearRandomWriteTargets()
{
    GetGfxDevice().ClearRandomWriteTargets();
}

void Graphics_Internal_SetRandomWriteTargetRT(int index, ScriptingObject* texture)
{
    RenderTexture* target = ScriptingObjectToObject<RenderTexture>(texture);
    GetGfxDevice().SetRandomWriteTargetTexture(index, target ? target->GetTextureID() : 0);
}

void Graphics_Internal_SetRandomWriteTargetBuffer(int index, ScriptingObject* bufferObject)
{
    ComputeBuffer* buffer = static_cast<ComputeBuffer*>(GetManagedPtrField(bufferObject));
    if (!buffer)
    {
        Scripting::RaiseNullException("GetRef");
        return;
    }
    GetGfxDevice().SetRandomWriteTargetBuffer(index, buffer->GetBufferID());
}

void Graphics_SetupVertexLights(ScriptingArray* lights)
{
    std::vector<Light*> native(size_t(ScriptingArrayLength(lights)));
    for (size_t i = 0; i < native.size(); ++i)
        native[i] = ScriptingObjectToObject<Light>(Scripting::GetArrayObjectElement(lights, i));
    SetupVertexLights(GetGfxDevice(), native);
}

// ---- GeometryUtility ----

// Six planes, never more than the array holds.
void GeometryUtility_INTERNAL_CALL_Internal_ExtractPlanes(ScriptingArray* planes, const Matrix4x4f* worldToClip)
{
    float extracted[6][4];
    ExtractProjectionPlanes(*worldToClip, extracted);
    float* out = ScriptingArrayData<float>(planes);
    const int count = std::min(6, ScriptingArrayLength(planes));
    for (int i = 0; i < count; ++i)
        std::copy(extracted[i], extracted[i] + 4, out + 4 * i);
}

MonoBoolean GeometryUtility_INTERNAL_CALL_TestPlanesAABB(ScriptingArray* planes, const AABB* bounds)
{
    return TestPlanesAABB(ScriptingArrayData<Plane>(planes), ScriptingArrayLength(planes), *bounds);
}

const InternalCall kGraphicsCalls[] = {
    {"NorvoEngine.Graphics::INTERNAL_CALL_Internal_DrawMeshNow1",
     NORVO_BINDING(Graphics_INTERNAL_CALL_Internal_DrawMeshNow1)},
    {"NorvoEngine.Graphics::INTERNAL_CALL_Internal_DrawMeshNow2",
     NORVO_BINDING(Graphics_INTERNAL_CALL_Internal_DrawMeshNow2)},
    {"NorvoEngine.Graphics::DrawProcedural", NORVO_BINDING(Graphics_DrawProcedural)},
    {"NorvoEngine.Graphics::DrawProceduralIndirect", NORVO_BINDING(Graphics_DrawProceduralIndirect)},
    {"NorvoEngine.Graphics::Internal_SetRT", NORVO_BINDING(Graphics_Internal_SetRT)},
    {"NorvoEngine.Graphics::Internal_SetRTBuffer", NORVO_BINDING(Graphics_Internal_SetRTBuffer)},
    {"NorvoEngine.Graphics::Internal_SetRTBuffers", NORVO_BINDING(Graphics_Internal_SetRTBuffers)},
    {"NorvoEngine.Graphics::GetActiveColorBuffer", NORVO_BINDING(Graphics_GetActiveColorBuffer)},
    {"NorvoEngine.Graphics::GetActiveDepthBuffer", NORVO_BINDING(Graphics_GetActiveDepthBuffer)},
    {"NorvoEngine.Graphics::ClearRandomWriteTargets", NORVO_BINDING(Graphics_ClearRandomWriteTargets)},
    {"NorvoEngine.Graphics::Internal_SetRandomWriteTargetRT", NORVO_BINDING(Graphics_Internal_SetRandomWriteTargetRT)},
    {"NorvoEngine.Graphics::Internal_SetRandomWriteTargetBuffer",
     NORVO_BINDING(Graphics_Internal_SetRandomWriteTargetBuffer)},
    {"NorvoEngine.Graphics::SetupVertexLights", NORVO_BINDING(Graphics_SetupVertexLights)},
    {"NorvoEngine.GeometryUtility::INTERNAL_CALL_Internal_ExtractPlanes",
     NORVO_BINDING(GeometryUtility_INTERNAL_CALL_Internal_ExtractPlanes)},
    {"NorvoEngine.GeometryUtility::INTERNAL_CALL_TestPlanesAABB",
     NORVO_BINDING(GeometryUtility_INTERNAL_CALL_TestPlanesAABB)},
};
} // namespace

void RegisterGraphicsBindings()
{
    RegisterInternalCalls(kGraphicsCalls);
}
