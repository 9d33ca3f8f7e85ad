/*
 * Turns unit quaternions, rotation matrices and Euler angles into one another, with the 3x3 matrix
 * as the hub: quaternion to Euler goes through a matrix, and the builders that give a quaternion
 * from directions make a matrix first and read the quaternion from it. Blending and angle
 * measurement work on quaternions directly. Input quaternions are not checked for unit length. The
 * functions share no mutable state.
 */
#include "Runtime/Foundation/Math/QuaternionConversions.h"

#include <cmath>

#include "Runtime/Foundation/Math/Matrix3x3f.h"
#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/Foundation/Math/Quaternionf.h"
#include "Runtime/Foundation/Math/Vector3f.h"

namespace
{
const float kTwoPi = 6.2831855f;

// Needs just Get(row, column) from M, so one body serves the 3x3 and 4x4 matrices. The formulas
// hold for a unit q; another length gives a matrix that is not a pure rotation.
template <typename M> void WriteRotation(const Quaternionf& q, M& m)
{
    float x = q.x, y = q.y, z = q.z, w = q.w;
    m.Get(0, 0) = 1.0f - 2.0f * (y * y + z * z);
    m.Get(1, 0) = 2.0f * (x * y + w * z);
    m.Get(2, 0) = 2.0f * (x * z - w * y);
    m.Get(0, 1) = 2.0f * (x * y - w * z);
    m.Get(1, 1) = 1.0f - 2.0f * (x * x + z * z);
    m.Get(2, 1) = 2.0f * (y * z + w * x);
    m.Get(0, 2) = 2.0f * (x * z + w * y);
    m.Get(1, 2) = 2.0f * (y * z - w * x);
    m.Get(2, 2) = 1.0f - 2.0f * (x * x + y * y);
}

// Adds or removes one turn at most, enough for asin and atan2 results: -1.5708 becomes 4.7124.
// Tiny negatives within 1e-4 stay as they are, so rounding noise around zero does not jump to
// almost a full turn.
float WrapAngle(float a)
{
    if (a < -1e-4f)
        return a + kTwoPi;
    if (a > 6.2830853f)
        return a - kTwoPi;
    return a;
}
} // namespace

void QuaternionToMatrix(const Quaternionf& q, Matrix4x4f& m)
{
    WriteRotation(q, m);
    m[3] = m[7] = m[11] = 0.0f;
    m[12] = m[13] = m[14] = 0.0f;
    m[15] = 1.0f;
}

void QuaternionToMatrix3x3(const Quaternionf& q, Matrix3x3f& m)
{
    WriteRotation(q, m);
}

void MatrixToQuaternion(const Matrix3x3f& m, Quaternionf& q)
{
    float trace = m.Get(0, 0) + m.Get(1, 1) + m.Get(2, 2);
    // For a unit quaternion the trace is 4w² - 1, so a positive trace means |w| > 0.5 and the
    // division by s = 2|w| below is well conditioned.
    if (trace > 0.0f)
    {
        float s = std::sqrt(trace + 1.0f);
        q.w = 0.5f * s;
        s = 0.5f / s;
        q.x = (m.Get(2, 1) - m.Get(1, 2)) * s;
        q.y = (m.Get(0, 2) - m.Get(2, 0)) * s;
        q.z = (m.Get(1, 0) - m.Get(0, 1)) * s;
    }
    else
    {
        // With w small, the largest diagonal element picks the largest of x, y and z. For a
        // rotation matrix that component is at least 0.5 in size, so s is at least 1. The table
        // gives the cyclic successors: i = 2 leads to j = 0, k = 1.
        static const int next[3] = {1, 2, 0};
        int i = 0;
        if (m.Get(1, 1) > m.Get(0, 0))
            i = 1;
        if (m.Get(2, 2) > m.Get(i, i))
            i = 2;
        int j = next[i], k = next[j];
        float s = std::sqrt(m.Get(i, i) - m.Get(j, j) - m.Get(k, k) + 1.0f);
        float* c[3] = {&q.x, &q.y, &q.z};
        *c[i] = 0.5f * s;
        s = 0.5f / s;
        q.w = (m.Get(k, j) - m.Get(j, k)) * s;
        *c[j] = (m.Get(j, i) + m.Get(i, j)) * s;
        *c[k] = (m.Get(k, i) + m.Get(i, k)) * s;
    }
    q = Normalize(q);
}

// The expanded product qy * qx * qz of three half-angle rotations. Euler (π/2, 0, 0) gives about
// (0.7071, 0, 0, 0.7071).
void EulerToQuaternion(const Vector3f& euler, Quaternionf& q)
{
    float hx = euler.x * 0.5f, hy = euler.y * 0.5f, hz = euler.z * 0.5f;
    float cx = std::cos(hx), sx = std::sin(hx);
    float cy = std::cos(hy), sy = std::sin(hy);
    float cz = std::cos(hz), sz = std::sin(hz);
    q.x = cz * sx * cy + sz * cx * sy;
    q.y = cz * cx * sy - sz * sx * cy;
    q.z = sz * cx * cy - cz * sx * sy;
    q.w = cz * cx * cy + sz * sx * sy;
}

bool MatrixToEuler(const Matrix3x3f& m, Vector3f& euler)
{
    // In R = Ry*Rx*Rz this element is -sin(x). The elements used for y and z below share the
    // factor cos(x), which cancels in atan2 but vanishes near the poles, hence the separate cases.
    float a = m.Get(1, 2);
    if (a < 0.999f)
    {
        if (a > -0.999f)
        {
            euler.x = WrapAngle(std::asin(-a));
            euler.y = WrapAngle(std::atan2(m.Get(0, 2), m.Get(2, 2)));
            euler.z = WrapAngle(std::atan2(m.Get(1, 0), m.Get(1, 1)));
            return true;
        }
        // At x = 90 degrees y and z turn about the same axis and just y - z can be recovered, so z
        // is set to 0 and y carries the difference.
        euler.x = 1.5707964f;
        euler.y = WrapAngle(std::atan2(m.Get(0, 1), m.Get(0, 0)));
        euler.z = 0.0f;
        return false;
    }
    // This is -90 degrees wrapped to 270. Here the matrix holds y + z, which y takes over.
    euler.x = 4.712389f;
    euler.y = WrapAngle(std::atan2(-m.Get(0, 1), m.Get(0, 0)));
    euler.z = 0.0f;
    return false;
}

bool QuaternionToEuler(const Quaternionf& q, Vector3f& euler)
{
    euler = Vector3f(0.0f, 0.0f, 0.0f);
    Matrix3x3f m;
    QuaternionToMatrix3x3(q, m);
    return MatrixToEuler(m, euler);
}

void Slerp(const Quaternionf& q1, const Quaternionf& q2In, float t, Quaternionf& out)
{
    Quaternionf q2 = q2In;
    float d = Dot(q1, q2);
    // q and -q are the same rotation; flipping one keeps the blend on the shorter arc.
    if (d < 0.0f)
    {
        q2 = -q2;
        d = -d;
    }
    // Below 0.95 the angle exceeds about 18 degrees, so its sine is above 0.31. With d = 0 and t =
    // 0.5 both weights are 0.7071.
    if (d < 0.95f)
    {
        float angle = std::acos(d);
        float invSin = 1.0f / std::sin(angle);
        out = (q2 * std::sin(t * angle) + q1 * std::sin((1.0f - t) * angle)) * invSin;
        return;
    }
    // Nearly parallel: a normalised linear blend avoids dividing by a vanishing sine.
    out = Normalize(q1 + (q2 - q1) * t);
}

float AngleBetweenQuaternions(const Quaternionf& q1, const Quaternionf& q2)
{
    float d = std::fabs(Dot(q1, q2));
    // Rounding can push the dot product slightly above 1, where acos would return NaN.
    return 2.0f * std::acos(d < 1.0f ? d : 1.0f);
}

bool LookRotationToMatrix(const Vector3f& view, const Vector3f& up, Matrix3x3f& m)
{
    float viewLength = Magnitude(view);
    if (viewLength < Vector3f::epsilon)
    {
        m.SetIdentity();
        return false;
    }
    Vector3f f = view / viewLength;
    Vector3f r = Cross(up, f);
    float rightLength = Magnitude(r);
    // The length of r is |up| times the sine of the angle to f, so a zero up vector also ends
    // here.
    if (rightLength < Vector3f::epsilon)
    {
        m.SetIdentity();
        return false;
    }
    r /= rightLength;
    Vector3f u = Cross(f, r);
    // Written as a negated comparison so that a NaN length fails too.
    if (!(std::fabs(SqrMagnitude(u) - 1.0f) < 1e-6f))
        return false;
    for (int i = 0; i < 3; ++i)
    {
        m.Get(i, 0) = r[i];
        m.Get(i, 1) = u[i];
        m.Get(i, 2) = f[i];
    }
    return true;
}

bool LookRotationToQuaternion(const Vector3f& view, const Vector3f& up, Quaternionf& q)
{
    Matrix3x3f m;
    if (!LookRotationToMatrix(view, up, m))
        return false;
    MatrixToQuaternion(m, q);
    return true;
}

void FromToRotation(const Vector3f& from, const Vector3f& to, Quaternionf& q)
{
    float fromLength = Magnitude(from), toLength = Magnitude(to);
    if (fromLength < Vector3f::epsilon || toLength < Vector3f::epsilon)
    {
        q = Quaternionf::identity();
        return;
    }
    Matrix3x3f m;
    m.SetFromToRotation(from / fromLength, to / toLength);
    MatrixToQuaternion(m, q);
}
