#include "Runtime/Mono/Embedding/ManagedListLayout.h"

#include <cstdint>
#include <unordered_map>

#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"

namespace
{
struct CachedLayout
{
    bool found = false;
    ManagedListLayout layout;
};

// Keyed by class: the runtime starts once per process and no domain is unloaded, so a class's address
// names that class for the whole run. A map keeps its entries in place as it grows.
std::unordered_map<ScriptingClass*, CachedLayout>& Layouts()
{
    static std::unordered_map<ScriptingClass*, CachedLayout> s_Layouts;
    return s_Layouts;
}

CachedLayout LookUp(ScriptingClass* listClass)
{
    CachedLayout cached;
    ScriptingField* items = mono_class_get_field_from_name(listClass, "_items");
    ScriptingField* size = mono_class_get_field_from_name(listClass, "_size");
    ScriptingField* version = mono_class_get_field_from_name(listClass, "_version");
    cached.found = items && size && version;
    if (cached.found)
    {
        cached.layout.itemsOffset = Scripting::GetFieldOffset(items);
        cached.layout.sizeOffset = Scripting::GetFieldOffset(size);
        cached.layout.versionOffset = Scripting::GetFieldOffset(version);
    }
    return cached;
}
} // namespace

const ManagedListLayout* GetManagedListLayout(ScriptingClass* listClass)
{
    if (!listClass)
        return nullptr;
    // Callers fill lists of a few classes many times a frame (a search's components, a renderer's
    // vertices, in turn): the answers are kept in a small table in front of the map, whose entries stay
    // in place.
    struct Recent
    {
        ScriptingClass* listClass;
        const ManagedListLayout* layout;
    };
    static Recent s_Recent[16];
    Recent& recent = s_Recent[(reinterpret_cast<uintptr_t>(listClass) >> 4) & 15];
    if (recent.listClass == listClass)
        return recent.layout;
    std::unordered_map<ScriptingClass*, CachedLayout>& layouts = Layouts();
    auto found = layouts.find(listClass);
    if (found == layouts.end())
        found = layouts.emplace(listClass, LookUp(listClass)).first;
    recent = Recent{listClass, found->second.found ? &found->second.layout : nullptr};
    return recent.layout;
}
