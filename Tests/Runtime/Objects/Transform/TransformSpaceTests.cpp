// Local and world values, conversions, the scale classification and the matrix cache.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Foundation/Math/QuaternionConversions.h"
#include "Tests/Runtime/Objects/Transform/TransformTestFixture.h"

using Strings = std::vector<std::string>;

namespace
{
class TransformSpace : public TransformTest
{
  protected:
    // Three levels with rotations and non-uniform scales.
    Transform* MakeChain()
    {
        // The leaf keeps a scale of one, so the non-uniform scale seen in its world values comes
        // from the two levels above it.
        Transform* top = MakeTransform("top");
        Transform* middle = MakeTransform("middle", top);
        Transform* leaf = MakeTransform("leaf", middle);
        top->SetLocalTRS(Euler(0.3f, -0.7f, 0.2f), Vector3f(1, -2, 3), Vector3f(2, 0.5f, 1.5f));
        middle->SetLocalTRS(Euler(-0.4f, 0.1f, 0.9f), Vector3f(-0.5f, 4, 1), Vector3f(0.75f, 1.25f, 3));
        leaf->SetLocalTRS(Euler(1.1f, 0.4f, -0.3f), Vector3f(2, 0.25f, -1), Vector3f(1, 1, 1));
        // SetLocalTRS has recorded change events by now, and a test should see just its own.
        TransformEvents().clear();
        return leaf;
    }
    // Takes radians, unlike SetLocalEulerAngles, which takes degrees.
    static Quaternionf Euler(float x, float y, float z)
    {
        Quaternionf q;
        EulerToQuaternion(Vector3f(x, y, z), q);
        return q;
    }
};

// The tolerance is absolute and applies to each axis alone, so callers widen it as their values
// grow.
void ExpectNear(const Vector3f& actual, const Vector3f& expected, float tolerance)
{
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "axis " << i;
}

void ExpectNear(const Matrix4x4f& actual, const Matrix4x4f& expected, float tolerance)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "element " << i;
}

TEST_F(TransformSpace, ScaleClassification)
{
    struct Case
    {
        Vector3f scale;
        int type;
    };
    // An odd number of negative axes adds 4: (-1, 2, 3) gives 2 + 4 = 6, while the two mirrors of
    // (-1, -1, 2) cancel and leave 2. Three equal negative axes count as non-uniform, not uniform.
    // The last two rows bracket the tolerance: a deviation of 0.00009 still counts as no scale,
    // 0.0002 does not.
    const Case cases[] = {
        {Vector3f(1.00005f, 1.00005f, 1.00005f), 0},
        {Vector3f(2, 2, 2), 1},
        {Vector3f(-2, -2, -2), 6},
        {Vector3f(1, 2, 3), 2},
        {Vector3f(-1, 2, 3), 6},
        {Vector3f(-1, -1, 2), 2},
        {Vector3f(1, 1.00009f, 1), 0},
        {Vector3f(1, 1.0002f, 1), 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Transform::CalculateTransformType(c.scale), c.type)
            << c.scale.x << " " << c.scale.y << " " << c.scale.z;
}

TEST_F(TransformSpace, MirrorsAlongTheChainCancelInTheCombinedType)
{
    Transform* grandparent = MakeTransform("g");
    Transform* parent = MakeTransform("p", grandparent);
    Transform* child = MakeTransform("c", parent);
    // One mirror here and one in the parent. From the parent downwards there are two, which
    // cancel, while the grandparent alone has one and keeps the odd flag.
    grandparent->SetLocalScale(Vector3f(1, -1, 1));
    parent->SetLocalScale(Vector3f(-1, 1, 1));
    Matrix4x4f m;
    EXPECT_EQ(child->CalculateLocalToWorldMatrix(m), kNonUniformScaleTransformType);
    EXPECT_EQ(parent->CalculateLocalToWorldMatrix(m), kNonUniformScaleTransformType);
    EXPECT_EQ(grandparent->CalculateLocalToWorldMatrix(m),
              kNonUniformScaleTransformType | kOddNegativeScaleTransformType);
    Vector3f position;
    Quaternionf rotation;
    // The type is worked out in several methods, and they must agree on it for the same chain.
    EXPECT_EQ(child->GetPositionRotationAndType(position, rotation), kNonUniformScaleTransformType);
    Matrix4x4f scaleMatrix;
    float uniform = 0;
    EXPECT_EQ(child->CalculateMatrixWithScaleSplit(m, scaleMatrix, uniform), kNonUniformScaleTransformType);

    // With the mirrors gone and a single uniform scale left in the chain, the combined type falls
    // back to uniform.
    grandparent->SetLocalScale(Vector3f(3, 3, 3));
    parent->SetLocalScale(Vector3f(1, 1, 1));
    EXPECT_EQ(child->CalculateLocalToWorldMatrix(m), kUniformScaleTransformType);
}

// Only the child changes, so its father's matrix is still cached when the child is read again; the
// mirrors are counted along the whole chain, not only the child's and its father's.
TEST_F(TransformSpace, AChildUnderACachedFatherTakesTheFathersMatrixAndTheChainsMirrors)
{
    Transform* grandparent = MakeTransform("g");
    Transform* parent = MakeTransform("p", grandparent);
    Transform* child = MakeTransform("c", parent);
    grandparent->SetLocalScale(Vector3f(1, -1, 1));
    grandparent->SetLocalPosition(Vector3f(1, 2, 3));
    parent->SetLocalScale(Vector3f(2, 1, 1));
    parent->SetLocalRotation(Quaternionf(0.3f, 0.1f, 0.0f, 0.95f));
    Matrix4x4f m;
    // Fills the cache of the whole chain before the loop begins.
    child->CalculateLocalToWorldMatrix(m);
    const Vector3f point(0.25f, 1.5f, -0.75f);
    struct Case
    {
        Vector3f scale;
        int type;
    };
    // The grandparent contributes one mirror. A child scale of -2 on z adds a second and clears
    // the odd flag; a child without a mirror leaves it set. The parent's scale of (2, 1, 1) keeps
    // both cases non-uniform.
    const Case cases[] = {
        {Vector3f(1, 1, -2), kNonUniformScaleTransformType},
        {Vector3f(1, 1, 1), kNonUniformScaleTransformType | kOddNegativeScaleTransformType},
    };
    for (const Case& c : cases)
    {
        child->SetLocalScale(c.scale);
        child->SetLocalPosition(Vector3f(0.5f, -1, 2));
        // A write to the child must not touch its father's cache. If the father were invalid here,
        // the case would no longer exercise the path it is meant for, so the test stops.
        ASSERT_TRUE(parent->IsCacheValid());
        EXPECT_EQ(child->CalculateLocalToWorldMatrix(m), c.type) << c.scale.z;
        EXPECT_TRUE(child->IsCacheValid());
        ExpectNear(m.MultiplyPoint3(point), child->TransformPoint(point), 1e-4f);
    }
}

TEST_F(TransformSpace, RotationsAreNormalisedUnlessAskedNotTo)
{
    Transform* root = MakeTransform("r");
    struct Case
    {
        Quaternionf given;
        Quaternionf stored;
    };
    // A zero quaternion has no direction to keep and becomes the identity. (0, 3, 0, 4) has length
    // 5 and is stored as (0, 0.6, 0, 0.8).
    const Case cases[] = {
        {Quaternionf(0, 0, 0, 0), Quaternionf(0, 0, 0, 1)},
        {Quaternionf(0, 0, 0, 2), Quaternionf(0, 0, 0, 1)},
        {Quaternionf(0, 3, 0, 4), Quaternionf(0, 0.6f, 0, 0.8f)},
    };
    for (const Case& c : cases)
    {
        root->SetLocalRotation(c.given);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(root->GetLocalRotation()[i], c.stored[i], 1e-7f);
        // The transform is a root, so its world rotation is its local one and the same values are
        // expected.
        root->SetRotation(c.given);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(root->GetLocalRotation()[i], c.stored[i], 1e-7f);
    }
    root->SetRotationUnnormalized(Quaternionf(0, 0, 0, 2));
    EXPECT_EQ(root->GetLocalRotation(), Quaternionf(0, 0, 0, 2));
}

TEST_F(TransformSpace, WorldAndLocalConversionsRoundTrip)
{
    Transform* leaf = MakeChain();
    const float tolerance = 1e-5f;

    const Vector3f point(0.3f, -0.2f, 0.7f);
    ExpectNear(leaf->InverseTransformPoint(leaf->TransformPoint(point)), point, tolerance);
    ExpectNear(leaf->InverseTransformVector(leaf->TransformVector(point)), point, tolerance);
    ExpectNear(leaf->InverseTransformDirection(leaf->TransformDirection(point)), point, tolerance);

    // The point conversions agree with the matrices.
    Matrix4x4f localToWorld = leaf->GetLocalToWorldMatrix();
    ExpectNear(localToWorld.MultiplyPoint3(point), leaf->TransformPoint(point), 1e-4f);
    ExpectNear(localToWorld.GetPosition(), leaf->GetPosition(), 1e-4f);
    Matrix4x4f product;
    const Matrix4x4f worldToLocal = leaf->GetWorldToLocalMatrix();
    // The inverse times the matrix must give the identity, which is what a default Matrix4x4f
    // stands for in these comparisons.
    MultiplyMatrices4x4(&worldToLocal, &localToWorld, &product);
    ExpectNear(product, Matrix4x4f(), 1e-4f);

    // Setting world values lands on them.
    const Vector3f target(5, -3, 2);
    const Quaternionf rotation = Euler(0.5f, 0.25f, -1.0f);
    leaf->SetPositionAndRotation(target, rotation);
    ExpectNear(leaf->GetPosition(), target, 1e-4f);
    // A quaternion and its negative describe the same rotation, so a dot product of -1 is as good
    // as 1.
    EXPECT_NEAR(std::fabs(Dot(leaf->GetRotation(), rotation)), 1.0f, tolerance);
    ExpectNear(leaf->GetLocalToWorldMatrixNoScale().GetPosition(), target, 1e-4f);

    // Euler angles in degrees, both ways.
    leaf->SetLocalEulerAngles(Vector3f(30, 45, 60));
    // The tolerance is looser here because these values are degrees.
    ExpectNear(leaf->GetLocalEulerAngles(), Vector3f(30, 45, 60), 1e-3f);

    // Moving a local point onto a world target.
    const Vector3f localPoint(1, 2, 0);
    // The world target comes first and the local point second. The transform itself moves so that
    // the point lands on the target.
    leaf->MoveLocalPointTo(Vector3f(9, 9, 9), localPoint);
    ExpectNear(leaf->TransformPoint(localPoint), Vector3f(9, 9, 9), 1e-4f);
}

TEST_F(TransformSpace, ScaleSplitSeparatesNonUniformScaleFromTheRigidPart)
{
    Transform* leaf = MakeChain();
    Matrix4x4f matrix, scaleMatrix;
    // Starts at 0 so that the 1 expected below can only come from the call.
    float uniform = 0;
    const int type = leaf->CalculateMatrixWithScaleSplit(matrix, scaleMatrix, uniform);
    EXPECT_EQ(type, kNonUniformScaleTransformType);
    EXPECT_EQ(uniform, 1.0f);
    Matrix4x4f recombined;
    // The order matters: the scale is applied first and the other part after it.
    MultiplyMatrices4x4(&matrix, &scaleMatrix, &recombined);
    ExpectNear(recombined, leaf->GetLocalToWorldMatrix(), 1e-4f);
    Matrix4x4f cachedScale;
    leaf->CalculateScaleMatrix(cachedScale);
    ExpectNear(cachedScale, scaleMatrix, 1e-4f);

    Transform* uniformRoot = MakeTransform("u");
    Transform* uniformChild = MakeTransform("uc", uniformRoot);
    uniformRoot->SetLocalScale(Vector3f(2, 2, 2));
    uniformChild->SetLocalScale(Vector3f(3, 3, 3));
    EXPECT_EQ(uniformChild->CalculateMatrixWithScaleSplit(matrix, scaleMatrix, uniform), kUniformScaleTransformType);
    // Uniform scales multiply down the chain, 2 * 3 = 6, and are reported in the float. The scale
    // matrix then has nothing left to hold and must be exactly the identity.
    EXPECT_EQ(uniform, 6.0f);
    ExpectNear(scaleMatrix, Matrix4x4f(), 0.0f);
}

TEST_F(TransformSpace, LossyScaleAndZeroScales)
{
    Transform* parent = MakeTransform("p");
    Transform* child = MakeTransform("c", parent);
    parent->SetLocalScale(Vector3f(2, 1, 1));
    child->SetLocalTRS(Euler(0, 0, 1.5707964f), Vector3f(0, 0, 0), Vector3f(1, 2, 1));
    // A quarter turn about z lays the child's y axis along the parent's x axis, so its scale is 2
    // * 2 = 4. The child's x axis lies along the parent's y axis and stays at 1.
    ExpectNear(child->GetLossyScale(), Vector3f(1, 4, 1), 1e-5f);

    parent->SetLocalScale(Vector3f(0, 1, 1));
    // The x axis has scale 0 and cannot be inverted; the result there is 0 instead of an infinity.
    // On y it is simply 3 / 1 = 3.
    const Vector3f local = parent->InverseTransformPoint(Vector3f(5, 3, 0));
    EXPECT_EQ(local.x, 0.0f);
    EXPECT_EQ(local.y, 3.0f);

    // Keeping world values under a parent with a zero scale gives a zero scale.
    Transform* loose = MakeTransform("loose");
    ASSERT_TRUE(loose->SetParent(parent, kWorldPositionStays));
    // One zero axis in the parent is enough to make all three axes of the new local scale zero.
    EXPECT_EQ(loose->GetLocalScale(), Vector3f(0, 0, 0));
}

TEST_F(TransformSpace, DeferredWritesSkipNoOpsAndAreAnnouncedOncePerSubtree)
{
    Transform* root = MakeTransform("r");
    Transform* animated = MakeTransform("a", root);
    Transform* below = MakeTransform("b", animated);
    Transform* still = MakeTransform("s", root);
    animated->SetLocalRotation(Euler(0.2f, 0.1f, 0));
    TransformEvents().clear();

    // The negated quaternion is the same rotation, and the next line moves by just 1e-6. Neither
    // counts as a change, so the mask stays empty.
    animated->SetLocalRotationDeferred(-animated->GetLocalRotation());
    animated->SetLocalPositionDeferred(animated->GetLocalPosition() + Vector3f(1e-6f, 0, 0));
    EXPECT_EQ(animated->GetPendingChangeMask(), 0);

    // Fills the cache below the animated transform, so that the checks before and after the flush
    // can tell whether it was dropped.
    below->GetLocalToWorldMatrix();
    animated->SetLocalPositionDeferred(Vector3f(1, 0, 0));
    animated->SetLocalScaleDeferred(Vector3f(2, 2, 2));
    EXPECT_EQ(animated->GetPendingChangeMask(), kPositionChanged | kScaleChanged);
    EXPECT_EQ(animated->GetLocalTransformType(), kUniformScaleTransformType);
    // Until the flush, transforms below keep their cached matrices and no message goes out; just
    // the local values, type and pending mask of the written transform are current.
    EXPECT_TRUE(below->IsCacheValid());
    EXPECT_TRUE(TransformEvents().empty());

    // Started at the root, which has no change of its own, so the flush has to find the changed
    // transform below it. Both writes travel in one message with the value 9, and neither the root
    // nor the sibling receives one.
    root->FlushDeferredChanges();
    EXPECT_EQ(TransformEvents(), (Strings{"a:OnTransformChanged:9", "b:OnTransformChanged:9"}));
    EXPECT_FALSE(below->IsCacheValid());
    (void)still;
}

TEST_F(TransformSpace, RotationsAboutTinyAxesDoNothing)
{
    Transform* t = MakeTransform("t");
    const Quaternionf before = t->GetLocalRotation();
    // An axis of length 0.001 is still treated as having no direction, so the call leaves the
    // rotation alone and sends nothing.
    t->RotateAround(Vector3f(0, 0, 0), 1.0f);
    t->RotateAround(Vector3f(0.001f, 0, 0), 1.0f);
    t->RotateAroundLocal(Vector3f(0, 0.001f, 0), 1.0f);
    EXPECT_EQ(t->GetLocalRotation(), before);
    EXPECT_TRUE(TransformEvents().empty());

    // RotateAround multiplies on the right, RotateAroundLocal on the left.
    Transform* parent = MakeTransform("p");
    Transform* child = MakeTransform("c", parent);
    // The parent's quarter turn makes the child's local z axis differ from the world one, so
    // mixing up the two spaces would fail the check.
    parent->SetLocalRotation(Euler(0, 1.5707964f, 0));
    child->SetLocalRotation(Euler(0.5f, 0, 0));
    child->RotateAround(Vector3f(0, 0, 1), 0.3f);
    // The expected value turns the old world direction about the world z axis by 0.3; a quaternion
    // holds half the angle, hence 0.15.
    ExpectNear(child->TransformDirection(Vector3f(1, 0, 0)),
               RotateVectorByQuat(Quaternionf(0, 0, std::sin(0.15f), std::cos(0.15f)),
                                  RotateVectorByQuat(parent->GetRotation() * Euler(0.5f, 0, 0), Vector3f(1, 0, 0))),
               1e-5f);
}

TEST_F(TransformSpace, FortyDeepChainCachesTheNearestThirtyOneAndTheDeepAncestor)
{
    std::vector<Transform*> chain;
    chain.push_back(MakeTransform("t0", nullptr, false));
    for (int i = 1; i < 40; ++i)
        chain.push_back(MakeTransform(("t" + std::to_string(i)).c_str(), chain.back(), false));
    Matrix4x4f expected;
    expected.SetIdentity();
    for (int i = 0; i < 40; ++i)
    {
        Transform* t = chain[static_cast<size_t>(i)];
        t->SetLocalTRS(Euler(0.01f * static_cast<float>(i), 0.02f, -0.015f),
                       Vector3f(0.1f, 0.02f * static_cast<float>(i), 0), Vector3f(1.01f, 0.99f, 1.0f));
        Matrix4x4f local;
        t->GetLocalMatrix(local);
        // Builds the reference product from the root down, without the cache. The output is also
        // the first input, so the multiplication has to allow that.
        MultiplyMatrices4x4(&expected, &local, &expected);
    }
    // Setting and reading local values must leave the caches empty, or the pattern checked below
    // would not come from the one computation.
    for (Transform* t : chain)
        ASSERT_FALSE(t->IsCacheValid());

    Matrix4x4f m;
    EXPECT_EQ(chain[39]->CalculateLocalToWorldMatrix(m), kNonUniformScaleTransformType);
    // Elements reach about 10; the deep ancestor multiplies in the other order.
    ExpectNear(m, expected, 1e-3f);
    // The leaf and its 30 nearest ancestors (9..39) and the 31st ancestor (8); above it nothing.
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(chain[static_cast<size_t>(i)]->IsCacheValid(), i >= 8) << i;

    // A change invalidates exactly its subtree; the next computation starts from the nearest cached ancestor.
    chain[20]->SetLocalPosition(Vector3f(0, 1, 0));
    for (int i = 8; i < 40; ++i)
        EXPECT_EQ(chain[static_cast<size_t>(i)]->IsCacheValid(), i < 20) << i;
    // Transform 19 is the nearest one still cached, so just 20 to 39 are computed again.
    Matrix4x4f after = chain[39]->GetLocalToWorldMatrix();
    Matrix4x4f recomputed;
    recomputed.SetIdentity();
    for (Transform* t : chain)
    {
        Matrix4x4f local;
        t->GetLocalMatrix(local);
        MultiplyMatrices4x4(&recomputed, &local, &recomputed);
    }
    ExpectNear(after, recomputed, 1e-3f);
    // The walk stopped at a cached ancestor, so nothing above 8 was filled in.
    EXPECT_FALSE(chain[7]->IsCacheValid());
    EXPECT_TRUE(chain[39]->IsCacheValid());
    // A cached answer is served as is.
    EXPECT_EQ(std::memcmp(chain[39]->GetLocalToWorldMatrix().m_Data, after.m_Data, sizeof(after.m_Data)), 0);
}
} // namespace
