// The native side of NorvoEngine.SkinnedMeshRenderer: its bones and root bone, mesh, quality, bounds,
// blend-shape weights and baking the deformed mesh.
#include <vector>

#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Bindings/ScriptingArrayAccess.h"
#include "Runtime/Foundation/Math/AABB.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/MeshRendering/Renderers/Skinned/SkinnedMeshRenderer.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Objects/Core/ClassIDs.h"
#include "Runtime/Objects/Transform/Transform.h"

namespace
{
// Managed calls on a skinned renderer fetch the native object through SkinSelf and then read or
// write it directly. When the managed object is null or its native part is gone, SkinSelf leaves
// an exception pending and returns null, so each caller tests the result and then does nothing or
// returns a neutral value. Objects are translated at this edge: native ones go out as managed
// wrappers, and managed ones come in as pointers or as PPtr references. Bones are the one property
// handled as an array, copied element by element in both directions.
SkinnedMeshRenderer* SkinSelf(ScriptingObject* self)
{
    return ScriptingObjectToObjectOrThrow<SkinnedMeshRenderer>(self);
}

// A bone that no longer exists reads as null.
ScriptingArray* SkinnedMeshRenderer_get_bones(ScriptingObject* self)
{
    SkinnedMeshRenderer* skin = SkinSelf(self);
    if (!skin)
        return nullptr;
    const std::vector<PPtr<Transform>>& bones = skin->GetBones();
    // The element size is that of a pointer because the managed array holds references to
    // Transform objects, not their contents. With 3 bones it has three pointer-sized slots.
    ScriptingArray* array =
        Scripting::CreateArray(GetMonoManager().GetCommonClass(ClassID::kTransform), sizeof(void*), bones.size());
    // Slot i must hold bone i, since the mesh's skin weights name bones by index. Elements are
    // stored through the embedding call, not by writing to the array memory, because they are
    // managed references that the garbage collector has to know about.
    for (size_t i = 0; i < bones.size(); ++i)
        Scripting::SetArrayObjectElement(array, i, Scripting::GetOrCreateManagedWrapper(bones[i].Get()));
    return array;
}

// Bones are kept by instance id, in element order; a null array clears the list.
void SkinnedMeshRenderer_set_bones(ScriptingObject* self, ScriptingArray* bones)
{
    SkinnedMeshRenderer* skin = SkinSelf(self);
    if (!skin)
        return;
    // The length is capped at INT32_MAX, so it is never negative and the cast to size_t below
    // cannot turn into a huge allocation.
    const int count = bones ? ScriptingArrayLength(bones) : 0;
    std::vector<PPtr<Transform>> references(static_cast<size_t>(count));
    // No element is skipped, because dropping one would shift every later bone index. An array of
    // 3 always gives 3 references, with the last still at index 2. Only the id is taken, so the
    // Transform is not looked up here.
    for (int i = 0; i < count; ++i)
        references[size_t(i)] = PPtr<Transform>::FromInstanceID(
            ScriptingObjectToPPtr(Scripting::GetArrayObjectElement(bones, size_t(i))).GetInstanceID());
    // The list is handed over once, after the loop, so the renderer never sees a half-filled set
    // of bones.
    skin->SetBones(references);
}

ScriptingObject* SkinnedMeshRenderer_get_rootBone(ScriptingObject* self)
{
    SkinnedMeshRenderer* skin = SkinSelf(self);
    // The stored reference is resolved at the time of the call, so a root bone destroyed since it
    // was set comes out as a null pointer to the wrapper call.
    return skin ? Scripting::GetOrCreateManagedWrapper(skin->GetRootBone().Get()) : nullptr;
}

void SkinnedMeshRenderer_set_rootBone(ScriptingObject* self, ScriptingObject* root)
{
    // Unlike the bone list, the root is resolved to a pointer first. The conversion does not
    // raise, so a null or destroyed Transform is stored as a null reference.
    if (SkinnedMeshRenderer* skin = SkinSelf(self))
        skin->SetRootBone(PPtr<Transform>(ScriptingObjectToObject<Transform>(root)));
}

int SkinnedMeshRenderer_get_quality(ScriptingObject* self)
{
    SkinnedMeshRenderer* skin = SkinSelf(self);
    return skin ? skin->GetQuality() : 0;
}

void SkinnedMeshRenderer_set_quality(ScriptingObject* self, int quality)
{
    // The value is passed on as a plain int, with no range test at this level.
    if (SkinnedMeshRenderer* skin = SkinSelf(self))
        skin->SetQuality(quality);
}

ScriptingObject* SkinnedMeshRenderer_get_sharedMesh(ScriptingObject* self)
{
    SkinnedMeshRenderer* skin = SkinSelf(self);
    // The wrapper is made around the mesh that GetMesh returns. No copy is made here, so a script
    // that edits it edits that same mesh.
    return skin ? Scripting::GetOrCreateManagedWrapper(skin->GetMesh()) : nullptr;
}

void SkinnedMeshRenderer_set_sharedMesh(ScriptingObject* self, ScriptingObject* mesh)
{
    // A null mesh is passed on, not refused, so a script can take the mesh away.
    if (SkinnedMeshRenderer* skin = SkinSelf(self))
        skin->SetMesh(ScriptingObjectToObject<Mesh>(mesh));
}

MonoBoolean SkinnedMeshRenderer_get_updateWhenOffscreen(ScriptingObject* self)
{
    SkinnedMeshRenderer* skin = SkinSelf(self);
    return skin && skin->GetUpdateWhenOffscreen();
}

void SkinnedMeshRenderer_set_updateWhenOffscreen(ScriptingObject* self, MonoBoolean update)
{
    // Any nonzero byte from managed code counts as true.
    if (SkinnedMeshRenderer* skin = SkinSelf(self))
        skin->SetUpdateWhenOffscreen(update != 0);
}

void SkinnedMeshRenderer_INTERNAL_get_localBounds(ScriptingObject* self, AABB* result)
{
    // The box is written only when the renderer is found. Otherwise the caller's memory keeps its
    // old content and the pending exception reports the failure.
    if (SkinnedMeshRenderer* skin = SkinSelf(self))
        *result = skin->GetLocalAABB();
}

void SkinnedMeshRenderer_INTERNAL_set_localBounds(ScriptingObject* self, const AABB* bounds)
{
    if (SkinnedMeshRenderer* skin = SkinSelf(self))
        skin->SetLocalAABB(*bounds);
}

// The target mesh is converted like `this`: null or gone raises.
void SkinnedMeshRenderer_BakeMesh(ScriptingObject* self, ScriptingObject* mesh)
{
    // The renderer is converted before the target. If it is missing, the call ends here, so a bad
    // target cannot raise a second exception.
    SkinnedMeshRenderer* skin = SkinSelf(self);
    if (!skin)
        return;
    // The caller's mesh is the destination. Nothing is allocated here, so a script can bake into
    // the same mesh again and again.
    if (Mesh* target = ScriptingObjectToObjectOrThrow<Mesh>(mesh))
        skin->BakeMesh(*target);
}

float SkinnedMeshRenderer_GetBlendShapeWeight(ScriptingObject* self, int index)
{
    SkinnedMeshRenderer* skin = SkinSelf(self);
    // The index goes to the renderer as given. The 0 here covers only a missing renderer.
    return skin ? skin->GetBlendShapeWeight(index) : 0.0f;
}

void SkinnedMeshRenderer_SetBlendShapeWeight(ScriptingObject* self, int index, float weight)
{
    if (SkinnedMeshRenderer* skin = SkinSelf(self))
        skin->SetBlendShapeWeight(index, weight);
}

// The bounds entries carry INTERNAL_ names and pass the AABB by pointer, so their managed
// declarations must use a ref or out parameter, not a returned struct.
const InternalCall kSkinnedMeshRendererCalls[] = {
    {"NorvoEngine.SkinnedMeshRenderer::get_bones", NORVO_BINDING(SkinnedMeshRenderer_get_bones)},
    {"NorvoEngine.SkinnedMeshRenderer::set_bones", NORVO_BINDING(SkinnedMeshRenderer_set_bones)},
    {"NorvoEngine.SkinnedMeshRenderer::get_rootBone", NORVO_BINDING(SkinnedMeshRenderer_get_rootBone)},
    {"NorvoEngine.SkinnedMeshRenderer::set_rootBone", NORVO_BINDING(SkinnedMeshRenderer_set_rootBone)},
    {"NorvoEngine.SkinnedMeshRenderer::get_quality", NORVO_BINDING(SkinnedMeshRenderer_get_quality)},
    {"NorvoEngine.SkinnedMeshRenderer::set_quality", NORVO_BINDING(SkinnedMeshRenderer_set_quality)},
    {"NorvoEngine.SkinnedMeshRenderer::get_sharedMesh", NORVO_BINDING(SkinnedMeshRenderer_get_sharedMesh)},
    {"NorvoEngine.SkinnedMeshRenderer::set_sharedMesh", NORVO_BINDING(SkinnedMeshRenderer_set_sharedMesh)},
    {"NorvoEngine.SkinnedMeshRenderer::get_updateWhenOffscreen",
     NORVO_BINDING(SkinnedMeshRenderer_get_updateWhenOffscreen)},
    {"NorvoEngine.SkinnedMeshRenderer::set_updateWhenOffscreen",
     NORVO_BINDING(SkinnedMeshRenderer_set_updateWhenOffscreen)},
    {"NorvoEngine.SkinnedMeshRenderer::INTERNAL_get_localBounds",
     NORVO_BINDING(SkinnedMeshRenderer_INTERNAL_get_localBounds)},
    {"NorvoEngine.SkinnedMeshRenderer::INTERNAL_set_localBounds",
     NORVO_BINDING(SkinnedMeshRenderer_INTERNAL_set_localBounds)},
    {"NorvoEngine.SkinnedMeshRenderer::BakeMesh", NORVO_BINDING(SkinnedMeshRenderer_BakeMesh)},
    {"NorvoEngine.SkinnedMeshRenderer::GetBlendShapeWeight", NORVO_BINDING(SkinnedMeshRenderer_GetBlendShapeWeight)},
    {"NorvoEngine.SkinnedMeshRenderer::SetBlendShapeWeight", NORVO_BINDING(SkinnedMeshRenderer_SetBlendShapeWeight)},
};
} // namespace

// Must run before the first managed call on a skinned renderer, since Mono cannot resolve these
// methods until their names are registered.
void RegisterSkinnedMeshRendererBindings()
{
    RegisterInternalCalls(kSkinnedMeshRendererCalls);
}
