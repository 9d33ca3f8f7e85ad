/*
 * Exercises how a game object puts its component list in order: dropping entries it can't keep,
 * mending owner links, adding a missing transform, and reducing several transforms to one at entry
 * zero. Most tests push pairs straight into the container, because the damaged lists they need
 * can't be relied on to come out of the normal add calls. They then run a repair, a lookup or an
 * add and compare class ids, pointers and log lines. Hand-overs between transforms are read from
 * the static list s_HandOvers, which has to be empty when such a test starts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Runtime/Objects/Scene/SceneHooks.h"
#include "Tests/Runtime/Objects/Scene/SceneTestClasses.h"
#include "Tests/Support/LogCapture.h"

using Norvo::Component;
using Norvo::GameObject;

namespace
{
class SceneRepair : public SceneTest
{
  protected:
    // Keeps list order, so comparing the result checks positions as well as contents. In the
    // expectations below 4 is the plain transform, 33 the probe and 224 the rect transform.
    std::vector<int> ClassIDs(const GameObject& object)
    {
        std::vector<int> ids;
        for (int i = 0; i < object.GetComponentCount(); ++i)
            ids.push_back(object.GetComponentClassIDAtIndex(i));
        return ids;
    }
    // Sets only the component's link to its owner. The owner's list is not touched, so the caller
    // has to push a matching pair itself; passing nullptr gives a component without an owner.
    // Keeping the two halves apart is what lets a test make them disagree.
    template <class T> T* Owned(GameObject* owner)
    {
        T* component = Make<T>();
        component->SetGameObjectInternal(owner);
        return component;
    }
};

// Covers three kinds of faulty entry in one pass, with a good entry on either side of them. After
// the insert below the list reads transform, missing, unlinked, foreign, fine, and the repair has
// to leave transform, unlinked, fine.
TEST_F(SceneRepair, CheckConsistencyDropsMissingAndForeignComponentsAndFixesBrokenLinks)
{
    GameObject* other = Make<GameObject>();
    GameObject* object = Make<GameObject>();
    SceneTestTransform* transform = Owned<SceneTestTransform>(object);
    SceneTestProbe* unlinked = Owned<SceneTestProbe>(nullptr);
    SceneTestProbe* foreign = Owned<SceneTestProbe>(other);
    SceneTestMeshRenderer* fine = Owned<SceneTestMeshRenderer>(object);
    for (Component* component : std::vector<Component*>{transform, unlinked, foreign, fine})
        object->GetComponentContainerInternal().push_back(
            Norvo::ComponentPair(component->GetCachedClassID(), component));
    // An entry naming an id that is nowhere to be found.
    Norvo::ComponentPair missing;
    missing.first = SceneTestProbe::kClassID;
    // Only an id is stored, so the entry has no pointer until something tries to resolve it. The
    // stored class id is then all that is left to name the component in the log.
    missing.second.SetUnresolvedInstanceID(-9998);
    // Placed at index 1 rather than at the end, so entries that still need checking follow the one
    // that is dropped.
    object->GetComponentContainerInternal().insert(object->GetComponentContainerInternal().begin() + 1, missing);

    LogCapture log;
    object->CheckConsistency();
    EXPECT_EQ(
        log.CountContaining("Component SceneTestProbe could not be loaded when loading game object. Cleaning up!"), 1u);
    EXPECT_EQ(log.CountContaining("Component (SceneTestProbe) has a broken GameObject reference. Fixing!"), 1u);
    EXPECT_EQ(log.CountContaining("Failed to load component (SceneTestProbe)! Removing it!"), 1u);
    // One line for each of the three faulty entries. The total also shows that transform and fine
    // pass without a word.
    EXPECT_EQ(log.Count(), 3u);

    // The probe without an owner is kept and linked, not dropped, and the survivors stay in their
    // old order.
    std::vector<Component*> expected{transform, unlinked, fine};
    ASSERT_EQ(object->GetComponentCount(), 3);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(object->GetComponentPtrAtIndex(i), expected[static_cast<size_t>(i)]);
        EXPECT_EQ(object->GetComponentPtrAtIndex(i)->GetGameObject(), object);
    }
    // Leaving this list doesn't end the foreign probe: it still exists, still belongs to other,
    // and only its hide flags have changed.
    EXPECT_EQ(foreign->GetHideFlags(), 13);
    EXPECT_EQ(foreign->GetGameObject(), other);
}

TEST_F(SceneRepair, MissingTransformIsAddedAtEntryZero)
{
    GameObject* object = Make<GameObject>();
    object->GetComponentContainerInternal().push_back(
        Norvo::ComponentPair(SceneTestProbe::kClassID, Owned<SceneTestProbe>(object)));
    LogCapture log;
    object->CheckConsistency();
    EXPECT_EQ(log.CountContaining("Transform component could not be found on game object. Adding one!"), 1u);
    // The probe was entry 0 and moves to 1, since the new transform goes in front instead of being
    // appended.
    EXPECT_EQ(ClassIDs(*object), (std::vector<int>{4, 33}));
    EXPECT_EQ(object->GetTransform()->GetGameObject(), object);
}

// The class id in the pair is not enough: the lookup also checks what the component really is.
// Without that check a probe would be handed out through a transform pointer.
TEST_F(SceneRepair, AnEntryStoredAsATransformAnswersOnlyWhenItIsOne)
{
    // Damaged data: a probe's entry carries the transform's class id.
    GameObject* object = Make<GameObject>();
    object->GetComponentContainerInternal().push_back(
        Norvo::ComponentPair(SceneTestTransform::kClassID, Owned<SceneTestProbe>(object)));
    EXPECT_EQ(object->GetTransform(), nullptr);
}

// The transform is found wherever the list holds it, and the first entry carrying a transform's class id
// decides: lists as a repair, a hand-built object or damaged data leave them.
TEST_F(SceneRepair, TransformLookupTakesTheFirstTransformEntryWhereverItIs)
{
    enum Entry
    {
        kProbe,
        kTransform,
        kRect,
        // The transform exists, but the pair holds its instance id instead of a pointer.
        kTransformUnresolved,
        kProbeStoredAsTransform,
        kNullStoredAsTransform
    };
    struct Case
    {
        const char* name;
        std::vector<Entry> entries;
        int answer; // index of the entry answered, -1 for none
    };
    // In the two rows with a wrong or null entry ahead of a real transform the answer is -1, not
    // 1. The search stops at the first entry with a transform's class id and doesn't go on to a
    // better one.
    const Case cases[] = {
        {"transform first", {kTransform, kProbe}, 0},
        {"transform after a probe", {kProbe, kTransform}, 1},
        {"rect transform after two probes", {kProbe, kProbe, kRect}, 2},
        {"unresolved transform first", {kTransformUnresolved, kProbe}, 0},
        {"unresolved transform after a probe", {kProbe, kTransformUnresolved}, 1},
        {"probe stored as transform before a transform", {kProbeStoredAsTransform, kTransform}, -1},
        {"null stored as transform before a transform", {kNullStoredAsTransform, kTransform}, -1},
        {"no transform", {kProbe}, -1},
        {"empty list", {}, -1},
    };
    for (const Case& c : cases)
    {
        GameObject* object = Make<GameObject>();
        std::vector<Component*> components;
        for (Entry entry : c.entries)
        {
            Norvo::ComponentPair pair;
            Component* component = nullptr;
            switch (entry)
            {
            case kProbe:
                component = Owned<SceneTestProbe>(object);
                pair = Norvo::ComponentPair(SceneTestProbe::kClassID, component);
                break;
            case kTransform:
                component = Owned<SceneTestTransform>(object);
                pair = Norvo::ComponentPair(SceneTestTransform::kClassID, component);
                break;
            case kRect:
                component = Owned<SceneTestRectTransform>(object);
                pair = Norvo::ComponentPair(SceneTestRectTransform::kClassID, component);
                break;
            case kTransformUnresolved:
                component = Owned<SceneTestTransform>(object);
                pair.first = SceneTestTransform::kClassID;
                // The id belongs to a living object, so the lookup can turn it into the pointer
                // kept in component.
                pair.second.SetUnresolvedInstanceID(component->GetInstanceID());
                break;
            case kProbeStoredAsTransform:
                component = Owned<SceneTestProbe>(object);
                pair = Norvo::ComponentPair(SceneTestTransform::kClassID, component);
                break;
            case kNullStoredAsTransform:
                pair = Norvo::ComponentPair(SceneTestTransform::kClassID, nullptr);
                break;
            }
            // Pushed even when it is null, so that components and the container share their
            // indexes; c.answer is used on both.
            components.push_back(component);
            object->GetComponentContainerInternal().push_back(pair);
        }
        Component* expected = c.answer < 0 ? nullptr : components[static_cast<size_t>(c.answer)];
        EXPECT_EQ(object->GetTransform(), expected) << c.name;
        // Asked again, with the entry now resolved in place.
        EXPECT_EQ(object->GetTransform(), expected) << c.name;
        if (c.answer >= 0)
        {
            // Finding the right pointer is not enough: the resolved pointer has to be written back
            // into the container entry. For "unresolved transform after a probe" that is entry 1.
            EXPECT_TRUE(object->GetComponentContainerInternal()[static_cast<size_t>(c.answer)].second.IsResolved())
                << c.name;
        }
    }
}

// The list goes from probe, first, second to first, probe. The earlier transform is the keeper,
// and the later one is destroyed.
TEST_F(SceneRepair, DuplicatedTransformsKeepOneAndItMovesToEntryZero)
{
    GameObject* object = Make<GameObject>();
    SceneTestProbe* probe = Owned<SceneTestProbe>(object);
    SceneTestTransform* first = Owned<SceneTestTransform>(object);
    SceneTestTransform* second = Owned<SceneTestTransform>(object);
    // Read before the repair, because second points to a destroyed object afterwards and can no
    // longer be asked.
    const int secondID = second->GetInstanceID();
    for (Component* component : std::vector<Component*>{probe, first, second})
        object->GetComponentContainerInternal().push_back(
            Norvo::ComponentPair(component->GetCachedClassID(), component));

    LogCapture log;
    object->CheckConsistency();
    // Unlike the repairs that drop a broken entry or add a transform, this one logs nothing.
    EXPECT_EQ(log.Count(), 0u);
    EXPECT_EQ(ClassIDs(*object), (std::vector<int>{4, 33}));
    EXPECT_EQ(object->GetComponentPtrAtIndex(0), first);
    EXPECT_EQ(Object::IDToPointer(secondID), nullptr);
    ASSERT_EQ(SceneTestTransform::s_HandOvers.size(), 1u);
    EXPECT_EQ(SceneTestTransform::s_HandOvers[0].keeper, first->GetInstanceID());
    // Two plain transforms hand over without the local state; the next test, where a rect
    // transform replaces a plain one, expects true here.
    EXPECT_FALSE(SceneTestTransform::s_HandOvers[0].takeLocalState);
}

TEST_F(SceneRepair, LoadedRectTransformWinsOverTransformAndTakesItsPlaceAndState)
{
    GameObject* parent = MakeGameObject("parent");
    GameObject* object = Make<GameObject>();
    SceneTestRectTransform* rect = Owned<SceneTestRectTransform>(object);
    SceneTestProbe* probe = Owned<SceneTestProbe>(object);
    SceneTestTransform* plain = Owned<SceneTestTransform>(object);
    for (Component* component : std::vector<Component*>{rect, probe, plain})
        object->GetComponentContainerInternal().push_back(
            Norvo::ComponentPair(component->GetCachedClassID(), component));
    // Parent, child and position are given to plain alone, so whatever rect holds after the repair
    // must have come from the hand-over.
    plain->SetParent(TransformOf(*parent));
    GameObject* child = MakeGameObject("child");
    TransformOf(*child)->SetParent(plain);
    plain->m_LocalPosition[0] = 1.5f;
    plain->m_LocalPosition[1] = -2.0f;

    object->CheckConsistency();
    EXPECT_EQ(ClassIDs(*object), (std::vector<int>{224, 33}));
    EXPECT_EQ(object->GetComponentPtrAtIndex(0), rect);
    ASSERT_EQ(SceneTestTransform::s_HandOvers.size(), 1u);
    EXPECT_TRUE(SceneTestTransform::s_HandOvers[0].takeLocalState);
    EXPECT_EQ(rect->m_Father, TransformOf(*parent));
    // Comparing the whole vector shows two things: plain has left the parent's children, and rect
    // was added exactly once.
    EXPECT_EQ(TransformOf(*parent)->m_Children, (std::vector<SceneTestTransform*>{rect}));
    EXPECT_EQ(rect->m_Children, (std::vector<SceneTestTransform*>{TransformOf(*child)}));
    EXPECT_FLOAT_EQ(rect->m_AnchoredPosition[0], 1.5f); // exact copy
    EXPECT_FLOAT_EQ(rect->m_AnchoredPosition[1], -2.0f);
}

// The two calls differ only in their second argument. With false the persistent object keeps 33,
// 4, 4; with true the same list becomes 4, 33. The call that changes nothing has to come first,
// since the other one removes the duplicate it needs.
TEST_F(SceneRepair, PersistentGameObjectKeepsItsTransformsWithoutRepairFlag)
{
    GameObject* object = Make<GameObject>();
    object->SetIsPersistent(true);
    SceneTestProbe* probe = Owned<SceneTestProbe>(object);
    SceneTestTransform* first = Owned<SceneTestTransform>(object);
    SceneTestTransform* second = Owned<SceneTestTransform>(object);
    for (Component* component : std::vector<Component*>{probe, first, second})
        object->GetComponentContainerInternal().push_back(
            Norvo::ComponentPair(component->GetCachedClassID(), component));
    object->EnsureUniqueTransform(false, false);
    EXPECT_EQ(ClassIDs(*object), (std::vector<int>{33, 4, 4}));
    object->EnsureUniqueTransform(false, true);
    EXPECT_EQ(ClassIDs(*object), (std::vector<int>{4, 33}));
}

// Asking for a plain transform while a rect transform is present swaps the two instead of
// refusing. Once the plain one is in place, the same request is refused, so the cases below depend
// on this first call.
TEST_F(SceneRepair, AddComponentOfTransformReplacesARectTransformAndRefusesBadClasses)
{
    GameObject* object = Make<GameObject>();
    SceneTestRectTransform* rect = Owned<SceneTestRectTransform>(object);
    object->GetComponentContainerInternal().push_back(Norvo::ComponentPair(224, rect));
    // Saved up front, because the swap destroys rect and only its id can be looked up later.
    const int rectID = rect->GetInstanceID();

    Component* added = Norvo::AddComponentUnchecked(*object, SceneTestTransform::kClassID);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(ClassIDs(*object), (std::vector<int>{4}));
    EXPECT_EQ(object->GetComponentPtrAtIndex(0), added);
    EXPECT_EQ(Object::IDToPointer(rectID), nullptr);

    struct Case
    {
        int classID;
        const char* message;
    } refused[] = {
        {SceneTestTransform::kClassID, "Can't add a SceneTestTransform component because one is already added."},
        {Behaviour::kClassID, "Can't add component because the component 'Behaviour' can't be produced."},
    };
    for (const Case& c : refused)
    {
        LogCapture log;
        // A fresh string for each case, so text left by the previous refusal can't satisfy the
        // check. With a string passed in, the reason goes there and the log stays empty.
        std::string error;
        EXPECT_EQ(Norvo::AddComponentUnchecked(*object, c.classID, &error), nullptr) << c.message;
        EXPECT_EQ(error, c.message);
        EXPECT_EQ(log.Count(), 0u);
    }
    // Neither refusal left a half-added entry behind.
    EXPECT_EQ(object->GetComponentCount(), 1);
}

TEST_F(SceneRepair, CreateGameObjectUncheckedAddsNamedComponentsAndActivates)
{
    GameObject* object = Norvo::CreateGameObjectUnchecked("made", "SceneTestTransform", "SceneTestProbe", nullptr);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(ClassIDs(*object), (std::vector<int>{4, 33}));
    EXPECT_TRUE(object->IsActive());
    EXPECT_STREQ(object->GetName(), "made");
    // AddComponentInternal's awake (0, inactive), AddComponentUnchecked's (4), then activation's (8).
    EXPECT_EQ(SceneEvents(), (std::vector<std::string>{"Awake:made:0", "Msg:OnDidAddComponent:made:2", "Awake:made:4",
                                                       "Awake:made:8"}));
}
} // namespace
