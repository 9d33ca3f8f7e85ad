// The native side of NorvoEngine.Material: creation from source, a shader or another material,
// properties by id (texture placement by name), keywords, passes and the render queue.
#include <string>
#include <vector>

#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Bindings/LastSetPass.h"
#include "Runtime/CameraRendering/PassQualityFilter.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Math/ColorRGBAf.h"
#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/Foundation/Math/Vector2f.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/Embedding/WellKnownScriptingClasses.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Mono/ScriptClasses/ScriptingPropertyID.h"
#include "Runtime/Shading/Material.h"
#include "Runtime/Shading/Shader.h"
#include "Runtime/TexturesText/Texture/Texture.h"

using Norvo::Material;

namespace
{
// Raises for a null or destroyed wrapper and then returns null, so each caller must still test the
// result before using it.
Material* MaterialSelf(ScriptingObject* self)
{
    return ScriptingObjectToObjectOrThrow<Material>(self);
}

// Null can mean a gone material, with the exception raised, or whatever wrapper the call gives for
// the material's current shader.
ScriptingObject* Material_get_shader(ScriptingObject* self)
{
    Material* material = MaterialSelf(self);
    return material ? Scripting::GetOrCreateManagedWrapper(material->GetShader()) : nullptr;
}

// Only self raises when it is gone. The shader is converted quietly, so a null one reaches
// SetShader as null.
void Material_set_shader(ScriptingObject* self, ScriptingObject* shader)
{
    if (Material* material = MaterialSelf(self))
        material->SetShader(ScriptingObjectToObject<Shader>(shader));
}

// The id is a shader property id the managed side has already resolved; only the texture
// placement, buffer and tag calls take strings.
void Material_INTERNAL_CALL_SetColor(ScriptingObject* self, int id, const ColorRGBAf* color)
{
    if (Material* material = MaterialSelf(self))
        material->SetColor(id, *color);
}

// Transparent black is only the filler returned alongside the exception for a gone material.
ColorRGBAf Material_GetColor(ScriptingObject* self, int id)
{
    Material* material = MaterialSelf(self);
    return material ? material->GetColor(id) : ColorRGBAf(0, 0, 0, 0);
}

// A null texture is passed on as null and does not raise.
void Material_SetTexture(ScriptingObject* self, int id, ScriptingObject* texture)
{
    if (Material* material = MaterialSelf(self))
        material->SetTexture(id, ScriptingObjectToObject<Texture>(texture));
}

ScriptingObject* Material_GetTexture(ScriptingObject* self, int id)
{
    Material* material = MaterialSelf(self);
    return material ? Scripting::GetOrCreateManagedWrapper(material->GetTexture(id)) : nullptr;
}

// The result goes out through the pointer, which is written in both cases, so the caller's struct
// is always set. The name is turned into an id on each call, and only once the material has been
// resolved.
void Material_Internal_GetTextureOffset(ScriptingObject* self, ScriptingString* name, Vector2f* offset)
{
    Material* material = MaterialSelf(self);
    *offset = material ? material->GetTextureOffset(ScriptingStringToPropertyID(name)) : Vector2f(0, 0);
}

// The fallback here is (1, 1), not the (0, 0) of the offset: a scale of one with an offset of zero
// leaves texture coordinates unchanged.
void Material_Internal_GetTextureScale(ScriptingObject* self, ScriptingString* name, Vector2f* scale)
{
    Material* material = MaterialSelf(self);
    *scale = material ? material->GetTextureScale(ScriptingStringToPropertyID(name)) : Vector2f(1, 1);
}

// The name is looked up only when the material exists, so a call on a gone one does no string
// work.
void Material_INTERNAL_CALL_SetTextureOffset(ScriptingObject* self, ScriptingString* name, const Vector2f* offset)
{
    if (Material* material = MaterialSelf(self))
        material->SetTextureOffset(ScriptingStringToPropertyID(name), *offset);
}

void Material_INTERNAL_CALL_SetTextureScale(ScriptingObject* self, ScriptingString* name, const Vector2f* scale)
{
    if (Material* material = MaterialSelf(self))
        material->SetTextureScale(ScriptingStringToPropertyID(name), *scale);
}

void Material_INTERNAL_CALL_SetMatrix(ScriptingObject* self, int id, const Matrix4x4f* matrix)
{
    if (Material* material = MaterialSelf(self))
        material->SetMatrix(id, *matrix);
}

// The identity is built first but returned only for a gone material, giving a neutral transform
// where zeros would collapse everything.
Matrix4x4f Material_GetMatrix(ScriptingObject* self, int id)
{
    Material* material = MaterialSelf(self);
    Matrix4x4f result;
    result.SetIdentity();
    return material ? material->GetMatrix(id) : result;
}

void Material_SetFloat(ScriptingObject* self, int id, float value)
{
    if (Material* material = MaterialSelf(self))
        material->SetFloat(id, value);
}

float Material_GetFloat(ScriptingObject* self, int id)
{
    Material* material = MaterialSelf(self);
    return material ? material->GetFloat(id) : 0.0f;
}

// No device here makes compute buffers, so a buffer is always the null handle.
void Material_SetBuffer(ScriptingObject* self, ScriptingString* name, ScriptingObject*)
{
    // The managed buffer argument is ignored. The call still reaches the material, which stores
    // handle 0 under the name.
    if (Material* material = MaterialSelf(self))
        material->SetBuffer(ScriptingStringToPropertyID(name), 0);
}

// False for a gone material too, but there with an exception raised.
MonoBoolean Material_HasProperty(ScriptingObject* self, int id)
{
    Material* material = MaterialSelf(self);
    return material && material->HasProperty(id);
}

ScriptingString* Material_GetTag(ScriptingObject* self, ScriptingString* tag, MonoBoolean searchFallbacks,
                                 ScriptingString* defaultValue)
{
    Material* material = MaterialSelf(self);
    if (!material)
        return nullptr;
    // The native flag has the opposite sense to the script's, hence the negation: searchFallbacks
    // true is passed as false. The default value goes along with the request, so choosing it is
    // left to the material.
    const std::string value = material->GetTag(MonoStringToCpp(tag), !searchFallbacks, MonoStringToCpp(defaultValue));
    return Scripting::StringToManaged(value.c_str());
}

// The three materials are resolved in the order start, end, self, each only if the one before
// succeeded, so at most one exception is raised. If end is gone, start has resolved, end raises
// and self is never looked at. Nothing changes unless all three exist.
void Material_Lerp(ScriptingObject* self, ScriptingObject* start, ScriptingObject* end, float t)
{
    Material* startMaterial = ScriptingObjectToObjectOrThrow<Material>(start);
    Material* endMaterial = startMaterial ? ScriptingObjectToObjectOrThrow<Material>(end) : nullptr;
    Material* material = endMaterial ? MaterialSelf(self) : nullptr;
    if (material)
        material->LerpProperties(*startMaterial, *endMaterial, t);
}

int Material_get_passCount(ScriptingObject* self)
{
    Material* material = MaterialSelf(self);
    return material ? material->GetPassCount() : 0;
}

// Applies a pass for the drawing that follows and tells the script whether it took. It refuses in
// three ways: an index out of range, which is logged; a pass the quality filter rejects, which is
// silent; and a native SetPass that gives no channels. None of these raises, so scripts must look
// at the result.
MonoBoolean Material_SetPass(ScriptingObject* self, int pass)
{
    Material* material = MaterialSelf(self);
    if (!material)
        return false;
    const int count = material->GetPassCount();
    // With 3 passes the valid indices are 0 to 2, so both -1 and 3 are logged and refused. With a
    // count of 0 every index fails here.
    if (pass < 0 || pass >= count)
    {
        NORVO_ERROR(Format("Trying to access pass %d, but material '%s' subshader (0) has only %d valid passes.", pass,
                           material->GetName(), count)
                        .c_str());
        return false;
    }
    // Asked after the range test, so the filter only ever sees a valid index, and before SetPass,
    // so a rejected pass is never applied.
    if (!IsPassAllowedByQuality(pass, *material))
        return false;
    const VertexChannelBindings* channels = material->SetPass(pass, 0);
    // Recorded only for a pass that took effect. A refused or failed call leaves the previous
    // record in place. Both arguments are dereferenced, so both are tested first.
    if (channels && material->GetShader())
        RecordLastSetPass(*material->GetShader(), *channels);
    // The channel pointer doubles as the success flag: null means the pass was not set.
    return channels != nullptr;
}

int Material_get_renderQueue(ScriptingObject* self)
{
    Material* material = MaterialSelf(self);
    return material ? material->GetRenderQueue() : 0;
}

// Sets the material's custom queue, with the number passed on unchecked.
void Material_set_renderQueue(ScriptingObject* self, int queue)
{
    if (Material* material = MaterialSelf(self))
        material->SetCustomRenderQueue(queue);
}

// Used while a managed Material is being constructed: self has no native object yet, so it must
// not go through MaterialSelf, which would raise. If the source yields no material, the wrapper
// stays unconnected.
void Material_Internal_CreateWithString(ScriptingObject* self, ScriptingString* contents)
{
    if (Material* material = Material::CreateMaterialFromSource(MonoStringToCpp(contents), 0))
        Scripting::ConnectManagedWrapper(self, material);
}

// The shader is passed by reference and so must exist. A null one raises and nothing is created or
// connected.
void Material_Internal_CreateWithShader(ScriptingObject* self, ScriptingObject* shaderWrapper)
{
    if (Shader* shader = ScriptingObjectToObjectOrThrow<Shader>(shaderWrapper))
        Scripting::ConnectManagedWrapper(self, Material::CreateMaterial(*shader, 0));
}

// Same steps as creation from a shader, with the material to copy from as the required argument.
void Material_Internal_CreateWithMaterial(ScriptingObject* self, ScriptingObject* sourceWrapper)
{
    if (Material* source = ScriptingObjectToObjectOrThrow<Material>(sourceWrapper))
        Scripting::ConnectManagedWrapper(self, Material::CreateMaterial(*source, 0));
}

void Material_CopyPropertiesFromMaterial(ScriptingObject* self, ScriptingObject* other)
{
    Material* material = MaterialSelf(self);
    if (!material)
        return;
    Material* source = ScriptingObjectToObject<Material>(other);
    // A missing source is logged, not raised, unlike a missing self; the target keeps its
    // properties.
    if (!source)
    {
        NORVO_ERROR("Trying to copy properties from null material.");
        return;
    }
    material->CopyPropertiesFromMaterial(*source);
}

// Takes the keyword as text, converted to a native string only once the material is resolved.
void Material_EnableKeyword(ScriptingObject* self, ScriptingString* keyword)
{
    if (Material* material = MaterialSelf(self))
        material->EnableKeyword(MonoStringToCpp(keyword));
}

void Material_DisableKeyword(ScriptingObject* self, ScriptingString* keyword)
{
    if (Material* material = MaterialSelf(self))
        material->DisableKeyword(MonoStringToCpp(keyword));
}

// Returns new managed strings in a new array, so editing the array does not change the material;
// the script has to assign it back through the setter.
ScriptingArray* Material_get_shaderKeywords(ScriptingObject* self)
{
    Material* material = MaterialSelf(self);
    if (!material)
        return nullptr;
    // A reference into the material, not a copy; it is used only within this function, while the
    // material stays unchanged.
    const std::vector<std::string>& keywords = material->GetShaderKeywords();
    ScriptingArray* array =
        Scripting::CreateArray(GetMonoManager().GetWellKnown().System_String, sizeof(void*), keywords.size());
    // A managed string is also a managed object, so the cast only satisfies the element setter's
    // parameter type.
    for (size_t i = 0; i < keywords.size(); ++i)
        Scripting::SetArrayObjectElement(
            array, i, reinterpret_cast<ScriptingObject*>(Scripting::StringToManaged(keywords[i].c_str())));
    return array;
}

// Replaces the whole keyword list, where EnableKeyword and DisableKeyword change one entry.
void Material_set_shaderKeywords(ScriptingObject* self, ScriptingArray* keywords)
{
    Material* material = MaterialSelf(self);
    if (!material)
        return;
    std::vector<std::string> list;
    // A null array counts as empty, so assigning null passes on an empty list.
    const size_t count = keywords ? Scripting::GetArrayLength(keywords) : 0;
    for (size_t i = 0; i < count; ++i)
        list.push_back(
            MonoStringToCpp(reinterpret_cast<ScriptingString*>(Scripting::GetArrayObjectElement(keywords, i))));
    // The list is built completely before the handover. Order and duplicates are kept as the
    // script gave them.
    material->SetShaderKeywords(list);
}

// Entries whose names start with Internal_ or INTERNAL_CALL_ must carry that prefix on the managed
// side as well, because the runtime matches the full string.
const InternalCall kMaterialCalls[] = {
    {"NorvoEngine.Material::get_shader", NORVO_BINDING(Material_get_shader)},
    {"NorvoEngine.Material::set_shader", NORVO_BINDING(Material_set_shader)},
    {"NorvoEngine.Material::INTERNAL_CALL_SetColor", NORVO_BINDING(Material_INTERNAL_CALL_SetColor)},
    {"NorvoEngine.Material::GetColor", NORVO_BINDING(Material_GetColor)},
    {"NorvoEngine.Material::SetTexture", NORVO_BINDING(Material_SetTexture)},
    {"NorvoEngine.Material::GetTexture", NORVO_BINDING(Material_GetTexture)},
    {"NorvoEngine.Material::Internal_GetTextureOffset", NORVO_BINDING(Material_Internal_GetTextureOffset)},
    {"NorvoEngine.Material::Internal_GetTextureScale", NORVO_BINDING(Material_Internal_GetTextureScale)},
    {"NorvoEngine.Material::INTERNAL_CALL_SetTextureOffset", NORVO_BINDING(Material_INTERNAL_CALL_SetTextureOffset)},
    {"NorvoEngine.Material::INTERNAL_CALL_SetTextureScale", NORVO_BINDING(Material_INTERNAL_CALL_SetTextureScale)},
    {"NorvoEngine.Material::INTERNAL_CALL_SetMatrix", NORVO_BINDING(Material_INTERNAL_CALL_SetMatrix)},
    {"NorvoEngine.Material::GetMatrix", NORVO_BINDING(Material_GetMatrix)},
    {"NorvoEngine.Material::SetFloat", NORVO_BINDING(Material_SetFloat)},
    {"NorvoEngine.Material::GetFloat", NORVO_BINDING(Material_GetFloat)},
    {"NorvoEngine.Material::SetBuffer", NORVO_BINDING(Material_SetBuffer)},
    {"NorvoEngine.Material::HasProperty", NORVO_BINDING(Material_HasProperty)},
    {"NorvoEngine.Material::GetTag", NORVO_BINDING(Material_GetTag)},
    {"NorvoEngine.Material::Lerp", NORVO_BINDING(Material_Lerp)},
    {"NorvoEngine.Material::get_passCount", NORVO_BINDING(Material_get_passCount)},
    {"NorvoEngine.Material::SetPass", NORVO_BINDING(Material_SetPass)},
    {"NorvoEngine.Material::get_renderQueue", NORVO_BINDING(Material_get_renderQueue)},
    {"NorvoEngine.Material::set_renderQueue", NORVO_BINDING(Material_set_renderQueue)},
    {"NorvoEngine.Material::Internal_CreateWithString", NORVO_BINDING(Material_Internal_CreateWithString)},
    {"NorvoEngine.Material::Internal_CreateWithShader", NORVO_BINDING(Material_Internal_CreateWithShader)},
    {"NorvoEngine.Material::Internal_CreateWithMaterial", NORVO_BINDING(Material_Internal_CreateWithMaterial)},
    {"NorvoEngine.Material::CopyPropertiesFromMaterial", NORVO_BINDING(Material_CopyPropertiesFromMaterial)},
    {"NorvoEngine.Material::EnableKeyword", NORVO_BINDING(Material_EnableKeyword)},
    {"NorvoEngine.Material::DisableKeyword", NORVO_BINDING(Material_DisableKeyword)},
    {"NorvoEngine.Material::get_shaderKeywords", NORVO_BINDING(Material_get_shaderKeywords)},
    {"NorvoEngine.Material::set_shaderKeywords", NORVO_BINDING(Material_set_shaderKeywords)},
};
} // namespace

// Makes the table's functions callable from scripts, so it has to run before any script touches a
// Material.
void RegisterMaterialBindings()
{
    RegisterInternalCalls(kMaterialCalls);
}
