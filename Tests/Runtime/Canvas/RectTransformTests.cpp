/*
 * Checks how a RectTransform derives its local position and rect from anchors, pivot, size delta
 * and anchored position. The fixture builds a parent and a child, 100 by 100 units each by
 * default, and then empties the recorded message list, so a test sees only messages its own calls
 * cause. Rects are relative to the pivot, so a move changes the local position but not the rect.
 * Later tests cover messages, reparenting, serialization and Reset.
 */
#include <gtest/gtest.h>

#include "Runtime/Canvas/RectTransform.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Serialize/FieldRenameRegistry.h"
#include "Runtime/Objects/Serialize/TransferUtility.h"
#include "Tests/Runtime/Canvas/CanvasTestFixture.h"

namespace
{
const float kTolerance = 1e-5f;

void ExpectRect(const Rectf& rect, float x, float y, float width, float height)
{
    EXPECT_NEAR(rect.x, x, kTolerance);
    EXPECT_NEAR(rect.y, y, kTolerance);
    EXPECT_NEAR(rect.width, width, kTolerance);
    EXPECT_NEAR(rect.height, height, kTolerance);
}

class RectTransformLayout : public CanvasTest
{
  protected:
    void SetUp() override
    {
        CanvasTest::SetUp();
        parent = MakeRect("Parent");
        child = MakeRect("Child", parent);
        CanvasMessages().clear();
    }
    // With the anchors on the parent's opposite corners, the size is the parent's size plus
    // sizeDelta, so zero fills the parent and a negative value insets the child.
    void Stretch(RectTransform& rect, const Vector2f& sizeDelta)
    {
        rect.SetAnchorMin(Vector2f(0, 0));
        rect.SetAnchorMax(Vector2f(1, 1));
        rect.SetSizeDelta(sizeDelta);
    }
    RectTransform* parent = nullptr;
    RectTransform* child = nullptr;
};
} // namespace

TEST_F(RectTransformLayout, DefaultChildOfDefaultParentIsCentredOnThePivot)
{
    ExpectRect(parent->GetRect(), -50, -50, 100, 100);
    ExpectRect(child->GetRect(), -50, -50, 100, 100);
    EXPECT_EQ(child->GetLocalPosition(), Vector3f(0, 0, 0));
}

TEST_F(RectTransformLayout, StretchedChildFollowsTheParentRect)
{
    Stretch(*child, Vector2f(0, 0));
    ExpectRect(child->GetRect(), -50, -50, 100, 100);
    EXPECT_EQ(child->GetLocalPosition(), Vector3f(0, 0, 0));

    // Each axis becomes 100 - 20 = 80, and the centred pivot splits the inset evenly, so the edges
    // sit at -40 and 40.
    Stretch(*child, Vector2f(-20, -20));
    ExpectRect(child->GetRect(), -40, -40, 80, 80);
    EXPECT_EQ(child->GetLocalPosition(), Vector3f(0, 0, 0));
}

TEST_F(RectTransformLayout, AnchorsAndPivotPlaceTheLocalPosition)
{
    child->SetAnchorMin(Vector2f(1, 0));
    child->SetAnchorMax(Vector2f(1, 0));
    child->SetPivot(Vector2f(0, 1));
    child->SetSizeDelta(Vector2f(20, 10));
    child->SetAnchoredPosition(Vector2f(5, 7));
    // Pivot at the parent's bottom-right corner (50, -50) plus the anchored position.
    EXPECT_NEAR(child->GetLocalPosition().x, 55, kTolerance);
    EXPECT_NEAR(child->GetLocalPosition().y, -43, kTolerance);
    // The pivot is the rect's top-left corner, so x starts at 0 and y at -1 * 10 = -10.
    ExpectRect(child->GetRect(), 0, -10, 20, 10);
}

TEST_F(RectTransformLayout, ScriptMoveOfTheLocalPositionGoesIntoTheAnchoredPosition)
{
    // Both anchors sit on the parent's centre, so x and y pass straight into the anchored
    // position; z has no place there and must survive in the local position.
    child->SetLocalPosition(Vector3f(10, 0, 3));
    EXPECT_NEAR(child->GetAnchoredPosition().x, 10, kTolerance);
    EXPECT_NEAR(child->GetAnchoredPosition().y, 0, kTolerance);
    EXPECT_EQ(child->GetLocalPosition(), Vector3f(10, 0, 3));
    ExpectRect(child->GetRect(), -50, -50, 100, 100);
}

TEST_F(RectTransformLayout, ApproximatelyEqualValueChangesNothing)
{
    // A step of 0.00001 is within tolerance: the old value stays and no message goes out. The step
    // of 0.1 below is stored and reported once.
    child->SetAnchorMin(Vector2f(0.50001f, 0.5f));
    EXPECT_EQ(child->GetAnchorMin(), Vector2f(0.5f, 0.5f));
    EXPECT_TRUE(CanvasMessages().empty());

    child->SetAnchorMin(Vector2f(0.4f, 0.5f));
    EXPECT_EQ(child->GetAnchorMin(), Vector2f(0.4f, 0.5f));
    ASSERT_EQ(CanvasMessages().size(), 1u);
    EXPECT_EQ(CanvasMessages()[0], "Child:OnRectTransformDimensionsChange");
}

TEST(RectTransformTolerance, FollowsTheRelativeAndAbsoluteBounds)
{
    // Neither bound is enough alone. A gap of 0.00001 at 0.5 (2e-5 relative) passes while 0.5 at
    // 100000 (5e-6 relative) fails, yet a gap of about 0.05 passes at 100000 where 0.0001 fails at
    // 0.5.
    EXPECT_TRUE(ApproximatelyEqualLayoutValue(0.5f, 0.50001f));
    EXPECT_FALSE(ApproximatelyEqualLayoutValue(0.5f, 0.5001f));
    EXPECT_TRUE(ApproximatelyEqualLayoutValue(100000, 100000.05f));
    EXPECT_FALSE(ApproximatelyEqualLayoutValue(100000, 100000.5f));
}

TEST_F(RectTransformLayout, ParentSizeChangeReachesAStretchedChildFirst)
{
    Stretch(*child, Vector2f(0, 0));
    RectTransform* grandchild = MakeRect("Grandchild", child);
    CanvasMessages().clear();

    parent->SetSizeDelta(Vector2f(200, 100));
    ExpectRect(child->GetRect(), -100, -50, 200, 100);
    // The default grandchild keeps its size, so it is not told.
    const std::vector<std::string> expected = {"Child:OnRectTransformDimensionsChange",
                                               "Parent:OnRectTransformDimensionsChange"};
    EXPECT_EQ(CanvasMessages(), expected);
    ExpectRect(grandchild->GetRect(), -50, -50, 100, 100);
}

TEST_F(RectTransformLayout, WithoutARectParentTheLayoutIsAgainstAZeroRect)
{
    // Against a zero rect the anchors add nothing: the local position equals the anchored position
    // and the size equals the size delta, so the rect starts at (-30 / 2, -40 / 2).
    RectTransform* root = MakeRect("Root");
    root->SetAnchorMin(Vector2f(0, 0));
    root->SetAnchorMax(Vector2f(1, 1));
    root->SetAnchoredPosition(Vector2f(12, -4));
    root->SetSizeDelta(Vector2f(30, 40));
    EXPECT_EQ(root->GetLocalPosition(), Vector3f(12, -4, 0));
    ExpectRect(root->GetRect(), -15, -20, 30, 40);
}

TEST_F(RectTransformLayout, ReparentingThatKeepsTheWorldPositionKeepsTheWorldRect)
{
    RectTransform* other = MakeRect("Other");
    other->SetSizeDelta(Vector2f(300, 300));
    other->SetLocalPosition(Vector3f(40, 0, 0));
    Stretch(*child, Vector2f(0, 0));
    // Taken before the move, for comparison. Under the 300-wide parent a stretched child with its
    // zero size delta would grow from 100 to 300, so keeping the world rect means recomputing the
    // layout values.
    const Vector3f world = child->GetPosition();

    ASSERT_TRUE(child->SetParent(other, kWorldPositionStays));
    ExpectRect(child->GetRect(), -50, -50, 100, 100);
    EXPECT_NEAR(child->GetPosition().x, world.x, kTolerance);
    EXPECT_NEAR(child->GetPosition().y, world.y, kTolerance);
}

TEST_F(RectTransformLayout, SerializedVectorsRoundTripAndTheOldPositionNameIsRenamed)
{
    child->SetAnchorMin(Vector2f(0.1f, 0.2f));
    child->SetAnchoredPosition(Vector2f(3, 4));
    child->SetSizeDelta(Vector2f(50, 60));
    std::vector<uint8_t> bytes;
    WriteObjectToVector(*child, bytes, kIgnoreGameObjectLink);

    RectTransform* copy = MakeRect("Copy");
    ReadObjectFromVector(*copy, bytes, kIgnoreGameObjectLink);
    copy->AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_EQ(copy->GetAnchorMin(), Vector2f(0.1f, 0.2f));
    EXPECT_EQ(copy->GetAnchoredPosition(), Vector2f(3, 4));
    EXPECT_EQ(copy->GetSizeDelta(), Vector2f(50, 60));

    // The lookup goes by the current field name and gives the set of old names registered for it.
    const FieldRenameSet* renames = FindFieldRenames("RectTransform", "m_AnchoredPosition");
    ASSERT_NE(renames, nullptr);
    EXPECT_EQ(renames->count("m_Position"), 1u);
}

TEST_F(RectTransformLayout, ResetSizesToTheSpriteRendererOnly)
{
    child->SetSizeDelta(Vector2f(30, 40));
    child->Reset();
    EXPECT_EQ(child->GetSizeDelta(), Vector2f(30, 40)) << "no sprite renderer, nothing to fit";

    // The renderer's presence alone makes the same Reset call replace the 30 by 40 size, even with
    // no sprite to measure.
    ASSERT_NE(Norvo::AddComponentUnchecked(*child->GetGameObject(), ClassID::kSpriteRenderer), nullptr);
    child->Reset();
    EXPECT_EQ(child->GetSizeDelta(), Vector2f(1, 1)) << "a sprite renderer without a sprite";
}
