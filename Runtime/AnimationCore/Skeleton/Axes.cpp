/*
 * Converts a joint rotation to three bounded values and back, using the frames stored in the
 * node's axes record. With r the rotation inside the joint frame, reading computes r = conj(PreQ)
 * q PostQ and writing computes q = PreQ r conj(PostQ), so the two directions must change together.
 * The setup routine derives both frames, the limits and the signs from a global pose. Nodes
 * without a record fall back to plain x/w, y/w, z/w ratios.
 */
#include "Runtime/AnimationCore/Skeleton/Axes.h"

#include <cmath>

#include "Runtime/AnimationCore/Skeleton/Skeleton.h"

namespace kinemo
{
namespace
{
const float kDegreesToRadians = 0.0174532924f;

// The guarded reciprocal of one value (the estimate path, as every division of the core).
float Reciprocal(float v)
{
    return _mm_cvtss_f32(simd::rcp(_mm_set1_ps(v)));
}

float SignOf(float v)
{
    // Never returns 0, so a zero sign cannot wipe out an angle; -0.0 counts as negative.
    return std::signbit(v) ? -1.0f : 1.0f;
}

float Lane(const float4& v, int k)
{
    return k == 0 ? v.x : (k == 1 ? v.y : v.z);
}

// An angle as a value in -1 .. 1 of its limits; a zero limit gives 0, a limit of the wrong sign passes the angle.
float Project(float angle, float minimum, float maximum)
{
    // Negative angles are measured against the minimum and keep their sign: angle -0.5 with
    // minimum -1 gives 0.5 * (1 / -1) = -0.5.
    if (angle < 0)
        return minimum < 0 ? -angle * Reciprocal(minimum) : (minimum > 0 ? angle : 0.0f);
    return maximum > 0 ? angle * Reciprocal(maximum) : (maximum < 0 ? angle : 0.0f);
}

float Unproject(float value, float minimum, float maximum)
{
    // Undoes Project when minimum < 0 < maximum: value -0.5 with minimum -1 gives 0.5 * -1 = -0.5
    // radians. With a zero limit that side collapses to 0.
    return value < 0 ? -value * minimum : value * maximum;
}

// Rational approximation of tan(h).
float HalfAngleTangent(float h)
{
    // Keeps h within about a quarter turn either way, one branch of the tangent; the denominator
    // below approaches zero at its ends. Inside, h = 0.5 gives about 0.4880 / 0.8933 = 0.5463.
    h = std::fmin(std::fmax(h, -1.5707954f), 1.5707973f);
    float h2 = h * h;
    return h * (1.0f - 0.0957823f * h2) * Reciprocal(1.0f - 0.4291162f * h2 + 0.009709937f * h2 * h2);
}

float4 AxisRotation(int axis, float angle)
{
    // A quaternion holds the sine and cosine of half the angle, hence the 0.5.
    float s = std::sin(angle * 0.5f), c = std::cos(angle * 0.5f);
    return float4(axis == 0 ? s : 0.0f, axis == 1 ? s : 0.0f, axis == 2 ? s : 0.0f, c);
}

float4 Cross3(const float4& a, const float4& b)
{
    return float4(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x, 0.0f);
}

float Dot3(const float4& a, const float4& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

float4 XAxisOf(const float4& q)
{
    // The first column of q's rotation matrix, that is where q sends (1, 0, 0); valid for a unit
    // q.
    return float4(1 - 2 * (q.y * q.y + q.z * q.z), 2 * (q.x * q.y + q.w * q.z), 2 * (q.x * q.z - q.w * q.y), 0.0f);
}

// The shortest rotation taking a onto b.
float4 ShortestArc(const float4& a, const float4& b)
{
    // The inputs need not be unit length, since adding |a||b| to the dot product gives a multiple
    // of the half-angle quaternion. For a = X and b = Y the sum is (0, 0, 1, 1), which normalises
    // to 90 degrees about Z.
    float product = Dot3(a, a) * Dot3(b, b);
    float lengths = product > 0 ? std::sqrt(product) : 0.0f;
    float4 axis = Cross3(a, b);
    return quatNormalize(float4(axis.x, axis.y, axis.z, Dot3(a, b) + lengths));
}

// The rotation whose matrix columns are x, y, z (trace-based conversion).
float4 RotationFromColumns(const float4& x, const float4& y, const float4& z)
{
    float m00 = x.x, m10 = x.y, m20 = x.z;
    float m01 = y.x, m11 = y.y, m21 = y.z;
    float m02 = z.x, m12 = z.y, m22 = z.z;
    float trace = m00 + m11 + m22;
    float4 q;
    // Each branch divides by four times a component known to be large, so s stays well away from
    // zero. The identity has trace 3, giving s = 4 and w = 1. The columns must be orthonormal and
    // right-handed.
    if (trace > 0)
    {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = float4((m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s);
    }
    else if (m00 > m11 && m00 > m22)
    {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = float4(0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s);
    }
    else if (m11 > m22)
    {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = float4((m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s);
    }
    else
    {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = float4((m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s);
    }
    return quatNormalize(q);
}

const Axes* AxesOf(const Skeleton& skeleton, int32_t node)
{
    // Only -1 means "no axes"; other ids are used as an index unchecked.
    int32_t axesId = skeleton.m_Node[node].m_AxesId;
    return axesId == -1 ? nullptr : &skeleton.m_AxesArray[axesId];
}
} // namespace

void SkeletonGetDoF(float4& out, const Skeleton& skeleton, const SkeletonPose& localPose, int32_t node)
{
    const float4& q = localPose.m_X[node].q;
    const Axes* axes = AxesOf(skeleton, node);
    if (!axes)
    {
        // Half-angle tangents; a half turn has w = 0, so a tiny w stands in to keep the ratios
        // finite.
        float inverseW = Reciprocal(q.w == 0.0f ? 1e-6f : q.w);
        out = float4(q.x * inverseW, q.y * inverseW, q.z * inverseW, 0.0f);
        return;
    }
    // Strips both frames, leaving the rotation that the limits and signs refer to.
    float4 r = quatNormalize(quatMul(quatMul(quatConj(axes->m_PreQ), q), axes->m_PostQ));
    float inverseW = Reciprocal(r.w == 0.0f ? 1e-6f : r.w);
    // Dividing by w makes q and -q, which are the same rotation, give the same values.
    float u = r.x * inverseW, v = r.y * inverseW, t = r.z * inverseW;
    float sx = SignOf(axes->m_Sgn.x), sy = SignOf(axes->m_Sgn.y), sz = SignOf(axes->m_Sgn.z);
    float angle[3];
    switch (axes->m_Type)
    {
    case kAxesSwingAfterTwist:
    {
        // With r = swing * twist and half-angle tangents a for the twist, b and c for the swing, u
        // = a, v = b + ac and t = c - ab. Then v - ut = b(1 + aa) and t + uv = c(1 + aa), so this
        // factor isolates b and c.
        float inverse = Reciprocal(1.0f + u * u);
        angle[0] = 2.0f * std::atan(sx * u);
        angle[1] = 2.0f * std::atan(sy * (v - u * t) * inverse);
        angle[2] = 2.0f * std::atan(sz * (t + u * v) * inverse);
        break;
    }
    case kAxesTwistAfterSwing:
    {
        // The product is reversed here, so v = b - ac and t = c + ab; the cross terms swap signs
        // compared with the case above.
        float inverse = Reciprocal(1.0f + u * u);
        angle[0] = 2.0f * std::atan(sx * u);
        angle[1] = 2.0f * std::atan(sy * (v + u * t) * inverse);
        angle[2] = 2.0f * std::atan(sz * (t - u * v) * inverse);
        break;
    }
    case kAxesEuler:
    {
        float x = r.x, y = r.y, z = r.z, w = r.w;
        // This is the sine of the Y angle. Near +1 or -1 the X and Z turns share one axis and
        // cannot be told apart, so the pole branches put the whole turn into X and set Z to 0.
        // Staying inside the poles also keeps asin within its domain.
        float e = 2.0f * (w * y - x * z);
        const float kPole = 0.9999979734f;
        const float kHalfPi = 1.5707963f;
        if (e <= -kPole)
        {
            angle[0] = std::atan2(x * w - y * z, -(w * y + x * z));
            angle[1] = -kHalfPi;
            angle[2] = 0.0f;
        }
        else if (e >= kPole)
        {
            angle[0] = std::atan2(x * w - y * z, w * y + x * z);
            angle[1] = kHalfPi;
            angle[2] = 0.0f;
        }
        else
        {
            angle[0] = std::atan2(2.0f * (w * x + y * z), 1.0f - 2.0f * (x * x + y * y));
            angle[1] = std::asin(e);
            angle[2] = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (y * y + z * z));
        }
        break;
    }
    default:
        // No twist and swing separation: each component is read on its own, matching the last
        // branch of SkeletonSetDoF.
        angle[0] = 2.0f * std::atan(sx * u);
        angle[1] = 2.0f * std::atan(sy * v);
        angle[2] = 2.0f * std::atan(sz * t);
        break;
    }
    // Applies to Euler angles too. With the default limits (minimum 1, maximum -1) Project passes
    // angles through, so they stay the radians that SkeletonSetDoF reads for that type.
    const Limit& limit = axes->m_Limit;
    out = float4(Project(angle[0], limit.m_Min.x, limit.m_Max.x), Project(angle[1], limit.m_Min.y, limit.m_Max.y),
                 Project(angle[2], limit.m_Min.z, limit.m_Max.z), 0.0f);
}

void SkeletonSetDoF(const Skeleton& skeleton, SkeletonPose& localPose, const float4& values, int32_t node)
{
    float4& q = localPose.m_X[node].q;
    const Axes* axes = AxesOf(skeleton, node);
    if (!axes)
    {
        // Inverse of the ratios read without axes: w = 1 restores x/w, y/w, z/w, and normalising
        // makes it a rotation.
        q = quatNormalize(float4(values.x, values.y, values.z, 1.0f));
        return;
    }
    float4 r;
    if (axes->m_Type == kAxesEuler)
        r = quatMul(quatMul(AxisRotation(2, values.z), AxisRotation(1, values.y)), AxisRotation(0, values.x));
    else
    {
        float tangent[3];
        for (int k = 0; k < 3; ++k)
        {
            float angle = Unproject(Lane(values, k), Lane(axes->m_Limit.m_Min, k), Lane(axes->m_Limit.m_Max, k));
            // The sign multiplies here and again when reading, so it cancels over a round trip.
            // Value 0.5 with maximum 1 is 0.5 radians, tangent of 0.25, about 0.255.
            tangent[k] = SignOf(Lane(axes->m_Sgn, k)) * HalfAngleTangent(angle * 0.5f);
        }
        // (tan h, 0, 0, 1) normalises to (sin h, 0, 0, cos h), so no sine or cosine is needed.
        float4 twist = quatNormalize(float4(tangent[0], 0, 0, 1));
        float4 swing = quatNormalize(float4(0, tangent[1], tangent[2], 1));
        if (axes->m_Type == kAxesSwingAfterTwist)
            r = quatMul(swing, twist);
        else if (axes->m_Type == kAxesTwistAfterSwing)
            r = quatMul(twist, swing);
        else
            r = quatNormalize(float4(tangent[0], tangent[1], tangent[2], 1));
    }
    q = quatNormalize(quatMul(quatMul(axes->m_PreQ, r), quatConj(axes->m_PostQ)));
}

void SkeletonSetupAxes(Skeleton& skeleton, const SkeletonPose& globalPose, const BoneDefaults& defaults, int32_t node,
                       int32_t child, bool usePreRotation, float lengthFactor)
{
    int32_t axesId = skeleton.m_Node[node].m_AxesId;
    if (axesId == -1)
        return;
    Axes& axes = skeleton.m_AxesArray[axesId];
    const xform& nodeGlobal = globalPose.m_X[node];
    int32_t parent = skeleton.m_Node[node].m_ParentId;
    // A root has no parent, so the identity stands in for its parent's rotation.
    float4 parentRotation = parent == -1 ? float4(0, 0, 0, 1) : globalPose.m_X[parent].q;

    axes.m_Sgn = float4(defaults.signs.x, defaults.signs.y, defaults.signs.z, 1.0f);
    axes.m_Limit.m_Min = float4(defaults.minimum.x * kDegreesToRadians, defaults.minimum.y * kDegreesToRadians,
                                defaults.minimum.z * kDegreesToRadians, 0.0f);
    axes.m_Limit.m_Max = float4(defaults.maximum.x * kDegreesToRadians, defaults.maximum.y * kDegreesToRadians,
                                defaults.maximum.z * kDegreesToRadians, 0.0f);
    axes.m_Type = static_cast<uint32_t>(defaults.type);

    float4 toChild;
    if (child != -1)
    {
        const float4& childT = globalPose.m_X[child].t;
        toChild = float4(childT.x - nodeGlobal.t.x, childT.y - nodeGlobal.t.y, childT.z - nodeGlobal.t.z, 0.0f);
        // The distance is measured in the given pose and the factor scales it; without a child the
        // factor itself is the length.
        axes.m_Length = std::sqrt(Dot3(toChild, toChild)) * std::fabs(lengthFactor);
    }
    else
        axes.m_Length = std::fabs(lengthFactor);

    float4 frame(0, 0, 0, 1);
    bool hasDirection = true;
    float4 direction;
    // Directions are in global space, like toChild; the node's own rotation is taken out when
    // m_PostQ is built.
    switch (defaults.directionMode)
    {
    case -2:
        direction = float4(0, -1, 0, 0);
        break;
    case 2:
        direction = float4(0, 1, 0, 0);
        break;
    case 3:
        direction = float4(0, 0, 1, 0);
        break;
    default:
        // With neither a fixed direction nor a child, frame stays the identity and the joint axes
        // line up with the global ones.
        hasDirection = child != -1;
        // A negative factor points the joint's X axis away from the child.
        if (hasDirection)
            direction = float4(toChild.x * lengthFactor, toChild.y * lengthFactor, toChild.z * lengthFactor, 0);
        break;
    }
    if (hasDirection)
    {
        // Requires a non-zero direction: the child must lie apart from the node and lengthFactor
        // must not be 0.
        float inverseLength = 1.0f / std::sqrt(Dot3(direction, direction));
        float4 xAxis(direction.x * inverseLength, direction.y * inverseLength, direction.z * inverseLength, 0);
        // X along (1, 0, 0) with secondary axis (0, 0, 1) gives Y = (0, 1, 0) and Z = (0, 0, 1),
        // so Z follows the secondary axis. When the two are parallel the cross product vanishes
        // and the shortest arc chooses the roll.
        float4 c = Cross3(defaults.secondaryAxis, xAxis);
        if (c.x == 0 && c.y == 0 && c.z == 0)
            frame = ShortestArc(float4(1, 0, 0, 0), xAxis);
        else
        {
            float inverse = 1.0f / std::sqrt(Dot3(c, c));
            float4 yAxis(c.x * inverse, c.y * inverse, c.z * inverse, 0);
            frame = RotationFromColumns(xAxis, yAxis, Cross3(xAxis, yAxis));
        }
    }

    // Chosen so that nodeGlobal.q * m_PostQ equals frame.
    axes.m_PostQ = quatNormalize(quatMul(quatConj(nodeGlobal.q), frame));
    float4 pre = quatNormalize(defaults.preRotation);
    if (!usePreRotation)
        pre = quatConj(pre);
    // Uses the m_PostQ just computed, so it must come second. With an identity pre-rotation the
    // setup pose itself yields r = identity, hence three zero values.
    axes.m_PreQ = quatNormalize(quatMul(quatMul(quatMul(quatConj(parentRotation), pre), nodeGlobal.q), axes.m_PostQ));
}

void SkeletonAlignXAxis(const Skeleton& skeleton, const float4& reference, float4& q, int32_t node)
{
    const Axes* axes = AxesOf(skeleton, node);
    if (!axes)
        return;
    // Both rotations must be expressed in the same parent space for their X axes to be comparable.
    float4 a = XAxisOf(quatNormalize(quatMul(reference, axes->m_PostQ)));
    float4 b = XAxisOf(quatNormalize(quatMul(q, axes->m_PostQ)));
    float product = Dot3(a, a) * Dot3(b, b);
    float lengths = product > 0 ? std::sqrt(product) : 0.0f;
    float4 axis = Cross3(b, a);
    // Left unnormalised, as the final quatNormalize covers it. If the axes already agree, r is (0,
    // 0, 0, 2) and q keeps its rotation.
    float4 r(axis.x, axis.y, axis.z, Dot3(a, b) + lengths);
    q = quatNormalize(quatMul(r, q));
}
} // namespace kinemo
