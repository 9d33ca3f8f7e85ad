/*
 * Switches small game object trees on and off, adds components and destroys hierarchies, then
 * compares the logged wake, stop and message events with an exact sequence. An object is active
 * when its own flag and those of its parents are set, so a change at one object starts a walk over
 * the subtree below it. The walk queues components and wakes them by class, children before
 * parents, with scripts last. Probe callbacks start further work while a walk is running, which
 * tests the guards against re-entry. Events logged while a tree is built are cleared before the
 * step under test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Persistent/AwakeFromLoadQueue.h"
#include "Runtime/Objects/Scene/ActivationQueue.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Tests/Runtime/Objects/Scene/SceneTestClasses.h"
#include "Tests/Support/LogCapture.h"

using Norvo::GameObject;
using Strings = std::vector<std::string>;

namespace
{
class SceneActivation : public SceneTest
{
  protected:
    // root -> a -> a1, root -> b
    void MakeTree()
    {
        // Parents come first because each child is given its parent when made. Nothing is active
        // yet, but the objects' own flags are already set, so activating root alone wakes all
        // four. Walks visit a before b, the order in which they are made here.
        root = MakeGameObject("root");
        a = MakeGameObject("a", root);
        a1 = MakeGameObject("a1", a);
        b = MakeGameObject("b", root);
        SceneEvents().clear();
    }
    GameObject* root = nullptr;
    GameObject* a = nullptr;
    GameObject* a1 = nullptr;
    GameObject* b = nullptr;
};

TEST_F(SceneActivation, ActivationWakesChildrenBeforeParentsWithMode8AndDeactivationStopsDeepestFirst)
{
    MakeTree();
    EXPECT_TRUE(a1->IsSelfActive());
    EXPECT_FALSE(a1->IsActive());

    root->Activate();
    // The walk finishes a subtree before its parent: a1, then a, then the sibling b, and root
    // last.
    EXPECT_EQ(SceneEvents(), (Strings{"Awake:a1:8", "Awake:a:8", "Awake:b:8", "Awake:root:8"}));
    for (GameObject* object : {root, a, a1, b})
        EXPECT_TRUE(object->IsActive()) << object->GetName();

    SceneEvents().clear();
    root->Deactivate(3);
    EXPECT_EQ(SceneEvents(), (Strings{"Deactivate:a1:3", "Deactivate:a:3", "Deactivate:b:3", "Deactivate:root:3"}));
    EXPECT_FALSE(a1->IsActive());
    // Deactivating root leaves the own flags below it alone, which is what lets a later activation
    // of root bring the same children back.
    EXPECT_TRUE(a1->IsSelfActive());

    // Activating what is already active and deactivating what is inactive wake or stop nothing.
    SceneEvents().clear();
    root->Deactivate(0);
    a->Deactivate(0);
    EXPECT_TRUE(SceneEvents().empty());
    // The call on a stopped nothing because root was already inactive, yet it still cleared a's
    // own flag.
    EXPECT_FALSE(a->IsSelfActive());
}

TEST_F(SceneActivation, ChildActivatedUnderInactiveParentWakesOnlyWithTheParent)
{
    MakeTree();
    a->SetActive(false);
    SceneEvents().clear();
    // This sets a's own flag again but wakes nothing, as root is still inactive; the wake comes
    // with root's activation below.
    a->SetActive(true);
    EXPECT_TRUE(SceneEvents().empty());

    root->SetActive(true);
    EXPECT_EQ(SceneEvents(), (Strings{"Awake:a1:8", "Awake:a:8", "Awake:b:8", "Awake:root:8"}));

    // An inactive child stays asleep when its parent wakes, and so does its subtree.
    root->SetActive(false);
    a->SetActive(false);
    SceneEvents().clear();
    root->SetActive(true);
    EXPECT_EQ(SceneEvents(), (Strings{"Awake:b:8", "Awake:root:8"}));
    // a1 still has its own flag set, but a's cleared flag cuts the walk off above it.
    EXPECT_FALSE(a1->IsActive());
}

TEST_F(SceneActivation, AParentWhoseTransformIsNotItsFirstEntryStillWalksAndRulesItsChildren)
{
    MakeTree();
    // The probe goes ahead of a's transform; a1 below must still see a as its parent and be walked.
    a->SwapComponents(0, 1);
    // Confirms that the transform really moved to index 1; otherwise the rest would only repeat
    // the ordinary case.
    ASSERT_EQ(a->GetComponentClassIDAtIndex(1), SceneTestTransform::kClassID);

    root->Activate();
    EXPECT_EQ(SceneEvents(), (Strings{"Awake:a1:8", "Awake:a:8", "Awake:b:8", "Awake:root:8"}));
    SceneEvents().clear();
    // Starting at a instead of root stops a1 and a, while the sibling b stays active.
    a->Deactivate(2);
    EXPECT_EQ(SceneEvents(), (Strings{"Deactivate:a1:2", "Deactivate:a:2"}));
    EXPECT_FALSE(a1->IsActive());
    EXPECT_TRUE(b->IsActive());
}

TEST_F(SceneActivation, SetActiveRecursivelySetsEveryOwnFlagThenWalksOnce)
{
    MakeTree();
    a->SetActive(false);
    b->SetActive(false);
    SceneEvents().clear();
    root->SetActiveRecursively(true);
    // Each object wakes once, so the flags of a and b were set before the walk reached them.
    EXPECT_EQ(SceneEvents(), (Strings{"Awake:a1:8", "Awake:a:8", "Awake:b:8", "Awake:root:8"}));
    root->SetActiveRecursively(false);
    // A plain deactivation of root would have left the children's own flags set; the recursive
    // call clears them too.
    for (GameObject* object : {root, a, a1, b})
        EXPECT_FALSE(object->IsSelfActive()) << object->GetName();
}

TEST_F(SceneActivation, PersistentGameObjectIsNeverActive)
{
    GameObject* prefab = MakeGameObject("prefab");
    prefab->SetIsPersistent(true);
    prefab->Activate();
    // Activation still records the own flag, but a persistent object neither counts as active nor
    // enters the active lists.
    EXPECT_TRUE(prefab->IsSelfActive());
    EXPECT_FALSE(prefab->IsActive());
    EXPECT_FALSE(prefab->IsInActiveList());
}

TEST_F(SceneActivation, ReentrantActivationIsRefusedAndTheOuterWalkCompletes)
{
    MakeTree();
    root->Activate();
    auto* probe = static_cast<SceneTestProbe*>(a->GetComponentPtrAtIndex(1));
    // The callback runs while root's walk is stopping a, so this call tries to switch a back on in
    // the middle of its own deactivation. It is refused with one logged error, and the walk goes
    // on to b and root.
    probe->m_OnDeactivate = [this] { a->SetActive(true); };
    SceneEvents().clear();
    LogCapture log;
    root->Deactivate(0);
    EXPECT_EQ(log.CountContaining("GameObject is already being activated or deactivated."), 1u);
    EXPECT_EQ(SceneEvents(), (Strings{"Deactivate:a1:0", "Deactivate:a:0", "Deactivate:b:0", "Deactivate:root:0"}));
    EXPECT_FALSE(root->IsActive());
    // The marker that refuses re-entry must be cleared when the walk ends, or a could not be
    // switched again.
    EXPECT_FALSE(a->IsActivating());
}

// Walks keep their queues' storage from one to the next: a walk started by a wake gets a queue of its
// own, and a later walk wakes only what it activates.
TEST_F(SceneActivation, AWakeMayActivateAnotherObjectAndLaterWalksWakeOnlyTheirOwn)
{
    MakeTree();
    GameObject* other = MakeGameObject("other");
    other->Deactivate(0);
    auto* probe = static_cast<SceneTestProbe*>(b->GetComponentPtrAtIndex(1));
    probe->m_OnAwake = [other] { other->Activate(); };
    SceneEvents().clear();
    root->Activate();
    // The wake of b starts a complete walk for other, so other appears between b and root, before
    // the outer walk resumes.
    EXPECT_EQ(SceneEvents(), (Strings{"Awake:a1:8", "Awake:a:8", "Awake:b:8", "Awake:other:8", "Awake:root:8"}));
    EXPECT_TRUE(other->IsActive());

    probe->m_OnAwake = nullptr;
    root->Deactivate(0);
    other->Deactivate(0);
    SceneEvents().clear();
    // Root is inactive, so this walk wakes nothing. If it left b queued, the next walk would log b
    // twice; if the earlier walk had left other queued, other would show up as well.
    b->Activate();
    root->Activate();
    EXPECT_EQ(SceneEvents(), (Strings{"Awake:a1:8", "Awake:a:8", "Awake:b:8", "Awake:root:8"}));
    EXPECT_FALSE(other->IsActive());
}

// The walk sorts components without the class table: for every component class it must still pick the
// loader's bucket, the classes the loader names by id among them.
TEST_F(SceneActivation, EveryComponentClassWakesInTheLoadersBucket)
{
    std::vector<int> classIDs;
    Object::FindAllDerivedClasses(ClassID::kComponent, &classIDs, false);
    // An empty result would leave just the classes named below to compare, and the test would pass
    // without covering the derived ones.
    ASSERT_FALSE(classIDs.empty());
    for (int classID : {ClassID::kAnimator, ClassID::kMonoBehaviour, ClassID::kRigidbody2D, ClassID::kRigidbody,
                        ClassID::kCanvas, ClassID::kTransform})
        classIDs.push_back(classID);
    // Activation and loading choose the bucket in separate code. If the two disagreed on a class,
    // its components would wake in a different order when activated than when loaded. A class
    // listed twice is merely compared twice.
    for (int classID : classIDs)
        EXPECT_EQ(Norvo::ActivationQueue::ComponentBucket(classID), AwakeFromLoadQueue::DetermineQueueIndex(classID))
            << "class " << classID;
}

TEST_F(SceneActivation, ActiveListsFollowActivationAndTags)
{
    // The pair holds pointers to the lists, so the sizes read later follow each change. The first
    // list holds tagged objects, the second untagged ones.
    Norvo::ActiveGameObjectLists lists = Norvo::GetActiveGameObjectLists();
    ASSERT_NE(lists.first, nullptr);
    GameObject* first = MakeGameObject("first");
    GameObject* second = MakeGameObject("second");
    GameObject* tagged = MakeGameObject("tagged");
    tagged->SetTag(7);
    EXPECT_FALSE(tagged->IsInActiveList()) << "inactive objects stay unlinked on a re-tag";
    first->Activate();
    second->Activate();
    tagged->Activate();
    EXPECT_EQ(lists.second->Size(), 2u);
    EXPECT_EQ(lists.first->Size(), 1u);

    // Re-tagging to non-zero moves the object to the end of the tagged list.
    first->SetTag(5);
    // The size has to be 2 before the next line follows the link from the first node to the
    // second.
    ASSERT_EQ(lists.first->Size(), 2u);
    EXPECT_EQ(lists.first->First()->next->owner, first);
    EXPECT_EQ(lists.second->First()->owner, second);

    second->Deactivate(0);
    EXPECT_EQ(lists.second->Size(), 0u);
    // Destroying an active game object leaves no node behind.
    DestroySingleObject(tagged);
    // Only the object named first is left, since it was tagged with 5 above.
    EXPECT_EQ(lists.first->Size(), 1u);
}

TEST_F(SceneActivation, AddingToAnActiveGameObjectWakesWithMode8BeforeOnDidAddComponent)
{
    GameObject* active = MakeGameObject("on");
    active->Activate();
    GameObject* inactive = MakeGameObject("off");
    SceneEvents().clear();

    active->AddComponentInternal(Make<SceneTestProbe>());
    // A component added to an inactive object is still woken, but with mode 0 instead of 8.
    inactive->AddComponentInternal(Make<SceneTestProbe>());
    // Both probes of each object handle "OnDidAddComponent"; the payload carries a Component (2).
    EXPECT_EQ(SceneEvents(), (Strings{"Awake:on:8", "Msg:OnDidAddComponent:on:2", "Msg:OnDidAddComponent:on:2",
                                      "Awake:off:0", "Msg:OnDidAddComponent:off:2", "Msg:OnDidAddComponent:off:2"}));

    // The added component takes the game object's hide flags.
    active->SetHideFlags(2);
    Norvo::Component* late = Make<SceneTestMeshRenderer>();
    active->AddComponentInternal(late);
    EXPECT_EQ(late->GetHideFlags(), 2);
    // The transform was attached before the flags were set, so SetHideFlags must also reach the
    // components already there.
    EXPECT_EQ(active->GetComponentPtrAtIndex(0)->GetHideFlags(), 2);
}

TEST_F(SceneActivation, LayerRangeAndLayerMessage)
{
    GameObject* object = MakeGameObject("layered");
    SceneEvents().clear();
    struct Case
    {
        int layer;
        bool accepted;
    } cases[] = {{31, true}, {32, false}, {0, true}, {-1, false}};
    for (const Case& c : cases)
    {
        // Each row starts from layer 5, so a refused value such as 32 shows as a layer that stayed
        // 5, and the accepted 0 is a real change that sends the message. The clear below removes
        // the event of this reset.
        object->SetLayer(5);
        SceneEvents().clear();
        LogCapture log;
        object->SetLayer(c.layer);
        EXPECT_EQ(object->GetLayer(), c.accepted ? static_cast<uint32_t>(c.layer) : 5u) << c.layer;
        EXPECT_EQ(log.Contains("The layer needs to be in the range [0...31]"), !c.accepted) << c.layer;
        EXPECT_EQ(SceneEvents(), c.accepted ? Strings{"Msg:OnLayersChanged:layered:0"} : Strings{}) << c.layer;
    }
}

TEST_F(SceneActivation, MessageMaskIsTheUnionOfComponentMasksAndZeroWhileDestroying)
{
    GameObject* object = MakeGameObject("masked");
    auto* probe = static_cast<SceneTestProbe*>(object->GetComponentPtrAtIndex(1));
    auto* second = Attach<SceneTestProbe>(*object);
    probe->m_Mask = 0x3;
    second->m_Mask = 0x8;
    SceneEvents().clear();
    object->UpdateMessageMask();
    // 0x3 | 0x8 is 0xB, logged as 11 in decimal. The notice appears twice because both probes
    // receive it.
    EXPECT_EQ(object->GetSupportedMessages(), 0xBu);
    EXPECT_EQ(SceneEvents(), (Strings{"Mask:masked:11", "Mask:masked:11"}));

    SceneEvents().clear();
    object->UpdateMessageMask();
    EXPECT_TRUE(SceneEvents().empty()) << "an unchanged mask notifies nobody";

    object->WillDestroyGameObject();
    EXPECT_EQ(SceneEvents(), (Strings{"PrepareDestroy:masked", "PrepareDestroy:masked"}));
    object->UpdateMessageMask();
    // The probes still report 0x3 and 0x8, but once destruction has been announced their masks no
    // longer count.
    EXPECT_EQ(object->GetSupportedMessages(), 0u);
}
} // namespace

namespace
{
TEST_F(SceneActivation, DestroyingAHierarchyStopsPreparesAndFreesEverythingBelow)
{
    MakeTree();
    auto* behaviour = Attach<SceneTestBehaviour>(*a1);
    root->Activate();
    ASSERT_TRUE(behaviour->IsAddedToManager());
    std::vector<int> ids;
    // The ids are collected first because the pointers cannot be used after the destruction;
    // looking an id up then shows whether its object is gone.
    for (GameObject* object : {a, a1})
    {
        ids.push_back(object->GetInstanceID());
        for (int i = 0; i < object->GetComponentCount(); ++i)
            ids.push_back(object->GetComponentPtrAtIndex(i)->GetInstanceID());
    }
    SceneEvents().clear();

    Norvo::DestroyGameObjectHierarchy(*a);
    // Stopping runs from the deepest object upwards, while the preparation for destruction runs
    // from a downwards. Both steps finish for the whole subtree before anything is freed.
    EXPECT_EQ(SceneEvents(), (Strings{"Deactivate:a1:3", "Deactivate:a:3", "PrepareDestroy:a", "PrepareDestroy:a1"}));
    for (int id : ids)
        EXPECT_EQ(Object::IDToPointer(id), nullptr) << id;
    // Root's transform must drop its link to a's transform and keep the one to b's.
    EXPECT_EQ(TransformOf(*root)->m_Children, (std::vector<SceneTestTransform*>{TransformOf(*b)}));
    EXPECT_EQ(GetBehaviourManager().CountBehaviours(0), 0u);
    EXPECT_EQ(Norvo::GetActiveGameObjectLists().second->Size(), 2u) << "root and b";
}

TEST_F(SceneActivation, GameObjectBeingDeactivatedCannotBeDestroyed)
{
    MakeTree();
    root->Activate();
    auto* probe = static_cast<SceneTestProbe*>(a->GetComponentPtrAtIndex(1));
    // The callback asks for a to be destroyed while the walk that is stopping it is still running.
    // The request is refused with one error, so the walk can finish with a intact.
    probe->m_OnDeactivate = [&] { Norvo::DestroyGameObjectHierarchy(*a); };
    LogCapture log;
    root->Deactivate(0);
    EXPECT_EQ(log.CountContaining("Cannot destroy GameObject while it is being activated or deactivated."), 1u);
    EXPECT_NE(Object::IDToPointer(a->GetInstanceID()), nullptr);
}
} // namespace

namespace
{
TEST_F(SceneActivation, ScriptsWakeLastByExecutionOrderThenHigherInstanceIDFirst)
{
    GameObject* object = MakeGameObject("scripts");
    auto* early = Attach<SceneTestScript>(*object);
    auto* first = Attach<SceneTestScript>(*object);
    auto* second = Attach<SceneTestScript>(*object);
    early->m_ExecutionOrder = -100;
    first->m_ExecutionOrder = 5;
    second->m_ExecutionOrder = 5;
    early->m_Label = "early";
    // The test does not assume that a later object gets a higher id, so the two labels follow a
    // comparison. Both scripts have order 5, which leaves the id to decide.
    const bool firstIsHigher = first->GetInstanceID() > second->GetInstanceID();
    (firstIsHigher ? first : second)->m_Label = "higherID";
    (firstIsHigher ? second : first)->m_Label = "lowerID";
    // This probe is attached after the scripts, yet it wakes before them: class decides before the
    // order of attachment does.
    Attach<SceneTestProbe>(*object);
    SceneEvents().clear();

    object->Activate();
    EXPECT_EQ(SceneEvents(),
              (Strings{"Awake:scripts:8", "Awake:scripts:8", "Awake:early:8", "Awake:higherID:8", "Awake:lowerID:8"}));
}
} // namespace

namespace
{
// The class order holds across the whole walk: every object's plain components (children first) wake
// before any script, whichever object the scripts sit on; a component destroyed by an earlier wake of
// the same walk is skipped.
TEST_F(SceneActivation, ClassOrderSpansTheWalkAndDestroyedComponentsAreSkipped)
{
    GameObject* top = MakeGameObject("top");
    top->Deactivate(0);
    GameObject* kid = MakeGameObject("kid", top);
    auto* kidScript = Attach<SceneTestScript>(*kid);
    kidScript->m_Label = "kidScript";
    auto* topScript = Attach<SceneTestScript>(*top);
    topScript->m_Label = "topScript";
    topScript->m_ExecutionOrder = -1;
    auto* doomed = Attach<SceneTestScript>(*top);
    // Order 1 puts this script behind the other two, so it is still waiting in the queue when the
    // probe of kid destroys it.
    doomed->m_Label = "doomed";
    doomed->m_ExecutionOrder = 1;
    auto* kidProbe = static_cast<SceneTestProbe*>(kid->GetComponentPtrAtIndex(1));
    kidProbe->m_OnAwake = [&] { DestroySingleObject(doomed); };
    SceneEvents().clear();

    top->Activate();
    // The plain components wake first, kid before top. Among the scripts topScript leads with
    // order -1, although it sits on the parent, and doomed is missing because the first wake
    // destroyed it.
    EXPECT_EQ(SceneEvents(), (Strings{"Awake:kid:8", "Awake:top:8", "Awake:topScript:8", "Awake:kidScript:8"}));
}
} // namespace
