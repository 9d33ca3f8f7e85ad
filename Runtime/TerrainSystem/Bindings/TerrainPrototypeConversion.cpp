/*
 * Copies terrain prototype records between native structs and managed objects, one named field at
 * a time. Plain values move as raw bytes, while object references cross as instance ids and are
 * turned back into wrappers on the way out. The FromManaged and ToManaged functions of a type name
 * the same fields, so a field added to one needs adding to the other. The two array templates loop
 * over the elements and take one of these functions as the callback for each.
 */
#include "Runtime/TerrainSystem/Bindings/TerrainPrototypeConversion.h"

#include <cstring>

#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Objects/Core/Object.h"

namespace
{
// The address of the named field inside `managed`; null when the class has no such field.
char* FieldAddress(ScriptingObject* managed, const char* name)
{
    // The offset is added to the object's own address, so it has to count from the start of the
    // object and not from the first field.
    ScriptingField* field = Scripting::GetFieldByName(Scripting::GetObjectClass(managed), name);
    return field ? reinterpret_cast<char*>(managed) + Scripting::GetFieldOffset(field) : nullptr;
}

// Copies sizeof(T) bytes with no conversion, so T must have the size and layout of the managed
// field. When the class lacks the field, `value` keeps what it held, which leaves a native default
// in place.
template <class T> void Read(ScriptingObject* managed, const char* name, T& value)
{
    if (const char* address = FieldAddress(managed, name))
        std::memcpy(&value, address, sizeof(T));
}

// For plain values only: a reference copied this way would bypass the collector's write barrier,
// which is why WriteReference exists.
template <class T> void Write(ScriptingObject* managed, const char* name, const T& value)
{
    if (char* address = FieldAddress(managed, name))
        std::memcpy(address, &value, sizeof(T));
}

// An object reference field as an instance id (null: 0).
int ReadInstanceID(ScriptingObject* managed, const char* name)
{
    // Starts as null because Read leaves it alone when the field is missing; a missing field then
    // gives the same id as a null reference.
    ScriptingObject* reference = nullptr;
    Read(managed, name, reference);
    return ScriptingObjectToPPtr(reference).GetInstanceID();
}

// Stores the wrapper of the object with that instance id (none or gone: null). The field is written
// through the runtime, so the collector sees the new reference.
void WriteReference(ScriptingObject* managed, const char* name, int instanceID)
{
    // Null is stored as well as found objects, so a reference the managed object held before is
    // overwritten and not kept.
    Object* object = instanceID ? Object::IDToPointer(instanceID) : nullptr;
    if (char* address = FieldAddress(managed, name))
        mono_gc_wbarrier_generic_store(address, object ? Scripting::GetOrCreateManagedWrapper(object) : nullptr);
}
} // namespace

void TreePrototypeFromManaged(ScriptingObject* managed, TreePrototype& native)
{
    native.prefab = PPtr<Norvo::GameObject>::FromInstanceID(ReadInstanceID(managed, "m_Prefab"));
    Read(managed, "m_BendFactor", native.bendFactor);
}

void TreePrototypeToManaged(const TreePrototype& native, ScriptingObject* managed)
{
    WriteReference(managed, "m_Prefab", native.prefab.GetInstanceID());
    Write(managed, "m_BendFactor", native.bendFactor);
}

void DetailPrototypeFromManaged(ScriptingObject* managed, DetailPrototype& native)
{
    native.prototype = PPtr<Norvo::GameObject>::FromInstanceID(ReadInstanceID(managed, "m_Prototype"));
    native.prototypeTexture = PPtr<Texture2D>::FromInstanceID(ReadInstanceID(managed, "m_PrototypeTexture"));
    Read(managed, "m_HealthyColor", native.healthyColor);
    Read(managed, "m_DryColor", native.dryColor);
    Read(managed, "m_MinWidth", native.minWidth);
    Read(managed, "m_MaxWidth", native.maxWidth);
    Read(managed, "m_MinHeight", native.minHeight);
    Read(managed, "m_MaxHeight", native.maxHeight);
    Read(managed, "m_NoiseSpread", native.noiseSpread);
    Read(managed, "m_BendFactor", native.bendFactor);
    Read(managed, "m_RenderMode", native.renderMode);
    // The managed bool is read into a MonoBoolean so that the copied size matches the field, then
    // reduced to 0 or 1. Unlike the other fields, a missing one does not keep the native default
    // here: it gives 0.
    MonoBoolean useMesh = 0;
    Read(managed, "m_UsePrototypeMesh", useMesh);
    native.usePrototypeMesh = useMesh ? 1 : 0;
}

void DetailPrototypeToManaged(const DetailPrototype& native, ScriptingObject* managed)
{
    WriteReference(managed, "m_Prototype", native.prototype.GetInstanceID());
    WriteReference(managed, "m_PrototypeTexture", native.prototypeTexture.GetInstanceID());
    Write(managed, "m_HealthyColor", native.healthyColor);
    Write(managed, "m_DryColor", native.dryColor);
    Write(managed, "m_MinWidth", native.minWidth);
    Write(managed, "m_MaxWidth", native.maxWidth);
    Write(managed, "m_MinHeight", native.minHeight);
    Write(managed, "m_MaxHeight", native.maxHeight);
    Write(managed, "m_NoiseSpread", native.noiseSpread);
    Write(managed, "m_BendFactor", native.bendFactor);
    Write(managed, "m_RenderMode", native.renderMode);
    // The comparison comes before the cast because MonoBoolean is one byte: a native value of 256
    // cast directly would become 0, while 256 != 0 gives 1.
    Write(managed, "m_UsePrototypeMesh", static_cast<MonoBoolean>(native.usePrototypeMesh != 0));
}

void SplatPrototypeFromManaged(ScriptingObject* managed, SplatPrototype& native)
{
    native.texture = PPtr<Texture2D>::FromInstanceID(ReadInstanceID(managed, "m_Texture"));
    native.normalMap = PPtr<Texture2D>::FromInstanceID(ReadInstanceID(managed, "m_NormalMap"));
    Read(managed, "m_TileSize", native.tileSize);
    Read(managed, "m_TileOffset", native.tileOffset);
}

void SplatPrototypeToManaged(const SplatPrototype& native, ScriptingObject* managed)
{
    WriteReference(managed, "m_Texture", native.texture.GetInstanceID());
    WriteReference(managed, "m_NormalMap", native.normalMap.GetInstanceID());
    Write(managed, "m_TileSize", native.tileSize);
    Write(managed, "m_TileOffset", native.tileOffset);
}

ScriptingClass* TerrainScriptingClass(const char* name)
{
    return GetMonoManager().FindClassInLoadedAssemblies("NorvoEngine", name);
}

template <class Native>
ScriptingArray* PrototypesToManaged(const char* className, const std::vector<Native>& natives,
                                    void (*toManaged)(const Native&, ScriptingObject*))
{
    // An unknown class leads to a null array, and the loop condition then keeps the elements from
    // being made at all.
    ScriptingClass* klass = TerrainScriptingClass(className);
    ScriptingArray* array = klass ? Scripting::CreateArray(klass, sizeof(ScriptingObject*), natives.size()) : nullptr;
    for (size_t i = 0; array && i < natives.size(); ++i)
    {
        ScriptingObject* element = Scripting::NewObject(klass);
        // The constructor runs before the copy, so native values replace its defaults; in the
        // other order it could reset fields that were just copied. Fields that `toManaged` does
        // not write keep what the constructor gave them.
        Scripting::RunDefaultConstructorLogged(element);
        toManaged(natives[i], element);
        Scripting::SetArrayObjectElement(array, i, element);
    }
    return array;
}

template <class Native>
bool PrototypesFromManaged(ScriptingArray* array, std::vector<Native>& out,
                           void (*fromManaged)(ScriptingObject*, Native&))
{
    const size_t count = array ? Scripting::GetArrayLength(array) : 0;
    // Drops whatever `out` held, so fields the callback does not copy come out as defaults. A
    // detail record's lightmapFactor is one of them.
    out.assign(count, Native());
    for (size_t i = 0; i < count; ++i)
    {
        ScriptingObject* element = Scripting::GetArrayObjectElement(array, i);
        if (!element)
        {
            // Here the records before i are converted and the rest are still defaults, so the
            // false result is what tells the caller that the list is incomplete.
            Scripting::RaiseNullException("Element %d is null", static_cast<int>(i));
            return false;
        }
        fromManaged(element, out[i]);
    }
    return true;
}

// The template bodies live in this source file, so other files can link only to the versions
// instantiated here. A new prototype type needs its own line below.
#define NORVO_PROTOTYPE_CONVERSIONS(Native)                                                                            \
    template ScriptingArray* PrototypesToManaged<Native>(const char*, const std::vector<Native>&,                      \
                                                         void (*)(const Native&, ScriptingObject*));                   \
    template bool PrototypesFromManaged<Native>(ScriptingArray*, std::vector<Native>&,                                 \
                                                void (*)(ScriptingObject*, Native&));
NORVO_PROTOTYPE_CONVERSIONS(TreePrototype)
NORVO_PROTOTYPE_CONVERSIONS(DetailPrototype)
NORVO_PROTOTYPE_CONVERSIONS(SplatPrototype)
#undef NORVO_PROTOTYPE_CONVERSIONS
