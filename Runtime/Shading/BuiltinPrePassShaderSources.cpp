/*
 * Holds the shader text for deferred lighting on OpenGL ES: a light drawn into the light buffer,
 * normals and depth packed into one texture, and a directional light's shadows collected in screen
 * space. Each source is one string glued together by the preprocessor, with the parameter d
 * choosing the ES2 or ES3 spelling through NORVO_GLSL. The pieces share names inside the generated
 * main: a light term declares light, the spot term also position, and the shadow term and output
 * expression that follow use them. Headers, terms and outputs must therefore keep their order.
 */
#include "Runtime/Shading/BuiltinPrePassShaderSources.h"

// One light into the light buffer. The loop draws a quad (whose normals carry the camera-space rays
// through its corners) or the light's volume mesh, and sets depth test, culling and stencil itself.
// Positions come back from the camera depth texture along the ray. Pass 0 multiplies the buffer by
// exp2(-light), so an 8-bit buffer cleared to white accumulates light without clamping at 1; pass 1
// adds light to an HDR buffer cleared to black.
#define NORVO_LIGHT_VARYINGS(qualifier) qualifier "highp vec4 screen;\n" qualifier "highp vec3 ray;\n"
// The ray needs z positive ahead of the camera, while view space looks down -z, so z is flipped: a
// mesh vertex at view position (2, 1, -5) gives (2, 1, 5). With _LightAsQuad at 1 the mix takes
// the normal instead, which already holds the ray. The clip position travels undivided in screen;
// dividing by w before interpolation would bend the coordinates across a volume's faces.
#define NORVO_LIGHT_VERTEX(d)                                                                                          \
    "#ifdef VERTEX\n" NORVO_LIGHT_VARYINGS(NORVO_GLSL(d, VARYING_OUT))                                                 \
        NORVO_GLSL(d, ATTRIBUTE) "highp vec4 _glesVertex;\n" NORVO_GLSL(                                               \
            d, ATTRIBUTE) "highp vec3 _glesNormal;\n"                                                                  \
                          "uniform highp mat4 glstate_matrix_mvp;\n"                                                   \
                          "uniform highp mat4 glstate_matrix_modelview0;\n"                                            \
                          "uniform highp float _LightAsQuad;\n"                                                        \
                          "void main() {\n"                                                                            \
                          "  gl_Position = glstate_matrix_mvp * _glesVertex;\n"                                        \
                          "  screen = gl_Position;\n"                                                                  \
                          "  highp vec3 viewRay = (glstate_matrix_modelview0 * _glesVertex).xyz * vec3(1.0, 1.0, "     \
                          "-1.0);\n"                                                                                   \
                          "  ray = mix(viewRay, _glesNormal, _LightAsQuad);\n"                                         \
                          "}\n"                                                                                        \
                          "#endif\n"

// ScreenUV moves -1..1 to 0..1, so clip x 0 lands at 0.5 and x equal to w at 1. Normals are stored
// the same way and normalized again, because rounding in the texture changes their length. The
// functions read screen, so this text must follow the varyings.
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

// _LightDir points the way the light travels, hence the minus. max cuts surfaces turned away to 0;
// a negative value would take away light that is already in the buffer.
#define NORVO_LIGHT_DIRECTIONAL_TERM                                                                                   \
    "  highp vec3 light = _LightColor.rgb * max(0.0, dot(SurfaceNormal(), -_LightDir.xyz));\n"
// toLight stays unnormalized for RangeFalloff, which needs the squared distance; only the angle
// uses the unit vector. With _LightPos.w at 0.01, a surface 5 away reads the attenuation texture
// at 25 * 0.01 = 0.25 and one 10 away at 1, its edge.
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
// light's read from its map and a point light's from its cube map at the surface position.
#define NORVO_LIGHT_SHADOW_SAMPLER "SetTexture [_ShadowMapTexture] 2D "
#define NORVO_LIGHT_SCREEN_SHADOW_HEADER "uniform sampler2D _ShadowMapTexture;\n"
// The texture already holds the share of light each pixel keeps, so it is a plain factor: 1
// changes nothing, 0.3 leaves 30 percent. No surface position is needed for it.
#define NORVO_LIGHT_SCREEN_SHADOW_TERM "  light *= texture2D(_ShadowMapTexture, ScreenUV()).r;\n"
// For the comparison made in the shader itself: the map is an ordinary sampler2D with a depth in
// its red channel.
#define NORVO_LIGHT_MAP_SHADOW_HEADER                                                                                  \
    "uniform sampler2D _ShadowMapTexture;\n"                                                                           \
    "uniform highp mat4 _World2Shadow;\n"                                                                              \
    "uniform highp vec4 _LightShadowData;\n"
// Needs the position and light of the spot term. After the division by w, c.xy is the place in the
// map and c.z the surface's depth. A stored 0.40 against a c.z of 0.55 means something nearer to
// the light covers the surface, so light is scaled; a stored 0.55 or more leaves it.
#define NORVO_LIGHT_MAP_SHADOW_TERM                                                                                    \
    "  highp vec4 shadowCoord = _World2Shadow * vec4(position, 1.0);\n"                                                \
    "  highp vec3 c = shadowCoord.xyz / shadowCoord.w;\n"                                                              \
    "  if (texture2D(_ShadowMapTexture, c.xy).r < c.z) light *= _LightShadowData.x;\n"

// The helpers and the light's term read the varyings, so everything but the vertex stage sits in
// the fragment section.
#define NORVO_LIGHT_BODY(d, preamble, header, term, output)                                                            \
    preamble NORVO_LIGHT_VERTEX(d) "#ifdef FRAGMENT\n" NORVO_LIGHT_VARYINGS(NORVO_GLSL(d, VARYING_IN))                 \
        NORVO_GLSL(d, FRAGMENT_OUTPUT) NORVO_LIGHT_COMMON header "void main() {\n" term                                \
                                                                 "  " NORVO_GLSL(d, FRAG_COLOR) " = " output ";\n"     \
                                                                                                "}\n"                  \
                                                                                                "#endif\n"
// The keyword argument lands between two quotes, so one that carries inner quotes comes out as
// several names, such as "SPOT" "SHADOWS_DEPTH". The trailing space in each sampler string keeps
// it apart from what follows once the literals join. Normals are bound because a quad carries its
// rays in them.
#define NORVO_LIGHT_HEAD(keyword, samplers)                                                                            \
    "Keywords { \"" keyword "\" } Bind \"vertex\" Vertex Bind \"normal\" Normal "                                      \
    "SetTexture [_CameraNormalsTexture] 2D " samplers
// These variants use the ES2 text with no preamble. The header brings the uniforms and functions
// its term calls, so the two have to be chosen together.
#define NORVO_LIGHT_VARIANT(keyword, samplers, header, term, output)                                                   \
    NORVO_GLES_SUBPROGRAMS(NORVO_LIGHT_HEAD(keyword, samplers), NORVO_LIGHT_BODY(ES2, "", header, term, output))

// A spot light's map compared in hardware.
#define NORVO_LIGHT_NATIVE_SHADOW_HEADER                                                                               \
    NORVO_NATIVE_SHADOW_SAMPLER "uniform highp mat4 _World2Shadow;\n"                                                  \
                                "uniform highp vec4 _LightShadowData;\n"
#define NORVO_LIGHT_NATIVE_SHADOW_TERM(d)                                                                              \
    "  highp vec4 shadowCoord = _World2Shadow * vec4(position, 1.0);\n"                                                \
    "  light *= mix(_LightShadowData.x, 1.0, " NORVO_GLSL(d, SHADOW_COMPARE) "(_ShadowMapTexture, shadowCoord.xyz / "  \
                                                                             "shadowCoord.w));\n"
// The dialect's preamble has to open the text, since GLSL accepts a version line only at the start
// and extension lines only ahead of other code. The shadow term comes after the spot term because
// it uses its position and light.
#define NORVO_LIGHT_SPOT_NATIVE_BODY(d, output)                                                                        \
    NORVO_LIGHT_BODY(d, NORVO_GLSL(d, PREAMBLE), NORVO_SPOT_HEADER NORVO_LIGHT_NATIVE_SHADOW_HEADER,                   \
                     NORVO_LIGHT_SPOT_TERM NORVO_LIGHT_NATIVE_SHADOW_TERM(d), output)

// Goes with the light terms that rebuild the surface position: depth gives the distance along the
// ray, _LightTextureB0 the falloff. Directional terms need neither.
#define NORVO_DEPTH_SAMPLER "SetTexture [_CameraDepthTexture] 2D SetTexture [_LightTextureB0] 2D "
// _LightMatrix0 projects a world position into _LightTexture0, whose alpha channel shapes the
// cone. NORVO_LIGHT_POSITION brings the functions the spot term calls.
#define NORVO_SPOT_HEADER NORVO_LIGHT_POSITION "uniform sampler2D _LightTexture0;\nuniform highp mat4 _LightMatrix0;\n"
#define NORVO_SPOT_SHADOW_SAMPLERS NORVO_DEPTH_SAMPLER "SetTexture [_LightTexture0] 2D " NORVO_LIGHT_SHADOW_SAMPLER
// One entry per keyword set, with output as the expression for the final color. A spot light with
// shadows compares in the shader without SHADOWS_NATIVE and in hardware with it. The hardware form
// is written out for ES2 and ES3 separately, because sampler type and comparison function are
// spelled differently. A new term has to leave its result in a vec3 named light.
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
    NORVO_LIGHT_VARIANT("POINT\" \"SHADOWS_CUBE", NORVO_DEPTH_SAMPLER NORVO_CUBE_SHADOW_SAMPLER,                       \
                        NORVO_LIGHT_POSITION NORVO_CUBE_SHADOW_HEADER,                                                 \
                        NORVO_LIGHT_POINT_TERM NORVO_CUBE_SHADOW_TERM("SurfacePosition()") "  light *= shadow;\n",     \
                        output)                                                                                        \
    NORVO_LIGHT_VARIANT("SPOT\" \"SHADOWS_DEPTH", NORVO_SPOT_SHADOW_SAMPLERS,                                          \
                        NORVO_SPOT_HEADER NORVO_LIGHT_MAP_SHADOW_HEADER,                                               \
                        NORVO_LIGHT_SPOT_TERM NORVO_LIGHT_MAP_SHADOW_TERM, output)                                     \
    NORVO_GLES_SUBPROGRAM(NORVO_LIGHT_HEAD("SPOT\" \"SHADOWS_DEPTH\" \"SHADOWS_NATIVE", NORVO_SPOT_SHADOW_SAMPLERS),   \
                          "!!GLES", NORVO_LIGHT_SPOT_NATIVE_BODY(ES2, output))                                         \
    NORVO_GLES_SUBPROGRAM(NORVO_LIGHT_HEAD("SPOT\" \"SHADOWS_DEPTH\" \"SHADOWS_NATIVE", NORVO_SPOT_SHADOW_SAMPLERS),   \
                          "!!GLES3", NORVO_LIGHT_SPOT_NATIVE_BODY(ES3, output))

// Both passes expand the same variants and differ in output and blend. In pass 0, lights of 1 and
// 2 write 0.5 and 0.25; the buffer ends at 0.125, and -log2 of that is 3, their sum. Its alpha of
// 1 leaves the stored alpha unchanged under multiplication, as the alpha of 0 does under addition.
// Depth writes are off, so one light's volume cannot hide the next.
const char* const kPrePassLightingShaderSource =
    "Shader \"Hidden/Internal-PrePassLighting\" {\n"
    "  Properties {\n"
    "    _LightTexture0 (\"\", 2D) = \"\" {}\n"
    "    _LightTextureB0 (\"\", 2D) = \"\" {}\n"
    "    _ShadowMapTexture (\"\", 2D) = \"\" {}\n"
    "  }\n"
    "  SubShader {\n"
    "    Pass {\n"
    "      ZWrite Off Fog { Mode Off } Blend DstColor Zero\n"
    "      Program \"vp\" {\n" NORVO_LIGHT_VARIANTS(
        "vec4(exp2(-light), 1.0)") "      }\n"
                                   "    }\n"
                                   "    Pass {\n"
                                   "      ZWrite Off Fog { Mode Off } Blend One One\n"
                                   "      Program \"vp\" {\n" NORVO_LIGHT_VARIANTS("vec4(light, 0.0)") "      }\n"
                                                                                                       "    }\n"
                                                                                                       "  }\n"
                                                                                                       "}\n";

// The view-space normal (looking down -z, projected stereographically into 0..1 as the forward
// depth-normals shader writes it) and the linear depth over the far plane in two 8-bit channels,
// from the normals and depth textures of the base pass.
#define NORVO_COMBINE_BODY                                                                                             \
    "uniform sampler2D _CameraNormalsTexture;\n"                                                                       \
    "uniform sampler2D _CameraDepthTexture;\n"                                                                         \
    "uniform highp vec4 _ZBufferParams;\n"                                                                             \
    "uniform highp mat4 _WorldToCamera;\n" NORVO_SCREEN_QUAD_VERTEX "#ifdef FRAGMENT\n"                                \
    "void main() {\n"                                                                                                  \
    "  highp vec3 n = mat3(_WorldToCamera) * (texture2D(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);\n"                \
    "  highp float d = 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, uv).r + _ZBufferParams.y);\n"          \
    "  highp vec2 depth = fract(vec2(1.0, 255.0) * min(d, 0.999));\n"                                                  \
    "  depth.x -= depth.y / 255.0;\n"                                                                                  \
    "  n = normalize(n) * vec3(1.0, 1.0, -1.0);\n"                                                                     \
    "  gl_FragColor = vec4(n.xy / (n.z + 1.0) / 1.7777 * 0.5 + 0.5, depth);\n"                                         \
    "}\n"                                                                                                              \
    "#endif\n"

// A depth of 0.5 splits into 0.5 and fract(127.5) = 0.5. Subtracting 0.5 / 255 leaves 127 / 255 in
// the first channel, an exact 8-bit step, and first + second / 255 gives 0.5 back. The cap at
// 0.999 is needed because fract(1.0) is 0, which would put the far plane at the camera. A normal
// facing the camera is (0, 0, 1) after the flip and is stored as (0.5, 0.5); one along x gives 1 /
// 1.7777 * 0.5 + 0.5, about 0.78.
const char* const kCombineDepthNormalsShaderSource =
    "Shader \"Hidden/Internal-CombineDepthNormals\" {\n"
    "  SubShader {\n"
    "    Pass {\n"
    "      ZTest Always Cull Off ZWrite Off Fog { Mode Off }\n"
    "      Program \"vp\" {\n" NORVO_GLES_SUBPROGRAMS(
        "Bind \"vertex\" Vertex Bind \"texcoord\" TexCoord0 SetTexture [_CameraNormalsTexture] 2D "
        "SetTexture [_CameraDepthTexture] 2D ",
        NORVO_COMBINE_BODY) "      }\n"
                            "    }\n"
                            "  }\n"
                            "}\n";

// A directional light's shadow at each pixel, from the surface position the camera depth texture
// gives along the quad's rays to the far plane, looked up in the shadow map: what a shadowed pixel
// keeps of the light (_LightShadowData.x), else 1.
#define NORVO_COLLECT_SHADOWS_VARYINGS(qualifier) qualifier "highp vec2 uv;\n" qualifier "highp vec3 ray;\n"
#define NORVO_COLLECT_SHADOWS_ATTRIBUTES(qualifier)                                                                    \
    qualifier "highp vec4 _glesVertex;\n" qualifier "highp vec4 _glesMultiTexCoord0;\n" qualifier                      \
              "highp vec3 _glesNormal;\n"
// This pass draws a quad, so the ray comes straight from the normal with no mix against a mesh
// position. Interpolation between the corners gives each pixel its own ray.
#define NORVO_COLLECT_SHADOWS_VERTEX(d)                                                                                \
    "#ifdef VERTEX\n" NORVO_COLLECT_SHADOWS_VARYINGS(NORVO_GLSL(d, VARYING_OUT)) NORVO_COLLECT_SHADOWS_ATTRIBUTES(     \
        NORVO_GLSL(d, ATTRIBUTE)) "uniform highp mat4 glstate_matrix_mvp;\n"                                           \
                                  "void main() {\n"                                                                    \
                                  "  gl_Position = glstate_matrix_mvp * _glesVertex;\n"                                \
                                  "  uv = _glesMultiTexCoord0.xy;\n"                                                   \
                                  "  ray = _glesNormal;\n"                                                             \
                                  "}\n"                                                                                \
                                  "#endif\n"
// SurfacePositionAt scales the ray until its z equals the eye depth, so only the direction
// matters: (40, 20, 100) at depth 25 becomes (10, 5, 25) before it goes to world space. shadow is
// an expression that may use c and _LightShadowData. Its single value fills all four channels, of
// which the lighting shader reads red.
#define NORVO_COLLECT_SHADOWS_FRAGMENT_MAIN(d, shadow)                                                                 \
    "void main() {\n"                                                                                                  \
    "  highp vec4 shadowCoord = _World2Shadow * vec4(SurfacePositionAt(uv), 1.0);\n"                                   \
    "  highp vec3 c = shadowCoord.xyz / shadowCoord.w;\n"                                                              \
    "  " NORVO_GLSL(d, FRAG_COLOR) " = vec4(" shadow ");\n"                                                            \
                                   "}\n"
// The preamble comes first, then the header and uniforms for both stages. In the fragment part the
// varyings must precede NORVO_SURFACE_POSITION_AT, whose function reads ray, and that must precede
// main, since GLSL wants names declared before use.
#define NORVO_COLLECT_SHADOWS_BODY(d, preamble, header, shadow)                                                        \
    preamble header "uniform highp mat4 _World2Shadow;\n"                                                              \
                    "uniform highp vec4 _LightShadowData;\n" NORVO_COLLECT_SHADOWS_VERTEX(                             \
                        d) "#ifdef FRAGMENT\n" NORVO_COLLECT_SHADOWS_VARYINGS(NORVO_GLSL(d, VARYING_IN))               \
                        NORVO_GLSL(d, FRAGMENT_OUTPUT) NORVO_SURFACE_POSITION_AT                                       \
                        NORVO_COLLECT_SHADOWS_FRAGMENT_MAIN(d, shadow) "#endif\n"
// c is passed whole: xy is the place in the map, z the depth to compare.
// NORVO_GLES_NATIVE_SUBPROGRAMS receives this macro by name, so the dialect has to stay its only
// parameter.
#define NORVO_COLLECT_SHADOWS_NATIVE_BODY(d)                                                                           \
    NORVO_COLLECT_SHADOWS_BODY(                                                                                        \
        d, NORVO_GLSL(d, PREAMBLE), NORVO_NATIVE_SHADOW_SAMPLER,                                                       \
        "mix(_LightShadowData.x, 1.0, " NORVO_GLSL(d, SHADOW_COMPARE) "(_ShadowMapTexture, c))")
#define NORVO_COLLECT_SHADOWS_HEAD                                                                                     \
    "Bind \"vertex\" Vertex Bind \"texcoord\" TexCoord0 Bind \"normal\" Normal "                                       \
    "SetTexture [_CameraDepthTexture] 2D SetTexture [_ShadowMapTexture] 2D "

// Each pixel of the quad is overwritten, with no blending and no depth test. The plain form
// compares in the shader: a stored 0.4 against a c.z of 0.5 writes _LightShadowData.x, a stored
// 0.5 or more writes 1. The SHADOWS_SCREEN variant of the lighting shader multiplies by the
// result, so this pass has to run before that light is drawn.
const char* const kPrePassCollectShadowsShaderSource =
    "Shader \"Hidden/Internal-PrePassCollectShadows\" {\n"
    "  Properties { _ShadowMapTexture (\"\", 2D) = \"\" {} }\n"
    "  SubShader {\n"
    "    Pass {\n"
    "      ZTest Always Cull Off ZWrite Off Fog { Mode Off }\n"
    "      Program \"vp\" {\n" NORVO_GLES_SUBPROGRAMS(
        NORVO_COLLECT_SHADOWS_HEAD,
        NORVO_COLLECT_SHADOWS_BODY(ES2, "", "uniform sampler2D _ShadowMapTexture;\n",
                                   "texture2D(_ShadowMapTexture, c.xy).r < c.z ? _LightShadowData.x : 1.0"))
        NORVO_GLES_NATIVE_SUBPROGRAMS("Keywords { \"SHADOWS_NATIVE\" } " NORVO_COLLECT_SHADOWS_HEAD,
                                      NORVO_COLLECT_SHADOWS_NATIVE_BODY) "      }\n"
                                                                         "    }\n"
                                                                         "  }\n"
                                                                         "}\n";
