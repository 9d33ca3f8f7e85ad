%{
// The shader-language grammar. Every block starts from a copy of the enclosing block's render
// state (push at its opening brace, pop at its closing one), so settings are inherited inward.
// Actions run at the points the language defines: after the shader name, after the properties
// block, at each opening and closing brace. The first syntax error ends the parse.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Utility/StringUtility.h"
#include "Runtime/Shading/CurrentShaderName.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Runtime/Shading/Parser/ShaderLexer.h"
#include "Runtime/Shading/Parser/ShaderParseContext.h"
#include "Runtime/Shading/Parser/ShaderParseTree.h"
#include "Runtime/Shading/Parser/ShaderParser.h"
#include "Runtime/Shading/ShaderErrors.h"

using namespace ShaderKit;

namespace
{
struct ParseContext
{
    std::vector<std::unique_ptr<ParserState>> states;
    ParserShader* shader = nullptr;
    std::unique_ptr<ParserProgram> slots[kParserProgramSlots];
    std::unique_ptr<ParserProgram> program; // the program block being read
    std::unique_ptr<ParserSubProgram> subProgram;
    bool skipSubProgram = false;
    int platform = 0;
    std::vector<std::unique_ptr<ParserBasePass>> passes; // of the subshader being read
    std::vector<ParserTextureStage> stages;              // of the pass being read
    std::unique_ptr<ParserGrabPass> grab;
    ShaderTagMap blockTags;
    VertexChannelBindings blockBindings;
    ParserProperty property;
    std::vector<std::string> attributes;
    std::vector<std::string> keywords;
};

ParseContext* s_Context = nullptr;

ParserState& Top()
{
    return *s_Context->states.back();
}

void Push()
{
    s_Context->states.emplace_back(new ParserState(Top()));
}

void Pop()
{
    if (s_Context->states.size() > 1)
        s_Context->states.pop_back();
}

int Truncated(float value)
{
    // Numbers from text become sizes and indices: out-of-range values saturate.
    if (!(value > -2147483648.0f))
        return value != value ? 0 : -2147483647 - 1;
    if (value >= 2147483647.0f)
        return 2147483647;
    return int(value);
}

ParserValue Named(const char* name)
{
    return {0.0f, GetPropertyID(name)};
}

ParserColor NamedColor(const char* name)
{
    return {{{0, -1}, {0, -1}, {0, -1}, {0, -1}}, GetPropertyID(name)};
}

ParserColor Color4(ParserValue r, ParserValue g, ParserValue b, ParserValue a)
{
    return {{r, g, b, a}, -1};
}

// A later pair for a name replaces an earlier one within the block; the state keeps the first.
void AddBlockTags(ShaderTagMap& into)
{
    for (const ShaderTagMap::value_type& tag : s_Context->blockTags)
        into.insert(tag);
    s_Context->blockTags.clear();
}

void AddTag(const char* name, const char* value)
{
    s_Context->blockTags[GetTagID(name)] = GetTagID(value);
}

uint32_t Combiner(int scale, int first, int operation, int second)
{
    return uint32_t(scale & 0xFF) << 24 | uint32_t(first & 0xFF) << 16 | uint32_t(operation & 0xFF) << 8 |
           uint32_t(second & 0xFF);
}

ParserTextureStage& Stage()
{
    return s_Context->stages.back();
}

ParserSubProgram& Sub()
{
    return *s_Context->subProgram;
}

void AddProperty(int type)
{
    ParserProperty& property = s_Context->property;
    property.type = type;
    for (const std::string& attribute : s_Context->attributes)
    {
        if (StrICmp(attribute.c_str(), "HideInInspector") == 0)
            property.flags |= kParserPropertyHideInInspector;
        else if (StrICmp(attribute.c_str(), "PerRendererData") == 0)
            property.flags |= kParserPropertyPerRendererData;
        else
            property.attributes.push_back(attribute);
    }
    s_Context->attributes.clear();
    s_Context->shader->properties.push_back(property);
    s_Context->property = ParserProperty();
}

void SetVectorDefault(const float* values)
{
    std::memcpy(s_Context->property.defaultVector, values, 4 * sizeof(float));
}

int ProgramSlot(const char* type)
{
    static const char* const kTypes[] = {"vp", "fp", "gp", "hp", "dp"};
    for (int i = 0; i < 5; ++i)
        if (std::strcmp(type, kTypes[i]) == 0)
            return i + 1;
    return 0;
}

void FinishProgram(const char* type)
{
    const int slot = ProgramSlot(type);
    std::unique_ptr<ParserProgram> program(s_Context->program.release());
    if (slot == 0)
    {
        GetShaderScanContext().errors->Add("Shader program had errors", GetShaderScanLine(), false);
        return;
    }
    if (s_Context->slots[slot])
        GetShaderScanContext().errors->Add(Format("Shader program of type '%s' already exists", type),
                                           GetShaderScanLine(), false);
    s_Context->slots[slot] = std::move(program);
}

void shaderlangerror(const char* message);
int shaderlanglex();
} // namespace

#define YYMAXDEPTH 10000
#define YYINITDEPTH 200
%}

%code requires {
#include "Runtime/Shading/Parser/ShaderParseTree.h"
// The values are plain records: the parser stack may grow by copying them.
#define SHADERLANGSTYPE_IS_TRIVIAL 1
}

%define api.prefix {shaderlang}
%define parse.error simple
%expect 0

%union {
    int ival;
    float fval;
    char* sval;
    ShaderKit::ParserValue value;
    ShaderKit::ParserColor color;
    float vector[4];
    unsigned int word;
}

%token PROPERTIES RANGE BIND BINDCHANNELS TAGS LOD SHADER SUBSHADER CATEGORY FALLBACK DEPENDENCY CUSTOMEDITOR
%token TRUE_VALUE FALSE_VALUE SEPARATESPECULAR OFFSET NAME ZWRITE ZTEST ALPHATEST FOG STENCIL COLORMASK ALPHATOMASK
%token CULL MATERIAL AMBIENT DIFFUSE SPECULAR EMISSION SHININESS BLEND BLENDOP COLORMATERIAL LIGHTING PASS GRABPASS
%token USEPASS PROGRAM SUBPROGRAM GPUPROGRAMID COLOR
%token SETTEXTURE FLOAT VECTOR MATRIX MATRIXHALF KEYWORDS CONSTBUFFER BINDCB SETBUFFER
%token VECTORINT SCALARINT VECTORBOOL SCALARBOOL VECTORHALF SCALARHALF VECTORSHORT SCALARSHORT
%token CONSTANTCOLOR COMBINE ONE QUAD DOUBLE LERP DOT3 DOT3RGBA LIGHTMAPMODE TEXGEN
%token MODE DENSITY REF READMASK WRITEMASK COMP STENCILPASS FAIL ZFAIL COMPFRONT PASSFRONT FAILFRONT ZFAILFRONT
%token COMPBACK PASSBACK FAILBACK ZFAILBACK
%token <ival> CULL_MODE BLEND_FACTOR BLEND_OPERATION TEXTURE_DIM COMBINER_SOURCE FOG_MODE COMPARE_FUNC STENCIL_OP
%token <ival> COLOR_MASK_BITS VERTEX_CHANNEL TEXGEN_MODE COLOR_MATERIAL_MODE
%token <fval> NUMBER
%token <sval> ID STRING BRACKETED_NAME

%type <value> number_or_property switch compare cull blend_factor blend_operation color_mask stencil_operation
%type <ival> on_off combiner_source scale optional_index value_vector_type value_scalar_type
%type <color> color
%type <vector> vector_default
%type <word> combiner

%%

shader
    : SHADER STRING { SetCurrentShaderName($2); s_Context->shader->name = $2; }
      '{' optional_properties body_items '}'
    ;

optional_properties
    : %empty
    | PROPERTIES '{' properties '}'
    ;

properties
    : %empty
    | properties property
    ;

property
    : property_head COLOR ')' '=' vector_default { SetVectorDefault($5); AddProperty(kParserPropertyColor); }
    | property_head VECTOR ')' '=' vector_default { SetVectorDefault($5); AddProperty(kParserPropertyVector); }
    | property_head FLOAT ')' '=' vector_default { SetVectorDefault($5); AddProperty(kParserPropertyVector); }
    | property_head FLOAT ')' '=' NUMBER { s_Context->property.defaultFloat = $5; AddProperty(kParserPropertyFloat); }
    | property_head RANGE '(' NUMBER ',' NUMBER ')' ')' '=' NUMBER
        {
            s_Context->property.rangeMin = $4;
            s_Context->property.rangeMax = $6;
            s_Context->property.defaultFloat = $10;
            AddProperty(kParserPropertyRange);
        }
    | property_head TEXTURE_DIM ')' '=' STRING optional_texture_options
        {
            s_Context->property.texEnv.defaultTexture = $5;
            s_Context->property.texEnv.dimension = $2;
            AddProperty(kParserPropertyTexture);
        }
    ;

property_head
    : attributes ID '(' STRING ','
        {
            s_Context->property.name = $2;
            s_Context->property.description = $4;
        }
    ;

attributes
    : %empty
    | attributes BRACKETED_NAME { s_Context->attributes.push_back($2); }
    ;

vector_default
    : '(' NUMBER ',' NUMBER ',' NUMBER ',' NUMBER ')' { $$[0] = $2; $$[1] = $4; $$[2] = $6; $$[3] = $8; }
    | '(' NUMBER ',' NUMBER ',' NUMBER ')' { $$[0] = $2; $$[1] = $4; $$[2] = $6; $$[3] = 1; }
    ;

optional_texture_options
    : %empty
    | '{' texture_options '}'
    ;

texture_options
    : %empty
    | texture_options texture_option
    ;

texture_option
    : TEXTURE_DIM { s_Context->property.texEnv.dimension = $1; }
    | TEXGEN TEXGEN_MODE { s_Context->property.texEnv.texGenMode = $2; }
    | MATRIX BRACKETED_NAME { s_Context->property.texEnv.matrixName = $2; }
    | LIGHTMAPMODE
    ;

body_items
    : %empty
    | body_items body_item
    ;

body_item
    : category
    | subshader
    | FALLBACK STRING { s_Context->shader->fallback = $2; }
    | FALLBACK STRING ',' NUMBER { s_Context->shader->fallback = $2; }
    | FALLBACK FALSE_VALUE { s_Context->shader->fallbackOff = true; }
    | DEPENDENCY STRING '=' STRING { s_Context->shader->dependencies.push_back({$2, $4}); }
    | CUSTOMEDITOR STRING { s_Context->shader->customEditor = $2; }
    ;

category
    : CATEGORY '{' { Push(); } state_settings body_items '}' { Pop(); }
    ;

subshader
    : SUBSHADER '{' { Push(); s_Context->passes.clear(); } state_settings pass subshader_rest '}'
        {
            std::unique_ptr<ParserSubShader> subShader(new ParserSubShader());
            subShader->passes = std::move(s_Context->passes);
            s_Context->passes.clear();
            subShader->tags = Top().tags;
            subShader->lod = Top().lod;
            Pop();
            s_Context->shader->subShaders.push_back(std::move(subShader));
        }
    ;

subshader_rest
    : %empty
    | subshader_rest state_setting
    | subshader_rest pass
    ;

pass
    : PASS '{'
        {
            Push();
            for (std::unique_ptr<ParserProgram>& slot : s_Context->slots)
                slot.reset();
            s_Context->stages.clear();
        }
      state_settings texture_stages '}'
        {
            std::unique_ptr<ParserPass> pass(new ParserPass());
            pass->state = Top();
            pass->textureStages = std::move(s_Context->stages);
            s_Context->stages.clear();
            for (int i = 0; i < kParserProgramSlots; ++i)
                pass->programs[i] = std::move(s_Context->slots[i]);
            Pop();
            s_Context->passes.push_back(std::move(pass));
        }
    | GRABPASS '{' { s_Context->grab.reset(new ParserGrabPass()); } grab_entries '}'
        { s_Context->passes.push_back(std::move(s_Context->grab)); }
    | USEPASS STRING
        {
            std::unique_ptr<ParserUsePass> use(new ParserUsePass());
            use->name = $2;
            s_Context->passes.push_back(std::move(use));
        }
    ;

grab_entries
    : %empty
    | grab_entries grab_entry
    ;

grab_entry
    : TAGS '{' tags '}' { AddBlockTags(s_Context->grab->tags); }
    | NAME STRING { s_Context->grab->name = $2; }
    | STRING { s_Context->grab->textureName = $1; }
    ;

tags
    : %empty
    | tags ID '=' ID { AddTag($2, $4); }
    | tags STRING '=' STRING { AddTag($2, $4); }
    ;

state_settings
    : %empty
    | state_settings state_setting
    ;

state_setting
    : LOD NUMBER { Top().lod = Truncated($2); }
    | NAME STRING { Top().name = $2; }
    | TAGS '{' tags '}' { AddBlockTags(Top().tags); }
    | BINDCHANNELS '{' { s_Context->blockBindings = VertexChannelBindings(); } bindings '}'
        { MergeChannelBindings(Top().channels, s_Context->blockBindings); }
    | MATERIAL '{' { Push(); } material_entries '}'
        {
            const ParserState block = Top();
            Pop();
            ParserState& state = Top();
            state.matDiffuse = block.matDiffuse;
            state.matAmbient = block.matAmbient;
            state.matSpecular = block.matSpecular;
            state.matEmission = block.matEmission;
            state.shininess = block.shininess;
        }
    | FOG '{' { Push(); } fog_entries '}'
        {
            const ParserState block = Top();
            Pop();
            ParserState& state = Top();
            state.fogColor = block.fogColor;
            state.fogMode = block.fogMode;
            state.fogDensity = block.fogDensity;
            state.fogStart = block.fogStart;
            state.fogEnd = block.fogEnd;
        }
    | STENCIL '{' { Push(); } stencil_entries '}'
        {
            const ParserState block = Top();
            Pop();
            ParserState& state = Top();
            state.stencilRef = block.stencilRef;
            state.stencilReadMask = block.stencilReadMask;
            state.stencilWriteMask = block.stencilWriteMask;
            state.stencilOps = block.stencilOps;
            state.stencilOpsFront = block.stencilOpsFront;
            state.stencilOpsBack = block.stencilOpsBack;
        }
    | COLOR color { Top().color = $2; }
    | LIGHTING on_off { Top().lighting = $2 != 0; }
    | SEPARATESPECULAR on_off { Top().separateSpecular = $2 != 0; }
    | ALPHATOMASK switch { Top().alphaToMask = $2; }
    | ZWRITE switch { Top().zWrite = $2; }
    | ZTEST compare { Top().zTest = $2; }
    | ZTEST TRUE_VALUE { Top().zTest = LiteralValue(4); }
    | ZTEST FALSE_VALUE { Top().zTest = LiteralValue(0); }
    | COLORMATERIAL COLOR_MATERIAL_MODE { Top().colorMaterial = $2; }
    | COLORMASK color_mask { Top().colorMask = $2; }
    | ALPHATEST compare number_or_property { Top().alphaTestFunc = $2; Top().alphaTestRef = $3; }
    | ALPHATEST TRUE_VALUE number_or_property { Top().alphaTestFunc = LiteralValue(4); Top().alphaTestRef = $3; }
    | ALPHATEST FALSE_VALUE { Top().alphaTestFunc = LiteralValue(0); }
    | CULL cull { Top().cull = $2; }
    | CULL FALSE_VALUE { Top().cull = LiteralValue(0); }
    | BLEND blend_factor blend_factor ',' blend_factor blend_factor
        {
            Top().srcBlend = $2;
            Top().dstBlend = $3;
            Top().srcBlendAlpha = $5;
            Top().dstBlendAlpha = $6;
        }
    | BLEND blend_factor blend_factor
        {
            Top().srcBlend = Top().srcBlendAlpha = $2;
            Top().dstBlend = Top().dstBlendAlpha = $3;
        }
    | BLEND FALSE_VALUE
        {
            Top().srcBlend = Top().srcBlendAlpha = LiteralValue(1);
            Top().dstBlend = Top().dstBlendAlpha = LiteralValue(0);
        }
    | BLENDOP blend_operation ',' blend_operation { Top().blendOp = $2; Top().blendOpAlpha = $4; }
    | BLENDOP blend_operation { Top().blendOp = Top().blendOpAlpha = $2; }
    | OFFSET number_or_property ',' number_or_property { Top().offsetFactor = $2; Top().offsetUnits = $4; }
    | GPUPROGRAMID NUMBER { Top().gpuProgramID = Truncated($2); }
    | PROGRAM STRING '{' { s_Context->program.reset(new ParserProgram()); } subprograms '}' { FinishProgram($2); }
    ;

bindings
    : binding
    | bindings binding
    ;

binding
    : BIND STRING ',' VERTEX_CHANNEL
        {
            AddChannelBinding(s_Context->blockBindings, ParserChannelFromName($2), $4, true,
                              GetShaderScanContext().errors);
        }
    ;

material_entries
    : %empty
    | material_entries material_entry
    ;

material_entry
    : DIFFUSE color { Top().matDiffuse = $2; }
    | AMBIENT color { Top().matAmbient = $2; }
    | SPECULAR color { Top().matSpecular = $2; }
    | EMISSION color { Top().matEmission = $2; }
    | SHININESS number_or_property { Top().shininess = $2; }
    ;

fog_entries
    : %empty
    | fog_entries fog_entry
    ;

fog_entry
    : COLOR color { Top().fogColor = $2; }
    | MODE FOG_MODE { Top().fogMode = $2; }
    | DENSITY number_or_property { Top().fogDensity = $2; }
    | RANGE number_or_property ',' number_or_property { Top().fogStart = $2; Top().fogEnd = $4; }
    ;

stencil_entries
    : %empty
    | stencil_entries stencil_entry
    ;

stencil_entry
    : REF number_or_property { Top().stencilRef = $2; }
    | READMASK number_or_property { Top().stencilReadMask = $2; }
    | WRITEMASK number_or_property { Top().stencilWriteMask = $2; }
    | COMP compare { Top().stencilOps.comparison = $2; }
    | STENCILPASS stencil_operation { Top().stencilOps.pass = $2; }
    | FAIL stencil_operation { Top().stencilOps.fail = $2; }
    | ZFAIL stencil_operation { Top().stencilOps.zFail = $2; }
    | COMPFRONT compare { Top().stencilOpsFront.comparison = $2; }
    | PASSFRONT stencil_operation { Top().stencilOpsFront.pass = $2; }
    | FAILFRONT stencil_operation { Top().stencilOpsFront.fail = $2; }
    | ZFAILFRONT stencil_operation { Top().stencilOpsFront.zFail = $2; }
    | COMPBACK compare { Top().stencilOpsBack.comparison = $2; }
    | PASSBACK stencil_operation { Top().stencilOpsBack.pass = $2; }
    | FAILBACK stencil_operation { Top().stencilOpsBack.fail = $2; }
    | ZFAILBACK stencil_operation { Top().stencilOpsBack.zFail = $2; }
    ;

texture_stages
    : %empty
    | texture_stages texture_stage
    ;

texture_stage
    : SETTEXTURE BRACKETED_NAME
        {
            s_Context->stages.push_back(ParserTextureStage());
            Stage().texturePropertyID = GetPropertyID($2);
        }
      optional_stage_block
    ;

optional_stage_block
    : %empty
    | '{' stage_entries '}'
    ;

stage_entries
    : %empty
    | stage_entries stage_entry
    ;

stage_entry
    : CONSTANTCOLOR color { Stage().constantColor = $2; Stage().hasConstantColor = true; }
    | COMBINE combiner { Stage().colorCombiner = Stage().alphaCombiner = $2; }
    | COMBINE combiner ',' combiner { Stage().colorCombiner = $2; Stage().alphaCombiner = $4 | 0x00040004u; }
    | MATRIX BRACKETED_NAME { Stage().matrixPropertyID = GetPropertyID($2); }
    ;

combiner
    : combiner_source scale { $$ = Combiner($2, $1, 0, 0); }
    | combiner_source '*' combiner_source scale { $$ = Combiner($4, $1, 1, $3); }
    | combiner_source '+' combiner_source scale { $$ = Combiner($4, $1, 2, $3); }
    | combiner_source '+' '-' combiner_source scale { $$ = Combiner($5, $1, 3, $4); }
    | combiner_source '-' combiner_source scale { $$ = Combiner($4, $1, 4, $3); }
    | combiner_source DOT3 combiner_source scale { $$ = Combiner($4, $1, 6, $3); }
    | combiner_source DOT3RGBA combiner_source scale { $$ = Combiner($4, $1, 7, $3); }
    | combiner_source LERP '(' combiner_source ')' combiner_source scale { $$ = Combiner($7, $1, 0x80 + $4, $6); }
    | combiner_source '*' combiner_source '+' combiner_source scale { $$ = Combiner($6, $1, 0xA0 + $3, $5); }
    | combiner_source '*' combiner_source '+' '-' combiner_source scale { $$ = Combiner($7, $1, 0xC0 + $3, $6); }
    | combiner_source '*' combiner_source '-' combiner_source scale { $$ = Combiner($6, $1, 0xE0 + $3, $5); }
    ;

combiner_source
    : COMBINER_SOURCE { $$ = $1; }
    | ONE '-' COMBINER_SOURCE { $$ = $3 + 8; }
    ;

scale
    : %empty { $$ = 1; }
    | DOUBLE { $$ = 2; }
    | QUAD { $$ = 4; }
    ;

subprograms
    : %empty
    | subprograms subprogram
    ;

subprogram
    : SUBPROGRAM STRING '{'
        {
            s_Context->skipSubProgram = IsSubProgramForOtherPlatform(s_Context->platform, $2);
            s_Context->subProgram.reset(new ParserSubProgram());
        }
      sub_entries '}'
        {
            if (!s_Context->skipSubProgram)
                s_Context->program->subPrograms.push_back(std::move(s_Context->subProgram));
            s_Context->subProgram.reset();
            s_Context->skipSubProgram = false;
        }
    | SUBPROGRAM '{' { s_Context->subProgram.reset(new ParserSubProgram()); } sub_entries '}'
        {
            s_Context->program->subPrograms.push_back(std::move(s_Context->subProgram));
            s_Context->skipSubProgram = false;
        }
    ;

sub_entries
    : %empty
    | sub_entries sub_entry
    ;

optional_index
    : %empty { $$ = -1; }
    | NUMBER { $$ = Truncated($1); }
    ;

value_scalar_type
    : SCALARINT { $$ = kParserTypeInt; }
    | SCALARBOOL { $$ = kParserTypeBool; }
    | SCALARHALF { $$ = kParserTypeHalf; }
    | SCALARSHORT { $$ = kParserTypeShort; }
    ;

value_vector_type
    : VECTORINT { $$ = kParserTypeInt; }
    | VECTORBOOL { $$ = kParserTypeBool; }
    | VECTORHALF { $$ = kParserTypeHalf; }
    | VECTORSHORT { $$ = kParserTypeShort; }
    ;

sub_entry
    : STRING { Sub().source = $1; }
    | BIND STRING VERTEX_CHANNEL { AddChannelBinding(Sub().channels, ParserChannelFromName($2), $3, false, nullptr); }
    | FLOAT NUMBER BRACKETED_NAME { Sub().AddValueParam(kParserTypeFloat, Truncated($2), 1, $3); }
    | VECTOR NUMBER BRACKETED_NAME optional_index
        { Sub().AddValueParam(kParserTypeFloat, Truncated($2), $4 == -1 ? 4 : $4, $3); }
    | value_scalar_type NUMBER BRACKETED_NAME { Sub().AddValueParam($1, Truncated($2), 1, $3); }
    | value_vector_type NUMBER BRACKETED_NAME NUMBER { Sub().AddValueParam($1, Truncated($2), Truncated($4), $3); }
    | MATRIX NUMBER BRACKETED_NAME optional_index
        { Sub().AddMatrixParam(kParserTypeFloat, Truncated($2), $3, $4 == -1 ? 4 : $4); }
    | MATRIXHALF NUMBER BRACKETED_NAME optional_index
        { Sub().AddMatrixParam(kParserTypeHalf, Truncated($2), $3, $4 == -1 ? 4 : $4); }
    | SETTEXTURE NUMBER BRACKETED_NAME TEXTURE_DIM optional_index
        { Sub().AddTextureParam(Truncated($2), $3, $4, $5 == -1 ? Truncated($2) : $5); }
    | SETTEXTURE BRACKETED_NAME TEXTURE_DIM
        {
            const int index = int(Sub().textureParams.size());
            Sub().AddTextureParam(index, $2, $3, index);
        }
    | KEYWORDS '{' { s_Context->keywords.clear(); } keyword_list '}' { Sub().SetKeywords(s_Context->keywords); }
    | CONSTBUFFER STRING NUMBER { Sub().AddConstantBuffer($2, Truncated($3)); }
    | BINDCB STRING NUMBER { Sub().AddConstantBufferBind($2, Truncated($3)); }
    | SETBUFFER NUMBER BRACKETED_NAME { Sub().AddBufferParam(Truncated($2), $3); }
    ;

keyword_list
    : %empty
    | keyword_list STRING { s_Context->keywords.push_back($2); }
    ;

number_or_property
    : NUMBER { $$ = LiteralValue($1); }
    | BRACKETED_NAME { $$ = Named($1); }
    ;

switch
    : TRUE_VALUE { $$ = LiteralValue(1); }
    | FALSE_VALUE { $$ = LiteralValue(0); }
    | BRACKETED_NAME { $$ = Named($1); }
    ;

on_off
    : TRUE_VALUE { $$ = 1; }
    | FALSE_VALUE { $$ = 0; }
    ;

compare
    : COMPARE_FUNC { $$ = LiteralValue(float($1)); }
    | BRACKETED_NAME { $$ = Named($1); }
    ;

cull
    : CULL_MODE { $$ = LiteralValue(float($1)); }
    | BRACKETED_NAME { $$ = Named($1); }
    ;

blend_factor
    : BLEND_FACTOR { $$ = LiteralValue(float($1)); }
    | BRACKETED_NAME { $$ = Named($1); }
    ;

blend_operation
    : BLEND_OPERATION { $$ = LiteralValue(float($1)); }
    | BRACKETED_NAME { $$ = Named($1); }
    ;

color_mask
    : COLOR_MASK_BITS { $$ = LiteralValue(float($1)); }
    | BRACKETED_NAME { $$ = Named($1); }
    | FALSE_VALUE { $$ = LiteralValue(0); }
    ;

stencil_operation
    : STENCIL_OP { $$ = LiteralValue(float($1)); }
    | BRACKETED_NAME { $$ = Named($1); }
    ;

color
    : '(' number_or_property ',' number_or_property ',' number_or_property ',' number_or_property ')'
        { $$ = Color4($2, $4, $6, $8); }
    | '(' number_or_property ',' number_or_property ',' number_or_property ')'
        { $$ = Color4($2, $4, $6, LiteralValue(1)); }
    | BRACKETED_NAME { $$ = NamedColor($1); }
    ;

%%

namespace
{
ShaderKit::ShaderScanContext s_Scan;

void shaderlangerror(const char* message)
{
    ReportParseError(message);
}

int shaderlanglex()
{
    return NextShaderToken();
}
} // namespace

namespace ShaderKit
{
ShaderScanContext& GetShaderScanContext()
{
    return s_Scan;
}

char* KeepTokenText(const char* text, size_t length)
{
    s_Scan.texts.emplace_back(text, length);
    return &s_Scan.texts.back()[0];
}

bool IsSubProgramForOtherPlatform(int renderer, const char* name)
{
    static const struct
    {
        int renderer;
        const char* word;
    } kPlatforms[] = {{0, "opengl"},  {1, "d3d9"},  {2, "d3d11"},         {3, "ps3"},   {6, "xbox360"}, {8, "gles "},
                      {9, "flash"},   {10, "glesdesktop "}, {12, "psp2"}, {13, "ps4"}, {14, "xboxone"}};
    if (!name)
        return false;
    for (const auto& platform : kPlatforms)
        if (platform.renderer == renderer)
            return std::strstr(name, platform.word) == nullptr;
    return false;
}

ParserShader* ParseShader(const char* text, size_t length, int renderer, ShaderErrors& errors)
{
    if (length > 2 && static_cast<unsigned char>(text[0]) == 0xEF && static_cast<unsigned char>(text[1]) == 0xBB &&
        static_cast<unsigned char>(text[2]) == 0xBF)
    {
        text += 3;
        length -= 3;
    }
    ParseContext context;
    context.platform = renderer;
    context.states.emplace_back(new ParserState());
    context.shader = new ParserShader();
    s_Context = &context;
    s_Scan.errors = &errors;
    s_Scan.texts.clear();
    SetCurrentShaderName(std::string());

    BeginShaderScan(text, length);
    const int result = shaderlangparse();
    EndShaderScan();

    s_Scan.texts.clear();
    s_Scan.errors = nullptr;
    s_Context = nullptr;
    if (result != 0)
    {
        delete context.shader;
        return nullptr;
    }
    return context.shader;
}
} // namespace ShaderKit

void ReportParseError(const char* message)
{
    if (s_Scan.errors)
        s_Scan.errors->Add(Format("Parse error: %s", message), GetShaderScanLine(), false);
}
