/*
 * Keeps a table of which mesh channel feeds each shader input, with bit masks of the targets and
 * sources and a flag that holds while the bindings match the default layout. Bind can only lower
 * that flag; Unbind rescans the table, which may raise it again. Out-of-range arguments are logged
 * and change nothing.
 */
#include "Runtime/GfxDevices/VertexChannelBindings.h"

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"

namespace
{
// Indexed by source channel, so the order must follow ShaderChannel: source 3 (TEXCOORD) goes to
// target 5 by default.
const int kDefaultTargets[kShaderChannelCount] = {1, 3, 2, 5, 6, 7};
const char* const kChannelNames[kShaderChannelCount] = {"VERTEX",   "NORMAL",    "COLOR",
                                                        "TEXCOORD", "TEXCOORD1", "TANGENT"};

bool IsDefaultPair(int source, int target)
{
    return source >= 0 && source < kShaderChannelCount && kDefaultTargets[source] == target;
}
} // namespace

int GetShaderChannelFromName(const std::string& name)
{
    std::string upper = name;
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = (char)(c - 'a' + 'A');
    // Only whole names match: TexCoord1 gives 4, but texcoord0 gives -1.
    for (int i = 0; i < kShaderChannelCount; ++i)
        if (upper == kChannelNames[i])
            return i;
    return kShaderChannelNone;
}

VertexChannelBindings::VertexChannelBindings() : targetMask(0), sourceMask(0), directlyWired(true)
{
    for (int8_t& source : sourceForTarget)
        source = -1;
}

void VertexChannelBindings::Bind(int source, int target)
{
    // The source stops at 31 because it becomes a bit in a 32-bit mask; sources 6 to 31 are
    // accepted but never count as default pairs.
    if (source < 0 || source >= 32 || target < 0 || target >= kVertexCompCount)
    {
        NORVO_ERROR(Format("Vertex channel binding out of range (source %d, target %d)", source, target));
        return;
    }
    if (target != 0)
    {
        sourceForTarget[target] = (int8_t)source;
        targetMask |= 1u << target;
    }
    sourceMask |= 1u << source;
    directlyWired = directlyWired && IsDefaultPair(source, target);
}

void VertexChannelBindings::Unbind(int target)
{
    if (target < 0 || target >= kVertexCompCount)
    {
        NORVO_ERROR(Format("Vertex channel binding target %d out of range", target));
        return;
    }
    targetMask &= ~(1u << target);
    sourceForTarget[target] = -1;
    RecalculateDirectlyWired();
}

void VertexChannelBindings::RecalculateDirectlyWired()
{
    directlyWired = true;
    for (int target = 0; target < kVertexCompCount; ++target)
    {
        if (sourceForTarget[target] != -1 && !IsDefaultPair(sourceForTarget[target], target))
        {
            directlyWired = false;
            return;
        }
    }
}
