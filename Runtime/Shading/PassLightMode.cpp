/*
 * Turns a pass's light-mode and option tags into one packed word. The mode name is looked up
 * without regard to case and goes in the upper 16 bits, and the option sets bit 0.
 */
#include "Runtime/Shading/PassLightMode.h"

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Utility/StringUtility.h"

#include <string>

namespace ShaderKit
{
namespace
{
// Indexed by LightMode: the order must match the enum, and a new mode needs its name here.
const char* const kLightModeNames[kLightModeCount] = {
    "ALWAYS",     "VERTEX",      "VERTEXLM",     "VERTEXLMRGBM", "FORWARDBASE",
    "FORWARDADD", "PREPASSBASE", "PREPASSFINAL", "SHADOWCASTER", "SHADOWCOLLECTOR",
};

bool AsksForSoftVegetation(const char* options)
{
    std::string folded(options);
    for (char& c : folded)
        c = FoldAscii(c);
    // A substring search, so the option is also found in a longer list of options.
    return folded.find("softvegetation") != std::string::npos;
}
} // namespace

int FindLightMode(const char* name)
{
    if (!name)
        return -1;
    for (int i = 0; i < kLightModeCount; ++i)
        if (StrICmp(name, kLightModeNames[i]) == 0)
            return i;
    return -1;
}

unsigned ComputeLightModeWord(const char* lightModeTag, const char* requireOptionsTag, bool lighting)
{
    // Lighting matters just when the tag is absent; a lit pass with an unknown tag still becomes
    // ALWAYS.
    int mode = lighting ? kLightModeVertex : kLightModeAlways;
    if (lightModeTag)
    {
        mode = FindLightMode(lightModeTag);
        if (mode < 0)
        {
            NORVO_ERROR(std::string("Invalid lightMode: ") + lightModeTag);
            mode = kLightModeAlways;
        }
    }
    const bool softVegetation = requireOptionsTag && AsksForSoftVegetation(requireOptionsTag);
    // "ShadowCaster" with soft vegetation gives 8 << 16 | 1, or 0x80001.
    return (unsigned(mode) << 16) | (softVegetation ? 1u : 0u);
}
} // namespace ShaderKit
