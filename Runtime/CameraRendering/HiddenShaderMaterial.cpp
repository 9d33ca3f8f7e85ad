/*
 * Turns a hidden shader into one cached material, storing it only once one of the two lookups has
 * found the shader, and selects passes on such a material through its shader's active sub-shader.
 */
#include "Runtime/CameraRendering/HiddenShaderMaterial.h"

#include "Runtime/Objects/Core/ClassIDs.h"
#include "Runtime/Player/Resources/BuiltinResourceManager.h"
#include "Runtime/Shading/Material.h"
#include "Runtime/Shading/RuntimeShader.h"
#include "Runtime/Shading/ScriptMapper.h"
#include "Runtime/Shading/Shader.h"

namespace
{
const int kHiddenMaterialHideFlags = 13;
}

Norvo::Material* HiddenShaderMaterial::Get()
{
    if (Norvo::Material* material = m_Material)
        return material;
    // A mapper that does not exist counts as a miss, so the built-in resource is still tried when
    // a name for it was given.
    ScriptMapper* mapper = GetScriptMapperPtr();
    Shader* shader = mapper ? mapper->FindShader(m_ShaderName) : nullptr;
    if (!shader && m_BuiltinResourceName)
        shader = static_cast<Shader*>(GetBuiltinResourceManager().GetResource(ClassID::kShader, m_BuiltinResourceName));
    if (!shader)
        return nullptr;
    Norvo::Material* material = Norvo::Material::CreateMaterial(*shader, kHiddenMaterialHideFlags);
    m_Material = material;
    return material;
}

const VertexChannelBindings* SetHiddenMaterialPass(Norvo::Material& material, int pass)
{
    // A material without a shader or runtime shader answers null, like a pass that cannot be set.
    Shader* shader = material.GetShader();
    ShaderKit::RuntimeShader* runtime = shader ? shader->GetShaderKitShader() : nullptr;
    return runtime ? material.SetPass(pass, runtime->activeSubShader) : nullptr;
}
