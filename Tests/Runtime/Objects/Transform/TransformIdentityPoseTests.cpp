// The walks up the fathers pass over fathers whose local pose only translates (the identity among them)
// without the rotation and scale arithmetic;
// every answer must still be the arithmetic's, bit for bit: signs of zeros included, and NaNs where the
// arithmetic spreads them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "Runtime/Foundation/Math/QuaternionConversions.h"
#include "Tests/Runtime/Objects/Transform/TransformTestFixture.h"

namespace
{
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInfinity = std::numeric_limits<float>::infinity();

struct Pose
{
    const char* name;
    Quaternionf rotation;
    Vector3f position;
    Vector3f scale;
};

Quaternionf Euler(float x, float y, float z)
{
    Quaternionf q;
    EulerToQuaternion(Vector3f(x, y, z), q);
    return q;
}

const Pose kIdentity = {"identity", Quaternionf(0, 0, 0, 1), Vector3f(0, 0, 0), Vector3f(1, 1, 1)};
// Equal to the identity as values but not as bits: the whole arithmetic must run.
const Pose kNegativeZeroPosition = {"-0 position", Quaternionf(0, 0, 0, 1), Vector3f(-0.0f, 0, 0), Vector3f(1, 1, 1)};
const Pose kNegativeZeroRotation = {"-0 rotation", Quaternionf(0, -0.0f, 0, 1), Vector3f(0, 0, 0), Vector3f(1, 1, 1)};
const Pose kTranslated = {"translated", Quaternionf(0, 0, 0, 1), Vector3f(1, -0.5f, 0), Vector3f(1, 1, 1)};
const Pose kTranslatedNegativeZero = {"translated with a -0", Quaternionf(0, 0, 0, 1), Vector3f(2, -0.0f, 0),
                                      Vector3f(1, 1, 1)};
const Pose kNaNPosition = {"NaN position", Quaternionf(0, 0, 0, 1), Vector3f(kNaN, 1, 0), Vector3f(1, 1, 1)};
const Pose kInfinitePosition = {"infinite position", Quaternionf(0, 0, 0, 1), Vector3f(-kInfinity, 0, -1),
                                Vector3f(1, 1, 1)};
const Pose kMoved = {"moved", Euler(0.3f, -0.7f, 0.2f), Vector3f(1, -2, 3), Vector3f(2, 0.5f, 1.5f)};
const Pose kTurned = {"turned", Euler(-0.4f, 0.1f, 0.9f), Vector3f(0, 0, 0), Vector3f(1, 1, 1)};
const Pose kNaNPose = {"NaN pose", Quaternionf(0, 0, kNaN, 1), Vector3f(kNaN, 0, 0), Vector3f(1, 1, 1)};

// Bit for bit, except that any NaN matches any NaN: which operand's NaN (and sign) an operation passes on
// follows the order the compiler put the operands in, which differs between two builds of the same formula.
bool SameBits(const Vector3f& a, const Vector3f& b)
{
    for (int i = 0; i < 3; ++i)
    {
        if (std::isnan(a[i]) && std::isnan(b[i]))
            continue;
        if (std::memcmp(&a[i], &b[i], sizeof(float)) != 0)
            return false;
    }
    return true;
}

std::string Describe(const Vector3f& v)
{
    uint32_t bits[3];
    std::memcpy(bits, &v, sizeof(bits));
    char text[96];
    std::snprintf(text, sizeof(text), "(%g, %g, %g) bits %08x %08x %08x", v.x, v.y, v.z, bits[0], bits[1], bits[2]);
    return text;
}

// The arithmetic as written down for the walks, without any shortcut.
Vector3f FullToFather(const Transform& t, const Vector3f& p)
{
    return t.GetLocalPosition() + RotateVectorByQuat(t.GetLocalRotation(), Scale(t.GetLocalScale(), p));
}

Vector3f FullPosition(const Transform& t)
{
    Vector3f p = t.GetLocalPosition();
    for (const Transform* a = t.GetParent(); a; a = a->GetParent())
        p = FullToFather(*a, p);
    return p;
}

Vector3f FullTransformPoint(const Transform& t, Vector3f p)
{
    for (const Transform* a = &t; a; a = a->GetParent())
        p = FullToFather(*a, p);
    return p;
}

Vector3f FullInverseTransformPoint(const Transform& t, const Vector3f& point)
{
    Vector3f p = t.GetParent() ? FullInverseTransformPoint(*t.GetParent(), point) : point;
    p = RotateVectorByQuat(Conjugate(t.GetLocalRotation()), p - t.GetLocalPosition());
    if (t.GetLocalTransformType() != kNoScaleTransformType)
    {
        const Vector3f& s = t.GetLocalScale();
        p = Scale(p, Vector3f(std::fabs(s.x) > Transform::kEpsilon ? 1.0f / s.x : 0.0f,
                              std::fabs(s.y) > Transform::kEpsilon ? 1.0f / s.y : 0.0f,
                              std::fabs(s.z) > Transform::kEpsilon ? 1.0f / s.z : 0.0f));
    }
    return p;
}

class TransformIdentityPose : public TransformTest
{
  protected:
    // Fathers from the top down, then the leaf, each with its pose stored as given.
    Transform* MakeChain(const std::vector<Pose>& fathers, const Pose& leafPose)
    {
        Transform* father = nullptr;
        for (const Pose& pose : fathers)
            father = Posed(MakeTransform(pose.name, father), pose);
        return Posed(MakeTransform("leaf", father), leafPose);
    }
    static Transform* Posed(Transform* t, const Pose& pose)
    {
        t->SetLocalStateInternal(pose.position, pose.rotation, pose.scale);
        return t;
    }
    // Every walk that passes over fathers, against the full arithmetic, with the leaf at point and point
    // as the argument of the conversions.
    void ExpectWalksMatchTheArithmetic(Transform& leaf, const Vector3f& point, const std::string& context)
    {
        leaf.SetLocalStateInternal(point, leaf.GetLocalRotation(), leaf.GetLocalScale());
        const Vector3f expected = FullPosition(leaf);
        Vector3f position;
        Quaternionf rotation;
        struct Answer
        {
            const char* walk;
            Vector3f actual;
            Vector3f expected;
        };
        std::vector<Answer> answers;
        answers.push_back({"GetPosition", leaf.GetPosition(), expected});
        leaf.GetPositionAndRotation(position, rotation);
        answers.push_back({"GetPositionAndRotation", position, expected});
        leaf.GetPositionRotationAndType(position, rotation);
        answers.push_back({"GetPositionRotationAndType", position, expected});
        answers.push_back({"TransformPoint", leaf.TransformPoint(point), FullTransformPoint(leaf, point)});
        answers.push_back(
            {"InverseTransformPoint", leaf.InverseTransformPoint(point), FullInverseTransformPoint(leaf, point)});
        if (Transform* father = leaf.GetParent())
        {
            leaf.SetPositionSilently(point);
            answers.push_back({"SetPosition", leaf.GetLocalPosition(), FullInverseTransformPoint(*father, point)});
        }
        for (const Answer& a : answers)
            EXPECT_TRUE(SameBits(a.actual, a.expected)) << context << " " << a.walk << " at " << Describe(point) << ": "
                                                        << Describe(a.actual) << " instead of " << Describe(a.expected);
    }
};

const Vector3f kPoints[] = {
    Vector3f(1, 2, 3),
    Vector3f(-0.0f, 0, 0),
    Vector3f(-0.0f, -0.0f, -0.0f),
    Vector3f(-0.0f, -1, -2),
    Vector3f(0, -5, -0.0f),
    Vector3f(-0.0f, 4, -0.0f),
    Vector3f(1e-40f, -1e-40f, 0),
    Vector3f(3e38f, -3e38f, 1),
    Vector3f(kInfinity, 1, 2),
    Vector3f(-0.0f, -kInfinity, 0),
    Vector3f(kNaN, 1, -0.0f),
    Vector3f(0, -0.0f, -kNaN),
};

TEST_F(TransformIdentityPose, WalksOverTranslatingFathersGiveTheFullArithmeticsBits)
{
    struct Case
    {
        const char* name;
        std::vector<Pose> fathers;
        Pose leaf;
    };
    const Case cases[] = {
        {"a root", {}, kIdentity},
        {"a moved root", {}, kMoved},
        {"two identity containers", {kIdentity, kIdentity}, kIdentity},
        {"a moved leaf in identity containers", {kIdentity, kIdentity}, kMoved},
        {"identity above a moved father", {kIdentity, kMoved}, kIdentity},
        {"a moved father above identity", {kMoved, kIdentity}, kTurned},
        {"identity between turned fathers", {kTurned, kIdentity, kMoved}, kIdentity},
        {"a -0 position", {kNegativeZeroPosition, kIdentity}, kIdentity},
        {"a -0 rotation", {kIdentity, kNegativeZeroRotation}, kIdentity},
        {"translated containers", {kTranslated, kTranslated}, kTranslated},
        {"a translated leaf under a moved father", {kMoved}, kTranslated},
        {"a -0 in a translation", {kTranslatedNegativeZero, kIdentity}, kTranslatedNegativeZero},
        {"a NaN translation", {kIdentity, kNaNPosition}, kTranslated},
        {"an infinite translation", {kInfinitePosition, kTranslated}, kIdentity},
        {"a NaN pose above identity", {kNaNPose, kIdentity}, kIdentity},
        {"identity above a NaN pose", {kIdentity, kNaNPose}, kIdentity},
    };
    for (const Case& c : cases)
    {
        Transform* leaf = MakeChain(c.fathers, c.leaf);
        for (const Vector3f& point : kPoints)
            ExpectWalksMatchTheArithmetic(*leaf, point, c.name);
    }
}

// The identity is read from the stored pose at every walk: whichever writer moves a container off it (or
// back), the next walk takes the arithmetic that fits.
TEST_F(TransformIdentityPose, EveryWriterOfTheLocalPoseIsSeenByTheNextWalk)
{
    struct Writer
    {
        const char* name;
        std::function<void(Transform&)> write;
    };
    const Writer writers[] = {
        {"SetLocalPosition", [](Transform& t) { t.SetLocalPosition(Vector3f(0, 2, 0)); }},
        {"SetLocalRotation", [](Transform& t) { t.SetLocalRotation(Euler(0, 0.5f, 0)); }},
        {"SetLocalScale", [](Transform& t) { t.SetLocalScale(Vector3f(1, 3, 1)); }},
        {"SetLocalTRS", [](Transform& t) { t.SetLocalTRS(Euler(0.2f, 0, 0), Vector3f(1, 0, 0), Vector3f(1, 1, 1)); }},
        {"SetLocalPositionDeferred", [](Transform& t) { t.SetLocalPositionDeferred(Vector3f(0, 0, -4)); }},
        {"SetLocalRotationUnchecked", [](Transform& t) { t.SetLocalRotationUnchecked(Euler(0, 0, 1)); }},
        {"SetLocalScaleUnchecked", [](Transform& t) { t.SetLocalScaleUnchecked(Vector3f(2, 2, 2)); }},
        {"SetPosition", [](Transform& t) { t.SetPosition(Vector3f(5, 0, 0)); }},
        {"RotateAroundLocal", [](Transform& t) { t.RotateAroundLocal(Vector3f(0, 1, 0), 0.7f); }},
        {"SetLocalStateInternal", [](Transform& t) { Posed(&t, kMoved); }},
    };
    Transform* leaf = MakeChain({kIdentity, kIdentity}, kIdentity);
    Transform* container = leaf->GetParent();
    const Vector3f point(-0.0f, 1, 2);
    for (const Writer& w : writers)
    {
        // A walk before each write, so that anything remembered from it would be stale.
        ExpectWalksMatchTheArithmetic(*leaf, point, std::string("before ") + w.name);
        w.write(*container);
        ExpectWalksMatchTheArithmetic(*leaf, point, std::string("after ") + w.name);
        container->SetLocalTRS(Quaternionf(0, 0, 0, 1), Vector3f(0, 0, 0), Vector3f(1, 1, 1));
        ExpectWalksMatchTheArithmetic(*leaf, point, std::string("back to the identity after ") + w.name);
    }
}
} // namespace
