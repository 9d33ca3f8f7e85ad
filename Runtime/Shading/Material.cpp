/*
 * Holds a material's values twice: as saved properties, which are serialized, and as a property
 * sheet, which passes read when applied. BuildProperties makes the sheet from the shader's runtime
 * form and the saved values, and many entry points build it on first use. Setters write to both
 * where a saved entry exists, then refresh the hashes that depend on the changed id. SetPass and
 * its relatives join the material's keywords to the global set, build the sheet if needed and
 * apply the pass under the state hash. A rebuild loses whatever was written to the sheet alone.
 */
#include "Runtime/Shading/Material.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Shading/ColorSpaceConversion.h"
#include "Runtime/Shading/Pass.h"
#include "Runtime/Shading/RuntimeShader.h"
#include "Runtime/Shading/ScriptMapper.h"
#include "Runtime/Shading/Shader.h"
#include "Runtime/Shading/ShaderTags.h"
#include "Runtime/Shading/StateValueHash.h"
#include "Runtime/Shading/SubShader.h"
#include "Runtime/Shading/TexEnv.h"
#include "Runtime/TexturesText/Texture/Texture.h"

namespace
{
const int kEngineObjectHideFlags = 13;

PPtr<Norvo::Material> s_DefaultMaterial;
Norvo::Material* s_DefaultEmptyMaterial = nullptr;

bool ConvertsColor(const ShaderKit::PropertySheet& sheet, int32_t id)
{
    // Both must hold: a vector not marked as a colour stays as given even in linear space.
    return sheet.IsColorProperty(id) && IsLinearColorSpaceActive();
}

ShaderKit::SubShader* SubShaderAt(Shader* shader, int index)
{
    ShaderKit::RuntimeShader* runtime = shader ? shader->GetShaderKitShader() : nullptr;
    if (!runtime || index < 0 || index >= static_cast<int>(runtime->subShaders.size()))
        return nullptr;
    return runtime->subShaders[static_cast<size_t>(index)];
}

// Scripts pass indices straight through, so they are checked here.
ShaderKit::Pass* PassAt(Shader* shader, int passIndex, int subShaderIndex)
{
    ShaderKit::SubShader* subShader = SubShaderAt(shader, subShaderIndex);
    if (!subShader || passIndex < 0 || passIndex >= static_cast<int>(subShader->passes.size()))
    {
        NORVO_ERROR("Index out of bounds.");
        return nullptr;
    }
    return subShader->passes[static_cast<size_t>(passIndex)];
}

// The subshader's own shadow pass, else the shader's cached one.
ShaderKit::Pass* ShadowPass(Shader* shader, int subShaderIndex, bool caster)
{
    ShaderKit::SubShader* subShader = SubShaderAt(shader, subShaderIndex);
    if (!subShader)
        return nullptr;
    // A negative or out-of-range index here falls through to the shader's cached pass. A bad
    // subshader index has already given null, so the cached pass is not tried for it.
    const int own = caster ? subShader->shadowCasterPass : subShader->shadowCollectorPass;
    if (own >= 0 && own < static_cast<int>(subShader->passes.size()))
        return subShader->passes[static_cast<size_t>(own)];
    return caster ? shader->GetShadowCasterPass() : shader->GetShadowCollectorPass();
}

// Keeps g_ShaderKeywords combined with the material's keywords while a pass is applied.
class ScopedMaterialKeywords
{
  public:
    explicit ScopedMaterialKeywords(const ShaderKeywordSet& mask) : m_Saved(g_ShaderKeywords)
    {
        // With global low bits 1 and material bits 4, the pass sees 5, and the destructor brings
        // back 1. The whole set is restored, so keyword changes made during the scope are lost.
        g_ShaderKeywords.low |= mask.low;
        g_ShaderKeywords.high |= mask.high;
    }
    ~ScopedMaterialKeywords() { g_ShaderKeywords = m_Saved; }
    ScopedMaterialKeywords(const ScopedMaterialKeywords&) = delete;
    ScopedMaterialKeywords& operator=(const ScopedMaterialKeywords&) = delete;

  private:
    ShaderKeywordSet m_Saved;
};
} // namespace

namespace Norvo
{
NORVO_IMPLEMENT_OBJECT_CLASS(Material)

template <class TransferFunction> void Material::Transfer(TransferFunction& transfer)
{
    // Stores the shader reference, keyword names, queue and saved values. The keyword mask, sheet
    // and hashes are not stored; AwakeFromLoad derives them again.
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    TRANSFER(m_Shader);
    TRANSFER(m_ShaderKeywords);
    TRANSFER(m_CustomRenderQueue);
    TRANSFER(m_SavedProperties);
}

NORVO_IMPLEMENT_TRANSFER(Material)

Material::Material(MemLabel label) : NamedObject(label) {}

Material::~Material()
{
    DeleteSheet();
    ReleaseCachedPasses();
    if (s_DefaultEmptyMaterial == this)
        s_DefaultEmptyMaterial = nullptr;
}

Material* Material::NewMaterial(AwakeFromLoadMode mode, MemLabel label)
{
    Material* material = NORVO_NEW(Material, label, label);
    Object::AssignNewInstanceID(material);
    // With no shader assigned yet, GetShader answers the error shader, so the new material may
    // already have a sheet here. Callers that assign a shader must rebuild or replace it.
    material->ResetToDefaults();
    material->AwakeFromLoad(mode);
    return material;
}

Material* Material::CreateMaterial(const Shader& shader, int hideFlags)
{
    Material* material = NewMaterial(kInstantiateOrCreateFromCodeAwakeFromLoad, kMemBaseObject);
    material->SetHideFlags(hideFlags);
    material->SetName(shader.GetName());
    material->m_Shader = &shader;
    material->BuildProperties();
    return material;
}

Material* Material::CreateMaterial(const Material& source, int hideFlags)
{
    Material* material = NewMaterial(kInstantiateOrCreateFromCodeAwakeFromLoad, kMemBaseObject);
    material->SetHideFlags(hideFlags);
    material->SetName(source.GetName());
    material->m_Shader = source.m_Shader;
    material->m_SavedProperties.AddMissingFrom(source.m_SavedProperties);
    material->BuildProperties();
    return material;
}

Material* Material::CreateMaterialFromSource(const std::string& source, int hideFlags)
{
    Shader* shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
    if (!shader)
    {
        NORVO_ERROR("Shader class is not registered; cannot create a material from source.");
        return nullptr;
    }
    shader->ResetToDefaults();
    shader->SetHideFlags(hideFlags);
    // The source is set before AwakeFromLoad, and the shader is awake before CreateMaterial asks
    // for its runtime form. Null comes back, after an error, when the shader object cannot be
    // produced.
    shader->SetScript(source);
    shader->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return CreateMaterial(*shader, hideFlags);
}

Material* Material::GetDefaultMaterial()
{
    // The first material made is kept for as long as it lives, even if it was made with the error
    // shader and "Diffuse" can be found later. Null comes back when neither shader exists.
    if (Material* material = s_DefaultMaterial.Get())
        return material;
    ScriptMapper* mapper = GetScriptMapperPtr();
    Shader* shader = mapper ? mapper->FindShader("Diffuse") : nullptr;
    if (!shader)
        shader = Shader::GetErrorShader();
    if (!shader)
        return nullptr;
    Material* material = CreateMaterial(*shader, kEngineObjectHideFlags);
    s_DefaultMaterial = material;
    return material;
}

Material* Material::GetDefaultEmptyMaterial()
{
    if (!s_DefaultEmptyMaterial)
    {
        s_DefaultEmptyMaterial = NewMaterial(kInstantiateOrCreateFromCodeAwakeFromLoad, kMemBaseObject);
        s_DefaultEmptyMaterial->SetHideFlags(kEngineObjectHideFlags);
    }
    return s_DefaultEmptyMaterial;
}

Material* Material::Clone()
{
    // Copies nothing from this material; GetInstantiated fills the new one.
    return NewMaterial(kInstantiateOrCreateFromCodeAwakeFromLoad, kMemBaseObject);
}

Material* Material::GetInstantiated(Material* material, Object* owner, bool noWarning)
{
    if (!material)
        material = GetDefaultMaterial();
    if (!material)
        return nullptr;
    const int ownerID = owner ? owner->GetInstanceID() : 0;
    // A material already instanced for this owner is returned as it is, so passing a copy back in
    // makes no second one. A null owner compares as id 0.
    if (material->m_OwnerInstanceID == ownerID)
        return material;
    if (!noWarning && !IsPlayModeActive())
        NORVO_ERROR_OBJECT("Instantiating material due to calling renderer.material during edit mode. This will leak "
                           "materials into the scene. You most likely want to use renderer.sharedMaterial instead.",
                           ownerID);
    Material* copy = material->Clone();
    const std::string name = std::string(material->GetName()) + " (Instance)";
    copy->SetName(name.c_str());
    copy->m_Shader = material->m_Shader;
    copy->m_OwnerInstanceID = ownerID;
    // The sheet is copied rather than rebuilt, so values held only there, such as matrices and
    // buffers, reach the copy. The sheet NewMaterial may have made is released first, or it would
    // leak.
    if (material->m_PropertySheet)
    {
        copy->DeleteSheet();
        copy->m_PropertySheet = new ShaderKit::PropertySheet(*material->m_PropertySheet);
        copy->m_PropertySheet->SetOwner(copy);
    }
    copy->m_CustomRenderQueue = material->m_CustomRenderQueue;
    copy->m_SavedProperties = material->m_SavedProperties;
    copy->m_ShaderKeywords = material->m_ShaderKeywords;
    copy->m_KeywordMask = material->m_KeywordMask;
    // Shader, keywords and copied sheet match the source, so its hashes hold for the copy too.
    copy->m_ShadowCasterHash = material->m_ShadowCasterHash;
    copy->m_ShadowCollectorHash = material->m_ShadowCollectorHash;
    copy->m_StateHash = material->m_StateHash;
    return copy;
}

void Material::DeleteSheet()
{
    if (m_PropertySheet)
        m_PropertySheet->Release();
    // Clearing the pointer is what makes Sheet, GetProperties and the pass setters build a new
    // sheet on next use.
    m_PropertySheet = nullptr;
}

void Material::BuildProperties()
{
    DeleteSheet();
    Shader* shader = GetShader();
    ShaderKit::RuntimeShader* runtime = shader ? shader->GetShaderKitShader() : nullptr;
    if (!runtime)
        return;
    m_PropertySheet = runtime->MakeProperties();
    m_PropertySheet->SetOwner(this);
    // Shader defaults join the saved values before these are applied, and the hashes come last
    // because they read the finished sheet.
    m_SavedProperties.AddShaderDefaults(*runtime->defaultProperties);
    m_SavedProperties.ApplyToSheet(*m_PropertySheet);
    UpdateHashes();
}

ShaderKit::PropertySheet& Material::Sheet()
{
    if (!m_PropertySheet)
        BuildProperties();
    if (!m_PropertySheet)
    {
        // Without even the error shader: values go to a sheet of their own until a shader exists.
        m_PropertySheet = new ShaderKit::PropertySheet();
        m_PropertySheet->SetOwner(this);
    }
    return *m_PropertySheet;
}

const ShaderKit::PropertySheet* Material::GetProperties()
{
    if (!m_PropertySheet)
        BuildProperties();
    return m_PropertySheet;
}

void Material::UnloadPropertySheet()
{
    // Values kept only in the sheet are lost here; the rest come back from the saved properties
    // when the sheet is built again.
    DeleteSheet();
    m_CacheStale = true;
}

void Material::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // The mask is rebuilt from the loaded names first, since BuildProperties hashes program values
    // with it.
    UpdateKeywordMask();
    DeleteSheet();
    m_CacheStale = true;
    BuildProperties();
}

void Material::ResetToDefaults()
{
    m_CustomRenderQueue = -1;
    DeleteSheet();
    m_CacheStale = true;
    m_SavedProperties = NorvoPropertySheet();
    if (!GetShader())
        return;
    UpdateKeywordMask();
    BuildProperties();
}

int Material::GetMemorySize() const
{
    return m_PropertySheet ? static_cast<int>(m_PropertySheet->GetMemoryUsage()) : 0;
}

void Material::SetShader(Shader* shader)
{
    m_Shader = shader;
    if (!shader)
        return;
    // Saved properties are not cleared, so they are applied again to the new shader's sheet.
    BuildProperties();
    ReleaseCachedPasses();
}

Shader* Material::GetShader() const
{
    if (Shader* shader = m_Shader.Get())
        return shader;
    return Shader::GetErrorShader();
}

void Material::Changed(int32_t id)
{
    // The id narrows the work to hashes that depend on it. Call this after the sheet is written,
    // since the hashes read the new value.
    m_CacheStale = true;
    UpdateHashesForProperty(id);
}

bool Material::HasProperty(int32_t id)
{
    return Sheet().HasProperty(id);
}

void Material::SetFloat(int32_t id, float value)
{
    // An id without a saved entry changes the sheet alone and is therefore neither serialized nor
    // kept across a rebuild. The other setters with a saved lookup follow the same rule.
    NorvoPropertySheet::FloatMap::iterator saved = m_SavedProperties.m_Floats.find(id);
    if (saved != m_SavedProperties.m_Floats.end())
        saved->second = value;
    Sheet().SetFloat(id, value);
    Changed(id);
}

float Material::GetFloat(int32_t id)
{
    ShaderKit::PropertySheet& sheet = Sheet();
    return sheet.HasFloat(id) ? *sheet.GetFloat(id) : 0.0f;
}

void Material::SetColor(int32_t id, const ColorRGBAf& color)
{
    // The saved colour stays as given, while the sheet holds the linear one when conversion
    // applies. GetColor converts back, so callers see the space they wrote in.
    NorvoPropertySheet::ColorMap::iterator saved = m_SavedProperties.m_Colors.find(id);
    if (saved != m_SavedProperties.m_Colors.end())
        saved->second = color;
    ShaderKit::PropertySheet& sheet = Sheet();
    const ColorRGBAf c = ConvertsColor(sheet, id) ? GammaToLinearSpace(color) : color;
    const float v[4] = {c.r, c.g, c.b, c.a};
    sheet.SetVector(id, v);
    Changed(id);
}

ColorRGBAf Material::GetColor(int32_t id)
{
    ShaderKit::PropertySheet& sheet = Sheet();
    if (sheet.GetVectors().count(id) == 0)
        return ColorRGBAf(0, 0, 0, 0);
    const float* v = sheet.GetVector(id);
    const ColorRGBAf color(v[0], v[1], v[2], v[3]);
    return ConvertsColor(sheet, id) ? LinearToGammaSpace(color) : color;
}

void Material::SetColorComponent(int32_t id, int component, float value)
{
    if (component < 0 || component > 3)
    {
        NORVO_ERROR("Colour component index out of range.");
        return;
    }
    NorvoPropertySheet::ColorMap::iterator saved = m_SavedProperties.m_Colors.find(id);
    // Indexing from r treats the four floats as an array, which needs r, g, b and a to lie in that
    // order; the check above keeps the index in 0 to 3.
    if (saved != m_SavedProperties.m_Colors.end())
        (&saved->second.r)[component] = value;
    ShaderKit::PropertySheet& sheet = Sheet();
    sheet.SetVectorComponent(id, component, ConvertsColor(sheet, id) ? GammaToLinearSpace(value) : value);
    Changed(id);
}

void Material::SetMatrix(int32_t id, const Matrix4x4f& matrix)
{
    // Matrices get no saved entry, so this value lives only as long as the sheet.
    Sheet().SetMatrix(id, 16, matrix.m_Data);
    Changed(id);
}

Matrix4x4f Material::GetMatrix(int32_t id)
{
    int count = 0;
    const float* values = Sheet().GetFloatArray(id, &count);
    Matrix4x4f matrix;
    if (values && count == 16)
        std::memcpy(matrix.m_Data, values, sizeof(matrix.m_Data));
    return matrix;
}

void Material::SetTexture(int32_t id, Texture* texture)
{
    NorvoPropertySheet::TexEnvMap::iterator saved = m_SavedProperties.m_TexEnvs.find(id);
    if (saved != m_SavedProperties.m_TexEnvs.end())
        saved->second.m_Texture = texture;
    Shader* shader = m_Shader.Get();
    if (shader && shader->GetShaderKitShader())
    {
        Sheet().SetTexture(id, texture);
        m_CacheStale = true;
    }
    UpdateHashesForProperty(id);
}

Texture* Material::GetTexture(int32_t id)
{
    // Called for its effect: building the sheet adds the shader's defaults to the saved values
    // searched below.
    Sheet();
    NorvoPropertySheet::TexEnvMap::const_iterator saved = m_SavedProperties.m_TexEnvs.find(id);
    return saved == m_SavedProperties.m_TexEnvs.end() ? nullptr : saved->second.m_Texture.Get();
}

void Material::SetTextureOffset(int32_t id, const Vector2f& offset)
{
    NorvoPropertySheet::TexEnvMap::iterator saved = m_SavedProperties.m_TexEnvs.find(id);
    if (saved != m_SavedProperties.m_TexEnvs.end())
        saved->second.m_Offset = offset;
    Sheet().SetTextureOffset(id, offset.x, offset.y);
    Changed(id);
}

void Material::SetTextureScale(int32_t id, const Vector2f& scale)
{
    NorvoPropertySheet::TexEnvMap::iterator saved = m_SavedProperties.m_TexEnvs.find(id);
    if (saved != m_SavedProperties.m_TexEnvs.end())
        saved->second.m_Scale = scale;
    Sheet().SetTextureScale(id, scale.x, scale.y);
    Changed(id);
}

Vector2f Material::GetTextureOffset(int32_t id)
{
    if (ShaderKit::TexEnv* env = Sheet().GetTexEnv(id))
        return Vector2f(env->GetOffset()[0], env->GetOffset()[1]);
    NorvoPropertySheet::TexEnvMap::const_iterator saved = m_SavedProperties.m_TexEnvs.find(id);
    return saved == m_SavedProperties.m_TexEnvs.end() ? Vector2f(0, 0) : saved->second.m_Offset;
}

Vector2f Material::GetTextureScale(int32_t id)
{
    // Falls back from sheet to saved entry to the neutral value, which for a scale is 1 and for
    // the offset above is 0.
    if (ShaderKit::TexEnv* env = Sheet().GetTexEnv(id))
        return Vector2f(env->GetScale()[0], env->GetScale()[1]);
    NorvoPropertySheet::TexEnvMap::const_iterator saved = m_SavedProperties.m_TexEnvs.find(id);
    return saved == m_SavedProperties.m_TexEnvs.end() ? Vector2f(1, 1) : saved->second.m_Scale;
}

void Material::SetTextureScaleOffsetComponent(int32_t id, int component, float value)
{
    if (component < 0 || component > 3)
    {
        NORVO_ERROR("Texture scale/offset component index out of range.");
        return;
    }
    NorvoPropertySheet::TexEnvMap::iterator saved = m_SavedProperties.m_TexEnvs.find(id);
    if (saved != m_SavedProperties.m_TexEnvs.end())
    {
        // Components 0 and 1 are scale x and y, 2 and 3 offset x and y. For 3, the test picks the
        // offset and 3 & 1 = 1 picks y.
        Vector2f& pair = component < 2 ? saved->second.m_Scale : saved->second.m_Offset;
        pair[component & 1] = value;
    }
    Sheet().SetTextureScaleOffsetComponent(id, component, value);
    Changed(id);
}

void Material::SetBuffer(int32_t id, uint32_t handle)
{
    // Handles go to the sheet alone, and no hash is refreshed for them.
    Sheet().SetBuffer(id, handle);
    m_CacheStale = true;
}

void Material::CopyPropertiesFromMaterial(Material& other)
{
    // Copying from itself would release the sheet below before it was read, losing values held
    // only there.
    if (&other == this)
        return;
    m_SavedProperties = other.m_SavedProperties;
    DeleteSheet();
    if (const ShaderKit::PropertySheet* source = other.GetProperties())
    {
        m_PropertySheet = new ShaderKit::PropertySheet(*source);
        m_PropertySheet->SetOwner(this);
    }
    m_CacheStale = true;
    if (!m_Shader.Get())
        Shader::GetErrorShader();
    UpdateHashes();
}

void Material::LerpProperties(Material& start, Material& end, float t)
{
    const float clamped = !(t > 0.0f) ? 0.0f : t > 1.0f ? 1.0f : t; // NaN gives 0
    ShaderKit::PropertySheet& startSheet = start.Sheet();
    ShaderKit::PropertySheet& endSheet = end.Sheet();
    // The blend is written to the sheet alone, so the saved values keep their old numbers and a
    // rebuild undoes it. A t of 1.5 counts as 1, -0.2 as 0.
    Sheet().LerpProperties(startSheet, endSheet, clamped);
    m_CacheStale = true;
    UpdateHashes();
}

void Material::UpdateKeywordMask()
{
    // Starting from empty is what removes a disabled keyword's bit, as the loop can only add bits.
    m_KeywordMask.Reset();
    for (const std::string& keyword : m_ShaderKeywords)
        m_KeywordMask.Enable(GetShaderKeywordIndex(keyword));
}

void Material::SetShaderKeywords(const std::vector<std::string>& keywords)
{
    m_ShaderKeywords = keywords;
    UpdateKeywordMask();
    UpdateHashes();
}

void Material::EnableKeyword(const std::string& keyword)
{
    if (std::find(m_ShaderKeywords.begin(), m_ShaderKeywords.end(), keyword) != m_ShaderKeywords.end())
        return;
    m_ShaderKeywords.push_back(keyword);
    UpdateKeywordMask();
    UpdateHashes();
}

void Material::DisableKeyword(const std::string& keyword)
{
    std::vector<std::string>::iterator it = std::find(m_ShaderKeywords.begin(), m_ShaderKeywords.end(), keyword);
    if (it == m_ShaderKeywords.end())
        return;
    m_ShaderKeywords.erase(it);
    UpdateKeywordMask();
    UpdateHashes();
}

int Material::GetRenderQueue() const
{
    // 0 is a valid override. With -1 the shader's queue is used, and 2000 when there is no runtime
    // shader.
    if (m_CustomRenderQueue >= 0)
        return m_CustomRenderQueue;
    Shader* shader = GetShader();
    ShaderKit::RuntimeShader* runtime = shader ? shader->GetShaderKitShader() : nullptr;
    return runtime ? runtime->queue : 2000;
}

int Material::GetPassCount() const
{
    Shader* shader = GetShader();
    ShaderKit::RuntimeShader* runtime = shader ? shader->GetShaderKitShader() : nullptr;
    ShaderKit::SubShader* active = runtime ? runtime->GetActiveSubShader() : nullptr;
    return active ? static_cast<int>(active->passes.size()) : 0;
}

std::string Material::GetTag(const std::string& tag, bool currentSubShaderOnly, const std::string& defaultValue) const
{
    Shader* shader = m_Shader.Get();
    ShaderKit::RuntimeShader* runtime = shader ? shader->GetShaderKitShader() : nullptr;
    if (!runtime)
        return defaultValue;
    const int tagID = ShaderKit::GetTagID(tag);
    // A negative value means not found. Unless limited to the current subshader, the search then
    // goes through the subshaders in order and stops at the first that has the tag.
    int value = runtime->GetTag(tagID);
    if (value < 0 && !currentSubShaderOnly)
        for (const ShaderKit::SubShader* subShader : runtime->subShaders)
            if ((value = ShaderKit::FindTag(subShader->tags, tagID)) >= 0)
                break;
    if (value < 0)
        return defaultValue;
    const char* name = ShaderKit::GetTagName(value);
    return name ? name : defaultValue;
}

const VertexChannelBindings* Material::ApplyPass(ShaderKit::Pass* pass)
{
    return pass->ApplyPass(m_StateHash, m_PropertySheet);
}

const VertexChannelBindings* Material::SetPass(int passIndex, int subShaderIndex)
{
    // Must live until ApplyPass returns; being a local, it restores the global keywords on every
    // way out.
    ScopedMaterialKeywords keywords(m_KeywordMask);
    ShaderKit::Pass* pass = PassAt(GetShader(), passIndex, subShaderIndex);
    if (!pass)
        return nullptr;
    if (!m_PropertySheet)
        BuildProperties();
    if (m_CacheStale)
        ReleaseCachedPasses();
    return ApplyPass(pass);
}

const VertexChannelBindings* Material::SetPassWithShader(int passIndex, Shader* shader, int subShaderIndex)
{
    // Another shader's pass below runs with this material's own sheet and state hash, and leaves
    // m_CacheStale as it was.
    if (!shader || shader == GetShader())
        return SetPass(passIndex, subShaderIndex);
    ScopedMaterialKeywords keywords(m_KeywordMask);
    ShaderKit::Pass* pass = PassAt(shader, passIndex, subShaderIndex);
    if (!pass)
        return nullptr;
    if (!m_PropertySheet)
        BuildProperties();
    return ApplyPass(pass);
}

const VertexChannelBindings* Material::SetShadowPass(Shader* shader, int subShaderIndex, bool caster)
{
    ScopedMaterialKeywords keywords(m_KeywordMask);
    // Null means the material's own shader, or the error shader behind it. A bad subshader index
    // is not logged as out of bounds; it ends in the message below.
    if (!shader)
        shader = GetShader();
    ShaderKit::Pass* pass = ShadowPass(shader, subShaderIndex, caster);
    if (!pass)
    {
        NORVO_ERROR(caster ? "The subshader has no shadow caster pass."
                           : "The subshader has no shadow collector pass.");
        return nullptr;
    }
    if (!m_PropertySheet)
        BuildProperties();
    return ApplyPass(pass);
}

const VertexChannelBindings* Material::SetShadowCasterPassWithShader(Shader* shader, int subShaderIndex)
{
    return SetShadowPass(shader, subShaderIndex, true);
}

const VertexChannelBindings* Material::SetShadowCasterPass(int subShaderIndex)
{
    return SetShadowPass(GetShader(), subShaderIndex, true);
}

const VertexChannelBindings* Material::SetShadowCollectorPassWithShader(Shader* shader, int subShaderIndex)
{
    return SetShadowPass(shader, subShaderIndex, false);
}

const VertexChannelBindings* Material::SetShadowCollectorPass(int subShaderIndex)
{
    return SetShadowPass(GetShader(), subShaderIndex, false);
}

void Material::UpdateHashes()
{
    // Zeroing first matters: without a usable shader or a sheet, stale hashes would otherwise
    // stay.
    m_ShadowCasterHash = m_ShadowCollectorHash = m_StateHash = 0;
    Shader* shader = m_Shader.Get();
    ShaderKit::RuntimeShader* runtime = shader ? shader->GetShaderKitShader() : nullptr;
    if (!runtime || !m_PropertySheet)
        return;
    if (ShaderKit::Pass* caster = shader->GetShadowCasterPass())
        m_ShadowCasterHash = caster->HashProgramValues(m_KeywordMask, m_PropertySheet);
    if (ShaderKit::Pass* collector = shader->GetShadowCollectorPass())
        m_ShadowCollectorHash = collector->HashProgramValues(m_KeywordMask, m_PropertySheet);
    // PrepareStateForKey gets the same hash that ApplyPass later passes on, so the two must be
    // kept in step.
    m_StateHash = ShaderKit::HashStateValues(runtime->stateProperties, *m_PropertySheet);
    runtime->PrepareStateForKey(m_StateHash, m_PropertySheet);
}

void Material::UpdateHashesForProperty(int32_t id)
{
    Shader* shader = m_Shader.Get();
    ShaderKit::RuntimeShader* runtime = shader ? shader->GetShaderKitShader() : nullptr;
    if (!runtime || !m_PropertySheet)
        return;
    ShaderKit::Pass* caster = shader->GetShadowCasterPass();
    // binary_search needs the ids sorted. A shadow hash is recomputed only when its pass lists the
    // id.
    if (caster && std::binary_search(caster->propertySet.ids.begin(), caster->propertySet.ids.end(), id))
        m_ShadowCasterHash = caster->HashProgramValues(m_KeywordMask, m_PropertySheet);
    ShaderKit::Pass* collector = shader->GetShadowCollectorPass();
    if (collector && std::binary_search(collector->propertySet.ids.begin(), collector->propertySet.ids.end(), id))
        m_ShadowCollectorHash = collector->HashProgramValues(m_KeywordMask, m_PropertySheet);
    const std::vector<int32_t>& state = runtime->stateProperties;
    if (std::find(state.begin(), state.end(), id) != state.end())
    {
        m_StateHash = ShaderKit::HashStateValues(state, *m_PropertySheet);
        runtime->PrepareStateForKey(m_StateHash, m_PropertySheet);
    }
}

void Material::ReleaseCachedPasses()
{
    // Only the flag changes here; SetPass calls this before it applies a pass with changed values.
    m_CacheStale = false;
}

void Material::ReleaseAllCachedPasses()
{
    std::vector<Object*> materials;
    Object::FindObjectsOfType(kClassID, &materials, false);
    for (Object* object : materials)
        static_cast<Material*>(object)->ReleaseCachedPasses();
}

void Material::UpdateAllHashes()
{
    std::vector<Object*> materials;
    Object::FindObjectsOfType(kClassID, &materials, false);
    // A material without a sheet ends with zero hashes, since UpdateHashes does not build one.
    for (Object* object : materials)
        static_cast<Material*>(object)->UpdateHashes();
}
} // namespace Norvo
