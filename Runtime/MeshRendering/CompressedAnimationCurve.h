#pragma once
// The lossy stored form of one rotation curve of an animation clip: key times delta-coded in
// hundredths of a second, values as 32-bit packed quaternions, slopes at 6 bits per component. The
// slope vector holds the in slopes alone (each out slope then equals its in slope) or the in slopes
// followed by the out slopes; the decoder tells the two apart by its item count. Plain data.
#include <string>

#include "Runtime/Foundation/Math/AnimationCurve.h"
#include "Runtime/MeshRendering/PackedBitVector.h"

struct CompressedAnimationCurve
{
    std::string m_Path;
    PackedIntVector m_Times;
    PackedQuatVector m_Values;
    PackedFloatVector m_Slopes;
    int m_PreInfinity = 0;
    int m_PostInfinity = 0;
};

// Times below 0 shift every key so that the earliest lands at 0 (compressed clips start at 0).
void PackKeyTimes(PackedIntVector& vector, const AnimationCurveQuat::KeyframeContainer& keys);
// One key per stored item, values and slopes left zero.
void UnpackKeyTimes(const PackedIntVector& vector, AnimationCurveQuat::KeyframeContainer& keys);

// The compact slope form is chosen when every key's out slope equals its in slope exactly.
void CompressQuaternionCurve(CompressedAnimationCurve& compressed, const AnimationCurveQuat& curve,
                             const std::string& path);
void DecompressQuaternionCurve(const CompressedAnimationCurve& compressed, AnimationCurveQuat& curve);
