// Every input accessor converts the name to UTF-8 and calls the material's by-name operation, which
// holds the input mutex; the cache-flag accessors and the rest run without it (main thread).
#include "Runtime/ProceduralMaterials/Bindings/ProceduralMaterialBindings.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Bindings/ScriptingArrayAccess.h"
#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/Foundation/Math/ColorRGBAf.h"
#include "Runtime/Foundation/Math/Vector4f.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/ProceduralMaterials/ProceduralMaterial.h"
#include "Runtime/ProceduralMaterials/ProceduralTexture.h"
#include "Runtime/ProceduralMaterials/SubstanceSystem.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"

namespace
{
// Gives scripts access to procedural materials and their generated textures through thin native
// functions, listed in one table that the registration at the end hands to the runtime. A call
// with a managed `this` first turns it into the native object, then converts its arguments,
// forwards to the material or texture, and converts the result back. Booleans, floats, vectors and
// colors all travel as four floats and share one read and one write operation, while enums and
// textures have their own. No state is kept here between calls; it lives in the material, its
// inputs and the substance system.
ProceduralMaterial* Self(ScriptingObject* self)
{
    return ScriptingObjectToObjectOrThrow<ProceduralMaterial>(self);
}

// Also carries the preset text of set_preset, so this must stay a plain string conversion with no
// rule that applies to input names alone.
std::string Name(ScriptingString* name)
{
    return Scripting::ManagedStringToStdString(name);
}

// Packs one to four components into the value type that SetInputValue takes; callers with fewer
// pass 0 for the rest, so a float of 0.25 travels as (0.25, 0, 0, 0). The getters use the same
// order, with value[0] as x and value[3] as w.
SubstanceValue Floats(float x, float y, float z, float w)
{
    SubstanceValue value;
    value.scalar[0] = x;
    value.scalar[1] = y;
    value.scalar[2] = z;
    value.scalar[3] = w;
    return value;
}

// --- property descriptions ---

// Stores a value into a field of a managed object, by the field's offset in the runtime's layout.
template <class T> void SetField(ScriptingObject* object, ScriptingClass* klass, const char* name, const T& value)
{
    // A class without a field of this name is left alone. The copy writes sizeof(T) bytes straight
    // into the object, so T must have exactly the width of the managed field; callers spell T out
    // so that a bool or an enum is converted first. A wider T would overwrite the neighbouring
    // field.
    if (ScriptingField* field = Scripting::GetFieldByName(klass, name))
        std::memcpy(reinterpret_cast<char*>(object) + Scripting::GetFieldOffset(field), &value, sizeof(T));
}

void SetReferenceField(ScriptingObject* object, ScriptingClass* klass, const char* name, void* value)
{
    // References go through the collector's write barrier instead of memcpy: the collector has to
    // learn of a pointer stored into an existing object, or the target could be reclaimed while
    // still in use. Strings, arrays and objects belong here, plain numbers in SetField.
    if (ScriptingField* field = Scripting::GetFieldByName(klass, name))
        mono_gc_wbarrier_generic_store(reinterpret_cast<char*>(object) + Scripting::GetFieldOffset(field),
                                       static_cast<MonoObject*>(value));
}

// Builds one managed description per input, in the order of GetInputs, by writing fields looked up
// by name. The names in quotes must therefore match the field names of the managed class.
ScriptingArray* ProceduralMaterial_GetProceduralPropertyDescriptions(ScriptingObject* self)
{
    ProceduralMaterial* material = Self(self);
    if (!material)
        return nullptr;
    ScriptingClass* klass = GetMonoManager().GetWellKnown().ProceduralPropertyDescription;
    const std::vector<SubstanceInput>& inputs = material->GetInputs();
    // The elements are references, so the element size is that of a pointer and not of a
    // description. A material without inputs gives an empty array; null is returned only when
    // there is no material.
    ScriptingArray* array = Scripting::CreateArray(klass, sizeof(void*), inputs.size());
    for (size_t i = 0; i < inputs.size(); ++i)
    {
        const SubstanceInput& input = inputs[i];
        ScriptingObject* description = Scripting::NewObject(klass);
        SetReferenceField(description, klass, "name", Scripting::StringToManaged(input.name.c_str()));
        SetReferenceField(description, klass, "label", Scripting::StringToManaged(input.label.c_str()));
        SetReferenceField(description, klass, "group", Scripting::StringToManaged(input.group.c_str()));
        SetField<int32_t>(description, klass, "type", input.type);
        // The flag bit is reduced to true or false. Minimum, maximum and step are copied whether
        // or not it is set, so their values alone do not show that the input has a range.
        SetField<MonoBoolean>(description, klass, "hasRange", (input.flags & kSubstanceInputRange) != 0);
        SetField<float>(description, klass, "minimum", input.minimum);
        SetField<float>(description, klass, "maximum", input.maximum);
        SetField<float>(description, klass, "step", input.step);
        // Collects just the texts of the enum items, in their stored order; an input without items
        // leaves the list empty.
        std::vector<std::string> options;
        for (const SubstanceEnumItem& item : input.enumValues)
            options.push_back(item.text);
        SetReferenceField(description, klass, "enumOptions", StringVectorToScriptingStringArray(options));
        SetReferenceField(description, klass, "componentLabels",
                          StringVectorToScriptingStringArray(input.componentLabels));
        Scripting::SetArrayObjectElement(array, i, description);
    }
    return array;
}

// --- inputs by name ---

MonoBoolean ProceduralMaterial_HasProceduralProperty(ScriptingObject* self, ScriptingString* name)
{
    // The null test keeps the body from touching a missing material should Self come back with
    // null. The functions below repeat it, each with its own neutral result.
    ProceduralMaterial* material = Self(self);
    return material && material->HasProceduralProperty(Name(name));
}

MonoBoolean ProceduralMaterial_GetProceduralBoolean(ScriptingObject* self, ScriptingString* name)
{
    ProceduralMaterial* material = Self(self);
    float value[4];
    // The array can stay uninitialized because value[0] is read only after GetInputValue reports
    // success. The threshold lies between the 1 and 0 that the setter writes; exactly 0.5 reads as
    // false.
    return material && material->GetInputValue(Name(name), value) && value[0] > 0.5f;
}

void ProceduralMaterial_SetProceduralBoolean(ScriptingObject* self, ScriptingString* name, MonoBoolean value)
{
    // Booleans have no storage of their own: true is written as 1 and false as 0 in the first
    // component, which GetProceduralBoolean compares with 0.5.
    if (ProceduralMaterial* material = Self(self))
        material->SetInputValue(Name(name), Floats(value ? 1.0f : 0.0f, 0, 0, 0));
}

float ProceduralMaterial_GetProceduralFloat(ScriptingObject* self, ScriptingString* name)
{
    ProceduralMaterial* material = Self(self);
    // Zeroed up front because the result of GetInputValue is not checked here: when nothing is
    // written, the caller gets 0.
    float value[4] = {};
    if (material)
        material->GetInputValue(Name(name), value);
    return value[0];
}

void ProceduralMaterial_SetProceduralFloat(ScriptingObject* self, ScriptingString* name, float value)
{
    if (ProceduralMaterial* material = Self(self))
        material->SetInputValue(Name(name), Floats(value, 0, 0, 0));
}

Vector4f ProceduralMaterial_GetProceduralVector(ScriptingObject* self, ScriptingString* name)
{
    ProceduralMaterial* material = Self(self);
    // Components that GetInputValue does not write stay 0 thanks to this initializer.
    // GetProceduralColor relies on it too, since it reads through this function.
    float value[4] = {};
    if (material)
        material->GetInputValue(Name(name), value);
    return Vector4f(value[0], value[1], value[2], value[3]);
}

void ProceduralMaterial_INTERNAL_CALL_SetProceduralVector(ScriptingObject* self, ScriptingString* name,
                                                          const Vector4f* vector)
{
    // The script's struct arrives by pointer and its components are copied into the value before
    // the call, so the pointer is not needed after this returns.
    if (ProceduralMaterial* material = Self(self))
        material->SetInputValue(Name(name), Floats(vector->x, vector->y, vector->z, vector->w));
}

ColorRGBAf ProceduralMaterial_GetProceduralColor(ScriptingObject* self, ScriptingString* name)
{
    // A color is read as a vector, with r, g, b, a taken from x, y, z, w and no conversion or
    // clamping. A missing input therefore gives (0, 0, 0, 0), which is transparent black.
    const Vector4f v = ProceduralMaterial_GetProceduralVector(self, name);
    return ColorRGBAf(v.x, v.y, v.z, v.w);
}

void ProceduralMaterial_INTERNAL_CALL_SetProceduralColor(ScriptingObject* self, ScriptingString* name,
                                                         const ColorRGBAf* color)
{
    // The components are passed on as they are: a red of 2.0 goes into SetInputValue as 2.0.
    if (ProceduralMaterial* material = Self(self))
        material->SetInputValue(Name(name), Floats(color->r, color->g, color->b, color->a));
}

int ProceduralMaterial_GetProceduralEnum(ScriptingObject* self, ScriptingString* name)
{
    ProceduralMaterial* material = Self(self);
    // Without a material the answer is -1 and not 0, because 0 can be a real index.
    return material ? material->GetProceduralEnum(Name(name)) : -1;
}

void ProceduralMaterial_SetProceduralEnum(ScriptingObject* self, ScriptingString* name, int index)
{
    // The index is not checked here; handling one that is out of range is up to the material's
    // SetProceduralEnum.
    if (ProceduralMaterial* material = Self(self))
        material->SetProceduralEnum(Name(name), index);
}

ScriptingObject* ProceduralMaterial_GetProceduralTexture(ScriptingObject* self, ScriptingString* name)
{
    ProceduralMaterial* material = Self(self);
    // Reads a texture that is plugged into an input; the textures the material produces come from
    // GetGeneratedTexture. No texture gives null to the script, and no wrapper is made.
    Texture2D* texture = material ? material->GetProceduralTexture(Name(name)) : nullptr;
    return texture ? Scripting::GetOrCreateManagedWrapper(texture) : nullptr;
}

void ProceduralMaterial_SetProceduralTexture(ScriptingObject* self, ScriptingString* name, ScriptingObject* texture)
{
    // The texture argument uses ScriptingObjectToObject and not the OrThrow form that `this` goes
    // through, so a missing texture is left for SetProceduralTexture to deal with.
    if (ProceduralMaterial* material = Self(self))
        material->SetProceduralTexture(Name(name), ScriptingObjectToObject<Texture2D>(texture));
}

MonoBoolean ProceduralMaterial_IsProceduralPropertyCached(ScriptingObject* self, ScriptingString* name)
{
    ProceduralMaterial* material = Self(self);
    // The flag is read straight from the input's entry; a name without an input reads as not
    // cached.
    const SubstanceInput* input = material ? material->FindInput(Name(name)) : nullptr;
    return input && (input->flags & kSubstanceInputCached) != 0;
}

void ProceduralMaterial_CacheProceduralProperty(ScriptingObject* self, ScriptingString* name, MonoBoolean cached)
{
    ProceduralMaterial* material = Self(self);
    SubstanceInput* input = material ? material->FindInput(Name(name)) : nullptr;
    if (!input)
        return;
    // Only the cached bit changes, so the range, push and other bits of the input survive.
    // ProceduralMaterial::ClearCache later clears this same bit on all inputs of the material.
    if (cached)
        input->flags |= kSubstanceInputCached;
    else
        input->flags &= ~kSubstanceInputCached;
}

// --- caching, rebuilds and settings ---

void ProceduralMaterial_ClearCache(ScriptingObject* self)
{
    if (ProceduralMaterial* material = Self(self))
        material->ClearCache();
}

int ProceduralMaterial_get_cacheSize(ScriptingObject* self)
{
    ProceduralMaterial* material = Self(self);
    return material ? material->GetCacheSize() : 0;
}

void ProceduralMaterial_set_cacheSize(ScriptingObject* self, int size)
{
    // Goes through SetCacheSize because that also derives the material's budget step from the
    // size; storing the number alone would leave the two out of step.
    if (ProceduralMaterial* material = Self(self))
        material->SetCacheSize(size);
}

int ProceduralMaterial_get_animationUpdateRate(ScriptingObject* self)
{
    ProceduralMaterial* material = Self(self);
    return material ? material->GetAnimationUpdateRate() : 0;
}

void ProceduralMaterial_set_animationUpdateRate(ScriptingObject* self, int rate)
{
    if (ProceduralMaterial* material = Self(self))
        material->SetAnimationUpdateRate(rate);
}

void ProceduralMaterial_RebuildTextures(ScriptingObject* self)
{
    // Queues the work and returns, so the textures change later; get_isProcessing lets a script
    // poll for the end.
    if (ProceduralMaterial* material = Self(self))
        material->RebuildTextures();
}

void ProceduralMaterial_RebuildTexturesImmediately(ScriptingObject* self)
{
    // Makes the same request and then waits for this material, so the calling thread can stall for
    // as long as the generation takes.
    if (ProceduralMaterial* material = Self(self))
        material->RebuildTexturesImmediately();
}

MonoBoolean ProceduralMaterial_get_isProcessing(ScriptingObject* self)
{
    ProceduralMaterial* material = Self(self);
    return material && material->IsProcessing();
}

void ProceduralMaterial_StopRebuilds()
{
    // Empties the queue of the shared system, so it affects other materials as well. Passing false
    // skips the wait, and work already under way is not waited for.
    ProceduralMaterial::StopRebuilds(false);
}

MonoBoolean ProceduralMaterial_get_isCachedDataAvailable(ScriptingObject* self)
{
    ProceduralMaterial* material = Self(self);
    return material && material->IsCachedDataAvailable();
}

MonoBoolean ProceduralMaterial_get_isLoadTimeGenerated(ScriptingObject* self)
{
    ProceduralMaterial* material = Self(self);
    if (!material)
        return false;
    const int behavior = material->GetLoadingBehavior();
    // An animated material counts as generated at load whatever its behavior. Otherwise behaviors
    // 0 and 5 answer false and others true: behavior 1 gives true, behavior 5 without the animated
    // flag gives false.
    return material->HasFlag(kProceduralAnimated) || (behavior != 0 && behavior != 5);
}

void ProceduralMaterial_set_isLoadTimeGenerated(ScriptingObject* self, MonoBoolean generated)
{
    // Collapses the behavior to 1 or 0, so a former value such as 4 is lost. The animated flag is
    // not touched, so an animated material still reads true after false is written.
    if (ProceduralMaterial* material = Self(self))
        material->SetLoadingBehavior(generated ? 1 : 0);
}

int ProceduralMaterial_get_loadingBehavior(ScriptingObject* self)
{
    ProceduralMaterial* material = Self(self);
    return material ? material->GetLoadingBehavior() : 0;
}

MonoBoolean ProceduralMaterial_get_isSupported()
{
    return ProceduralMaterial::IsSupported();
}

int ProceduralMaterial_get_substanceProcessorUsage()
{
    SubstanceSystem* system = GetSubstanceSystem();
    // Without a substance system the usage reads as 1 and the setter below drops its value:
    // writing 2 and reading back then gives 1.
    return system ? system->GetProcessorUsage() : 1;
}

void ProceduralMaterial_set_substanceProcessorUsage(int usage)
{
    if (SubstanceSystem* system = GetSubstanceSystem())
        system->SetProcessorUsage(usage);
}

ScriptingString* ProceduralMaterial_get_preset(ScriptingObject* self)
{
    ProceduralMaterial* material = Self(self);
    // The managed string is made within the same expression, so the characters stay valid even if
    // GetPreset returns a temporary.
    return material ? Scripting::StringToManaged(material->GetPreset().c_str()) : nullptr;
}

void ProceduralMaterial_set_preset(ScriptingObject* self, ScriptingString* preset)
{
    if (ProceduralMaterial* material = Self(self))
        material->SetPreset(Name(preset));
}

ScriptingArray* ProceduralMaterial_GetGeneratedTextures(ScriptingObject* self)
{
    ProceduralMaterial* material = Self(self);
    if (!material)
        return nullptr;
    const std::vector<PPtr<ProceduralTexture>>& textures = material->GetTexturePPtrs();
    // The array is typed with the base texture class, so scripts receive it as a texture array. It
    // has one slot per reference the material holds, in the same order.
    ScriptingArray* array =
        Scripting::CreateArray(GetMonoManager().GetCommonClass(ClassID::kTexture), sizeof(void*), textures.size());
    for (size_t i = 0; i < textures.size(); ++i)
        Scripting::SetArrayObjectElement(array, i, Scripting::GetOrCreateManagedWrapper(textures[i].Get()));
    return array;
}

ScriptingObject* ProceduralMaterial_GetGeneratedTexture(ScriptingObject* self, ScriptingString* name)
{
    ProceduralMaterial* material = Self(self);
    // Looks among the textures the material produces, not among its inputs; a name without a match
    // gives null.
    ProceduralTexture* texture = material ? material->GetGeneratedTexture(Name(name)) : nullptr;
    return texture ? Scripting::GetOrCreateManagedWrapper(texture) : nullptr;
}

MonoBoolean ProceduralMaterial_get_isReadable(ScriptingObject* self)
{
    ProceduralMaterial* material = Self(self);
    return material && material->HasFlag(kProceduralReadable);
}

void ProceduralMaterial_set_isReadable(ScriptingObject* self, MonoBoolean readable)
{
    // Both branches test the material, so a missing one falls through without effect. Only the
    // readable bit changes, and the other material flags keep their values.
    ProceduralMaterial* material = Self(self);
    if (material && readable)
        material->SetFlags(kProceduralReadable);
    else if (material)
        material->ClearFlags(kProceduralReadable);
}

// --- generated textures ---

ProceduralTexture* TextureSelf(ScriptingObject* self)
{
    // The counterpart of Self for calls whose `this` is a generated texture; callers test its
    // result for null in the same way.
    return ScriptingObjectToObjectOrThrow<ProceduralTexture>(self);
}

int ProceduralTexture_GetProceduralOutputType(ScriptingObject* self)
{
    ProceduralTexture* texture = TextureSelf(self);
    return texture ? texture->GetType() : 0;
}

ScriptingObject* ProceduralTexture_GetProceduralMaterial(ScriptingObject* self)
{
    ProceduralTexture* texture = TextureSelf(self);
    // The link back to the material is set when the material resolves its textures, and the
    // material's destructor tells live textures to detach. A texture with no such link gives null.
    ProceduralMaterial* material = texture ? texture->GetMaterial() : nullptr;
    return material ? Scripting::GetOrCreateManagedWrapper(material) : nullptr;
}

MonoBoolean ProceduralTexture_get_hasAlpha(ScriptingObject* self)
{
    ProceduralTexture* texture = TextureSelf(self);
    return texture && texture->HasAlpha();
}

MonoBoolean ProceduralTexture_HasBeenGenerated(ScriptingObject* self)
{
    ProceduralTexture* texture = TextureSelf(self);
    return texture && texture->HasBeenGenerated();
}

int ProceduralTexture_get_format(ScriptingObject* self)
{
    ProceduralTexture* texture = TextureSelf(self);
    return texture ? texture->GetScriptFormat() : 0;
}

ScriptingArray* ProceduralTexture_GetPixels32(ScriptingObject* self, int x, int y, int blockWidth, int blockHeight)
{
    ProceduralTexture* texture = TextureSelf(self);
    if (!texture)
        return nullptr;
    (void)x;
    (void)y;
    // Sizes below 1 count as 1, so a block of 0 by 4 gives 4 pixels. Each factor is widened before
    // multiplying, because a product such as 65536 by 65536 would overflow an int.
    const size_t count = static_cast<size_t>(std::max(1, blockWidth)) * static_cast<size_t>(std::max(1, blockHeight));
    // Colors are stored inline in the array, so the element size is that of the color itself,
    // unlike the pointer-sized slots of the reference arrays above.
    ScriptingArray* array = Scripting::CreateArray(GetMonoManager().GetWellKnown().Color32, sizeof(ColorRGBA32), count);
    // The texture converts its whole raw image; it refuses when the array cannot hold it.
    texture->GetPixels32(ScriptingArrayData<ColorRGBA32>(array), count);
    return array;
}

// Pairs each managed method name with its native function. The macros build both from one word:
// GetPixels32 in the texture group becomes the text NorvoEngine.ProceduralTexture::GetPixels32 and
// the function ProceduralTexture_GetPixels32. Renaming a function here thus also changes the name
// the managed side must declare, including any get_, set_ or INTERNAL_CALL_ prefix.
const InternalCall kProceduralMaterialBindings[] = {
#define PROCEDURAL_MATERIAL_CALL(name)                                                                                 \
    {                                                                                                                  \
        "NorvoEngine.ProceduralMaterial::" #name, NORVO_BINDING(ProceduralMaterial_##name)                             \
    }
    PROCEDURAL_MATERIAL_CALL(GetProceduralPropertyDescriptions),
    PROCEDURAL_MATERIAL_CALL(HasProceduralProperty),
    PROCEDURAL_MATERIAL_CALL(GetProceduralBoolean),
    PROCEDURAL_MATERIAL_CALL(SetProceduralBoolean),
    PROCEDURAL_MATERIAL_CALL(GetProceduralFloat),
    PROCEDURAL_MATERIAL_CALL(SetProceduralFloat),
    PROCEDURAL_MATERIAL_CALL(GetProceduralVector),
    PROCEDURAL_MATERIAL_CALL(INTERNAL_CALL_SetProceduralVector),
    PROCEDURAL_MATERIAL_CALL(GetProceduralColor),
    PROCEDURAL_MATERIAL_CALL(INTERNAL_CALL_SetProceduralColor),
    PROCEDURAL_MATERIAL_CALL(GetProceduralEnum),
    PROCEDURAL_MATERIAL_CALL(SetProceduralEnum),
    PROCEDURAL_MATERIAL_CALL(GetProceduralTexture),
    PROCEDURAL_MATERIAL_CALL(SetProceduralTexture),
    PROCEDURAL_MATERIAL_CALL(IsProceduralPropertyCached),
    PROCEDURAL_MATERIAL_CALL(CacheProceduralProperty),
    PROCEDURAL_MATERIAL_CALL(ClearCache),
    PROCEDURAL_MATERIAL_CALL(get_cacheSize),
    PROCEDURAL_MATERIAL_CALL(set_cacheSize),
    PROCEDURAL_MATERIAL_CALL(get_animationUpdateRate),
    PROCEDURAL_MATERIAL_CALL(set_animationUpdateRate),
    PROCEDURAL_MATERIAL_CALL(RebuildTextures),
    PROCEDURAL_MATERIAL_CALL(RebuildTexturesImmediately),
    PROCEDURAL_MATERIAL_CALL(get_isProcessing),
    PROCEDURAL_MATERIAL_CALL(StopRebuilds),
    PROCEDURAL_MATERIAL_CALL(get_isCachedDataAvailable),
    PROCEDURAL_MATERIAL_CALL(get_isLoadTimeGenerated),
    PROCEDURAL_MATERIAL_CALL(set_isLoadTimeGenerated),
    PROCEDURAL_MATERIAL_CALL(get_loadingBehavior),
    PROCEDURAL_MATERIAL_CALL(get_isSupported),
    PROCEDURAL_MATERIAL_CALL(get_substanceProcessorUsage),
    PROCEDURAL_MATERIAL_CALL(set_substanceProcessorUsage),
    PROCEDURAL_MATERIAL_CALL(get_preset),
    PROCEDURAL_MATERIAL_CALL(set_preset),
    PROCEDURAL_MATERIAL_CALL(GetGeneratedTextures),
    PROCEDURAL_MATERIAL_CALL(GetGeneratedTexture),
    PROCEDURAL_MATERIAL_CALL(get_isReadable),
    PROCEDURAL_MATERIAL_CALL(set_isReadable),
#undef PROCEDURAL_MATERIAL_CALL
#define PROCEDURAL_TEXTURE_CALL(name)                                                                                  \
    {                                                                                                                  \
        "NorvoEngine.ProceduralTexture::" #name, NORVO_BINDING(ProceduralTexture_##name)                               \
    }
    PROCEDURAL_TEXTURE_CALL(GetProceduralOutputType),
    PROCEDURAL_TEXTURE_CALL(GetProceduralMaterial),
    PROCEDURAL_TEXTURE_CALL(get_hasAlpha),
    PROCEDURAL_TEXTURE_CALL(HasBeenGenerated),
    PROCEDURAL_TEXTURE_CALL(get_format),
    PROCEDURAL_TEXTURE_CALL(GetPixels32),
#undef PROCEDURAL_TEXTURE_CALL
};
} // namespace

void RegisterProceduralMaterialBindings()
{
    // The table has static storage, so its entries and their texts remain valid after registration
    // returns.
    RegisterInternalCalls(kProceduralMaterialBindings);
}
