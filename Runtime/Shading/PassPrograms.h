#pragma once
// The programs of a pass by program type (1 vertex, 2 fragment, 3 to 5 the other stages; type 0
// holds nothing). Holds one reference of each program it keeps; main thread.
#include "Runtime/Shading/ShaderKeywords.h"

#include <cstdint>

namespace ShaderKit
{
class Program;
class SubProgram;

constexpr int kPassProgramSlots = 6;

class PassPrograms
{
  public:
    PassPrograms() = default;
    ~PassPrograms() { ReleasePrograms(); }
    PassPrograms(const PassPrograms&) = delete;
    PassPrograms& operator=(const PassPrograms&) = delete;

    // The vertex channels the program needs. A program that is not supported is not kept and marks
    // the pass unsupported; null and out-of-range types keep nothing. Both answer 0.
    uint32_t SetProgram(int programType, Program* program);
    void ReleasePrograms();

    Program* GetProgram(int programType) const;
    bool HasUnsupportedProgram() const { return m_HasUnsupportedProgram; }
    bool UsesShadowKeywords() const;
    // Each slot's variant for the enabled keywords, null for an empty slot.
    void SelectSubPrograms(const ShaderKeywordSet& enabled, const SubProgram* out[kPassProgramSlots]) const;

  private:
    Program* m_Programs[kPassProgramSlots] = {};
    bool m_HasUnsupportedProgram = false;
};
} // namespace ShaderKit
