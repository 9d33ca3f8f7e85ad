#include "Runtime/Shading/BuiltinShaderSources.h"

#include "Runtime/Shading/BuiltinPrePassShaderSources.h"
#include "Runtime/Shading/BuiltinShadowShaderSources.h"

#include <cstring>

namespace
{
struct BuiltinShaderSource
{
    const char* resourceName;
    const char* source;
};

// Magenta, so that a shader that cannot run stands out.
const char* const kErrorShader = "Shader \"Hidden/InternalErrorShader\" {\n"
                                 "  SubShader {\n"
                                 "    Pass { Fog { Mode Off } Color (1, 0, 1, 1) }\n"
                                 "  }\n"
                                 "}\n";

// Pass i clears what clear-flag bits i ask for (colour 1, depth 2, stencil 4): the quad that a
// partial-viewport clear draws lies on the far plane.
#define NORVO_CLEAR_PASS "    Pass { ZTest Always Cull Off Fog { Mode Off } "
#define NORVO_CLEAR_STENCIL " Stencil { Ref 0 Comp Always Pass Zero }"
const char* const kClearShader =
    "Shader \"Hidden/Internal-Clear\" {\n"
    "  SubShader {\n" NORVO_CLEAR_PASS "ColorMask 0 ZWrite Off }\n" NORVO_CLEAR_PASS
    "ColorMask RGBA ZWrite Off }\n" NORVO_CLEAR_PASS "ColorMask 0 ZWrite On }\n" NORVO_CLEAR_PASS
    "ColorMask RGBA ZWrite On }\n" NORVO_CLEAR_PASS "ColorMask 0 ZWrite Off" NORVO_CLEAR_STENCIL " }\n" NORVO_CLEAR_PASS
    "ColorMask RGBA ZWrite Off" NORVO_CLEAR_STENCIL " }\n" NORVO_CLEAR_PASS "ColorMask 0 ZWrite On" NORVO_CLEAR_STENCIL
    " }\n" NORVO_CLEAR_PASS "ColorMask RGBA ZWrite On" NORVO_CLEAR_STENCIL " }\n"
    "  }\n"
    "}\n";
#undef NORVO_CLEAR_PASS
#undef NORVO_CLEAR_STENCIL

// The end of a blended shader: one pass fed by position, vertex colour and uv, then `stages`, the
// pass's texture stages.
#define NORVO_BLENDED_PASS(stages)                                                                                     \
    "    Blend SrcAlpha OneMinusSrcAlpha\n"                                                                            \
    "    Pass {\n"                                                                                                     \
    "      BindChannels { Bind \"Vertex\", vertex Bind \"Color\", color Bind \"TexCoord\", texcoord }\n" stages        \
    "    }\n"                                                                                                          \
    "  }\n"                                                                                                            \
    "}\n"

// The transparent textured shaders (sprites, text): blended over what is behind, both faces, no depth
// writes.
#define NORVO_TRANSPARENT_SHADER(name, textureLabel, colorLabel, stages)                                               \
    "Shader \"" name "\" {\n"                                                                                          \
    "  Properties {\n"                                                                                                 \
    "    _MainTex (\"" textureLabel "\", 2D) = \"white\" {}\n"                                                         \
    "    _Color (\"" colorLabel "\", Color) = (1, 1, 1, 1)\n"                                                          \
    "  }\n"                                                                                                            \
    "  SubShader {\n"                                                                                                  \
    "    Tags { \"Queue\" = \"Transparent\" \"IgnoreProjector\" = \"True\" \"RenderType\" = \"Transparent\" }\n"       \
    "    Cull Off Lighting Off ZWrite Off Fog { Mode Off }\n" NORVO_BLENDED_PASS(stages)

// Sprites: the texture tinted by the vertex colour (the renderer's colour) and the material's tint.
const char* const kSpritesDefaultShader =
    NORVO_TRANSPARENT_SHADER("Sprites/Default", "Sprite Texture", "Tint",
                             "      SetTexture [_MainTex] { combine texture * primary }\n"
                             "      SetTexture [_MainTex] { ConstantColor [_Color] combine previous * constant }\n");

// Per-vertex lighting: ambient and the object's vertex lights on the material colour, doubled as the
// device's ambient is halved.
const char* const kVertexLitShader = "Shader \"VertexLit\" {\n"
                                     "  Properties {\n"
                                     "    _Color (\"Main Color\", Color) = (1, 1, 1, 1)\n"
                                     "    _MainTex (\"Base (RGB)\", 2D) = \"white\" {}\n"
                                     "  }\n"
                                     "  SubShader {\n"
                                     "    Tags { \"RenderType\" = \"Opaque\" }\n"
                                     "    Pass {\n"
                                     "      Tags { \"LightMode\" = \"Vertex\" }\n"
                                     "      Material { Diffuse [_Color] Ambient [_Color] }\n"
                                     "      Lighting On\n"
                                     "      SetTexture [_MainTex] { Combine texture * primary Double }\n"
                                     "    }\n"
                                     "  }\n"
                                     "}\n";

// Text of the default font: the vertex colour (the text's colour) with the glyph coverage of the Alpha8
// font texture as alpha, tinted by the material's colour.
const char* const kFontShader =
    NORVO_TRANSPARENT_SHADER("Hidden/Font", "Font Texture", "Text Color",
                             "      SetTexture [_MainTex] { combine primary, texture * primary }\n"
                             "      SetTexture [_MainTex] { ConstantColor [_Color] combine previous * constant }\n");
#undef NORVO_TRANSPARENT_SHADER

// Lens flares and halos: camera-space geometry added over the image with its vertex colour, the
// flare image or the halo falloff as coverage; no depth test against the scene for flares (their
// occlusion is tested by ray), halos are depth-tested without writing depth.
#define NORVO_GLOW_SHADER(name, texture, depthTest)                                                                    \
    "Shader \"" name "\" {\n"                                                                                          \
    "  SubShader {\n"                                                                                                  \
    "    Tags { \"Queue\" = \"Transparent\" \"IgnoreProjector\" = \"True\" }\n"                                        \
    "    Pass {\n"                                                                                                     \
    "      ZWrite Off Cull Off " depthTest " Fog { Mode Off } Blend One One\n"                                         \
    "      BindChannels { Bind \"Vertex\", vertex Bind \"Color\", color Bind \"TexCoord\", texcoord }\n"               \
    "      SetTexture [" texture "] { combine texture * primary }\n"                                                   \
    "    }\n"                                                                                                          \
    "  }\n"                                                                                                            \
    "}\n"
const char* const kFlareShader = NORVO_GLOW_SHADER("Hidden/Internal-Flare", "_FlareTexture", "ZTest Always");
const char* const kHaloShader = NORVO_GLOW_SHADER("Hidden/Internal-Halo", "_HaloFalloff", "ZTest LEqual");
#undef NORVO_GLOW_SHADER

// Image-effect copies: the source as it is, over the whole target.
const char* const kBlitCopyShader = "Shader \"Hidden/BlitCopy\" {\n"
                                    "  Properties { _MainTex (\"Texture\", 2D) = \"white\" {} }\n"
                                    "  SubShader {\n"
                                    "    Pass {\n"
                                    "      ZTest Always Cull Off ZWrite Off Fog { Mode Off }\n"
                                    "      SetTexture [_MainTex] { combine texture }\n"
                                    "    }\n"
                                    "  }\n"
                                    "}\n";

// The screen-space shaders of GUI textures and the immediate-mode GUI: drawn over everything in screen
// order, blended.
#define NORVO_GUI_SHADER(name, stages)                                                                                 \
    "Shader \"" name "\" {\n"                                                                                          \
    "  Properties {\n"                                                                                                 \
    "    _MainTex (\"Texture\", 2D) = \"white\" {}\n"                                                                  \
    "  }\n"                                                                                                            \
    "  SubShader {\n"                                                                                                  \
    "    Lighting Off Cull Off ZWrite Off ZTest Always Fog { Mode Off }\n" NORVO_BLENDED_PASS(stages)

// GUI textures and drawn textures: the texture times the vertex colour, doubled, so the default grey
// tint of 0.5 shows the texture as it is.
const char* const kGUITextureShader =
    NORVO_GUI_SHADER("Hidden/Internal-GUITexture",
                     "      SetTexture [_MainTex] { combine primary * texture Double, primary * texture Double }\n");

// The immediate-mode GUI's textures and text are clipped to the current GUI clip rect by the alpha of
// "_GUIClipTexture", whose eye-linear coordinates map the rect onto the texture's opaque inside (the
// GUI sets the texture, its coordinate generation and "_GUIClipTextureMatrix" globally).
#define NORVO_GUI_CLIP_STAGE "      SetTexture [_GUIClipTexture] { combine previous, previous * texture alpha }\n"
// Backgrounds and images: the texture tinted by the vertex colour.
const char* const kGUITextureClipShader =
    NORVO_GUI_SHADER("Hidden/Internal-GUITextureClip",
                     "      SetTexture [_MainTex] { combine primary * texture }\n" NORVO_GUI_CLIP_STAGE);
// Text: the vertex colour (the text's colour) with the glyph coverage of the font texture as alpha.
const char* const kGUITextureClipTextShader =
    NORVO_GUI_SHADER("Hidden/Internal-GUITextureClipText",
                     "      SetTexture [_MainTex] { combine primary, primary * texture alpha }\n" NORVO_GUI_CLIP_STAGE);
#undef NORVO_GUI_CLIP_STAGE
// The GUI's unclipped texture copies: the texture tinted by the vertex colour.
const char* const kGUITextureBlitShader =
    NORVO_GUI_SHADER("Hidden/Internal-GUITextureBlit", "      SetTexture [_MainTex] { combine primary * texture }\n");
// Canvas UI: the texture (or, for text, the glyph coverage) tinted by the vertex colour and the material's
// tint. Masks drive the stencil through the "_Stencil..." properties; the canvas sets the depth test globally
// ("norvo_GUIZTestMode": always for overlays, less-or-equal for camera and world canvases).
#define NORVO_UI_SHADER(name, stages)                                                                                  \
    "Shader \"" name "\" {\n"                                                                                          \
    "  Properties {\n"                                                                                                 \
    "    _MainTex (\"Texture\", 2D) = \"white\" {}\n"                                                                  \
    "    _Color (\"Tint\", Color) = (1, 1, 1, 1)\n"                                                                    \
    "    _StencilComp (\"Stencil Comparison\", Float) = 8\n"                                                           \
    "    _Stencil (\"Stencil ID\", Float) = 0\n"                                                                       \
    "    _StencilOp (\"Stencil Operation\", Float) = 0\n"                                                              \
    "    _StencilWriteMask (\"Stencil Write Mask\", Float) = 255\n"                                                    \
    "    _StencilReadMask (\"Stencil Read Mask\", Float) = 255\n"                                                      \
    "    _ColorMask (\"Color Mask\", Float) = 15\n"                                                                    \
    "  }\n"                                                                                                            \
    "  SubShader {\n"                                                                                                  \
    "    Tags { \"Queue\" = \"Transparent\" \"IgnoreProjector\" = \"True\" \"RenderType\" = \"Transparent\" }\n"       \
    "    Stencil { Ref [_Stencil] Comp [_StencilComp] Pass [_StencilOp] ReadMask [_StencilReadMask]"                   \
    " WriteMask [_StencilWriteMask] }\n"                                                                               \
    "    Cull Off Lighting Off ZWrite Off ZTest [norvo_GUIZTestMode] Fog { Mode Off }\n"                               \
    "    ColorMask [_ColorMask]\n" NORVO_BLENDED_PASS(stages)
const char* const kUIDefaultShader = NORVO_UI_SHADER(
    "UI/Default", "      SetTexture [_MainTex] { combine texture * primary }\n"
                  "      SetTexture [_MainTex] { ConstantColor [_Color] combine previous * constant }\n");
const char* const kUIDefaultFontShader = NORVO_UI_SHADER(
    "UI/Default Font", "      SetTexture [_MainTex] { combine primary, texture alpha * primary }\n"
                       "      SetTexture [_MainTex] { ConstantColor [_Color] combine previous * constant }\n");
#undef NORVO_UI_SHADER
#undef NORVO_GUI_SHADER
#undef NORVO_BLENDED_PASS

const BuiltinShaderSource kSources[] = {
    {"Internal-ErrorShader.shader", kErrorShader},
    {"Internal-Clear.shader", kClearShader},
    {"Sprites-Default.shader", kSpritesDefaultShader},
    {"Normal-VertexLit.shader", kVertexLitShader},
    {"Font.shader", kFontShader},
    {"Normal-Diffuse.shader", kDiffuseShaderSource},
    {"Camera-DepthTexture.shader", kCameraDepthTextureShaderSource},
    {"Shadow-ScreenBlur.shader", kShadowScreenBlurShaderSource},
    {"Camera-DepthNormalTexture.shader", kCameraDepthNormalTextureShaderSource},
    {"Shadow-ScreenBlurRotated.shader", kShadowScreenBlurRotatedShaderSource},
    {"Internal-Flare.shader", kFlareShader},
    {"Internal-Halo.shader", kHaloShader},
    {"Internal-BlitCopy.shader", kBlitCopyShader},
    {"Internal-GUITexture.shader", kGUITextureShader},
    {"Internal-PrePassLighting.shader", kPrePassLightingShaderSource},
    {"Internal-PrePassCollectShadows.shader", kPrePassCollectShadowsShaderSource},
    {"Internal-CombineDepthNormals.shader", kCombineDepthNormalsShaderSource},
    {"Internal-GUITextureClip.shader", kGUITextureClipShader},
    {"Internal-GUITextureClipText.shader", kGUITextureClipTextShader},
    {"Internal-GUITextureBlit.shader", kGUITextureBlitShader},
    {"UI-Default.shader", kUIDefaultShader},
    {"UI-DefaultFont.shader", kUIDefaultFontShader},
};
} // namespace

const char* FindBuiltinShaderSource(const char* resourceName)
{
    for (const BuiltinShaderSource& entry : kSources)
        if (std::strcmp(entry.resourceName, resourceName) == 0)
            return entry.source;
    return nullptr;
}
