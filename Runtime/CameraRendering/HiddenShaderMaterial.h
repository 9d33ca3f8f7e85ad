#pragma once
// A built-in material of this library made from a hidden shader on first use: the shader is looked up
// by name on every Get while it is missing (nothing is drawn meanwhile), then the material is created
// with hide flags 13 and kept until Reset (engine reset). Held by instance id. Main thread.
// The shader comes from the loaded shaders' names, else from the built-in resource of that file name
// (game data need not list the engine's own hidden shaders).
//
//   static HiddenShaderMaterial s_Flare("Hidden/Internal-Flare", "Internal-Flare.shader");
//   if (Norvo::Material* material = s_Flare.Get()) ...
#include "Runtime/Objects/Core/PPtr.h"

class VertexChannelBindings;
namespace Norvo
{
class Material;
}

// Pass `pass` of the material's active sub-shader; null when it cannot be set.
const VertexChannelBindings* SetHiddenMaterialPass(Norvo::Material& material, int pass);

class HiddenShaderMaterial
{
  public:
    explicit HiddenShaderMaterial(const char* shaderName, const char* builtinResourceName = nullptr)
        : m_ShaderName(shaderName), m_BuiltinResourceName(builtinResourceName)
    {
    }
    Norvo::Material* Get();
    void Reset() { m_Material = PPtr<Norvo::Material>(); }

  private:
    const char* m_ShaderName;
    const char* m_BuiltinResourceName;
    PPtr<Norvo::Material> m_Material;
};
