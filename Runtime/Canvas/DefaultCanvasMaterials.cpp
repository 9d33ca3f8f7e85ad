/*
 * Creates the two default materials on demand and remembers each by instance ID instead of by
 * pointer. A request resolves the stored ID first; only when that yields no object does it look up
 * a shader, create the material and store the new ID. A material that has been destroyed is
 * therefore built anew on the next request.
 */
#include "Runtime/Canvas/DefaultCanvasMaterials.h"

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Shading/Material.h"
#include "Runtime/Shading/ScriptMapper.h"
#include "Runtime/Shading/Shader.h"

namespace
{
const int kCanvasHiddenFlags = 13;

int s_DefaultMaterialID = 0;
int s_DefaultTextMaterialID = 0;

// The data's shader list names the shader when the game ships it; the compiled-in source stands in otherwise.
Shader* FindCanvasShader(const char* shaderName, const char* resourceName)
{
    if (ScriptMapper* mapper = GetScriptMapperPtr())
        if (Shader* shader = mapper->FindShader(shaderName))
            return shader;
    return LoadBuiltinShader(resourceName);
}

Norvo::Material* DefaultMaterial(int& id, const char* shaderName, const char* resourceName, const char* name)
{
    // The downcast relies on id being written only below, from a material's own instance ID.
    if (Object* known = Object::IDToPointer(id))
        return static_cast<Norvo::Material*>(known);
    Shader* shader = FindCanvasShader(shaderName, resourceName);
    if (!shader)
    {
        // A failure leaves id as it was, so the next request searches again and logs again.
        NORVO_ERROR(Format("The canvas cannot find the shader \"%s\"", shaderName));
        return nullptr;
    }
    Norvo::Material* material = Norvo::Material::CreateMaterial(*shader, kCanvasHiddenFlags);
    if (!material)
        return nullptr;
    material->SetName(name);
    id = material->GetInstanceID();
    return material;
}
} // namespace

Norvo::Material* GetDefaultCanvasMaterial()
{
    return DefaultMaterial(s_DefaultMaterialID, "UI/Default", "UI-Default.shader", "Default UI Material");
}

Norvo::Material* GetDefaultCanvasTextMaterial()
{
    return DefaultMaterial(s_DefaultTextMaterialID, "UI/Default Font", "UI-DefaultFont.shader",
                           "Default Text Material");
}

void ResetDefaultCanvasMaterials()
{
    s_DefaultMaterialID = 0;
    s_DefaultTextMaterialID = 0;
}
