#pragma once
// The materials one terrain is drawn with: a chain of layer materials, each blending four splat layers
// through one alphamap ("_Control", "_Splat0".."_Splat3"), drawn one after another by render queue, and
// one material that shows the base map ("_MainTex") far away. The shaders come from the material
// template's shader and its "AddPassShader" and "BaseMapShader" dependencies, else from the built-in
// hidden terrain shaders by name, "Diffuse" as the last resort. Owned by one TerrainQuadTree; owns
// its materials. Main thread only.
#include "Runtime/Objects/Core/PPtr.h"

class Shader;
class TerrainData;
namespace Norvo
{
class Material;
}

class SplatMaterials
{
  public:
    static constexpr int kMaxLayerMaterials = 32; // four layers each: at most 128 layers are drawn

    explicit SplatMaterials(int terrainDataInstanceID);
    ~SplatMaterials();
    SplatMaterials(const SplatMaterials&) = delete;
    SplatMaterials& operator=(const SplatMaterials&) = delete;

    // Forgets the shaders and the template and destroys every material.
    void Cleanup();
    // The layer material slots, of which the first count are drawn, in order; their textures and tiling
    // refreshed. Null with count 0 once the terrain data is gone.
    Norvo::Material** GetSplatMaterials(Norvo::Material* materialTemplate, int& count);
    // Null once the terrain data is gone.
    Norvo::Material* GetSplatBaseMaterial(Norvo::Material* materialTemplate);

  private:
    void FindShaders(Norvo::Material* materialTemplate);
    void SetupSplatLayer(Norvo::Material& material, int channel, int layer, bool withNormalMap, TerrainData& data);

    PPtr<TerrainData> m_TerrainData;
    Shader* m_BaseMapShader = nullptr;   // not owned
    Shader* m_FirstPassShader = nullptr; // not owned
    Shader* m_AddPassShader = nullptr;   // not owned
    Norvo::Material* m_LayerMaterials[kMaxLayerMaterials] = {};
    Norvo::Material* m_BaseMapMaterial = nullptr;
    int m_TemplateInstanceID = 0; // the template the shaders were found for; 0 for none
    bool m_ReportedTooManyLayers = false;
};
