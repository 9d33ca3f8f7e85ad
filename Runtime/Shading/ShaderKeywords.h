#pragma once
// Keyword names (such as "SHADOWS_SCREEN") get small indices in registration order; a set of enabled
// keywords is a 64-bit mask. The built-in light, shadow and lightmap keywords are registered first,
// so their indices are fixed (0-18). Main thread only; no locks.
//
//     g_ShaderKeywords.Enable(GetShaderKeywordIndex("LIGHTMAP_ON"));
#include <cstdint>
#include <string>

// Bit i of the low word is index i (0-31), bit i - 32 of the high word is index i (32-63). Indices
// of 64 or more have no bit: setting, clearing or testing one changes and finds nothing.
struct ShaderKeywordSet
{
    uint32_t low = 0;
    uint32_t high = 0;

    void Enable(int index);
    void Disable(int index);
    bool IsEnabled(int index) const;
    void Reset() { low = high = 0; }
    bool operator==(const ShaderKeywordSet& other) const { return low == other.low && high == other.high; }
};

constexpr int kMaxShaderKeywords = 64;

// The index of a keyword name (case-sensitive), registering it when new. Once 64 names are
// registered a new name is not registered and answers 64.
int GetShaderKeywordIndex(const std::string& name);
// Creates the registry with the built-in names; GetShaderKeywordIndex calls it on first use.
void InitShaderKeywords();
// Destroys the registry; the next use creates it again with the built-in names at the same indices.
void CleanupShaderKeywords();

// The process-wide set of globally enabled keywords; empty at start.
extern ShaderKeywordSet g_ShaderKeywords;
