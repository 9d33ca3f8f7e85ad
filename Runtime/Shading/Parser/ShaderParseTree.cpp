/*
 * Default-fills and fills in the records of the shader parse tree: literal or property-backed
 * render state, program parameter lists, keyword masks and vertex channel bindings. A value is a
 * number with property id -1, or 0 with the id of the property that supplies it. Parameters go to
 * the constant buffer added last, so the order of the add calls decides where they land. Channel
 * names turn into source indices, which are checked against a target, recorded in a binding set
 * and merged from one set into another.
 */
#include "Runtime/Shading/Parser/ShaderParseTree.h"

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Utility/StringUtility.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Runtime/Shading/ShaderErrors.h"
#include "Runtime/Shading/ShaderKeywords.h"

namespace ShaderKit
{
namespace
{
ParserValue Property(const char* name)
{
    return {0.0f, GetPropertyID(name)};
}

ParserStencilOps DefaultStencilOps()
{
    // Order is pass, fail, zFail, comparison, so the 8 is the comparison and the three operations
    // are 0.
    return {LiteralValue(0), LiteralValue(0), LiteralValue(0), LiteralValue(8)};
}
} // namespace

ParserColor LiteralColor(float r, float g, float b, float a)
{
    // The whole-colour id of -1 makes the four components count; a colour backed by one property
    // is the reverse.
    return {{LiteralValue(r), LiteralValue(g), LiteralValue(b), LiteralValue(a)}, -1};
}

// Fog is the one group that starts out property-backed: a block that sets no fog takes start, end,
// density and colour from the norvo_Fog properties. The fog colour uses one id for all four
// components, so these hold (0, -1). Everything else starts as a literal.
ParserState::ParserState()
    : zTest(LiteralValue(4)), zWrite(LiteralValue(1)), alphaTestFunc(LiteralValue(0)), alphaTestRef(LiteralValue(0)),
      shininess(LiteralValue(0)), cull(LiteralValue(2)), offsetFactor(LiteralValue(0)), offsetUnits(LiteralValue(0)),
      alphaToMask(LiteralValue(0)), srcBlend(LiteralValue(1)), dstBlend(LiteralValue(0)),
      srcBlendAlpha(LiteralValue(1)), dstBlendAlpha(LiteralValue(0)), blendOp(LiteralValue(0)),
      blendOpAlpha(LiteralValue(0)), colorMask(LiteralValue(15)), color(LiteralColor(0, 0, 0, 1)),
      matDiffuse(LiteralColor(0, 0, 0, 1)), matAmbient(LiteralColor(0, 0, 0, 1)), matSpecular(LiteralColor(0, 0, 0, 1)),
      matEmission(LiteralColor(0, 0, 0, 1)), stencilOps(DefaultStencilOps()), stencilOpsFront(DefaultStencilOps()),
      stencilOpsBack(DefaultStencilOps()), stencilReadMask(LiteralValue(255)), stencilWriteMask(LiteralValue(255)),
      stencilRef(LiteralValue(0)), fogStart(Property("norvo_FogStart")), fogEnd(Property("norvo_FogEnd")),
      fogDensity(Property("norvo_FogDensity")),
      fogColor({{{0, -1}, {0, -1}, {0, -1}, {0, -1}}, GetPropertyID("norvo_FogColor")})
{
}

void ParserSubProgram::SetKeywords(const std::vector<std::string>& names)
{
    keywords = 0;
    for (const std::string& name : names)
    {
        // A name without an index, or with one beyond the 64-bit mask, adds no bit; shifting by
        // such an index would be undefined. Indices 3 and 5 give 0x28.
        const int index = GetShaderKeywordIndex(name.c_str());
        if (index >= 0 && index < kMaxShaderKeywords)
            keywords |= uint64_t(1) << index;
    }
}

void ParserSubProgram::AddValueParam(int baseType, int index, int dimension, const std::string& name)
{
    // Parameters added before the first constant buffer stay in the sub-program's own list; later
    // ones belong to the newest buffer, and an earlier buffer cannot be extended again.
    std::vector<ParserValueParam>& list = constantBuffers.empty() ? valueParams : constantBuffers.back().valueParams;
    list.push_back({name, baseType, index, dimension});
}

void ParserSubProgram::AddMatrixParam(int baseType, int index, const std::string& name, int rows)
{
    std::vector<ParserValueParam>& list = constantBuffers.empty() ? matrixParams : constantBuffers.back().matrixParams;
    list.push_back({name, baseType, index, rows});
}

void ParserSubProgram::AddTextureParam(int index, const std::string& name, int dimension, int samplerIndex)
{
    textureParams.push_back({name, index, samplerIndex, dimension});
}

void ParserSubProgram::AddConstantBuffer(const std::string& name, int size)
{
    ParserConstantBuffer buffer;
    buffer.name = name;
    buffer.size = size;
    constantBuffers.push_back(buffer);
}

void ParserSubProgram::AddConstantBufferBind(const std::string& name, int index)
{
    constantBufferBinds.push_back({name, index});
}

void ParserSubProgram::AddBufferParam(int index, const std::string& name)
{
    bufferParams.push_back({name, index});
}

int ParserChannelFromName(const std::string& name)
{
    // The position in this table is the source channel returned, so "texcoord" gives 3. Reordering
    // the names would change what every binding reads.
    static const char* const kNames[] = {"VERTEX", "NORMAL", "COLOR", "TEXCOORD", "TEXCOORD1", "TANGENT"};
    for (int i = 0; i < int(sizeof(kNames) / sizeof(kNames[0])); ++i)
        if (StrICmp(name.c_str(), kNames[i]) == 0)
            return i;
    return -1;
}

bool IsValidChannelBinding(int source, int target, ShaderErrors& errors)
{
    // Target 0 and the generic attributes accept any source, even one that the switch does not
    // list. The cases below widen this for a matching pair: a normal may go to 3 but not to 5,
    // while a texture coordinate or tangent may go to 4 through 12.
    bool valid = target == 0 || (target >= 13 && target <= 28);
    switch (source)
    {
    case kShaderChannelVertex:
        valid = valid || target == 1;
        break;
    case kShaderChannelNormal:
        valid = valid || target == 3;
        break;
    case kShaderChannelColor:
        valid = valid || target == 2;
        break;
    case kShaderChannelTexCoord0:
    case kShaderChannelTexCoord1:
    case kShaderChannelTangent:
        valid = valid || (target >= 4 && target <= 12);
        break;
    default:
        break;
    }
    if (!valid)
        errors.Add(Format("Invalid channel binding (%d to %d)", source, target), 0, false);
    return valid;
}

void AddChannelBinding(VertexChannelBindings& bindings, int source, int target, bool check, ShaderErrors* errors)
{
    // Validation needs both the flag and an error list; without a list the binding is recorded
    // unchecked.
    if (check && errors && !IsValidChannelBinding(source, target, *errors))
        return;
    // Target 0 names no single input, so it adds just the source bit below. Binding a target twice
    // keeps the later source, but the earlier source's bit stays in the mask.
    if (target > 0 && target < kVertexCompCount)
    {
        bindings.sourceForTarget[target] = int8_t(source);
        bindings.targetMask |= 1u << target;
    }
    if (source >= 0 && source < 32)
        bindings.sourceMask |= 1u << source;
}

void MergeChannelBindings(VertexChannelBindings& into, const VertexChannelBindings& from)
{
    for (int target = 0; target < kVertexCompCount; ++target)
    {
        const int source = from.sourceForTarget[target];
        // A negative source marks an unbound target; skipping it keeps the existing binding of
        // "into" and avoids a negative shift. Where both sets bind a target, "from" wins.
        if (source < 0)
            continue;
        if (target >= 1)
        {
            into.sourceForTarget[target] = int8_t(source);
            into.targetMask |= 1u << target;
        }
        into.sourceMask |= 1u << source;
    }
}
} // namespace ShaderKit
