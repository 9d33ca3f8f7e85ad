// The native side of NorvoEngine.Shader: finding shaders, the global keywords, the global property
// sheet shared by every shader, and the level-of-detail limits.
#include <string>

#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/CameraRendering/ShaderWarmup.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Math/ColorRGBAf.h"
#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/ScriptClasses/ScriptingPropertyID.h"
#include "Runtime/Player/Resources/BuiltinResourceManager.h"
#include "Runtime/Shading/PropertySheet.h"
#include "Runtime/Shading/RuntimeShader.h"
#include "Runtime/Shading/ScriptMapper.h"
#include "Runtime/Shading/Shader.h"
#include "Runtime/Shading/ShaderKeywords.h"
#include "Runtime/Shading/ShaderPropertyGlobals.h"
#include "Runtime/Shading/TexEnv.h"
#include "Runtime/TexturesText/Texture/Texture.h"

namespace
{
// Each function here is the body of one managed Shader call, and the table at the end ties it to
// its managed name. Calls on a shader object first turn `self` into a native Shader and fall back
// to zero, false or no action when that gives null. The SetGlobal calls all write through
// GlobalSheet, so they share one state. That sheet is keyed by integer property id: some setters
// are handed the id ready-made, and the others take a name and convert it on the way in.
ShaderKit::PropertySheet& GlobalSheet()
{
    return GetGlobalProperties();
}

ScriptingObject* Shader_Find(ScriptingString* name)
{
    // Without a script mapper the search is skipped and a null shader goes to the wrapper call,
    // just as if FindShader had returned null.
    ScriptMapper* mapper = GetScriptMapperPtr();
    return Scripting::GetOrCreateManagedWrapper(mapper ? mapper->FindShader(MonoStringToCpp(name)) : nullptr);
}

ScriptingObject* Shader_FindBuiltin(ScriptingString* name)
{
    // The text is held in a local so that the pointer from c_str() stays valid for the whole
    // lookup. This search goes by class and name through the built-in resources and does not
    // consult the script mapper.
    const std::string text = MonoStringToCpp(name);
    return Scripting::GetOrCreateManagedWrapper(
        GetBuiltinResourceManager().GetResource(ClassID::kShader, text.c_str()));
}

MonoBoolean Shader_get_isSupported(ScriptingObject* self)
{
    Shader* shader = ScriptingObjectToObjectOrThrow<Shader>(self);
    return shader && shader->IsSupported();
}

void Shader_EnableKeyword(ScriptingString* keyword)
{
    // The name becomes an index into the one global keyword set. Shader_DisableKeyword uses the
    // same conversion, so the same text switches the same entry on and off.
    g_ShaderKeywords.Enable(GetShaderKeywordIndex(MonoStringToCpp(keyword)));
}

void Shader_DisableKeyword(ScriptingString* keyword)
{
    g_ShaderKeywords.Disable(GetShaderKeywordIndex(MonoStringToCpp(keyword)));
}

int Shader_get_maximumLOD(ScriptingObject* self)
{
    Shader* shader = ScriptingObjectToObjectOrThrow<Shader>(self);
    // The 0 is only a filler for a shader that could not be converted. The exception is already
    // pending then, so a script does not take it for a real limit.
    return shader ? shader->GetMaximumLOD() : 0;
}

void Shader_set_maximumLOD(ScriptingObject* self, int lod)
{
    if (Shader* shader = ScriptingObjectToObjectOrThrow<Shader>(self))
        shader->SetMaximumLOD(lod);
}

// The global limit is static on Shader, so there is no object to convert and no failure path,
// unlike the per-shader limit above.
int Shader_get_globalMaximumLOD()
{
    return Shader::GetGlobalMaximumLOD();
}

void Shader_set_globalMaximumLOD(int lod)
{
    Shader::SetGlobalMaximumLOD(lod);
}

int Shader_get_renderQueue(ScriptingObject* self)
{
    Shader* shader = ScriptingObjectToObjectOrThrow<Shader>(self);
    // Two things can be missing: the shader itself, or its compiled form. Both give queue 0, but
    // only the first leaves an exception pending.
    const ShaderKit::RuntimeShader* compiled = shader ? shader->GetShaderKitShader() : nullptr;
    return compiled ? compiled->queue : 0;
}

void Shader_INTERNAL_CALL_SetGlobalColor(int id, const ColorRGBAf* color)
{
    // The address of the first component stands for the whole colour, so r, g, b and a must stay
    // adjacent floats in that order. They are passed on as given, with no conversion here.
    GlobalSheet().SetVector(id, &color->r);
}

void Shader_SetGlobalFloat(int id, float value)
{
    GlobalSheet().SetFloat(id, value);
}

void Shader_SetGlobalTexture(int id, ScriptingObject* texture)
{
    // This is the conversion that does not raise, so a null or destroyed texture reaches the sheet
    // as null instead of failing the call.
    GlobalSheet().SetTexture(id, ScriptingObjectToObject<Texture>(texture));
}

void Shader_INTERNAL_CALL_SetGlobalMatrix(int id, const Matrix4x4f* matrix)
{
    // The 1 is the number of matrices: a single matrix is stored, not an array.
    GlobalSheet().SetMatrix(id, 1, matrix->m_Data);
}

void Shader_SetGlobalTexGenMode(ScriptingString* propertyName, int mode)
{
    // GetTexEnv can return null for a property, and then the mode is dropped without a message.
    if (ShaderKit::TexEnv* texEnv = GlobalSheet().GetTexEnv(ScriptingStringToPropertyID(propertyName)))
        texEnv->SetTexGen(mode);
}

void Shader_SetGlobalTextureMatrixName(ScriptingString* propertyName, ScriptingString* matrixName)
{
    // Both names are checked before the sheet is touched, so a refused call changes nothing. The
    // null test comes first so that a null string is never converted. Failure is logged, not
    // raised.
    if (ScriptingStringIsNull(propertyName) || MonoStringToCpp(propertyName).empty())
    {
        NORVO_ERROR("SetGlobalTextureMatrixName: Invalid empty propertyName");
        return;
    }
    // Reached only with a usable propertyName, so when both names are empty only the first message
    // is logged.
    if (ScriptingStringIsNull(matrixName) || MonoStringToCpp(matrixName).empty())
    {
        NORVO_ERROR("SetGlobalTextureMatrixName: Invalid empty matrixName");
        return;
    }
    // The matrix is remembered by property id, not by text, and nothing is stored when the
    // property has no TexEnv.
    if (ShaderKit::TexEnv* texEnv = GlobalSheet().GetTexEnv(ScriptingStringToPropertyID(propertyName)))
        texEnv->SetMatrixName(ScriptingStringToPropertyID(matrixName));
}

// No device here makes compute buffers, so a buffer is always the null handle.
void Shader_SetGlobalBuffer(ScriptingString* propertyName, ScriptingObject*)
{
    GlobalSheet().SetBuffer(ScriptingStringToPropertyID(propertyName), 0);
}

int Shader_PropertyToID(ScriptingString* name)
{
    // The name-taking setters use this same conversion, so an id fetched once here addresses the
    // same property as the name does.
    return ScriptingStringToPropertyID(name);
}

void Shader_WarmupAllShaders()
{
    WarmupAllShaders();
}

// Mono finds an internal call by its full name and does not compare signatures. The text must
// therefore match the managed declaration exactly, and the parameters and return type of each
// function must agree with it.
const InternalCall kShaderCalls[] = {
    {"NorvoEngine.Shader::Find", NORVO_BINDING(Shader_Find)},
    {"NorvoEngine.Shader::FindBuiltin", NORVO_BINDING(Shader_FindBuiltin)},
    {"NorvoEngine.Shader::get_isSupported", NORVO_BINDING(Shader_get_isSupported)},
    {"NorvoEngine.Shader::EnableKeyword", NORVO_BINDING(Shader_EnableKeyword)},
    {"NorvoEngine.Shader::DisableKeyword", NORVO_BINDING(Shader_DisableKeyword)},
    {"NorvoEngine.Shader::get_maximumLOD", NORVO_BINDING(Shader_get_maximumLOD)},
    {"NorvoEngine.Shader::set_maximumLOD", NORVO_BINDING(Shader_set_maximumLOD)},
    {"NorvoEngine.Shader::get_globalMaximumLOD", NORVO_BINDING(Shader_get_globalMaximumLOD)},
    {"NorvoEngine.Shader::set_globalMaximumLOD", NORVO_BINDING(Shader_set_globalMaximumLOD)},
    {"NorvoEngine.Shader::get_renderQueue", NORVO_BINDING(Shader_get_renderQueue)},
    {"NorvoEngine.Shader::INTERNAL_CALL_SetGlobalColor", NORVO_BINDING(Shader_INTERNAL_CALL_SetGlobalColor)},
    {"NorvoEngine.Shader::SetGlobalFloat", NORVO_BINDING(Shader_SetGlobalFloat)},
    {"NorvoEngine.Shader::SetGlobalTexture", NORVO_BINDING(Shader_SetGlobalTexture)},
    {"NorvoEngine.Shader::INTERNAL_CALL_SetGlobalMatrix", NORVO_BINDING(Shader_INTERNAL_CALL_SetGlobalMatrix)},
    {"NorvoEngine.Shader::SetGlobalTexGenMode", NORVO_BINDING(Shader_SetGlobalTexGenMode)},
    {"NorvoEngine.Shader::SetGlobalTextureMatrixName", NORVO_BINDING(Shader_SetGlobalTextureMatrixName)},
    {"NorvoEngine.Shader::SetGlobalBuffer", NORVO_BINDING(Shader_SetGlobalBuffer)},
    {"NorvoEngine.Shader::PropertyToID", NORVO_BINDING(Shader_PropertyToID)},
    {"NorvoEngine.Shader::WarmupAllShaders", NORVO_BINDING(Shader_WarmupAllShaders)},
};
} // namespace

// Has to run before managed code makes its first Shader call. No count is passed with the table,
// so a new row needs no other change here.
void RegisterShaderBindings()
{
    RegisterInternalCalls(kShaderCalls);
}
