/*
 * Manages an ordered list of reference-counted passes and derives from it what is needed to choose
 * among them. PostLoad turns light modes and tags into path flags, shadow pass indices and the
 * queue; IsSupported prunes the list against the device. Each list entry holds one reference,
 * taken on front insertion or copying, handed over by AddPass, and dropped on removal or
 * destruction. The derived indices are positions in the list, so a later insertion at the front or
 * a removal can make them out of date until PostLoad runs again.
 */
#include "Runtime/Shading/SubShader.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "Runtime/Foundation/Log/Console.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/Shading/CurrentShaderName.h"
#include "Runtime/Shading/Pass.h"
#include "Runtime/Shading/PassLightMode.h"

namespace ShaderKit
{
namespace
{
bool IsShadowPass(const Pass& pass)
{
    return TagValueIs(pass.tags, "LIGHTMODE", "SHADOWCASTER") || TagValueIs(pass.tags, "LIGHTMODE", "SHADOWCOLLECTOR");
}

// The format gets the shader name, then the pass name. A format with a single %s ignores the
// second argument, so its callers pass an empty string.
void WarnUnsupported(const char* format, const char* passName)
{
    ConsolePrintf("WARNING: Shader ");
    ConsolePrintf(format, GetCurrentShaderName().c_str(), passName);
}
} // namespace

SubShader::SubShader(const SubShader& other)
    : passes(other.passes), passCount(int(other.passes.size())), tags(other.tags), channelMask(other.channelMask),
      lod(other.lod), castsShadows(other.castsShadows), shadowCasterPass(other.shadowCasterPass),
      shadowCollectorPass(other.shadowCollectorPass)
{
    // The copy's destructor releases each entry once, so each needs a reference of its own.
    for (Pass* pass : passes)
        pass->Retain();
}

SubShader::~SubShader()
{
    for (Pass* pass : passes)
        pass->Release();
}

void SubShader::AddPass(Pass* pass)
{
    passes.push_back(pass);
    ++passCount;
}

void SubShader::InsertPassAtFront(Pass* pass)
{
    pass->Retain();
    passes.insert(passes.begin(), pass);
    ++passCount;
}

// A ForwardBase and a VertexLM pass together give the flags 4 | 2 = 6. A ForwardAdd pass sets no
// path bit, so it does not make the forward path served by itself.
void SubShader::PostLoad()
{
    pathFlags = 0;
    forwardAddHasShadows = false;
    bool sawAlways = false;
    for (Pass* pass : passes)
    {
        switch (pass->ComputeLightMode())
        {
        case kLightModeVertex:
            pathFlags |= 1u << kRenderPathVertexLit;
            break;
        case kLightModeVertexLM:
        case kLightModeVertexLMRGBM:
            pathFlags |= 1u << kRenderPathVertexLitLightmapped;
            break;
        case kLightModeForwardBase:
            pathFlags |= 1u << kRenderPathForward;
            break;
        case kLightModePrepassBase:
        case kLightModePrepassFinal:
            pathFlags |= 1u << kRenderPathDeferredLighting;
            break;
        case kLightModeForwardAdd:
            hasForwardAddPass = true;
            if (pass->state.UsesShadowKeywords() || FindTag(pass->tags, GetTagID("SHADOWSUPPORT")) != -1)
                forwardAddHasShadows = true;
            break;
        case kLightModeAlways:
            sawAlways = true;
            break;
        default:
            break;
        }
    }
    // Always passes count only when no other pass claimed a path; the flags then become 1 | 4 = 5.
    if (pathFlags == 0 && sawAlways)
        pathFlags = (1u << kRenderPathVertexLit) | (1u << kRenderPathForward);
    shadowCasterPass = FindPassWithLightMode(kLightModeShadowCaster);
    shadowCollectorPass = FindPassWithLightMode(kLightModeShadowCollector);
    if (TagValueIs(tags, "ForceNoShadowCasting", "true"))
        castsShadows = false;
    // ParseQueue leaves queue alone on failure, so -1 remains for a missing or unknown tag.
    queue = -1;
    if (const char* value = FindTagValue(tags, "QUEUE"))
        if (!ParseQueue(value, queue))
            NORVO_ERROR(std::string("Undefined Queue: '") + value + "'");
}

int SubShader::FindPassWithLightMode(int lightMode) const
{
    for (int i = 0; i < passCount && i < int(passes.size()); ++i)
    {
        const char* value = FindTagValue(passes[size_t(i)]->tags, "LIGHTMODE");
        if (value && FindLightMode(value) == lightMode)
            return i;
    }
    return -1;
}

bool SubShader::IsSupported(const PropertySheet* sheet)
{
    bool removed = false;
    for (size_t i = 0; i < passes.size();)
    {
        Pass* pass = passes[i];
        if (pass->IsSupported(sheet))
        {
            ++i;
            continue;
        }
        if (IsShadowPass(*pass))
        {
            --passCount;
            ++i;
            continue;
        }
        // With fixed function, one unsupported non-shadow pass rejects the whole subshader, except
        // a VertexLMRGBM pass, which is dropped silently: removed stays false, so the checks after
        // the loop are skipped.
        if (GetGraphicsCaps().hasFixedFunction)
        {
            if (!TagValueIs(pass->tags, "LIGHTMODE", "VertexLMRGBM"))
                return false;
        }
        else
        {
            WarnUnsupported("Unsupported: '%s' - Pass '%s' removed.\n", pass->name.c_str());
            removed = true;
        }
        // The index is not advanced here, because after the erase it already refers to the next
        // pass.
        pass->Release();
        passes.erase(passes.begin() + std::ptrdiff_t(i));
        --passCount;
    }
    if (!removed)
        return true;
    if (passes.empty())
    {
        WarnUnsupported("Unsupported: '%s' - All passes removed\n", "");
        return false;
    }
    // After such a removal, one remaining ordinary pass makes the whole subshader unusable, while
    // a list of shadow passes alone is accepted. Losing a forward pass but keeping a ShadowCaster
    // therefore returns true.
    for (const Pass* pass : passes)
        if (!IsShadowPass(*pass))
        {
            WarnUnsupported("Unsupported: '%s' - Has unsupported passes\n", "");
            return false;
        }
    onlyShadowPassesLeft = true;
    return true;
}

void SubShader::UpdateChannels(const PropertySheet& sheet)
{
    channelMask = 0;
    for (Pass* pass : passes)
        channelMask |= pass->GetChannels(sheet);
}

void SubShader::CollectPassesNamed(const std::string& name, std::vector<Pass*>& out) const
{
    for (Pass* pass : passes)
        if (pass->name == name)
        {
            pass->Retain();
            out.push_back(pass);
        }
}

void SubShader::ReleaseResources()
{
    for (Pass* pass : passes)
        pass->ReleaseResources();
}

bool ParseQueue(const char* text, int& queue)
{
    static const struct
    {
        const char* name;
        int queue;
    } kQueues[] = {
        {"BACKGROUND", 1000}, {"GEOMETRY", 2000}, {"ALPHATEST", 2450}, {"TRANSPARENT", 3000}, {"OVERLAY", 4000}};
    if (!text)
        return false;
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    for (const auto& row : kQueues)
    {
        const size_t length = std::strlen(row.name);
        if (upper.compare(0, length, row.name) != 0)
            continue;
        if (upper.size() == length)
        {
            queue = row.queue;
            return true;
        }
        // strtol reads the sign itself: "Geometry+50" leaves "+50", giving 2050. Without digits,
        // as in "Geometryx", end equals rest and no row matches.
        const char* rest = upper.c_str() + length;
        char* end = nullptr;
        const long offset = std::strtol(rest, &end, 10);
        if (end != rest)
        {
            // Queues are small; an offset out of int range saturates rather than wrapping.
            const long clamped = offset > 1000000000L ? 1000000000L : offset < -1000000000L ? -1000000000L : offset;
            // An offset of one billion plus the largest base, 4000, still fits a 32-bit int.
            queue = row.queue + int(clamped);
            return true;
        }
    }
    return false;
}
} // namespace ShaderKit
