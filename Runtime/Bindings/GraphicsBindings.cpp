// The native side of NorvoEngine.Graphics and GeometryUtility: meshes queued for the cameras or drawn
// at once with the pass a script set last, procedural draws, screen-space textures, blits,
// render-target selection, random-write targets, vertex lights and frustum planes.
#include <algorithm>
#include <vector>

#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Bindings/LastSetPass.h"
#include "Runtime/Bindings/ManagedPtrField.h"
#include "Runtime/Bindings/ManagedRenderBuffer.h"
#include "Runtime/Bindings/ScriptingArrayAccess.h"
#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CameraUtility.h"
#include "Runtime/CameraRendering/ImageFilters/Blit.h"
#include "Runtime/CameraRendering/ImmediateMeshDrawing.h"
#include "Runtime/CameraRendering/Intermediate/IntermediateRenderer.h"
#include "Runtime/CameraRendering/Lighting/Light.h"
#include "Runtime/CameraRendering/Lighting/LightShaderState.h"
#include "Runtime/CameraRendering/Rectf.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Math/AABB.h"
#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/Foundation/Math/Intersection.h"
#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/Foundation/Math/Plane.h"
#include "Runtime/Foundation/Math/Quaternionf.h"
#include "Runtime/Foundation/Math/Vector2f.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/MeshRendering/Renderers/GUI/GUITexture.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Shading/ComputeBuffer.h"
#include "Runtime/Shading/Material.h"
#include "Runtime/Shading/MaterialPropertyBlock.h"
#include "Runtime/TexturesText/Texture/RenderTexture.h"

namespace
{
// The managed Internal_DrawMeshTRArguments and Internal_DrawMeshMatrixArguments.
struct DrawMeshTRArguments
{
    // The field order and widths are the managed struct's, read in place through a pointer. The
    // bools are widened to int: 4 + 4 + 16 + 12 + 4 + 4 = 44 bytes.
    int layer;
    int subMeshIndex;
    Quaternionf rotation;
    Vector3f position;
    int castShadows;
    int receiveShadows;
};
static_assert(sizeof(DrawMeshTRArguments) == 44, "Internal_DrawMeshTRArguments crosses as 44 bytes");

struct DrawMeshMatrixArguments
{
    // Same framing as the TR variant with a 64-byte matrix in place of rotation and position: 8 +
    // 64 + 8 = 80 bytes.
    int layer;
    int subMeshIndex;
    Matrix4x4f matrix;
    int castShadows;
    int receiveShadows;
};
static_assert(sizeof(DrawMeshMatrixArguments) == 80, "Internal_DrawMeshMatrixArguments crosses as 80 bytes");

// The managed Internal_DrawTextureArguments; the two references take the natural pointer size.
struct DrawTextureArguments
{
    // The size depends on the platform's pointer width, which is why no fixed size is asserted as
    // for the two structs above. Fields must not be reordered, because the managed side lays them
    // out the same way.
    Rectf screenRect;
    ScriptingObject* texture;
    Rectf sourceRect;
    int leftBorder;
    int rightBorder;
    int topBorder;
    int bottomBorder;
    ColorRGBA32 color;
    ScriptingObject* material;
};

// Shared end of both DrawMesh variants. It queues a renderer for the cameras to draw later and
// draws nothing itself. Mesh and camera are resolved without raising, so null pointers are passed
// on to DrawMeshIntermediate.
void QueueMesh(const Matrix4x4f& matrix, int layer, int subMeshIndex, int castShadows, int receiveShadows,
               ScriptingObject* properties, ScriptingObject* material, ScriptingObject* mesh, ScriptingObject* camera)
{
    PPtr<Norvo::Material> materialPtr;
    // The material travels as an instance id in a PPtr and not as a raw pointer, since the draw
    // happens later and the reference is resolved when needed.
    materialPtr.SetInstanceID(ScriptingObjectToPPtr(material).GetInstanceID());
    MeshIntermediateRenderer* renderer =
        DrawMeshIntermediate(matrix, ScriptingObjectToObject<Mesh>(mesh), materialPtr, layer, castShadows != 0,
                             receiveShadows != 0, subMeshIndex, ScriptingObjectToObject<Camera>(camera));
    const MaterialPropertyBlock* block = static_cast<MaterialPropertyBlock*>(GetManagedPtrField(properties));
    // Both may be missing: the renderer when nothing was queued, the block when the script gave no
    // properties. The block can be applied only now because it belongs to the renderer just
    // created.
    if (renderer && block)
        renderer->SetPropertyBlock(*block);
}

void Graphics_Internal_DrawMeshTR(const DrawMeshTRArguments* arguments, ScriptingObject* properties,
                                  ScriptingObject* material, ScriptingObject* mesh, ScriptingObject* camera)
{
    Matrix4x4f matrix;
    // Builds the matrix from translation and rotation alone, so this variant cannot scale; a
    // scaled mesh has to come through the matrix variant.
    matrix.SetTR(arguments->position, arguments->rotation);
    QueueMesh(matrix, arguments->layer, arguments->subMeshIndex, arguments->castShadows, arguments->receiveShadows,
              properties, material, mesh, camera);
}

void Graphics_Internal_DrawMeshMatrix(const DrawMeshMatrixArguments* arguments, ScriptingObject* properties,
                                      ScriptingObject* material, ScriptingObject* mesh, ScriptingObject* camera)
{
    QueueMesh(arguments->matrix, arguments->layer, arguments->subMeshIndex, arguments->castShadows,
              arguments->receiveShadows, properties, material, mesh, camera);
}

void Graphics_DrawTexture(const DrawTextureArguments* arguments)
{
    // Copied field by field, so the order in which NineSliceBorders declares its members need not
    // match the managed order of left, right, top, bottom.
    NineSliceBorders borders;
    borders.left = arguments->leftBorder;
    borders.right = arguments->rightBorder;
    borders.top = arguments->topBorder;
    borders.bottom = arguments->bottomBorder;
    DrawGUITexture(arguments->screenRect, ScriptingObjectToObject<Texture>(arguments->texture), arguments->sourceRect,
                   borders, arguments->color, ScriptingObjectToObject<Norvo::Material>(arguments->material));
}

void Graphics_Blit(ScriptingObject* source, ScriptingObject* destination)
{
    BlitCopy(ScriptingObjectToObject<Texture>(source), ScriptingObjectToObject<RenderTexture>(destination));
}

void Graphics_Internal_BlitMaterial(ScriptingObject* source, ScriptingObject* destination,
                                    ScriptingObject* materialObject, int pass, MonoBoolean setRenderTarget)
{
    Norvo::Material* material = ScriptingObjectToObject<Norvo::Material>(materialObject);
    // Blit takes the material by reference, so null has to stop here. Source and destination are
    // pointers and are passed on even when null.
    if (!material)
    {
        NORVO_ERROR("Graphics.Blit: material is null");
        return;
    }
    Blit(ScriptingObjectToObject<Texture>(source), ScriptingObjectToObject<RenderTexture>(destination), *material, pass,
         setRenderTarget != 0);
}

void Graphics_Internal_BlitMultiTap(ScriptingObject* source, ScriptingObject* destination,
                                    ScriptingObject* materialObject, ScriptingArray* offsets)
{
    Norvo::Material* material = ScriptingObjectToObject<Norvo::Material>(materialObject);
    if (!material)
    {
        NORVO_ERROR("Graphics.BlitMultiTap: material is null");
        return;
    }
    // Length and data come from the same array, so the tap count always fits the offsets. The
    // offsets are read in place as pairs of floats.
    BlitMultiTap(ScriptingObjectToObject<Texture>(source), ScriptingObjectToObject<RenderTexture>(destination),
                 *material, ScriptingArrayLength(offsets), ScriptingArrayData<Vector2f>(offsets));
}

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
    // The mesh is resolved before the pass is looked up, so a missing mesh raises its exception
    // even when no pass was set, and the log error about SetPass appears only for a valid mesh.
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
    // The draw uses the channel bindings recorded by the last SetPass, so a script has to call
    // SetPass before drawing. Without it the error is logged and nothing is drawn.
    if (const VertexChannelBindings* channels = PassForDrawMesh())
        DrawMeshNowWithMatrix(*channels, *mesh, *matrix, submesh);
}

void Graphics_DrawProcedural(int topology, int vertexCount, int instanceCount)
{
    // The number is cast without translation, so the managed topology values must equal those of
    // GfxPrimitiveType.
    DrawProcedural(static_cast<GfxPrimitiveType>(topology), vertexCount, instanceCount);
}

void Graphics_DrawProceduralIndirect(int topology, ScriptingObject* bufferObject, int argumentsOffset)
{
    ComputeBuffer* buffer = static_cast<ComputeBuffer*>(GetManagedPtrField(bufferObject));
    // A buffer whose native side is gone is passed as id 0 and raises nothing, unlike
    // Internal_SetRandomWriteTargetBuffer below, which raises for the same case.
    DrawProceduralIndirect(static_cast<GfxPrimitiveType>(topology), buffer ? buffer->GetBufferID() : 0,
                           static_cast<uint32_t>(argumentsOffset));
}

void Graphics_Internal_SetRT(ScriptingObject* texture, int mipLevel, int face)
{
    RenderTexture::SetActive(ScriptingObjectToObject<RenderTexture>(texture), mipLevel, face, 0);
}

RenderTexture* BufferTexture(const ManagedRenderBuffer& buffer)
{
    // Instance id 0 stands for the screen, the value the GetActive functions below write when no
    // render texture is active. A nonzero id that resolves to null is treated as the screen too.
    return buffer.renderTextureInstanceID ? PPtr<RenderTexture>::FromInstanceID(buffer.renderTextureInstanceID).Get()
                                          : nullptr;
}

// Colour and depth both from render textures, or both from the screen.
void SetRenderTargets(const ManagedRenderBuffer* colors, int count, const ManagedRenderBuffer& depth)
{
    // Only the first colour entry decides between texture and screen. Precondition: count is 1 to
    // 4, since colors[0] is read unconditionally and the surface array below has four slots; both
    // callers ensure it.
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
    // The mixed cases have returned above, so depth is null here as well, and both go back to the
    // screen.
    if (!colorTexture)
    {
        RenderTexture::SetActive(nullptr, 0, -1, 0);
        return;
    }
    // Unused slots stay null. With count 2, slots 0 and 1 receive the surfaces of the two entries
    // and slots 2 and 3 remain empty.
    RenderSurfaceHandle surfaces[4] = {};
    for (int i = 0; i < count; ++i)
        surfaces[i] = colors[i].surface;
    // The surfaces are bound as given, and colorTexture, from the first entry, goes along as the
    // texture they belong to.
    RenderTexture::SetActiveSurfaces(count, surfaces, depth.surface, colorTexture, 0, -1, 0);
}

void Graphics_Internal_SetRTBuffer(const ManagedRenderBuffer* color, const ManagedRenderBuffer* depth)
{
    SetRenderTargets(color, 1, *depth);
}

void Graphics_Internal_SetRTBuffers(ScriptingArray* colors, const ManagedRenderBuffer* depth)
{
    const int count = ScriptingArrayLength(colors);
    // Must come before SetRenderTargets, which reads entry 0 and writes up to `count` slots of a
    // four-element array. On a bad count the current targets stay bound.
    if (count < 1 || count > 4)
    {
        NORVO_ERROR("Invalid color buffer count for SetRenderTarget");
        return;
    }
    SetRenderTargets(ScriptingArrayData<ManagedRenderBuffer>(colors), count, *depth);
}

// Returns the struct through a pointer, as instance id and surface. Passing the result back to
// Internal_SetRTBuffer later restores the target, the screen included, because id 0 is read as the
// screen there. With several colour targets bound, just the one at index 0 is reported.
void Graphics_GetActiveColorBuffer(ManagedRenderBuffer* result)
{
    GfxDevice& device = GetGfxDevice();
    RenderTexture* active = device.GetActiveRenderTexture();
    *result = active ? ManagedRenderBuffer{active->GetInstanceID(), device.GetActiveRenderColorSurface(0)}
                     : ManagedRenderBuffer{0, nullptr};
}

// The depth half of the same save and restore pair. Its id comes from the same active texture as
// the colour buffer's, so the two together pass the mixing check in SetRenderTargets.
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
    // A null texture is passed to the device as texture id 0 and is not an error here. The index
    // goes to the device unchecked.
    GetGfxDevice().SetRandomWriteTargetTexture(index, target ? target->GetTextureID() : 0);
}

void Graphics_Internal_SetRandomWriteTargetBuffer(int index, ScriptingObject* bufferObject)
{
    ComputeBuffer* buffer = static_cast<ComputeBuffer*>(GetManagedPtrField(bufferObject));
    if (!buffer)
    {
        // Raising returns to this function, so the explicit return is needed to keep the null
        // buffer from being read below.
        Scripting::RaiseNullException("GetRef");
        return;
    }
    GetGfxDevice().SetRandomWriteTargetBuffer(index, buffer->GetBufferID());
}

void Graphics_SetupVertexLights(ScriptingArray* lights)
{
    // Sized up front to the array's length. An element that resolves to null stays in the list as
    // a null entry, so positions match the script's array and SetupVertexLights receives nulls to
    // deal with.
    std::vector<Light*> native(size_t(ScriptingArrayLength(lights)));
    for (size_t i = 0; i < native.size(); ++i)
        native[i] = ScriptingObjectToObject<Light>(Scripting::GetArrayObjectElement(lights, i));
    SetupVertexLights(GetGfxDevice(), native);
}

// ---- GeometryUtility ----

// Six planes, never more than the array holds.
void GeometryUtility_INTERNAL_CALL_Internal_ExtractPlanes(ScriptingArray* planes, const Matrix4x4f* worldToClip)
{
    // Extracted into a local buffer first, because the function always writes six planes while the
    // script's array may be shorter.
    float extracted[6][4];
    ExtractProjectionPlanes(*worldToClip, extracted);
    float* out = ScriptingArrayData<float>(planes);
    const int count = std::min(6, ScriptingArrayLength(planes));
    // A plane is four floats, so plane i starts at float 4 * i. An array of 4 planes takes 16
    // floats and the last two planes are dropped; in an array of 8 the last two elements stay
    // untouched.
    for (int i = 0; i < count; ++i)
        std::copy(extracted[i], extracted[i] + 4, out + 4 * i);
}

MonoBoolean GeometryUtility_INTERNAL_CALL_TestPlanesAABB(ScriptingArray* planes, const AABB* bounds)
{
    // The number of planes tested is the array's own length, so a script may test against fewer or
    // more than six.
    return TestPlanesAABB(ScriptingArrayData<Plane>(planes), ScriptingArrayLength(planes), *bounds);
}

// The INTERNAL_CALL entries take their struct arguments by pointer, which is why those functions
// dereference position, rotation, matrix and bounds. The strings must match the managed
// declarations exactly, as for the other binding tables.
const InternalCall kGraphicsCalls[] = {
    {"NorvoEngine.Graphics::Internal_DrawMeshTR", NORVO_BINDING(Graphics_Internal_DrawMeshTR)},
    {"NorvoEngine.Graphics::Internal_DrawMeshMatrix", NORVO_BINDING(Graphics_Internal_DrawMeshMatrix)},
    {"NorvoEngine.Graphics::INTERNAL_CALL_Internal_DrawMeshNow1",
     NORVO_BINDING(Graphics_INTERNAL_CALL_Internal_DrawMeshNow1)},
    {"NorvoEngine.Graphics::INTERNAL_CALL_Internal_DrawMeshNow2",
     NORVO_BINDING(Graphics_INTERNAL_CALL_Internal_DrawMeshNow2)},
    {"NorvoEngine.Graphics::DrawProcedural", NORVO_BINDING(Graphics_DrawProcedural)},
    {"NorvoEngine.Graphics::DrawProceduralIndirect", NORVO_BINDING(Graphics_DrawProceduralIndirect)},
    {"NorvoEngine.Graphics::DrawTexture", NORVO_BINDING(Graphics_DrawTexture)},
    {"NorvoEngine.Graphics::Blit", NORVO_BINDING(Graphics_Blit)},
    {"NorvoEngine.Graphics::Internal_BlitMaterial", NORVO_BINDING(Graphics_Internal_BlitMaterial)},
    {"NorvoEngine.Graphics::Internal_BlitMultiTap", NORVO_BINDING(Graphics_Internal_BlitMultiTap)},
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
