#pragma once
// The plain records the shader-language parser builds and the conversion reads once: render state
// per block, the shader with its properties and subshaders, passes (normal, used and grab),
// texture stages with their combiner words, and programs with their sub-programs and parameter
// lists. The caller of ParseShader owns the ParserShader; deleting it deletes everything below.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/GfxDevices/VertexChannelBindings.h"
#include "Runtime/Shading/ShaderTags.h"

class ShaderErrors;

namespace ShaderKit
{
// A literal (propertyID -1) or the value of a material property (value 0).
struct ParserValue
{
    float value;
    int32_t propertyID;
};

inline ParserValue LiteralValue(float value)
{
    return {value, -1};
}

// Four components, or one property for the whole colour (components (0, -1), its id here).
struct ParserColor
{
    ParserValue components[4];
    int32_t colorPropertyID;
};

ParserColor LiteralColor(float r, float g, float b, float a);

// Pass, fail and depth-fail operations, then the comparison.
struct ParserStencilOps
{
    ParserValue pass, fail, zFail, comparison;
};

struct ParserState
{
    ParserState();

    std::string name;
    ParserValue zTest, zWrite, alphaTestFunc, alphaTestRef, shininess, cull, offsetFactor, offsetUnits;
    bool lighting = false;
    ParserValue alphaToMask, srcBlend, dstBlend, srcBlendAlpha, dstBlendAlpha, blendOp, blendOpAlpha, colorMask;
    ParserColor color, matDiffuse, matAmbient, matSpecular, matEmission;
    bool separateSpecular = false;
    ParserStencilOps stencilOps, stencilOpsFront, stencilOpsBack;
    ParserValue stencilReadMask, stencilWriteMask, stencilRef;
    ParserValue fogStart, fogEnd, fogDensity;
    ParserColor fogColor;
    int fogMode = -1;
    int gpuProgramID = -1;
    int colorMaterial = 0;
    VertexChannelBindings channels;
    ShaderTagMap tags;
    int lod = 0;
};

struct ParserTextureStage
{
    int32_t texturePropertyID = -1;
    int32_t matrixPropertyID = -1;
    uint32_t colorCombiner = 0x01010000;
    uint32_t alphaCombiner = 0x01050004;
    ParserColor constantColor = {{{0, -1}, {0, -1}, {0, -1}, {0, -1}}, -1};
    bool hasConstantColor = false;
};

struct ParserTexEnv
{
    std::string matrixName;
    std::string defaultTexture;
    int dimension = 5;
    int texGenMode = 0;
};

enum ParserPropertyType : int
{
    kParserPropertyColor = 0,
    kParserPropertyVector = 1,
    kParserPropertyFloat = 2,
    kParserPropertyRange = 3,
    kParserPropertyTexture = 4,
};

enum ParserPropertyFlags : int
{
    kParserPropertyHideInInspector = 1,
    kParserPropertyPerRendererData = 2,
};

struct ParserProperty
{
    std::string name;
    std::string description;
    std::vector<std::string> attributes;
    int flags = 0;
    int type = kParserPropertyFloat;
    float defaultFloat = 0;
    float rangeMin = 0, rangeMax = 0;
    float defaultVector[4] = {0, 0, 0, 0};
    ParserTexEnv texEnv;
};

enum ParserBaseType : int
{
    kParserTypeFloat = 0,
    kParserTypeInt = 1,
    kParserTypeBool = 2,
    kParserTypeHalf = 3,
    kParserTypeShort = 4,
};

struct ParserValueParam
{
    std::string name;
    int baseType;
    int index;
    int dimension; // rows, for a matrix
};

struct ParserTextureParam
{
    std::string name;
    int index;
    int samplerIndex;
    int dimension;
};

struct ParserBufferParam
{
    std::string name;
    int index;
};

struct ParserConstantBuffer
{
    std::string name;
    int size;
    std::vector<ParserValueParam> valueParams;
    std::vector<ParserValueParam> matrixParams;
};

struct ParserSubProgram
{
    // Clears the mask, then sets the bit of each keyword.
    void SetKeywords(const std::vector<std::string>& names);
    // The most recent constant buffer takes the parameter when there is one.
    void AddValueParam(int baseType, int index, int dimension, const std::string& name);
    void AddMatrixParam(int baseType, int index, const std::string& name, int rows);
    void AddTextureParam(int index, const std::string& name, int dimension, int samplerIndex);
    void AddConstantBuffer(const std::string& name, int size);
    void AddConstantBufferBind(const std::string& name, int index);
    void AddBufferParam(int index, const std::string& name);

    std::string source;
    VertexChannelBindings channels;
    uint64_t keywords = 0;
    std::vector<ParserValueParam> valueParams;
    std::vector<ParserValueParam> matrixParams;
    std::vector<ParserTextureParam> textureParams;
    std::vector<ParserBufferParam> bufferParams;
    std::vector<ParserConstantBuffer> constantBuffers;
    std::vector<std::pair<std::string, int>> constantBufferBinds;
};

struct ParserProgram
{
    std::vector<std::unique_ptr<ParserSubProgram>> subPrograms;
};

constexpr int kParserProgramSlots = 6; // by program type; slot 0 stays empty

enum ParserPassType : int
{
    kParserPassNormal = 0,
    kParserPassUse = 1,
    kParserPassGrab = 2,
};

struct ParserBasePass
{
    explicit ParserBasePass(int passType) : type(passType) {}
    virtual ~ParserBasePass() = default;
    int type;
};

struct ParserPass : ParserBasePass
{
    ParserPass() : ParserBasePass(kParserPassNormal) {}
    ParserState state; // every field of the block's state, name, tags and lod included
    std::vector<ParserTextureStage> textureStages;
    std::unique_ptr<ParserProgram> programs[kParserProgramSlots];
};

struct ParserUsePass : ParserBasePass
{
    ParserUsePass() : ParserBasePass(kParserPassUse) {}
    std::string name; // shader name, "/", pass name
};

struct ParserGrabPass : ParserBasePass
{
    ParserGrabPass() : ParserBasePass(kParserPassGrab) {}
    std::string name;
    std::string textureName;
    ShaderTagMap tags;
};

struct ParserSubShader
{
    std::vector<std::unique_ptr<ParserBasePass>> passes;
    ShaderTagMap tags;
    int lod = 0;
};

struct ParserShader
{
    std::vector<ParserProperty> properties;
    std::vector<std::unique_ptr<ParserSubShader>> subShaders;
    std::string name;
    std::string customEditor;
    std::string fallback;
    std::vector<std::pair<std::string, std::string>> dependencies;
    bool fallbackOff = false;
};

// The source channel of a language name ("VERTEX", "NORMAL", "COLOR", "TEXCOORD", "TEXCOORD1",
// "TANGENT", any case), -1 for another.
int ParserChannelFromName(const std::string& name);
// Valid: target 0, a generic attribute (13-28), or a matching pair; otherwise reports
// "Invalid channel binding (%d to %d)" at line 0.
bool IsValidChannelBinding(int source, int target, ShaderErrors& errors);
void AddChannelBinding(VertexChannelBindings& bindings, int source, int target, bool check, ShaderErrors* errors);
// Copies every bound target (1-28) and adds each bound entry's source bit.
void MergeChannelBindings(VertexChannelBindings& into, const VertexChannelBindings& from);
} // namespace ShaderKit
