#include "Runtime/Shading/BuiltinPrePassShaderSources.h"

// One light into the light buffer. The loop draws a quad (whose normals carry the camera-space rays
// through its corners) or the light's volume mesh, and sets depth test, culling and stencil itself.
// Positions come back from the camera depth texture along the ray. Pass 0 multiplies the buffer by
// exp2(-light), so an 8-bit buffer cleared to white accumulates light without clamping at 1; pass 1
// adds light to an HDR buffer cleared to black.
#define NORVO_LIGHT_VERTEX                                                                                             \
    "varying highp vec4 screen;\n"                                                                                     \
    "varying highp vec3 ray;\n"                                                                                        \
    "#ifdef VERTEX\n"                                                                                                  \
    "attribute highp vec4 _glesVertex;\n"                                                                              \
    "attribute highp vec3 _glesNormal;\n"                                                                              \
    "uniform highp mat4 glstate_matrix_mvp;\n"                                                                         \
    "uniform highp mat4 glstate_matrix_modelview0;\n"                                                                  \
    "uniform highp float _LightAsQuad;\n"                                                                              \
    "void main() {\n"                                                                                                  \
    "  gl_Position = glstate_matrix_mvp * _glesVertex;\n"                                                              \
    "  screen = gl_Position;\n"                                                                                        \
    "  highp vec3 viewRay = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, -1.0);\n"                   \
    "  ray = mix(viewRay, _glesNormal, _LightAsQuad);\n"                                                               \
    "}\n"                                                                                                              \
    "#endif\n"

#define NORVO_LIGHT_COMMON                                                                                             \
    "uniform sampler2D _CameraNormalsTexture;\n"                                                                       \
    "uniform highp vec4 _LightColor;\n"                                                                                \
    "uniform highp vec4 _LightDir;\n"                                                                                  \
    "uniform highp vec4 _LightPos;\n"                                                                                  \
    "highp vec2 ScreenUV() { return screen.xy / screen.w * 0.5 + 0.5; }\n"                                             \
    "highp vec3 SurfaceNormal() {\n"                                                                                   \
    "  return normalize(texture2D(_CameraNormalsTexture, ScreenUV()).xyz * 2.0 - 1.0);\n"                              \
    "}\n"

// The world position of the surface at a point of the depth texture (which holds window depth),
// along the camera-space ray `ray` of the pixel.
#define NORVO_SURFACE_POSITION_AT                                                                                      \
    "uniform sampler2D _CameraDepthTexture;\n"                                                                         \
    "uniform highp vec4 _ZBufferParams;\n"                                                                             \
    "uniform highp mat4 _CameraToWorld;\n"                                                                             \
    "highp vec3 SurfacePositionAt(highp vec2 at) {\n"                                                                  \
    "  highp float eye = 1.0 / (_ZBufferParams.z * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.w);\n"        \
    "  return (_CameraToWorld * vec4(ray * (eye / ray.z), 1.0)).xyz;\n"                                                \
    "}\n"

// The pixel's surface position, and the falloff over the light's range from the attenuation
// texture the forward passes read too.
#define NORVO_LIGHT_POSITION                                                                                           \
    NORVO_SURFACE_POSITION_AT                                                                                          \
    "highp vec3 SurfacePosition() { return SurfacePositionAt(ScreenUV()); }\n"                                         \
    "uniform sampler2D _LightTextureB0;\n"                                                                             \
    "highp float RangeFalloff(highp vec3 toLight) {\n"                                                                 \
    "  highp float q = dot(toLight, toLight) * _LightPos.w;\n"                                                         \
    "  return texture2D(_LightTextureB0, vec2(q, q)).w;\n"                                                             \
    "}\n"

#define NORVO_LIGHT_DIRECTIONAL_TERM                                                                                   \
    "  highp vec3 light = _LightColor.rgb * max(0.0, dot(SurfaceNormal(), -_LightDir.xyz));\n"
#define NORVO_LIGHT_POINT_TERM                                                                                         \
    "  highp vec3 toLight = _LightPos.xyz - SurfacePosition();\n"                                                      \
    "  highp vec3 light = _LightColor.rgb * max(0.0, dot(SurfaceNormal(), normalize(toLight))) * "                     \
    "RangeFalloff(toLight);\n"
// _LightMatrix0 projects the points ahead of a spot light to negative w.
#define NORVO_LIGHT_SPOT_TERM                                                                                          \
    "  highp vec3 position = SurfacePosition();\n"                                                                     \
    "  highp vec3 toLight = _LightPos.xyz - position;\n"                                                               \
    "  highp vec4 cookie = _LightMatrix0 * vec4(position, 1.0);\n"                                                     \
    "  highp float cone = cookie.w < 0.0 ? texture2DProj(_LightTexture0, cookie).w : 0.0;\n"                           \
    "  highp vec3 light = _LightColor.rgb * max(0.0, dot(SurfaceNormal(), normalize(toLight))) * "                     \
    "RangeFalloff(toLight) * cone;\n"

// Shadows: a directional light's collected in screen space (what a pixel keeps of the light), a spot
// light's read from its map at the surface position.
#define NORVO_LIGHT_SHADOW_SAMPLER "SetTexture [_ShadowMapTexture] 2D "
#define NORVO_LIGHT_SCREEN_SHADOW_HEADER "uniform sampler2D _ShadowMapTexture;\n"
#define NORVO_LIGHT_SCREEN_SHADOW_TERM "  light *= texture2D(_ShadowMapTexture, ScreenUV()).r;\n"
#define NORVO_LIGHT_MAP_SHADOW_HEADER                                                                                  \
    "uniform sampler2D _ShadowMapTexture;\n"                                                                           \
    "uniform highp mat4 _World2Shadow;\n"                                                                              \
    "uniform highp vec4 _LightShadowData;\n"
#define NORVO_LIGHT_MAP_SHADOW_TERM                                                                                    \
    "  highp vec4 shadowCoord = _World2Shadow * vec4(position, 1.0);\n"                                                \
    "  highp vec3 c = shadowCoord.xyz / shadowCoord.w;\n"                                                              \
    "  if (texture2D(_ShadowMapTexture, c.xy).r < c.z) light *= _LightShadowData.x;\n"

#define NORVO_LIGHT_VARIANT(keyword, samplers, header, term, output)                                                   \
    "        SubProgram { Keywords { \"" keyword "\" } Bind \"vertex\" Vertex Bind \"normal\" Normal "                 \
    "SetTexture [_CameraNormalsTexture] 2D " samplers "\"!!GLES\n" NORVO_LIGHT_VERTEX NORVO_LIGHT_COMMON header        \
    "#ifdef FRAGMENT\n"                                                                                                \
    "void main() {\n" term output "}\n"                                                                                \
    "#endif\n"                                                                                                         \
    "\" }\n"

#define NORVO_DEPTH_SAMPLER "SetTexture [_CameraDepthTexture] 2D SetTexture [_LightTextureB0] 2D "
#define NORVO_SPOT_HEADER NORVO_LIGHT_POSITION "uniform sampler2D _LightTexture0;\nuniform highp mat4 _LightMatrix0;\n"
#define NORVO_LIGHT_VARIANTS(output)                                                                                   \
    NORVO_LIGHT_VARIANT("DIRECTIONAL", "", "", NORVO_LIGHT_DIRECTIONAL_TERM, output)                                   \
    NORVO_LIGHT_VARIANT("DIRECTIONAL_COOKIE", "", "", NORVO_LIGHT_DIRECTIONAL_TERM, output)                            \
    NORVO_LIGHT_VARIANT("POINT", NORVO_DEPTH_SAMPLER, NORVO_LIGHT_POSITION, NORVO_LIGHT_POINT_TERM, output)            \
    NORVO_LIGHT_VARIANT("POINT_COOKIE", NORVO_DEPTH_SAMPLER, NORVO_LIGHT_POSITION, NORVO_LIGHT_POINT_TERM, output)     \
    NORVO_LIGHT_VARIANT("SPOT", NORVO_DEPTH_SAMPLER "SetTexture [_LightTexture0] 2D ", NORVO_SPOT_HEADER,              \
                        NORVO_LIGHT_SPOT_TERM, output)                                                                 \
    NORVO_LIGHT_VARIANT("DIRECTIONAL\" \"SHADOWS_SCREEN", NORVO_LIGHT_SHADOW_SAMPLER,                                  \
                        NORVO_LIGHT_SCREEN_SHADOW_HEADER, NORVO_LIGHT_DIRECTIONAL_TERM NORVO_LIGHT_SCREEN_SHADOW_TERM, \
                        output)                                                                                        \
    NORVO_LIGHT_VARIANT(                                                                                               \
        "SPOT\" \"SHADOWS_DEPTH", NORVO_DEPTH_SAMPLER "SetTexture [_LightTexture0] 2D " NORVO_LIGHT_SHADOW_SAMPLER,    \
        NORVO_SPOT_HEADER NORVO_LIGHT_MAP_SHADOW_HEADER, NORVO_LIGHT_SPOT_TERM NORVO_LIGHT_MAP_SHADOW_TERM, output)

const char* const kPrePassLightingShaderSource =
    "Shader \"Hidden/Internal-PrePassLighting\" {\n"
    "  Properties {\n"
    "    _LightTexture0 (\"\", 2D) = \"\" {}\n"
    "    _LightTextureB0 (\"\", 2D) = \"\" {}\n"
    "    _ShadowMapTexture (\"\", 2D) = \"\" {}\n"
    "  }\n"
    "  SubShader {\n"
    "    Pass {\n"
    "      ZWrite Off Fog { Mode Off } Blend Zero SrcColor\n"
    "      Program \"vp\" {\n" NORVO_LIGHT_VARIANTS(
        "  gl_FragColor = vec4(exp2(-light), 1.0);\n") "      }\n"
                                                       "    }\n"
                                                       "    Pass {\n"
                                                       "      ZWrite Off Fog { Mode Off } Blend One One\n"
                                                       "      Program \"vp\" {\n" NORVO_LIGHT_VARIANTS(
                                                           "  gl_FragColor = vec4(light, 0.0);\n") "      }\n"
                                                                                                   "    }\n"
                                                                                                   "  }\n"
                                                                                                   "}\n";

// The view-space normal (its x and y, scaled into 0..1) and the linear depth over the far plane in
// two 8-bit channels, from the normals and depth textures of the base pass.
const char* const kCombineDepthNormalsShaderSource =
    "Shader \"Hidden/Internal-CombineDepthNormals\" {\n"
    "  SubShader {\n"
    "    Pass {\n"
    "      ZTest Always Cull Off ZWrite Off Fog { Mode Off }\n"
    "      Program \"vp\" {\n"
    "        SubProgram { Bind \"vertex\" Vertex Bind \"texcoord\" TexCoord0 SetTexture [_CameraNormalsTexture] 2D "
    "SetTexture [_CameraDepthTexture] 2D \"!!GLES\n"
    "uniform sampler2D _CameraNormalsTexture;\n"
    "uniform sampler2D _CameraDepthTexture;\n"
    "uniform highp vec4 _ZBufferParams;\n"
    "uniform highp mat4 _WorldToCamera;\n" NORVO_SCREEN_QUAD_VERTEX "#ifdef FRAGMENT\n"
    "void main() {\n"
    "  highp vec3 n = mat3(_WorldToCamera) * (texture2D(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);\n"
    "  highp float d = 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, uv).r + _ZBufferParams.y);\n"
    "  highp vec2 depth = fract(vec2(1.0, 255.0) * min(d, 0.999));\n"
    "  depth.x -= depth.y / 255.0;\n"
    "  gl_FragColor = vec4(normalize(n).xy * 0.5 + 0.5, depth);\n"
    "}\n"
    "#endif\n"
    "\" }\n"
    "      }\n"
    "    }\n"
    "  }\n"
    "}\n";

// A directional light's shadow at each pixel, from the surface position the camera depth texture
// gives along the quad's rays to the far plane, looked up in the shadow map: what a shadowed pixel
// keeps of the light (_LightShadowData.x), else 1.
const char* const kPrePassCollectShadowsShaderSource =
    "Shader \"Hidden/Internal-PrePassCollectShadows\" {\n"
    "  Properties { _ShadowMapTexture (\"\", 2D) = \"\" {} }\n"
    "  SubShader {\n"
    "    Pass {\n"
    "      ZTest Always Cull Off ZWrite Off Fog { Mode Off }\n"
    "      Program \"vp\" {\n"
    "        SubProgram { Bind \"vertex\" Vertex Bind \"texcoord\" TexCoord0 Bind \"normal\" Normal "
    "SetTexture [_CameraDepthTexture] 2D SetTexture [_ShadowMapTexture] 2D \"!!GLES\n"
    "uniform sampler2D _ShadowMapTexture;\n"
    "uniform highp mat4 _World2Shadow;\n"
    "uniform highp vec4 _LightShadowData;\n"
    "varying highp vec2 uv;\n"
    "varying highp vec3 ray;\n" NORVO_SURFACE_POSITION_AT "#ifdef VERTEX\n"
    "attribute highp vec4 _glesVertex;\n"
    "attribute highp vec4 _glesMultiTexCoord0;\n"
    "attribute highp vec3 _glesNormal;\n"
    "uniform highp mat4 glstate_matrix_mvp;\n"
    "void main() {\n"
    "  gl_Position = glstate_matrix_mvp * _glesVertex;\n"
    "  uv = _glesMultiTexCoord0.xy;\n"
    "  ray = _glesNormal;\n"
    "}\n"
    "#endif\n"
    "#ifdef FRAGMENT\n"
    "void main() {\n"
    "  highp vec4 shadowCoord = _World2Shadow * vec4(SurfacePositionAt(uv), 1.0);\n"
    "  highp vec3 c = shadowCoord.xyz / shadowCoord.w;\n"
    "  gl_FragColor = vec4(texture2D(_ShadowMapTexture, c.xy).r < c.z ? _LightShadowData.x : 1.0);\n"
    "}\n"
    "#endif\n"
    "\" }\n"
    "      }\n"
    "    }\n"
    "  }\n"
    "}\n";
