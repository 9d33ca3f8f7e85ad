#include "Runtime/Shading/ScriptMapper.h"

#include <cstring>
#include <vector>

#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Shading/Shader.h"

namespace
{
struct Rename
{
    const char* oldName;
    const char* newName;
};

// Old names starting with a space keep it.
const Rename kRenames[] = {
    {" VertexLit", "VertexLit"},
    {" Diffuse", "Diffuse"},
    {" Glossy", "Specular"},
    {" Bumped", "Bumped Diffuse"},
    {" BumpedSpecular", "Bumped Specular"},
    {"ParallaxBump/Diffuse", "Parallax Diffuse"},
    {"ParallaxBump/Specular", "Parallax Specular"},
    {"Alpha/VertexLit", "Transparent/VertexLit"},
    {"Alpha/Diffuse", "Transparent/Diffuse"},
    {"Alpha/Glossy", "Transparent/Specular"},
    {"Alpha/Bumped", "Transparent/Bumped Diffuse"},
    {"Alpha/BumpedSpecular", "Transparent/Bumped Specular"},
    {"ParallaxBump/AlphaDiffuse", "Transparent/Parallax Diffuse"},
    {"ParallaxBump/AlphaSpecular", "Transparent/Parallax Specular"},
    {"Reflective/Glossy", "Reflective/Specular"},
    {"Reflective/Bumped", "Reflective/Bumped Diffuse"},
    {"Reflective/BumpedSpecular", "Reflective/Bumped Specular"},
    {"ParallaxBump/ReflectDiffuse", "Reflective/Parallax Diffuse"},
    {"ParallaxBump/ReflectSpecular", "Reflective/Parallax Specular"},
    {"Lightmapped/Glossy", "Legacy Shaders/Lightmapped/Specular"},
    {"Lightmapped/Bumped", "Legacy Shaders/Lightmapped/Bumped Diffuse"},
    {"Lightmapped/BumpedSpecular", "Legacy Shaders/Lightmapped/Bumped Specular"},
    {"Lightmapped/VertexLit", "Legacy Shaders/Lightmapped/VertexLit"},
    {"Lightmapped/Diffuse", "Legacy Shaders/Lightmapped/Diffuse"},
    {"Lightmapped/Specular", "Legacy Shaders/Lightmapped/Specular"},
    {"Lightmapped/Bumped Diffuse", "Legacy Shaders/Lightmapped/Bumped Diffuse"},
    {"Lightmapped/Bumped Specular", "Legacy Shaders/Lightmapped/Bumped Specular"},
    {"Diffuse Fast", "Legacy Shaders/Diffuse Fast"},
    {"Self-Illumin/Glossy", "Self-Illumin/Specular"},
    {"Self-Illumin/Bumped", "Self-Illumin/Bumped Diffuse"},
    {"Self-Illumin/BumpedSpecular", "Self-Illumin/Bumped Specular"},
    {"ParallaxBump/IlluminDiffuse", "Self-Illumin/Parallax Diffuse"},
    {"ParallaxBump/IlluminSpecular", "Self-Illumin/Parallax Specular"},
    {" DiffuseDetail", "Diffuse Detail"},
    {" Diffuse (fast)", "Legacy Shaders/Diffuse Fast"},
    {" Decal", "Decal"},
    {"Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass", "Nature/Terrain/Diffuse"},
};

const int kHiddenBuiltinFlags = 13;

// The stream form of "m_Shaders": a "NameToObjectMap" holding the "map" "m_ObjectToName".
struct ShaderNamePair
{
    NORVO_DECLARE_SERIALIZE(pair)
    PPtr<Shader> first;
    std::string second;
};

struct ShaderNameList
{
    std::vector<ShaderNamePair> entries;
};

struct NameToObjectMap
{
    NORVO_DECLARE_SERIALIZE(NameToObjectMap)
    ShaderNameList m_ObjectToName;
};

template <class TransferFunction> void ShaderNamePair::Transfer(TransferFunction& transfer)
{
    TRANSFER(first);
    TRANSFER(second);
}
} // namespace

template <> struct SerializeTraits<ShaderNameList>
{
    static const char* GetTypeString() { return "map"; }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kIsMemcpyable = false;
    static constexpr bool kMightContainPPtr = true;
    static constexpr size_t kMinimumStreamBytes = 4;

    template <class TransferFunction> static void Transfer(ShaderNameList& data, TransferFunction& transfer)
    {
        transfer.TransferSTLStyleArray(data.entries, kNoTransferMetaFlags);
    }
};

namespace
{
template <class TransferFunction> void NameToObjectMap::Transfer(TransferFunction& transfer)
{
    TRANSFER(m_ObjectToName);
}
} // namespace

bool ShaderNameLess::operator()(const std::string& a, const std::string& b) const
{
    const size_t common = a.size() < b.size() ? a.size() : b.size();
    const int byBytes = std::memcmp(a.data(), b.data(), common);
    return byBytes != 0 ? byBytes < 0 : a.size() < b.size();
}

NORVO_IMPLEMENT_OBJECT_CLASS(ScriptMapper)

template <class TransferFunction> void ScriptMapper::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    NameToObjectMap shaders;
    if (!transfer.IsReading())
        for (const std::pair<const PPtr<Shader>, std::string>& entry : m_ObjectToName)
            shaders.m_ObjectToName.entries.push_back(ShaderNamePair{entry.first, entry.second});
    transfer.Transfer(shaders, "m_Shaders");
    if (!transfer.StoresReferences())
        return;
    // Reading and remapping both give the new references; the first entry of a reference stays.
    m_ObjectToName.clear();
    for (const ShaderNamePair& pair : shaders.m_ObjectToName.entries)
        m_ObjectToName.emplace(pair.first, pair.second);
    RebuildNameToShader();
}

NORVO_IMPLEMENT_TRANSFER(ScriptMapper)

ScriptMapper::~ScriptMapper() = default;

void ScriptMapper::AddShader(const PPtr<Shader>& shader, const std::string& name)
{
    m_ObjectToName.emplace(shader, name);
    RebuildNameToShader();
}

void ScriptMapper::RebuildNameToShader()
{
    m_NameToShader.clear();
    for (const std::pair<const PPtr<Shader>, std::string>& entry : m_ObjectToName)
        m_NameToShader.emplace(entry.second, entry.first);
}

Shader* ScriptMapper::FindShaderNoAlias(const std::string& name) const
{
    Shader* result = nullptr;
    typedef std::multimap<std::string, PPtr<Shader>, ShaderNameLess>::const_iterator Iterator;
    const std::pair<Iterator, Iterator> range = m_NameToShader.equal_range(name);
    for (Iterator it = range.first; it != range.second; ++it)
    {
        Shader* shader = it->second.Get();
        if (!shader)
            continue;
        if (result && (shader->GetHideFlags() & kHiddenBuiltinFlags) == kHiddenBuiltinFlags)
            continue;
        result = shader;
    }
    return result;
}

Shader* ScriptMapper::FindShader(const std::string& name) const
{
    if (Shader* shader = FindShaderNoAlias(name))
        return shader;
    const char* renamed = GetRenamedShaderName(name);
    return renamed ? FindShaderNoAlias(renamed) : nullptr;
}

ScriptMapper* GetScriptMapperPtr()
{
    Object* manager = GetManagerPtrFromContext(ManagerContext::kScriptMapper);
    if (!manager || !Object::IsDerivedFromClassID(manager->GetCachedClassID(), ScriptMapper::kClassID))
        return nullptr;
    return static_cast<ScriptMapper*>(manager);
}

const char* GetRenamedShaderName(const std::string& name)
{
    for (const Rename& rename : kRenames)
        if (name == rename.oldName)
            return rename.newName;
    return nullptr;
}
