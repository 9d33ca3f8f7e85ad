/*
 * Builds the shader sources of the sample terrain, its trees and its grass by joining string
 * literals at compile time, and lists them by name in kSampleTerrainShaders. The bodies that read
 * shadows are macros with five parameters, which NORVO_SHADOW_VARIANTS expands once for each
 * shadow mode and renderer; the other bodies are finished text that NORVO_TREE_PROGRAM wraps
 * twice. In the shadowed bodies the vertex stage keeps ambient light and sunlight apart, so that
 * the fragment stage can dim the sun alone. The shaders find each other by name: a name in a
 * Dependency line must be spelled as in that shader's own first line and in the table.
 */
#include "tools/Player/SampleTerrainShaders.h"

namespace
{
// The two dialects a shadow-reading body is written in: GLSL ES 1.00 for both renderers, except where the
// map is compared by the hardware, which ES 1.00 does through GL_EXT_shadow_samplers (refused by ES 3
// contexts) and ES 3.00 has built in.
#define NORVO_TS(dialect, what) NORVO_TS_##dialect##_##what
// Each piece of dialect text exists once for ES2 and once for ES3 under the same ending, because
// NORVO_TS pastes the two words into one macro name. A new piece needs both definitions: with one
// missing, the pasted name stays a bare identifier in the middle of the string and the file does
// not compile.
#define NORVO_TS_ES2_PREAMBLE ""
// GLSL wants the version directive before everything but blanks and comments, so a body puts its
// preamble first. ES 3.00 has no texture2D; the define turns the bodies' texture2D calls into
// texture calls, so that one body serves both dialects.
#define NORVO_TS_ES3_PREAMBLE "#version 300 es\n#define texture2D texture\n"
// An extension directive has to stand before the first declaration, which is why this too travels
// in the preamble. With "require", a driver that lacks the extension refuses the text at this
// line, before shadow2DEXT or sampler2DShadow is met.
#define NORVO_TS_ES2_NATIVE_PREAMBLE "#extension GL_EXT_shadow_samplers : require\n"
// The name is looked up where it is used, so the native variant follows a change to the ES3
// preamble, its version line and its texture2D define included.
#define NORVO_TS_ES3_NATIVE_PREAMBLE NORVO_TS_ES3_PREAMBLE
// The blank at the end counts here and in the qualifiers below: the literals are joined without a
// gap, and "attribute" directly before "highp" would become one unknown word.
#define NORVO_TS_ES2_ATTRIBUTE "attribute "
// ES 3.00 dropped the word attribute; a vertex input is an "in". The bodies use this piece only
// inside their VERTEX half, where "in" has that meaning.
#define NORVO_TS_ES3_ATTRIBUTE "in "
// ES 1.00 writes varying in both stages, so this and the matching IN piece are the same word. They
// are still two pieces because ES 3.00 tells the two sides apart.
#define NORVO_TS_ES2_OUT "varying "
// For the vertex half, which writes the interpolated values. Swapping it with the IN piece would
// declare them as vertex attributes, and the assignments in main would not compile.
#define NORVO_TS_ES3_OUT "out "
// For the fragment half. The bodies pass it to the same VARYINGS macro as the OUT piece, so both
// stages get the same names, types and order.
#define NORVO_TS_ES2_IN "varying "
// The same word as the ES3 attribute piece with another meaning: in a fragment shader an "in" is
// the interpolated value that the vertex stage put out under that name.
#define NORVO_TS_ES3_IN "in "
#define NORVO_TS_ES2_FRAGMENT_OUTPUT ""
// ES 3.00 has no gl_FragColor, and names beginning with gl_ are reserved, so the shader declares
// an output of its own. The precision is written out because fragment floats have no default one
// in GLSL ES. The declaration belongs to the fragment half only, after its inputs and before main.
#define NORVO_TS_ES3_FRAGMENT_OUTPUT "out mediump vec4 _glesFragColor;\n"
// Built into ES 1.00 fragment shaders, so it is assigned without being declared.
#define NORVO_TS_ES2_COLOR "gl_FragColor"
// Must be spelled as in the ES3 FRAGMENT_OUTPUT piece, which declares it.
#define NORVO_TS_ES3_COLOR "_glesFragColor"
// The extension's lookup takes the sampler and a vec3 whose z is the depth to compare, and returns
// a single float, so its result goes into mix as it stands, with no component picked.
#define NORVO_TS_ES2_COMPARE "shadow2DEXT"
// Overloaded on the sampler's type: given a sampler2DShadow and a vec3, it compares and returns
// one float just as shadow2DEXT does, which lets NORVO_NATIVE_ATTEN share its text between the
// dialects.
#define NORVO_TS_ES3_COMPARE "texture"

// What a pixel keeps of the sun: `atten` is 1 in the light and _LightShadowData.x in a shadow, read from the
// light's depth map at the pixel's light-space position (compared by hand, or by the hardware), or from the
// screen-space texture the collector filled. One sub-program per variant, for each renderer.
#define NORVO_SHADOW_UNIFORMS                                                                                          \
    "uniform highp mat4 _World2Shadow;\n"                                                                              \
    "uniform highp vec4 _LightShadowData;\n"
// The ground casts into the map it reads: a pixel's own depth, a little nearer the sun, is not its own shadow.
#define NORVO_SHADOW_BIAS "0.003"
// Takes a world-space position as a string with the expression for it. The brackets make the
// shader transform the position first and then apply _World2Shadow, two matrix-by-vector products;
// without them "_World2Shadow * _Object2World * _glesVertex" would multiply the two matrices for
// every vertex.
#define NORVO_SHADOW_FROM_LIGHT(world) "  shadowCoord = _World2Shadow * (" world ");\n"
// Copies the clip-space position, so it has to come after gl_Position is written; the bodies place
// the coordinate step right behind the text that does this. The world argument is accepted and
// dropped so that both coordinate macros can be called alike. The SHADOWS_OFF variants use it too,
// which keeps shadowCoord written though no attenuation reads it.
#define NORVO_SHADOW_FROM_SCREEN(world) "  shadowCoord = gl_Position;\n"
// Highp matters for the depth comparison: an unqualified sampler2D is lowp in GLSL ES, which
// promises steps of only 1/256, about 0.004, and that is coarser than the bias of 0.003. The
// SHADOWS_SCREEN variants share this declaration, though they read a ready attenuation through it.
#define NORVO_DEPTH_SAMPLER "uniform highp sampler2D _ShadowMapTexture;\n"
// ES 3.00 gives sampler2DShadow no default precision, so the qualifier cannot be left out there.
// Lowp is enough because the lookup returns the outcome of the comparison, between 0 and 1, and
// not the depth itself.
#define NORVO_NATIVE_SAMPLER "uniform lowp sampler2DShadow _ShadowMapTexture;\n"
// Relies on atten being 1.0 beforehand and only lowers it. With a pixel depth sc.z of 0.500 the
// limit is 0.497: a stored depth of 0.450 is nearer the sun and gives the shadow value, while
// 0.498 is within the bias and leaves the pixel lit. The position is used as a texture coordinate
// directly, so _World2Shadow must already map the lit region to 0..1.
#define NORVO_DEPTH_ATTEN(d)                                                                                           \
    "  highp vec3 sc = shadowCoord.xyz / shadowCoord.w;\n"                                                             \
    "  if (texture2D(_ShadowMapTexture, sc.xy).r < sc.z - " NORVO_SHADOW_BIAS ") atten = _LightShadowData.x;\n"
// The lookup's result is taken as 1 for light and 0 for shadow, and mix spreads it between
// _LightShadowData.x and 1. With _LightShadowData.x at 0.3, a result of 0 gives 0.3, 1 gives 1,
// and 0.5, as a filtered edge can return, gives 0.65. The bias is subtracted from the reference
// depth here, since the stored depth is never seen by the shader.
#define NORVO_NATIVE_ATTEN(d)                                                                                          \
    "  highp vec3 sc = shadowCoord.xyz / shadowCoord.w;\n"                                                             \
    "  atten = mix(_LightShadowData.x, 1.0, " NORVO_TS(                                                                \
        d, COMPARE) "(_ShadowMapTexture, vec3(sc.xy, sc.z - " NORVO_SHADOW_BIAS ")));\n"
// Dividing by w gives -1..1 across the screen, and the scale and offset bring that to 0..1: -1
// becomes 0, 0 becomes 0.5 and 1 becomes 1. The division is done per pixel because its result does
// not vary linearly over a triangle in perspective. Neither bias nor _LightShadowData appears, as
// the red channel is used as the finished attenuation.
#define NORVO_SCREEN_ATTEN(d)                                                                                          \
    "  atten = texture2D(_ShadowMapTexture, (shadowCoord.xy / shadowCoord.w) * 0.5 + 0.5).r;\n"
// For SHADOWS_OFF, whose sub-programs bind and declare no shadow map, so no lookup may be written
// here. It takes the dialect only because the bodies call whichever attenuation macro they are
// given with that one argument.
#define NORVO_NO_ATTEN(d) ""
// The head, with keywords, binds and textures, stands outside the quoted program, and the GLSL
// text stands inside it. The text must therefore hold no double quote, which would end the program
// early. The newline after the prefix lets the text start on a line of its own, as the
// preprocessor directives that may open it require.
#define NORVO_SHADOW_SUBPROGRAM(head, prefix, text) "        SubProgram { " head "\"" prefix "\n" text "\" }\n"
// Added to the head of just those variants that declare _ShadowMapTexture, with the name spelled
// as in the two sampler declarations. The blank at the end parts it from the quote or bind that
// follows.
#define NORVO_SHADOW_MAP_BIND "SetTexture [_ShadowMapTexture] 2D "
// body(dialect, preamble, sampler, coordinate, attenuation) for each variant.
#define NORVO_SHADOW_VARIANTS(binds, body)                                                                             \
    NORVO_SHADOW_SUBPROGRAM("Keywords { \"SHADOWS_OFF\" } " binds, "!!GLES",                                           \
                            body(ES2, "", "", NORVO_SHADOW_FROM_SCREEN, NORVO_NO_ATTEN))                               \
    NORVO_SHADOW_SUBPROGRAM("Keywords { \"SHADOWS_OFF\" } " binds, "!!GLES3",                                          \
                            body(ES2, "", "", NORVO_SHADOW_FROM_SCREEN, NORVO_NO_ATTEN))                               \
    NORVO_SHADOW_SUBPROGRAM("Keywords { \"SHADOWS_DEPTH\" } " binds NORVO_SHADOW_MAP_BIND, "!!GLES",                   \
                            body(ES2, "", NORVO_DEPTH_SAMPLER, NORVO_SHADOW_FROM_LIGHT, NORVO_DEPTH_ATTEN))            \
    NORVO_SHADOW_SUBPROGRAM("Keywords { \"SHADOWS_DEPTH\" } " binds NORVO_SHADOW_MAP_BIND, "!!GLES3",                  \
                            body(ES2, "", NORVO_DEPTH_SAMPLER, NORVO_SHADOW_FROM_LIGHT, NORVO_DEPTH_ATTEN))            \
    NORVO_SHADOW_SUBPROGRAM(                                                                                           \
        "Keywords { \"SHADOWS_DEPTH\" \"SHADOWS_NATIVE\" } " binds NORVO_SHADOW_MAP_BIND, "!!GLES",                    \
        body(ES2, NORVO_TS_ES2_NATIVE_PREAMBLE, NORVO_NATIVE_SAMPLER, NORVO_SHADOW_FROM_LIGHT, NORVO_NATIVE_ATTEN))    \
    NORVO_SHADOW_SUBPROGRAM(                                                                                           \
        "Keywords { \"SHADOWS_DEPTH\" \"SHADOWS_NATIVE\" } " binds NORVO_SHADOW_MAP_BIND, "!!GLES3",                   \
        body(ES3, NORVO_TS_ES3_NATIVE_PREAMBLE, NORVO_NATIVE_SAMPLER, NORVO_SHADOW_FROM_LIGHT, NORVO_NATIVE_ATTEN))    \
    NORVO_SHADOW_SUBPROGRAM("Keywords { \"SHADOWS_SCREEN\" } " binds NORVO_SHADOW_MAP_BIND, "!!GLES",                  \
                            body(ES2, "", NORVO_DEPTH_SAMPLER, NORVO_SHADOW_FROM_SCREEN, NORVO_SCREEN_ATTEN))          \
    NORVO_SHADOW_SUBPROGRAM("Keywords { \"SHADOWS_SCREEN\" } " binds NORVO_SHADOW_MAP_BIND, "!!GLES3",                 \
                            body(ES2, "", NORVO_DEPTH_SAMPLER, NORVO_SHADOW_FROM_SCREEN, NORVO_SCREEN_ATTEN))

// The ambient colour and the pass's directional light, per vertex; the light is what a shadow takes away.
#define NORVO_TERRAIN_LIGHT_UNIFORMS                                                                                   \
    "uniform highp mat4 glstate_matrix_mvp;\n"                                                                         \
    "uniform highp mat4 _Object2World;\n"                                                                              \
    "uniform highp vec4 _WorldSpaceLightPos0;\n"                                                                       \
    "uniform highp vec4 _LightColor0;\n"                                                                               \
    "uniform highp vec4 glstate_lightmodel_ambient;\n"
// Statements for the start of a vertex main: they need _glesVertex, _glesNormal, the uniforms
// above and the varyings lit and sun, and they take the name n. The max keeps a face turned from
// the sun at zero, where a negative dot product would take light away. Both parts are doubled: an
// ambient of 0.2 gives 0.4, and a light of 0.5 at a dot product of 0.8 gives 0.5 * 0.8 * 2 = 0.8.
#define NORVO_TERRAIN_LIGHT                                                                                            \
    "  gl_Position = glstate_matrix_mvp * _glesVertex;\n"                                                              \
    "  highp vec3 n = normalize(mat3(_Object2World) * _glesNormal);\n"                                                 \
    "  lit = glstate_lightmodel_ambient.rgb * 2.0;\n"                                                                  \
    "  sun = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz)) * 2.0;\n"

// Four layers, each tiled by its own scale and offset, weighted by the alphamap's four channels.
#define NORVO_SPLAT_VARYINGS(q)                                                                                        \
    q "highp vec2 control;\n" q "highp vec4 uv01;\n" q "highp vec4 uv23;\n" q "highp vec3 lit;\n" q                    \
      "highp vec3 sun;\n" q "highp vec4 shadowCoord;\n"
// Holds both stages in one text, parted by the VERTEX and FRAGMENT symbols. Two tilings share a
// vec4, which keeps the varyings at six. With _Splat1_ST at (40, 40, 0.5, 0), a terrain coordinate
// of (0.5, 0.25) gives uv01.zw = (20.5, 10). The alphamap is read at the untiled coordinate. Its
// weights are used as they are, not divided by their sum: a pixel whose four weights are all 0
// comes out black, which is what lets the add pass leave it unchanged.
#define NORVO_SPLAT_BODY(d, preamble, sampler, coordinate, attenuation)                                                  \
    preamble NORVO_SHADOW_UNIFORMS "#ifdef VERTEX\n" NORVO_SPLAT_VARYINGS(NORVO_TS(d, OUT))                              \
        NORVO_TS(d, ATTRIBUTE) "highp vec4 _glesVertex;\n" NORVO_TS(                                                     \
            d,                                                                                                           \
            ATTRIBUTE) "highp vec3 _glesNormal;\n" NORVO_TS(d,                                                           \
                                                            ATTRIBUTE) "highp vec4 "                                     \
                                                                       "_glesMultiTexCoord0;"                            \
                                                                       "\n" NORVO_TERRAIN_LIGHT_UNIFORMS                 \
                                                                       "uniform highp vec4 _Splat0_ST;\n"                \
                                                                       "uniform highp vec4 _Splat1_ST;\n"                \
                                                                       "uniform highp vec4 _Splat2_ST;\n"                \
                                                                       "uniform highp vec4 _Splat3_ST;\n"                \
                                                                       "void main() {\n" NORVO_TERRAIN_LIGHT coordinate( \
                                                                           "_Object2World * "                            \
                                                                           "_glesVertex") "  highp "                     \
                                                                                          "vec2 uv = "                   \
                                                                                          "_glesMultiTe"                 \
                                                                                          "xCoord0.xy;"                  \
                                                                                          "\n"                           \
                                                                                          "  control = "                 \
                                                                                          "uv;\n"                        \
                                                                                          "  uv01 = "                    \
                                                                                          "vec4(uv * "                   \
                                                                                          "_Splat0_ST."                  \
                                                                                          "xy + "                        \
                                                                                          "_Splat0_ST."                  \
                                                                                          "zw, uv * "                    \
                                                                                          "_Splat1_ST."                  \
                                                                                          "xy + "                        \
                                                                                          "_Splat1_ST."                  \
                                                                                          "zw);\n"                       \
                                                                                          "  uv23 = "                    \
                                                                                          "vec4(uv * "                   \
                                                                                          "_Splat2_ST."                  \
                                                                                          "xy + "                        \
                                                                                          "_Splat2_ST."                  \
                                                                                          "zw, uv * "                    \
                                                                                          "_Splat3_ST."                  \
                                                                                          "xy + "                        \
                                                                                          "_Splat3_ST."                  \
                                                                                          "zw);\n"                       \
                                                                                          "}\n"                          \
                                                                                          "#endif\n"                     \
                                                                                          "#ifdef "                      \
                                                                                          "FRAGMENT"                     \
                                                                                          "\n" NORVO_SPLAT_VARYINGS(     \
                                                                                              NORVO_TS(d, IN))           \
                                                                                              NORVO_TS(                  \
                                                                                                  d, FRAGMENT_OUTPUT)    \
                                                                                                  sampler                \
        "uniform sampler2D _Control;\n"                                                                                  \
        "uniform sampler2D _Splat0;\n"                                                                                   \
        "uniform sampler2D _Splat1;\n"                                                                                   \
        "uniform sampler2D _Splat2;\n"                                                                                   \
        "uniform sampler2D _Splat3;\n"                                                                                   \
        "void main() {\n"                                                                                                \
        "  highp float atten = 1.0;\n" attenuation(                                                                      \
            d) "  highp vec4 w = texture2D(_Control, control);\n"                                                        \
               "  highp vec3 c = w.r * texture2D(_Splat0, uv01.xy).rgb + w.g * texture2D(_Splat1, "                      \
               "uv01.zw).rgb;\n"                                                                                         \
               "  c += w.b * texture2D(_Splat2, uv23.xy).rgb + w.a * texture2D(_Splat3, uv23.zw).rgb;\n"                 \
               "  " NORVO_TS(d, COLOR) " = vec4(c * (lit + sun * atten), 0.0);\n"                                        \
                                       "}\n"                                                                             \
                                       "#endif\n"

// The qualifier q is repeated because each declaration needs its own. Both stages expand this one
// list, so a varying added here reaches both; a type that differed between the stages would fail
// to link.
#define NORVO_BASE_MAP_VARYINGS(q)                                                                                     \
    q "highp vec2 uv;\n" q "highp vec3 lit;\n" q "highp vec3 sun;\n" q "highp vec4 shadowCoord;\n"
// Has the same five parameters in the same order as the splat body, because NORVO_SHADOW_VARIANTS
// calls either one blindly. It samples one ready-blended texture in place of an alphamap and four
// layers, and shares the light text with the splat body, so that near and far ground get the same
// brightness. For a texel of 0.5 with lit 0.4, sun 0.8 and atten 0.5, the pixel is 0.5 * (0.4 +
// 0.8 * 0.5) = 0.4.
#define NORVO_BASE_MAP_BODY(d, preamble, sampler, coordinate, attenuation)                                               \
    preamble NORVO_SHADOW_UNIFORMS "#ifdef VERTEX\n" NORVO_BASE_MAP_VARYINGS(NORVO_TS(d, OUT))                           \
        NORVO_TS(d, ATTRIBUTE) "highp vec4 _glesVertex;\n" NORVO_TS(                                                     \
            d,                                                                                                           \
            ATTRIBUTE) "highp vec3 _glesNormal;\n" NORVO_TS(d,                                                           \
                                                            ATTRIBUTE) "highp vec4 "                                     \
                                                                       "_glesMultiTexCoord0;"                            \
                                                                       "\n" NORVO_TERRAIN_LIGHT_UNIFORMS                 \
                                                                       "uniform highp vec4 _MainTex_ST;\n"               \
                                                                       "void main() {\n" NORVO_TERRAIN_LIGHT coordinate( \
                                                                           "_Object2World * "                            \
                                                                           "_glesVertex") "  uv = "                      \
                                                                                          "_glesMultiTe"                 \
                                                                                          "xCoord0.xy "                  \
                                                                                          "* "                           \
                                                                                          "_MainTex_ST."                 \
                                                                                          "xy + "                        \
                                                                                          "_MainTex_ST."                 \
                                                                                          "zw;\n"                        \
                                                                                          "}\n"                          \
                                                                                          "#endif\n"                     \
                                                                                          "#ifdef "                      \
                                                                                          "FRAGMENT"                     \
                                                                                          "\n" NORVO_BASE_MAP_VARYINGS(  \
                                                                                              NORVO_TS(d, IN))           \
                                                                                              NORVO_TS(                  \
                                                                                                  d, FRAGMENT_OUTPUT)    \
                                                                                                  sampler                \
        "uniform sampler2D _MainTex;\n"                                                                                  \
        "void main() {\n"                                                                                                \
        "  highp float atten = 1.0;\n" attenuation(d) "  " NORVO_TS(                                                     \
            d, COLOR) " = vec4(texture2D(_MainTex, uv).rgb * (lit + sun * atten), 0.0);\n"                               \
                      "}\n"                                                                                              \
                      "#endif\n"

// Feeds the attributes _glesVertex, _glesNormal and _glesMultiTexCoord0. Further binds and
// SetTexture lines are joined straight on, so the blank at the end has to stay. The tree mesh and
// tree picture passes take the same binds, though their bodies declare no texture coordinate.
#define NORVO_TERRAIN_BINDS "Bind \"vertex\" Vertex Bind \"normal\" Normal Bind \"texcoord\" TexCoord0 "
// The names have to agree with the samplers in NORVO_SPLAT_BODY and with the entries in
// NORVO_SPLAT_PROPERTIES. The shadow map is not listed, because NORVO_SHADOW_VARIANTS adds it
// where a variant reads it.
#define NORVO_SPLAT_TEXTURES                                                                                           \
    "SetTexture [_Control] 2D SetTexture [_Splat0] 2D SetTexture [_Splat1] 2D SetTexture [_Splat2] 2D "                \
    "SetTexture [_Splat3] 2D "
// The body is passed as the bare name of a function-like macro. The preprocessor leaves such a
// name alone until NORVO_SHADOW_VARIANTS sets an argument list behind it, and so the one name
// unfolds into eight different programs. A finished string would not work here.
#define NORVO_TERRAIN_PROGRAM(textures, body)                                                                          \
    "      Program \"vp\" {\n" NORVO_SHADOW_VARIANTS(NORVO_TERRAIN_BINDS textures, body) "      }\n"

// Shared by the first and the add pass, so both offer the same property names to whatever fills
// them. The control map's default of red goes to w.r, the weight of layer 0. A layer left at its
// white default shows only as far as its channel has weight: at a weight of 0 it adds 0.
#define NORVO_SPLAT_PROPERTIES                                                                                         \
    "  Properties {\n"                                                                                                 \
    "    _Control (\"Control (RGBA)\", 2D) = \"red\" {}\n"                                                             \
    "    _Splat0 (\"Layer 0 (R)\", 2D) = \"white\" {}\n"                                                               \
    "    _Splat1 (\"Layer 1 (G)\", 2D) = \"white\" {}\n"                                                               \
    "    _Splat2 (\"Layer 2 (B)\", 2D) = \"white\" {}\n"                                                               \
    "    _Splat3 (\"Layer 3 (A)\", 2D) = \"white\" {}\n"                                                               \
    "    _MainTex (\"BaseMap (RGB)\", 2D) = \"white\" {}\n"                                                            \
    "  }\n"

// Draws the ground itself: the pass has no Blend line, so it writes over what is there, and its
// queue of Geometry-100 comes one step before the add pass's Geometry-99. The two dependencies
// name the shader for further layers and the one for the base map. SplatCount states the four
// layers that the body blends; a body with another number of layers needs another value.
const char* const kFirstPassSource =
    "Shader \"Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass\" {\n" NORVO_SPLAT_PROPERTIES "  SubShader {\n"
    "    Tags { \"SplatCount\" = \"4\" \"Queue\" = \"Geometry-100\" \"RenderType\" = \"Opaque\" }\n"
    "    Pass {\n"
    "      Tags { \"LightMode\" = \"ForwardBase\" }\n" NORVO_TERRAIN_PROGRAM(
        NORVO_SPLAT_TEXTURES,
        NORVO_SPLAT_BODY) "    }\n"
                          "  }\n"
                          "  Dependency \"AddPassShader\" = \"Hidden/TerrainEngine/Splatmap/Lightmap-AddPass\"\n"
                          "  Dependency \"BaseMapShader\" = \"Hidden/TerrainEngine/Splatmap/Lightmap-BaseMap\"\n"
                          "  Fallback \"Diffuse\"\n"
                          "}\n";

// Layers four to seven and on, added over what the earlier passes drew.
const char* const kAddPassSource =
    "Shader \"Hidden/TerrainEngine/Splatmap/Lightmap-AddPass\" {\n" NORVO_SPLAT_PROPERTIES "  SubShader {\n"
    "    Tags { \"SplatCount\" = \"4\" \"Queue\" = \"Geometry-99\" \"IgnoreProjector\" = \"True\" \"RenderType\" = "
    "\"Opaque\" }\n"
    "    Pass {\n"
    "      Tags { \"LightMode\" = \"ForwardBase\" }\n"
    "      ZWrite Off ZTest LEqual Blend One One\n" NORVO_TERRAIN_PROGRAM(NORVO_SPLAT_TEXTURES,
                                                                          NORVO_SPLAT_BODY) "    }\n"
                                                                                            "  }\n"
                                                                                            "  Fallback Off\n"
                                                                                            "}\n";

// Reached through the BaseMapShader dependency of the first pass, so renaming it means changing
// that line and the table as well. Only _MainTex is declared and bound, matching the one sampler
// of its body, and there is no SplatCount tag because no layers are blended here.
const char* const kBaseMapSource = "Shader \"Hidden/TerrainEngine/Splatmap/Lightmap-BaseMap\" {\n"
                                   "  Properties { _MainTex (\"BaseMap (RGB)\", 2D) = \"white\" {} }\n"
                                   "  SubShader {\n"
                                   "    Tags { \"RenderType\" = \"Opaque\" }\n"
                                   "    Pass {\n"
                                   "      Tags { \"LightMode\" = \"ForwardBase\" }\n" NORVO_TERRAIN_PROGRAM(
                                       "SetTexture [_MainTex] 2D ", NORVO_BASE_MAP_BODY) "    }\n"
                                                                                         "  }\n"
                                                                                         "  Fallback \"Diffuse\"\n"
                                                                                         "}\n";

// Trees: the mesh shader bends, scales and squashes each tree as the tree renderer's values say; its
// picture shader draws the prototype into the billboard texture; far trees are quads of that texture
// turned to the camera, their corners in the second texture coordinates.
#define NORVO_TREE_BINDS NORVO_TERRAIN_BINDS "Bind \"texcoord1\" TexCoord1 Bind \"color\" Color "
// For bodies that read no shadows: there are no keywords, just one sub-program for each renderer.
// Unlike in NORVO_TERRAIN_PROGRAM, the body is a finished string and goes into both unchanged. It
// has to be ES 1.00 text without a version line, which ES 3 contexts compile as well.
#define NORVO_TREE_PROGRAM(binds, textures, body)                                                                      \
    "      Program \"vp\" {\n"                                                                                         \
    "        SubProgram { " binds textures "\"!!GLES\n" body "\" }\n"                                                  \
    "        SubProgram { " binds textures "\"!!GLES3\n" body "\" }\n"                                                 \
    "      }\n"

// The tree as the tree renderer places it: bent, scaled and squashed, in the renderer's object space.
#define NORVO_TREE_PLACE                                                                                               \
    "  highp vec3 p = (_TerrainEngineBendTree * vec4(_glesVertex.xyz * _Scale.xyz, 0.0)).xyz;\n"                       \
    "  highp vec3 s = _SquashPlaneNormal.xyz;\n"                                                                       \
    "  p -= s * dot(p, s) * (1.0 - _SquashAmount);\n"                                                                  \
    "  gl_Position = glstate_matrix_mvp * vec4(p, 1.0);\n"
// Kept apart from NORVO_TREE_PLACE because uniforms are declared outside main. glstate_matrix_mvp
// is also needed but not declared here, since the light uniforms of the mesh body already declare
// it. The squash moves a point along the plane's normal, which must have unit length: with the
// normal (0, 0, 1) and an amount of 0.25, z = 4 becomes 4 - 4 * 0.75 = 1. An amount of 1 changes
// nothing and 0 flattens the tree onto the plane.
#define NORVO_TREE_PLACE_UNIFORMS                                                                                      \
    "uniform highp mat4 _TerrainEngineBendTree;\n"                                                                     \
    "uniform highp vec4 _Scale;\n"                                                                                     \
    "uniform highp vec4 _SquashPlaneNormal;\n"                                                                         \
    "uniform highp float _SquashAmount;\n"

// No texture coordinate is passed: the tree is coloured by _Color alone, which the vertex stage
// has already multiplied into lit and sun.
#define NORVO_TREE_MESH_VARYINGS(q) q "highp vec3 lit;\n" q "highp vec3 sun;\n" q "highp vec4 shadowCoord;\n"
// Writes out the light formula again in place of NORVO_TERRAIN_LIGHT, because that text sets
// gl_Position from the unplaced vertex. The coordinate step follows NORVO_TREE_PLACE, which makes
// both p and gl_Position, so the shadow is looked up where the bent and squashed tree stands. With
// _Color 0.5, ambient 0.2, light 0.8 and a dot product of 0.5, lit is 0.2 and sun 0.4; an atten of
// 0.25 then gives 0.2 + 0.1 = 0.3. The normal is not bent along with the tree.
#define NORVO_TREE_MESH_BODY(d, preamble, sampler, coordinate, attenuation)                                            \
    preamble NORVO_SHADOW_UNIFORMS "#ifdef VERTEX\n" NORVO_TREE_MESH_VARYINGS(NORVO_TS(d, OUT))                        \
        NORVO_TS(d, ATTRIBUTE) "highp vec4 _glesVertex;\n" NORVO_TS(                                                   \
            d, ATTRIBUTE) "highp vec3 _glesNormal;\n" NORVO_TERRAIN_LIGHT_UNIFORMS NORVO_TREE_PLACE_UNIFORMS           \
                          "uniform highp vec4 _Color;\n"                                                               \
                          "void main() {\n" NORVO_TREE_PLACE coordinate(                                               \
                              "_Object2World * vec4(p, 1.0)") "  highp vec3 n = normalize(mat3(_Object2World) * "      \
                                                              "_glesNormal);\n"                                        \
                                                              "  lit = _Color.rgb * glstate_lightmodel_ambient.rgb * " \
                                                              "2.0;\n"                                                 \
                                                              "  sun = _Color.rgb * _LightColor0.rgb * max(0.0, "      \
                                                              "dot(n, _WorldSpaceLightPos0.xyz)) * 2.0;\n"             \
                                                              "}\n"                                                    \
                                                              "#endif\n"                                               \
                                                              "#ifdef FRAGMENT\n" NORVO_TREE_MESH_VARYINGS(NORVO_TS(   \
                                                                  d, IN)) NORVO_TS(d, FRAGMENT_OUTPUT) sampler         \
        "void main() {\n"                                                                                              \
        "  highp float atten = 1.0;\n" attenuation(d) "  " NORVO_TS(d, COLOR) " = vec4(lit + sun * atten, 1.0);\n"     \
                                                                              "}\n"                                    \
                                                                              "#endif\n"

// The tree's depth in the sun's map, placed as it is drawn.
#define NORVO_TREE_CASTER_BODY                                                                                         \
    "#ifdef VERTEX\n"                                                                                                  \
    "attribute highp vec4 _glesVertex;\n"                                                                              \
    "uniform highp mat4 glstate_matrix_mvp;\n" NORVO_TREE_PLACE_UNIFORMS "void main() {\n" NORVO_TREE_PLACE "}\n"      \
    "#endif\n"                                                                                                         \
    "#ifdef FRAGMENT\n"                                                                                                \
    "void main() { gl_FragColor = vec4(1.0); }\n"                                                                      \
    "#endif\n"

// Shades by the height of the object-space normal and reads no scene light, so the picture does
// not depend on where the sun stands when it is drawn. The factor is 0.75 + 0.35 = 1.10 for a
// normal pointing up, 0.75 for a level one and 0.40 for one pointing down. The alpha of 1 marks
// the tree's pixels for the billboard shader, which discards texels below 0.5, so the picture's
// background has to stay below that.
#define NORVO_TREE_PICTURE_BODY                                                                                        \
    "varying highp vec3 lit;\n"                                                                                        \
    "#ifdef VERTEX\n"                                                                                                  \
    "attribute highp vec4 _glesVertex;\n"                                                                              \
    "attribute highp vec3 _glesNormal;\n"                                                                              \
    "uniform highp mat4 glstate_matrix_mvp;\n"                                                                         \
    "uniform highp vec4 _Color;\n"                                                                                     \
    "void main() {\n"                                                                                                  \
    "  gl_Position = glstate_matrix_mvp * _glesVertex;\n"                                                              \
    "  lit = _Color.rgb * (0.75 + 0.35 * normalize(_glesNormal).y);\n"                                                 \
    "}\n"                                                                                                              \
    "#endif\n"                                                                                                         \
    "#ifdef FRAGMENT\n"                                                                                                \
    "void main() { gl_FragColor = vec4(lit, 1.0); }\n"                                                                 \
    "#endif\n"

// Opens the quad in the vertex stage: with the vertex at (10, 0, 3), a corner of (-2, 5), right
// (1, 0, 0) and up (0, 1, 0), the point is (8, 5, 3). The first coordinate's y serves only by its
// sign: anything above 0 takes the picture's top edge at 1, and 0 or less takes the bottom at 0.
// Texels are either discarded or written opaque, so the quads need no blending or sorting. The
// vertex colour multiplies the picture and can carry the light that it lacks.
#define NORVO_BILLBOARD_TREE_BODY                                                                                      \
    "varying highp vec2 uv;\n"                                                                                         \
    "varying lowp vec4 tint;\n"                                                                                        \
    "#ifdef VERTEX\n"                                                                                                  \
    "attribute highp vec4 _glesVertex;\n"                                                                              \
    "attribute lowp vec4 _glesColor;\n"                                                                                \
    "attribute highp vec4 _glesMultiTexCoord0;\n"                                                                      \
    "attribute highp vec4 _glesMultiTexCoord1;\n"                                                                      \
    "uniform highp mat4 glstate_matrix_mvp;\n"                                                                         \
    "uniform highp vec4 _TreeBillboardCameraRight;\n"                                                                  \
    "uniform highp vec4 _TreeBillboardCameraUp;\n"                                                                     \
    "void main() {\n"                                                                                                  \
    "  highp vec3 p = _glesVertex.xyz + _TreeBillboardCameraRight.xyz * _glesMultiTexCoord1.x + "                      \
    "_TreeBillboardCameraUp.xyz * _glesMultiTexCoord1.y;\n"                                                            \
    "  gl_Position = glstate_matrix_mvp * vec4(p, 1.0);\n"                                                             \
    "  uv = vec2(_glesMultiTexCoord0.x, _glesMultiTexCoord0.y > 0.0 ? 1.0 : 0.0);\n"                                   \
    "  tint = _glesColor;\n"                                                                                           \
    "}\n"                                                                                                              \
    "#endif\n"                                                                                                         \
    "#ifdef FRAGMENT\n"                                                                                                \
    "uniform sampler2D _MainTex;\n"                                                                                    \
    "void main() {\n"                                                                                                  \
    "  lowp vec4 c = texture2D(_MainTex, uv);\n"                                                                       \
    "  if (c.a < 0.5) discard;\n"                                                                                      \
    "  gl_FragColor = vec4(c.rgb * tint.rgb, 1.0);\n"                                                                  \
    "}\n"                                                                                                              \
    "#endif\n"

// Named by the BillboardShader dependency of the tree shader below. It declares the same _Color
// property as that shader, so a tree's colour can apply to its picture too. The pass has no
// LightMode tag and binds no textures.
const char* const kTreePictureSource =
    "Shader \"Hidden/TerrainEngine/Sample/TreePicture\" {\n"
    "  Properties { _Color (\"Colour\", Color) = (1, 1, 1, 1) }\n"
    "  SubShader {\n"
    "    Pass {\n" NORVO_TREE_PROGRAM(NORVO_TERRAIN_BINDS, "", NORVO_TREE_PICTURE_BODY) "    }\n"
                                                                                        "  }\n"
                                                                                        "}\n";

// The first pass draws the tree with the shadow variants; the second writes its depth for the sun
// and binds positions only. Both place the vertex through NORVO_TREE_PLACE, and a change made to
// one alone would part the tree from its shadow. The caster has Cull Off so that leaves and other
// open surfaces block the sun from either side.
const char* const kTreeSource =
    "Shader \"Nature/Sample Tree\" {\n"
    "  Properties { _Color (\"Colour\", Color) = (1, 1, 1, 1) }\n"
    "  SubShader {\n"
    "    Tags { \"RenderType\" = \"Opaque\" }\n"
    "    Pass {\n"
    "      Tags { \"LightMode\" = \"ForwardBase\" }\n"
    "      Program \"vp\" {\n" NORVO_SHADOW_VARIANTS(
        NORVO_TERRAIN_BINDS,
        NORVO_TREE_MESH_BODY) "      }\n"
                              "    }\n"
                              "    Pass {\n"
                              "      Tags { \"LightMode\" = \"ShadowCaster\" }\n"
                              "      Fog { Mode Off } ZWrite On ZTest LEqual Cull Off\n" NORVO_TREE_PROGRAM(
                                  "Bind \"vertex\" Vertex ", "",
                                  NORVO_TREE_CASTER_BODY) "    }\n"
                                                          "  }\n"
                                                          "  Dependency \"BillboardShader\" = "
                                                          "\"Hidden/TerrainEngine/Sample/"
                                                          "TreePicture\"\n"
                                                          "}\n";

// The body reads the corner offsets and the tint, hence the binds with texcoord1 and color added.
// Cull Off shows a quad whichever way its corners wind on the screen. The queue fits the discard
// in the body: texels are cut out, not blended.
const char* const kBillboardTreeSource =
    "Shader \"Hidden/TerrainEngine/BillboardTree\" {\n"
    "  Properties { _MainTex (\"Pictures\", 2D) = \"white\" {} }\n"
    "  SubShader {\n"
    "    Tags { \"Queue\" = \"AlphaTest\" }\n"
    "    Pass {\n"
    "      Cull Off\n" NORVO_TREE_PROGRAM(NORVO_TREE_BINDS, "SetTexture [_MainTex] 2D ",
                                          NORVO_BILLBOARD_TREE_BODY) "    }\n"
                                                                     "  }\n"
                                                                     "}\n";

// Details: grass and small meshes in patch space (the draw moves them by the terrain's position), tinted
// by their vertex colours, cut out by the atlas's alpha; waving lays a travelling sway on what stands
// high, and billboards open from their base point along the camera's right and up.
#define NORVO_DETAIL_BODY(attributes, place)                                                                           \
    "varying highp vec2 uv;\n"                                                                                         \
    "varying lowp vec4 tint;\n"                                                                                        \
    "#ifdef VERTEX\n"                                                                                                  \
    "attribute highp vec4 _glesVertex;\n"                                                                              \
    "attribute lowp vec4 _glesColor;\n"                                                                                \
    "attribute highp vec4 _glesMultiTexCoord0;\n" attributes "uniform highp mat4 glstate_matrix_mvp;\n"                \
    "uniform highp vec4 _WaveAndDistance;\n"                                                                           \
    "uniform highp vec4 _CameraRight;\n"                                                                               \
    "uniform highp vec4 _CameraUp;\n"                                                                                  \
    "void main() {\n"                                                                                                  \
    "  highp vec3 p = _glesVertex.xyz;\n" place                                                                        \
    "  highp float sway = sin(_WaveAndDistance.x * 40.0 + p.x * 0.7 + p.z * 0.5) * _WaveAndDistance.z * 0.02;\n"       \
    "  p.xz += vec2(sway, sway * 0.5) * _glesColor.a;\n"                                                               \
    "  gl_Position = glstate_matrix_mvp * vec4(p, 1.0);\n"                                                             \
    "  uv = _glesMultiTexCoord0.xy;\n"                                                                                 \
    "  tint = _glesColor;\n"                                                                                           \
    "}\n"                                                                                                              \
    "#endif\n"                                                                                                         \
    "#ifdef FRAGMENT\n"                                                                                                \
    "uniform sampler2D _MainTex;\n"                                                                                    \
    "uniform lowp float _Cutoff;\n"                                                                                    \
    "void main() {\n"                                                                                                  \
    "  lowp vec4 c = texture2D(_MainTex, uv);\n"                                                                       \
    "  if (c.a < _Cutoff) discard;\n"                                                                                  \
    "  gl_FragColor = vec4(c.rgb * tint.rgb, 1.0);\n"                                                                  \
    "}\n"                                                                                                              \
    "#endif\n"

// The name must be a string literal, as it is joined into the shader's first line. The body is
// finished text, already expanded before NORVO_TREE_PROGRAM sets it in twice. The default cutoff
// of 0.375 drops a texel with alpha 0.3 and keeps one with 0.4; the body compares against the
// property, so a material can move that limit. Cull Off lets a blade made of a single sheet show
// from both sides.
#define NORVO_DETAIL_SOURCE(name, binds, body)                                                                         \
    "Shader \"" name "\" {\n"                                                                                          \
    "  Properties { _MainTex (\"Atlas\", 2D) = \"white\" {} _Cutoff (\"Cutoff\", Float) = 0.375 }\n"                   \
    "  SubShader {\n"                                                                                                  \
    "    Tags { \"Queue\" = \"Geometry+200\" }\n"                                                                      \
    "    Pass {\n"                                                                                                     \
    "      Cull Off\n" NORVO_TREE_PROGRAM(binds, "SetTexture [_MainTex] 2D ", body) "    }\n"                          \
                                                                                    "  }\n"                            \
                                                                                    "}\n"

// The vertex colour's alpha says how far a point sways, while its rgb tints. With
// _WaveAndDistance.z at 5 and the sine at its peak, sway is 5 * 0.02 = 0.1: a point with alpha 1
// moves 0.1 in x and 0.05 in z, and a root with alpha 0 stays where it is. The phase depends on
// the position, so neighbouring blades do not move in step.
const char* const kDetailWavingSource =
    NORVO_DETAIL_SOURCE("Hidden/TerrainEngine/Details/WavingDoublePass", NORVO_TREE_BINDS, NORVO_DETAIL_BODY("", ""));
// Differs from the waving shader in its name alone, so an edit to NORVO_DETAIL_BODY reaches both.
// Small meshes sway too wherever their vertex alpha is above 0; a mesh meant to stand still needs
// an alpha of 0.
const char* const kDetailVertexLitSource =
    NORVO_DETAIL_SOURCE("Hidden/TerrainEngine/Details/Vertexlit", NORVO_TREE_BINDS, NORVO_DETAIL_BODY("", ""));
// The place text runs after p has taken the base point and before the sway is worked out, so the
// wave's phase comes from the opened corner. With the base at (2, 0, 4), an offset of (0.5, 1),
// right (1, 0, 0) and up (0, 1, 0), the corner is (2.5, 1, 4). Both inserted strings must end in a
// newline and be whole statements, as the body goes on directly behind them.
const char* const kDetailBillboardSource = NORVO_DETAIL_SOURCE(
    "Hidden/TerrainEngine/Details/BillboardWavingDoublePass", NORVO_TREE_BINDS,
    NORVO_DETAIL_BODY("attribute highp vec4 _glesTANGENT;\n",
                      "  p += _CameraRight.xyz * _glesTANGENT.x + _CameraUp.xyz * _glesTANGENT.y;\n"));
} // namespace

// The first pass last: its dependencies are resolved when it is parsed, so they must be there before it.
const SampleTerrainShader kSampleTerrainShaders[] = {
    {"Hidden/TerrainEngine/Splatmap/Lightmap-BaseMap", kBaseMapSource},
    {"Hidden/TerrainEngine/Splatmap/Lightmap-AddPass", kAddPassSource},
    {"Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass", kFirstPassSource},
    // The tree's picture shader before the tree shader that names it.
    {"Hidden/TerrainEngine/Sample/TreePicture", kTreePictureSource},
    {"Nature/Sample Tree", kTreeSource},
    {"Hidden/TerrainEngine/BillboardTree", kBillboardTreeSource},
    {"Hidden/TerrainEngine/Details/WavingDoublePass", kDetailWavingSource},
    {"Hidden/TerrainEngine/Details/Vertexlit", kDetailVertexLitSource},
    {"Hidden/TerrainEngine/Details/BillboardWavingDoublePass", kDetailBillboardSource},
};

// Worked out from the table, so a new entry is counted without further change. It stands beside
// the table because sizeof needs the array's full size. MakeTerrainShader searches the names up to
// this count.
const int kSampleTerrainShaderCount = sizeof(kSampleTerrainShaders) / sizeof(kSampleTerrainShaders[0]);
