#pragma once
// A driven node's joint frame and range of motion: a rotation converts to three degree-of-freedom values
// (twist about the bone's X axis, two swings; -1 .. 1 within the limits) and back. Limits are radians.
#include <cstdint>

#include "Runtime/AnimationCore/Blob/BlobTransfer.h"
#include "Runtime/AnimationCore/Math/Float4.h"

namespace kinemo
{
struct Skeleton;
struct SkeletonPose;

struct alignas(16) Limit
{
    // Per axis x, y, z; the default is an empty range until the axes are set up.
    float4 m_Min{1, 1, 1, 1};
    float4 m_Max{-1, -1, -1, -1};

    static constexpr size_t kBlobAlignment = 16;
    static const char* GetTypeString() { return "Limit"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_Min);
        TRANSFER(m_Max);
    }
};

// How the three values compose the joint rotation r.
enum AxesType : uint32_t
{
    kAxesTangents = 0, // all three as tangents of half angles of r (also any unknown value)
    kAxesSwingAfterTwist = 1,
    kAxesTwistAfterSwing = 2,
    kAxesEuler = 3 // r = Rz(z) Ry(y) Rx(x), radians, no limits or signs on the way in
};

struct alignas(16) Axes
{
    float4 m_PreQ{0, 0, 0, 1};  // parent frame to the joint's reference frame
    float4 m_PostQ{0, 0, 0, 1}; // node frame to the joint frame whose X runs along the bone
    float4 m_Sgn{1, 1, 1, 1};   // only the sign of x, y, z is used
    Limit m_Limit;
    float m_Length = 1;
    uint32_t m_Type = kAxesEuler;

    static constexpr size_t kBlobAlignment = 16;
    static const char* GetTypeString() { return "Axes"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_PreQ);
        TRANSFER(m_PostQ);
        TRANSFER(m_Sgn);
        TRANSFER(m_Limit);
        TRANSFER(m_Length);
        TRANSFER(m_Type);
    }
};

// Input of SkeletonSetupAxes: one row of a bone-defaults table (angles in degrees).
struct BoneDefaults
{
    float4 preRotation;   // not normalised
    float4 secondaryAxis; // x, y, z
    float4 minimum;       // degrees (x, y, z, 0)
    float4 maximum;       // degrees (x, y, z, 0)
    float4 signs;
    int32_t type;
    // 0 toward the child node, -2 along -Y, 2 along +Y, 3 along +Z
    int32_t directionMode;
};

// The node's three values (w lane 0) from its local rotation.
void SkeletonGetDoF(float4& out, const Skeleton& skeleton, const SkeletonPose& localPose, int32_t node);
// Writes only the node's local rotation from three values.
void SkeletonSetDoF(const Skeleton& skeleton, SkeletonPose& localPose, const float4& values, int32_t node);
// Fills the node's axes record from a global pose; child -1 when the node has none. Nothing for a node
// without axes.
void SkeletonSetupAxes(Skeleton& skeleton, const SkeletonPose& globalPose, const BoneDefaults& defaults, int32_t node,
                       int32_t child, bool usePreRotation, float lengthFactor);
// Turns q by the shortest arc that puts its joint X axis onto the reference's, keeping its twist.
void SkeletonAlignXAxis(const Skeleton& skeleton, const float4& reference, float4& q, int32_t node);
} // namespace kinemo
