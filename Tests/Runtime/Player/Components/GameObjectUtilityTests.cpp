/*
 * Exercises the helpers that create game objects, find them by tag, broadcast messages and search
 * hierarchies. Most checks compare lists of names, so they pin down the order of results as well
 * as their content. Activity is the recurring theme: inactive objects are left out of the main
 * camera lookup, the broadcast and the searches that do not ask for them, while the tag list keeps
 * a disabled camera. The broadcast test also changes the set of receivers while the message is
 * being delivered.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Scene/Behaviour.h"
#include "Runtime/Objects/Scene/Component.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Player/Components/AddComponent.h"
#include "Runtime/Player/Components/DestroyObject.h"
#include "Runtime/Player/Components/GameObjectUtility.h"
#include "Tests/Runtime/Player/Components/ComponentTestFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
typedef std::vector<std::string> Names;

void Parent(Norvo::GameObject& child, Norvo::GameObject& parent)
{
    static_cast<Transform*>(child.GetTransform())->SetParent(static_cast<Transform*>(parent.GetTransform()));
}

// Gives one name per component, so a game object with two matches appears twice in a row.
Names GameObjectNames(const std::vector<Norvo::Component*>& components)
{
    Names names;
    for (Norvo::Component* component : components)
        names.push_back(component->GetGameObject()->GetName());
    return names;
}

TEST_F(ComponentTest, CreateGameObjectActivatesAndGoesOnPastAMisspeltName)
{
    Norvo::GameObject* player = Norvo::CreateGameObject("Player", "Transform", nullptr);
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->IsActive());
    EXPECT_STREQ(player->GetName(), "Player");
    EXPECT_EQ(ComponentNames(*player), (Names{"Transform"}));

    LogCapture log;
    // The unknown name costs one log message and is passed over. HingeJoint then brings in the
    // Rigidbody it requires, which lands ahead of it in the list.
    Norvo::GameObject* other = Norvo::CreateGameObject("Other", "Transform", "Rigidbdy", "HingeJoint", nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(ComponentNames(*other), (Names{"Transform", "Rigidbody", "HingeJoint"}));
    EXPECT_EQ(log.Count(), 1u);
    EXPECT_TRUE(log.Contains("Can't add component because class 'Rigidbdy' doesn't exist!"));

    // The false leaves the object inactive and the 1 is its hide flags, which the Transform
    // created with it receives as well.
    Norvo::GameObject* hidden = Norvo::CreateGameObjectWithHideFlags("Hidden", false, 1, "Transform", nullptr);
    EXPECT_FALSE(hidden->IsActive());
    EXPECT_EQ(hidden->GetHideFlags(), 1);
    EXPECT_EQ(hidden->GetTransform()->GetHideFlags(), 1);
}

TEST_F(ComponentTest, TagLookupAndTheMainCameraFollowTheTaggedList)
{
    Norvo::GameObject* disabledCamera = Norvo::CreateGameObject("off", "Camera", nullptr);
    Norvo::GameObject* untaggedCamera = Norvo::CreateGameObject("plain", "Camera", nullptr);
    Norvo::GameObject* camera = Norvo::CreateGameObject("main", "Camera", nullptr);
    Norvo::GameObject* player = Norvo::CreateGameObject("player", "Transform", nullptr);
    // Three cameras exist but none is tagged yet, so there is no main camera.
    EXPECT_EQ(Norvo::FindMainCamera(), nullptr);
    static_cast<Behaviour*>(disabledCamera->FindComponentByClassID(ClassID::kCamera))->SetEnabled(false);
    // The disabled camera is tagged first, so the lookup has to step over it to reach the enabled
    // one. The tagging order is also the order expected from FindGameObjectsWithTag.
    for (Norvo::GameObject* object : {disabledCamera, camera})
        object->SetTag(Norvo::kMainCameraTag);
    player->SetTag(7);
    (void)untaggedCamera;

    EXPECT_EQ(Norvo::FindMainCamera(), camera->FindComponentByClassID(ClassID::kCamera));
    EXPECT_EQ(Norvo::FindGameObjectWithTag(7), player);
    EXPECT_EQ(Norvo::FindGameObjectWithTag(9), nullptr);
    std::vector<Norvo::GameObject*> tagged;
    Norvo::FindGameObjectsWithTag(Norvo::kMainCameraTag, tagged);
    EXPECT_EQ(tagged, (std::vector<Norvo::GameObject*>{disabledCamera, camera}));

    // With the only enabled tagged camera inactive, neither the disabled nor the untagged one
    // takes its place.
    camera->SetActive(false);
    EXPECT_EQ(Norvo::FindMainCamera(), nullptr);
}

// The first receiver destroys the third, deactivates the fourth and creates a new one. Only the
// first two may be reached: the change applies to receivers still waiting, and "late" does not
// join a broadcast already under way.
TEST_F(ComponentTest, TheBroadcastSkipsWhatItsReceiversDestroyOrDeactivate)
{
    std::vector<Norvo::GameObject*> receivers;
    for (const char* name : {"a", "b", "c", "d"})
        receivers.push_back(Norvo::CreateGameObject(name, "Receiver", nullptr));
    Norvo::CreateGameObject("inactive", "Receiver", nullptr)->SetActive(false);
    // The broadcast goes in ascending instance-id order.
    std::sort(receivers.begin(), receivers.end(),
              [](Norvo::GameObject* x, Norvo::GameObject* y) { return x->GetInstanceID() < y->GetInstanceID(); });
    // Names are copied up front, in the sorted order, so the comparison does not touch the
    // receivers after the broadcast.
    Names expected{receivers[0]->GetName(), receivers[1]->GetName()};
    Names reached;
    s_OnReceive = [&](Norvo::GameObject& receiver)
    {
        reached.push_back(receiver.GetName());
        if (&receiver == receivers[0])
        {
            DestroyObjectWithChecks(receivers[2]);
            receivers[3]->SetActive(false);
            Norvo::CreateGameObject("late", "Receiver", nullptr);
        }
    };
    MessagePayload payload;
    Norvo::SendMessageToEveryActiveGameObject(Messages::kApplicationPause, payload);
    EXPECT_EQ(reached, expected);
}

// The tree is root with children off and leaf, and below sits under off. Switching off the middle
// object hides below too, although below itself was never deactivated.
TEST_F(ComponentTest, HierarchySearchesWalkPreOrderWithEachOwnActivityTest)
{
    Norvo::GameObject* root = Norvo::CreateGameObject("root", "Rigidbody", nullptr);
    Norvo::GameObject* off = Norvo::CreateGameObject("off", "Rigidbody", nullptr);
    Norvo::GameObject* below = Norvo::CreateGameObject("below", "Rigidbody", nullptr);
    Norvo::GameObject* leaf = Norvo::CreateGameObject("leaf", "BoxCollider", nullptr);
    Parent(*off, *root);
    Parent(*below, *off);
    Parent(*leaf, *root);
    off->SetActive(false);

    std::vector<Norvo::Component*> found;
    Norvo::GetComponentsInChildren(*root, false, ClassOf("Component"), found);
    // Each object has a Transform and one more component, and both derive from Component, so root
    // and leaf are listed twice.
    EXPECT_EQ(GameObjectNames(found), (Names{"root", "root", "leaf", "leaf"}));
    found.clear();
    Norvo::GetComponentsInChildren(*root, true, ClassOf("Rigidbody"), found);
    // With inactive objects included, the walk visits off and then below before it moves on to
    // leaf, which has no Rigidbody.
    EXPECT_EQ(GameObjectNames(found), (Names{"root", "off", "below"}));
    found.clear();
    // The exact search ignores derived classes: BoxCollider is registered under Collider, yet
    // asking for Collider finds nothing.
    Norvo::GetComponentsInChildrenExact(*root, ClassOf("Collider"), found);
    EXPECT_TRUE(found.empty());
    Norvo::GetComponentsInChildrenExact(*root, ClassOf("BoxCollider"), found);
    EXPECT_EQ(GameObjectNames(found), (Names{"leaf"}));

    // The upward search begins at the object itself, so below yields its own Rigidbody and not the
    // one on off, even though it is inactive in the hierarchy.
    EXPECT_EQ(Norvo::GetComponentInParents(*below, ClassOf("Rigidbody")),
              below->FindComponentByClassID(ClassOf("Rigidbody")));
    EXPECT_EQ(Norvo::GetComponentInParents(*below, ClassOf("BoxCollider")), nullptr);
    EXPECT_EQ(Norvo::GetComponentInParents(*leaf, ClassOf("Rigidbody")),
              root->FindComponentByClassID(ClassOf("Rigidbody")));
}
} // namespace
