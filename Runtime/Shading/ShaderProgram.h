#pragma once
// The compiled variants of one program of a pass (vertex, fragment or another stage), each for a
// set of shader keywords. Applying a pass picks the variant that fits the enabled keywords best;
// the choice is cached per requested set. Reference-counted: pass states hold it; the last Release
// destroys it and its sub-programs. Main thread.
//
//     ShaderKit::Program* program = new ShaderKit::Program(2, kShaderProgramFragment);
//     program->AddSubProgram(sub, keywords);  // sub is now the program's (or already destroyed)
//     const ShaderKit::SubProgram* chosen = program->GetMatchingSubProgram(g_ShaderKeywords);
#include "Runtime/GfxDevices/ThreadSharedObject.h"
#include "Runtime/Shading/ShaderKeywords.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

enum ShaderProgramType : int
{
    kShaderProgramVertex = 1,
    kShaderProgramFragment = 2,
    // 3 to 5: the other stages
};

namespace ShaderKit
{
class SubProgram;

class Program : public ThreadSharedObject
{
  public:
    Program(int expectedSubPrograms, int programType);

    // Takes ownership. A variant whose device program cannot run is destroyed and makes the whole
    // program unsupported (unless no device renders: renderer 4 keeps every variant). Null is ignored.
    void AddSubProgram(SubProgram* sub, const ShaderKeywordSet& keywords);
    bool IsSupported() const;
    // The OR of the sources every variant reads; also refreshes HasShadowVariants.
    uint32_t GetChannels();
    bool HasShadowVariants() const { return m_HasShadowVariants; }

    // Cached; null answers are cached too. Variants must all be added before the first lookup.
    const SubProgram* GetMatchingSubProgram(const ShaderKeywordSet& requested);
    // Each requested keyword a variant has scores 1, each one it has that was not requested costs
    // 16; the highest score wins, the earlier variant on a tie.
    const SubProgram* FindBestSubProgram(const ShaderKeywordSet& requested) const;

    int GetProgramType() const { return m_ProgramType; }
    int GetGpuProgramID() const { return m_GpuProgramID; }
    void SetGpuProgramID(int id) { m_GpuProgramID = id; }
    size_t GetSubProgramCount() const { return m_SubPrograms.size(); }
    const SubProgram* GetSubProgram(size_t index) const { return m_SubPrograms[index]; }
    const ShaderKeywordSet& GetKeywordSet(size_t index) const { return m_KeywordSets[index]; }

  private:
    ~Program() override;
    void UpdateShadowKeywordFlag();

    std::vector<SubProgram*> m_SubPrograms;
    std::vector<ShaderKeywordSet> m_KeywordSets; // parallel to m_SubPrograms
    std::unordered_map<uint64_t, const SubProgram*> m_MatchCache;
    int m_GpuProgramID = -1;
    int m_ProgramType;
    bool m_HadSubPrograms = false;
    bool m_DroppedSubPrograms = false;
    bool m_HasShadowVariants = false;
};
} // namespace ShaderKit
