/*
 * Checks that ValidateClipMuscleConstant accepts a sound clip in silence and refuses a damaged one
 * with a single message. Each entry of a table damages the same small clip in one way, by writing
 * to its stream words, counts or slots, and gives a part of the message expected. The
 * parameterized test validates the clip before and after the damage. A last test covers a clip
 * that has neither streamed nor dense curves.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Runtime/AnimationCore/Clip/ClipConstant.h"
#include "Tests/Runtime/AnimationCore/Support/ClipBuilder.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using namespace kinemo;

// Four curves in all: two streamed, one dense with two frames, one constant. The expected messages
// depend on these counts, for example "curve 4 of 4" and "2 samples for 3 frames".
ClipRecipe AllKinds()
{
    ClipRecipe recipe;
    recipe.streamedCurves = 2;
    recipe.segments = {Hold(0, 0, 1), Hold(1, 0, 2), Hold(1, 0.5f, 3)};
    recipe.denseCurves = 1;
    recipe.denseFrames = 2;
    recipe.denseSamples = {0, 1};
    recipe.constants = {4};
    return recipe;
}

// Gives write access to the stream inside the fixture's clip, so a table entry changes the very
// data that is validated next.
uint32_t* Words(ClipFixture& f)
{
    return f.clip().m_StreamedClip.data.Get();
}

// One way to damage the clip. The fault also becomes the test's name, so it must be unique, and
// message need only be a part of the logged text. The word numbers used below follow from a key
// being five words, its curve and four coefficients: 2 + 5 = 7, 7 + 5 = 12, and 12 + 2 + 5 = 19.
struct BrokenClip
{
    const char* fault;
    std::function<void(ClipFixture&)> breakIt;
    const char* message;
};

// Stream words: frame 0 at word 0 (time, 2 keys), keys at 2 and 7; frame 0.5 at word 12; sentinel at 19.
const BrokenClip kBrokenClips[] = {
    {"key curve", [](ClipFixture& f) { Words(f)[2] = 2; }, "a key names curve 2 of 2"},
    {"first frame", [](ClipFixture& f) { Words(f)[7] = 0; }, "first key frame does not set curve 1"},
    {"key count", [](ClipFixture& f) { Words(f)[13] = 5; }, "runs past the stream"},
    {"no sentinel", [](ClipFixture& f) { f.clip().m_StreamedClip.dataSize = 19; }, "does not end in a sentinel"},
    {"time order", [](ClipFixture& f) { reinterpret_cast<float*>(Words(f))[12] = -1; }, "out of time order"},
    {"dense samples", [](ClipFixture& f) { f.clip().m_DenseClip.m_FrameCount = 3; }, "holds 2 samples for 3 frames"},
    {"dense frames", [](ClipFixture& f) { f.clip().m_DenseClip.m_FrameCount = 0; }, "dense curves have no frame"},
    {"slot", [](ClipFixture& f) { f.constant->m_IndexArray[50] = 4; }, "slot 50 names curve 4 of 4"},
    {"negative slot", [](ClipFixture& f) { f.constant->m_IndexArray[3] = -2; }, "slot 3 names curve -2"},
    {"deltas", [](ClipFixture& f) { f.constant->m_ValueArrayDeltaCount = 3; }, "3 start and stop values for 4"},
    {"missing curves", [](ClipFixture& f) { f.constant->m_Clip.Reset(); }, "no curves record"},
};

class KinemoClipValidation : public testing::TestWithParam<BrokenClip>
{
};

TEST_P(KinemoClipValidation, RefusesTheClipWithAMessage)
{
    ClipFixture f(AllKinds());
    {
        // This capture has its own scope, so it ends before the second one starts. The ASSERT
        // stops the test if the clip is refused while still intact, since a later refusal would
        // then prove nothing about the damage.
        LogCapture quiet;
        ASSERT_TRUE(ValidateClipMuscleConstant(*f.constant, "Walk"));
        EXPECT_EQ(0u, quiet.Count());
    }
    GetParam().breakIt(f);
    LogCapture log;
    EXPECT_FALSE(ValidateClipMuscleConstant(*f.constant, "Walk"));
    EXPECT_TRUE(log.Contains(GetParam().message)) << log.All();
    EXPECT_TRUE(log.Contains("'Walk'")) << log.All();
    // One fault must give one message, even where the same damage could upset later checks too.
    EXPECT_EQ(1u, log.Count());
}

INSTANTIATE_TEST_SUITE_P(Faults, KinemoClipValidation, testing::ValuesIn(kBrokenClips),
                         [](const testing::TestParamInfo<BrokenClip>& info)
                         {
                             // GoogleTest does not accept spaces in parameter names, so "key
                             // curve" becomes "key_curve".
                             std::string name = info.param.fault;
                             for (char& c : name)
                                 if (c == ' ')
                                     c = '_';
                             return name;
                         });

TEST(KinemoClipValidationKinds, AClipOfOnlyConstantsIsValidAndHasNoMotionCurves)
{
    ClipRecipe recipe;
    recipe.constants = {1, 2};
    ClipFixture f(recipe);
    EXPECT_TRUE(ValidateClipMuscleConstant(*f.constant, "Pose"));
    EXPECT_EQ(2, GetClipCurveCount(*f.constant));
    EXPECT_FALSE(HasMotionCurves(*f.constant));
    // Slot 6 is MotionQ.w, the last of the seven motion channels. Binding it alone is enough, so
    // the check must cover the whole range and not just the translation.
    f.constant->m_IndexArray[kMotionTSlot + 6] = 1;
    EXPECT_TRUE(HasMotionCurves(*f.constant));
}
} // namespace
