#pragma once
// One subshader of a runtime shader: its passes in order (shared by reference with other
// subshaders), tags, level of detail, and what post-load derives from its passes: the render paths
// it serves, its forward-add and shadow passes, and its queue. Owned by its RuntimeShader. Main
// thread.
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Shading/ShaderTags.h"

namespace ShaderKit
{
class Pass;
class PropertySheet;

// Index of a render path, and its bit in a subshader's path flags (1 << index).
enum RenderPath : int
{
    kRenderPathVertexLit = 0,
    kRenderPathVertexLitLightmapped = 1,
    kRenderPathForward = 2,
    kRenderPathDeferredLighting = 3,
    kRenderPathCount = 4,
};

class SubShader
{
  public:
    SubShader() = default;
    // Shares the passes (one more reference each); derived flags are cleared and the queue is -1.
    SubShader(const SubShader& other);
    SubShader& operator=(const SubShader&) = delete;
    ~SubShader();

    // Takes over the caller's reference.
    void AddPass(Pass* pass);
    // Takes a reference.
    void InsertPassAtFront(Pass* pass);
    void PostLoad();
    // Removes the passes the device cannot run, with a console message for each; false when the
    // subshader cannot be used at all.
    bool IsSupported(const PropertySheet* sheet);
    void UpdateChannels(const PropertySheet& sheet);
    // Among the first passCount passes; -1 when none.
    int FindPassWithLightMode(int lightMode) const;
    // Appends every pass with that exact name, each with a reference for the list.
    void CollectPassesNamed(const std::string& name, std::vector<Pass*>& out) const;
    void ReleaseResources();

    std::vector<Pass*> passes;
    int passCount = 0;
    ShaderTagMap tags;
    uint32_t channelMask = 0;
    int lod = 0;
    uint32_t pathFlags = 0;
    bool hasForwardAddPass = false;
    bool forwardAddHasShadows = false;
    bool onlyShadowPassesLeft = false;
    bool castsShadows = true;
    int shadowCasterPass = -1;
    int shadowCollectorPass = -1;
    int queue = -1;
    // The user properties the passes' fixed states read, each once (filled by the conversion).
    std::vector<int32_t> stateProperties;
};

// "Background" 1000, "Geometry" 2000, "AlphaTest" 2450, "Transparent" 3000, "Overlay" 4000, ASCII
// case ignored, each optionally followed by a signed offset ("Transparent-100" is 2900). False
// (queue unchanged) for any other text.
bool ParseQueue(const char* text, int& queue);
} // namespace ShaderKit
