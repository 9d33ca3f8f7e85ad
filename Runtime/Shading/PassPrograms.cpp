/*
 * Keeps a pass's programs in slots by type and owns one reference to each. SetProgram fills a slot
 * and reports the channels needed, SelectSubPrograms picks a variant per slot for a draw, and
 * ReleasePrograms empties the slots.
 */
#include "Runtime/Shading/PassPrograms.h"

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Shading/ShaderProgram.h"

namespace ShaderKit
{
uint32_t PassPrograms::SetProgram(int programType, Program* program)
{
    if (!program)
        return 0;
    if (programType <= 0 || programType >= kPassProgramSlots)
    {
        NORVO_ERROR("Pass program type must be 1 to 5");
        return 0;
    }
    if (!program->IsSupported())
    {
        // Stays set from here on, even after ReleasePrograms. The slot keeps the program it had.
        m_HasUnsupportedProgram = true;
        return 0;
    }
    // Taken before the old reference is dropped, so setting the same program again cannot destroy
    // it in between.
    program->AddRef();
    if (m_Programs[programType])
        m_Programs[programType]->Release();
    m_Programs[programType] = program;
    return program->GetChannels();
}

void PassPrograms::ReleasePrograms()
{
    for (Program*& program : m_Programs)
    {
        if (program)
            program->Release();
        // Cleared so that the destructor can follow an explicit release.
        program = nullptr;
    }
}

Program* PassPrograms::GetProgram(int programType) const
{
    return programType >= 0 && programType < kPassProgramSlots ? m_Programs[programType] : nullptr;
}

bool PassPrograms::UsesShadowKeywords() const
{
    for (const Program* program : m_Programs)
        if (program && program->HasShadowVariants())
            return true;
    return false;
}

void PassPrograms::SelectSubPrograms(const ShaderKeywordSet& enabled, const SubProgram* out[kPassProgramSlots]) const
{
    // Fills all six entries; no references are taken for the caller.
    for (int i = 0; i < kPassProgramSlots; ++i)
        out[i] = m_Programs[i] ? m_Programs[i]->GetMatchingSubProgram(enabled) : nullptr;
}
} // namespace ShaderKit
