/*
 * Writes the Metal fragment function for a fixed-function key as text. Each texture stage becomes
 * a block that samples its texture, saves the running colour as prev and overwrites color with the
 * result of its combiner. Combiner words are decoded in EmitCombinerLine, which asks Source for
 * the text of each operand. Fog and the alpha test follow the last stage, in that order. The text
 * is appended to the caller's string without the metal_stdlib header, which the caller has to put
 * in front.
 */
#include <algorithm>
#include <string>

#include "Runtime/Foundation/Log/Console.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/GfxDevices/Metal/FFMetalShaderGenerator.h"
#include "Runtime/GfxDevices/Metal/FFMetalUniforms.h"
#include "Runtime/GfxDevices/Metal/FFProgramKey.h"
#include "Runtime/GfxDevices/Metal/FFTextureCoordinates.h"

// Must match the function name spelled out in GenerateFFFragmentSource.
const char* const kFFFragmentEntry = "ffpMtlFShaderMain";

namespace
{
// Which channels of color a combiner line writes; also the index into kSuffix and kType.
enum ChannelPart
{
    kPartAll,
    kPartRGB,
    kPartAlpha,
};

const char* const kSuffix[3] = {"", ".rgb", ".a"};
const char* const kType[3] = {"float4", "float3", "float"};

// Builds one operand as an expression. Operands 0 and 2 read the colour channels, 1 and 3 read
// alpha spread over the width of the part, and 2 and 3 subtract from one first. Source 1 with
// operand 3 for the RGB part gives "(float4(1.0) - texture).aaa". The names prev and texture are
// locals of the stage block, so source 1 needs a stage that samples.
std::string Source(int stage, ChannelPart part, int operand, int source)
{
    std::string out = "(";
    if (operand == 2 || operand == 3)
        out += "float4(1.0) - ";
    switch (source)
    {
    case 0:
        out += "prev";
        break;
    case 1:
        out += "texture";
        break;
    case 2:
        out += "mtl_u.textureEnvColor" + std::to_string(stage);
        break;
    case 3:
        out += "mtl_i.v_color";
        break;
    default:
        ConsolePrintf("Error: Unsupported combiner source %d\n", source);
        out += "float4(1.0)";
        break;
    }
    out += ")";
    if (operand == 0 || operand == 2)
        out += part == kPartAll ? ".rgba" : part == kPartRGB ? ".rgb" : ".a";
    else if (operand == 1 || operand == 3)
        out += part == kPartAll ? ".aaaa" : part == kPartRGB ? ".aaa" : ".a";
    return out;
}

void EmitCombinerLine(int stage, uint32_t word, ChannelPart part, std::string& out)
{
    const FFCombiner c = DecodeCombiner(word);
    const std::string type = kType[part];
    auto S = [&](int k, ChannelPart p) { return Source(stage, p, c.operands[k], c.sources[k]); };
    out += std::string("        color") + kSuffix[part] + " = ";
    switch (c.operation)
    {
    case 0:
        out += S(0, part);
        break;
    case 1:
        out += S(0, part) + " * " + S(1, part);
        break;
    case 2:
        // Sums and differences are bracketed so that the scale appended at the end multiplies the
        // whole result, not just the last term.
        out += "(" + S(0, part) + " + " + S(1, part) + ")";
        break;
    case 3:
        out += "(" + S(0, part) + " + " + S(1, part) + " - " + type + "(0.5)" + ")";
        break;
    case 4:
        out += "(" + S(0, part) + " - " + S(1, part) + ")";
        break;
    case 5:
        // The weight is always the alpha of the third source: 1 gives the first source, 0 the
        // second.
        out += "mix(" + S(1, part) + ", " + S(0, part) + ", " + S(2, kPartAlpha) + ")";
        break;
    case 6:
        // When all four channels are written together, alpha comes from the first source and only
        // RGB gets the dot product. Operation 7 puts the dot product into alpha as well.
        if (part == kPartAll)
            out += type + "(float3(4.0 * dot(" + S(0, kPartRGB) + " - float3(0.5), " + S(1, kPartRGB) +
                   " - float3(0.5))), " + S(0, kPartAlpha) + ")";
        else
            out += type + "(4.0* dot(" + S(0, kPartRGB) + " - float3(0.5), " + S(1, kPartRGB) + " - float3(0.5)))";
        break;
    case 7:
        out += type + "(4.0 * dot(" + S(0, kPartRGB) + " - float3(0.5), " + S(1, kPartRGB) + " - float3(0.5)))";
        break;
    case 8:
        out += "(" + S(0, part) + " * " + S(2, part) + " + " + S(1, part) + ")";
        break;
    case 9:
        out += "(" + S(0, part) + " * " + S(2, part) + " - " + S(1, part) + ")";
        break;
    default:
        NORVO_ERROR(Format("Error: Unknown combiner operation %d\n", c.operation));
        out += type + "(1.0)";
        break;
    }
    if (c.scale != 1)
        out += " * float(" + std::to_string(c.scale) + ".0)";
    out += ";\n";
}

// The comparison under which a fragment is discarded, for the engine's compare functions 2 to 7.
const char* InvertedComparison(int compare)
{
    // Entry 2 passes on less, so it discards on " >= "; entry 7 passes on greater or equal and
    // discards on " < ". Other values return null, and the caller then emits no comparison.
    static const char* const kInverted[8] = {nullptr, nullptr, " >= ", " != ", " > ", " <= ", " == ", " < "};
    return compare >= 2 && compare <= 7 ? kInverted[compare] : nullptr;
}
} // namespace

void GenerateFFFragmentSource(const FFProgramKey& key, std::string& out)
{
    const int stages = std::min((int)key.stageCount, (int)kFFMaxStages);
    out += "struct ffpMtlFShaderInput\n{\n\tfloat4 v_color;\n";
    // The vertex output struct gets its interpolants from the same function, so with one key the
    // two structs keep the same members.
    EmitFFInterpolants(key, out);
    out += "};\nstruct ffpMtlFShaderOutput\n{\n\tfloat4 fragData0 [[color(0)]];\n};\n";
    EmitFFUniformBlock("ffpMtlFShaderUniform", GetFFFragmentUniforms(), out);
    out += "fragment ffpMtlFShaderOutput ffpMtlFShaderMain(\n\tffpMtlFShaderInput mtl_i [[stage_in]],\n";
    // Each stage takes the texture and sampler slot of its own number, even when it does not
    // sample. These lines end in a comma, so the uniform block must stay the last parameter.
    for (int i = 0; i < stages; ++i)
    {
        const std::string n = std::to_string(i);
        out += std::string("\t") + (key.IsCube(i) ? "texturecube<float>" : "texture2d<float>") + " tex" + n +
               " [[texture(" + n + ")]], sampler smp" + n + " [[sampler(" + n + ")]],\n";
    }
    out += "\tconstant ffpMtlFShaderUniform& mtl_u [[buffer(0)]]\n)\n{\n\tffpMtlFShaderOutput mtl_o;\n"
           "    float4 color = mtl_i.v_color;\n";
    for (int i = 0; i < stages; ++i)
    {
        const std::string n = std::to_string(i);
        out += "    {\n        /* Combiner " + n + " */\n";
        if (StageSamplesTexture(key, i))
        {
            // In this mode the vertex function passes on all four components, and the division by
            // w happens here per pixel.
            const bool projected = key.texGenModes[i] == 2 && !key.IsCube(i);
            if (projected)
                out += "\tfloat2 texCoord" + n + " = mtl_i.texcoord" + n + ".xy / mtl_i.texcoord" + n + ".w;\n";
            out += "\t\tfloat4 texture = tex" + n + ".sample(smp" + n + ", " +
                   (projected ? "texCoord" : "mtl_i.texcoord") + n + "." + (key.IsCube(i) ? "xyz" : "xy") + ");\n";
        }
        // A copy is needed because split combiners write color.rgb first; the alpha line must
        // still see the colour as it was before the stage. The cast to void keeps an unused prev
        // from raising a warning.
        out += std::string("\t\tfloat4 prev = ") + (i == 0 ? "mtl_i.v_color" : "color") + ";\n\t\t(void)prev;\n";
        if (key.colorCombiners[i] != key.alphaCombiners[i])
        {
            EmitCombinerLine(i, key.colorCombiners[i], kPartRGB, out);
            EmitCombinerLine(i, key.alphaCombiners[i], kPartAlpha, out);
        }
        else
            EmitCombinerLine(i, key.colorCombiners[i], kPartAll, out);
        out += "    }\n";
    }
    // The vertex function sets fogVar.a to 1 and thereby the alpha of fogColorPreMul to 0, so fog
    // leaves alpha alone and the test below sees the combiners' value.
    if (key.fogMode >= 1)
        out += "\tcolor = color * mtl_i.fogVar + mtl_i.fogColorPreMul;\n";
    // Compare function 1 never passes, so the discard has no condition.
    if (key.alphaTest == 1)
        out += "        discard_fragment();\n";
    else if (const char* comparison = InvertedComparison(key.alphaTest))
        out +=
            std::string("    if(color.a") + comparison + "mtl_u.alphaTestReference.a)\n        discard_fragment();\n";
    out += "\tmtl_o.fragData0 = color;\n\treturn mtl_o;\n};\n";
}
