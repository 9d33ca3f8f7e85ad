#include "Runtime/Shading/BuiltinShadowShaderSources.h"

#include "Runtime/Shading/BuiltinPrePassShaderSources.h"

// The shadow term of a receiver: the map compared against the receiver's depth in light space
// (SHADOWS_DEPTH, or the hardware comparison of SHADOWS_NATIVE), or the screen-space texture the
// collector filled (SHADOWS_SCREEN). _LightShadowData.x is what a shadowed texel keeps of the light.
#define NORVO_SHADOW_VARIANT(keyword, declarations, header, vertexOut, fragmentTerm)                                   \
    "    SubProgram { Keywords { \"" keyword "\" } Bind \"vertex\" Vertex Bind \"normal\" Normal " declarations        \
    "\"!!GLES\n" header "uniform highp mat4 _Object2World;\n"                                                          \
    "uniform highp mat4 _World2Shadow;\n"                                                                              \
    "uniform highp vec4 _LightShadowData;\n"                                                                           \
    "uniform highp vec4 _WorldSpaceLightPos0;\n"                                                                       \
    "uniform highp vec4 _LightColor0;\n"                                                                               \
    "uniform highp vec4 glstate_lightmodel_ambient;\n"                                                                 \
    "uniform highp vec4 _Color;\n"                                                                                     \
    "varying highp vec3 lit;\n"                                                                                        \
    "varying highp vec4 shadowCoord;\n"                                                                                \
    "#ifdef VERTEX\n"                                                                                                  \
    "attribute highp vec4 _glesVertex;\n"                                                                              \
    "attribute highp vec3 _glesNormal;\n"                                                                              \
    "uniform highp mat4 glstate_matrix_mvp;\n"                                                                         \
    "void main() {\n"                                                                                                  \
    "  gl_Position = glstate_matrix_mvp * _glesVertex;\n"                                                              \
    "  highp vec3 n = normalize(mat3(_Object2World) * _glesNormal);\n"                                                 \
    "  lit = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz)) * 2.0;\n" vertexOut "}\n"                   \
    "#endif\n"                                                                                                         \
    "#ifdef FRAGMENT\n"                                                                                                \
    "void main() {\n"                                                                                                  \
    "  highp float atten = 1.0;\n" fragmentTerm                                                                        \
    "  gl_FragColor = vec4(_Color.rgb * (glstate_lightmodel_ambient.rgb * 2.0 + lit * atten), _Color.a);\n"            \
    "}\n"                                                                                                              \
    "#endif\n"                                                                                                         \
    "\" }\n"

#define NORVO_SHADOW_COORD_LIGHT "  shadowCoord = _World2Shadow * (_Object2World * _glesVertex);\n"
#define NORVO_SHADOW_COORD_SCREEN "  shadowCoord = gl_Position;\n"
// The sampler the pass binds: GLSL samplers take their units from these declarations.
#define NORVO_SHADOW_MAP_PARAM "SetTexture [_ShadowMapTexture] 2D "
#define NORVO_DEPTH_HEADER "uniform sampler2D _ShadowMapTexture;\n"
#define NORVO_NATIVE_HEADER                                                                                            \
    "#extension GL_EXT_shadow_samplers : require\n"                                                                    \
    "uniform lowp sampler2DShadow _ShadowMapTexture;\n"
#define NORVO_DEPTH_TERM                                                                                               \
    "  highp vec3 c = shadowCoord.xyz / shadowCoord.w;\n"                                                              \
    "  if (texture2D(_ShadowMapTexture, c.xy).r < c.z) atten = _LightShadowData.x;\n"
#define NORVO_NATIVE_TERM                                                                                              \
    "  atten = mix(_LightShadowData.x, 1.0, shadow2DEXT(_ShadowMapTexture, shadowCoord.xyz / shadowCoord.w));\n"
#define NORVO_SCREEN_TERM "  atten = texture2D(_ShadowMapTexture, (shadowCoord.xy / shadowCoord.w) * 0.5 + 0.5).r;\n"

#define NORVO_VARIANT_OFF NORVO_SHADOW_VARIANT("SHADOWS_OFF", "", "", "", "")
#define NORVO_VARIANT_DEPTH                                                                                            \
    NORVO_SHADOW_VARIANT("SHADOWS_DEPTH", NORVO_SHADOW_MAP_PARAM, NORVO_DEPTH_HEADER, NORVO_SHADOW_COORD_LIGHT,        \
                         NORVO_DEPTH_TERM)
#define NORVO_VARIANT_NATIVE                                                                                           \
    NORVO_SHADOW_VARIANT("SHADOWS_NATIVE", NORVO_SHADOW_MAP_PARAM, NORVO_NATIVE_HEADER, NORVO_SHADOW_COORD_LIGHT,      \
                         NORVO_NATIVE_TERM)
#define NORVO_VARIANT_SCREEN                                                                                           \
    NORVO_SHADOW_VARIANT("SHADOWS_SCREEN", NORVO_SHADOW_MAP_PARAM, NORVO_DEPTH_HEADER, NORVO_SHADOW_COORD_SCREEN,      \
                         NORVO_SCREEN_TERM)

const char* const kDiffuseShaderSource =
    "Shader \"Diffuse\" {\n"
    "  Properties { _Color (\"Main Color\", Color) = (1, 1, 1, 1) }\n"
    "  SubShader {\n"
    "    Tags { \"RenderType\" = \"Opaque\" }\n"
    "    Pass {\n"
    "      Tags { \"LightMode\" = \"ForwardBase\" }\n"
    "      Program \"vp\" {\n" NORVO_VARIANT_OFF NORVO_VARIANT_DEPTH NORVO_VARIANT_NATIVE NORVO_VARIANT_SCREEN
    "      }\n"
    "    }\n" NORVO_PREPASS_DIFFUSE_PASSES
    // Depth only for directional and spot maps; a point light's cube map holds the distance
    // to the light over its range, packed into the four 8-bit channels.
    "    Pass {\n"
    "      Tags { \"LightMode\" = \"ShadowCaster\" }\n"
    "      Fog { Mode Off } ZWrite On ZTest LEqual Cull Off\n"
    "      Program \"vp\" {\n"
    "        SubProgram { Bind \"vertex\" Vertex \"!!GLES\n"
    "#ifdef VERTEX\n"
    "attribute highp vec4 _glesVertex;\n"
    "uniform highp mat4 glstate_matrix_mvp;\n"
    "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }\n"
    "#endif\n"
    "#ifdef FRAGMENT\n"
    "void main() { gl_FragColor = vec4(1.0); }\n"
    "#endif\n"
    "\" }\n"
    "        SubProgram { Keywords { \"SHADOWS_CUBE\" } Bind \"vertex\" Vertex \"!!GLES\n"
    "uniform highp vec4 _LightPositionRange;\n"
    "varying highp vec3 toLight;\n"
    "#ifdef VERTEX\n"
    "attribute highp vec4 _glesVertex;\n"
    "uniform highp mat4 glstate_matrix_mvp;\n"
    "uniform highp mat4 _Object2World;\n"
    "void main() {\n"
    "  gl_Position = glstate_matrix_mvp * _glesVertex;\n"
    "  toLight = (_Object2World * _glesVertex).xyz - _LightPositionRange.xyz;\n"
    "}\n"
    "#endif\n"
    "#ifdef FRAGMENT\n"
    "void main() {\n"
    "  highp vec4 enc = fract(vec4(1.0, 255.0, 65025.0, 16581375.0) * "
    "min(length(toLight) * "
    "_LightPositionRange.w, 0.999));\n"
    "  gl_FragColor = enc - enc.yzww * vec4(1.0 / 255.0, 1.0 / 255.0, 1.0 / 255.0, "
    "0.0);\n"
    "}\n"
    "#endif\n"
    "\" }\n"
    "      }\n"
    "    }\n"
    "    Pass {\n"
    "      Tags { \"LightMode\" = \"ShadowCollector\" }\n"
    "      Fog { Mode Off } ZWrite On ZTest LEqual\n"
    "      Program \"vp\" {\n"
    "        SubProgram { Bind \"vertex\" Vertex " NORVO_SHADOW_MAP_PARAM "\"!!GLES\n"
    "uniform sampler2D _ShadowMapTexture;\n"
    "uniform highp vec4 _LightShadowData;\n"
    "varying highp vec4 shadowCoord;\n"
    "#ifdef VERTEX\n"
    "attribute highp vec4 _glesVertex;\n"
    "uniform highp mat4 glstate_matrix_mvp;\n"
    "uniform highp mat4 _Object2World;\n"
    "uniform highp mat4 _World2Shadow;\n"
    "void main() {\n"
    "  gl_Position = glstate_matrix_mvp * _glesVertex;\n"
    "  shadowCoord = _World2Shadow * (_Object2World * _glesVertex);\n"
    "}\n"
    "#endif\n"
    "#ifdef FRAGMENT\n"
    "void main() {\n"
    "  highp float shadow = texture2D(_ShadowMapTexture, shadowCoord.xy).r < shadowCoord.z "
    "? _LightShadowData.x : "
    "1.0;\n"
    "  gl_FragColor = vec4(shadow);\n"
    "}\n"
    "#endif\n"
    "\" }\n"
    "      }\n"
    "    }\n"
    "  }\n"
    "}\n";

// Eye depth scaled over the far plane, written as the depth of the texture; only opaque objects
// show in the camera's depth texture.
const char* const kCameraDepthTextureShaderSource = "Shader \"Hidden/Camera-DepthTexture\" {\n"
                                                    "  SubShader {\n"
                                                    "    Tags { \"RenderType\" = \"Opaque\" }\n"
                                                    "    Pass {\n"
                                                    "      Fog { Mode Off } ZWrite On ZTest LEqual\n"
                                                    "      Program \"vp\" {\n"
                                                    "        SubProgram { Bind \"vertex\" Vertex \"!!GLES\n"
                                                    "#ifdef VERTEX\n"
                                                    "attribute highp vec4 _glesVertex;\n"
                                                    "uniform highp mat4 glstate_matrix_mvp;\n"
                                                    "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }\n"
                                                    "#endif\n"
                                                    "#ifdef FRAGMENT\n"
                                                    "void main() { gl_FragColor = vec4(1.0); }\n"
                                                    "#endif\n"
                                                    "\" }\n"
                                                    "      }\n"
                                                    "    }\n"
                                                    "  }\n"
                                                    "}\n";

// Eight taps around each pixel, weighted by how close their stored depth is to the centre's.
const char* const kShadowScreenBlurShaderSource =
    "Shader \"Hidden/Shadow-ScreenBlur\" {\n"
    "  Properties { _MainTex (\"Base\", 2D) = \"white\" {} }\n"
    "  SubShader {\n"
    "    Pass {\n"
    "      ZTest Always Cull Off ZWrite Off Fog { Mode Off }\n"
    "      Program \"vp\" {\n"
    "        SubProgram { Bind \"vertex\" Vertex Bind \"texcoord\" TexCoord0 SetTexture [_MainTex] 2D \"!!GLES\n"
    "uniform sampler2D _MainTex;\n"
    "uniform highp vec4 _BlurOffsets0; uniform highp vec4 _BlurOffsets1; uniform highp vec4 _BlurOffsets2;\n"
    "uniform highp vec4 _BlurOffsets3; uniform highp vec4 _BlurOffsets4; uniform highp vec4 _BlurOffsets5;\n"
    "uniform highp vec4 _BlurOffsets6; uniform highp vec4 _BlurOffsets7;\n" NORVO_SCREEN_QUAD_VERTEX "#ifdef FRAGMENT\n"
    "void main() {\n"
    "  highp float sum = texture2D(_MainTex, uv).r;\n"
    "  sum += texture2D(_MainTex, uv + _BlurOffsets0.xy).r + texture2D(_MainTex, uv + _BlurOffsets1.xy).r;\n"
    "  sum += texture2D(_MainTex, uv + _BlurOffsets2.xy).r + texture2D(_MainTex, uv + _BlurOffsets3.xy).r;\n"
    "  sum += texture2D(_MainTex, uv + _BlurOffsets4.xy).r + texture2D(_MainTex, uv + _BlurOffsets5.xy).r;\n"
    "  sum += texture2D(_MainTex, uv + _BlurOffsets6.xy).r + texture2D(_MainTex, uv + _BlurOffsets7.xy).r;\n"
    "  gl_FragColor = vec4(sum / 9.0);\n"
    "}\n"
    "#endif\n"
    "\" }\n"
    "      }\n"
    "    }\n"
    "  }\n"
    "}\n";
