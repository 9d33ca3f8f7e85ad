/*
 * Runs one pass through its life: checking that the device can draw it, working out the mesh
 * channels, applying its state and hashing its program values for a draw. IsSupported creates the
 * texture combiners that ApplyPass later hands to the device, and GetChannels completes the
 * bindings that ApplyPass falls back on, so both belong before drawing. A grab pass skips most of
 * this and copies the screen instead. Programs and combiners are given up on ReleaseResources or
 * with the last reference.
 */
#include "Runtime/Shading/Pass.h"

#include <cstring>
#include <vector>

#include "Runtime/Foundation/Log/Console.h"
#include "Runtime/Foundation/Utility/MurmurHash2.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/Shading/CurrentShaderName.h"
#include "Runtime/Shading/GpuProgramParameters.h"
#include "Runtime/Shading/GrabTextures.h"
#include "Runtime/Shading/PassLightMode.h"
#include "Runtime/Shading/PropertySheet.h"
#include "Runtime/Shading/ShaderProgram.h"
#include "Runtime/Shading/ShaderPropertyGlobals.h"
#include "Runtime/Shading/SubProgram.h"
#include "Runtime/Shading/TextureDimension.h"

namespace ShaderKit
{
namespace
{
// The format must hold two %s, shader name first and pass name second.
void WarnUnsupported(const char* format, const std::string& passName)
{
    ConsolePrintf("WARNING: Shader ");
    ConsolePrintf(format, GetCurrentShaderName().c_str(), passName.c_str());
}

// The texture-coordinate rule of a fixed-function input: generated from the normal, from the object
// (nothing read) or read from the mesh.
void BindForTexGen(int texGen, int input, VertexChannelBindings& bindings)
{
    // The three normal-based modes need mesh normals. A texGen of -1, the starting value in
    // GetChannels, falls to the last branch and reads the first mesh coordinate set.
    if (texGen == kTexGenSphereMap || texGen == kTexGenCubeReflect || texGen == kTexGenCubeNormal)
        bindings.Bind(kShaderChannelNormal, kVertexInputNormal);
    else if (texGen != kTexGenObject)
        bindings.Bind(kShaderChannelTexCoord0, input);
}
} // namespace

Pass::Pass(int passKind) : kind(passKind) {}

// Private, so a pass lives on the heap and ends through Release.
Pass::~Pass()
{
    state.ReleasePrograms();
    DeleteTextureCombiners();
}

void Pass::Release()
{
    // The count starts at 1 for the creator, who must Release too. The pointer may dangle once
    // this returns.
    if (--m_RefCount == 0)
        delete this;
}

void Pass::DeleteTextureCombiners()
{
    // With no device left the handle is just forgotten. Clearing it lets the destructor run after
    // ReleaseResources without deleting twice.
    if (textureCombiners && IsGfxDevice())
        GetGfxDevice().DeleteTextureCombiners(textureCombiners);
    textureCombiners = nullptr;
}

void Pass::ReleaseResources()
{
    state.ReleasePrograms();
    DeleteTextureCombiners();
}

bool Pass::SkipsCanvasDrawing() const
{
    return TagValueIs(tags, "CanvasSkip", "True");
}

int Pass::ComputeLightMode()
{
    // Reads the tags and the lighting flag, so both must be set before this call; GetLightMode
    // reports the stored word's upper half.
    lightModeWord = ComputeLightModeWord(FindTagValue(tags, "LIGHTMODE"), FindTagValue(tags, "REQUIREOPTIONS"),
                                         state.fixedFunction.lighting);
    return GetLightMode();
}

bool Pass::IsSupported(const PropertySheet* sheet)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (kind == kPassGrab)
        return caps.hasRenderToTexture && caps.npotRT >= 1 && caps.hasGrabPass;
    const bool vertexProgram = state.HasProgram(kShaderProgramVertex);
    // Without fixed-function hardware both stages must be programs: a vertex program alone is
    // refused.
    if (!caps.hasFixedFunction && (!vertexProgram || !state.HasProgram(kShaderProgramFragment)))
    {
        WarnUnsupported("Unsupported: '%s' - Pass '%s' has no shader programs (Fixed-Function not supported)\n", name);
        return false;
    }
    if (!state.IsSupported())
    {
        WarnUnsupported("Unsupported: '%s' - Pass '%s' shader state not supported\n", name);
        return false;
    }
    // Existing combiners mean an earlier call succeeded. The capability and state checks above
    // still run each time, but nothing is created twice.
    if (textureCombiners)
        return true;
    const PassFixedFunction& ff = state.fixedFunction;
    // True when a colour can reach the combiners from lighting, a vertex program, a bound colour
    // input or the colour material. It is fixed at creation, so later changes to these fields do
    // not reach existing combiners.
    const bool color =
        ff.lighting || vertexProgram || (channels.targetMask & (1u << kVertexInputColor)) != 0 || ff.colorMaterial != 0;
    textureCombiners =
        GetGfxDevice().CreateTextureCombiners(int(stages.size()), stages.data(), sheet, color, ff.separateSpecular);
    if (!textureCombiners)
    {
        ConsolePrintf("WARNING: Shader ");
        ConsolePrintf("Unsupported: '%s' - Invalid texture combiner\n", GetCurrentShaderName().c_str());
        return false;
    }
    return true;
}

uint32_t Pass::GetChannels(const PropertySheet& sheet)
{
    const bool vertexProgram = state.HasProgram(kShaderProgramVertex);
    // A non-zero target mask means bindings are already present and need completing; otherwise
    // they are derived from lighting and the texture stages. Either way the result is written into
    // the pass.
    if (channels.targetMask != 0)
        CompleteExplicitChannels(vertexProgram, stages.data(), int(stages.size()), sheet, channels);
    else
    {
        ComputeFixedFunctionChannels(state.fixedFunction.lighting, state.fixedFunction.colorMaterial, stages.data(),
                                     int(stages.size()), sheet, channels);
        // A fragment program under fixed-function vertex processing reads one coordinate per texture.
        const Program* fragment = state.programs.GetProgram(kShaderProgramFragment);
        if (fragment && !vertexProgram)
            for (size_t s = 0; s < fragment->GetSubProgramCount(); ++s)
            {
                const std::vector<GpuProgramParameters::TextureParameter>& textures =
                    fragment->GetSubProgram(s)->GetParameters(0).GetTextureParams();
                for (size_t j = 0; j < textures.size(); ++j)
                {
                    int dimension = -1, texGen = -1;
                    sheet.FindTexEnvMode(textures[j].nameID, &dimension, &texGen);
                    // The input follows the texture's position in the parameter list: the second
                    // texture (j = 1), if its coordinates are not generated, binds the first mesh
                    // coordinate set to kVertexInputTexCoord0 + 1.
                    BindForTexGen(texGen, kVertexInputTexCoord0 + int(j), channels);
                }
            }
    }
    // The extra channels are requested from the mesh but not added to the bindings.
    return channels.sourceMask | extraChannels;
}

const VertexChannelBindings* Pass::ApplyPass(uint32_t key, const PropertySheet* sheet)
{
    if (kind == kPassGrab)
    {
        GrabScreenForPass(grabTextureName);
        return nullptr;
    }
    const VertexChannelBindings* bindings = state.Apply(key, sheet);
    GfxDevice& device = GetGfxDevice();
    // Asked after state.Apply, so the answer concerns the state just applied. Combiners matter
    // when no fragment program is active.
    if (!device.IsShaderActive(kShaderFragment))
        device.SetTextureCombiners(textureCombiners, sheet);
    // Bindings supplied by the state take precedence over the pass's own.
    return bindings ? bindings : &channels;
}

uint32_t Pass::HashProgramValues(const ShaderKeywordSet& keywords, const PropertySheet* sheet) const
{
    const SubProgram* subs[kPassProgramSlots];
    state.SelectSubPrograms(subs);
    // The pass address is hashed along with the values, so two passes with equal values normally
    // differ, and the hash means nothing outside this process.
    const Pass* self = this;
    const uint32_t words[2] = {keywords.low, keywords.high};
    const size_t header = sizeof(self) + sizeof(words);
    // The size is summed before writing because the buffer cannot grow while "at" points into it.
    // With 8-byte pointers the header takes 16 bytes, leaving 1968 for values on the stack.
    size_t size = header;
    for (const SubProgram* sub : subs)
        if (sub)
            size += size_t(sub->GetParameters(0).GetValuesSize());
    // Hashed per draw: small buffers stay on the stack.
    alignas(16) uint8_t stackBuffer[1984];
    std::vector<uint8_t> heapBuffer;
    uint8_t* buffer = stackBuffer;
    if (size > sizeof(stackBuffer))
    {
        heapBuffer.resize(size);
        buffer = heapBuffer.data();
    }
    std::memcpy(buffer, &self, sizeof(self));
    std::memcpy(buffer + sizeof(self), words, sizeof(words));
    uint8_t* at = buffer + header;
    for (const SubProgram* sub : subs)
        if (sub)
            at = sub->GetParameters(0).PrepareValues(sheet, at, buffer, nullptr, nullptr);
    // Covers the bytes actually written, up to where the last PrepareValues stopped.
    return MurmurHash2(buffer, size_t(at - buffer), 0x9747b28c);
}
} // namespace ShaderKit
