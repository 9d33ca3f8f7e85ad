/*
 * Checks what DestroyObjectWithChecks refuses, what it removes and the order in which a hierarchy
 * dies. A table of cases tries single components against the dependency and transform rules. The
 * remaining tests record deaths through object events, destroy objects from inside an update pass,
 * and try the forbidden, null and asset bundle paths. A refusal shows as a logged message plus an
 * instance id that still resolves to the object; a removal shows as an id that resolves to null.
 */
#include <string>
#include <vector>

#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Scene/BehaviourManager.h"
#include "Runtime/Objects/Scene/Component.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Player/Components/AddComponent.h"
#include "Runtime/Player/Components/DestroyObject.h"
#include "Runtime/Player/Components/GameObjectUtility.h"
#include "Tests/Runtime/Player/Components/ComponentTestFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
typedef std::vector<std::string> Names;

// Shared through a function because RecordDeath is a plain callback and gets no user data. The
// list outlives a single test, so clear it before the step to be recorded.
Names& Deaths()
{
    static Names deaths;
    return deaths;
}

// Builds the entry as a string while the object still exists. A component's GetName gives the name
// of its game object, hence entries such as "grandchild:Rigidbody".
void RecordDeath(void*, Object* object, int eventCode)
{
    if (eventCode == kObjectEventWillDestroy)
        Deaths().push_back(std::string(object->GetName()) + ":" + object->GetClassName());
}

// Hooks the game object and the components it has at this moment. A component added later would
// die unrecorded, so call this once the object is complete.
void Watch(Norvo::GameObject& gameObject)
{
    gameObject.AddEvent(&RecordDeath, nullptr);
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        gameObject.GetComponentPtrAtIndex(i)->AddEvent(&RecordDeath, nullptr);
}

struct RemoveCase
{
    const char* label;
    std::vector<const char*> components; // added by name after the Transform
    const char* destroyed;               // the first component of this class is destroyed
    bool skipDependencyCheck;
    // Must not be null: the test reads the first character to choose between the refused and the
    // removed branch.
    const char* error; // empty when the component goes
};

// Some cases destroy a component they do not list. Adding HingeJoint also adds the Rigidbody it
// requires, and adding Canvas leaves the object with a RectTransform. The two RectTransform cases
// show that skipping the dependency check lifts only that rule: the refusal for transforms still
// applies, with a different text.
const RemoveCase kRemoveCases[] = {
    {"transform",
     {},
     "Transform",
     false,
     "Can't destroy Transform component of 'thing'. If you want to destroy the game object, please call 'Destroy' on "
     "the game object instead. Destroying the transform component is not allowed."},
    {"a rigidbody a joint needs",
     {"HingeJoint"},
     "Rigidbody",
     false,
     "Can't remove Rigidbody because HingeJoint depends on it"},
    {"a rigidbody with the check skipped", {"HingeJoint"}, "Rigidbody", true, ""},
    {"an audio source beside a filter (the rule names the abstract class)",
     {"AudioSource", "AudioLowPassFilter"},
     "AudioSource",
     false,
     ""},
    {"a rect transform a canvas needs",
     {"Canvas"},
     "RectTransform",
     false,
     "Can't remove RectTransform because Canvas depends on it"},
    {"a rect transform with the check skipped",
     {"Canvas"},
     "RectTransform",
     true,
     "Can't destroy RectTransform component of 'thing'. If you want to destroy the game object, please call 'Destroy' "
     "on the game object instead. Destroying the RectTransform component is not allowed."},
    {"one of two colliders a joint does not need", {"BoxCollider", "BoxCollider"}, "BoxCollider", false, ""},
};

class DestroyComponentCases : public ComponentTest, public ::testing::WithParamInterface<RemoveCase>
{
};

TEST_P(DestroyComponentCases, RefusesWithTheRuleTextOrRemovesTheComponent)
{
    const RemoveCase& c = GetParam();
    Norvo::GameObject* object = MakeGameObject("thing");
    for (const char* name : c.components)
        ASSERT_NE(Norvo::AddComponentByName(*object, name), nullptr) << name;
    Norvo::Component* target = object->FindComponentByClassID(ClassOf(c.destroyed));
    ASSERT_NE(target, nullptr);
    // Id and count are read now because target dangles once the destruction succeeds.
    const int targetID = target->GetInstanceID();
    const int countBefore = object->GetComponentCount();

    // Capture starts after the object is built, so only messages from the destruction are counted.
    LogCapture log;
    DestroyObjectWithChecks(target, c.skipDependencyCheck);
    if (*c.error)
    {
        EXPECT_EQ(log.Count(), 1u) << log.All();
        EXPECT_TRUE(log.Contains(c.error)) << log.All();
        EXPECT_EQ(Object::IDToPointer(targetID), target);
        EXPECT_EQ(object->GetComponentCount(), countBefore);
    }
    else
    {
        EXPECT_EQ(log.Count(), 0u) << log.All();
        // Only the id is looked up here; target must not be dereferenced any more. In the two
        // collider case the count goes from 3 (Transform and two BoxColliders) to 2.
        EXPECT_EQ(Object::IDToPointer(targetID), nullptr);
        EXPECT_EQ(object->GetComponentCount(), countBefore - 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, DestroyComponentCases, ::testing::ValuesIn(kRemoveCases),
                         [](const ::testing::TestParamInfo<RemoveCase>& info)
                         { return TestCaseName(info.param.label); });

// Each object's children are finished before its own components, which go in list order, and the
// game object comes last. So grandchild is complete before child:Transform, and root's three
// entries close the list.
TEST_F(ComponentTest, AHierarchyDiesChildrenFirstThenComponentsThenTheGameObject)
{
    Norvo::GameObject* root = MakeGameObject("root");
    Norvo::GameObject* child = MakeGameObject("child");
    Norvo::GameObject* grandchild = MakeGameObject("grandchild");
    Norvo::GameObject* sibling = MakeGameObject("sibling");
    ASSERT_NE(Norvo::AddComponentByName(*root, "MeshFilter"), nullptr);
    ASSERT_NE(Norvo::AddComponentByName(*grandchild, "Rigidbody"), nullptr);
    // The order of these calls sets the order of root's children: child is attached before sibling
    // and therefore dies first.
    static_cast<Transform*>(child->GetTransform())->SetParent(static_cast<Transform*>(root->GetTransform()));
    static_cast<Transform*>(grandchild->GetTransform())->SetParent(static_cast<Transform*>(child->GetTransform()));
    static_cast<Transform*>(sibling->GetTransform())->SetParent(static_cast<Transform*>(root->GetTransform()));
    for (Norvo::GameObject* object : {root, child, grandchild, sibling})
        Watch(*object);
    Deaths().clear();

    DestroyObjectWithChecks(root);
    EXPECT_EQ(Deaths(), (Names{"grandchild:Transform", "grandchild:Rigidbody", "grandchild:GameObject",
                               "child:Transform", "child:GameObject", "sibling:Transform", "sibling:GameObject",
                               "root:Transform", "root:MeshFilter", "root:GameObject"}));
}

// Destroying a behaviour while the manager walks its list must neither stop the walk nor let it
// visit a dead entry. One recorded update after two passes proves both the skip within the first
// pass and the empty list in the second.
TEST_F(ComponentTest, BehavioursMayDestroyThemselvesAndOthersDuringTheUpdatePass)
{
    std::vector<Norvo::GameObject*> objects;
    for (const char* name : {"a", "b", "c", "d"})
        objects.push_back(Norvo::CreateGameObject(name, "Transform", "Updater", nullptr));
    Norvo::GameObject* child = Norvo::CreateGameObject("child", "Transform", "Updater", nullptr);
    // The child is left out of objects on purpose: it has its own Updater and must disappear only
    // through the destruction of its parent "d".
    static_cast<Transform*>(child->GetTransform())->SetParent(static_cast<Transform*>(objects[3]->GetTransform()));
    Names updated;
    // The first one updated destroys every hierarchy, its own (the current behaviour) among them.
    s_OnUpdate = [&](Norvo::GameObject& gameObject)
    {
        // The name is copied before the loop below, which destroys gameObject itself.
        updated.push_back(gameObject.GetName());
        // Limits the destruction to the first call, since the pointers in objects dangle after it.
        if (updated.size() == 1)
            for (Norvo::GameObject* object : objects)
                DestroyObjectWithChecks(object);
    };
    GetBehaviourManager().Update();
    GetBehaviourManager().Update();
    EXPECT_EQ(updated.size(), 1u);
    // Queue 0 is the one Updater::AddToManager uses.
    EXPECT_EQ(GetBehaviourManager().CountBehaviours(0), 0u);
    std::vector<Object*> left;
    Object::FindObjectsOfType(ClassID::kGameObject, &left, false);
    EXPECT_TRUE(left.empty());
}

TEST_F(ComponentTest, GameObjectDestructionIsRefusedWhileForbiddenOrTwice)
{
    Norvo::GameObject* object = MakeGameObject("thing");
    const int id = object->GetInstanceID();
    {
        LogCapture log;
        // The flag stays set until it is switched off, so it is cleared before the block ends;
        // otherwise the last destruction would be refused too.
        SetForbidImmediateDestroy(true);
        DestroyObjectWithChecks(object);
        // Passing true skips the dependency check but not the ban, and components get their own
        // wording of the message.
        DestroyObjectWithChecks(object->GetComponentPtrAtIndex(0), true);
        SetForbidImmediateDestroy(false);
        EXPECT_TRUE(log.Contains("Destroying GameObjects immediately is not permitted during physics trigger/contact, "
                                 "animation event callbacks or OnValidate. You must use Destroy instead."));
        EXPECT_TRUE(log.Contains("Destroying components immediately is not permitted during physics trigger/contact, "
                                 "animation event callbacks or OnValidate. You must use Destroy instead."));
        EXPECT_EQ(Object::IDToPointer(id), object);
    }
    // The same call now succeeds, which shows that the refusal came from the flag and left the
    // object usable.
    DestroyObjectWithChecks(object);
    EXPECT_EQ(Object::IDToPointer(id), nullptr);
}

TEST_F(ComponentTest, AnAssetBundleIsRefusedAndNullIsIgnored)
{
    Object* bundle = Object::Produce(ClassID::kAssetBundle, 0, kMemBaseObject, kCreateObjectDefault);
    ASSERT_NE(bundle, nullptr);
    LogCapture log;
    DestroyObjectWithChecks(nullptr);
    DestroyObjectWithChecks(bundle);
    // Two calls but one message: null returns silently, and the single entry belongs to the
    // bundle.
    EXPECT_EQ(log.Count(), 1u);
    EXPECT_TRUE(log.Contains("Destroying AssetBundle directly is not permitted.\nUse AssetBundle.UnloadBundle to "
                             "destroy an asset bundle."));
    EXPECT_EQ(Object::IDToPointer(bundle->GetInstanceID()), bundle);
}
} // namespace
