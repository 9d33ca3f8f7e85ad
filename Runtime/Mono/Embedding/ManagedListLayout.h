#pragma once
// Where a System.Collections.Generic.List<T> instantiation keeps its backing array, count and version,
// for bindings that read or fill managed lists in place. The fields are looked up by name once per list
// class and remembered for the rest of the run. Main thread only.
//
//     if (const ManagedListLayout* layout = GetManagedListLayout(Scripting::GetObjectClass(list)))
//         count = *layout->Size(list);
#include <cstdint>

#include "Runtime/Mono/Embedding/ScriptingTypes.h"

struct ManagedListLayout
{
    int itemsOffset = -1;
    int sizeOffset = -1;
    int versionOffset = -1;

    ScriptingArray** Items(ScriptingObject* list) const
    {
        return reinterpret_cast<ScriptingArray**>(At(list, itemsOffset));
    }
    int32_t* Size(ScriptingObject* list) const { return reinterpret_cast<int32_t*>(At(list, sizeOffset)); }
    int32_t* Version(ScriptingObject* list) const { return reinterpret_cast<int32_t*>(At(list, versionOffset)); }

  private:
    static char* At(ScriptingObject* list, int offset) { return reinterpret_cast<char*>(list) + offset; }
};

// Null when the class lacks one of the three fields.
const ManagedListLayout* GetManagedListLayout(ScriptingClass* listClass);
