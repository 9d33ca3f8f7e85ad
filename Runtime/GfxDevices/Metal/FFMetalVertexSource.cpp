/*
 * Writes the Metal vertex function for a fixed-function key and joins it with the fragment
 * function into library text. GenerateFFVertexSource emits the input and output structs, the
 * lighting helpers when the key is lit, the uniform block and then the function body. Within the
 * body the order matters: position and eyePosition come first, then texture coordinates,
 * vertexColor, the lit colour and fog, since later parts read locals and outputs set by earlier
 * ones. The helpers test the same key flags when declaring a name and when using it, and those
 * tests must stay in step.
 */
#include <string>

#include "Runtime/GfxDevices/Metal/FFMetalShaderGenerator.h"
#include "Runtime/GfxDevices/Metal/FFMetalUniforms.h"
#include "Runtime/GfxDevices/Metal/FFProgramKey.h"
#include "Runtime/GfxDevices/Metal/FFTextureCoordinates.h"

// Must match the function name spelled out in GenerateFFVertexSource.
const char* const kFFVertexEntry = "ffpMtlVProgMain";

namespace
{
bool Has(const FFProgramKey& key, uint16_t flag)
{
    return (key.flags & flag) != 0;
}

// Lighting without colour material takes no vertex colour at all.
bool LitWithoutColorMaterial(const FFProgramKey& key)
{
    return (key.flags & (kFFLighting | kFFColorMaterialAmbientDiffuse | kFFColorMaterialEmission)) == kFFLighting;
}

// Emits the helpers called by the lines EmitLitColor writes. They work in eye space and return one
// light's contribution, clamped to 0 to 1.
void EmitLightingFunctions(const FFProgramKey& key, std::string& out)
{
    out += "float3 direction(float4 from, float4 to);\n"
           "float3 computeLighting(LightSourceParameters light, float3 dirToLight, float3 eyeNormal, "
           "MaterialParameters mat);\n"
           "float3 computeDirLight(LightSourceParameters light, float3 eyeNormal, MaterialParameters mat);\n"
           "float3 computePointLight(LightSourceParameters light, float4 eyePosition, float3 eyeNormal, "
           "MaterialParameters mat);\n"
           "float3 computeSpotLight(LightSourceParameters light, float4 eyePosition, float3 eyeNormal, "
           "MaterialParameters mat);\n";
    // Works on homogeneous points: with both w at 1 it is simply to minus from.
    out += "float3 direction(float4 from, float4 to)\n{\n\treturn (to.xyz * from.w - from.xyz * to.w);\n}\n\n";
    out += "float3 computeLighting(LightSourceParameters light, float3 dirToLight, float3 eyeNormal, "
           "MaterialParameters mat)\n{\n"
           "\tfloat NdotL = max(dot(eyeNormal, dirToLight), 0.0);\n"
           "\tfloat3 color = NdotL * mat.diffuse.rgb * light.diffuse.rgb;\n";
    // The half vector uses a fixed view direction of +z, as if the viewer were infinitely far
    // away. The highlight is tinted by the light's diffuse colour, as the light carries no
    // specular colour of its own.
    if (Has(key, kFFSpecular))
        out += "\tif (NdotL > 0.0)\n\t{\n"
               "\t\tfloat3 h = normalize(dirToLight + float3(0.0, 0.0, 1.0));\n"
               "\t\tfloat HdotN = max(dot(eyeNormal, h), 0.0);\n"
               "\t\tcolor += pow(HdotN, mat.shininess) * mat.specular.rgb * light.diffuse.rgb;\n"
               "    }\n";
    out += "\treturn color;\n}\n\n";
    // A directional light keeps its direction in position.xyz. It is used without normalising, so
    // the uniform has to hold a unit vector towards the light.
    out += "float3 computeDirLight(LightSourceParameters light, float3 eyeNormal, MaterialParameters mat)\n{\n"
           "    float3 dirToLight = light.position.xyz;\n"
           "    return clamp(computeLighting(light, dirToLight, eyeNormal, mat), 0.0, 1.0);\n}\n\n";
    // Shared by point and spot lights. The squared distance is taken before dirToLight is scaled
    // to unit length; the other way round it would always be about 1. With atten.z at 0.04 and a
    // distance of 5, att is 1 / (1 + 0.04 * 25) = 0.5.
    const char* const attenuation = "    float3 dirToLight = direction(eyePosition, light.position);\n"
                                    "    float distSqr = dot(dirToLight, dirToLight);\n"
                                    "    float att = 1.0 / (1.0 + light.atten.z * distSqr);\n"
                                    "    dirToLight *= rsqrt(distSqr);\n";
    out += "float3 computePointLight(LightSourceParameters light, float4 eyePosition, float3 eyeNormal, "
           "MaterialParameters mat)\n{\n";
    out += attenuation;
    out += "    return clamp(att * computeLighting(light, dirToLight, eyeNormal, mat), 0.0, 1.0);\n}\n\n";
    out += "float3 computeSpotLight(LightSourceParameters light, float4 eyePosition, float3 eyeNormal, "
           "MaterialParameters mat)\n{\n";
    out += attenuation;
    // The cone fades linearly in the cosine: dark at atten.x, full at atten.x + 1 / atten.y. With
    // 0.5 and 4, a cosine of 0.625 gives 0.5 and 0.75 gives full light. spotDirection must point
    // back towards the light for rho to be positive inside the cone.
    out += "    float rho = max(dot(dirToLight, light.spotDirection), 0.0);\n"
           "    float spotAtt = (rho - light.atten.x) * light.atten.y;\n"
           "    spotAtt = clamp(spotAtt, 0.0, 1.0);\n"
           "    return clamp(att * spotAtt * computeLighting(light, dirToLight, eyeNormal, mat), 0.0, 1.0);\n}\n";
}

// Tells whether the body needs the eyePosition local. It has to be true for every case where
// EmitLitColor or EmitTextureCoordinate mentions that name, or the generated source would not
// compile; being true too often only costs an unused variable.
bool NeedsEyePosition(const FFProgramKey& key)
{
    if (Has(key, kFFLighting) && key.lightCount != 0 && !Has(key, kFFAllLightsDirectional))
        return true;
    for (int i = 0; i < key.stageCount && i < kFFMaxStages; ++i)
        if (key.texGenModes[i] == 1 || key.texGenModes[i] == 4)
            return true;
    return false;
}

void EmitTextureCoordinate(const FFProgramKey& key, int i, std::string& out)
{
    const std::string n = std::to_string(i);
    // Cube stages come first and keep three components. The w of 0 leaves out the translation of
    // the texture matrix.
    if (key.IsCube(i))
    {
        out +=
            "\tmtl_o.texcoord" + n + " = (mtl_u.matrix_texture" + n + " * float4(mtl_i.texcoord" + n + ", 0)).xyz;\n";
        // Here the transformed coordinate serves as the normal about which the eye vector is
        // reflected.
        if (key.texGenModes[i] == 4)
            out += "\tmtl_o.texcoord" + n + " = reflect(eyePosition.xyz * eyePosition.w, mtl_o.texcoord" + n + ");\n";
    }
    else if (key.texGenModes[i] == 1)
        out += "{\n    float3 n = float3(mtl_u.mv_invt * float4(mtl_i.texcoord" + n +
               ", 0));\n"
               "    float3 refl = reflect(normalize(eyePosition.xyz), normalize(n)) + float3(0,0,1);\n"
               "    float m = 1.0 / (2.0 * sqrt(dot(refl, refl)));\n"
               "    float2 texCoord = refl.xy * m + float2(0.5, 0.5);\n"
               "    mtl_o.texcoord" +
               n + " = (mtl_u.matrix_texture" + n + " * float4(texCoord, 0, 0)).xy;\n}\n";
    else if (key.texGenModes[i] == 2)
        out += "    mtl_o.texcoord" + n + " = mtl_u.matrix_texture" + n + " * float4(mtl_i.texcoord" + n + ", 1);\n";
    else if ((key.textureMatrixBits >> (2 * i)) & 1)
    {
        out +=
            "    float4 tmpTexCoord" + n + " = mtl_u.matrix_texture" + n + " * float4(mtl_i.texcoord" + n + ", 1);\n";
        out += "    mtl_o.texcoord" + n + " = tmpTexCoord" + n;
        out += ((key.textureMatrixBits >> (2 * i + 1)) & 1) ? ".xy / tmpTexCoord" + n + ".w;\n" : std::string(".xy;\n");
    }
    else
        out += "\tmtl_o.texcoord" + n + " = mtl_i.texcoord" + n + ".xy;\n";
}

// Starts from emission plus ambient and adds one call per light. Without lights or normals only
// that base colour remains. vertexColor is used only under a colour material flag, which is also
// when the body of a lit program declares it.
void EmitLitColor(const FFProgramKey& key, std::string& out)
{
    out += std::string("\tfloat3 color = ") +
           (Has(key, kFFColorMaterialEmission) ? "vertexColor" : "mtl_u.mat_emission") + ".rgb + " +
           (Has(key, kFFColorMaterialAmbientDiffuse) ? "vertexColor" : "mtl_u.mat_ambient") +
           ".rgb * mtl_u.lightmodel_ambient.rgb;\n";
    const std::string diffuse = Has(key, kFFColorMaterialAmbientDiffuse) ? "vertexColor" : "mtl_u.mat_diffuse";
    if (key.lightCount != 0 && Has(key, kFFHasNormals))
    {
        out += "\tMaterialParameters mat;\n\tmat.diffuse = " + diffuse +
               ";\n"
               "\tmat.specular = mtl_u.mat_specular;\n"
               "\tmat.shininess = mtl_u.mat_shininess.x;\n"
               "\tfloat3 eyeNormal = normalize(mtl_u.normalMatrix * float4(mtl_i.normal, 0.0f)).xyz;\n";
        for (int k = 0; k < key.lightCount && k < kFFMaxLights; ++k)
        {
            const std::string l = "light" + std::to_string(k);
            out += "\tLightSourceParameters " + l + ";\n";
            out += "\t" + l + ".diffuse = mtl_u." + l + "Diffuse;\n";
            out += "\t" + l + ".position = mtl_u." + l + "Position;\n";
            out += "\t" + l + ".spotDirection = mtl_u." + l + "SpotDirection.xyz;\n";
            out += "\t" + l + ".atten = mtl_u." + l + "Atten;\n";
            switch (key.LightType(k))
            {
            case 0:
                out += "\tcolor += computeSpotLight(" + l + ", eyePosition, eyeNormal, mat);\n";
                break;
            case 1:
                out += "\tcolor += computeDirLight(" + l + ", eyeNormal, mat);\n";
                break;
            // Any type other than 0 and 1 is treated as a point light.
            default:
                out += "\tcolor += computePointLight(" + l + ", eyePosition, eyeNormal, mat);\n";
                break;
            }
        }
    }
    // Alpha comes from the diffuse colour alone; lights do not change it.
    out += "    float alpha = " + diffuse + ".a;\n    mtl_o.v_color = float4(color, alpha);\n";
}

// Writes the share of the fragment's own colour that survives fog, from the clip-space z already
// stored in screen_pos. Mode 3 squares the exponent, mode 2 does not, and mode 1 is linear: with
// fogParams.z at -0.01 and w at 1, a depth of 25 keeps 0.75.
void EmitFog(const FFProgramKey& key, std::string& out)
{
    switch (key.fogMode)
    {
    case 3:
        out += "\tfloat _patchFog = mtl_u.fogParams.x * mtl_o.screen_pos.z;\n"
               "\t_patchFog = _patchFog * _patchFog;\n"
               "\tmtl_o.fogVar = float4(clamp (exp2(-_patchFog), 0.0, 1.0));\n";
        break;
    case 2:
        out += "\tfloat _patchFog = mtl_u.fogParams.y * mtl_o.screen_pos.z;\n"
               "\tmtl_o.fogVar = float4(clamp (exp2(-_patchFog), 0.0, 1.0));\n";
        break;
    case 1:
        out += "\tmtl_o.fogVar = float4(clamp (mtl_u.fogParams.z * mtl_o.screen_pos.z + mtl_u.fogParams.w, 0.0, "
               "1.0));\n";
        break;
    default:
        return;
    }
    // Alpha must be set to 1 before fogColorPreMul is computed, so that the fog colour adds
    // nothing to alpha.
    out += "\tmtl_o.fogVar.a = 1.0;\n\tmtl_o.fogColorPreMul = mtl_u.fogColor * (float4(1.0)-mtl_o.fogVar);\n";
}
} // namespace

void GenerateFFVertexSource(const FFProgramKey& key, std::string& out)
{
    out += "struct ffpMtlVProgInput\n{\n\tfloat4\tpos [[attribute(0)]];\n";
    // Attribute numbers run on without gaps, in the order position, colour, normal, coordinates. A
    // key with normals, no colour input and two sampling stages gives normal 1, texcoord0 2 and
    // texcoord1 3. The vertex descriptor has to number its attributes the same way.
    int attribute = 1;
    if (!LitWithoutColorMaterial(key) && !Has(key, kFFNoVertexColor))
        out += "\tfloat4 color [[attribute(" + std::to_string(attribute++) + ")]];\n";
    if (Has(key, kFFHasNormals))
        out += "\tfloat3 normal [[attribute(" + std::to_string(attribute++) + ")]];\n";
    for (int i = 0; i < key.stageCount && i < kFFMaxStages; ++i)
        if (StageSamplesTexture(key, i))
            out += "\tfloat3 texcoord" + std::to_string(i) + " [[attribute(" + std::to_string(attribute++) + ")]];\n";
    out += "};\nstruct ffpMtlVProgOutput\n{\n\tfloat4\tscreen_pos [[position]];\n\tfloat4\tv_color;\n";
    EmitFFInterpolants(key, out);
    out += "\tfloat\tpoint_sz [[point_size]];\n};\n\n";
    out += "struct LightSourceParameters\n{\n\tfloat4\tdiffuse;\n\tfloat4\tposition;\n\tfloat4\tatten;\n"
           "\tfloat3\tspotDirection;\n};\n"
           "struct MaterialParameters\n{\n\tfloat4\tdiffuse;\n\tfloat4\tspecular;\n\tfloat\tshininess;\n};\n\n";
    if (Has(key, kFFLighting))
        EmitLightingFunctions(key, out);
    EmitFFUniformBlock("ffpMtlVProgUniform", GetFFVertexUniforms(), out);
    // The point size is written for all programs because Metal needs one when points are drawn.
    out += "vertex ffpMtlVProgOutput ffpMtlVProgMain(ffpMtlVProgInput mtl_i [[stage_in]], constant "
           "ffpMtlVProgUniform& mtl_u [[buffer(0)]])\n{\n"
           "\tffpMtlVProgOutput mtl_o;\n"
           "\tmtl_o.screen_pos = mtl_u.mvp * mtl_i.pos;\n"
           "\tmtl_o.point_sz = 1.0f;\n";
    if (NeedsEyePosition(key))
        out += "    float4 eyePosition  = mtl_u.mv * mtl_i.pos;\n";
    for (int i = 0; i < key.stageCount && i < kFFMaxStages; ++i)
        if (StageSamplesTexture(key, i))
            EmitTextureCoordinate(key, i, out);
    // Lighting without colour material reads only material uniforms, so no vertexColor is
    // declared. Otherwise a key without a colour input falls back to the constant ff_color.
    if (!LitWithoutColorMaterial(key))
        out += Has(key, kFFNoVertexColor) ? "\tfloat4 vertexColor = mtl_u.ff_color;\n"
                                          : "\tfloat4 vertexColor = mtl_i.color;\n";
    if (Has(key, kFFLighting))
        EmitLitColor(key, out);
    else
        out += "    mtl_o.v_color = vertexColor;\n";
    EmitFog(key, out);
    out += "\treturn mtl_o;\n};\n";
}

// The generators add no header, so it is written once here. The two halves use different struct
// and function names, which lets them share one library.
std::string BuildFFProgramSource(const FFProgramKey& key)
{
    std::string out = "#include <metal_stdlib>\nusing namespace metal;\n\n\n/* Vertex Program */\n\n";
    GenerateFFVertexSource(key, out);
    out += "\n\n/* Fragment Shader */\n\n";
    GenerateFFFragmentSource(key, out);
    return out;
}

std::string BuildFFVertexSource(const FFProgramKey& key)
{
    std::string out = "#include <metal_stdlib>\nusing namespace metal;\n";
    GenerateFFVertexSource(key, out);
    return out;
}

std::string BuildFFFragmentSource(const FFProgramKey& key)
{
    std::string out = "#include <metal_stdlib>\nusing namespace metal;\n";
    GenerateFFFragmentSource(key, out);
    return out;
}
