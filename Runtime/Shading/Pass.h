#pragma once
// One rendering pass of a subshader: its render state and programs, the mesh channels it reads,
// its fixed-function texture stages, tags and light mode, or, for a grab pass, the texture the
// screen is copied into. Shared between subshaders by a plain (not atomic) reference count: the
// conversion creates it with one reference, each holder Retains it and the last Release destroys
// it. Main thread.
//
//     ShaderKit::Pass* pass = new ShaderKit::Pass(ShaderKit::kPassNormal);
//     const VertexChannelBindings* channels = pass->ApplyPass(key, sheet);
//     pass->Release();
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/GfxDevices/GfxDeviceTypes.h"
#include "Runtime/GfxDevices/VertexChannelBindings.h"
#include "Runtime/Shading/ShaderKeywords.h"
#include "Runtime/Shading/ShaderState.h"
#include "Runtime/Shading/ShaderTags.h"
#include "Runtime/Shading/TextureStage.h"
#include "Runtime/Shading/UsedPropertySet.h"

namespace ShaderKit
{
enum PassKind : int
{
    kPassNormal = 0,
    kPassGrab = 2,
};

class Pass
{
  public:
    explicit Pass(int kind);
    Pass(const Pass&) = delete;
    Pass& operator=(const Pass&) = delete;

    void Retain() { ++m_RefCount; }
    void Release();
    int GetRefCount() const { return m_RefCount; }
    // Drops the programs and texture combiners; the pass cannot draw until its shader is parsed again.
    void ReleaseResources();

    // Marked by the pass tag "CanvasSkip" = "True": canvases drawn straight through the device leave the
    // pass out (a pass meant for cameras only, such as a shadow or outline pass).
    bool SkipsCanvasDrawing() const;
    // Also stores the light-mode word.
    int ComputeLightMode();
    int GetLightMode() const { return int(lightModeWord >> 16); }
    // Prints why a pass cannot run; creates the texture combiners on first success.
    bool IsSupported(const PropertySheet* sheet);
    // The source channels the pass needs; completes the bindings.
    uint32_t GetChannels(const PropertySheet& sheet);
    // The vertex channel bindings for the draw, or null (a grab pass).
    const VertexChannelBindings* ApplyPass(uint32_t key, const PropertySheet* sheet);
    // Hash of the parameter values the programs read. keywords: the caller's set, hashed with them.
    uint32_t HashProgramValues(const ShaderKeywordSet& keywords, const PropertySheet* sheet) const;

    ShaderState state;
    VertexChannelBindings channels;
    uint32_t extraChannels = 0;
    std::string name;
    int kind;
    std::vector<TextureStage> stages;
    TextureCombinersHandle textureCombiners = nullptr;
    uint32_t lightModeWord = 0;
    ShaderTagMap tags;
    int32_t grabTextureName = -1; // -1: the shared "_GrabTexture"
    UsedPropertySet propertySet;

  private:
    ~Pass();
    void DeleteTextureCombiners();

    int m_RefCount = 1;
};
} // namespace ShaderKit
