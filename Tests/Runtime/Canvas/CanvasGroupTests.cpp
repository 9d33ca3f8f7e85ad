/*
 * Checks how canvas group alphas combine up a transform chain and when a group tells its subtree
 * about a change. Each test builds a small RectTransform tree with the fixture and hangs groups on
 * it through AddGroup. The alpha tests then read the combined value from GetCanvasGroupAlpha, or
 * from GetCanvasAlpha on a nested canvas, while the last test reads the message log the fixture
 * keeps.
 */
#include <gtest/gtest.h>

#include "Runtime/Canvas/Canvas.h"
#include "Runtime/Canvas/CanvasGroup.h"
#include "Runtime/Canvas/RectTransform.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Tests/Runtime/Canvas/CanvasTestFixture.h"

namespace
{
class CanvasGroupAlpha : public CanvasTest
{
  protected:
    // The unchecked add returns a general component, so the cast holds only while the class ID
    // matches CanvasGroup. Returning the group lets callers chain a setter.
    static CanvasGroup* AddGroup(RectTransform& rect, float alpha)
    {
        CanvasGroup* group =
            static_cast<CanvasGroup*>(Norvo::AddComponentUnchecked(*rect.GetGameObject(), ClassID::kCanvasGroup));
        group->SetAlpha(alpha);
        return group;
    }
};
} // namespace

TEST_F(CanvasGroupAlpha, GroupsBetweenRendererAndCanvasMultiply)
{
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* grandparent = MakeRect("Grandparent", RectOf(*canvas));
    RectTransform* parent = MakeRect("Parent", grandparent);
    RectTransform* element = MakeRect("Element", parent);
    AddGroup(*grandparent, 0.5f);
    AddGroup(*parent, 0.5f);
    // The walk ends at the canvas rect and starts from 1, so the result is 1 * 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(GetCanvasGroupAlpha(element, RectOf(*canvas), 1), 0.25f);
}

TEST_F(CanvasGroupAlpha, IgnoreParentGroupsCutsOffEverythingAbove)
{
    RectTransform* top = MakeRect("Top");
    RectTransform* parent = MakeRect("Parent", top);
    RectTransform* element = MakeRect("Element", parent);
    AddGroup(*top, 0.1f);
    AddGroup(*parent, 0.8f)->SetIgnoreParentGroups(true);
    // The flag on Parent drops both Top's 0.1 and the 0.5 passed in as the starting alpha. Without
    // it the product would be 0.04.
    EXPECT_FLOAT_EQ(GetCanvasGroupAlpha(element, nullptr, 0.5f), 0.8f);
}

TEST_F(CanvasGroupAlpha, DisabledGroupIsSkipped)
{
    RectTransform* parent = MakeRect("Parent");
    RectTransform* element = MakeRect("Element", parent);
    AddGroup(*parent, 0.3f)->SetEnabled(false);
    EXPECT_FLOAT_EQ(GetCanvasGroupAlpha(element, nullptr, 1), 1.0f);
}

TEST_F(CanvasGroupAlpha, NestedCanvasAlphaCountsTheGroupsBetweenTheCanvases)
{
    Canvas* root = MakeCanvas("Root");
    RectTransform* between = MakeRect("Between", RectOf(*root));
    Canvas* nested = MakeCanvas("Nested", between);
    // This group sits on the root canvas's own rect, yet it still counts for the nested canvas:
    // 0.5 * 0.5 = 0.25.
    AddGroup(*RectOf(*root), 0.5f);
    AddGroup(*between, 0.5f);
    ASSERT_EQ(nested->GetParentCanvas(), root);
    EXPECT_FLOAT_EQ(nested->GetCanvasAlpha(), 0.25f);

    // A cut on the nested canvas's own rect discards the 0.25 from above, which would otherwise
    // give 0.2.
    AddGroup(*RectOf(*nested), 0.8f)->SetIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(nested->GetCanvasAlpha(), 0.8f);
}

TEST_F(CanvasGroupAlpha, AlphaAboveOneIsKeptUntilTheConsistencyCheck)
{
    RectTransform* rect = MakeRect("Group");
    CanvasGroup* group = AddGroup(*rect, 1.5f);
    // The setter stores values outside 0 to 1 unchanged, and the product uses them too. Only
    // CheckConsistency clamps, here 1.5 to 1 and -2 to 0.
    EXPECT_FLOAT_EQ(group->GetAlpha(), 1.5f);
    EXPECT_FLOAT_EQ(GetCanvasGroupAlpha(rect, nullptr, 1), 1.5f);
    group->CheckConsistency();
    EXPECT_FLOAT_EQ(group->GetAlpha(), 1.0f);
    group->SetAlpha(-2);
    group->CheckConsistency();
    EXPECT_FLOAT_EQ(group->GetAlpha(), 0.0f);
}

TEST_F(CanvasGroupAlpha, OnlyRealChangesTellTheSubtree)
{
    RectTransform* rect = MakeRect("Group");
    MakeRect("Child", rect);
    CanvasGroup* group = AddGroup(*rect, 1);
    // Building the tree may already have logged messages, so the log is emptied before the setters
    // under test run.
    CanvasMessages().clear();

    // These setters repeat the values a new group already has, so silence here also pins those
    // defaults.
    group->SetInteractable(true);
    group->SetBlocksRaycasts(true);
    group->SetAlpha(1);
    EXPECT_TRUE(CanvasMessages().empty());

    group->SetInteractable(false);
    // The group's own object hears of the change before its child does.
    const std::vector<std::string> expected = {"Group:OnCanvasGroupChanged", "Child:OnCanvasGroupChanged"};
    EXPECT_EQ(CanvasMessages(), expected);
}
