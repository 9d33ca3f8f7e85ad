/*
 * Owns a program's variants and picks one for a keyword set. AddSubProgram fills two parallel
 * lists, dropping variants that cannot run; GetMatchingSubProgram then scores the kept ones
 * through FindBestSubProgram and remembers the answer under the 64-bit mask. Cached pointers refer
 * to variants owned here, so they last no longer than the program.
 */
#include "Runtime/Shading/ShaderProgram.h"

#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/GfxDeviceTypes.h"
#include "Runtime/Shading/SubProgram.h"

#include <climits>

namespace
{
uint64_t KeywordBits(const ShaderKeywordSet& set)
{
    return uint64_t(set.low) | (uint64_t(set.high) << 32);
}

int PopCount(uint64_t bits)
{
    return __builtin_popcountll(bits);
}
} // namespace

namespace ShaderKit
{
Program::Program(int expectedSubPrograms, int programType) : m_ProgramType(programType)
{
    if (expectedSubPrograms > 0)
    {
        m_SubPrograms.reserve(size_t(expectedSubPrograms));
        m_KeywordSets.reserve(size_t(expectedSubPrograms));
    }
}

Program::~Program()
{
    // The device drops what it keeps of each variant first; the variants are ours to free.
    for (SubProgram* sub : m_SubPrograms)
    {
        if (IsGfxDevice())
            GetGfxDevice().DestroySubProgram(sub);
        delete sub;
    }
}

void Program::AddSubProgram(SubProgram* sub, const ShaderKeywordSet& keywords)
{
    if (!sub)
        return;
    m_HadSubPrograms = true;
    // With no rendering device a variant is kept even if CanRun is false, and so does not count as
    // dropped.
    const bool noDevice = IsGfxDevice() && GetGfxDevice().GetRenderer() == kGfxRendererNone;
    if (sub->CanRun() || noDevice)
    {
        m_SubPrograms.push_back(sub);
        m_KeywordSets.push_back(keywords);
        return;
    }
    // One dropped variant makes IsSupported false for good, even when others were kept.
    m_DroppedSubPrograms = true;
    delete sub;
}

bool Program::IsSupported() const
{
    return (m_HadSubPrograms || m_GpuProgramID != -1) && !m_DroppedSubPrograms;
}

void Program::UpdateShadowKeywordFlag()
{
    ShaderKeywordSet shadows;
    shadows.Enable(GetShaderKeywordIndex("SHADOWS_DEPTH"));
    shadows.Enable(GetShaderKeywordIndex("SHADOWS_CUBE"));
    shadows.Enable(GetShaderKeywordIndex("SHADOWS_SCREEN"));
    m_HasShadowVariants = false;
    for (const ShaderKeywordSet& set : m_KeywordSets)
        if (KeywordBits(set) & KeywordBits(shadows))
            m_HasShadowVariants = true;
}

uint32_t Program::GetChannels()
{
    // The flag is refreshed only here, so HasShadowVariants answers false until GetChannels has
    // run.
    UpdateShadowKeywordFlag();
    uint32_t sources = 0;
    for (const SubProgram* sub : m_SubPrograms)
        sources |= sub->GetChannels().sourceMask;
    return sources;
}

const SubProgram* Program::FindBestSubProgram(const ShaderKeywordSet& requested) const
{
    const uint64_t wanted = KeywordBits(requested);
    const SubProgram* best = nullptr;
    int bestScore = INT_MIN;
    for (size_t i = 0; i < m_SubPrograms.size(); ++i)
    {
        const uint64_t has = KeywordBits(m_KeywordSets[i]);
        // With A and B wanted, a variant having A scores 1, one with no keywords 0, and one having
        // A, B and C 2 - 16 = -14. Wanted keywords that a variant lacks cost nothing.
        const int score = PopCount(has & wanted) - 16 * PopCount(has & ~wanted);
        if (!best || score > bestScore)
        {
            best = m_SubPrograms[i];
            bestScore = score;
        }
    }
    return best;
}

const SubProgram* Program::GetMatchingSubProgram(const ShaderKeywordSet& requested)
{
    // An empty program returns before the cache, so this null is not remembered.
    if (m_GpuProgramID == -1 && m_SubPrograms.empty())
        return nullptr;
    const uint64_t key = KeywordBits(requested);
    auto cached = m_MatchCache.find(key);
    if (cached != m_MatchCache.end())
        return cached->second;
    const SubProgram* best = FindBestSubProgram(requested);
    m_MatchCache.emplace(key, best);
    return best;
}
} // namespace ShaderKit
