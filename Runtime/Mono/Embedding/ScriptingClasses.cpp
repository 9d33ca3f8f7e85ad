/*
 * Wraps the runtime's class, type and object calls in the Scripting namespace, so callers can work
 * with the Scripting types. Most functions forward directly and expect valid arguments; those that
 * accept null test for it themselves. Lookups by assembly or engine name go on to the loaded
 * script assemblies, while the rest ask the runtime. Objects are made in the calling thread's
 * current domain, so that thread must be attached.
 */
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingAssemblies.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"

#include <cstdint>
#include <cstring>
#include <unordered_set>

namespace Scripting
{
ScriptingClass* GetObjectClass(ScriptingObject* object)
{
    return mono_object_get_class(object);
}

ScriptingObject* NewObject(ScriptingClass* klass)
{
    // This only allocates: the constructor is not run, and fields start zeroed.
    return mono_object_new(mono_domain_get(), klass);
}

ScriptingObject* Box(ScriptingClass* klass, void* value)
{
    return mono_value_box(mono_domain_get(), klass, value);
}

bool UnboxBoolean(ScriptingObject* object)
{
    if (!object)
        return false;
    // Unboxing yields a bare pointer to the value, so the type is checked first; a boxed int of 1
    // gives false rather than being read as a boolean.
    if (mono_type_get_type(mono_class_get_type(mono_object_get_class(object))) != kTypeBoolean)
        return false;
    return *static_cast<MonoBoolean*>(mono_object_unbox(object)) != 0;
}

const char* GetClassName(ScriptingClass* klass)
{
    return mono_class_get_name(klass);
}

const char* GetClassNamespace(ScriptingClass* klass)
{
    return mono_class_get_namespace(klass);
}

ScriptingImage* GetClassImage(ScriptingClass* klass)
{
    return mono_class_get_image(klass);
}

const char* GetClassImageName(ScriptingClass* klass)
{
    return mono_image_get_name(mono_class_get_image(klass));
}

ScriptingClass* GetParentClass(ScriptingClass* klass)
{
    return mono_class_get_parent(klass);
}

bool IsSubclassOf(ScriptingClass* klass, ScriptingClass* candidateBase)
{
    // The last argument makes implemented interfaces count as bases too.
    return mono_class_is_subclass_of(klass, candidateBase, 1) != 0;
}

bool IsEnum(ScriptingClass* klass)
{
    return klass && mono_class_is_enum(klass) != 0;
}

ScriptingClass* GetClassByName(ScriptingImage* image, const char* nameSpace, const char* name)
{
    if (!image)
        return nullptr;
    return mono_class_from_name(image, nameSpace, name);
}

ScriptingClass* GetClassFromAssembly(const char* assemblyName, const char* nameSpace, const char* name)
{
    ScriptingAssemblies* assemblies = GetScriptingAssemblies();
    return assemblies ? assemblies->FindClass(assemblyName, nameSpace, name) : nullptr;
}

ScriptingClass* GetEngineClass(const char* name, bool optional)
{
    // The leading :: picks the global function; without it this would call itself for ever.
    return ::GetEngineClass(name, optional);
}

ScriptingClass* GetEngineClassInNamespace(const char* nameSpace, const char* name, bool optional)
{
    // The global function takes the class name first and the namespace second, the reverse of this
    // one. Both are plain strings, so the compiler would not notice a mix-up.
    return ::GetEngineClassInNamespace(name, nameSpace, optional);
}

ScriptingImage* GetCorlibImage()
{
    return mono_get_corlib();
}

ScriptingObject* GetTypeObject(ScriptingClass* klass)
{
    if (!klass)
        return nullptr;
    return reinterpret_cast<ScriptingObject*>(mono_type_get_object(mono_domain_get(), mono_class_get_type(klass)));
}

ScriptingClass* GetClassFromType(ScriptingType* type)
{
    return mono_class_from_mono_type(type);
}

int GetTypeEnum(ScriptingType* type)
{
    return mono_type_get_type(type);
}

char* GetTypeName(ScriptingType* type)
{
    // The runtime allocates this string for the caller, who releases it with FreeRuntimeMemory,
    // not with free or delete.
    return mono_type_get_name(type);
}

void FreeRuntimeMemory(void* memory)
{
    mono_free(memory);
}

// Works in two passes: the first collects the row numbers of nested types, the second walks all
// type definitions, skips those rows and looks the others up by name. A type the lookup does not
// find is left out, so the result can be shorter than the table.
std::vector<ScriptingClass*> GetTopLevelClasses(ScriptingImage* image)
{
    // Metadata tables and the columns read of them (ECMA-335): a type definition row's name and
    // namespace, a nested-class row's nested type.
    const int kTypeDefTable = 2, kNestedClassTable = 0x29;
    const int kTypeDefColumns = 6, kTypeDefName = 1, kTypeDefNamespace = 2;
    const int kNestedClassColumns = 2, kNestedClassNested = 0;
    std::unordered_set<uint32_t> nestedRows;
    const int nestedCount = mono_image_get_table_rows(image, kNestedClassTable);
    const MonoTableInfo* nestedTable = mono_image_get_table_info(image, kNestedClassTable);
    for (int row = 0; row < nestedCount; ++row)
    {
        uint32_t columns[kNestedClassColumns];
        mono_metadata_decode_row(nestedTable, row, columns, kNestedClassColumns);
        nestedRows.insert(columns[kNestedClassNested]);
    }
    std::vector<ScriptingClass*> classes;
    const int rows = mono_image_get_table_rows(image, kTypeDefTable);
    const MonoTableInfo* typeDefs = mono_image_get_table_info(image, kTypeDefTable);
    for (int row = 0; row < rows; ++row)
    {
        // Row numbers stored in metadata start at 1, while the decoding calls count from 0. The
        // type at row 0 is therefore recorded as 1 in the nested table, hence the + 1.
        if (nestedRows.count(static_cast<uint32_t>(row + 1)))
            continue;
        uint32_t columns[kTypeDefColumns];
        mono_metadata_decode_row(typeDefs, row, columns, kTypeDefColumns);
        // The decoded columns hold offsets into the image's string heap, not text. The strings
        // belong to the image and are not freed here.
        const char* name = mono_metadata_string_heap(image, columns[kTypeDefName]);
        const char* nameSpace = mono_metadata_string_heap(image, columns[kTypeDefNamespace]);
        if (ScriptingClass* klass = name && nameSpace ? mono_class_from_name(image, nameSpace, name) : nullptr)
            classes.push_back(klass);
    }
    return classes;
}

unsigned GetClassFlags(ScriptingClass* klass)
{
    return mono_class_get_flags(klass);
}

bool IsPublicAccess(unsigned memberFlags)
{
    // Takes the flags of a field or method, whose low four bits hold the access level, 6 being
    // public. A public static member has 0x16, and 0x16 & 15 is 6. The flags from GetClassFlags
    // are laid out differently and do not fit here.
    return (memberFlags & 15) == 6;
}

bool IsListOfT(ScriptingClass* klass)
{
    // The image is compared as well, so a script's own class named List`1 does not pass. The name
    // is the same for every element type.
    return klass && std::strcmp(mono_class_get_name(klass), "List`1") == 0 &&
           mono_class_get_image(klass) == mono_get_corlib();
}

ScriptingField* GetListItemsField(ScriptingClass* klass)
{
    if (!IsListOfT(klass))
        return nullptr;
    // The iterator carries the position between calls: the first call steps over the first field
    // and the second returns the next. The result thus rests on the field order in the core
    // library's list class.
    void* iter = nullptr;
    mono_class_get_fields(klass, &iter);
    return mono_class_get_fields(klass, &iter);
}
} // namespace Scripting
