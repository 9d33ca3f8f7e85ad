/*
 * Drives transforms through reparenting, sibling moves, destruction, awakening and pose writes,
 * and checks the resulting tree, the world poses and the exact order of messages. Messages are
 * recorded in a shared event list as name:message, with the change mask in decimal after
 * OnTransformChanged. MakeTree builds the hierarchy that many tests start from and clears that
 * list last, so what a test then finds in it comes from the operation it checks. Two tables run
 * one check over many kinds of change: one for the masks sent, one for the hierarchy change count.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Runtime/Foundation/Math/QuaternionConversions.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Objects/Transform/TransformChangeWatch.h"
#include "Tests/Runtime/Objects/Transform/TransformTestFixture.h"
#include "Tests/Support/LogCapture.h"

using Norvo::GameObject;
using Strings = std::vector<std::string>;

namespace
{
const float kTolerance = 1e-5f;

void ExpectNear(const Vector3f& actual, const Vector3f& expected, float tolerance, const char* what)
{
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << what << " axis " << i;
}

// q and -q are the same rotation.
void ExpectSameRotation(const Quaternionf& actual, const Quaternionf& expected, float tolerance)
{
    // Needs unit quaternions: their dot product is the cosine of half the angle between the
    // rotations, so its size nears 1 when they agree. The cosine is flat there, so a small angle
    // hardly lowers it: rotations 0.004 radians apart still give about 0.999998.
    EXPECT_NEAR(std::fabs(Dot(actual, expected)), 1.0f, tolerance);
}

Quaternionf Euler(float x, float y, float z)
{
    Quaternionf q;
    EulerToQuaternion(Vector3f(x, y, z), q);
    return q;
}

std::vector<std::string> ChildNames(Transform& transform)
{
    std::vector<std::string> names;
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
        names.push_back(transform.GetChild(i)->GetName());
    return names;
}

class TransformHierarchy : public TransformTest
{
  protected:
    // root -> a -> a1, root -> b ; other is a separate, scaled and rotated root.
    void MakeTree()
    {
        root = MakeTransform("root");
        a = MakeTransform("a", root);
        a1 = MakeTransform("a1", a);
        b = MakeTransform("b", root);
        other = MakeTransform("other");
        // A turned, scaled and shifted target makes the two ways of reparenting differ: keeping
        // the world pose must rewrite a's local values, while keeping the local values must move a
        // in the world.
        other->SetLocalTRS(Euler(0.3f, 0.2f, 0.1f), Vector3f(1, 2, 3), Vector3f(2, 2, 2));
        a->SetLocalTRS(Euler(0.1f, -0.4f, 0.25f), Vector3f(-1, 0.5f, 2), Vector3f(1.5f, 0.5f, 1));
        a1->SetLocalPosition(Vector3f(0.25f, 1, -2));
        TransformEvents().clear();
    }
    // Null until MakeTree runs, so a test must call it before using these; tests with a hierarchy
    // of their own leave them alone.
    Transform* root = nullptr;
    Transform* a = nullptr;
    Transform* a1 = nullptr;
    Transform* b = nullptr;
    Transform* other = nullptr;
};

TEST_F(TransformHierarchy, SetParentKeepingWorldValuesPreservesThePoseAndAnnouncesOnlyTheParentChange)
{
    MakeTree();
    Vector3f position;
    Quaternionf rotation;
    a->GetPositionAndRotation(position, rotation);
    const Vector3f scale = a->GetLossyScale();
    const Vector3f leafPosition = a1->GetPosition();

    ASSERT_TRUE(a->SetParent(other, kWorldPositionStays));
    EXPECT_EQ(a->GetParent(), other);
    EXPECT_EQ(ChildNames(*root), (Strings{"b"}));
    EXPECT_EQ(ChildNames(*other), (Strings{"a"}));
    ExpectNear(a->GetPosition(), position, 1e-4f, "world position");
    ExpectSameRotation(a->GetRotation(), rotation, kTolerance);
    ExpectNear(a->GetLossyScale(), scale, 1e-4f, "world scale");
    ExpectNear(a1->GetPosition(), leafPosition, 1e-4f, "leaf world position");
    // root does not scale, so a's world scale is its own (1.5, 0.5, 1). Under other's scale of 2
    // it must be stored halved: 0.75, 0.25, 0.5.
    ExpectNear(a->GetLocalScale(), Vector3f(0.75f, 0.25f, 0.5f), 1e-5f, "local scale");

    // Both before-messages come ahead of the first change message. Then each moved transform gets
    // its change and parent messages as a pair, father before child, and the old father hears
    // before the new one. 32 is 0x20, the parent change; a1 gets 33, which adds the position bit
    // 0x01 even though its world position is kept.
    EXPECT_EQ(TransformEvents(), (Strings{"a:OnBeforeTransformParentChanged", "a1:OnBeforeTransformParentChanged",
                                          "a:OnTransformChanged:32", "a:OnTransformParentChanged",
                                          "a1:OnTransformChanged:33", "a1:OnTransformParentChanged",
                                          "root:OnTransformChildrenChanged", "other:OnTransformChildrenChanged"}));
}

TEST_F(TransformHierarchy, SetParentKeepingLocalValuesMovesThePoseWithTheNewParent)
{
    MakeTree();
    const Vector3f localPosition = a->GetLocalPosition();
    const Quaternionf localRotation = a->GetLocalRotation();
    const Vector3f before = a->GetPosition();

    ASSERT_TRUE(a->SetParent(other, kLocalPositionStays));
    EXPECT_EQ(a->GetLocalPosition(), localPosition);
    EXPECT_EQ(a->GetLocalRotation(), localRotation);
    ExpectNear(a->GetPosition(), other->TransformPoint(localPosition), 1e-4f, "world position under other");
    EXPECT_GT(Magnitude(a->GetPosition() - before), 1.0f);
    // 43 is 0x2b: the parent change 0x20 together with 0x0b, the mask that a scale write sends.
    // The child gets the whole mask too, since its world pose moves along with a.
    EXPECT_EQ(EventsStartingWith("a:OnTransformChanged"), (Strings{"a:OnTransformChanged:43"}));
    EXPECT_EQ(EventsStartingWith("a1:OnTransformChanged"), (Strings{"a1:OnTransformChanged:43"}));
}

TEST_F(TransformHierarchy, SetParentToTheCurrentParentMovesToTheEndAndStillNotifies)
{
    MakeTree();
    ASSERT_TRUE(a->SetParent(root, kWorldPositionStays));
    EXPECT_EQ(ChildNames(*root), (Strings{"b", "a"}));
    EXPECT_EQ(EventsStartingWith("a:"),
              (Strings{"a:OnBeforeTransformParentChanged", "a:OnTransformChanged:32", "a:OnTransformParentChanged"}));
    // root is both the old and the new father, so it hears twice.
    EXPECT_EQ(EventsStartingWith("root:"),
              (Strings{"root:OnTransformChildrenChanged", "root:OnTransformChildrenChanged"}));
}

TEST_F(TransformHierarchy, SetParentRefusesCyclesAndObjectsBeingDestroyedWithoutChangingAnything)
{
    MakeTree();
    // a itself and its own child: either would close a loop. This refusal is silent, unlike the
    // one during activation, which logs an error.
    for (Transform* target : {a, a1})
    {
        LogCapture log;
        EXPECT_FALSE(a->SetParent(target));
        EXPECT_EQ(log.Count(), 0u);
    }
    // b now counts as being destroyed, which bars it in both roles: as the new father of a and as
    // the one to be moved.
    b->GetGameObject()->WillDestroyGameObject();
    EXPECT_FALSE(a->SetParent(b));
    EXPECT_FALSE(b->SetParent(other));
    EXPECT_EQ(a->GetParent(), root);
    EXPECT_EQ(ChildNames(*root), (Strings{"a", "b"}));
    EXPECT_TRUE(TransformEvents().empty());
}

TEST_F(TransformHierarchy, SetParentDuringActivationIsRefusedWithAnError)
{
    MakeTree();
    GameObject* parent = root->GetGameObject();
    // Starts as true so that a callback that never runs fails the test too.
    bool result = true;
    LogCapture log;
    // Deactivating root calls back into the probe while the hierarchy is being walked, and the
    // callback tries to take b out from under root at that moment.
    TransformTestProbe::s_OnDeactivate = [&] { result = b->SetParent(other); };
    parent->SetActive(false);
    EXPECT_FALSE(result);
    EXPECT_TRUE(log.Contains("Cannot change GameObject hierarchy while activating or deactivating the parent."));
    EXPECT_EQ(b->GetParent(), root);
}

TEST_F(TransformHierarchy, UnparentingARootKeepsItsPoseAndTellsNoFather)
{
    MakeTree();
    const Vector3f position = other->GetPosition();
    ASSERT_TRUE(other->SetParent(nullptr, kWorldPositionStays));
    ExpectNear(other->GetPosition(), position, kTolerance, "position");
    ExpectNear(other->GetLocalScale(), Vector3f(2, 2, 2), kTolerance, "scale");
    EXPECT_EQ(TransformEvents(), (Strings{"other:OnBeforeTransformParentChanged", "other:OnTransformChanged:32",
                                          "other:OnTransformParentChanged"}));
}

TEST_F(TransformHierarchy, ReparentingUnderAnInactiveParentDeactivatesTheSubtree)
{
    MakeTree();
    other->GetGameObject()->SetActive(false);
    ASSERT_TRUE(a->GetGameObject()->IsActive());
    ASSERT_TRUE(a->SetParent(other));
    EXPECT_FALSE(a->GetGameObject()->IsActive());
    EXPECT_FALSE(a1->GetGameObject()->IsActive());
}

// Each change kind: the mask on the changed transform and on its child.
struct MaskCase
{
    const char* name;
    void (*change)(Transform& transform);
    int ownMask;
    // Differs from ownMask where the effect on the child is wider: a rotation sends 0x02 to the
    // transform itself but 0x03 to its child, whose world position swings along.
    int childMask;
};

const MaskCase kMaskCases[] = {
    {"SetLocalPosition", [](Transform& t) { t.SetLocalPosition(Vector3f(1, 2, 3)); }, 0x01, 0x01},
    {"SetPosition", [](Transform& t) { t.SetPosition(Vector3f(1, 2, 3)); }, 0x01, 0x01},
    {"SetLocalRotation", [](Transform& t) { t.SetLocalRotation(Euler(0.1f, 0, 0)); }, 0x02, 0x03},
    {"SetRotation", [](Transform& t) { t.SetRotation(Euler(0.1f, 0, 0)); }, 0x02, 0x03},
    {"SetLocalEulerAngles", [](Transform& t) { t.SetLocalEulerAngles(Vector3f(10, 0, 0)); }, 0x02, 0x03},
    {"RotateAround", [](Transform& t) { t.RotateAround(Vector3f(0, 1, 0), 0.5f); }, 0x02, 0x03},
    {"SetPositionAndRotation", [](Transform& t) { t.SetPositionAndRotation(Vector3f(1, 0, 0), Euler(0, 0.2f, 0)); },
     0x03, 0x03},
    {"SetLocalScale", [](Transform& t) { t.SetLocalScale(Vector3f(2, 2, 2)); }, 0x0b, 0x0b},
    {"SetLocalTRS", [](Transform& t) { t.SetLocalTRS(Quaternionf::identity(), Vector3f(0, 1, 0), Vector3f(1, 1, 1)); },
     0x0b, 0x0b},
    {"SetAsFirstSibling", [](Transform& t) { t.SetAsFirstSibling(); }, 0x80, 0x81},
};

TEST_F(TransformHierarchy, EveryChangeKindSendsItsMaskToTheTransformAndPositionToItsSubtree)
{
    for (const MaskCase& testCase : kMaskCases)
    {
        SCOPED_TRACE(testCase.name);
        Transform* parent = MakeTransform("p");
        // An older sibling puts t at index 1, so SetAsFirstSibling has something to change; a
        // transform that is already first would send nothing. The sibling gets no message of its
        // own, although it is pushed back a place.
        MakeTransform("first", parent);
        Transform* target = MakeTransform("t", parent);
        Transform* child = MakeTransform("c", target);
        TransformEvents().clear();
        testCase.change(*target);
        Strings expected{"t:OnTransformChanged:" + std::to_string(testCase.ownMask)};
        if (testCase.ownMask & kSiblingOrderChanged)
            expected.push_back("t:OnTransformParentChanged");
        expected.push_back("c:OnTransformChanged:" + std::to_string(testCase.childMask));
        if (testCase.childMask & kSiblingOrderChanged)
            expected.push_back("c:OnTransformParentChanged");
        EXPECT_EQ(TransformEvents(), expected);
        EXPECT_FALSE(child->IsCacheValid());
        EXPECT_TRUE(child->GetHasChanged());
    }
}

TEST_F(TransformHierarchy, SiblingOrderWithoutReceiversOnlyInvalidatesCaches)
{
    Transform* parent = MakeTransform("p");
    Transform* first = MakeTransform("first", parent, false);
    Transform* second = MakeTransform("second", parent, false);
    // Reading the matrix fills the cache, and the flag is cleared next, so that the checks at the
    // end can see both of them change.
    second->GetLocalToWorldMatrix();
    second->SetHasChanged(false);
    second->SetAsFirstSibling();
    EXPECT_EQ(ChildNames(*parent), (Strings{"second", "first"}));
    EXPECT_TRUE(TransformEvents().empty());
    EXPECT_FALSE(second->IsCacheValid());
    EXPECT_TRUE(second->GetHasChanged());
    EXPECT_FALSE(second->WantsTransformChanged());
    (void)first;
}

TEST_F(TransformHierarchy, SiblingOperationsReorderAndSkipWhatChangesNothing)
{
    Transform* parent = MakeTransform("p");
    Transform* c0 = MakeTransform("c0", parent);
    Transform* c1 = MakeTransform("c1", parent);
    Transform* c2 = MakeTransform("c2", parent);
    MakeTransform("c3", parent);

    c0->SetAsFirstSibling();
    MakeTransform("x")->SetAsLastSibling(); // a root is left alone
    EXPECT_TRUE(TransformEvents().empty());

    c1->SetSiblingIndex(1); // the same index, neither first nor last: still announced
    EXPECT_EQ(TransformEvents(), (Strings{"c1:OnTransformChanged:128", "c1:OnTransformParentChanged"}));
    EXPECT_EQ(c1->GetSiblingIndex(), 1);

    // The index counts places after c0 has been taken out: c1, c2, c3 remain and c0 goes in at 2,
    // ahead of c3.
    c0->SetSiblingIndex(2);
    EXPECT_EQ(ChildNames(*parent), (Strings{"c1", "c2", "c0", "c3"}));
    // Indices out of range are clamped: -5 puts the transform first, and 99 below puts it last.
    c0->SetSiblingIndex(-5);
    EXPECT_EQ(ChildNames(*parent), (Strings{"c0", "c1", "c2", "c3"}));
    c2->SetSiblingIndex(99);
    EXPECT_EQ(ChildNames(*parent), (Strings{"c0", "c1", "c3", "c2"}));
    c2->SetAsFirstSibling();
    EXPECT_EQ(ChildNames(*parent), (Strings{"c2", "c0", "c1", "c3"}));
    EXPECT_EQ(c2->GetSiblingIndex(), 0);
    EXPECT_EQ(parent->GetSiblingIndex(), 0);
}

TEST_F(TransformHierarchy, StructureQueries)
{
    MakeTree();
    EXPECT_EQ(a1->GetRoot(), root);
    EXPECT_EQ(root->GetRoot(), root);
    EXPECT_EQ(a1->GetDepth(), 2);
    EXPECT_EQ(root->GetDepth(), 0);
    EXPECT_TRUE(a1->IsChildOf(*a1));
    EXPECT_TRUE(a1->IsChildOf(*root));
    EXPECT_FALSE(root->IsChildOf(*a1));
    EXPECT_FALSE(a1->IsChildOf(*b));
    EXPECT_EQ(b->GetSiblingIndex(), 1);
    // The slot search looks at direct children, so a grandchild gives end. The name search below
    // goes deeper and starts with the transform itself.
    EXPECT_EQ(root->FindChildSlot(a1), root->GetChildrenInternal().end());
    EXPECT_EQ(root->FindDescendantByName("a1"), a1);
    EXPECT_EQ(root->FindDescendantByName("root"), root);
    EXPECT_EQ(root->FindDescendantByName("a"), a);
    EXPECT_EQ(root->FindDescendantByName("missing"), nullptr);
}

TEST_F(TransformHierarchy, DestroyingASubtreeTakesItOutOfItsParentWithNotifications)
{
    MakeTree();
    Norvo::DestroyGameObjectHierarchy(*a->GetGameObject());
    EXPECT_EQ(ChildNames(*root), (Strings{"b"}));
    EXPECT_EQ(EventsStartingWith("root:"), (Strings{"root:OnTransformChildrenChanged"}));
}

TEST_F(TransformHierarchy, DetachChildrenMakesRootsKeepingWorldPosesAndStopsAtARefusal)
{
    MakeTree();
    const Vector3f a1Position = a1->GetPosition();
    a->DetachChildren();
    EXPECT_EQ(a->GetChildrenCount(), 0);
    EXPECT_EQ(a1->GetParent(), nullptr);
    ExpectNear(a1->GetPosition(), a1Position, 1e-4f, "detached position");

    // A child that refuses to move stays first in the list; the loop must end anyway.
    b->GetGameObject()->WillDestroyGameObject();
    // b can still be reordered among its siblings while it refuses a new parent. With b in front
    // the first step is refused and a stays as well, although a could move; with a in front, a
    // leaves and the loop stops at b.
    b->SetAsFirstSibling();
    root->DetachChildren();
    EXPECT_EQ(ChildNames(*root), (Strings{"b", "a"}));
    a->SetAsFirstSibling();
    root->DetachChildren();
    EXPECT_EQ(ChildNames(*root), (Strings{"b"}));
    EXPECT_EQ(a->GetParent(), nullptr);
}

TEST_F(TransformHierarchy, BroadcastReachesTheSubtreeInChildOrder)
{
    MakeTree();
    MessagePayload payload;
    a->BroadcastMessage(Messages::kTransformChildrenChanged, payload);
    EXPECT_EQ(TransformEvents(), (Strings{"a:OnTransformChildrenChanged", "a1:OnTransformChildrenChanged"}));
}

TEST_F(TransformHierarchy, AwakeAnnouncesCreationButNotLoadsAndFoldsThePendingBitsIntoTheNextChange)
{
    Transform* parent = MakeTransform("p");
    Transform* child = MakeTransform("c", parent);
    // A loaded transform: constructed (pending 0x0b), read, awakened with mode 1.
    Transform* loaded = Make<Transform>();
    child->GetGameObject()->AddComponentEntry(loaded);
    EXPECT_EQ(loaded->GetPendingChangeMask(), 0x0b);
    loaded->AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_EQ(loaded->GetPendingChangeMask(), 0x0b);
    // The child is put into the list by hand, without SetParent, so that no message is sent and
    // loaded still has a transform below it to pass a change to.
    loaded->GetChildrenInternal().push_back(Transform::TransformRef(child));
    EXPECT_TRUE(TransformEvents().empty());

    // The write adds the position bit to the pending ones: 0x01 | 0x0b is 0x0b, sent as 11, and
    // the pending bits are then spent.
    loaded->SetLocalPosition(Vector3f(1, 0, 0));
    EXPECT_EQ(TransformEvents(), (Strings{"c:OnTransformChanged:11"}));
    EXPECT_EQ(loaded->GetPendingChangeMask(), 0);
    // The link made by hand is undone before the component goes, since child still belongs to
    // parent and must not be affected by the removal of loaded. Index 2 is the entry added above.
    loaded->GetChildrenInternal().clear();
    child->GetGameObject()->RemoveComponentAtIndex(2);

    // Created at run time: every awake without the load bit announces 0x4b.
    TransformEvents().clear();
    // 75 is 0x4b, that is 0x40 | 0x0b, and the child gets the same mask as its father.
    parent->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    EXPECT_EQ(TransformEvents(), (Strings{"p:OnTransformChanged:75", "c:OnTransformChanged:75"}));
}

TEST_F(TransformHierarchy, TheHandlerMaskFollowsTheGameObjectsComponents)
{
    Transform* plain = MakeTransform("plain", nullptr, false);
    EXPECT_FALSE(plain->WantsTransformChanged());
    EXPECT_EQ(plain->GetMessageMask(), 0u);
    Norvo::AddComponentUnchecked(*plain->GetGameObject(), TransformTestProbe::kClassID);
    EXPECT_TRUE(plain->WantsTransformChanged());
    EXPECT_EQ(plain->GetMessageMask(), 8u);
}

// What a walk over a hierarchy for listeners depends on moves the change count; writes of local values
// (animation jobs make them on the workers) leave it alone.
TEST_F(TransformHierarchy, TheHierarchyChangeCountMovesWithStructureAndListenersOnly)
{
    MakeTree();
    Transform* plain = MakeTransform("plain", nullptr, false);
    int watch = -1;
    struct Case
    {
        const char* what;
        std::function<void()> change;
        bool counts;
    };
    // The order matters because the cases share one tree: a1 goes under b so that b has a child to
    // detach, a goes last so that index 0 is a real move, and the unwatch needs the id that the
    // watch stored. b is destroyed after its last use.
    const Case cases[] = {
        {"reparenting", [&] { a1->SetParent(b); }, true},
        {"sibling order", [&] { a->SetAsLastSibling(); }, true},
        {"sibling index", [&] { a->SetSiblingIndex(0); }, true},
        {"detaching children", [&] { b->DetachChildren(); }, true},
        {"a listening component",
         [&] { Norvo::AddComponentUnchecked(*plain->GetGameObject(), TransformTestProbe::kClassID); }, true},
        {"a watch", [&] { watch = WatchTransformChanges(*a); }, true},
        {"an unwatch", [&] { UnwatchTransformChanges(watch); }, true},
        {"a destroyed subtree", [&] { Norvo::DestroyGameObjectHierarchy(*b->GetGameObject()); }, true},
        {"a local write", [&] { a->SetLocalPosition(Vector3f(1, 2, 3)); }, false},
        {"deferred writes",
         [&]
         {
             // The flush is part of the case: applying the deferred write must leave the count
             // alone just as storing it does.
             a->SetLocalRotationDeferred(Euler(0.1f, 0, 0));
             a->FlushDeferredChanges();
         },
         false},
        {"unchecked writes",
         [&]
         {
             a->SetLocalPositionUnchecked(Vector3f(4, 0, 0));
             a->SetLocalScaleUnchecked(Vector3f(2, 2, 2));
         },
         false},
        {"a world write", [&] { root->SetPositionAndRotation(Vector3f(0, 1, 0), Euler(0, 0.2f, 0)); }, false},
        {"a refused reparenting", [&] { root->SetParent(a); }, false},
    };
    for (const Case& c : cases)
    {
        // Read anew for each case and compared for difference alone, so a change may move the
        // count by more than one, and a wrap past the end of uint32_t does not upset the check.
        const uint32_t before = Transform::GetHierarchyChangeCount();
        c.change();
        EXPECT_EQ(c.counts, Transform::GetHierarchyChangeCount() != before) << c.what;
    }
}
} // namespace
