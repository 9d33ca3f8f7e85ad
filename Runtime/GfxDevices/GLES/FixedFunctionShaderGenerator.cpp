/*
 * Builds GLSL source text for the vertex and fragment stages from one fixed-function key. The
 * vertex stage does transforms, texture coordinate generation, lighting and fog factors; the
 * fragment stage runs the texture combiners, blends fog and applies the alpha test. Both walk the
 * same units and pick each varying by the same tests, so the declarations must change together or
 * the link fails. Shaders are cached by key, so any new input to the text must also take part in
 * the key's comparison for that stage.
 */
#include "Runtime/GfxDevices/GLES/FixedFunctionShaderGenerator.h"

#include <algorithm>
#include <vector>

#include "Runtime/Foundation/Log/Console.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/GfxDevices/GLES/FixedFunctionStateGLES.h"
#include "Runtime/GfxDevices/GLES/GraphicsCapsGLES.h"

namespace
{
std::string Num(int value)
{
    return std::to_string(value);
}

// Matrix uniforms, as members of the named block when the device uses uniform buffers.
void DeclareMatrices(std::string& out, const char* block, const std::vector<std::string>& names)
{
    // A uniform block without members is not valid GLSL, so nothing is written for an empty list.
    if (names.empty())
        return;
    // The block has no instance name, so its members are used by their bare names and the shader
    // bodies read the same in both forms. Blocks need GLSL ES 3.00, so the cap must be off where
    // version 200 text is generated.
    const bool buffers = GetGraphicsCapsGLES().useUniformBuffers;
    if (buffers)
        out += std::string("uniform ") + block + " {\n";
    for (const std::string& name : names)
        out += std::string(buffers ? "     " : "    uniform ") + "highp mat4 " + name + ";\n";
    if (buffers)
        out += "};\n";
}

// Writes the declarations and functions main calls when lighting is on. Without lights only the
// material and the ambient model are declared, since main then adds just emission and ambient;
// names declared below the early return must not be used in that case.
void WriteLightingFunctions(std::string& out, const FixedFunctionStateGLES& key)
{
    const bool vertexColorDiffuse = (key.flags & kFFColorAmbientDiffuse) != 0;
    const std::string D = vertexColorDiffuse ? "vertexColor" : "_glesFrontMaterial.diffuse";
    out += "struct LightModelParameters {\n    vec4 ambient;\n};\n";
    out += "struct MaterialParameters {\n    vec4 emission;\n    vec4 ambient;\n    vec4 diffuse;\n"
           "    vec4 specular;\n    float shininess;\n};\n";
    out += "uniform LightModelParameters _glesLightModel;\n";
    out += "uniform MaterialParameters _glesFrontMaterial;\n";
    if (key.lightCount == 0)
        return;
    out += "struct LightSourceParameters {\n    vec4 diffuse;\n    vec4 position;\n    vec3 spotDirection;\n"
           "    vec4 atten;\n};\n";
    out += "uniform vec4 glstate_lightmodel_ambient;\n";
    // Four sets are declared whatever the light count, which is why main stops at four lights.
    for (int j = 0; j < 4; ++j)
        for (const char* name : {"norvo_LightColor", "norvo_LightPosition", "norvo_SpotDirection", "norvo_LightAtten"})
            out += "uniform vec4 " + std::string(name) + Num(j) + ";\n";
    out += "uniform mat3 _glesNormalMatrix;\n";
    // Works on homogeneous points. From (1,0,0,1) to (3,0,0,1) gives (2,0,0); a target with w 0 is
    // a direction, and with from.w at 1 it comes back unchanged.
    out += "vec3 direction(vec4 from, vec4 to)\n{\n    return (to.xyz * from.w - from.xyz * to.w);\n}\n";
    out += "vec3 computeLighting(LightSourceParameters light, vec3 dirToLight, vec3 eyeNormal, vec4 vertexColor)\n{\n";
    out += "    float NdotL = max(dot(eyeNormal, dirToLight), 0.0);\n";
    out += "    vec3 color = NdotL * " + D + ".rgb * light.diffuse.rgb;\n";
    if (key.flags & kFFSpecular)
    {
        // The test keeps highlights off surfaces that face away from the light. The half vector
        // takes the viewer to be along +z in eye space for every vertex instead of using the
        // vertex's own position.
        out += "    if (NdotL > 0.0)\n    {\n";
        out += "        vec3 h = normalize(dirToLight + vec3(0.0, 0.0, 1.0));\n";
        out += "        float HdotN = max(dot(eyeNormal, h), 0.0);\n";
        out += "        color += pow(HdotN, _glesFrontMaterial.shininess) * _glesFrontMaterial.specular.rgb * "
               "light.diffuse.rgb;\n";
        out += "    }\n";
    }
    out += "    return color;\n}\n";
    out += "vec3 computeDirLight(LightSourceParameters light, vec3 eyeNormal, vec4 vertexColor)\n{\n";
    // The position is used directly as the direction to the light and is not normalized, so it
    // must arrive at unit length in eye space.
    out += "    vec3 dirToLight = light.position.xyz;\n";
    out += "    return clamp(computeLighting(light, dirToLight, eyeNormal, vertexColor), 0.0, 1.0);\n}\n";
    // Shared by point and spot lights. The squared distance has to be taken before dirToLight is
    // normalized: with atten.z 0.25 at distance 2, att is 1 / (1 + 0.25 * 4) = 0.5.
    const char* const attenuated = "    vec3 dirToLight = direction(eyePosition, light.position);\n"
                                   "    float distSqr = dot(dirToLight, dirToLight);\n"
                                   "    float att = 1.0 / (1.0 + light.atten.z * distSqr);\n"
                                   "    dirToLight *= inversesqrt(distSqr);\n";
    out +=
        "vec3 computePointLight(LightSourceParameters light, vec4 eyePosition, vec3 eyeNormal, vec4 vertexColor)\n{\n";
    out += attenuated;
    out += "    return clamp(att * computeLighting(light, dirToLight, eyeNormal, vertexColor), 0.0, 1.0);\n}\n";
    out +=
        "vec3 computeSpotLight(LightSourceParameters light, vec4 eyePosition, vec3 eyeNormal, vec4 vertexColor)\n{\n";
    out += attenuated;
    // spotDirection has to point from the lit surface back toward the light, or rho stays 0. With
    // atten.x 0.5 and atten.y 4, a rho of 0.5 gives 0, 0.6 gives 0.4, and 0.75 or more gives full
    // light.
    out += "    float rho = max(dot(dirToLight, light.spotDirection), 0.0);\n";
    out += "    float spotAtt = clamp((rho - light.atten.x) * light.atten.y, 0.0, 1.0);\n";
    out +=
        "    return clamp(att * spotAtt * computeLighting(light, dirToLight, eyeNormal, vertexColor), 0.0, 1.0);\n}\n";
}

// Pass 0 whole colour, 1 colour, 2 alpha.
const char* const kPassSuffix[] = {"", ".rgb", ".a"};
// Also used as a constructor, so that constants get the same width as the pass's operands.
const char* const kPassType[] = {"vec4", "vec3", "float"};

// Returns one operand as a parenthesized source plus a swizzle that fits the pass. One minus the
// alpha of the texture in the colour pass becomes "(vec4(1.0) - texture).aaa". The names prev and
// texture are locals the fragment generator declares around each combiner.
std::string WriteCombinerOperand(int unit, int passType, int modifier, int source)
{
    std::string out = "(";
    if (modifier == kCombinerOperandOneMinusColor || modifier == kCombinerOperandOneMinusAlpha)
        out += "vec4(1.0) - ";
    switch (source)
    {
    case kCombinerSourcePrevious:
        out += "prev";
        break;
    case kCombinerSourceTexture:
        out += "texture";
        break;
    case kCombinerSourceConstant:
        out += "_glesTextureEnvColor" + Num(unit);
        break;
    case kCombinerSourcePrimary:
        out += "v_color";
        break;
    default:
        // White stands in for the source, so the shader still compiles.
        ConsolePrintf("Error: Unsupported combiner source %d\n", source);
        out += "vec4(1.0)";
        break;
    }
    out += ")";
    if (modifier <= 3)
    {
        const bool alpha = modifier == kCombinerOperandAlpha || modifier == kCombinerOperandOneMinusAlpha;
        // Rows are passes, columns are colour and alpha. In the alpha pass both columns read .a,
        // as a colour operand has just its alpha to offer there.
        static const char* const swizzles[3][2] = {{".rgba", ".aaaa"}, {".rgb", ".aaa"}, {".a", ".a"}};
        out += swizzles[passType][alpha ? 1 : 0];
    }
    return out;
}

// Decodes one packed combiner word and appends one assignment to color. The top byte is the scale,
// the next one holds operand A, the lowest holds operand B, each with its source in the low two
// bits and its modifier above. For example 0x02060001 has scale 2, source 2 with modifier 1 for A,
// and source 1 with modifier 0 for B.
void WriteCombinerExpression(std::string& out, unsigned word, int pass, int unit)
{
    const int sourceA = int(word >> 16 & 3), modA = int(word >> 18 & 0x3F);
    const int sourceB = int(word & 3), modB = int(word >> 2 & 0x3F);
    const int scale = int(word >> 24);
    const bool threeOperand = (word & kCombinerThreeOperandBit) != 0;
    const int operation = int(word >> 8 & 0x7F);
    // A dot product fills the whole colour, alpha included, so it is written in the colour pass
    // and an alpha word asking for it adds nothing.
    if (!threeOperand && (operation == kCombinerDot3 || operation == kCombinerDot3RGBA))
    {
        if (pass == 2)
            return;
        pass = 0;
    }
    const std::string T = kPassType[pass];
    const std::string a = WriteCombinerOperand(unit, pass, modA, sourceA);
    const std::string b = WriteCombinerOperand(unit, pass, modB, sourceB);
    std::string expression;
    if (threeOperand)
    {
        // In the three-operand form the operation bits are read anew: bits 8 and 9 are source C,
        // 11 and 12 its modifier, 13 and 14 the function. The modifier formula yields just 1, 3, 5
        // or 7.
        const int sourceC = int(word >> 8 & 3), modC = 1 + 2 * int(word >> 11 & 3);
        int function = int(word >> 13 & 3);
        if (function == 2)
        {
            NORVO_ERROR("Combiner function not supported by OpenGLES, defaulting to LERP!");
            function = 0;
        }
        // The weight is always C's single alpha value: 1 gives A, 0 gives B, and 0.25 gives a
        // quarter of A plus three quarters of B.
        if (function == 0)
            expression = "mix(" + b + ", " + a + ", " + WriteCombinerOperand(unit, 2, modC, sourceC) + ")";
        else
        {
            const std::string c = WriteCombinerOperand(unit, pass, modC, sourceC);
            // Function 1 gives A * C + B and function 3 gives A * C - B. The outer parentheses are
            // needed because the scale is appended behind the expression.
            expression = "(" + a + " * " + c + (function == 1 ? " + " : " - ") + b + ")";
        }
    }
    else
        switch (operation)
        {
        case kCombinerReplace:
            expression = a;
            break;
        case kCombinerModulate:
            expression = a + " * " + b;
            break;
        case kCombinerAdd:
            expression = "(" + a + " + " + b + ")";
            break;
        case kCombinerAddSigned:
            // The 0.5 takes the pass's type, so an A of 0.75 and a B of 0.5 give 0.75.
            expression = "(" + a + " + " + b + " - " + T + "(0.5))";
            break;
        case kCombinerSubtract:
            expression = "(" + a + " - " + b + ")";
            break;
        case kCombinerDot3:
        case kCombinerDot3RGBA:
        {
            // The operands are written again as three-component values, since a and b were built
            // for the whole colour and would not match vec3(0.5).
            const std::string a3 = WriteCombinerOperand(unit, 1, modA, sourceA);
            const std::string b3 = WriteCombinerOperand(unit, 1, modB, sourceB);
            // Equals the dot product of both vectors expanded from 0..1 to -1..1, as (2a - 1)(2b -
            // 1) is 4(a - 0.5)(b - 0.5). Two operands of (0.5, 0.5, 1.0) give 1.
            const std::string dot = "4.0 * dot(" + a3 + " - vec3(0.5), " + b3 + " - vec3(0.5))";
            // The first form takes its alpha from operand A, the second repeats the dot product in
            // all four components.
            expression = operation == kCombinerDot3
                             ? "vec4(vec3(" + dot + "), " + WriteCombinerOperand(unit, 2, modA, sourceA) + ")"
                             : "vec4(" + dot + ")";
            break;
        }
        default:
            NORVO_ERROR(Format("Error: Unsupported combiner operation %d\n", operation));
            expression = T + "(1.0)";
            break;
        }
    out += "        color" + std::string(kPassSuffix[pass]) + " = " + expression;
    // A scale of 2 appends " * float(2.0)". It must cover the entire expression, so a new
    // operation that adds or subtracts needs its own parentheses.
    if (scale != 1)
        out += " * float(" + Num(scale) + ".0)";
    out += ";\n";
}
} // namespace

// Collects what the key needs first, then writes declarations, then main. A name may appear in
// main only under the same condition that declared it, so each condition below has a counterpart
// further down.
std::string GenerateFixedFunctionVertexShader(const FixedFunctionStateGLES& key, int glslVersion)
{
    // GLSL ES 3.00 replaced attribute and varying by in and out.
    const std::string in = glslVersion >= 300 ? "in " : "attribute ";
    const std::string out = glslVersion >= 300 ? "out " : "varying ";
    const bool lighting = (key.flags & kFFLighting) != 0;
    const int units = std::min<int>(key.unitCount, kFixedFunctionUnitCount);
    bool sphereMap = false, cubeReflect = false, anyMatrix = false;
    for (int k = 0; k < units; ++k)
    {
        sphereMap = sphereMap || key.texGen[k] == 1;
        cubeReflect = cubeReflect || key.texGen[k] == 4;
        anyMatrix = anyMatrix || key.UsesTextureMatrix(k);
    }
    // Directional lights don't need the vertex's position, so the modelview matrix and the extra
    // transform are left out for them. The flag must not be set while a point or spot light is in
    // use, or main would name an undeclared eyePosition.
    const bool eyePosition =
        (lighting && key.lightCount != 0 && !(key.flags & kFFAllLightsDirectional)) || sphereMap || cubeReflect;

    std::string s;
    // The version directive has to be the first thing in the source, so nothing may be appended
    // before it.
    if (glslVersion >= 300)
        s += "#version " + Num(glslVersion) + " es\n";
    std::vector<std::string> matrices = {"glstate_matrix_mvp"};
    if (eyePosition)
        matrices.push_back("glstate_matrix_modelview0");
    if (sphereMap)
        matrices.push_back("glstate_matrix_invtrans_modelview0");
    DeclareMatrices(s, "_ffTransform", matrices);

    s += in + "highp vec4 _glesVertex;\n";
    s += in + "mediump vec3 _glesNormal;\n";
    if (key.flags & kFFConstantColor)
        s += "uniform lowp vec4 _glesFFColor;\n";
    else
        s += in + "lowp vec4 _glesColor;\n";
    s += out + "lowp vec4 v_color;\n";
    if (key.fogMode > 0)
    {
        s += "uniform highp vec4 _glesFogParams;\n";
        s += "uniform lowp vec4 _glesFogColor;\n";
        s += out + "lowp vec4 _glesFogColorPreMul;\n";
        s += out + "lowp vec4 _glesFogVar;\n";
    }
    std::vector<std::string> textureMatrices;
    for (int k = 0; k < units; ++k)
    {
        // Coordinates that go through a matrix are read at high precision, others at medium.
        s += in + (key.UsesTextureMatrix(k) ? "highp" : "mediump") + " vec4 _glesMultiTexCoord" + Num(k) + ";\n";
        // The three varying forms must match the fragment generator's tests: a direction for cube
        // maps, all four components for texGen 2, and two components otherwise.
        if (key.IsCube(k))
            s += out + "highp vec3 v_texCoord" + Num(k) + ";\n";
        else if (key.texGen[k] == 2)
            s += out + "highp vec4 v_texGenObjCoord" + Num(k) + ";\n";
        else
            s += out + "mediump vec2 v_texCoord" + Num(k) + ";\n";
        if (key.UsesTextureMatrix(k))
            textureMatrices.push_back("glstate_matrix_texture" + Num(k));
    }
    if (anyMatrix)
        DeclareMatrices(s, "_ffUVTransform", textureMatrices);
    if (lighting)
        WriteLightingFunctions(s, key);

    s += "void main()\n{\n";
    s += "    gl_Position = glstate_matrix_mvp * _glesVertex;\n";
    // GL leaves the point size undefined when the shader does not write it.
    if (key.flags & kFFPoints)
        s += "    gl_PointSize = 1.0;\n";
    s += (key.flags & kFFConstantColor) ? "    vec4 vertexColor = _glesFFColor;\n"
                                        : "    vec4 vertexColor = _glesColor;\n";
    if (eyePosition)
        s += "    highp vec4 eyePosition  = glstate_matrix_modelview0 * _glesVertex;\n";

    for (int j = 0; j < units; ++j)
    {
        const std::string J = Num(j), T = "glstate_matrix_texture" + J, M = "_glesMultiTexCoord" + J;
        const bool matrix = key.UsesTextureMatrix(j);
        if (key.IsCube(j))
        {
            // An identity matrix is not declared; the coordinates then pass through.
            s += "    v_texCoord" + J + " = " + (matrix ? "vec3(" + T + " * " + M + ")" : "vec3(" + M + ")") + ";\n";
            // The coordinates just written serve as the normal here. reflect expects it at unit
            // length, and nothing in this text normalizes it.
            if (key.texGen[j] == 4)
                s += "    {\n        vec3 n = v_texCoord" + J + ".xyz;\n        v_texCoord" + J +
                     " = reflect(eyePosition.xyz * eyePosition.w, n);\n    }\n";
        }
        else if (key.texGen[j] == 1)
        {
            // Sphere mapping, with the normal read from the texture coordinates. A reflection of
            // (0,0,1) becomes (0,0,2), m is 0.25 and the result is the centre (0.5, 0.5); a
            // reflection of (1,0,0) lands at about (0.85, 0.5).
            s += "    {\n";
            s += "        vec3 n = vec3(glstate_matrix_invtrans_modelview0 * " + M + ");\n";
            s += "        vec3 refl = reflect(normalize(eyePosition.xyz), normalize(n)) + vec3(0,0,1);\n";
            s += "        float m = 1.0 / (2.0 * sqrt(dot(refl, refl)));\n";
            s += "        vec2 texCoord = refl.xy * m + vec2(0.5, 0.5);\n";
            // With z and w at 0 the matrix can scale and rotate but not translate. It is declared
            // only when UsesTextureMatrix holds, so that must be true for texGen 1, and likewise
            // for texGen 2 below.
            s += "        v_texCoord" + J + " = vec2(" + T + " * vec4(texCoord, 0,0));\n";
            s += "    }\n";
        }
        else if (key.texGen[j] == 2)
            s += "    v_texGenObjCoord" + J + " = (" + T + " * " + M + ").xyzw;\n";
        else if (matrix)
        {
            // The temporary keeps w for the divide. Here projection is done per vertex, whereas
            // texGen 2 passes all four components on and divides per pixel.
            s += "    highp vec4 tmpTexCoord" + J + " = (" + T + " * " + M + ").xyzw;\n";
            s += "    v_texCoord" + J + " = tmpTexCoord" + J + ".xy" +
                 (key.IsProjected(j) ? " / tmpTexCoord" + J + ".w" : std::string()) + ";\n";
        }
        else
            s += "    v_texCoord" + J + " = " + M + ".xy;\n";
    }

    // The fog factor is 1 for no fog and 0 for full fog. Mode 3 squares the scaled depth: a
    // product of 1 gives 0.5 and 2 gives 0.0625, where mode 2 would give 0.25. Mode 1 is linear:
    // with z -0.01 and w 1.5, depth 100 gives 0.5. Alpha is set to 1 so that fog leaves the
    // fragment's alpha alone.
    if (key.fogMode == 3)
    {
        s += "    float _patchFog = _glesFogParams.x * gl_Position.z;\n";
        s += "    _patchFog = _patchFog * _patchFog;\n";
        s += "    _glesFogVar = vec4(clamp (exp2(-_patchFog), 0.0, 1.0)); _glesFogVar.a = 1.0;\n";
    }
    else if (key.fogMode == 2)
    {
        s += "    float _patchFog = _glesFogParams.y * gl_Position.z;\n";
        s += "    _glesFogVar = vec4(clamp (exp2(-_patchFog), 0.0, 1.0)); _glesFogVar.a = 1.0;\n";
    }
    else if (key.fogMode == 1)
        s += "    _glesFogVar = vec4(clamp (_glesFogParams.z * gl_Position.z + _glesFogParams.w, 0.0, 1.0)); "
             "_glesFogVar.a = 1.0;\n";
    // The fog colour's share is worked out per vertex, leaving one multiply and one add per pixel.
    // Its alpha is 0, because the factor's alpha is 1.
    if (key.fogMode >= 1 && key.fogMode <= 3)
        s += "    _glesFogColorPreMul = _glesFogColor * (vec4(1.0)-_glesFogVar);\n";

    if (lighting)
    {
        // The vertex colour replaces the material's diffuse and ambient, or its emission,
        // according to the flags. The diffuse choice must match the one in WriteLightingFunctions.
        const std::string D = (key.flags & kFFColorAmbientDiffuse) ? "vertexColor" : "_glesFrontMaterial.diffuse";
        const std::string A = (key.flags & kFFColorAmbientDiffuse) ? "vertexColor" : "_glesFrontMaterial.ambient";
        const std::string E = (key.flags & kFFColorEmission) ? "vertexColor" : "_glesFrontMaterial.emission";
        s += "    vec3 color        = " + E + ".rgb + " + A + ".rgb * _glesLightModel.ambient.rgb;\n";
        if (key.lightCount > 0)
        {
            // Stays inside the light test because _glesNormalMatrix is declared only when there
            // are lights.
            s += "    vec3 eyeNormal    = normalize(_glesNormalMatrix * _glesNormal);\n";
            // Lights past the fourth are ignored: a count of 6 writes four blocks.
            const int lights = key.lightCount < 4 ? key.lightCount : 4;
            for (int j = 0; j < lights; ++j)
            {
                const std::string J = Num(j), L = "light" + J;
                s += "    LightSourceParameters " + L + ";\n";
                s += "    " + L + ".diffuse = norvo_LightColor" + J + ";\n";
                s += "    " + L + ".position = norvo_LightPosition" + J + ";\n";
                s += "    " + L + ".spotDirection = norvo_SpotDirection" + J + ".xyz;\n";
                s += "    " + L + ".atten = norvo_LightAtten" + J + ";\n";
                const int type = key.LightType(j);
                if (type == 0)
                    s += "    color += computeSpotLight(" + L + ", eyePosition, eyeNormal, vertexColor);\n";
                else if (type == 1)
                    s += "    color += computeDirLight(" + L + ", eyeNormal, vertexColor);\n";
                else
                    s += "    color += computePointLight(" + L + ", eyePosition, eyeNormal, vertexColor);\n";
            }
        }
        // Lights never change alpha; it comes from the diffuse source alone.
        s += "    float alpha = " + D + ".a;\n";
        s += "    v_color = vec4(color, alpha);\n";
    }
    else
        s += "    v_color = vertexColor;\n";
    s += "}\n";
    return s;
}

// Writes the pixel stage: one braced block per texture unit, each passing its result on in color,
// then the output and the alpha test. Fragment shaders have no default float precision in GLSL ES,
// so each float variable declared here needs its own qualifier.
std::string GenerateFixedFunctionFragmentShader(const FixedFunctionStateGLES& key, int glslVersion)
{
    const std::string in = glslVersion >= 300 ? "in " : "varying ";
    const int units = std::min<int>(key.unitCount, kFixedFunctionUnitCount);
    const bool fog = key.fogMode > 0;
    std::string s;
    if (glslVersion >= 300)
        s += "#version " + Num(glslVersion) + " es\n";
    s += in + "lowp vec4 v_color;\n";
    // Modes 0 and 8 reject nothing, so they need no reference value.
    if (key.alphaTest != 0 && key.alphaTest != 8)
        s += "uniform lowp float _glesAlphaTestReference;\n";
    if (fog)
    {
        s += in + "lowp vec4 _glesFogColorPreMul;\n";
        s += in + "lowp vec4 _glesFogVar;\n";
    }
    for (int i = 0; i < units; ++i)
    {
        const std::string I = Num(i);
        if (key.IsCube(i))
            s += in + "highp vec3 v_texCoord" + I + ";\n";
        else if (key.texGen[i] == 2)
            s += in + "highp vec4 v_texGenObjCoord" + I + ";\n";
        else
            s += in + "mediump vec2 v_texCoord" + I + ";\n";
        s += std::string(key.IsCube(i) ? "uniform samplerCube u_sampler" : "uniform sampler2D u_sampler") + I + ";\n";
        s += "uniform lowp vec4 _glesTextureEnvColor" + I + ";\n";
    }
    // GLSL ES 3.00 has no gl_FragColor, so the shader declares its own output.
    if (glslVersion >= 300)
        s += "out lowp vec4 _glesFragColor;\n";

    s += "void main()\n{\n";
    s += "    lowp vec4 color = v_color;\n";
    // Divides per pixel and names the result like the ordinary varying, so the sampling line below
    // needs no special case.
    for (int i = 0; i < units; ++i)
        if (!key.IsCube(i) && key.texGen[i] == 2)
            s += "\thighp vec2 v_texCoord" + Num(i) + " = v_texGenObjCoord" + Num(i) + ".xy / v_texGenObjCoord" +
                 Num(i) + ".w;\n";
    for (int j = 0; j < units; ++j)
    {
        const std::string J = Num(j);
        const char* sampler = glslVersion >= 300 ? "texture" : key.IsCube(j) ? "textureCube" : "texture2D";
        // The braces let each unit declare its own texture and prev. They also end the scope of
        // the variable texture, which would otherwise hide the built-in function of that name from
        // the next unit in version 300.
        s += "    {\n        /* Combiner " + J + " */\n";
        s += "        lowp vec4 texture = " + std::string(sampler) + "(u_sampler" + J + ", v_texCoord" + J + ");\n";
        // The first unit starts from the vertex colour. The copy also keeps the alpha expression
        // from reading the colour expression's new result within the same unit.
        s += "        lowp vec4 prev = " + std::string(j == 0 ? "v_color" : "color") + ";\n";
        // Equal words give one assignment to the whole colour. Otherwise colour must come before
        // alpha, because a dot product in the colour word writes alpha too and the alpha word then
        // replaces it.
        if (key.colorCombiners[j] == key.alphaCombiners[j])
            WriteCombinerExpression(s, key.colorCombiners[j], 0, j);
        else
        {
            WriteCombinerExpression(s, key.colorCombiners[j], 1, j);
            WriteCombinerExpression(s, key.alphaCombiners[j], 2, j);
        }
        s += "    }\n";
    }
    const std::string output = glslVersion >= 300 ? "_glesFragColor" : "gl_FragColor";
    s += "    " + output + (fog ? " = color * _glesFogVar + _glesFogColorPreMul;\n" : " = color;\n");
    // Holds the opposite of each comparison, as the shader discards what fails. Mode 5 keeps alpha
    // greater than the reference, so it discards on "<=", and an alpha equal to the reference is
    // dropped. Modes 0 and 1 have no entry.
    static const char* const rejecting[] = {nullptr, nullptr, ">=", "!=", ">", "<=", "==", "<"};
    // Discarding after the output was written still drops the pixel. Modes 0, 8 and values outside
    // the table add no test.
    if (key.alphaTest == 1)
        s += "        discard;\n";
    else if (key.alphaTest >= 2 && key.alphaTest <= 7)
        s +=
            std::string("    if (color.a ") + rejecting[key.alphaTest] + "_glesAlphaTestReference)\n        discard;\n";
    s += "}\n";
    return s;
}
