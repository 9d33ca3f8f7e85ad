// The native side of NorvoEngine.LODGroup: the reference sphere, the enabled flag, the levels a script
// sets (all or none) and forcing one level. A gone group raises NullReferenceException.
#include <vector>

#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/MeshRendering/Renderers/LOD/LODGroup.h"
#include "Runtime/MeshRendering/Renderers/Renderer.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/Serialization/ScriptFieldKind.h"

namespace
{
// A failed lookup raises the exception and still comes back here as null, so each caller tests the
// pointer before using it and falls back to a zero value or does nothing.
LODGroup* SelfGroup(ScriptingObject* self)
{
    return ScriptingObjectToObjectOrThrow<LODGroup>(self);
}

// The vector crosses through a pointer rather than as a return value. A gone group still gets a
// defined result, the zero vector.
void LODGroup_INTERNAL_get_localReferencePoint(ScriptingObject* self, Vector3f* point)
{
    LODGroup* group = SelfGroup(self);
    *point = group ? group->GetLocalReferencePoint() : Vector3f(0, 0, 0);
}

void LODGroup_INTERNAL_set_localReferencePoint(ScriptingObject* self, const Vector3f* point)
{
    if (LODGroup* group = SelfGroup(self))
        group->SetLocalReferencePoint(*point);
}

float LODGroup_get_size(ScriptingObject* self)
{
    LODGroup* group = SelfGroup(self);
    return group ? group->GetSize() : 0.0f;
}

void LODGroup_set_size(ScriptingObject* self, float size)
{
    if (LODGroup* group = SelfGroup(self))
        group->SetSize(size);
}

int LODGroup_get_lodCount(ScriptingObject* self)
{
    LODGroup* group = SelfGroup(self);
    return group ? group->GetLODCount() : 0;
}

MonoBoolean LODGroup_get_enabled(ScriptingObject* self)
{
    LODGroup* group = SelfGroup(self);
    return group && group->GetEnabled();
}

// A managed boolean arrives as a number, and any nonzero value counts as true.
void LODGroup_set_enabled(ScriptingObject* self, MonoBoolean enabled)
{
    if (LODGroup* group = SelfGroup(self))
        group->SetEnabled(enabled != 0);
}

void LODGroup_RecalculateBounds(ScriptingObject* self)
{
    if (LODGroup* group = SelfGroup(self))
        group->RecalculateBounds();
}

// Where the fields of one managed LOD element sit; taken from the runtime's layout of the value type,
// so the reference field follows the host's pointer size.
struct ManagedLODLayout
{
    // Doubles as the success mark: it stays 0 when a field is not found, and LODGroup_SetLODS
    // gives up on that.
    int elementSize = 0;
    // Byte offsets from the start of an array element, not from the start of a boxed object; -1
    // until found.
    int heightOffset = -1;
    int renderersOffset = -1;
};

// Goes from the array to its class, then to the element class, and looks both fields up by their
// managed names. Renaming either field on the managed side makes the lookup fail.
ManagedLODLayout GetManagedLODLayout(ScriptingArray* lods)
{
    ManagedLODLayout layout;
    ScriptingClass* arrayClass = Scripting::GetObjectClass(reinterpret_cast<ScriptingObject*>(lods));
    ScriptingClass* elementClass = Scripting::GetArrayElementClass(arrayClass);
    ScriptingField* height = Scripting::GetFieldByName(elementClass, "screenRelativeTransitionHeight");
    ScriptingField* renderers = Scripting::GetFieldByName(elementClass, "renderers");
    if (!height || !renderers)
        return layout;
    layout.elementSize = Scripting::GetArrayElementSize(arrayClass);
    // The runtime counts field offsets from the start of a boxed object, header included, but
    // elements lie in the array without a header. With a 16-byte header, a field reported at 24
    // sits at byte 8 of the element.
    layout.heightOffset = Scripting::GetFieldOffset(height) - kScriptObjectHeaderSize;
    layout.renderersOffset = Scripting::GetFieldOffset(renderers) - kScriptObjectHeaderSize;
    return layout;
}

// A null element, a gone renderer or an object that is no renderer gives 0.
std::vector<LODRenderer> ManagedRenderers(ScriptingArray* renderers)
{
    // A null array gives an empty list, so a level without renderers is accepted. Otherwise the
    // result has one entry per element, and unusable ones keep their place.
    std::vector<LODRenderer> out(renderers ? Scripting::GetArrayLength(renderers) : 0);
    for (size_t i = 0; i < out.size(); ++i)
    {
        Renderer* renderer = ScriptingObjectToObject<Renderer>(Scripting::GetArrayObjectElement(renderers, i));
        out[i].renderer = PPtr<Renderer>::FromInstanceID(renderer ? renderer->GetInstanceID() : 0);
    }
    return out;
}

// Works in two stages: every level is read and checked into a local list, and only a complete,
// valid list reaches the group.
void LODGroup_SetLODS(ScriptingObject* self, ScriptingArray* lods)
{
    LODGroup* group = SelfGroup(self);
    if (!group)
        return;
    if (!lods)
    {
        // Raising does not leave this function by itself, so the return is needed to keep the null
        // array from being read.
        Scripting::RaiseNullArgument();
        return;
    }
    size_t count = Scripting::GetArrayLength(lods);
    if (count > size_t(LODGroup::kMaximumLODLevels))
    {
        NORVO_WARNING(Format("SetLODs: Attempting to set more then the maximum number of LODS (%i) clamping",
                             LODGroup::kMaximumLODLevels)
                          .c_str());
        // The first levels are kept and the rest dropped: an array two longer than the limit loses
        // its last two. Dropped entries are not checked either.
        count = LODGroup::kMaximumLODLevels;
    }
    const ManagedLODLayout layout = GetManagedLODLayout(lods);
    if (layout.elementSize <= 0)
        return;
    std::vector<LOD> levels(count);
    for (size_t i = 0; i < count; ++i)
    {
        // Elements are value types stored one after another, so the address depends on the element
        // size taken from the runtime.
        const char* element = static_cast<const char*>(Scripting::GetArrayElementPtr(lods, i, layout.elementSize));
        float height = *reinterpret_cast<const float*>(element + layout.heightOffset);
        // Clamping comes before the order check, so it can make two heights equal: 1.5 followed by
        // 1.2 becomes 1 and 1, and the second is refused.
        height = height < 0.0f ? 0.0f : (height > 1.0f ? 1.0f : height);
        // Heights must fall strictly from level to level. 0.6, 0.3, 0.1 passes; 0.6, 0.6 stops at
        // index 1.
        if (i >= 1 && height >= levels[i - 1].screenRelativeHeight)
        {
            NORVO_ERROR("SetLODs: Attempting to set LOD where the screen relative size is greater then or equal to "
                        "a higher detail LOD level.");
            // Leaves before SetLODs, so the group keeps the levels it had.
            return;
        }
        levels[i].screenRelativeHeight = height;
        // The element holds a reference to the renderer array, so the bytes at this offset are
        // read as a pointer.
        levels[i].renderers =
            ManagedRenderers(*reinterpret_cast<ScriptingArray* const*>(element + layout.renderersOffset));
    }
    group->SetLODs(levels);
    // Has to follow SetLODs so that it works on the new levels.
    group->RecalculateBounds();
}

void LODGroup_ForceLOD(ScriptingObject* self, int index)
{
    if (LODGroup* group = SelfGroup(self))
        group->ForceLOD(index);
}

// Each name must match the managed class and method exactly, including the capital S that ends
// SetLODS, because the runtime finds the function by this text.
const InternalCall kLODGroupCalls[] = {
    {"NorvoEngine.LODGroup::INTERNAL_get_localReferencePoint",
     NORVO_BINDING(LODGroup_INTERNAL_get_localReferencePoint)},
    {"NorvoEngine.LODGroup::INTERNAL_set_localReferencePoint",
     NORVO_BINDING(LODGroup_INTERNAL_set_localReferencePoint)},
    {"NorvoEngine.LODGroup::get_size", NORVO_BINDING(LODGroup_get_size)},
    {"NorvoEngine.LODGroup::set_size", NORVO_BINDING(LODGroup_set_size)},
    {"NorvoEngine.LODGroup::get_lodCount", NORVO_BINDING(LODGroup_get_lodCount)},
    {"NorvoEngine.LODGroup::get_enabled", NORVO_BINDING(LODGroup_get_enabled)},
    {"NorvoEngine.LODGroup::set_enabled", NORVO_BINDING(LODGroup_set_enabled)},
    {"NorvoEngine.LODGroup::RecalculateBounds", NORVO_BINDING(LODGroup_RecalculateBounds)},
    {"NorvoEngine.LODGroup::SetLODS", NORVO_BINDING(LODGroup_SetLODS)},
    {"NorvoEngine.LODGroup::ForceLOD", NORVO_BINDING(LODGroup_ForceLOD)},
};
} // namespace

void RegisterLODGroupBindings()
{
    RegisterInternalCalls(kLODGroupCalls);
}
