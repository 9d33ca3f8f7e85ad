#include "Runtime/Mono/Embedding/ManagedListLayout.h"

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
    // Callers fill lists of one or two classes many times a frame: the last answer is kept in front
    // of the map (whose entries stay in place).
    static ScriptingClass* s_LastClass = nullptr;
    static const ManagedListLayout* s_LastLayout = nullptr;
    if (listClass == s_LastClass)
        return s_LastLayout;
    std::unordered_map<ScriptingClass*, CachedLayout>& layouts = Layouts();
    auto found = layouts.find(listClass);
    if (found == layouts.end())
        found = layouts.emplace(listClass, LookUp(listClass)).first;
    s_LastClass = listClass;
    s_LastLayout = found->second.found ? &found->second.layout : nullptr;
    return s_LastLayout;
}
