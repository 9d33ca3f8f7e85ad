#pragma once
// The light mode a pass is drawn in, named by its "LIGHTMODE" tag, and the soft-vegetation option
// of its "REQUIREOPTIONS" tag, packed into the pass's light-mode word.
namespace ShaderKit
{
enum LightMode : int
{
    kLightModeAlways = 0,
    kLightModeVertex = 1,
    kLightModeVertexLM = 2,
    kLightModeVertexLMRGBM = 3,
    kLightModeForwardBase = 4,
    kLightModeForwardAdd = 5,
    kLightModePrepassBase = 6,
    kLightModePrepassFinal = 7,
    kLightModeShadowCaster = 8,
    kLightModeShadowCollector = 9,
    kLightModeCount
};

// ASCII case ignored; -1 for no light mode.
int FindLightMode(const char* name);

// Tags may be null when the pass lacks them. An unknown light mode is reported and counts as
// ALWAYS; without the tag a lit pass is VERTEX. Answers index << 16, bit 0 for soft vegetation.
unsigned ComputeLightModeWord(const char* lightModeTag, const char* requireOptionsTag, bool lighting);

inline int LightModeOfWord(unsigned word)
{
    return int(word >> 16);
}
} // namespace ShaderKit
