/*
 * Edits clips in memory through SetCurve, ClearCurves and EnsureQuaternionContinuity, and checks
 * both the stored curves and the notifications sent. SetCurve picks the curve list from the class
 * and property, and a null curve means removal. The fixture installs a global callback that counts
 * modifications, so tests zero the counter after their preparation and before the edit they
 * measure. Refused edits are recognised by their log message.
 */
#include <gtest/gtest.h>

#include "Runtime/Animation/Clip/AnimationClipHooks.h"
#include "Tests/Runtime/Animation/Clip/AnimationClipTestFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
const int kTransform = ClassID::kTransform;
const int kRectTransform = ClassID::kRectTransform;

int gModifiedCalls = 0;
// The callback can also be called with a null clip, as happens when a clip is destroyed. Such
// calls are no edits and are not counted.
void CountModified(AnimationClip* clip, ClipStateList&)
{
    if (clip)
        ++gModifiedCalls;
}

class AnimationClipEditingTest : public AnimationClipTest
{
  protected:
    // The callback and its counter are global, so both are set again for each test and nothing
    // carries over from the one before.
    void SetUp() override
    {
        AnimationClipTest::SetUp();
        gModifiedCalls = 0;
        SetClipModifiedCallback(&CountModified);
    }
    // Passes a default script reference, so two calls that agree in class, path and property
    // address the same curve. Tests that need another script call SetCurve directly.
    void Set(AnimationClip& clip, int classID, const char* property, const AnimationCurve* curve,
             const char* path = "Body")
    {
        clip.SetCurve(path, classID, MonoScriptReference(), property, curve);
    }
};
} // namespace

TEST_F(AnimationClipEditingTest, AnimatorClipsRefuseSetCurve)
{
    for (int type : {kGenericClip, kHumanoidClip})
    {
        AnimationClip& clip = NewClip();
        clip.SetAnimationType(type);
        AnimationCurve curve = MakeCurve({{0, 1}});
        // Creating the clip and setting its type come before this reset, so the count covers the
        // refused call alone.
        gModifiedCalls = 0;
        LogCapture log;
        Set(clip, kTransform, "m_LocalPosition.x", &curve);
        EXPECT_TRUE(log.Contains("Can't use AnimationClip::SetCurve at Runtime on non Legacy AnimationClips"));
        EXPECT_TRUE(clip.GetPositionCurves().empty());
        EXPECT_EQ(0, gModifiedCalls);
    }
}

TEST_F(AnimationClipEditingTest, TypesThatAreNoComponentAreRefused)
{
    AnimationClip& clip = NewClip();
    AnimationCurve curve = MakeCurve({{0, 1}});
    LogCapture log;
    // No component class has the ID -1, so the curve must be turned away before it reaches the
    // float curves.
    Set(clip, -1, "speed", &curve);
    EXPECT_TRUE(log.Contains("Can't assign curve because the type does not inherit from Component."));
    EXPECT_TRUE(clip.GetFloatCurves().empty());
}

TEST_F(AnimationClipEditingTest, FourRotationComponentsMakeOneCurve)
{
    AnimationClip& clip = NewClip();
    AnimationCurve x = MakeCurve({{0, 0.1f}, {1, 0.2f}});
    AnimationCurve y = MakeCurve({{0, 0.3f}, {1, 0.4f}});
    AnimationCurve z = MakeCurve({{0, 0.5f}, {1, 0.6f}});
    AnimationCurve w = MakeCurve({{0, 0.7f}, {1, 0.8f}});
    gModifiedCalls = 0;
    Set(clip, kTransform, "m_LocalRotation.x", &x);
    Set(clip, kTransform, "m_LocalRotation.y", &y);
    Set(clip, kTransform, "m_LocalRotation.z", &z);
    // The last component uses the spelling without "m_" and must still join the curve begun by the
    // other three. All four curves have keys at 0 and 1, so the result has two keys, not eight.
    Set(clip, kTransform, "localRotation.w", &w);
    ASSERT_EQ(1u, clip.GetRotationCurves().size());
    const AnimationCurveQuat& rotation = clip.GetRotationCurves()[0].curve;
    ASSERT_EQ(2, rotation.GetKeyCount());
    const Quaternionf& last = rotation.GetKey(1).value;
    EXPECT_EQ(0.2f, last.x);
    EXPECT_EQ(0.4f, last.y);
    EXPECT_EQ(0.6f, last.z);
    EXPECT_EQ(0.8f, last.w);
    // Each component is an edit of its own and notifies once, although they all end up in one
    // curve.
    EXPECT_EQ(4, gModifiedCalls);
}

TEST_F(AnimationClipEditingTest, InvalidRotationComponentKeepsTheAppendedCurveAndReports)
{
    AnimationClip& clip = NewClip();
    AnimationCurve curve = MakeCurve({{0, 1}});
    gModifiedCalls = 0;
    LogCapture log;
    // The property is recognised as a rotation before its component letter is checked. By then a
    // curve for the path has been appended, so an empty curve stays behind and one notification
    // goes out despite the error.
    Set(clip, kTransform, "m_LocalRotation.q", &curve);
    EXPECT_TRUE(log.Contains("Can't assign curve because m_LocalRotation.q is not a valid Transform property."));
    ASSERT_EQ(1u, clip.GetRotationCurves().size());
    EXPECT_EQ("Body", clip.GetRotationCurves()[0].path);
    EXPECT_EQ(0, clip.GetRotationCurves()[0].curve.GetKeyCount());
    EXPECT_EQ(1, gModifiedCalls);
}

TEST_F(AnimationClipEditingTest, RemovingNeedsTheWholeTransformProperty)
{
    struct Case
    {
        const char* property;
        const char* message;
    };
    const Case cases[] = {
        {"m_LocalPosition.x", "Can't remove individual position animation curve m_LocalPosition.x you must remove the "
                              "entire animation curve with m_LocalPosition."},
        {"m_LocalRotation.y", "Can't remove individual animation rotation curve m_LocalRotation.y you must remove the "
                              "entire animation curve with m_LocalRotation."},
        {"m_LocalScale.z", "Can't remove individual scale animation curve m_LocalScale.z you must remove the entire "
                           "animation curve with m_LocalScale."},
    };
    for (const Case& c : cases)
    {
        AnimationClip& clip = NewClip();
        AnimationCurve curve = MakeCurve({{0, 1}});
        // Cuts the two characters of the component suffix: "m_LocalPosition.x" becomes
        // "m_LocalPosition", the form that removal accepts.
        std::string whole(c.property, std::strlen(c.property) - 2);
        // Gives the clip a curve of this kind first, since removing from an empty clip would not
        // notify and the count of 1 below could not be reached.
        Set(clip, kTransform, (whole + ".x").c_str(), &curve);
        gModifiedCalls = 0;
        LogCapture log;
        Set(clip, kTransform, c.property, nullptr);
        EXPECT_TRUE(log.Contains(c.message)) << c.property;
        EXPECT_EQ(0, gModifiedCalls) << c.property;

        Set(clip, kTransform, whole.c_str(), nullptr);
        // One of the three lists was filled, depending on the case; checking them all spares a
        // branch per property.
        EXPECT_TRUE(clip.GetPositionCurves().empty() && clip.GetRotationCurves().empty() &&
                    clip.GetScaleCurves().empty())
            << whole;
        EXPECT_EQ(1, gModifiedCalls) << whole;
    }
}

TEST_F(AnimationClipEditingTest, RemovingWhatIsNotThereNotifiesNoOne)
{
    AnimationClip& clip = NewClip();
    gModifiedCalls = 0;
    // Covers both removal paths, the transform curves and the float curves. With nothing found,
    // the clip is unchanged and the callback must stay silent.
    Set(clip, kTransform, "m_LocalRotation", nullptr);
    Set(clip, 114, "speed", nullptr);
    EXPECT_EQ(0, gModifiedCalls);
}

TEST_F(AnimationClipEditingTest, RectTransformPositionsAreFloatCurvesButScalesAreNot)
{
    AnimationClip& clip = NewClip();
    AnimationCurve curve = MakeCurve({{0, 1}});
    // The same property name on a plain Transform would make a position curve. For a RectTransform
    // it is kept as a float curve under its own class ID, while scale and rotation share the
    // Transform lists.
    Set(clip, kRectTransform, "m_LocalPosition.x", &curve);
    Set(clip, kRectTransform, "m_LocalScale.x", &curve);
    Set(clip, kRectTransform, "m_LocalRotation.x", &curve);
    ASSERT_EQ(1u, clip.GetFloatCurves().size());
    EXPECT_EQ("m_LocalPosition.x", clip.GetFloatCurves()[0].attribute);
    EXPECT_EQ(kRectTransform, clip.GetFloatCurves()[0].classID);
    EXPECT_EQ(1u, clip.GetScaleCurves().size());
    EXPECT_EQ(1u, clip.GetRotationCurves().size());
    EXPECT_TRUE(clip.GetPositionCurves().empty());
}

TEST_F(AnimationClipEditingTest, FloatCurvesAreReplacedByClassPathPropertyAndScript)
{
    AnimationClip& clip = NewClip();
    AnimationCurve first = MakeCurve({{0, 1}});
    AnimationCurve second = MakeCurve({{0, 2}, {3, 4}});
    Set(clip, 114, "speed", &first);
    // Class, path, property and script all match the first call, so the curve is replaced in
    // place: still one entry, now with two keys.
    Set(clip, 114, "speed", &second);
    MonoScriptReference otherScript;
    otherScript.instanceID = 42;
    clip.SetCurve("Body", 114, otherScript, "speed", &first);
    // A different script and a different path each make a separate curve, which gives three in
    // all.
    Set(clip, 114, "speed", &first, "Other");
    ASSERT_EQ(3u, clip.GetFloatCurves().size());
    EXPECT_EQ(2, clip.GetFloatCurves()[0].curve.GetKeyCount());
    // Removal matches on the same four values, so it takes the "Body" curve with the default
    // script and leaves the other two.
    Set(clip, 114, "speed", nullptr);
    EXPECT_EQ(2u, clip.GetFloatCurves().size());
}

TEST_F(AnimationClipEditingTest, EditsDropTheRuntimeClip)
{
    AnimationClip& clip = NewClip();
    clip.SetMuscleClipSize(3000);
    Write(clip); // places a runtime clip
    ASSERT_NE(nullptr, clip.GetRuntimeMuscleClip());
    AnimationCurve curve = MakeCurve({{0, 1}});
    // The runtime clip was built from the curves as they were, so an edit discards it together
    // with its stored size and its memory blocks.
    Set(clip, kTransform, "m_LocalScale.y", &curve);
    EXPECT_EQ(nullptr, clip.GetRuntimeMuscleClip());
    EXPECT_EQ(0u, clip.GetMuscleClipSize());
    EXPECT_EQ(0u, clip.GetMuscleClipAllocator().GetBlockCount());
}

TEST_F(AnimationClipEditingTest, ClearCurvesKeepsEvents)
{
    AnimationClip& clip = NewClip();
    AnimationCurve curve = MakeCurve({{0, 1}});
    Set(clip, kTransform, "m_LocalPosition.x", &curve);
    Set(clip, 114, "speed", &curve);
    AnimationEvent event;
    event.time = 0.5f;
    clip.AddEvent(event);
    clip.ClearCurves();
    EXPECT_TRUE(clip.GetPositionCurves().empty());
    EXPECT_TRUE(clip.GetFloatCurves().empty());
    EXPECT_TRUE(clip.HasEvents());
}

TEST_F(AnimationClipEditingTest, QuaternionContinuityFlipsToTheNearHemisphereAndOnlyCallsTheCallback)
{
    AnimationClip& clip = NewClip();
    clip.GetRotationCurves().resize(1);
    AnimationCurveQuat& curve = clip.GetRotationCurves()[0].curve;
    curve.AddKey(KeyframeTpl<Quaternionf>(0, Quaternionf(0, 0, 0, 1)));
    // This is the same rotation as the first key with the sign reversed. Their dot product is -1,
    // so it is negated to w = 1.
    curve.AddKey(KeyframeTpl<Quaternionf>(1, Quaternionf(0, 0, 0, -1)));
    // Compared with the flipped second key the dot product is 0.8 and the value stays. Compared
    // with the unflipped one it would be -0.8, so keys must be handled in order, each against the
    // corrected one before it.
    curve.AddKey(KeyframeTpl<Quaternionf>(2, Quaternionf(0, 0.6f, 0, 0.8f)));
    gModifiedCalls = 0;
    clip.EnsureQuaternionContinuity();
    const AnimationCurveQuat& result = clip.GetRotationCurves()[0].curve;
    EXPECT_EQ(1.0f, result.GetKey(1).value.w);
    EXPECT_EQ(0.8f, result.GetKey(2).value.w);
    // From key 1 to key 2, y rises from 0 to 0.6 in one second, hence the slope.
    EXPECT_NEAR(0.6f, result.GetKey(2).inSlope.y, 1e-6f) << "slopes recomputed from the flipped values";
    EXPECT_EQ(1, gModifiedCalls);
}
