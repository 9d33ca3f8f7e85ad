/*
 * Looks up managed methods and fields and wraps the runtime's metadata queries. Methods are found
 * by iterating over one class or, in the hierarchy versions, over the class and then its parents;
 * PassesFilter applies the caller's flags, and MakeScriptingMethod turns the raw handle into a
 * ScriptingMethod that knows whether it needs an object. Failed lookups return
 * kEmptyScriptingMethod, so callers test IsNull instead of handling an error code. Nothing is
 * cached: each lookup walks the metadata again.
 */
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"

namespace
{
// Bits from the metadata flag words. The first three apply to mono_method_get_flags, the last to
// mono_class_get_flags; the two words number their bits independently, so they must not be mixed.
const uint32_t kMethodAttributeStatic = 0x10;
const uint32_t kMethodAttributeAbstract = 0x400;
const uint32_t kMethodAttributeSpecialName = 0x800;
const uint32_t kTypeAttributeInterface = 0x20;

// Decides whether a method may be returned under the given flags. A plain abstract method of a
// class (0x400) is refused whatever the flags are, while one that also has the special-name bit
// (0xC00), such as a property accessor, passes on. Setting both the static and the instance
// rejection refuses every method.
bool PassesFilter(MonoMethod* method, int flags)
{
    uint32_t iflags = 0;
    uint32_t methodFlags = mono_method_get_flags(method, &iflags);
    // Interface methods are all abstract; only the abstract methods of classes are skipped.
    if ((methodFlags & kMethodAttributeAbstract) && !(methodFlags & kMethodAttributeSpecialName) &&
        !(mono_class_get_flags(mono_method_get_class(method)) & kTypeAttributeInterface))
        return false;
    bool isStatic = (methodFlags & kMethodAttributeStatic) != 0;
    if ((flags & Scripting::kFilterRejectStatic) && isStatic)
        return false;
    if ((flags & Scripting::kFilterRejectInstance) && !isStatic)
        return false;
    if (flags & Scripting::kFilterRejectWithParameters)
    {
        MonoMethodSignature* signature = mono_method_signature(method);
        // An unreadable signature counts as a rejection, since its parameter count cannot be
        // known.
        if (!signature || mono_signature_get_param_count(signature) != 0)
            return false;
    }
    return true;
}

// Takes ownership of info and frees it, so callers pass a fresh query result and must not use it
// afterwards. Null means that there is no attribute data and gives false.
bool HasAttribute(MonoCustomAttrInfo* info, MonoClass* attribute)
{
    if (!info)
        return false;
    bool has = mono_custom_attrs_has_attr(info, attribute) != 0;
    mono_custom_attrs_free(info);
    return has;
}
} // namespace

namespace Scripting
{
const ScriptingMethod kEmptyScriptingMethod;

ScriptingMethod MakeScriptingMethod(ScriptingMethodHandle* method)
{
    if (!method)
        return kEmptyScriptingMethod;
    // Reading the signature also acts as a validity test: a method whose signature cannot be
    // loaded is logged and treated as not found.
    MonoMethodSignature* signature = mono_method_signature(method);
    if (!signature)
    {
        // The runtime exposes no loader error to embedders; the lookup failure is reported instead.
        NORVO_ERROR(Format("Error looking up signature for method %s.%s",
                           mono_class_get_name(mono_method_get_class(method)), mono_method_get_name(method)));
        return kEmptyScriptingMethod;
    }
    ScriptingMethod result;
    result.method = method;
    result.isInstance = mono_signature_is_instance(signature) ? 1 : 0;
    return result;
}

const char* GetMethodName(ScriptingMethodHandle* method)
{
    return mono_method_get_name(method);
}

ScriptingClass* GetMethodClass(ScriptingMethodHandle* method)
{
    return mono_method_get_class(method);
}

ScriptingClass* GetMethodParameterClass(ScriptingMethodHandle* method, int index)
{
    // A missing signature counts as zero parameters, so this range test refuses any index for such
    // a method.
    if (index < 0 || index >= GetMethodParameterCount(method))
        return nullptr;
    ScriptingType* type = GetMethodParameterType(method, index);
    return type ? GetClassFromType(type) : nullptr;
}

// Zero means either no parameters or no readable signature; the two cases cannot be told apart
// here.
int GetMethodParameterCount(ScriptingMethodHandle* method)
{
    MonoMethodSignature* signature = mono_method_signature(method);
    return signature ? static_cast<int>(mono_signature_get_param_count(signature)) : 0;
}

ScriptingType* GetMethodReturnType(ScriptingMethodHandle* method)
{
    MonoMethodSignature* signature = mono_method_signature(method);
    return signature ? mono_signature_get_return_type(signature) : nullptr;
}

// The runtime hands out parameter types through an iterator, so index 2 takes three steps and
// returns the third type. An index past the end runs out of types and gives null; a negative one
// never enters the loop and gives null as well.
ScriptingType* GetMethodParameterType(ScriptingMethodHandle* method, int index)
{
    MonoMethodSignature* signature = mono_method_signature(method);
    if (!signature)
        return nullptr;
    void* iter = nullptr;
    MonoType* type = nullptr;
    for (int i = 0; i <= index; ++i)
    {
        type = mono_signature_get_params(signature, &iter);
        if (!type)
            return nullptr;
    }
    return type;
}

bool MethodHasAttribute(ScriptingMethodHandle* method, ScriptingClass* attribute)
{
    return HasAttribute(mono_custom_attrs_from_method(method), attribute);
}

bool ClassHasAttribute(ScriptingClass* klass, ScriptingClass* attribute)
{
    return HasAttribute(mono_custom_attrs_from_class(klass), attribute);
}

bool FieldHasAttribute(ScriptingClass* klass, ScriptingField* field, ScriptingClass* attribute)
{
    return HasAttribute(mono_custom_attrs_from_field(klass, field), attribute);
}

// Appends to out without clearing it. Covers the methods the class itself declares, constructors
// included, without filtering and without parents.
void GetMethods(ScriptingClass* klass, std::vector<ScriptingMethod>& out)
{
    void* iter = nullptr;
    while (MonoMethod* method = mono_class_get_methods(klass, &iter))
    {
        ScriptingMethod made = MakeScriptingMethod(method);
        if (!made.IsNull())
            out.push_back(made);
    }
}

void GetFields(ScriptingClass* klass, std::vector<ScriptingField*>& out)
{
    void* iter = nullptr;
    while (MonoClassField* field = mono_class_get_fields(klass, &iter))
        out.push_back(field);
}

ScriptingField* GetFieldByName(ScriptingClass* klass, const char* name)
{
    return mono_class_get_field_from_name(klass, name);
}

const char* GetFieldName(ScriptingField* field)
{
    return mono_field_get_name(field);
}

ScriptingType* GetFieldType(ScriptingField* field)
{
    return mono_field_get_type(field);
}

int GetFieldOffset(ScriptingField* field)
{
    return static_cast<int>(mono_field_get_offset(field));
}

ScriptingClass* GetFieldDeclaringClass(ScriptingField* field)
{
    return mono_field_get_parent(field);
}

// Returns the first declared method of this class that matches; parents are left to
// FindMethodInHierarchy. An argumentCount of -1 accepts any overload, so pass a real count where
// the name is overloaded.
ScriptingMethod FindMethod(ScriptingClass* klass, const char* name, int argumentCount, int flags)
{
    if (!klass || !name)
        return kEmptyScriptingMethod;
    void* iter = nullptr;
    while (MonoMethod* method = mono_class_get_methods(klass, &iter))
    {
        const char* methodName = mono_method_get_name(method);
        // Comparing the first character avoids building a string for most names that differ.
        if (methodName[0] != name[0] || std::string(methodName) != name)
            continue;
        if (argumentCount != -1 && GetMethodParameterCount(method) != argumentCount)
            continue;
        if (!PassesFilter(method, flags))
            continue;
        // Ends the search even if the signature turns out to be unreadable; a later overload is
        // not tried.
        return MakeScriptingMethod(method);
    }
    return kEmptyScriptingMethod;
}

ScriptingMethod GetVirtualMethod(ScriptingObject* object, ScriptingMethodHandle* method)
{
    if (!object || !method)
        return kEmptyScriptingMethod;
    // Resolves the override that the object's actual class supplies for a method found on a base
    // class or interface.
    return MakeScriptingMethod(mono_object_get_virtual_method(object, method));
}

// Walks from klass towards the root, so the most derived match wins. A method refused by the
// filter does not stop the walk: if Derived.Run is static and static methods are rejected, an
// instance Base.Run is still found.
ScriptingMethod FindMethodInHierarchy(ScriptingClass* klass, const char* name, int flags)
{
    for (MonoClass* current = klass; current; current = mono_class_get_parent(current))
    {
        ScriptingMethod found = FindMethod(current, name, -1, flags);
        // This flag is handled here, not in PassesFilter; it ends the walk after the first class,
        // with or without a match.
        if (!found.IsNull() || (flags & kFilterThisClassOnly))
            return found;
    }
    return kEmptyScriptingMethod;
}

// Searches the named class alone; GetMethodByNamesInHierarchy also covers its parents and takes
// flags.
ScriptingMethod GetMethodByNames(const char* assemblyName, const char* nameSpace, const char* className,
                                 const char* methodName)
{
    ScriptingClass* klass = GetClassFromAssembly(assemblyName, nameSpace, className);
    return klass ? FindMethod(klass, methodName, -1, 0) : kEmptyScriptingMethod;
}

ScriptingMethod GetMethodByNamesInHierarchy(const char* assemblyName, const char* nameSpace, const char* className,
                                            const char* methodName, int flags)
{
    ScriptingClass* klass = GetClassFromAssembly(assemblyName, nameSpace, className);
    return klass ? FindMethodInHierarchy(klass, methodName, flags) : kEmptyScriptingMethod;
}

// Appends derived methods before inherited ones and does not merge overrides: if both Derived and
// Base declare Run, both entries are added, Derived's first. Callers that want one entry per name
// have to remove the later ones.
void GetMethodsInHierarchy(ScriptingClass* klass, std::vector<ScriptingMethod>& out, int flags)
{
    for (MonoClass* current = klass; current; current = mono_class_get_parent(current))
    {
        void* iter = nullptr;
        while (MonoMethod* method = mono_class_get_methods(current, &iter))
        {
            if (!PassesFilter(method, flags))
                continue;
            ScriptingMethod made = MakeScriptingMethod(method);
            if (!made.IsNull())
                out.push_back(made);
        }
        // Tested after the inner loop, so the starting class is still listed in full.
        if (flags & kFilterThisClassOnly)
            break;
    }
}
} // namespace Scripting
