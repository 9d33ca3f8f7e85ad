/*
 * Maps keyword names to bit positions and edits 64-bit masks through them. The registry is built
 * on first lookup, and an index is the registry's size when its name arrived, so names are added
 * but never removed singly.
 */
#include "Runtime/Shading/ShaderKeywords.h"

#include <map>
#include <memory>

ShaderKeywordSet g_ShaderKeywords;

namespace
{
// Order is the index: SPOT gets 0 and LIGHTMAP_ON 13, so moving an entry changes what the bits
// mean.
const char* const kBuiltinKeywordNames[] = {
    "SPOT",           "DIRECTIONAL",      "DIRECTIONAL_COOKIE",    "POINT",
    "POINT_COOKIE",   "SHADOWS_OFF",      "SHADOWS_DEPTH",         "SHADOWS_SCREEN",
    "SHADOWS_CUBE",   "SHADOWS_SOFT",     "SHADOWS_SPLIT_SPHERES", "SHADOWS_NATIVE",
    "LIGHTMAP_OFF",   "LIGHTMAP_ON",      "DIRLIGHTMAP_OFF",       "DIRLIGHTMAP_ON",
    "VERTEXLIGHT_ON", "SOFTPARTICLES_ON", "HDR_LIGHT_PREPASS_ON",
};

std::unique_ptr<std::map<std::string, int>> s_KeywordRegistry;

uint32_t* KeywordWordOf(ShaderKeywordSet& set, int index)
{
    if (index < 0 || index >= kMaxShaderKeywords)
        return nullptr;
    return index < 32 ? &set.low : &set.high;
}
} // namespace

void ShaderKeywordSet::Enable(int index)
{
    // Index 37 picks the high word and bit 37 & 31 = 5.
    if (uint32_t* word = KeywordWordOf(*this, index))
        *word |= 1u << (index & 31);
}

void ShaderKeywordSet::Disable(int index)
{
    if (uint32_t* word = KeywordWordOf(*this, index))
        *word &= ~(1u << (index & 31));
}

bool ShaderKeywordSet::IsEnabled(int index) const
{
    if (index < 0 || index >= kMaxShaderKeywords)
        return false;
    return ((index < 32 ? low : high) & (1u << (index & 31))) != 0;
}

void InitShaderKeywords()
{
    // The registry must exist before the loop, or GetShaderKeywordIndex would call back here
    // without end.
    s_KeywordRegistry.reset(new std::map<std::string, int>());
    for (const char* name : kBuiltinKeywordNames)
        GetShaderKeywordIndex(name);
}

void CleanupShaderKeywords()
{
    s_KeywordRegistry.reset();
}

int GetShaderKeywordIndex(const std::string& name)
{
    if (!s_KeywordRegistry)
        InitShaderKeywords();
    auto found = s_KeywordRegistry->find(name);
    if (found != s_KeywordRegistry->end())
        return found->second;
    const int count = int(s_KeywordRegistry->size());
    // A full registry answers 64, an index the mask methods ignore.
    if (count >= kMaxShaderKeywords)
        return count;
    s_KeywordRegistry->emplace(name, count);
    return count;
}
