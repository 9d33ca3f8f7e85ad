#pragma once
// The compiled-in sources of the light pre-pass path: the lighting shader that accumulates one
// light into the light buffer, the combine shader that packs the depth-normals texture, and the
// pre-pass passes of the built-in diffuse shader, the collector of a directional light's shadow in
// screen space, with the shader snippets the built-in sources
// share. Private to the built-in source table.

extern const char* const kPrePassLightingShaderSource;
extern const char* const kCombineDepthNormalsShaderSource;
extern const char* const kPrePassCollectShadowsShaderSource;
// One sub-program for the renderer its prefix names ("!!GLES" for OpenGL ES 2, "!!GLES3" for 3);
// head holds its keywords and bindings.
#define NORVO_GLES_SUBPROGRAM(head, prefix, body) "        SubProgram { " head "\"" prefix "\n" body "\" }\n"
// The same GLSL ES 1.00 text for both renderers: an ES 3 context compiles it as it stands.
#define NORVO_GLES_SUBPROGRAMS(head, body)                                                                             \
    NORVO_GLES_SUBPROGRAM(head, "!!GLES", body) NORVO_GLES_SUBPROGRAM(head, "!!GLES3", body)

// The two dialects a text is written in, as NORVO_GLSL(ES2, ...) or NORVO_GLSL(ES3, ...). Hardware
// shadow-map comparison needs GL_EXT_shadow_samplers in GLSL ES 1.00, which ES 3 contexts refuse, and
// is built into GLSL ES 3.00. Varyings are declared inside each stage's section, as ES 3.00 names
// them by stage.
#define NORVO_GLSL(dialect, what) NORVO_GLSL_##dialect##_##what
#define NORVO_GLSL_ES2_PREAMBLE "#extension GL_EXT_shadow_samplers : require\n"
#define NORVO_GLSL_ES3_PREAMBLE "#version 300 es\n#define texture2D texture\n#define texture2DProj textureProj\n"
#define NORVO_GLSL_ES2_ATTRIBUTE "attribute "
#define NORVO_GLSL_ES3_ATTRIBUTE "in "
#define NORVO_GLSL_ES2_VARYING_OUT "varying "
#define NORVO_GLSL_ES3_VARYING_OUT "out "
#define NORVO_GLSL_ES2_VARYING_IN "varying "
#define NORVO_GLSL_ES3_VARYING_IN "in "
#define NORVO_GLSL_ES2_FRAGMENT_OUTPUT ""
#define NORVO_GLSL_ES3_FRAGMENT_OUTPUT "out mediump vec4 _glesFragColor;\n"
#define NORVO_GLSL_ES2_FRAG_COLOR "gl_FragColor"
#define NORVO_GLSL_ES3_FRAG_COLOR "_glesFragColor"
#define NORVO_GLSL_ES2_SHADOW_COMPARE "shadow2DEXT"
#define NORVO_GLSL_ES3_SHADOW_COMPARE "texture"
#define NORVO_NATIVE_SHADOW_SAMPLER "uniform lowp sampler2DShadow _ShadowMapTexture;\n"
// A native-shadow sub-program for each renderer, from body(dialect).
#define NORVO_GLES_NATIVE_SUBPROGRAMS(head, body)                                                                      \
    NORVO_GLES_SUBPROGRAM(head, "!!GLES", body(ES2)) NORVO_GLES_SUBPROGRAM(head, "!!GLES3", body(ES3))

// The vertex stage every full-screen pass shares: the quad's position and its texture coordinate.
#define NORVO_SCREEN_QUAD_VERTEX                                                                                       \
    "varying highp vec2 uv;\n"                                                                                         \
    "#ifdef VERTEX\n"                                                                                                  \
    "attribute highp vec4 _glesVertex;\n"                                                                              \
    "attribute highp vec4 _glesMultiTexCoord0;\n"                                                                      \
    "uniform highp mat4 glstate_matrix_mvp;\n"                                                                         \
    "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }\n"                   \
    "#endif\n"

// The vertex stage of the diffuse shader's pre-pass passes: the world normal, and the clip position
// again when the pass reads the light buffer at its pixel.
#define NORVO_PREPASS_OBJECT_VERTEX(screenDeclaration, screenAssignment)                                               \
    screenDeclaration "varying highp vec3 worldNormal;\n"                                                              \
                      "#ifdef VERTEX\n"                                                                                \
                      "attribute highp vec4 _glesVertex;\n"                                                            \
                      "attribute highp vec3 _glesNormal;\n"                                                            \
                      "attribute highp vec4 _glesMultiTexCoord0;\n"                                                    \
                      "uniform highp mat4 glstate_matrix_mvp;\n"                                                       \
                      "uniform highp mat4 _Object2World;\n"                                                            \
                      "void main() {\n"                                                                                \
                      "  gl_Position = glstate_matrix_mvp * _glesVertex;\n" screenAssignment                           \
                      "  worldNormal = mat3(_Object2World) * _glesNormal;\n"                                           \
                      "}\n"                                                                                            \
                      "#endif\n"

// The normals pass: the world normal scaled into 0..1.
#define NORVO_PREPASS_BASE_BODY                                                                                        \
    NORVO_PREPASS_OBJECT_VERTEX("", "")                                                                                \
    "#ifdef FRAGMENT\n"                                                                                                \
    "void main() { gl_FragColor = vec4(normalize(worldNormal) * 0.5 + 0.5, 0.0); }\n"                                  \
    "#endif\n"

// The "PrePassBase" and "PrePassFinal" passes, spliced into the diffuse shader's subshader.
#define NORVO_PREPASS_DIFFUSE_PASSES                                                                                   \
    "    Pass {\n"                                                                                                     \
    "      Tags { \"LightMode\" = \"PrePassBase\" }\n"                                                                 \
    "      Fog { Mode Off } ZWrite On ZTest LEqual\n"                                                                  \
    "      Program \"vp\" {\n" NORVO_GLES_SUBPROGRAMS(                                                                 \
        "Bind \"vertex\" Vertex Bind \"normal\" Normal ",                                                              \
        NORVO_PREPASS_BASE_BODY) "      }\n"                                                                           \
                                 "    }\n"                                                                             \
                                 "    Pass {\n"                                                                        \
                                 "      Tags { \"LightMode\" = \"PrePassFinal\" }\n"                                   \
                                 "      ZWrite Off ZTest LEqual\n"                                                     \
                                 "      Program \"vp\" {\n" NORVO_PREPASS_FINAL_VARIANT(                               \
                                     "", "  light = -log2(max(buffer.rgb, vec3(1.0 / 1024.0)));\n")                    \
                                     NORVO_PREPASS_FINAL_VARIANT("Keywords { \"HDR_LIGHT_PREPASS_ON\" } ",             \
                                                                 "  light = buffer.rgb;\n") "      }\n"                \
                                                                                            "    }\n"

// The light buffer read at the pixel (exponentially encoded unless HDR) plus the ambient and probe
// light of the spherical harmonics, doubled as the forward passes double their light.
#define NORVO_PREPASS_FINAL_VARIANT(keywords, decode)                                                                  \
    NORVO_GLES_SUBPROGRAMS(keywords "Bind \"vertex\" Vertex Bind \"normal\" Normal Bind \"texcoord\" TexCoord0 "       \
                                    "SetTexture [_LightBuffer] 2D SetTexture [_MainTex] 2D ",                          \
                           NORVO_PREPASS_FINAL_BODY(decode))
#define NORVO_PREPASS_FINAL_BODY(decode)                                                                               \
    "uniform sampler2D _MainTex;\n"                                                                                    \
    "uniform sampler2D _LightBuffer;\n"                                                                                \
    "uniform highp vec4 _Color;\n"                                                                                     \
    "uniform highp vec4 norvo_SHAr;\n"                                                                                 \
    "uniform highp vec4 norvo_SHAg;\n"                                                                                 \
    "uniform highp vec4 norvo_SHAb;\n" NORVO_PREPASS_OBJECT_VERTEX(                                                    \
        "varying highp vec4 screen;\nvarying highp vec2 uv;\n",                                                        \
        "  screen = gl_Position;\n  uv = _glesMultiTexCoord0.xy;\n") "#ifdef FRAGMENT\n"                               \
                                                                     "void main() {\n"                                 \
                                                                     "  highp vec4 buffer = texture2D(_LightBuffer, "  \
                                                                     "screen.xy / screen.w * 0.5 + "                   \
                                                                     "0.5);\n"                                         \
                                                                     "  highp vec3 light;\n" decode                    \
                                                                     "  highp vec4 n = vec4(normalize(worldNormal), "  \
                                                                     "1.0);\n"                                         \
                                                                     "  highp vec3 ambient = vec3(dot(norvo_SHAr, "    \
                                                                     "n), dot(norvo_SHAg, n), "                        \
                                                                     "dot(norvo_SHAb, n));\n"                          \
                                                                     "  highp vec4 albedo = _Color * "                 \
                                                                     "texture2D(_MainTex, uv);\n"                      \
                                                                     "  gl_FragColor = vec4(albedo.rgb * (ambient + "  \
                                                                     "light * 2.0), albedo.a);\n"                      \
                                                                     "}\n"                                             \
                                                                     "#endif\n"

// A point light's shadow from its cube map, which holds the distance to the light over its range in
// four 8-bit channels; 3 % of the distance keeps a surface from shadowing itself. Leaves `shadow`, what
// the surface at `position` (world space) keeps of the light.
#define NORVO_CUBE_SHADOW_SAMPLER "SetTexture [_ShadowMapTexture] Cube "
#define NORVO_CUBE_SHADOW_HEADER                                                                                       \
    "uniform samplerCube _ShadowMapTexture;\n"                                                                         \
    "uniform highp vec4 _LightPositionRange;\n"                                                                        \
    "uniform highp vec4 _LightShadowData;\n"
#define NORVO_CUBE_SHADOW_TERM(position)                                                                               \
    "  highp vec3 fromLight = " position " - _LightPositionRange.xyz;\n"                                               \
    "  highp float stored = dot(textureCube(_ShadowMapTexture, fromLight), "                                           \
    "vec4(1.0, 1.0 / 255.0, 1.0 / 65025.0, 1.0 / 16581375.0));\n"                                                      \
    "  highp float shadow = stored < length(fromLight) * _LightPositionRange.w * 0.97 ? _LightShadowData.x : 1.0;\n"
