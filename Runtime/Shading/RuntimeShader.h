#pragma once
// A parsed shader: its subshaders in order, the choice of the one in use (the first whose level of
// detail is allowed) and of one per render path, the queue and projector flag from the active
// subshader's tags, its property defaults, fallback and dependencies. Built by the conversion in
// this order: fill, AddFallbackSubShaders, ResolveDependenciesAndPrune, SelectSubShaders (again
// whenever a LOD limit changes). Owned by its Shader asset; owns its subshaders and one reference
// of its default sheet. Main thread.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Shading/SubShader.h"

namespace ShaderKit
{
class PropertySheet;
class RuntimeShader;

// Finds other shaders by name for fallbacks, dependencies and used passes.
class ShaderNameResolver
{
  public:
    // Null when there is none, or when it cannot be had without a cycle.
    virtual RuntimeShader* Resolve(const std::string& name) = 0;

  protected:
    ~ShaderNameResolver() = default;
};

class RuntimeShader
{
  public:
    RuntimeShader();
    ~RuntimeShader();
    RuntimeShader(const RuntimeShader&) = delete;
    RuntimeShader& operator=(const RuntimeShader&) = delete;

    void SelectSubShaders();
    void SetMaximumLOD(int lod);
    // Appends copies of the fallback's subshaders (sharing their passes); a missing one prints.
    void AddFallbackSubShaders(ShaderNameResolver& resolver);
    void ResolveDependenciesAndPrune(ShaderNameResolver& resolver);

    // The value id of a tag of the active subshader, -1 when absent or without subshaders.
    int GetTag(int nameID) const;
    // Exact (case-sensitive) name; null when none.
    const char* FindDependency(const std::string& name) const;
    int GetSubShaderQueue(int index) const;
    // A new sheet for a material, a copy of the defaults (one reference, the caller's).
    PropertySheet* MakeProperties() const;
    void PrepareStateForKey(uint32_t key, const PropertySheet* sheet);
    void ReleaseResources();
    // Null when the index is out of range.
    SubShader* GetActiveSubShader() const;

    std::vector<SubShader*> subShaders;
    int pathSubShader[kRenderPathCount] = {-1, -1, -1, -1};
    int activeSubShader = -1;
    int queue = 2000;
    int maximumLOD = -1; // -1: the global maximum applies
    bool ignoreProjector = false;
    std::vector<int32_t> stateProperties;
    PropertySheet* defaultProperties; // one reference
    std::string customEditorName;
    std::string fallbackName;
    std::vector<std::pair<std::string, std::string>> dependencies; // (dependency name, shader name)
};

// The LOD limit of shaders whose own maximum is -1; 2147483647 at start. Main thread.
void SetGlobalMaximumShaderLOD(int lod);
int GetGlobalMaximumShaderLOD();
} // namespace ShaderKit
