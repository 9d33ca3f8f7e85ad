#include "Runtime/Shading/RuntimeShader.h"

#include <climits>

#include "Runtime/Foundation/Log/Console.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Shading/CurrentShaderName.h"
#include "Runtime/Shading/Pass.h"
#include "Runtime/Shading/PropertySheet.h"

namespace ShaderKit
{
namespace
{
int s_GlobalMaximumLOD = INT_MAX;
}

void SetGlobalMaximumShaderLOD(int lod)
{
    s_GlobalMaximumLOD = lod;
}

int GetGlobalMaximumShaderLOD()
{
    return s_GlobalMaximumLOD;
}

RuntimeShader::RuntimeShader() : defaultProperties(new PropertySheet()) {}

RuntimeShader::~RuntimeShader()
{
    defaultProperties->Release();
    for (SubShader* subShader : subShaders)
        delete subShader;
}

void RuntimeShader::SelectSubShaders()
{
    for (SubShader* subShader : subShaders)
        subShader->PostLoad();
    const int limit = maximumLOD == -1 ? s_GlobalMaximumLOD : maximumLOD;
    activeSubShader = -1;
    for (int path = 0; path < kRenderPathCount; ++path)
    {
        pathSubShader[path] = -1;
        for (int i = 0; i < int(subShaders.size()); ++i)
        {
            const SubShader& subShader = *subShaders[size_t(i)];
            if (subShader.lod > limit)
                continue;
            if (activeSubShader == -1)
                activeSubShader = i;
            if (subShader.pathFlags & (1u << path))
            {
                pathSubShader[path] = i;
                break;
            }
        }
    }
    // A later path does not take a subshader that comes after an earlier path's choice.
    for (int path : {kRenderPathVertexLit, kRenderPathForward, kRenderPathDeferredLighting})
    {
        if (pathSubShader[path] == -1)
            continue;
        for (int earlier = 0; earlier < path; ++earlier)
            if (pathSubShader[earlier] != -1 && pathSubShader[earlier] < pathSubShader[path])
            {
                pathSubShader[path] = -1;
                break;
            }
    }
    if (activeSubShader == -1 && !subShaders.empty())
        activeSubShader = 0;
    queue = 2000;
    ignoreProjector = false;
    const SubShader* active = GetActiveSubShader();
    if (!active)
        return;
    if (const char* value = FindTagValue(active->tags, "QUEUE"))
        if (!ParseQueue(value, queue))
            NORVO_ERROR(std::string("Undefined Queue: '") + value + "'");
    ignoreProjector = TagValueIs(active->tags, "IGNOREPROJECTOR", "true");
}

void RuntimeShader::SetMaximumLOD(int lod)
{
    if (lod == maximumLOD)
        return;
    maximumLOD = lod;
    SelectSubShaders();
}

void RuntimeShader::AddFallbackSubShaders(ShaderNameResolver& resolver)
{
    if (fallbackName.empty())
        return;
    RuntimeShader* fallback = resolver.Resolve(fallbackName);
    if (!fallback || fallback == this)
    {
        ConsolePrintf("Shader '%s': fallback shader '%s' not found\n", GetCurrentShaderName().c_str(),
                      fallbackName.c_str());
        return;
    }
    for (const SubShader* subShader : fallback->subShaders)
        subShaders.push_back(new SubShader(*subShader));
}

void RuntimeShader::ResolveDependenciesAndPrune(ShaderNameResolver& resolver)
{
    for (const std::pair<std::string, std::string>& dependency : dependencies)
        if (!resolver.Resolve(dependency.second))
            ConsolePrintf("Shader '%s': dependency '%s' shader '%s' not found\n", GetCurrentShaderName().c_str(),
                          dependency.first.c_str(), dependency.second.c_str());
    for (size_t i = subShaders.size(); i-- > 0;)
        if (!subShaders[i]->IsSupported(defaultProperties))
        {
            delete subShaders[i];
            subShaders.erase(subShaders.begin() + std::ptrdiff_t(i));
        }
    for (SubShader* subShader : subShaders)
    {
        subShader->UpdateChannels(*defaultProperties);
        for (Pass* pass : subShader->passes)
            pass->state.renderState.CollectStateProperties(*defaultProperties, stateProperties);
    }
}

SubShader* RuntimeShader::GetActiveSubShader() const
{
    return activeSubShader >= 0 && activeSubShader < int(subShaders.size()) ? subShaders[size_t(activeSubShader)]
                                                                            : nullptr;
}

int RuntimeShader::GetTag(int nameID) const
{
    const SubShader* active = GetActiveSubShader();
    return active ? FindTag(active->tags, nameID) : -1;
}

const char* RuntimeShader::FindDependency(const std::string& name) const
{
    for (const std::pair<std::string, std::string>& dependency : dependencies)
        if (dependency.first == name)
            return dependency.second.c_str();
    return nullptr;
}

int RuntimeShader::GetSubShaderQueue(int index) const
{
    if (index < 0 || index >= int(subShaders.size()) || subShaders[size_t(index)]->queue == -1)
        return queue;
    return subShaders[size_t(index)]->queue;
}

PropertySheet* RuntimeShader::MakeProperties() const
{
    return new PropertySheet(*defaultProperties);
}

void RuntimeShader::PrepareStateForKey(uint32_t key, const PropertySheet* sheet)
{
    for (SubShader* subShader : subShaders)
        for (Pass* pass : subShader->passes)
            pass->state.renderState.EnsureDeviceStates(key, sheet);
}

void RuntimeShader::ReleaseResources()
{
    for (SubShader* subShader : subShaders)
        subShader->ReleaseResources();
}
} // namespace ShaderKit
