#pragma once
// A built-in material of this library made from a hidden shader on first use: the shader is looked up
// by name on every Get while it is missing (nothing is drawn meanwhile), then the material is created
// with hide flags 13 and kept until Reset (engine reset). Held by instance id. Main thread.
//
//   static HiddenShaderMaterial s_Flare("Hidden/Internal-Flare");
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
    explicit HiddenShaderMaterial(const char* shaderName) : m_ShaderName(shaderName) {}
    Norvo::Material* Get();
    void Reset() { m_Material = PPtr<Norvo::Material>(); }

  private:
    const char* m_ShaderName;
    PPtr<Norvo::Material> m_Material;
};
