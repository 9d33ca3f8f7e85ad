/*
 * Compares transforms, motion records and poses with plain equality and no tolerance. The larger
 * checks hand their transforms to the lane check, and a trace or message names the index that
 * differs. Unlike in a rotation comparison, q and -q count as different here.
 */
#pragma once
// Exact comparisons of whole motion records and human poses, field by field (padding is not compared).
#include <gtest/gtest.h>

#include "Runtime/AnimationCore/Clip/MotionOutput.h"
#include "Runtime/AnimationCore/Human/HumanPose.h"

inline void ExpectXformEq(const kinemo::xform& a, const kinemo::xform& b)
{
    // Walks from t.x over 12 floats, so t must come first with the other two four-lane members
    // directly behind it.
    const float* x = &a.t.x;
    const float* y = &b.t.x;
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(x[i], y[i]) << "lane " << i;
}

inline void ExpectMotionOutputEq(const kinemo::MotionOutput& a, const kinemo::MotionOutput& b)
{
    // Both tables list the same members in the same order; a member added to one must go at the
    // same place in the other, and the loop bound of 8 must follow.
    const kinemo::xform* x[] = {&a.m_DX,        &a.m_MotionX,       &a.m_MotionStartX,   &a.m_MotionStopX,
                                &a.m_PrevRootX, &a.m_PrevLeftFootX, &a.m_PrevRightFootX, &a.m_TargetX};
    const kinemo::xform* y[] = {&b.m_DX,        &b.m_MotionX,       &b.m_MotionStartX,   &b.m_MotionStopX,
                                &b.m_PrevRootX, &b.m_PrevLeftFootX, &b.m_PrevRightFootX, &b.m_TargetX};
    for (int i = 0; i < 8; ++i)
    {
        SCOPED_TRACE(i);
        ExpectXformEq(*x[i], *y[i]);
    }
    EXPECT_EQ(a.m_GravityWeight, b.m_GravityWeight);
}

inline void ExpectHumanPoseEq(const kinemo::HumanPose& a, const kinemo::HumanPose& b)
{
    ExpectXformEq(a.m_RootX, b.m_RootX);
    for (int g = 0; g < kinemo::kHumanGoalCount; ++g)
    {
        SCOPED_TRACE(g);
        ExpectXformEq(a.m_GoalArray[g].m_X, b.m_GoalArray[g].m_X);
    }
    for (int i = 0; i < kinemo::kHumanMuscleCount; ++i)
        EXPECT_EQ(a.m_DoFArray[i], b.m_DoFArray[i]) << "muscle " << i;
    for (int i = 0; i < kinemo::kHandFingerMuscleCount; ++i)
    {
        EXPECT_EQ(a.m_LeftHandPose.m_DoFArray[i], b.m_LeftHandPose.m_DoFArray[i]) << "left finger " << i;
        EXPECT_EQ(a.m_RightHandPose.m_DoFArray[i], b.m_RightHandPose.m_DoFArray[i]) << "right finger " << i;
    }
}
