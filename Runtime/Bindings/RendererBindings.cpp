// The native side of NorvoEngine.Renderer beyond its first material slot: enabling, material lists
// (shared and the renderer's own copies), shadows, lightmap and light-probe settings, property blocks,
// world bounds and the sorting layer and order that decide how 2D content is layered.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Bindings/LastSetPass.h"
#include "Runtime/Bindings/ManagedPtrField.h"
#include "Runtime/Bindings/ScriptingArrayAccess.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Math/AABB.h"
#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/Foundation/Math/Vector4f.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/MeshRendering/Renderers/Renderer.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Objects/Core/ClassIDs.h"
#include "Runtime/Objects/Core/ScriptingShims.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Shading/Material.h"
#include "Runtime/Shading/MaterialPropertyBlock.h"

namespace
{
// A failed lookup comes back as null with a managed exception already raised, so native code keeps
// running after it. The bindings below therefore test the result before using it, and otherwise
// return a neutral value or leave their output untouched.
Renderer* RendererSelf(ScriptingObject* self)
{
    return ScriptingObjectToObjectOrThrow<Renderer>(self);
}

MonoBoolean Renderer_get_enabled(ScriptingObject* self)
{
    Renderer* renderer = RendererSelf(self);
    // The short-circuit keeps a null renderer from being dereferenced and answers false in that
    // case.
    return renderer && renderer->GetEnabled();
}

void Renderer_set_enabled(ScriptingObject* self, MonoBoolean enabled)
{
    if (Renderer* renderer = RendererSelf(self))
        renderer->SetEnabled(enabled);
}

MonoBoolean Renderer_get_castShadows(ScriptingObject* self)
{
    Renderer* renderer = RendererSelf(self);
    return renderer && renderer->m_CastShadows;
}

// Writes the field itself, with no setter in between, unlike set_enabled above. Work that has to
// follow a change of this flag has no hook here; the same goes for set_receiveShadows.
void Renderer_set_castShadows(ScriptingObject* self, MonoBoolean cast)
{
    if (Renderer* renderer = RendererSelf(self))
        renderer->m_CastShadows = cast;
}

MonoBoolean Renderer_get_receiveShadows(ScriptingObject* self)
{
    Renderer* renderer = RendererSelf(self);
    return renderer && renderer->m_ReceiveShadows;
}

void Renderer_set_receiveShadows(ScriptingObject* self, MonoBoolean receive)
{
    if (Renderer* renderer = RendererSelf(self))
        renderer->m_ReceiveShadows = receive;
}

// ---- materials ----

ScriptingObject* Renderer_get_material(ScriptingObject* self)
{
    Renderer* renderer = RendererSelf(self);
    // Reads go through GetInstantiatedMaterial, so a script receives the renderer's own copy for
    // slot 0. Writes to "material" take another road: RendererMaterialBindings.cpp stores the
    // reference it is given, uncopied.
    return renderer ? Scripting::GetOrCreateManagedWrapper(renderer->GetInstantiatedMaterial(0, false)) : nullptr;
}

// The managed Material class for the material arrays.
ScriptingArray* NewMaterialArray(size_t length)
{
    // The elements are object references, so the element size is that of a pointer and not of a
    // Material. A length of 0 is a normal request, made for a renderer without material slots.
    return Scripting::CreateArray(GetMonoManager().GetCommonClass(ClassID::kMaterial), sizeof(void*), length);
}

// Builds a new array on each call, with one element for each slot. Changing an element in script
// therefore does not touch the renderer until the array is assigned back through
// set_sharedMaterials.
ScriptingArray* Renderer_get_sharedMaterials(ScriptingObject* self)
{
    Renderer* renderer = RendererSelf(self);
    if (!renderer)
        return nullptr;
    // Read once and used for both the array length and the loop bound, so the writes stay inside
    // the array: 3 slots give length 3 and indices 0 to 2.
    const int count = renderer->GetMaterialCount();
    ScriptingArray* array = NewMaterialArray(size_t(count));
    for (int i = 0; i < count; ++i)
        Scripting::SetArrayObjectElement(array, size_t(i),
                                         Scripting::GetOrCreateManagedWrapper(renderer->GetMaterial(i).Get()));
    return array;
}

// Same shape as Renderer_get_sharedMaterials, but each slot is read through
// GetInstantiatedMaterial. Merely reading this property can thus give the renderer its own
// materials, where the shared getter only looks at what is stored.
ScriptingArray* Renderer_get_materials(ScriptingObject* self)
{
    Renderer* renderer = RendererSelf(self);
    if (!renderer)
        return nullptr;
    const int count = renderer->GetMaterialCount();
    ScriptingArray* array = NewMaterialArray(size_t(count));
    for (int i = 0; i < count; ++i)
        Scripting::SetArrayObjectElement(
            array, size_t(i), Scripting::GetOrCreateManagedWrapper(renderer->GetInstantiatedMaterial(i, false)));
    return array;
}

// An element that is null, gone or no material leaves its slot empty.
void Renderer_set_sharedMaterials(ScriptingObject* self, ScriptingArray* materials)
{
    Renderer* renderer = RendererSelf(self);
    if (!renderer)
        return;
    // The null test comes before SetMaterialCount, so a null array leaves the present material
    // list as it was. An empty array is a different case: its length is 0, the count is set to 0
    // and the loop does not run.
    if (!materials)
    {
        Scripting::RaiseNullException("material array is null");
        // Needed so that control does not run on to the length of a null array after the exception
        // has been raised.
        return;
    }
    const int count = ScriptingArrayLength(materials);
    // The slots have to exist before the loop fills them by index. The count is set exactly, so
    // the list can shrink too: a renderer with 4 slots given an array of 2 ends with 2.
    renderer->SetMaterialCount(count);
    // Elements are looked up with the variant that does not throw, so one bad element does not
    // stop those after it. The references are stored as given; no copies are made here.
    for (int i = 0; i < count; ++i)
        renderer->SetMaterial(PPtr<Norvo::Material>(ScriptingObjectToObject<Norvo::Material>(
                                  Scripting::GetArrayObjectElement(materials, size_t(i)))),
                              i);
}

// Makes sure the slot exists, then assigns the subset that it draws.
void Renderer_SetSubsetIndex(ScriptingObject* self, int index, int subset)
{
    if (Renderer* renderer = RendererSelf(self))
    {
        // Taking the larger value means that the list can grow here but not shrink. With 1 slot,
        // index 2 raises the count to 3; with 3 slots, index 0 leaves it at 3.
        renderer->SetMaterialCount(std::max(renderer->GetMaterialCount(), index + 1));
        renderer->SetSubsetIndex(index, subset);
    }
}

// ---- bounds, transforms, lightmaps, probes, batching ----

// The world bounds of the renderer's game object (CalculateWorldAABB), else zero bounds.
// Returned by value: the runtime takes the 24-byte record back as the native calling convention does.
AABB Renderer_get_bounds(ScriptingObject* self)
{
    // Set to zero up front because this value is returned unchanged when there is no renderer or
    // it has no game object.
    AABB bounds(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    Renderer* renderer = RendererSelf(self);
    if (Norvo::GameObject* gameObject = renderer ? renderer->GetGameObject() : nullptr)
        CalculateWorldAABB(*gameObject, bounds);
    return bounds;
}

// The matrix goes out through a pointer supplied by the caller. It is written only when both the
// renderer and its effective transform are found; otherwise the caller's value stays as it was.
void Renderer_INTERNAL_get_localToWorldMatrix(ScriptingObject* self, Matrix4x4f* result)
{
    if (Renderer* renderer = RendererSelf(self))
        if (Transform* transform = renderer->GetEffectiveTransform())
            *result = transform->GetLocalToWorldMatrix();
}

// Counterpart of the getter above, taken from the same effective transform, so the two matrices
// describe the same space. The same rule holds for an unwritten result.
void Renderer_INTERNAL_get_worldToLocalMatrix(ScriptingObject* self, Matrix4x4f* result)
{
    if (Renderer* renderer = RendererSelf(self))
        if (Transform* transform = renderer->GetEffectiveTransform())
            *result = transform->GetWorldToLocalMatrix();
}

int Renderer_get_lightmapIndex(ScriptingObject* self)
{
    Renderer* renderer = RendererSelf(self);
    // A gone renderer answers -1, where the other integer getters here answer 0, so the reply
    // cannot be taken for lightmap index 0.
    return renderer ? renderer->GetLightmapIndex() : -1;
}

void Renderer_set_lightmapIndex(ScriptingObject* self, int index)
{
    if (Renderer* renderer = RendererSelf(self))
        renderer->SetLightmapIndex(index);
}

void Renderer_INTERNAL_get_lightmapTilingOffset(ScriptingObject* self, Vector4f* result)
{
    // Elements 0 to 3 of the stored array become x, y, z and w. The setter below packs them in the
    // same order, and the two must stay in step.
    if (Renderer* renderer = RendererSelf(self))
        *result = Vector4f(renderer->m_LightmapST[0], renderer->m_LightmapST[1], renderer->m_LightmapST[2],
                           renderer->m_LightmapST[3]);
}

void Renderer_INTERNAL_set_lightmapTilingOffset(ScriptingObject* self, const Vector4f* value)
{
    if (Renderer* renderer = RendererSelf(self))
    {
        // SetLightmapTilingOffset takes a plain float array, so the vector is unpacked into one.
        // The array is local, and the pointer to it is good only until this block ends.
        const float st[4] = {value->x, value->y, value->z, value->w};
        renderer->SetLightmapTilingOffset(st);
    }
}

MonoBoolean Renderer_get_isVisible(ScriptingObject* self)
{
    Renderer* renderer = RendererSelf(self);
    return renderer && renderer->IsVisible();
}

MonoBoolean Renderer_get_useLightProbes(ScriptingObject* self)
{
    Renderer* renderer = RendererSelf(self);
    return renderer && renderer->GetUseLightProbes();
}

void Renderer_set_useLightProbes(ScriptingObject* self, MonoBoolean use)
{
    if (Renderer* renderer = RendererSelf(self))
        renderer->SetUseLightProbes(use);
}

// Transform references are stored by the argument's instance id, without a class check.
PPtr<Transform> TransformReference(ScriptingObject* transform)
{
    // Only the id is carried over; the object is not checked to be a Transform at this point. Both
    // the light-probe anchor and the static batch root are stored this way, and their getters
    // resolve the reference when they are read.
    return PPtr<Transform>::FromInstanceID(ScriptingObjectToPPtr(transform).GetInstanceID());
}

ScriptingObject* Renderer_get_lightProbeAnchor(ScriptingObject* self)
{
    Renderer* renderer = RendererSelf(self);
    // Get() resolves the stored reference at the time of the call, so the answer follows the
    // present state of the anchor and not its state when it was set.
    return renderer ? Scripting::GetOrCreateManagedWrapper(renderer->GetLightProbeAnchor().Get()) : nullptr;
}

void Renderer_set_lightProbeAnchor(ScriptingObject* self, ScriptingObject* anchor)
{
    if (Renderer* renderer = RendererSelf(self))
        renderer->SetLightProbeAnchor(TransformReference(anchor));
}

ScriptingObject* Renderer_get_staticBatchRootTransform(ScriptingObject* self)
{
    Renderer* renderer = RendererSelf(self);
    return renderer ? Scripting::GetOrCreateManagedWrapper(renderer->GetStaticBatchRoot().Get()) : nullptr;
}

void Renderer_set_staticBatchRootTransform(ScriptingObject* self, ScriptingObject* root)
{
    if (Renderer* renderer = RendererSelf(self))
        renderer->SetStaticBatchRoot(TransformReference(root));
}

int Renderer_get_staticBatchIndex(ScriptingObject* self)
{
    Renderer* renderer = RendererSelf(self);
    return renderer ? renderer->GetStaticBatchIndex() : 0;
}

MonoBoolean Renderer_get_isPartOfStaticBatch(ScriptingObject* self)
{
    Renderer* renderer = RendererSelf(self);
    // Index 0 stands for "not in a batch", so any other index counts as membership: 3 gives true,
    // 0 gives false. It also makes the 0 that get_staticBatchIndex returns for a gone renderer
    // read as unbatched.
    return renderer && renderer->GetStaticBatchIndex() != 0;
}

// ---- property blocks ----

void Renderer_SetPropertyBlock(ScriptingObject* self, ScriptingObject* block)
{
    // The managed block object holds a pointer to its native counterpart, which is unwrapped here.
    // It is handed on as a pointer without a null test, whereas GetPropertyBlock below needs a
    // real target to write into.
    if (Renderer* renderer = RendererSelf(self))
        renderer->SetPropertyBlock(static_cast<MaterialPropertyBlock*>(GetManagedPtrField(block)));
}

void Renderer_GetPropertyBlock(ScriptingObject* self, ScriptingObject* destination)
{
    Renderer* renderer = RendererSelf(self);
    if (!renderer)
        return;
    MaterialPropertyBlock* block = static_cast<MaterialPropertyBlock*>(GetManagedPtrField(destination));
    // The pointer is dereferenced into a reference below, so null has to be turned away first. The
    // renderer is tested earlier still: with both gone, only the renderer's exception is raised.
    if (!block)
    {
        Scripting::RaiseNullException("dest property block is null");
        return;
    }
    renderer->GetPropertyBlock(*block);
}

// ---- sorting ----

ScriptingString* Renderer_get_sortingLayerName(ScriptingObject* self)
{
    Renderer* renderer = RendererSelf(self);
    // The characters are converted within the same expression that fetches the name, so the
    // pointer from c_str() is not kept. Passed as a C string, the name ends at its first zero
    // character.
    return renderer ? Scripting::StringToManaged(renderer->GetSortingLayerName().c_str()) : nullptr;
}

void Renderer_set_sortingLayerName(ScriptingObject* self, ScriptingString* name)
{
    if (Renderer* renderer = RendererSelf(self))
        renderer->SetSortingLayerName(MonoStringToCpp(name).c_str());
}

int Renderer_get_sortingLayerID(ScriptingObject* self)
{
    Renderer* renderer = RendererSelf(self);
    // Layer ids are unsigned 32-bit values on the native side and int in script. The setter makes
    // the opposite cast, so a script value of -1 is passed on as 4294967295.
    return renderer ? static_cast<int>(renderer->GetSortingLayerUserID()) : 0;
}

void Renderer_set_sortingLayerID(ScriptingObject* self, int id)
{
    if (Renderer* renderer = RendererSelf(self))
        renderer->SetSortingLayerUserID(static_cast<uint32_t>(id));
}

int Renderer_get_sortingOrder(ScriptingObject* self)
{
    Renderer* renderer = RendererSelf(self);
    return renderer ? renderer->GetSortingOrder() : 0;
}

// Kept in 16 bits, two's complement: 40000 reads back as -25536.
void Renderer_set_sortingOrder(ScriptingObject* self, int order)
{
    // The inner cast keeps the low 16 bits with well-defined wrapping, and the outer one reads
    // them as signed. An order of 70000 becomes 70000 - 65536 = 4464, so orders outside -32768 to
    // 32767 do not sort as written.
    if (Renderer* renderer = RendererSelf(self))
        renderer->SetSortingOrder(static_cast<int16_t>(static_cast<uint16_t>(order)));
}

// Draws the renderer at once with the pass the last Material.SetPass applied, then puts the device's
// view and world matrices back (the view first: setting it resets the world matrix).
void Renderer_Render(ScriptingObject* self, int materialIndex)
{
    Renderer* renderer = RendererSelf(self);
    if (!renderer)
        return;
    const VertexChannelBindings* channels = GetLastSetPassChannels();
    // No channel bindings means that no pass is available to draw with. This is tested before the
    // device is touched, so the early return has nothing to restore.
    if (!channels)
    {
        NORVO_ERROR("Render requires material.SetPass before!");
        return;
    }
    GfxDevice& device = GetGfxDevice();
    // The getters return pointers, so the 16 floats of each matrix are copied out. Keeping just
    // the pointers would risk restoring values that the draw itself had changed.
    float savedView[16], savedWorld[16];
    std::copy(device.GetViewMatrix(), device.GetViewMatrix() + 16, savedView);
    std::copy(device.GetWorldMatrix(), device.GetWorldMatrix() + 16, savedWorld);
    // Has to run before the transform info is read; otherwise the draw could use a world matrix
    // from before the object's latest move.
    renderer->UpdateTransformInfo();
    const TransformInfo& transform = renderer->GetTransformInfo();
    // The transform type travels with the matrix so that the device gets both from the same
    // TransformInfo.
    device.SetWorldMatrixAndType(transform.worldMatrix.m_Data, transform.transformType);
    renderer->Render(materialIndex, *channels);
    device.SetViewMatrix(savedView);
    device.SetWorldMatrix(savedWorld);
}

// Pairs each managed method name with the native function that serves it; the strings must match
// the managed declarations exactly. set_materials shares the function of set_sharedMaterials, so
// assigning either list stores the given materials without copying, although get_materials reads
// through GetInstantiatedMaterial. The sharedMaterial pair and set_material are registered in
// RendererMaterialBindings.cpp.
const InternalCall kRendererCalls[] = {
    {"NorvoEngine.Renderer::get_staticBatchRootTransform", NORVO_BINDING(Renderer_get_staticBatchRootTransform)},
    {"NorvoEngine.Renderer::set_staticBatchRootTransform", NORVO_BINDING(Renderer_set_staticBatchRootTransform)},
    {"NorvoEngine.Renderer::get_staticBatchIndex", NORVO_BINDING(Renderer_get_staticBatchIndex)},
    {"NorvoEngine.Renderer::SetSubsetIndex", NORVO_BINDING(Renderer_SetSubsetIndex)},
    {"NorvoEngine.Renderer::get_isPartOfStaticBatch", NORVO_BINDING(Renderer_get_isPartOfStaticBatch)},
    {"NorvoEngine.Renderer::INTERNAL_get_worldToLocalMatrix", NORVO_BINDING(Renderer_INTERNAL_get_worldToLocalMatrix)},
    {"NorvoEngine.Renderer::INTERNAL_get_localToWorldMatrix", NORVO_BINDING(Renderer_INTERNAL_get_localToWorldMatrix)},
    {"NorvoEngine.Renderer::get_enabled", NORVO_BINDING(Renderer_get_enabled)},
    {"NorvoEngine.Renderer::set_enabled", NORVO_BINDING(Renderer_set_enabled)},
    {"NorvoEngine.Renderer::get_castShadows", NORVO_BINDING(Renderer_get_castShadows)},
    {"NorvoEngine.Renderer::set_castShadows", NORVO_BINDING(Renderer_set_castShadows)},
    {"NorvoEngine.Renderer::get_receiveShadows", NORVO_BINDING(Renderer_get_receiveShadows)},
    {"NorvoEngine.Renderer::set_receiveShadows", NORVO_BINDING(Renderer_set_receiveShadows)},
    {"NorvoEngine.Renderer::get_material", NORVO_BINDING(Renderer_get_material)},
    {"NorvoEngine.Renderer::get_sharedMaterials", NORVO_BINDING(Renderer_get_sharedMaterials)},
    {"NorvoEngine.Renderer::set_sharedMaterials", NORVO_BINDING(Renderer_set_sharedMaterials)},
    {"NorvoEngine.Renderer::get_materials", NORVO_BINDING(Renderer_get_materials)},
    {"NorvoEngine.Renderer::set_materials", NORVO_BINDING(Renderer_set_sharedMaterials)},
    {"NorvoEngine.Renderer::get_bounds", NORVO_BINDING(Renderer_get_bounds)},
    {"NorvoEngine.Renderer::get_lightmapIndex", NORVO_BINDING(Renderer_get_lightmapIndex)},
    {"NorvoEngine.Renderer::set_lightmapIndex", NORVO_BINDING(Renderer_set_lightmapIndex)},
    {"NorvoEngine.Renderer::INTERNAL_get_lightmapTilingOffset",
     NORVO_BINDING(Renderer_INTERNAL_get_lightmapTilingOffset)},
    {"NorvoEngine.Renderer::INTERNAL_set_lightmapTilingOffset",
     NORVO_BINDING(Renderer_INTERNAL_set_lightmapTilingOffset)},
    {"NorvoEngine.Renderer::get_isVisible", NORVO_BINDING(Renderer_get_isVisible)},
    {"NorvoEngine.Renderer::get_useLightProbes", NORVO_BINDING(Renderer_get_useLightProbes)},
    {"NorvoEngine.Renderer::set_useLightProbes", NORVO_BINDING(Renderer_set_useLightProbes)},
    {"NorvoEngine.Renderer::get_lightProbeAnchor", NORVO_BINDING(Renderer_get_lightProbeAnchor)},
    {"NorvoEngine.Renderer::set_lightProbeAnchor", NORVO_BINDING(Renderer_set_lightProbeAnchor)},
    {"NorvoEngine.Renderer::SetPropertyBlock", NORVO_BINDING(Renderer_SetPropertyBlock)},
    {"NorvoEngine.Renderer::GetPropertyBlock", NORVO_BINDING(Renderer_GetPropertyBlock)},
    {"NorvoEngine.Renderer::get_sortingLayerName", NORVO_BINDING(Renderer_get_sortingLayerName)},
    {"NorvoEngine.Renderer::set_sortingLayerName", NORVO_BINDING(Renderer_set_sortingLayerName)},
    {"NorvoEngine.Renderer::get_sortingLayerID", NORVO_BINDING(Renderer_get_sortingLayerID)},
    {"NorvoEngine.Renderer::set_sortingLayerID", NORVO_BINDING(Renderer_set_sortingLayerID)},
    {"NorvoEngine.Renderer::get_sortingOrder", NORVO_BINDING(Renderer_get_sortingOrder)},
    {"NorvoEngine.Renderer::set_sortingOrder", NORVO_BINDING(Renderer_set_sortingOrder)},
    {"NorvoEngine.Renderer::Render", NORVO_BINDING(Renderer_Render)},
};
} // namespace

// The single way into this file from outside, since all else sits in the unnamed namespace. It has
// to run before a script calls any of the methods in the table.
void RegisterRendererBindings()
{
    // The table is passed without a count and has no end marker, so its length has to come from
    // the array type. A new row needs no change here, but passing a plain pointer would lose the
    // length.
    RegisterInternalCalls(kRendererCalls);
}
