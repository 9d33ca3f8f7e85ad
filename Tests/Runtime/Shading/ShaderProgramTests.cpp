/*
 * Drives programs that hold one variant per keyword set, and the pass-level table that picks a
 * variant for each stage. A variant enters through AddSubProgram with its keywords, and later
 * requests are scored against those keywords. Programs are reference counted: a new one starts at
 * 1, a pass that accepts it adds its own reference, and the last Release destroys the variants
 * through the current device.
 */
#include "Runtime/Shading/ShaderProgram.h"

#include "Runtime/GfxDevices/GfxDevicesReset.h"
#include "Runtime/GfxDevices/GpuProgram.h"
#include "Runtime/Shading/PassPrograms.h"
#include "Runtime/Shading/SubProgram.h"
#include "Tests/Runtime/Shading/ShadingTest.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Its support is fixed by the test, so variants can be accepted or refused without any program
// text.
class FakeGpuProgram : public GpuProgram
{
  public:
    explicit FakeGpuProgram(bool supported) : m_Supported(supported) {}
    bool IsSupported() const override { return m_Supported; }

  private:
    bool m_Supported;
};

// Looking up an unknown name registers it, so building a set can use up the next free index.
ShaderKeywordSet Keywords(std::initializer_list<const char*> names)
{
    ShaderKeywordSet set;
    for (const char* name : names)
        set.Enable(GetShaderKeywordIndex(name));
    return set;
}

// Each bit of sources stands for one vertex channel the variant reads. A variant that the program
// keeps is destroyed together with it.
ShaderKit::SubProgram* MakeSub(bool supported = true, uint32_t sources = 0)
{
    VertexChannelBindings channels;
    channels.sourceMask = sources;
    return new ShaderKit::SubProgram(new FakeGpuProgram(supported), channels);
}

// A program held for one test; released before the fixture's reset.
class ProgramRef
{
  public:
    explicit ProgramRef(int expected = 2) : m_Program(new ShaderKit::Program(expected, kShaderProgramFragment)) {}
    // This drops the test's reference only; a pass that still holds the program keeps it alive.
    ~ProgramRef() { m_Program->Release(); }
    ProgramRef(const ProgramRef&) = delete;
    ProgramRef& operator=(const ProgramRef&) = delete;
    ShaderKit::Program* operator->() const { return m_Program; }
    ShaderKit::Program* get() const { return m_Program; }

  private:
    ShaderKit::Program* m_Program;
};
} // namespace

using ShaderProgramTest = ShadingTest;

// A variant gains 1 for each requested keyword it has and loses 16 for each keyword it has that
// was not requested. A requested keyword that it lacks costs nothing, which is why the plain
// variant scores 0 throughout.
TEST_F(ShaderProgramTest, VariantScoringPrefersRequestedAndPunishesExtraKeywords)
{
    struct Case
    {
        std::vector<std::vector<const char*>> variants;
        std::vector<const char*> requested;
        // Index into variants of the one that must win.
        int expected;
    };
    const Case cases[] = {
        {{{}, {"A"}}, {"A"}, 1},              // 1 against 0
        {{{}, {"A"}}, {}, 0},                 // 0 against -16
        {{{}, {"A"}}, {"B"}, 0},              // 0 against -16
        {{{"A", "B"}, {"A"}}, {"A", "C"}, 1}, // 1 - 16 against 1
        {{{"A"}, {"B"}}, {"A", "B"}, 0},      // a tie: the earlier one
        {{{"A", "B"}}, {}, 0},                // the only variant is chosen however bad
    };
    for (const Case& c : cases)
    {
        ProgramRef program;
        std::vector<const ShaderKit::SubProgram*> subs;
        for (const std::vector<const char*>& names : c.variants)
        {
            ShaderKit::SubProgram* sub = MakeSub();
            subs.push_back(sub);
            ShaderKeywordSet set;
            for (const char* name : names)
                set.Enable(GetShaderKeywordIndex(name));
            program->AddSubProgram(sub, set);
        }
        ShaderKeywordSet requested;
        for (const char* name : c.requested)
            requested.Enable(GetShaderKeywordIndex(name));
        EXPECT_EQ(subs[size_t(c.expected)], program->FindBestSubProgram(requested));
        EXPECT_EQ(subs[size_t(c.expected)], program->GetMatchingSubProgram(requested));
    }
}

TEST_F(ShaderProgramTest, HighKeywordIndicesScoreThroughTheHighWord)
{
    // The 19 built-ins and 30 fillers take 0 to 48, so HIGH gets 49, which is bit 17 of the high
    // word.
    for (int i = 0; i < 30; ++i)
        GetShaderKeywordIndex("FILL" + std::to_string(i));
    ProgramRef program;
    ShaderKit::SubProgram* plain = MakeSub();
    ShaderKit::SubProgram* high = MakeSub();
    program->AddSubProgram(plain, ShaderKeywordSet());
    program->AddSubProgram(high, Keywords({"HIGH"}));
    ASSERT_GE(GetShaderKeywordIndex("HIGH"), 32);
    EXPECT_EQ(high, program->GetMatchingSubProgram(Keywords({"HIGH"})));
    EXPECT_EQ(plain, program->GetMatchingSubProgram(ShaderKeywordSet()));
}

TEST_F(ShaderProgramTest, ProgramIdWithoutVariantsIsSupportedAndFindsNothing)
{
    ProgramRef program;
    EXPECT_FALSE(program->IsSupported());
    // An ID alone is enough for support, although there is still no variant to select.
    program->SetGpuProgramID(7);
    EXPECT_TRUE(program->IsSupported());
    EXPECT_EQ(nullptr, program->GetMatchingSubProgram(Keywords({"A"})));
    // The same request is repeated because finding nothing must be a stable answer.
    EXPECT_EQ(nullptr, program->GetMatchingSubProgram(Keywords({"A"})));
}

TEST_F(ShaderProgramTest, OneVariantThatCannotRunMakesTheProgramUnsupported)
{
    ProgramRef program;
    // A null variant is ignored and leaves no failure behind, since the next good variant makes
    // the program supported.
    program->AddSubProgram(nullptr, ShaderKeywordSet());
    EXPECT_FALSE(program->IsSupported());
    program->AddSubProgram(MakeSub(true), ShaderKeywordSet());
    EXPECT_TRUE(program->IsSupported());
    program->AddSubProgram(MakeSub(false), Keywords({"A"}));
    // The refused variant is not counted, yet it marks the whole program as unsupported even
    // though the earlier one can still run.
    EXPECT_FALSE(program->IsSupported());
    EXPECT_EQ(1u, program->GetSubProgramCount());

    // A sub-program that wraps no GPU program is not kept either, so the count stays at 1.
    auto noGpuProgram = new ShaderKit::SubProgram(nullptr, VertexChannelBindings());
    program->AddSubProgram(noGpuProgram, ShaderKeywordSet());
    EXPECT_EQ(1u, program->GetSubProgramCount());
}

TEST_F(ShaderProgramTest, WithoutADeviceRendererEveryVariantIsKept)
{
    ResetGfxDevicesGlobals();
    // With a renderer of none the variant's own answer is not used to drop it, so even one that
    // reports false is kept.
    MakeRecordingGfxDeviceCurrent(kGfxRendererNone);
    ProgramRef program;
    program->AddSubProgram(MakeSub(false), ShaderKeywordSet());
    EXPECT_TRUE(program->IsSupported());
    EXPECT_EQ(1u, program->GetSubProgramCount());
}

TEST_F(ShaderProgramTest, ChannelsAndShadowVariants)
{
    ProgramRef program;
    program->AddSubProgram(MakeSub(true, 1u << kShaderChannelVertex), ShaderKeywordSet());
    program->AddSubProgram(MakeSub(true, 1u << kShaderChannelNormal), Keywords({"LIGHTMAP_ON"}));
    // The channels of a program are the union of what its variants read.
    EXPECT_EQ((1u << kShaderChannelVertex) | (1u << kShaderChannelNormal), program->GetChannels());
    EXPECT_FALSE(program->HasShadowVariants());

    ProgramRef shadowed;
    shadowed->AddSubProgram(MakeSub(), Keywords({"SHADOWS_SCREEN"}));
    // The shadow flag is worked out by GetChannels and not by AddSubProgram, so it reads false
    // until the channels have been asked for.
    EXPECT_FALSE(shadowed->HasShadowVariants());
    shadowed->GetChannels();
    EXPECT_TRUE(shadowed->HasShadowVariants());
}

TEST_F(ShaderProgramTest, ReleaseDestroysVariantsThroughTheDevice)
{
    auto* program = new ShaderKit::Program(1, kShaderProgramVertex);
    program->AddSubProgram(MakeSub(), ShaderKeywordSet());
    m_Device->ClearCalls();
    program->Release();
    const std::vector<std::string>& calls = m_Device->Calls();
    ASSERT_EQ(2u, calls.size());
    // The sub-program goes first and then the GPU program it wraps. The second call is matched by
    // its prefix, which leaves its argument open.
    EXPECT_EQ("DestroySubProgram()", calls[0]);
    EXPECT_EQ(0u, calls[1].find("DestroyGpuProgram("));
}

TEST_F(ShaderProgramTest, PassProgramsKeepSupportedProgramsAndChooseVariants)
{
    ShaderKit::PassPrograms programs;
    EXPECT_EQ(0u, programs.SetProgram(kShaderProgramVertex, nullptr));

    ProgramRef unsupported;
    unsupported->AddSubProgram(MakeSub(false), ShaderKeywordSet());
    // A refused program yields no channels, is not stored and gains no reference, but the pass
    // remembers the refusal.
    EXPECT_EQ(0u, programs.SetProgram(kShaderProgramFragment, unsupported.get()));
    EXPECT_TRUE(programs.HasUnsupportedProgram());
    EXPECT_EQ(nullptr, programs.GetProgram(kShaderProgramFragment));
    EXPECT_EQ(1, unsupported->GetRefCount());

    ProgramRef vertex;
    ShaderKit::SubProgram* plain = MakeSub(true, 1u << kShaderChannelVertex);
    ShaderKit::SubProgram* shadowed = MakeSub(true, 1u << kShaderChannelNormal);
    vertex->AddSubProgram(plain, ShaderKeywordSet());
    vertex->AddSubProgram(shadowed, Keywords({"SHADOWS_DEPTH"}));
    // Acceptance raises the count from 1 to 2 and returns the channel union. The shadow flag is
    // known from here on, without a separate GetChannels call.
    EXPECT_EQ((1u << kShaderChannelVertex) | (1u << kShaderChannelNormal),
              programs.SetProgram(kShaderProgramVertex, vertex.get()));
    EXPECT_EQ(2, vertex->GetRefCount());
    EXPECT_TRUE(programs.UsesShadowKeywords());

    // Indexed by program type. The array starts uninitialised, so the selection has to write null
    // into the slots that hold no program.
    const ShaderKit::SubProgram* chosen[ShaderKit::kPassProgramSlots];
    programs.SelectSubPrograms(Keywords({"SHADOWS_DEPTH"}), chosen);
    EXPECT_EQ(shadowed, chosen[kShaderProgramVertex]);
    EXPECT_EQ(nullptr, chosen[kShaderProgramFragment]);
    programs.SelectSubPrograms(ShaderKeywordSet(), chosen);
    EXPECT_EQ(plain, chosen[kShaderProgramVertex]);

    // Gives back the pass's reference, 2 to 1, and resets the shadow flag with it.
    programs.ReleasePrograms();
    EXPECT_EQ(1, vertex->GetRefCount());
    EXPECT_FALSE(programs.UsesShadowKeywords());
}

TEST_F(ShaderProgramTest, PassProgramsRefuseSlotsOutsideTheStages)
{
    LogCapture log;
    ShaderKit::PassPrograms programs;
    ProgramRef program;
    program->AddSubProgram(MakeSub(), ShaderKeywordSet());
    // 0 and 6 are the direct neighbours of the valid range. Each refusal logs one message and
    // takes no reference.
    for (int type : {0, 6, -1})
        EXPECT_EQ(0u, programs.SetProgram(type, program.get()));
    EXPECT_EQ(3u, log.CountContaining("Pass program type must be 1 to 5"));
    EXPECT_EQ(1, program->GetRefCount());
}
