// The few places where a transform treats the canvas's rect transform (class 224) specially.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Transform/CloneObject.h"
#include "Runtime/Objects/Transform/RectTransformHooks.h"
#include "Tests/Runtime/Objects/Transform/TransformTestFixture.h"

using Strings = std::vector<std::string>;

namespace
{
void SaveState(Transform&, Vector3f& worldPosition, uint8_t state[RectTransformHooks::kSavedStateSize])
{
    worldPosition = Vector3f(7, 8, 9);
    state[0] = 42;
    TransformEvents().push_back("RectSave");
}

void RestoreState(Transform&, const Vector3f& worldPosition, const uint8_t state[RectTransformHooks::kSavedStateSize])
{
    TransformEvents().push_back("RectRestore:" + std::to_string(static_cast<int>(worldPosition.z)) + ":" +
                                std::to_string(state[0]));
}

void SetAnchoredPosition(Transform&, float x, float y)
{
    TransformEvents().push_back("Anchored:" + std::to_string(static_cast<int>(x)) + ":" +
                                std::to_string(static_cast<int>(y)));
}

class TransformRect : public TransformTest
{
  protected:
    void SetUp() override
    {
        TransformTest::SetUp();
        RectTransformHooks hooks;
        hooks.saveBeforeReparent = &SaveState;
        hooks.restoreAfterReparent = &RestoreState;
        hooks.setAnchoredPosition = &SetAnchoredPosition;
        SetRectTransformHooks(hooks);
    }
};

TEST_F(TransformRect, ARectTransformAddedToAGameObjectTakesOverItsTransformsPlace)
{
    Transform* root = MakeTransform("root");
    Transform* a = MakeTransform("a", root);
    MakeTransform("b", root);
    Transform* child = MakeTransform("child", a);
    a->SetLocalTRS(Quaternionf(0, 0.6f, 0, 0.8f), Vector3f(3, 4, 5), Vector3f(2, 2, 2));
    TransformEvents().clear();

    Norvo::GameObject& object = *a->GetGameObject();
    Norvo::AddComponentUnchecked(object, TransformTestRect::kClassID);
    Transform* keeper = TransformOf(object);
    ASSERT_EQ(keeper->GetClassID(), TransformTestRect::kClassID);
    EXPECT_EQ(object.GetComponentClassIDAtIndex(0), TransformTestRect::kClassID);
    EXPECT_EQ(object.CountDerivedComponents(Transform::kClassID), 1);
    EXPECT_EQ(keeper->GetParent(), root);
    EXPECT_EQ(root->GetChild(0), keeper);
    ASSERT_EQ(keeper->GetChildrenCount(), 1);
    EXPECT_EQ(keeper->GetChild(0), child);
    EXPECT_EQ(child->GetParent(), keeper);
    EXPECT_EQ(keeper->GetLocalPosition(), Vector3f(3, 4, 5));
    EXPECT_EQ(keeper->GetLocalScale(), Vector3f(2, 2, 2));
    EXPECT_EQ(keeper->GetLocalTransformType(), kUniformScaleTransformType);
    EXPECT_TRUE(keeper->WantsTransformChanged());
    EXPECT_EQ(EventsStartingWith("Anchored:"), (Strings{"Anchored:3:4"}));
}

TEST_F(TransformRect, ReparentingSavesTheRectStateAndRestoresItOnlyWhenKeepingWorldValues)
{
    Transform* root = MakeTransform("root");
    Norvo::GameObject& object = *MakeGameObject("rect");
    Norvo::AddComponentUnchecked(object, TransformTestRect::kClassID);
    Transform* rect = TransformOf(object);
    TransformEvents().clear();

    ASSERT_TRUE(rect->SetParent(root, kWorldPositionStays));
    EXPECT_EQ(EventsStartingWith("Rect"), (Strings{"RectSave", "RectRestore:9:42"}));
    TransformEvents().clear();
    ASSERT_TRUE(rect->SetParent(nullptr, kLocalPositionStays));
    EXPECT_EQ(EventsStartingWith("Rect"), (Strings{"RectSave"}));
}

TEST_F(TransformRect, AnInstantiatedRectTransformIsWokenPlainlyBeforeItIsPlaced)
{
    Norvo::GameObject& object = *MakeGameObject("rect");
    Norvo::AddComponentUnchecked(object, TransformTestRect::kClassID);
    TransformEvents().clear();
    ASSERT_NE(InstantiateObject(object, Vector3f(1, 2, 3), Quaternionf(0, 0, 0, 1)), nullptr);
    const Strings rectAwakes = EventsStartingWith("RectAwake:");
    ASSERT_EQ(rectAwakes, (Strings{"RectAwake:0", "RectAwake:4"}));
    EXPECT_EQ(TransformEvents().front(), "RectAwake:0");
}
} // namespace
