#pragma once
// A material: a shader bound to property values. The saved properties are what is serialized (kept
// per name even for names the shader does not declare); the runtime sheet is built lazily from the
// shader's defaults and the saved values and is what a pass reads. Every setter writes the saved
// entry when one exists and the sheet, and refreshes only the hashes whose lists hold the property.
// A missing shader falls back to the error shader. Main thread; SetPass changes g_ShaderKeywords
// only while a pass is applied.
//
//     Norvo::Material* material = Norvo::Material::CreateMaterial(*shader, 0);
//     material->SetColor(GetPropertyID("_Color"), ColorRGBAf(1, 0, 0, 1));
//     material->SetPass(0, material->GetShader()->GetShaderKitShader()->activeSubShader);
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Foundation/Math/ColorRGBAf.h"
#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/Foundation/Math/Vector2f.h"
#include "Runtime/Objects/Core/NamedObject.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Shading/NorvoPropertySheet.h"
#include "Runtime/Shading/PropertySheet.h"
#include "Runtime/Shading/ShaderKeywords.h"

class Shader;
class Texture;
struct VertexChannelBindings;

namespace ShaderKit
{
class Pass;
}

namespace Norvo
{
class Material : public NamedObject, public ShaderKit::PropertySheetOwner
{
    NORVO_DECLARE_OBJECT_CLASS(Material, ClassID::kMaterial, NamedObject)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit Material(MemLabel label);
    ~Material() override;

    // Registered with a new instance id, reset and awoken; every creation below starts here.
    static Material* NewMaterial(AwakeFromLoadMode mode, MemLabel label);
    static Material* CreateMaterial(const Shader& shader, int hideFlags);
    // The source's name, shader and saved values; not its keywords or queue.
    static Material* CreateMaterial(const Material& source, int hideFlags);
    static Material* CreateMaterialFromSource(const std::string& source, int hideFlags);
    static Material* GetDefaultMaterial();
    static Material* GetDefaultEmptyMaterial();
    // The material itself when it belongs to the owner already, else a copy named " (Instance)".
    static Material* GetInstantiated(Material* material, Object* owner, bool noWarning);
    // The fresh object GetInstantiated fills: a plain material here; a derived material copies what
    // only it knows.
    virtual Material* Clone();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void ResetToDefaults() override;
    int GetMemorySize() const override;
    void MarkCachesStale() override { m_CacheStale = true; }

    // Null leaves everything but the reference as it was.
    void SetShader(Shader* shader);
    // The error shader when the reference does not resolve.
    Shader* GetShader() const;
    const PPtr<Shader>& GetShaderPPtr() const { return m_Shader; }
    void BuildProperties();
    void UnloadPropertySheet();
    // Null until built (and while even the error shader has no runtime shader).
    const ShaderKit::PropertySheet* GetProperties();

    bool HasProperty(int32_t id);
    void SetFloat(int32_t id, float value);
    float GetFloat(int32_t id);
    void SetColor(int32_t id, const ColorRGBAf& color);
    ColorRGBAf GetColor(int32_t id);
    void SetColorComponent(int32_t id, int component, float value);
    void SetMatrix(int32_t id, const Matrix4x4f& matrix);
    Matrix4x4f GetMatrix(int32_t id);
    void SetTexture(int32_t id, Texture* texture);
    Texture* GetTexture(int32_t id);
    void SetTextureOffset(int32_t id, const Vector2f& offset);
    void SetTextureScale(int32_t id, const Vector2f& scale);
    Vector2f GetTextureOffset(int32_t id);
    Vector2f GetTextureScale(int32_t id);
    void SetTextureScaleOffsetComponent(int32_t id, int component, float value);
    void SetBuffer(int32_t id, uint32_t handle);
    void CopyPropertiesFromMaterial(Material& other);
    // This material's values become the blend of start's and end's at t (clamped to [0, 1]).
    void LerpProperties(Material& start, Material& end, float t);

    void SetShaderKeywords(const std::vector<std::string>& keywords);
    const std::vector<std::string>& GetShaderKeywords() const { return m_ShaderKeywords; }
    void EnableKeyword(const std::string& keyword);
    void DisableKeyword(const std::string& keyword);
    void UpdateKeywordMask();
    const ShaderKeywordSet& GetKeywordMask() const { return m_KeywordMask; }

    int GetRenderQueue() const;
    int GetCustomRenderQueue() const { return m_CustomRenderQueue; }
    void SetCustomRenderQueue(int queue) { m_CustomRenderQueue = queue; }
    int GetPassCount() const;
    std::string GetTag(const std::string& tag, bool currentSubShaderOnly, const std::string& defaultValue) const;

    // The pass's vertex channel bindings; null for a grab pass and, with an error, for a pass or
    // subshader index out of range.
    const VertexChannelBindings* SetPass(int passIndex, int subShaderIndex);
    const VertexChannelBindings* SetPassWithShader(int passIndex, Shader* shader, int subShaderIndex);
    const VertexChannelBindings* SetShadowCasterPass(int subShaderIndex);
    const VertexChannelBindings* SetShadowCasterPassWithShader(Shader* shader, int subShaderIndex);
    const VertexChannelBindings* SetShadowCollectorPass(int subShaderIndex);
    const VertexChannelBindings* SetShadowCollectorPassWithShader(Shader* shader, int subShaderIndex);

    void UpdateHashes();
    void UpdateHashesForProperty(int32_t id);
    uint32_t GetStateHash() const { return m_StateHash; }
    uint32_t GetShadowCasterHash() const { return m_ShadowCasterHash; }
    uint32_t GetShadowCollectorHash() const { return m_ShadowCollectorHash; }
    // Nothing else fills pass caches yet; releasing clears the stale mark.
    void ReleaseCachedPasses();
    static void ReleaseAllCachedPasses();
    static void UpdateAllHashes();

    int GetOwnerInstanceID() const { return m_OwnerInstanceID; }
    bool IsCacheStale() const { return m_CacheStale; }
    const NorvoPropertySheet& GetSavedProperties() const { return m_SavedProperties; }
    // The values the material saves, for data writers that run without a device (so without a parsed
    // shader to take the values through): what they store here is written, and applied when loaded.
    NorvoPropertySheet& GetSavedProperties() { return m_SavedProperties; }

  private:
    ShaderKit::PropertySheet& Sheet();
    void DeleteSheet();
    void Changed(int32_t id);
    const VertexChannelBindings* ApplyPass(ShaderKit::Pass* pass);
    const VertexChannelBindings* SetShadowPass(Shader* shader, int subShaderIndex, bool caster);

    PPtr<Shader> m_Shader;
    ShaderKit::PropertySheet* m_PropertySheet = nullptr; // one reference, owned
    bool m_CacheStale = false;
    int32_t m_CustomRenderQueue = -1;
    int32_t m_OwnerInstanceID = 0;
    NorvoPropertySheet m_SavedProperties;
    std::vector<std::string> m_ShaderKeywords;
    ShaderKeywordSet m_KeywordMask;
    uint32_t m_ShadowCollectorHash = 0;
    uint32_t m_ShadowCasterHash = 0;
    uint32_t m_StateHash = 0;
};
} // namespace Norvo
