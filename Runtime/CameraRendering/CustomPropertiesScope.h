#pragma once
// A renderer's property block in its material for one pass set-up: the values the subshader reads
// go in (BaseRenderer::ApplyCustomPropertiesToMaterial) and the material's own come back when the
// scope ends, so a shared material never hands one renderer's values to the next. The pass state
// the set-up made keeps the block's values (the device has copied them). Main thread.
//
//     const CustomPropertiesScope custom(renderer, object.material, object.shader, subShader);
//     material->SetPassWithShader(pass, shader, subShader);
#include <cstdint>
#include <vector>

class BaseRenderer;
class Shader;
namespace Norvo
{
class Material;
}

class CustomPropertiesScope
{
  public:
    // Nothing happens without a block, a material or a shader.
    CustomPropertiesScope(const BaseRenderer& renderer, Norvo::Material* material, Shader* shader, int subShaderIndex);
    ~CustomPropertiesScope();
    CustomPropertiesScope(const CustomPropertiesScope&) = delete;
    CustomPropertiesScope& operator=(const CustomPropertiesScope&) = delete;

  private:
    struct SavedValue
    {
        int32_t id;
        int floats; // 1, 4 (a colour) or 16 (a matrix)
        float values[16];
    };
    Norvo::Material* m_Material = nullptr;
    std::vector<SavedValue> m_Saved;
};
