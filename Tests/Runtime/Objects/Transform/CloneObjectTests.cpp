#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Transform/CloneObject.h"
#include "Runtime/Objects/Transform/TempRemapTable.h"
#include "Tests/Runtime/Objects/Transform/TransformTestFixture.h"
#include "Tests/Support/LogCapture.h"

using Norvo::GameObject;
using Strings = std::vector<std::string>;

namespace
{
class TransformClone : public TransformTest
{
  protected:
    // outside -> top -> (left with the holder, right -> leaf); the holder names objects in and out of top.
    void MakeScene()
    {
        outside = MakeGameObject("outside");
        top = MakeGameObject("top", outside);
        left = MakeGameObject("left", top);
        right = MakeGameObject("right", top);
        leaf = MakeGameObject("leaf", right);
        asset = Make<TransformTestAsset>();
        asset->SetName("material");
        holder =
            static_cast<TransformTestRefHolder*>(Norvo::AddComponentUnchecked(*left, TransformTestRefHolder::kClassID));
        holder->m_References = {PPtr<Object>(left->GetComponentPtrAtIndex(1)), PPtr<Object>(leaf),
                                PPtr<Object>(TransformOf(*right)), PPtr<Object>(outside), PPtr<Object>(asset)};
        TransformOf(*left)->SetLocalPosition(Vector3f(1, 2, 3));
        top->SetHideFlags(3);
        TransformEvents().clear();
    }
    GameObject* FindClone(Transform& root, const char* path)
    {
        Transform* found = root.FindChildByPath(path);
        return found ? found->GetGameObject() : nullptr;
    }
    GameObject* outside = nullptr;
    GameObject* top = nullptr;
    GameObject* left = nullptr;
    GameObject* right = nullptr;
    GameObject* leaf = nullptr;
    TransformTestAsset* asset = nullptr;
    TransformTestRefHolder* holder = nullptr;
};

TEST_F(TransformClone, ACopiedHierarchyPointsAtItsOwnCopiesAndKeepsOutsideReferences)
{
    MakeScene();
    Object* result = CloneObject(*top);
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(result->GetClassID(), GameObject::kClassID);
    GameObject& copy = static_cast<GameObject&>(*result);
    EXPECT_STREQ(copy.GetName(), "top(Clone)");
    EXPECT_LT(copy.GetInstanceID(), 0);
    Transform* copyTransform = TransformOf(copy);
    EXPECT_EQ(copyTransform->GetParent(), nullptr);
    ASSERT_EQ(copyTransform->GetChildrenCount(), 2);
    GameObject* leftCopy = copyTransform->GetChild(0)->GetGameObject();
    GameObject* rightCopy = copyTransform->GetChild(1)->GetGameObject();
    EXPECT_STREQ(leftCopy->GetName(), "left");
    EXPECT_STREQ(rightCopy->GetName(), "right");
    GameObject* leafCopy = FindClone(*copyTransform, "right/leaf");
    ASSERT_NE(leafCopy, nullptr);
    EXPECT_NE(leafCopy, leaf);
    EXPECT_EQ(TransformOf(*leftCopy)->GetLocalPosition(), Vector3f(1, 2, 3));

    ASSERT_EQ(leftCopy->GetComponentCount(), 3);
    auto* holderCopy = static_cast<TransformTestRefHolder*>(leftCopy->GetComponentPtrAtIndex(2));
    EXPECT_EQ(holderCopy->GetGameObject(), leftCopy);
    ASSERT_EQ(holderCopy->m_References.size(), 5u);
    EXPECT_EQ(holderCopy->m_References[0].GetInstanceID(), leftCopy->GetComponentPtrAtIndex(1)->GetInstanceID());
    EXPECT_EQ(holderCopy->m_References[1].GetInstanceID(), leafCopy->GetInstanceID());
    EXPECT_EQ(holderCopy->m_References[2].GetInstanceID(), TransformOf(*rightCopy)->GetInstanceID());
    EXPECT_EQ(holderCopy->m_References[3].GetInstanceID(), outside->GetInstanceID());
    EXPECT_EQ(holderCopy->m_References[4].GetInstanceID(), asset->GetInstanceID());
    // The source is untouched.
    EXPECT_EQ(holder->m_References[1].GetInstanceID(), leaf->GetInstanceID());

    for (GameObject* object : {&copy, leftCopy, rightCopy, leafCopy})
    {
        EXPECT_EQ(object->GetHideFlags(), 0) << object->GetName();
        EXPECT_TRUE(object->IsActive()) << object->GetName();
        for (int i = 0; i < object->GetComponentCount(); ++i)
            EXPECT_EQ(object->GetComponentPtrAtIndex(i)->GetHideFlags(), 0);
    }
    // Every copy wakes with mode 4 and every copied transform announces itself once.
    Strings awakes = EventsStartingWith("Awake:");
    std::sort(awakes.begin(), awakes.end());
    EXPECT_EQ(awakes, (Strings{"Awake:leaf:4", "Awake:left:4", "Awake:right:4", "Awake:top(Clone):4"}));
    const Strings leafEvents = EventsStartingWith("leaf:");
    EXPECT_FALSE(leafEvents.empty());
    for (const std::string& event : leafEvents)
        EXPECT_EQ(event, "leaf:OnTransformChanged:75");
}

TEST_F(TransformClone, CloningAComponentCopiesOnlyItsGameObjectsSubtree)
{
    MakeScene();
    Object* result = CloneObject(*TransformOf(*right));
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(result->GetClassID(), Transform::kClassID);
    Transform* copy = static_cast<Transform*>(result);
    EXPECT_STREQ(copy->GetName(), "right(Clone)");
    EXPECT_EQ(copy->GetParent(), nullptr);
    ASSERT_EQ(copy->GetChildrenCount(), 1);
    EXPECT_STREQ(copy->GetChild(0)->GetName(), "leaf");
    EXPECT_STREQ(right->GetName(), "right");

    // A clone of a clone carries the suffix twice.
    Object* again = CloneObject(*copy);
    EXPECT_STREQ(again->GetName(), "right(Clone)(Clone)");
}

TEST_F(TransformClone, AnAssetIsCopiedAloneAndWokenWithMode4)
{
    MakeScene();
    std::vector<Object*> objects;
    const int before = Object::FindObjectsOfType(0, &objects, false);
    Object* copy = CloneObject(*asset);
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy->GetName(), "material(Clone)");
    objects.clear();
    EXPECT_EQ(Object::FindObjectsOfType(0, &objects, false), before + 1);
    EXPECT_EQ(EventsStartingWith("Awake:"), (Strings{"Awake:material(Clone):4"}));
}

TEST_F(TransformClone, InstantiatePlacesTheCopyWithANormalisedRotation)
{
    MakeScene();
    Object* result = InstantiateObject(*holder, Vector3f(4, 5, 6), Quaternionf(0, 0, 0, 0));
    ASSERT_NE(result, nullptr);
    auto* holderCopy = static_cast<TransformTestRefHolder*>(result);
    Transform* placed = TransformOf(*holderCopy->GetGameObject());
    EXPECT_EQ(placed->GetLocalPosition(), Vector3f(4, 5, 6));
    EXPECT_EQ(placed->GetLocalRotation(), Quaternionf(0, 0, 0, 1));
    EXPECT_STREQ(placed->GetName(), "left(Clone)");

    // Without awake the caller finds the clones in its table and wakes them itself.
    TransformEvents().clear();
    TempRemapTable table;
    Object* pending = InstantiateObjectWithoutAwake(*leaf, Vector3f(0, 1, 0), Quaternionf(0, 0, 0, 1), table);
    ASSERT_NE(pending, nullptr);
    EXPECT_TRUE(EventsStartingWith("Awake:").empty());
    TempRemapTable::const_iterator entry = table.Find(leaf->GetInstanceID());
    ASSERT_NE(entry, table.end());
    EXPECT_EQ(entry->second, pending->GetInstanceID());
    AwakeClonedObjects(table);
    EXPECT_EQ(EventsStartingWith("Awake:"), (Strings{"Awake:leaf(Clone):4"}));
}

TEST_F(TransformClone, LargeStateSpansSeveralBlocksAndReadsBackIntact)
{
    MakeScene();
    for (int i = 0; i < 300; ++i)
        holder->m_Payload.push_back(i * 7 - 11);
    Object* result = CloneObject(*holder);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(static_cast<TransformTestRefHolder*>(result)->m_Payload, holder->m_Payload);
}

TEST_F(TransformClone, AComponentWhoseClassCannotBeProducedIsReportedAndLeftOut)
{
    MakeScene();
    Object* odd = Object::Produce(TransformTestUnproducible::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    ASSERT_NE(odd, nullptr);
    left->AddComponentInternal(static_cast<Norvo::Component*>(odd));
    TransformTestUnproducible::s_Refuse = true;

    LogCapture log;
    Object* result = CloneObject(*top);
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(log.Contains("TransformTestUnproducible"));
    EXPECT_TRUE(log.Contains("cannot be produced"));
    GameObject* leftCopy = TransformOf(static_cast<GameObject&>(*result))->GetChild(0)->GetGameObject();
    EXPECT_EQ(leftCopy->GetComponentCount(), 3);
    EXPECT_EQ(leftCopy->FindComponentByClassID(TransformTestUnproducible::kClassID), nullptr);

    // Cloning the odd component itself answers null.
    log.Clear();
    EXPECT_EQ(CloneObject(*odd), nullptr);
    EXPECT_TRUE(log.Contains("cannot be produced"));
    TransformTestUnproducible::s_Refuse = false;
}

TEST_F(TransformClone, RemapTableKeepsSourcesSortedAndUnique)
{
    TempRemapTable table;
    for (int source : {40, -12, 8, 40, -30})
        table.Insert(source, source * 10 + 1);
    std::vector<int> sources;
    for (const TempRemapTable::Pair& pair : table)
        sources.push_back(pair.first);
    EXPECT_EQ(sources, (std::vector<int>{-30, -12, 8, 40}));
    EXPECT_EQ(table.Find(40)->second, 401);
    EXPECT_EQ(table.Find(9), table.end());
    RemapFunctorTempRemapTable functor(table);
    EXPECT_EQ(functor.GenerateInstanceID(-12, 0), -119);
    EXPECT_EQ(functor.GenerateInstanceID(77, 0), 77);
}
} // namespace
