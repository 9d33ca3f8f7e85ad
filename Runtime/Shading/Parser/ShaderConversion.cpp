/*
 * Turns shader text into a RuntimeShader by parsing it to a tree and converting that tree from the
 * top down: properties, subshaders, passes, then programs and their sub-programs. Property ids met
 * on the way are collected into the pass's set, and those of the fixed state and texture stages
 * also into the subshader's list. Resolving a used pass, a fallback or a dependency can start
 * another conversion inside the current one, so a process-wide stack of shader names stops cycles
 * and limits depth. A subshader that cannot be converted is dropped while the rest of the shader
 * goes on, and the caller gets null if no subshader is left.
 */
#include "Runtime/Shading/Parser/ShaderConversion.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/GfxDeviceTypes.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/Shading/CurrentShaderName.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Runtime/Shading/GpuProgramParameters.h"
#include "Runtime/Shading/GpuProgramText.h"
#include "Runtime/Shading/Parser/ShaderParseTree.h"
#include "Runtime/Shading/Parser/ShaderParser.h"
#include "Runtime/Shading/Pass.h"
#include "Runtime/Shading/PropertySheet.h"
#include "Runtime/Shading/RuntimeShader.h"
#include "Runtime/Shading/ShaderErrors.h"
#include "Runtime/Shading/ShaderKeywords.h"
#include "Runtime/Shading/ShaderProgram.h"
#include "Runtime/Shading/ShaderPropertyGlobals.h"
#include "Runtime/Shading/SubProgram.h"
#include "Runtime/Shading/TexEnv.h"

namespace ShaderKit
{
namespace
{
// The shaders being converted, outermost first: a fallback or used pass naming one of them is a
// cycle.
std::vector<std::string>& ConversionsInProgress()
{
    // Static because nested conversions arrive through the resolver as separate ConvertShader
    // calls and must all see the same list.
    static std::vector<std::string> names;
    return names;
}

// The fixed state's user properties: the subshader's list (each once, in order) and the pass's set.
struct StateProperties
{
    void Register(int32_t id, int bytes)
    {
        // An id of -1 marks a literal value with no property behind it. The cast makes other
        // negative ids large unsigned numbers, so a single comparison covers them together with
        // ids at or above the tag.
        if (id == -1 || static_cast<uint32_t>(id) >= kFastPropertyVectorTag)
            return;
        // The pass is told on each call, the subshader list only once per id: if two passes use id
        // 7, both sets receive it and the list holds one 7.
        pass.Add(id, bytes);
        if (std::find(subShader.begin(), subShader.end(), id) == subShader.end())
            subShader.push_back(id);
    }

    // Both members are references to the caller's containers, so this helper must not outlive the
    // subshader or the pass.
    std::vector<int32_t>& subShader;
    UsedPropertySet& pass;
};

FloatVal Value(const ParserValue& value)
{
    return FloatVal(value.value, value.propertyID);
}

// A colour is either one property or four separate components. Bound to property 12, it gets
// nameID 12 and literal zeros as components; otherwise nameID is -1 and each component carries its
// own literal or property id.
VectorVal Color(const ParserColor& color)
{
    VectorVal result;
    result.nameID = color.colorPropertyID;
    for (int i = 0; i < 4; ++i)
        result.components[i] = color.colorPropertyID != -1 ? FloatVal(0.0f, -1) : Value(color.components[i]);
    return result;
}

// Makes the same choice as Color, so what is registered matches what the converted state refers
// to: 16 bytes for a whole colour of four floats, or 4 for each component. Literal components have
// id -1 and are refused by Register.
void RegisterColor(StateProperties& properties, const ParserColor& color)
{
    if (color.colorPropertyID != -1)
        properties.Register(color.colorPropertyID, 16);
    else
        for (const ParserValue& component : color.components)
            properties.Register(component.propertyID, 4);
}

StencilGroup Stencil(const ParserStencilOps& ops)
{
    StencilGroup group;
    group.comparison = Value(ops.comparison);
    group.passOp = Value(ops.pass);
    group.failOp = Value(ops.fail);
    group.zFailOp = Value(ops.zFail);
    return group;
}

void ConvertState(ShaderState& state, const ParserState& parsed, StateProperties& properties)
{
    PassRenderState& render = state.renderState;
    render.zTest = Value(parsed.zTest);
    render.zWrite = Value(parsed.zWrite);
    render.alphaTest = Value(parsed.alphaTestFunc);
    render.alphaTestRef = Value(parsed.alphaTestRef);
    render.cull = Value(parsed.cull);
    render.depthBias = Value(parsed.offsetUnits);
    render.slopeDepthBias = Value(parsed.offsetFactor);
    render.alphaToMask = Value(parsed.alphaToMask);
    render.srcBlend = Value(parsed.srcBlend);
    render.dstBlend = Value(parsed.dstBlend);
    render.srcBlendAlpha = Value(parsed.srcBlendAlpha);
    render.dstBlendAlpha = Value(parsed.dstBlendAlpha);
    render.blendOp = Value(parsed.blendOp);
    render.blendOpAlpha = Value(parsed.blendOpAlpha);
    render.colorMask = Value(parsed.colorMask);
    render.stencilReadMask = Value(parsed.stencilReadMask);
    render.stencilWriteMask = Value(parsed.stencilWriteMask);
    render.stencilRef = Value(parsed.stencilRef);
    render.stencil = Stencil(parsed.stencilOps);
    render.stencilFront = Stencil(parsed.stencilOpsFront);
    render.stencilBack = Stencil(parsed.stencilOpsBack);

    PassFixedFunction& ff = state.fixedFunction;
    ff.shininess = Value(parsed.shininess);
    ff.color = Color(parsed.color);
    ff.matDiffuse = Color(parsed.matDiffuse);
    ff.matAmbient = Color(parsed.matAmbient);
    ff.matSpecular = Color(parsed.matSpecular);
    ff.matEmission = Color(parsed.matEmission);
    ff.fogStart = Value(parsed.fogStart);
    ff.fogEnd = Value(parsed.fogEnd);
    ff.fogDensity = Value(parsed.fogDensity);
    ff.fogColor = Color(parsed.fogColor);
    ff.fogMode = parsed.fogMode;
    ff.colorMaterial = parsed.colorMaterial;
    ff.lighting = parsed.lighting;
    ff.separateSpecular = parsed.separateSpecular;
    // The alpha-test reference is held in both blocks. This copy reads render, so it has to follow
    // the assignment above.
    ff.alphaTestRef = render.alphaTestRef;

    // The order of these calls sets the order in which new ids enter the subshader's list.
    properties.Register(parsed.shininess.propertyID, 4);
    for (const ParserColor* color :
         {&parsed.color, &parsed.matDiffuse, &parsed.matAmbient, &parsed.matSpecular, &parsed.matEmission})
        RegisterColor(properties, *color);
    properties.Register(parsed.fogStart.propertyID, 4);
    properties.Register(parsed.fogEnd.propertyID, 4);
    properties.Register(parsed.fogDensity.propertyID, 4);
    RegisterColor(properties, parsed.fogColor);
    properties.Register(parsed.alphaTestRef.propertyID, 4);
    properties.Register(parsed.stencilRef.propertyID, 4);
    // Has to follow the assignments to render, since it is called on that block and would
    // otherwise see fields not yet converted.
    render.EnsureDeviceStates(0, &GetGlobalProperties());
}

// Used for loose values, with constantBuffer -1, and for the members of one buffer, with the index
// AddConstantBuffer returned. Both paths report the names they use into the same set.
void AddValueParams(GpuProgramParameters& params, const std::vector<ParserValueParam>& values,
                    const std::vector<ParserValueParam>& matrices, int constantBuffer, UsedPropertySet& used)
{
    for (const ParserValueParam& value : values)
        params.AddVectorParam(value.index, value.baseType, value.dimension, value.name.c_str(), constantBuffer, &used);
    for (const ParserValueParam& matrix : matrices)
        params.AddMatrixParam(matrix.index, matrix.baseType, matrix.name.c_str(), matrix.dimension, 4, constantBuffer,
                              &used);
}

SubProgram* CreateSubProgram(const ParserSubProgram& parsed, ShaderErrors& errors, UsedPropertySet& used)
{
    SubProgram* sub = new SubProgram(parsed.source, &errors, &used);
    VertexChannelBindings& channels = sub->GetChannels();
    // Bindings the SubProgram has after construction take precedence, and the parsed ones are used
    // only when its mask is empty. If both are empty, a single vertex channel is bound so that the
    // sub-program does not go without input.
    if (channels.targetMask == 0)
        channels = parsed.channels;
    if (channels.targetMask == 0)
        AddChannelBinding(channels, kShaderChannelVertex, 1, false, nullptr);

    GpuProgramParameters& params = sub->GetParameters(0);
    AddValueParams(params, parsed.valueParams, parsed.matrixParams, -1, used);
    for (const ParserConstantBuffer& buffer : parsed.constantBuffers)
    {
        // Stays -1 when no bind statement names this buffer. With several for one name, the first
        // counts.
        int bindIndex = -1;
        for (const std::pair<std::string, int>& bind : parsed.constantBufferBinds)
            if (bind.first == buffer.name)
            {
                bindIndex = bind.second;
                break;
            }
        // Rounds up to a multiple of 16: 20 becomes 35 & ~15 = 32, and 32 stays 32. Sizes above
        // 0x7FFFFFF0 are left as they are, because adding 15 would overflow a signed 32-bit int;
        // 0x7FFFFFF0 + 15 is exactly its maximum.
        const int size = buffer.size > 0x7FFFFFF0 ? buffer.size : (buffer.size + 15) & ~15;
        const int index = params.AddConstantBuffer(buffer.name.c_str(), size, bindIndex);
        // A refused buffer loses its members too: without a valid index they would have nothing to
        // refer to.
        if (index < 0)
            continue;
        GetGfxDevice().SetConstantBufferInfo(GetPropertyID(buffer.name.c_str()), size);
        AddValueParams(params, buffer.valueParams, buffer.matrixParams, index, used);
    }
    // Every vector, matrix and constant buffer has been added by now. Add new kinds of value above
    // this line.
    params.Finalize();
    for (const ParserTextureParam& texture : parsed.textureParams)
        params.AddTextureParam(texture.index, texture.samplerIndex, texture.name.c_str(), texture.dimension, &used);
    // The sub-program is marked instead of deleted, because CreateProgram may still list it when
    // its keyword combination has nothing better. With 16 units, 16 textures pass and 17 do not.
    if (int(parsed.textureParams.size()) > GetGraphicsCaps().maxTexUnits || !params.IsValid())
        sub->MarkUnsupported();
    for (const ParserBufferParam& buffer : parsed.bufferParams)
        params.AddBufferParam(buffer.index, buffer.name.c_str(), &used);
    return sub;
}

// Groups the sub-programs by keyword mask and keeps the runnable ones of each group, or the
// unsupported ones when none can run. The caller receives a reference to the new Program and has
// to release it.
Program* CreateProgram(const ParserProgram& parsed, int programType, int gpuProgramID, ShaderErrors& errors,
                       UsedPropertySet& used)
{
    static const int nativeShadows = GetShaderKeywordIndex("SHADOWS_NATIVE");
    const int renderer = GetGfxDevice().GetRenderer();
    // The null renderer counts as having native shadow maps, so it does not lose those variants.
    const bool anyShadows = renderer == kGfxRendererNone || GetGraphicsCaps().hasNativeShadowMap;
    std::vector<uint64_t> combinations;
    // Keyed by position in combinations, not by mask, so the final list follows the order in which
    // masks first appear in the source.
    std::map<size_t, std::vector<std::pair<SubProgram*, uint64_t>>> supported, unsupported;
    for (const std::unique_ptr<ParserSubProgram>& sub : parsed.subPrograms)
    {
        std::vector<uint64_t>::iterator found = std::find(combinations.begin(), combinations.end(), sub->keywords);
        // Computed before push_back, which may invalidate found. For a new mask it equals the old
        // size, which is the position the mask is about to take: with two masks known, a third
        // gets 2.
        const size_t combination = size_t(found - combinations.begin());
        if (found == combinations.end())
            combinations.push_back(sub->keywords);
        // The range test comes first so that an index at or above kMaxShaderKeywords is not used
        // as a shift count.
        const bool nativeShadowVariant = nativeShadows < kMaxShaderKeywords && (sub->keywords >> nativeShadows) & 1u;
        // A variant skipped here has already put its mask in combinations. If the whole group is
        // skipped, both lists stay empty and the loop below adds nothing for it.
        if ((!anyShadows && nativeShadowVariant) || !CheckGpuProgramUsable(sub->source.c_str()))
            continue;
        SubProgram* made = CreateSubProgram(*sub, errors, used);
        (made->CanRun() ? supported : unsupported)[combination].push_back({made, sub->keywords});
    }
    std::vector<std::pair<SubProgram*, uint64_t>> listed;
    for (size_t combination = 0; combination < combinations.size(); ++combination)
    {
        std::vector<std::pair<SubProgram*, uint64_t>>& good = supported[combination];
        std::vector<std::pair<SubProgram*, uint64_t>>& bad = unsupported[combination];
        // With one runnable and two unsupported variants, the one is listed and the two are
        // deleted. With none runnable, both unsupported ones are listed, so the combination is
        // still represented.
        const std::vector<std::pair<SubProgram*, uint64_t>>& chosen = good.empty() ? bad : good;
        listed.insert(listed.end(), chosen.begin(), chosen.end());
        if (!good.empty())
            for (const std::pair<SubProgram*, uint64_t>& dropped : bad)
                delete dropped.first;
    }
    // The constructor takes the number of sub-programs, which is why the list is completed before
    // the Program is created.
    Program* program = new Program(int(listed.size()), programType);
    program->SetGpuProgramID(gpuProgramID);
    for (const std::pair<SubProgram*, uint64_t>& entry : listed)
    {
        ShaderKeywordSet keywords;
        // Splits the 64-bit mask into halves: 0x0000000500000003 gives low = 3 and high = 5.
        keywords.low = uint32_t(entry.second);
        keywords.high = uint32_t(entry.second >> 32);
        program->AddSubProgram(entry.first, keywords);
    }
    return program;
}

Pass* ConvertPass(const ParserPass& parsed, ShaderErrors& errors, std::vector<int32_t>& subShaderProperties)
{
    Pass* pass = new Pass(kPassNormal);
    // Bound to the new pass's own set and to the list shared by the whole subshader. The texture
    // stages further down register through the same object.
    StateProperties properties{subShaderProperties, pass->propertySet};
    ConvertState(pass->state, parsed.state, properties);
    pass->channels = parsed.state.channels;
    // Works on the channels just copied, so it has to be repeated if they are changed later.
    pass->channels.RecalculateDirectlyWired();
    pass->tags = parsed.state.tags;
    pass->name = parsed.state.name;
    for (int type = 0; type < kParserProgramSlots; ++type)
    {
        if (!parsed.programs[type])
            continue;
        Program* program =
            CreateProgram(*parsed.programs[type], type, parsed.state.gpuProgramID, errors, pass->propertySet);
        // Channels requested by the programs add up over all slots.
        pass->extraChannels |= pass->state.SetProgram(type, program);
        // Gives up the reference from CreateProgram. The pass goes on using the program through
        // its state, so SetProgram has to come first.
        program->Release();
    }
    for (const ParserTextureStage& parsedStage : parsed.textureStages)
    {
        TextureStage stage;
        stage.texturePropertyID = parsedStage.texturePropertyID;
        properties.Register(stage.texturePropertyID, 80);
        stage.matrixPropertyID = parsedStage.matrixPropertyID;
        // 64 bytes are the sixteen floats of a 4x4 matrix. A stage without a matrix property has
        // id -1, which Register ignores.
        properties.Register(stage.matrixPropertyID, 64);
        stage.colorCombiner = parsedStage.colorCombiner;
        stage.alphaCombiner = parsedStage.alphaCombiner;
        if (parsedStage.hasConstantColor)
        {
            stage.constantColor = Color(parsedStage.constantColor);
            stage.hasConstantColor = true;
            RegisterColor(properties, parsedStage.constantColor);
        }
        pass->stages.push_back(stage);
    }
    return pass;
}

Pass* ConvertGrabPass(const ParserGrabPass& parsed)
{
    Pass* pass = new Pass(kPassGrab);
    pass->name = parsed.name;
    pass->tags = parsed.tags;
    // Without a name, grabTextureName keeps the value the Pass constructor gave it.
    if (!parsed.textureName.empty())
        pass->grabTextureName = GetPropertyID(parsed.textureName.c_str());
    return pass;
}

// False when the subshader must be dropped.
bool AddUsedPasses(SubShader& subShader, const std::string& text, ShaderNameResolver& resolver, ShaderErrors& errors)
{
    // Splits at the last slash, since shader names contain slashes themselves: "A/B/PASS" gives
    // shader "A/B" and pass "PASS". A slash at position 0 would leave the shader name empty and is
    // refused.
    const size_t slash = text.rfind('/');
    if (slash == std::string::npos || slash == 0)
    {
        errors.Add("UsePass: unable to separate shader/passname part in '" + text + "'", -1, false);
        return false;
    }
    // The shader name is cut to at most 255 characters; the pass name is taken whole.
    const std::string shaderName = text.substr(0, std::min<size_t>(slash, 255));
    const std::string passName = text.substr(slash + 1);
    // May convert the other shader first and so enter ConvertShader again before this call
    // returns.
    const RuntimeShader* used = resolver.Resolve(shaderName);
    std::vector<Pass*> found;
    // Looks in the first subshader of the other shader only. A pass that exists just in a later
    // one counts as not found.
    if (used && !used->subShaders.empty())
        used->subShaders.front()->CollectPassesNamed(passName, found);
    if (found.empty())
    {
        // Goes to the log and not into errors, unlike the malformed name above. Both cases drop
        // the subshader.
        NORVO_ERROR(Format("Shader '%s': UsePass '%s' found no pass", GetCurrentShaderName().c_str(), text.c_str()));
        return false;
    }
    for (Pass* pass : found)
        subShader.AddPass(pass);
    return true;
}

// Returns null when a used pass cannot be found, which discards the passes converted so far: a
// subshader is kept with all its passes or not at all.
SubShader* ConvertSubShader(const ParserSubShader& parsed, ShaderNameResolver& resolver, ShaderErrors& errors)
{
    SubShader* subShader = new SubShader();
    // Just a starting size, as one used-pass entry can add several passes of the same name.
    subShader->passes.reserve(parsed.passes.size());
    for (const std::unique_ptr<ParserBasePass>& parsedPass : parsed.passes)
    {
        switch (parsedPass->type)
        {
        case kParserPassGrab:
            subShader->AddPass(ConvertGrabPass(static_cast<const ParserGrabPass&>(*parsedPass)));
            break;
        case kParserPassUse:
            if (!AddUsedPasses(*subShader, static_cast<const ParserUsePass&>(*parsedPass).name, resolver, errors))
            {
                delete subShader;
                return nullptr;
            }
            break;
        // Any type without its own case is cast to ParserPass, so a new kind of parsed pass needs
        // a case above this one.
        default:
            subShader->AddPass(
                ConvertPass(static_cast<const ParserPass&>(*parsedPass), errors, subShader->stateProperties));
            break;
        }
    }
    subShader->tags = parsed.tags;
    subShader->lod = parsed.lod;
    return subShader;
}

void FillDefaultProperties(const ParserShader& tree, PropertySheet& sheet)
{
    for (const ParserProperty& property : tree.properties)
    {
        const int32_t id = GetPropertyID(property.name.c_str());
        switch (property.type)
        {
        case kParserPropertyColor:
            // Marks the id as a colour, which a plain vector lacks.
            // NorvoPropertySheet::ApplyToSheet asks for this mark before converting gamma to
            // linear.
            sheet.AddColorProperty(id);
            sheet.SetVector(id, property.defaultVector);
            break;
        case kParserPropertyVector:
            sheet.SetVector(id, property.defaultVector);
            break;
        case kParserPropertyTexture:
        {
            PropertySheet::TexEnvEntry& entry = sheet.GetOrCreateTexEnv(id);
            // The entry may already own a TexEnv if the same texture name is declared twice; the
            // last declaration wins. Deleting null is harmless for a new entry.
            delete entry.texEnv;
            entry.texEnv = new TexEnv(property.texEnv.matrixName.c_str(), property.texEnv.defaultTexture.c_str(),
                                      property.texEnv.dimension, property.texEnv.texGenMode);
            entry.texEnv->SetOwnerSheet(&sheet);
            break;
        }
        // All remaining property types are stored as one float.
        default:
            sheet.SetFloat(id, property.defaultFloat);
            break;
        }
    }
}
} // namespace

RuntimeShader* ConvertShader(const ParserShader& tree, ShaderNameResolver& resolver, ShaderErrors& errors)
{
    std::vector<std::string>& inProgress = ConversionsInProgress();
    // If A falls back to B and B to A, the list holds A and B when A is asked for again, and that
    // third conversion is refused.
    if (std::find(inProgress.begin(), inProgress.end(), tree.name) != inProgress.end())
    {
        errors.Add(
            Format("Shader '%s' is already being loaded: a fallback or used pass refers back to it", tree.name.c_str()),
            -1, false);
        return nullptr;
    }
    // Sixteen names may be in progress at once; a seventeenth nested conversion is refused.
    if (int(inProgress.size()) >= kMaxShaderConversionDepth)
    {
        errors.Add(Format("Shader '%s': fallbacks and used passes nest too deep", tree.name.c_str()), -1, false);
        return nullptr;
    }
    // Both refusals return before this push, and there is no return between it and the pop_back
    // below. An early exit added in between must pop the name, or later loads of this shader would
    // be taken for cycles.
    inProgress.push_back(tree.name);

    RuntimeShader* shader = new RuntimeShader();
    // The test for an empty fallback comes first so that a shader whose own name is empty is not
    // reported as falling back to itself.
    if (tree.fallback.empty() || tree.fallback != tree.name)
        shader->fallbackName = tree.fallback;
    else
        errors.Add(Format("can't fallback to the same shader name '%s'", tree.name.c_str()), 0, true);
    shader->customEditorName = tree.customEditor;
    shader->dependencies = tree.dependencies;
    FillDefaultProperties(tree, *shader->defaultProperties);

    shader->subShaders.reserve(tree.subShaders.size());
    // A null result is skipped, so the list can end up shorter than the tree's, or empty.
    for (const std::unique_ptr<ParserSubShader>& parsed : tree.subShaders)
        if (SubShader* subShader = ConvertSubShader(*parsed, resolver, errors))
            shader->subShaders.push_back(subShader);
    // This and the next call receive the resolver and can lead to further conversions, so the name
    // must still be on the stack while they run.
    shader->AddFallbackSubShaders(resolver);
    shader->ResolveDependenciesAndPrune(resolver);
    inProgress.pop_back();
    return shader;
}

RuntimeShader* ParseAndConvertShader(const char* text, size_t length, ShaderNameResolver& resolver,
                                     std::unique_ptr<ParserShader>& outTree, ShaderErrors& errors, int renderer)
{
    errors.Clear();
    outTree.reset(ParseShader(text, length, renderer, errors));
    // Errors in the parse stop here even if a tree was built. Errors added later, during
    // conversion, do not by themselves discard the shader: when one subshader is dropped for a
    // malformed used pass and another remains, the shader is still returned.
    if (!outTree || errors.HasErrors())
        return nullptr;
    RuntimeShader* shader = ConvertShader(*outTree, resolver, errors);
    if (!shader)
        return nullptr;
    if (!shader->subShaders.empty())
        return shader;
    // A shader that turned its fallback off may end up without subshaders and gets no message,
    // though the result is null as well.
    if (!outTree->fallbackOff)
        errors.Add("No subshaders can run on this graphics card", -1, true);
    // The caller has not received the shader yet, so it is destroyed here.
    delete shader;
    return nullptr;
}
} // namespace ShaderKit
