/*
 * Builds, caches and refreshes the materials a terrain is drawn with. Both getters resolve the
 * terrain data, let FindShaders settle which shaders apply to the given template, create whatever
 * material is still absent and then set its textures again. Materials are kept between calls and
 * dropped together when the template changes, because they were created from the old template's
 * shaders. Layer i lands in slot i / 4, channel i % 4, so layer 6 is the third channel of the
 * second material.
 */
#include "Runtime/TerrainSystem/SplatMaterials.h"

#include <algorithm>
#include <string>

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Utility/RuntimeInitializeAndCleanup.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Runtime/Shading/Material.h"
#include "Runtime/Shading/ScriptMapper.h"
#include "Runtime/Shading/Shader.h"
#include "Runtime/TerrainSystem/TerrainData.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"

namespace
{
constexpr int kMaterialHideFlags = 13; // hidden, not saved
constexpr int kLayersPerMaterial = 4;

FastPropertyName s_MainTex;
FastPropertyName s_Control;

void InitSplatPropertyNames()
{
    s_MainTex.Init("_MainTex");
    s_Control.Init("_Control");
}

RegisterRuntimeInitializeAndCleanup s_SplatPropertyNames(InitSplatPropertyNames, nullptr);

// Builds a numbered property name and returns its index: "_Splat" with channel 2 gives the index
// of "_Splat2".
int PropertyID(const char* prefix, int channel)
{
    FastPropertyName name;
    name.Init(Format("%s%d", prefix, channel).c_str());
    return name.index;
}

Shader* FindShaderByName(const char* name)
{
    ScriptMapper* mapper = GetScriptMapperPtr();
    return mapper ? mapper->FindShader(name) : nullptr;
}

// An index of -1 means the names were not initialised yet; the lookup then initialises both of
// them on first use.
int MainTexID()
{
    // Also reached before runtime initialisation (tools, tests that skip it).
    if (s_MainTex.index == -1)
        InitSplatPropertyNames();
    return s_MainTex.index;
}

// Takes the pointer by reference so the caller's slot becomes null and the next getter call
// creates a new material there.
void DestroyMaterial(Norvo::Material*& material)
{
    if (material)
        DestroySingleObject(material);
    material = nullptr;
}
} // namespace

// Keeps only the instance id. The getters resolve it on each call, so data that has gone away is
// noticed there.
SplatMaterials::SplatMaterials(int terrainDataInstanceID)
{
    m_TerrainData.SetInstanceID(terrainDataInstanceID);
}

SplatMaterials::~SplatMaterials()
{
    Cleanup();
}

// Clearing the base map shader also makes the next FindShaders search again, since that pointer
// marks a finished search. The report flag for too many layers is kept, so that error appears once
// in the lifetime of this object.
void SplatMaterials::Cleanup()
{
    m_BaseMapShader = m_FirstPassShader = m_AddPassShader = nullptr;
    for (Norvo::Material*& material : m_LayerMaterials)
        DestroyMaterial(material);
    DestroyMaterial(m_BaseMapMaterial);
    m_TemplateInstanceID = 0;
}

// Fills the three shader pointers for this template and returns early when they already belong to
// it. Each pointer is settled separately: a template shader that names no "AddPassShader" still
// serves as first pass, while the add pass comes from the built-in name.
void SplatMaterials::FindShaders(Norvo::Material* materialTemplate)
{
    const int templateID = materialTemplate ? materialTemplate->GetInstanceID() : 0;
    if (m_BaseMapShader && templateID == m_TemplateInstanceID)
        return;
    if (templateID != m_TemplateInstanceID)
    {
        // The id is stored after Cleanup, which resets it to 0.
        Cleanup();
        m_TemplateInstanceID = templateID;
    }
    if (materialTemplate && materialTemplate->GetShader())
    {
        Shader* shader = materialTemplate->GetShader();
        m_FirstPassShader = shader;
        m_AddPassShader = shader->GetDependency("AddPassShader");
        m_BaseMapShader = shader->GetDependency("BaseMapShader");
    }
    if (!m_BaseMapShader)
        m_BaseMapShader = FindShaderByName("Diffuse");
    if (!m_FirstPassShader)
        m_FirstPassShader = FindShaderByName("Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass");
    if (!m_AddPassShader)
        m_AddPassShader = FindShaderByName("Hidden/TerrainEngine/Splatmap/Lightmap-AddPass");
    // Only the two layer passes count as failed, as "Diffuse" is already the regular fallback for
    // the base map. If "Diffuse" is not found either, the pointer stays null and GetSplatMaterials
    // stops at that slot.
    bool failed = false;
    for (Shader** shader : {&m_FirstPassShader, &m_AddPassShader})
        if (!*shader)
        {
            *shader = FindShaderByName("Diffuse");
            failed = true;
        }
    if (failed)
        NORVO_ERROR("Unable to find shaders used for the terrain engine. Please include Nature/Terrain/Diffuse shader "
                    "in Graphics settings.");
}

// Walks the layers in order, preparing a material at every fourth one and filling one channel per
// step. The returned array is this object's own storage: a later call or Cleanup changes the
// entries, so callers should not keep them.
Norvo::Material** SplatMaterials::GetSplatMaterials(Norvo::Material* materialTemplate, int& count)
{
    count = 0;
    TerrainData* data = m_TerrainData;
    if (!data)
        return nullptr;
    SplatDatabase& splats = data->GetSplatDatabase();
    const int n = static_cast<int>(splats.GetSplatPrototypes().size());
    // At least one pass runs, so a terrain without layers still gets its first material.
    int passes = std::max(n, 1);
    if (passes > kMaxLayerMaterials * kLayersPerMaterial)
    {
        // The material slots end here: the layers past them are left out, said once.
        if (!m_ReportedTooManyLayers)
            NORVO_ERROR_OBJECT(Format("Terrain has %d splat layers; only the first %d are drawn.", n,
                                      kMaxLayerMaterials * kLayersPerMaterial),
                               data->GetInstanceID());
        m_ReportedTooManyLayers = true;
        passes = kMaxLayerMaterials * kLayersPerMaterial;
    }
    FindShaders(materialTemplate);
    int lastMaterial = 0;
    for (int i = 0; i < passes; ++i)
    {
        const int k = i / kLayersPerMaterial, c = i % kLayersPerMaterial;
        Norvo::Material*& material = m_LayerMaterials[k];
        if (c == 0)
        {
            if (!material)
            {
                Shader* shader = k == 0 ? m_FirstPassShader : m_AddPassShader;
                if (!shader)
                    break;
                material = Norvo::Material::CreateMaterial(*shader, kMaterialHideFlags);
                // Slot k is queued k places after its shader's own queue, which keeps the add
                // passes behind the first pass and in layer order.
                material->SetCustomRenderQueue(material->GetRenderQueue() + k);
            }
            // The copy comes before the textures are set below; the other way round, the
            // template's values could replace the terrain's.
            if (materialTemplate)
            {
                material->CopyPropertiesFromMaterial(*materialTemplate);
                material->SetShaderKeywords(materialTemplate->GetShaderKeywords());
            }
            if (material->HasProperty(MainTexID()))
                material->SetTexture(MainTexID(), splats.GetBasemap());
            // Recorded before the tag check, so a material that ends the chain there is still
            // counted.
            lastMaterial = k;
            // A shader that does not blend four layers shows what it shows (the base map for "Diffuse").
            if (material->GetTag("SplatCount", false, "") != "4")
                break;
        }
        if (s_Control.index == -1)
            InitSplatPropertyNames();
        // Slot k reads alphamap k, which holds the weights of layers 4k to 4k + 3.
        material->SetTexture(s_Control.index, splats.GetAlphaTexture(k));
        SetupSplatLayer(*material, c, i, true, *data);
    }
    // Slot 0 is empty when no first pass shader was found, which gives count 0. If only the add
    // pass shader is absent, the loop stops at slot 1 and the count is 1.
    count = m_LayerMaterials[lastMaterial] ? lastMaterial + 1 : 0;
    return m_LayerMaterials;
}

Norvo::Material* SplatMaterials::GetSplatBaseMaterial(Norvo::Material* materialTemplate)
{
    TerrainData* data = m_TerrainData;
    if (!data)
        return nullptr;
    FindShaders(materialTemplate);
    Texture2D* baseMap = data->GetSplatDatabase().GetBasemap();
    // A material whose base map texture is gone is rebuilt, because without a template the texture
    // is assigned only at creation.
    if (m_BaseMapMaterial && !m_BaseMapMaterial->GetTexture(MainTexID()))
        DestroyMaterial(m_BaseMapMaterial);
    if (!m_BaseMapMaterial && m_BaseMapShader)
    {
        m_BaseMapMaterial = Norvo::Material::CreateMaterial(*m_BaseMapShader, kMaterialHideFlags);
        m_BaseMapMaterial->SetTexture(MainTexID(), baseMap);
    }
    if (m_BaseMapMaterial && materialTemplate)
    {
        m_BaseMapMaterial->CopyPropertiesFromMaterial(*materialTemplate);
        m_BaseMapMaterial->SetShaderKeywords(materialTemplate->GetShaderKeywords());
        // Set again because the template's properties have just been copied over the material.
        m_BaseMapMaterial->SetTexture(MainTexID(), baseMap);
    }
    return m_BaseMapMaterial;
}

// Binds one layer's textures and tiling to one channel. Properties the shader does not declare are
// skipped.
void SplatMaterials::SetupSplatLayer(Norvo::Material& material, int channel, int layer, bool withNormalMap,
                                     TerrainData& data)
{
    const int splatID = PropertyID("_Splat", channel);
    const int normalID = PropertyID("_Normal", channel);
    const bool hasSplat = material.HasProperty(splatID);
    const bool hasNormal = withNormalMap && material.HasProperty(normalID);
    const std::vector<SplatPrototype>& layers = data.GetSplatDatabase().GetSplatPrototypes();
    if (layer < static_cast<int>(layers.size()))
    {
        const SplatPrototype& splat = layers[static_cast<size_t>(layer)];
        const Vector3f size = data.GetHeightmap().GetSize();
        // Scale is the number of tiles across the terrain, and offset is the shift in tiles. With
        // a terrain 600 wide, tile size 15 and tile offset 30, scale is 600 / 15 = 40 and offset
        // is 30 / 600 * 40 = 2. The y of the tile vectors pairs with world z.
        const Vector2f scale(size.x / splat.tileSize.x, size.z / splat.tileSize.y);
        const Vector2f offset(splat.tileOffset.x / size.x * scale.x, splat.tileOffset.y / size.z * scale.y);
        if (hasSplat)
        {
            material.SetTexture(splatID, splat.texture);
            material.SetTextureScale(splatID, scale);
            material.SetTextureOffset(splatID, offset);
        }
        if (hasNormal)
            material.SetTexture(normalID, splat.normalMap);
        return;
    }
    // Reached for layer 0 of a terrain without layers: the textures are cleared so none from an
    // earlier layer stays bound.
    if (hasSplat)
        material.SetTexture(splatID, nullptr);
    if (hasNormal)
        material.SetTexture(normalID, nullptr);
}
