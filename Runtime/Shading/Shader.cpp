#include "Runtime/Shading/Shader.h"

#include <cstdio>
#include <memory>

#include "Runtime/Foundation/Log/Console.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Player/Resources/BuiltinResourceManager.h"
#include "Runtime/Shading/BuiltinShaderSources.h"
#include "Runtime/Shading/CurrentShaderName.h"
#include "Runtime/Shading/Material.h"
#include "Runtime/Shading/Parser/ShaderConversion.h"
#include "Runtime/Shading/Parser/ShaderParseTree.h"
#include "Runtime/Shading/Pass.h"
#include "Runtime/Shading/PassLightMode.h"
#include "Runtime/Shading/RuntimeShader.h"
#include "Runtime/Shading/ScriptMapper.h"
#include "Runtime/Shading/ShaderErrors.h"
#include "Runtime/Shading/ShaderTags.h"
#include "Runtime/Shading/SubShader.h"

namespace
{
// The error shader's runtime shader: what failing shaders use. Owned by the error shader.
ShaderKit::RuntimeShader* s_DefaultShaderKitShader = nullptr;
PPtr<Shader> s_ErrorShader;
PPtr<Shader> s_ClearShader;
std::vector<PPtr<Shader>> s_ErrorShaderQueue;

const char* const kErrorShaderName = "Internal-ErrorShader.shader";
const char* const kClearShaderName = "Internal-Clear.shader";

// Lets the conversion find the shaders a parse names, on behalf of the shader being parsed.
class DependencyResolver : public ShaderKit::ShaderNameResolver
{
  public:
    DependencyResolver(std::vector<PPtr<Shader>>& dependencies, bool baked)
        : m_Dependencies(dependencies), m_Baked(baked)
    {
    }
    ShaderKit::RuntimeShader* Resolve(const std::string& name) override
    {
        Shader* shader = ResolveShaderByName(name, m_Dependencies, m_Baked);
        return shader ? shader->GetShaderKitShader() : nullptr;
    }

  private:
    std::vector<PPtr<Shader>>& m_Dependencies;
    bool m_Baked;
};

const int kEngineObjectHideFlags = 13;

template <class Visit> void ForEachLiveShader(Visit visit)
{
    std::vector<int> ids;
    Object::FindAllDerivedObjects(Shader::kClassID, &ids, false);
    for (int id : ids)
        if (Shader* shader = PPtr<Shader>::FromInstanceID(id).Get())
            visit(*shader);
}
} // namespace

Shader* LoadBuiltinShader(const char* name)
{
    BuiltinResourceManager& resources = GetBuiltinResourceManager();
    if (resources.IsFilled())
        if (Object* object = resources.GetResource(Shader::kClassID, name))
            return static_cast<Shader*>(object);
    const char* source = FindBuiltinShaderSource(name);
    if (!source || !Object::GetClassInfo(Shader::kClassID))
        return nullptr;
    Shader* shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
    if (!shader)
        return nullptr;
    shader->SetHideFlags(kEngineObjectHideFlags);
    shader->SetPathName(name);
    shader->SetScript(source);
    return shader;
}

NORVO_IMPLEMENT_OBJECT_CLASS(Shader)

Object* Shader::ProduceInstance(MemLabel label, int creationMode)
{
    return NORVO_NEW(Shader, label, label, creationMode);
}

template <class TransferFunction> void Shader::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Script);
    TRANSFER(m_PathName);
    TRANSFER(m_Dependencies);
    TRANSFER(m_ShaderIsBaked);
    transfer.Align();
}

NORVO_IMPLEMENT_TRANSFER(Shader)

Shader::Shader(MemLabel label, int creationMode) : NamedObject(label)
{
    m_ShaderKitShader = s_DefaultShaderKitShader;
    if (creationMode != kCreateObjectFromNonMainThread)
        PostParse();
}

Shader::~Shader()
{
    // The default stays alive while other shaders use it; the shutdown destroys it.
    DestroyOwnShaderKitShader();
    if (s_ErrorShader.GetInstanceID() != 0 && s_ErrorShader.GetInstanceID() == GetInstanceID())
        s_ErrorShader = PPtr<Shader>();
}

void Shader::DestroyOwnShaderKitShader()
{
    if (m_ShaderKitShader != s_DefaultShaderKitShader)
        delete m_ShaderKitShader;
    m_ShaderKitShader = nullptr;
}

int Shader::ReleaseResources()
{
    if (m_ShaderKitShader && m_ShaderKitShader != s_DefaultShaderKitShader)
        m_ShaderKitShader->ReleaseResources();
    return 1;
}

void Shader::Parse(const char* text, size_t length)
{
    m_NeedsParse = false;
    DestroyOwnShaderKitShader();
    if (!IsGfxDevice())
    {
        // Conversion builds device states; parse once a device exists.
        m_NeedsParse = true;
        m_ShadowCasterPass = nullptr;
        m_ShadowCollectorPass = nullptr;
        return;
    }

    DependencyResolver resolver(m_Dependencies, m_ShaderIsBaked);
    std::unique_ptr<ShaderKit::ParserShader> tree;
    ShaderErrors errors;
    m_ShaderKitShader =
        ShaderKit::ParseAndConvertShader(text, length, resolver, tree, errors, GetGfxDevice().GetRenderer());

    m_ShadowCasterPass = nullptr;
    m_ShadowCollectorPass = nullptr;
    m_ParsedName = GetCurrentShaderName();
    const char* name = m_ParsedName.c_str();

    if (m_ShaderKitShader && s_DefaultShaderKitShader && !GetGraphicsCaps().hasFixedFunction)
    {
        ShaderKit::SubShader* active =
            m_ShaderKitShader->subShaders.empty() ? nullptr : m_ShaderKitShader->subShaders.front();
        ShaderKit::SubShader* fallback = s_DefaultShaderKitShader->GetActiveSubShader();
        if (active && active->onlyShadowPassesLeft && fallback && !fallback->passes.empty())
        {
            ConsolePrintf("WARNING: Shader ");
            ConsolePrintf("Unsupported: '%s' - Inserting default pass.\n", name);
            active->InsertPassAtFront(fallback->passes.front());
        }
    }
    if (m_ShaderKitShader && m_ShaderKitShader->subShaders.empty())
    {
        ConsolePrintf("ERROR: Shader ");
        ConsolePrintf("%s - Has No SubShaders - Setting to default shader.\n", name);
        char message[255];
        std::snprintf(message, sizeof(message), "No valid subshaders in '%s'.shader", name);
        NORVO_ERROR_OBJECT(message, GetInstanceID());
        delete m_ShaderKitShader;
        m_ShaderKitShader = s_DefaultShaderKitShader;
    }
    if (!m_ShaderKitShader)
    {
        ConsolePrintf("WARNING: Shader ");
        ConsolePrintf("Unsupported: '%s' - Setting to default shader.\n", name);
        m_ShaderKitShader = s_DefaultShaderKitShader;
    }
}

void Shader::PostParse()
{
    m_ShadowCasterPass = nullptr;
    m_ShadowCollectorPass = nullptr;
    if (!m_ShaderKitShader)
        return;
    m_ShaderKitShader->SelectSubShaders();
    m_ShadowCasterPass = FindPassWithLightMode(*m_ShaderKitShader, ShaderKit::kLightModeShadowCaster);
    m_ShadowCollectorPass = FindPassWithLightMode(*m_ShaderKitShader, ShaderKit::kLightModeShadowCollector);
}

void Shader::AwakeFromLoadThreaded()
{
    if (m_ShaderKitShader != s_DefaultShaderKitShader)
        return;
    m_ShaderKitShader = nullptr;
    m_ShadowCasterPass = nullptr;
    m_ShadowCollectorPass = nullptr;
    m_NeedsParse = true;
}

void Shader::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    Parse(m_Script.data(), m_Script.size());
    PostParse();
}

bool Shader::SetScript(const std::string& text)
{
    m_Script = text;
    m_ShadowCasterPass = nullptr;
    m_ShadowCollectorPass = nullptr;
    Parse(m_Script.data(), m_Script.size());
    PostParse();
    return IsSupported();
}

void Shader::EnsureParsed()
{
    if (!m_NeedsParse)
        return;
    const std::string savedName = GetCurrentShaderName();
    Parse(m_Script.data(), m_Script.size());
    PostParse();
    SetCurrentShaderName(savedName);
}

bool Shader::IsSupported() const
{
    return m_ShaderKitShader != s_DefaultShaderKitShader;
}

ShaderKit::Pass* Shader::FindPassWithLightMode(const ShaderKit::RuntimeShader& shader, int lightMode)
{
    for (const ShaderKit::SubShader* subShader : shader.subShaders)
        for (ShaderKit::Pass* pass : subShader->passes)
            if (ShaderKit::FindLightMode(ShaderKit::FindTagValue(pass->tags, "LIGHTMODE")) == lightMode)
                return pass;
    return nullptr;
}

int Shader::GetSubShaderWithTagValue(int tagID, int valueID) const
{
    if (!m_ShaderKitShader)
        return -1;
    const std::vector<ShaderKit::SubShader*>& subShaders = m_ShaderKitShader->subShaders;
    for (size_t i = 0; i < subShaders.size(); ++i)
        if (ShaderKit::FindTag(subShaders[i]->tags, tagID) == valueID)
            return static_cast<int>(i);
    return -1;
}

Shader* Shader::GetDependency(const std::string& name)
{
    const char* shaderName = m_ShaderKitShader ? m_ShaderKitShader->FindDependency(name) : nullptr;
    if (!shaderName || !*shaderName)
        return nullptr;
    return ResolveShaderByName(shaderName, m_Dependencies, m_ShaderIsBaked);
}

void Shader::SetMaximumLOD(int lod)
{
    if (m_ShaderKitShader)
        m_ShaderKitShader->SetMaximumLOD(lod);
}

int Shader::GetMaximumLOD() const
{
    return m_ShaderKitShader ? m_ShaderKitShader->maximumLOD : -1;
}

void Shader::SetGlobalMaximumLOD(int lod)
{
    if (lod == ShaderKit::GetGlobalMaximumShaderLOD())
        return;
    ShaderKit::SetGlobalMaximumShaderLOD(lod);
    ForEachLiveShader(
        [](Shader& shader)
        {
            if (shader.m_ShaderKitShader)
                shader.m_ShaderKitShader->SelectSubShaders();
        });
}

int Shader::GetGlobalMaximumLOD()
{
    return ShaderKit::GetGlobalMaximumShaderLOD();
}

Shader* Shader::GetErrorShader()
{
    if (Shader* shader = s_ErrorShader.Get())
        return shader;
    Shader* shader = LoadBuiltinShader(kErrorShaderName);
    if (shader)
    {
        s_ErrorShader = shader;
        s_DefaultShaderKitShader = shader->m_ShaderKitShader;
    }
    return shader;
}

Shader* Shader::GetClearShader()
{
    if (Shader* shader = s_ClearShader.Get())
        return shader;
    Shader* shader = LoadBuiltinShader(kClearShaderName);
    if (shader)
        s_ClearShader = shader;
    return shader;
}

void Shader::LoadErrorShader()
{
    if (IsGfxDevice())
        GetErrorShader();
}

void Shader::UnloadAllShaders(std::vector<PPtr<Shader>>& outShaders)
{
    outShaders.clear();
    ForEachLiveShader(
        [&outShaders](Shader& shader)
        {
            outShaders.push_back(PPtr<Shader>(&shader));
            if (shader.m_ShaderKitShader == s_DefaultShaderKitShader)
                return;
            shader.DestroyOwnShaderKitShader();
            shader.m_ShadowCasterPass = nullptr;
            shader.m_ShadowCollectorPass = nullptr;
            shader.m_NeedsParse = true;
        });
    Norvo::Material::ReleaseAllCachedPasses();
}

void Shader::ReparseAllShaders(const std::vector<PPtr<Shader>>& shaders)
{
    const int errorShaderID = s_ErrorShader.GetInstanceID();
    for (const PPtr<Shader>& reference : shaders)
    {
        Shader* shader = reference.Get();
        if (!shader || (errorShaderID != 0 && reference.GetInstanceID() == errorShaderID))
            continue;
        shader->Parse(shader->m_Script.data(), shader->m_Script.size());
        shader->PostParse();
    }
    Norvo::Material::UpdateAllHashes();
}

void Shader::QueueForErrorShader(const Shader& shader)
{
    s_ErrorShaderQueue.push_back(PPtr<Shader>(&shader));
}

void Shader::ReplaceQueuedShaders()
{
    if (s_ErrorShaderQueue.empty())
        return;
    for (const PPtr<Shader>& queued : s_ErrorShaderQueue)
    {
        Shader* shader = queued.Get();
        if (!shader || shader->m_ShaderKitShader == s_DefaultShaderKitShader)
            continue;
        shader->DestroyOwnShaderKitShader();
        shader->m_ShaderKitShader = s_DefaultShaderKitShader;
        shader->m_ShadowCasterPass = nullptr;
        shader->m_ShadowCollectorPass = nullptr;
    }
    std::vector<PPtr<Shader>>().swap(s_ErrorShaderQueue);
    Norvo::Material::ReleaseAllCachedPasses();
}

void Shader::DestroyDefaultShaderKitShader()
{
    ShaderKit::RuntimeShader* destroyed = s_DefaultShaderKitShader;
    delete s_DefaultShaderKitShader;
    s_DefaultShaderKitShader = nullptr;
    if (Shader* errorShader = s_ErrorShader.Get())
        if (errorShader->m_ShaderKitShader == destroyed)
            errorShader->m_ShaderKitShader = nullptr;
    // Shaders still on the default must not keep the freed pointer.
    ForEachLiveShader(
        [destroyed](Shader& shader)
        {
            if (destroyed && shader.m_ShaderKitShader == destroyed)
            {
                shader.m_ShaderKitShader = nullptr;
                shader.m_ShadowCasterPass = nullptr;
                shader.m_ShadowCollectorPass = nullptr;
            }
        });
}

void Shader::CleanupShaders()
{
    DestroyDefaultShaderKitShader();
    ResetShaderGlobals();
}

void Shader::ResetShaderGlobals()
{
    delete s_DefaultShaderKitShader;
    s_DefaultShaderKitShader = nullptr;
    s_ErrorShader = PPtr<Shader>();
    s_ClearShader = PPtr<Shader>();
    std::vector<PPtr<Shader>>().swap(s_ErrorShaderQueue);
}

void ReloadAllShaders()
{
    std::vector<PPtr<Shader>> shaders;
    Shader::UnloadAllShaders(shaders);
    Shader::ReparseAllShaders(shaders);
}

Shader* ResolveShaderByName(const std::string& name, std::vector<PPtr<Shader>>& dependencies, bool baked)
{
    const std::string savedName = GetCurrentShaderName();
    Shader* found = nullptr;
    if (baked)
    {
        const char* renamed = GetRenamedShaderName(name);
        for (const PPtr<Shader>& dependency : dependencies)
        {
            Shader* shader = dependency.Get();
            if (!shader)
                continue;
            shader->EnsureParsed();
            const std::string& declared = shader->GetDeclaredName();
            if (declared == name || (renamed && declared == renamed))
            {
                found = shader;
                break;
            }
        }
    }
    else if (ScriptMapper* mapper = GetScriptMapperPtr())
    {
        found = mapper->FindShader(name);
    }
    SetCurrentShaderName(savedName);
    if (!found)
        return nullptr;
    found->EnsureParsed();
    if (!baked)
    {
        const PPtr<Shader> reference(found);
        bool present = false;
        for (const PPtr<Shader>& dependency : dependencies)
            present |= dependency == reference;
        if (!present)
            dependencies.push_back(reference);
    }
    return found;
}
