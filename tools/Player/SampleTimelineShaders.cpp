/*
 * Builds five fixed-function shaders from one text template, so that they differ only in name,
 * render queue and depth, alpha-test and blend state. The preprocessor and the joining of adjacent
 * string literals do the work, which leaves a constant table and nothing to assemble at run time.
 */
#include "tools/Player/SampleTimelineShaders.h"

namespace
{
// Arguments must be string literals, or they would not join their neighbours. The second
// SetTexture multiplies the first one's result by _Color, alpha included, so the alpha test and
// the blends see the product of three alphas.
#define NORVO_TIMELINE_SHADER(name, queue, state)                                                                      \
    "Shader \"" name "\" {\n"                                                                                          \
    "  Properties {\n"                                                                                                 \
    "    _MainTex (\"Layer Image\", 2D) = \"white\" {}\n"                                                              \
    "    _Color (\"Layer Color\", Color) = (1, 1, 1, 1)\n"                                                             \
    "  }\n"                                                                                                            \
    "  SubShader {\n"                                                                                                  \
    "    Tags { \"Queue\" = \"" queue "\" \"IgnoreProjector\" = \"True\" }\n"                                          \
    "    Cull Off Lighting Off Fog { Mode Off } " state "\n"                                                           \
    "    Pass {\n"                                                                                                     \
    "      BindChannels { Bind \"Vertex\", vertex Bind \"Color\", color Bind \"TexCoord\", texcoord }\n"               \
    "      SetTexture [_MainTex] { combine texture * primary }\n"                                                      \
    "      SetTexture [_MainTex] { ConstantColor [_Color] combine previous * constant }\n"                             \
    "    }\n"                                                                                                          \
    "  }\n"                                                                                                            \
    "}\n"
} // namespace

// Each name appears twice, as the lookup key and inside the shader text; change both together.
// Alphas of 0.8, 1 and 0.5 give 0.4, which Cutout drops. Multiply leaves alpha out of the colour:
// 0.5 over 0.6 gives 0.3.
const SampleTimelineShader kSampleTimelineShaders[] = {
    {"Timeline/Opaque", NORVO_TIMELINE_SHADER("Timeline/Opaque", "Geometry", "ZWrite On")},
    {"Timeline/Cutout", NORVO_TIMELINE_SHADER("Timeline/Cutout", "AlphaTest", "ZWrite On AlphaTest Greater 0.5")},
    {"Timeline/Alpha Blended",
     NORVO_TIMELINE_SHADER("Timeline/Alpha Blended", "Transparent", "ZWrite Off Blend SrcAlpha OneMinusSrcAlpha")},
    {"Timeline/Multiply", NORVO_TIMELINE_SHADER("Timeline/Multiply", "Transparent", "ZWrite Off Blend DstColor Zero")},
    {"Timeline/Additive", NORVO_TIMELINE_SHADER("Timeline/Additive", "Transparent", "ZWrite Off Blend SrcAlpha One")},
};
#undef NORVO_TIMELINE_SHADER

// Counted here because the header declares the array without a size.
const int kSampleTimelineShaderCount = sizeof(kSampleTimelineShaders) / sizeof(kSampleTimelineShaders[0]);
