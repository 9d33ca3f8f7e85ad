/*
 * Connects the texture code to the shader system by putting three functions into the shared
 * services table. Each function looks up its target on every call, and does nothing or returns
 * false or null when the target is not there.
 */
#include "Runtime/Shading/TextureShadingServices.h"

#include <cstring>

#include "Runtime/GfxDevices/BuiltinShaderParams.h"
#include "Runtime/Shading/BuiltinShaderParamNames.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Runtime/Shading/Material.h"
#include "Runtime/Shading/Pass.h"
#include "Runtime/Shading/RuntimeShader.h"
#include "Runtime/Shading/Shader.h"
#include "Runtime/Shading/ShaderPropertyGlobals.h"
#include "Runtime/Shading/SubShader.h"
#include "Runtime/Shading/TexEnv.h"
#include "Runtime/TexturesText/Texture/Texture.h"
#include "Runtime/TexturesText/Texture/TexturesTextServices.h"

namespace
{
const size_t kClearPassCount = 8;

void BindBuiltinTexture(const char* propertyName, Texture* texture)
{
    for (int index = 0; index < kShaderTexEnvCount; ++index)
    {
        if (std::strcmp(GetBuiltinTexEnvParamName(index), propertyName) != 0)
            continue;
        ShaderKit::TexEnv& env = GetBuiltinTexEnv(index);
        // A null texture resets the slot to id 0 as 2D, so the slot is not left pointing at the
        // previous texture.
        if (texture)
            env.SetTexture(texture->GetTextureID(), texture->GetDimension(), texture, nullptr);
        else
            env.SetTexture(0, kTexDimension2D, nullptr, nullptr);
        return;
    }
}

bool ApplyInternalClearPass(int pass)
{
    Shader* shader = Shader::GetClearShader();
    ShaderKit::RuntimeShader* runtime = shader ? shader->GetShaderKitShader() : nullptr;
    ShaderKit::SubShader* subShader = runtime ? runtime->GetActiveSubShader() : nullptr;
    // The pass number indexes the array directly, so any pass outside 0 to 7, or a subshader
    // without exactly eight passes, is refused first.
    if (!subShader || subShader->passes.size() != kClearPassCount || pass < 0 || pass >= int(kClearPassCount))
        return false;
    subShader->passes[pass]->ApplyPass(0, &GetGlobalProperties());
    return true;
}

Texture* MaterialMainTexture(int materialInstanceID)
{
    Object* object = Object::IDToPointer(materialInstanceID);
    // The id may belong to an object of another class, and the static cast below needs a material.
    if (!object || !Object::IsDerivedFromClassID(object->GetClassID(), ClassID::kMaterial))
        return nullptr;
    return static_cast<Norvo::Material*>(object)->GetTexture(GetPropertyID("_MainTex"));
}
} // namespace

void InstallTextureShadingServices()
{
    // Start from the current table so that entries set elsewhere survive the write-back.
    TexturesTextServices services = GetTexturesTextServices();
    services.bindBuiltinTexture = &BindBuiltinTexture;
    services.applyInternalClearPass = &ApplyInternalClearPass;
    services.materialMainTexture = &MaterialMainTexture;
    SetTexturesTextServices(services);
}
