/*
 * Assembles the ShaderLab text of the diffuse, camera depth and screen blur shaders at compile
 * time, from macros that expand to adjacent string literals. A head macro gives a variant's
 * keywords, vertex bindings and textures, a body macro gives both GLSL stages split by VERTEX and
 * FRAGMENT, and the subprogram macros take the two together. Shadows pass through the stages in
 * order: caster passes fill a map, the collector turns it into a light term per pixel, and the
 * SHADOWS_SCREEN receiver reads that term, while the SHADOWS_DEPTH receivers compare against the
 * map themselves.
 */
#include "Runtime/Shading/BuiltinShadowShaderSources.h"

#include "Runtime/Shading/BuiltinPrePassShaderSources.h"

// The shadow term of a receiver: the map compared against the receiver's depth in light space
// (SHADOWS_DEPTH, or the hardware comparison of SHADOWS_NATIVE), or the screen-space texture the
// collector filled (SHADOWS_SCREEN). _LightShadowData.x is what a shadowed texel keeps of the light.
#define NORVO_SHADOW_VARYINGS(qualifier)                                                                               \
    qualifier "highp vec3 lit;\n" qualifier "highp vec4 shadowCoord;\n" qualifier "highp vec2 uv;\n"
// Ambient and direct light stay apart until the last line, so atten dims only the direct part.
// With white albedo, ambient 0.2, light colour 0.5 and a normal at dot 0.5, lit is 0.5 * 0.5 * 2 =
// 0.5: an unshadowed texel gets 0.2 * 2 + 0.5 = 0.9, one with atten 0.4 gets 0.6. vertexOut runs
// after gl_Position is set and may read it. fragmentTerm runs after atten starts at 1.0, so an
// empty one means fully lit. _WorldSpaceLightPos0.xyz is used as a direction, without subtracting
// the vertex position, and has to be of unit length.
#define NORVO_SHADOW_BODY(d, preamble, header, vertexOut, fragmentTerm)                                                                                    \
    preamble header                                                                                                                                        \
        "uniform highp mat4 _Object2World;\n"                                                                                                              \
        "uniform highp mat4 _World2Shadow;\n"                                                                                                              \
        "uniform highp vec4 _LightShadowData;\n"                                                                                                           \
        "uniform highp vec4 _WorldSpaceLightPos0;\n"                                                                                                       \
        "uniform highp vec4 _LightColor0;\n"                                                                                                               \
        "uniform highp vec4 glstate_lightmodel_ambient;\n"                                                                                                 \
        "uniform highp vec4 _Color;\n"                                                                                                                     \
        "#ifdef VERTEX\n" NORVO_SHADOW_VARYINGS(NORVO_GLSL(d, VARYING_OUT))                                                                                \
            NORVO_GLSL(d, ATTRIBUTE) "highp vec4 _glesVertex;\n" NORVO_GLSL(                                                                               \
                d,                                                                                                                                         \
                ATTRIBUTE) "highp vec3 _glesNormal;\n" NORVO_GLSL(d,                                                                                       \
                                                                  ATTRIBUTE) "highp vec4 _glesMultiTexCoord0;\n"                                           \
                                                                             "uniform highp mat4 "                                                         \
                                                                             "glstate_matrix_mvp;\n"                                                       \
                                                                             "void main() {\n"                                                             \
                                                                             "  gl_Position = glstate_matrix_mvp * "                                       \
                                                                             "_glesVertex;\n"                                                              \
                                                                             "  uv = _glesMultiTexCoord0.xy;\n"                                            \
                                                                             "  highp vec3 n = "                                                           \
                                                                             "normalize(mat3(_Object2World) * "                                            \
                                                                             "_glesNormal);\n"                                                             \
                                                                             "  lit = _LightColor0.rgb * max(0.0, "                                        \
                                                                             "dot(n, _WorldSpaceLightPos0.xyz)) * "                                        \
                                                                             "2.0;\n" vertexOut "}\n"                                                      \
                                                                             "#endif\n"                                                                    \
                                                                             "#ifdef "                                                                     \
                                                                             "FRAGMENT\n" NORVO_SHADOW_VARYINGS(                                           \
                                                                                 NORVO_GLSL(d, VARYING_IN))                                                \
                                                                                 NORVO_GLSL(                                                               \
                                                                                     d,                                                                    \
                                                                                     FRAGMENT_OUTPUT) "uniform "                                           \
                                                                                                      "sampler2D "                                         \
                                                                                                      "_MainTex;\n"                                        \
                                                                                                      "void main() "                                       \
                                                                                                      "{\n"                                                \
                                                                                                      "  highp float "                                     \
                                                                                                      "atten = "                                           \
                                                                                                      "1.0;"                                               \
                                                                                                      "\n" fragmentTerm                                    \
                                                                                                      "  highp vec4 "                                      \
                                                                                                      "albedo = "                                          \
                                                                                                      "_Color * "                                          \
                                                                                                      "texture2D(_"                                        \
                                                                                                      "MainTex, "                                          \
                                                                                                      "uv);\n"                                             \
                                                                                                      "  " NORVO_GLSL(                                     \
                                                                                                          d,                                               \
                                                                                                          FRAG_COLOR) " = vec4(albedo.rgb * "              \
                                                                                                                      "(glstate_lightmodel_ambient.rgb * " \
                                                                                                                      "2.0 + lit * atten), albedo.a);\n"   \
                                                                                                                      "}\n"                                \
                                                                                                                      "#endif\n"

// The three bindings feed the attributes that NORVO_SHADOW_BODY reads: position, normal and uv.
// _MainTex comes first and declarations follows it, so a shadow map is the second texture in the
// variants that have one. The keyword is pasted between quotes, which lets a caller name two:
// SHADOWS_DEPTH\" \"SHADOWS_NATIVE closes the first string and opens the next, giving Keywords {
// "SHADOWS_DEPTH" "SHADOWS_NATIVE" }. The trailing spaces keep the ShaderLab words apart once the
// literals are joined.
#define NORVO_SHADOW_HEAD(keyword, declarations)                                                                       \
    "Keywords { \"" keyword "\" } Bind \"vertex\" Vertex Bind \"normal\" Normal Bind \"texcoord\" TexCoord0 "          \
    "SetTexture [_MainTex] 2D " declarations
// Takes the vertex to world space and from there to the light's map. The fragment terms use the
// result as texture coordinates with no scaling of their own, so _World2Shadow has to include the
// step from -1..1 to 0..1. The divide by w is left to the fragment stage, because the quotient
// does not interpolate linearly over a triangle under a perspective light projection, while the
// undivided vector does.
#define NORVO_SHADOW_COORD_LIGHT "  shadowCoord = _World2Shadow * (_Object2World * _glesVertex);\n"
// Hands the clip-space position on, so that the fragment stage can find its own place on the
// screen. It reads gl_Position back, which holds a value only because NORVO_SHADOW_BODY pastes
// this snippet after the assignment. It belongs with NORVO_SCREEN_TERM; the depth terms would take
// these clip coordinates for a place in the light's map.
#define NORVO_SHADOW_COORD_SCREEN "  shadowCoord = gl_Position;\n"
// The sampler the pass binds: GLSL samplers take their units from these declarations.
#define NORVO_SHADOW_MAP_PARAM "SetTexture [_ShadowMapTexture] 2D "
// A plain sampler, whose reads return the stored value for the shader to use itself. The depth
// variant reads a depth through it and the screen variant a finished light term, so both share
// this declaration. The native variants put NORVO_NATIVE_SHADOW_SAMPLER in its place, as their
// lookups compare inside the sampler. The name has to stay the one that NORVO_SHADOW_MAP_PARAM
// binds.
#define NORVO_DEPTH_HEADER "uniform sampler2D _ShadowMapTexture;\n"
// The map holds the depth nearest to the light, so a smaller stored value means something stands
// in front of the receiver. Stored 0.40 against a receiver at 0.55 sets atten to
// _LightShadowData.x; stored 0.55 leaves it at 1.0, as equal depths count as lit. A texel cleared
// to 1.0 shadows nothing up to depth 1. The snippet adds no bias, so an offset against
// self-shadowing has to be in the map or the matrix already. One tap gives a hard edge: atten is
// one of two values.
#define NORVO_DEPTH_TERM                                                                                               \
    "  highp vec3 c = shadowCoord.xyz / shadowCoord.w;\n"                                                              \
    "  if (texture2D(_ShadowMapTexture, c.xy).r < c.z) atten = _LightShadowData.x;\n"
#define NORVO_NATIVE_TERM(d)                                                                                           \
    "  atten = mix(_LightShadowData.x, 1.0, " NORVO_GLSL(d, SHADOW_COMPARE) "(_ShadowMapTexture, shadowCoord.xyz / "   \
                                                                            "shadowCoord.w));\n"
#define NORVO_SCREEN_TERM "  atten = texture2D(_ShadowMapTexture, (shadowCoord.xy / shadowCoord.w) * 0.5 + 0.5).r;\n"
// Takes the dialect as its only parameter, because NORVO_VARIANT_NATIVE passes this macro on by
// its bare name and NORVO_GLES_NATIVE_SUBPROGRAMS is left to supply d. A function-like macro is
// not expanded until parentheses follow its name, which is what makes that possible. The same d
// reaches the preamble, the qualifiers and the comparison, so one text never mixes the spellings
// of two dialects.
#define NORVO_NATIVE_BODY(d)                                                                                           \
    NORVO_SHADOW_BODY(d, NORVO_GLSL(d, PREAMBLE), NORVO_NATIVE_SHADOW_SAMPLER, NORVO_SHADOW_COORD_LIGHT,               \
                      NORVO_NATIVE_TERM(d))

// All four snippets are empty strings: no shadow map is bound or declared, shadowCoord is neither
// written nor read, and atten keeps its 1.0. The lighting is otherwise the same code as in the
// shadowed variants, so a surface looks the same with shadows off as it does in the unshadowed
// parts with them on. A change to the shared body reaches every receiver variant at once.
#define NORVO_VARIANT_OFF                                                                                              \
    NORVO_GLES_SUBPROGRAMS(NORVO_SHADOW_HEAD("SHADOWS_OFF", ""), NORVO_SHADOW_BODY(ES2, "", "", "", ""))
// The pieces only work as a set: the head binds _ShadowMapTexture, the header declares it as a
// plain sampler, the vertex snippet gives a light-space position, and the term compares that
// position's depth with the map. Exchanging one of them for its screen or native counterpart can
// still build the string, as the C++ compiler sees only text; the mismatch shows up when the GLSL
// is compiled or in the picture.
#define NORVO_VARIANT_DEPTH                                                                                            \
    NORVO_GLES_SUBPROGRAMS(NORVO_SHADOW_HEAD("SHADOWS_DEPTH", NORVO_SHADOW_MAP_PARAM),                                 \
                           NORVO_SHADOW_BODY(ES2, "", NORVO_DEPTH_HEADER, NORVO_SHADOW_COORD_LIGHT, NORVO_DEPTH_TERM))
// Named by both keywords, so that a depth map read natively picks it over the plain depth variant.
#define NORVO_VARIANT_NATIVE                                                                                           \
    NORVO_GLES_NATIVE_SUBPROGRAMS(NORVO_SHADOW_HEAD("SHADOWS_DEPTH\" \"SHADOWS_NATIVE", NORVO_SHADOW_MAP_PARAM),       \
                                  NORVO_NATIVE_BODY)
// Uses the plain sampler declaration of the depth variant, though no depth is compared here: the
// collector did that earlier and this variant reads its answer at the fragment's own screen
// position. If the collector stored 0.3 for a pixel, the direct light there is multiplied by 0.3.
// The screen texture must therefore be filled from the same camera view before this variant draws,
// or the terms would belong to other surfaces.
#define NORVO_VARIANT_SCREEN                                                                                           \
    NORVO_GLES_SUBPROGRAMS(                                                                                            \
        NORVO_SHADOW_HEAD("SHADOWS_SCREEN", NORVO_SHADOW_MAP_PARAM),                                                   \
        NORVO_SHADOW_BODY(ES2, "", NORVO_DEPTH_HEADER, NORVO_SHADOW_COORD_SCREEN, NORVO_SCREEN_TERM))

// The shadow collector: what a texel keeps of the light, from the map at its light-space position.
#define NORVO_COLLECTOR_BODY(d, preamble, header, shadow)                                                              \
    preamble header                                                                                                    \
        "uniform highp vec4 _LightShadowData;\n"                                                                       \
        "#ifdef VERTEX\n" NORVO_GLSL(d, VARYING_OUT) "highp vec4 shadowCoord;\n" NORVO_GLSL(                           \
            d, ATTRIBUTE) "highp vec4 _glesVertex;\n"                                                                  \
                          "uniform highp mat4 glstate_matrix_mvp;\n"                                                   \
                          "uniform highp mat4 _Object2World;\n"                                                        \
                          "uniform highp mat4 _World2Shadow;\n"                                                        \
                          "void main() {\n"                                                                            \
                          "  gl_Position = glstate_matrix_mvp * _glesVertex;\n"                                        \
                          "  shadowCoord = _World2Shadow * (_Object2World * _glesVertex);\n"                           \
                          "}\n"                                                                                        \
                          "#endif\n"                                                                                   \
                          "#ifdef FRAGMENT\n" NORVO_GLSL(d, VARYING_IN) "highp vec4 shadowCoord;\n" NORVO_GLSL(        \
                              d, FRAGMENT_OUTPUT) "void main() {\n"                                                    \
                                                  "  highp float shadow = " shadow ";\n"                               \
                                                  "  " NORVO_GLSL(d, FRAG_COLOR) " = vec4(shadow);\n"                  \
                                                                                 "}\n"                                 \
                                                                                 "#endif\n"
#define NORVO_COLLECTOR_DEPTH                                                                                          \
    "texture2D(_ShadowMapTexture, shadowCoord.xy).r < shadowCoord.z ? _LightShadowData.x : 1.0"
// The collector's counterpart of NORVO_NATIVE_BODY, likewise passed on by bare name so that the
// subprogram macro fills in d. The mix gives the same ends as the plain comparison,
// _LightShadowData.x for shadowed and 1.0 for lit, plus the values between: a half-lit result with
// 0.2 gives 0.6. Both collector variants have to agree on this scale, because the receiver that
// reads the screen texture cannot tell which one wrote it. Here too the coordinate is used without
// a divide by w.
#define NORVO_COLLECTOR_NATIVE_BODY(d)                                                                                 \
    NORVO_COLLECTOR_BODY(d, NORVO_GLSL(d, PREAMBLE), NORVO_NATIVE_SHADOW_SAMPLER,                                      \
                         "mix(_LightShadowData.x, 1.0, " NORVO_GLSL(d, SHADOW_COMPARE) "(_ShadowMapTexture, "          \
                                                                                       "shadowCoord.xyz))")
// Binds only the position, as the collector reads no normal or uv, and the shadow map is its only
// texture. There is no Keywords clause inside: the plain collector uses the head as it stands, and
// the native one puts its own clause in front.
#define NORVO_COLLECTOR_HEAD "Bind \"vertex\" Vertex " NORVO_SHADOW_MAP_PARAM

// Depth only: the directional and spot maps, and the camera depth texture.
#define NORVO_DEPTH_ONLY_BODY                                                                                          \
    "#ifdef VERTEX\n"                                                                                                  \
    "attribute highp vec4 _glesVertex;\n"                                                                              \
    "uniform highp mat4 glstate_matrix_mvp;\n"                                                                         \
    "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }\n"                                                \
    "#endif\n"                                                                                                         \
    "#ifdef FRAGMENT\n"                                                                                                \
    "void main() { gl_FragColor = vec4(1.0); }\n"                                                                      \
    "#endif\n"

// A point light's cube map holds the distance to the light over its range, packed into the four
// 8-bit channels.
#define NORVO_CUBE_CASTER_BODY                                                                                         \
    "uniform highp vec4 _LightPositionRange;\n"                                                                        \
    "varying highp vec3 toLight;\n"                                                                                    \
    "#ifdef VERTEX\n"                                                                                                  \
    "attribute highp vec4 _glesVertex;\n"                                                                              \
    "uniform highp mat4 glstate_matrix_mvp;\n"                                                                         \
    "uniform highp mat4 _Object2World;\n"                                                                              \
    "void main() {\n"                                                                                                  \
    "  gl_Position = glstate_matrix_mvp * _glesVertex;\n"                                                              \
    "  toLight = (_Object2World * _glesVertex).xyz - _LightPositionRange.xyz;\n"                                       \
    "}\n"                                                                                                              \
    "#endif\n"                                                                                                         \
    "#ifdef FRAGMENT\n"                                                                                                \
    "void main() {\n"                                                                                                  \
    "  highp vec4 enc = fract(vec4(1.0, 255.0, 65025.0, 16581375.0) * min(length(toLight) * "                          \
    "_LightPositionRange.w, 0.999));\n"                                                                                \
    "  gl_FragColor = enc - enc.yzww * vec4(1.0 / 255.0, 1.0 / 255.0, 1.0 / 255.0, 0.0);\n"                            \
    "}\n"                                                                                                              \
    "#endif\n"

// ForwardBase lights the surface, ShadowCaster fills the maps and ShadowCollector draws the
// surface again to store its shadow term; depth testing there leaves the nearest surface's term in
// each pixel. The caster culls nothing, so faces turned from the light cast too. Its SHADOWS_CUBE
// variant packs distance times _LightPositionRange.w. For 0.5, fract gives 0.5 in all four
// channels, and taking 1/255 of the next channel from the first three leaves 127/255 there, so x +
// y/255 + z/65025 + w/16581375 gives 0.5 again. The cap of 0.999 matters because fract(1.0) is 0,
// which would read as touching the light.
const char* const kDiffuseShaderSource =
    "Shader \"Diffuse\" {\n"
    "  Properties {\n"
    "    _Color (\"Main Color\", Color) = (1, 1, 1, 1)\n"
    "    _MainTex (\"Base (RGB)\", 2D) = \"white\" {}\n"
    "  }\n"
    "  SubShader {\n"
    "    Tags { \"RenderType\" = \"Opaque\" }\n"
    "    Pass {\n"
    "      Tags { \"LightMode\" = \"ForwardBase\" }\n"
    "      Program \"vp\" {\n" NORVO_VARIANT_OFF NORVO_VARIANT_DEPTH NORVO_VARIANT_NATIVE NORVO_VARIANT_SCREEN
    "      }\n"
    "    }\n" NORVO_PREPASS_DIFFUSE_PASSES "    Pass {\n"
    "      Tags { \"LightMode\" = \"ShadowCaster\" }\n"
    "      Fog { Mode Off } ZWrite On ZTest LEqual Cull Off\n"
    "      Program \"vp\" {\n" NORVO_GLES_SUBPROGRAMS("Bind \"vertex\" Vertex ", NORVO_DEPTH_ONLY_BODY)
        NORVO_GLES_SUBPROGRAMS(
            "Keywords { \"SHADOWS_CUBE\" } Bind \"vertex\" Vertex ",
            NORVO_CUBE_CASTER_BODY) "      }\n"
                                    "    }\n"
                                    "    Pass {\n"
                                    "      Tags { \"LightMode\" = \"ShadowCollector\" }\n"
                                    "      Fog { Mode Off } ZWrite On ZTest LEqual\n"
                                    "      Program \"vp\" {\n" NORVO_GLES_SUBPROGRAMS(
                                        NORVO_COLLECTOR_HEAD,
                                        NORVO_COLLECTOR_BODY(ES2, "", NORVO_DEPTH_HEADER, NORVO_COLLECTOR_DEPTH))
                                        NORVO_GLES_NATIVE_SUBPROGRAMS(
                                            "Keywords { \"SHADOWS_NATIVE\" } " NORVO_COLLECTOR_HEAD,
                                            NORVO_COLLECTOR_NATIVE_BODY) "      }\n"
                                                                         "    }\n"
                                                                         "  }\n"
                                                                         "}\n";

// Eye depth scaled over the far plane, written as the depth of the texture; only opaque objects
// show in the camera's depth texture.
const char* const kCameraDepthTextureShaderSource =
    "Shader \"Hidden/Camera-DepthTexture\" {\n"
    "  SubShader {\n"
    "    Tags { \"RenderType\" = \"Opaque\" }\n"
    "    Pass {\n"
    "      Fog { Mode Off } ZWrite On ZTest LEqual\n"
    "      Program \"vp\" {\n" NORVO_GLES_SUBPROGRAMS("Bind \"vertex\" Vertex ", NORVO_DEPTH_ONLY_BODY) "      }\n"
                                                                                                        "    }\n"
                                                                                                        "  }\n"
                                                                                                        "}\n";

// Eight taps around each pixel, weighted by how close their stored depth is to the centre's.
#define NORVO_SCREEN_BLUR_BODY                                                                                         \
    "uniform sampler2D _MainTex;\n"                                                                                    \
    "uniform highp vec4 _BlurOffsets0; uniform highp vec4 _BlurOffsets1; uniform highp vec4 _BlurOffsets2;\n"          \
    "uniform highp vec4 _BlurOffsets3; uniform highp vec4 _BlurOffsets4; uniform highp vec4 _BlurOffsets5;\n"          \
    "uniform highp vec4 _BlurOffsets6; uniform highp vec4 _BlurOffsets7;\n" NORVO_SCREEN_QUAD_VERTEX                   \
    "#ifdef FRAGMENT\n"                                                                                                \
    "void main() {\n"                                                                                                  \
    "  highp float sum = texture2D(_MainTex, uv).r;\n"                                                                 \
    "  sum += texture2D(_MainTex, uv + _BlurOffsets0.xy).r + texture2D(_MainTex, uv + _BlurOffsets1.xy).r;\n"          \
    "  sum += texture2D(_MainTex, uv + _BlurOffsets2.xy).r + texture2D(_MainTex, uv + _BlurOffsets3.xy).r;\n"          \
    "  sum += texture2D(_MainTex, uv + _BlurOffsets4.xy).r + texture2D(_MainTex, uv + _BlurOffsets5.xy).r;\n"          \
    "  sum += texture2D(_MainTex, uv + _BlurOffsets6.xy).r + texture2D(_MainTex, uv + _BlurOffsets7.xy).r;\n"          \
    "  gl_FragColor = vec4(sum / 9.0);\n"                                                                              \
    "}\n"                                                                                                              \
    "#endif\n"

// Each pixel becomes the even average of nine samples: the centre and the eight taps at
// _BlurOffsets0 to 7. With three samples at 0.4 and six at 1.0 the result is 7.2 / 9 = 0.8, so a
// hard shadow edge turns into a ramp. The offsets are added to uv, so they are fractions of the
// texture and not pixels, and have to be set for its size; with all of them zero the image comes
// out unchanged. Only red is read, and it is written to all four channels. Adding a tap means
// changing the divisor with it.
const char* const kShadowScreenBlurShaderSource =
    "Shader \"Hidden/Shadow-ScreenBlur\" {\n"
    "  Properties { _MainTex (\"Base\", 2D) = \"white\" {} }\n"
    "  SubShader {\n"
    "    Pass {\n"
    "      ZTest Always Cull Off ZWrite Off Fog { Mode Off }\n"
    "      Program \"vp\" {\n" NORVO_GLES_SUBPROGRAMS(
        "Bind \"vertex\" Vertex Bind \"texcoord\" TexCoord0 SetTexture [_MainTex] 2D ",
        NORVO_SCREEN_BLUR_BODY) "      }\n"
                                "    }\n"
                                "  }\n"
                                "}\n";

// The view-space normal, stereographically projected into red and green, and the eye depth over the
// far plane in blue and alpha at 16 bits; the clear colour (0.5, 0.5, 1, 1) reads as facing the camera
// at the far plane.
#define NORVO_DEPTH_NORMALS_BODY                                                                                       \
    "varying highp vec4 depthNormal;\n"                                                                                \
    "#ifdef VERTEX\n"                                                                                                  \
    "attribute highp vec4 _glesVertex;\n"                                                                              \
    "attribute highp vec3 _glesNormal;\n"                                                                              \
    "uniform highp mat4 glstate_matrix_mvp;\n"                                                                         \
    "uniform highp mat4 glstate_matrix_modelview0;\n"                                                                  \
    "uniform highp vec4 _ProjectionParams;\n"                                                                          \
    "void main() {\n"                                                                                                  \
    "  gl_Position = glstate_matrix_mvp * _glesVertex;\n"                                                              \
    "  depthNormal.xyz = (glstate_matrix_modelview0 * vec4(_glesNormal, 0.0)).xyz;\n"                                  \
    "  depthNormal.w = -(glstate_matrix_modelview0 * _glesVertex).z * _ProjectionParams.w;\n"                          \
    "}\n"                                                                                                              \
    "#endif\n"                                                                                                         \
    "#ifdef FRAGMENT\n"                                                                                                \
    "void main() {\n"                                                                                                  \
    "  highp vec3 n = normalize(depthNormal.xyz);\n"                                                                   \
    "  highp vec2 normal = n.xy / (n.z + 1.0) / 1.7777 * 0.5 + 0.5;\n"                                                 \
    "  highp vec2 depth = fract(vec2(1.0, 255.0) * clamp(depthNormal.w, 0.0, 0.9999));\n"                              \
    "  depth.x -= depth.y / 255.0;\n"                                                                                  \
    "  gl_FragColor = vec4(normal, depth);\n"                                                                          \
    "}\n"                                                                                                              \
    "#endif\n"

// View space looks down negative z, hence the minus sign before the depth is scaled by
// _ProjectionParams.w. A depth of 0.3 gives fract(76.5) = 0.5 in alpha and 0.3 - 0.5/255 = 76/255
// in blue, so blue + alpha/255 gives 0.3 back. The clamp to 0.9999 keeps fract from wrapping a far
// point round to 0. A normal facing the camera stores 0.5, 0.5; one at a right angle along x
// stores 1 / 1.7777 * 0.5 + 0.5, about 0.78. Normals up to about 121 degrees from the view axis
// stay within 0..1. The 0.0 in the normal's w keeps translation out.
const char* const kCameraDepthNormalTextureShaderSource =
    "Shader \"Hidden/Camera-DepthNormalTexture\" {\n"
    "  SubShader {\n"
    "    Tags { \"RenderType\" = \"Opaque\" }\n"
    "    Pass {\n"
    "      Fog { Mode Off } ZWrite On ZTest LEqual\n"
    "      Program \"vp\" {\n" NORVO_GLES_SUBPROGRAMS("Bind \"vertex\" Vertex Bind \"normal\" Normal ",
                                                      NORVO_DEPTH_NORMALS_BODY) "      }\n"
                                                                                "    }\n"
                                                                                "  }\n"
                                                                                "}\n";

// The eight taps of the screen blur, each turned by an angle that varies from pixel to pixel, so the
// blur's pattern shows as fine noise rather than as bands.
#define NORVO_SCREEN_BLUR_ROTATED_BODY                                                                                 \
    "uniform sampler2D _MainTex;\n"                                                                                    \
    "uniform highp vec4 _BlurOffsets0; uniform highp vec4 _BlurOffsets1; uniform highp vec4 _BlurOffsets2;\n"          \
    "uniform highp vec4 _BlurOffsets3; uniform highp vec4 _BlurOffsets4; uniform highp vec4 _BlurOffsets5;\n"          \
    "uniform highp vec4 _BlurOffsets6; uniform highp vec4 _BlurOffsets7;\n" NORVO_SCREEN_QUAD_VERTEX                   \
    "#ifdef FRAGMENT\n"                                                                                                \
    "void main() {\n"                                                                                                  \
    "  highp float angle = fract(sin(dot(gl_FragCoord.xy, vec2(12.9898, 78.233))) * 43758.5453) * 6.2831853;\n"        \
    "  highp mat2 turn = mat2(cos(angle), sin(angle), -sin(angle), cos(angle));\n"                                     \
    "  highp float sum = texture2D(_MainTex, uv).r;\n"                                                                 \
    "  sum += texture2D(_MainTex, uv + turn * _BlurOffsets0.xy).r + texture2D(_MainTex, uv + turn * "                  \
    "_BlurOffsets1.xy).r;\n"                                                                                           \
    "  sum += texture2D(_MainTex, uv + turn * _BlurOffsets2.xy).r + texture2D(_MainTex, uv + turn * "                  \
    "_BlurOffsets3.xy).r;\n"                                                                                           \
    "  sum += texture2D(_MainTex, uv + turn * _BlurOffsets4.xy).r + texture2D(_MainTex, uv + turn * "                  \
    "_BlurOffsets5.xy).r;\n"                                                                                           \
    "  sum += texture2D(_MainTex, uv + turn * _BlurOffsets6.xy).r + texture2D(_MainTex, uv + turn * "                  \
    "_BlurOffsets7.xy).r;\n"                                                                                           \
    "  gl_FragColor = vec4(sum / 9.0);\n"                                                                              \
    "}\n"                                                                                                              \
    "#endif\n"

// The angle comes from a hash of the pixel position alone, so the noise stays still from frame to
// frame. fract brings the hash to 0..1 and 6.2831853 spreads it over a full turn. One matrix turns
// all eight offsets, so the taps keep their arrangement, and the centre sample is not moved. GLSL
// fills mat2 by columns, so a quarter turn takes the offset (0.01, 0) to (0, 0.01). The hash needs
// highp: it keeps only the fraction of a large product, which lower precision would lose. The
// bindings, render states, offsets and divisor of 9 match the unrotated blur, so the two can be
// exchanged.
const char* const kShadowScreenBlurRotatedShaderSource =
    "Shader \"Hidden/Shadow-ScreenBlurRotated\" {\n"
    "  Properties { _MainTex (\"Base\", 2D) = \"white\" {} }\n"
    "  SubShader {\n"
    "    Pass {\n"
    "      ZTest Always Cull Off ZWrite Off Fog { Mode Off }\n"
    "      Program \"vp\" {\n" NORVO_GLES_SUBPROGRAMS(
        "Bind \"vertex\" Vertex Bind \"texcoord\" TexCoord0 SetTexture [_MainTex] 2D ",
        NORVO_SCREEN_BLUR_ROTATED_BODY) "      }\n"
                                        "    }\n"
                                        "  }\n"
                                        "}\n";
