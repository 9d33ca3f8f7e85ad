/*
 * Checks the tables that give messages their ids and record which classes handle them, and then
 * the delivery that relies on those tables. Message descriptors supply names, parameter types and
 * options; RebuildMessageTables merges them, numbers the messages and runs a callback in which a
 * test can register more handlers. SendMessage goes through a game object's components, while
 * MessageDispatcher addresses a single receiver. Handlers report to the shared SceneEvents list,
 * which tests clear just before sending, because building the objects can leave events there too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Tests/Runtime/Objects/Scene/SceneTestClasses.h"
#include "Tests/Support/LogCapture.h"

using Norvo::GameObject;
using Strings = std::vector<std::string>;

namespace
{
class SceneMessages : public SceneTest
{
};

// An id is a message's position in the sorted names, with a shorter name ahead of a longer one
// that starts the same: OnCollisionEnter is 12, OnCollisionEnter2D is 13. A new name therefore
// shifts the ids of those sorted after it and raises the count. Code should take ids from the
// descriptors' messageID rather than write the numbers down.
TEST_F(SceneMessages, BuiltInMessagesAreNumberedInNameOrder)
{
    static const struct
    {
        const char* name;
        int id;
    } expected[] = {
        {"ForceRecreateCollider", 0},
        {"OnAnimatorIK", 1},
        {"OnAnimatorMove", 2},
        {"OnAnimatorMoveBuiltin", 3},
        {"OnApplicationFocus", 4},
        {"OnApplicationPause", 5},
        {"OnApplicationQuit", 6},
        {"OnBecameInvisible", 7},
        {"OnBecameVisible", 8},
        {"OnBeforeTransformParentChanged", 9},
        {"OnCanvasGroupChanged", 10},
        {"OnCanvasHierarchyChanged", 11},
        {"OnCollisionEnter", 12},
        {"OnCollisionEnter2D", 13},
        {"OnCollisionExit", 14},
        {"OnCollisionExit2D", 15},
        {"OnCollisionStay", 16},
        {"OnCollisionStay2D", 17},
        {"OnConnectedToServer", 18},
        {"OnControllerColliderHit", 19},
        {"OnDidAddComponent", 20},
        {"OnDidModifyAnimatorController", 21},
        {"OnDidModifyAvatar", 22},
        {"OnDidModifyMesh", 23},
        {"OnDidModifyMeshBounds", 24},
        {"OnDidModifyMeshDelete", 25},
        {"OnDidModifyMeshValidity", 26},
        {"OnDidModifyMotion", 27},
        {"OnDidVelocityChange", 28},
        {"OnDisconnectedFromMasterServer", 29},
        {"OnDisconnectedFromServer", 30},
        {"OnFailedToConnect", 31},
        {"OnFailedToConnectToMasterServer", 32},
        {"OnJointBreak", 33},
        {"OnLayersChanged", 34},
        {"OnLevelWasLoaded", 35},
        {"OnMasterServerEvent", 36},
        {"OnParticleCollision", 37},
        {"OnPlayerConnected", 38},
        {"OnPlayerDisconnected", 39},
        {"OnPostRender", 40},
        {"OnPreCull", 41},
        {"OnPreRender", 42},
        {"OnRectTransformDimensionsChange", 43},
        {"OnRectTransformRemoved", 44},
        {"OnServerInitialized", 45},
        {"OnTerrainChanged", 46},
        {"OnTransformChanged", 47},
        {"OnTransformChildrenChanged", 48},
        {"OnTransformParentChanged", 49},
        {"OnTriggerEnter", 50},
        {"OnTriggerEnter2D", 51},
        {"OnTriggerExit", 52},
        {"OnTriggerExit2D", 53},
        {"OnTriggerStay", 54},
        {"OnTriggerStay2D", 55},
        {"OnWillRenderObject", 56},
        {"RecreateRigidBodyDependencies2D", 57},
        {"SetLightmapIndex", 58},
        {"ShiftLightmapIndex", 59},
    };
    const MessageHandler* handler = GetMessageHandler();
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->GetMessageCount(), 60);
    // Looks each message up both ways, by name and by id, so the two directions can't drift apart.
    for (const auto& entry : expected)
    {
        EXPECT_EQ(handler->MessageNameToID(entry.name), entry.id) << entry.name;
        EXPECT_STREQ(handler->GetMessageName(entry.id), entry.name);
    }
    EXPECT_EQ(Messages::kShiftLightmapIndex.messageID, 59);
    EXPECT_EQ(handler->GetMessageDescriptor(38).scriptParameterName, std::string("NetworkPlayer"));
    EXPECT_EQ(handler->GetMessageParameterType(Messages::kApplicationPause.messageID), kMessageParamBool);
    // A descriptor can exist without a place in the table. Its id is then -1, which is also what
    // the lookup by name answers.
    EXPECT_EQ(Messages::kDestroyedComponent.messageID, -1);
    EXPECT_EQ(handler->MessageNameToID("OnDestroyedComponent"), -1);
}

// Descriptors join the registry when constructed and leave it when destroyed, so the inner block
// decides which definitions a rebuild sees. The second rebuild has to come after that block to run
// without conflicts.
TEST_F(SceneMessages, ConflictingDefinitionsAreReportedAndTheFirstWins)
{
    LogCapture log;
    {
        // Agrees with the built-in definition on the int parameter, so this repeat causes no
        // report.
        MessageDescriptor sameParameter("OnTransformChanged", kMessageNoOptions, kMessageParamInt);
        MessageDescriptor otherParameter("OnTransformChanged", kMessageNoOptions, kMessageParamFloat);
        // Differs in both the parameter and the options, and each difference gets a line of its
        // own.
        MessageDescriptor otherBoth("OnLayersChanged", kSendToScripts, 0, "NetworkPlayer");
        RebuildMessageTables([] {});
        EXPECT_EQ(log.CountContaining("There are conflicting definitions of the message: OnTransformChanged. The "
                                      "parameter of one message has to be the same across all definitions of that "
                                      "message."),
                  1u);
        EXPECT_EQ(log.CountContaining("There are conflicting definitions of the message: OnLayersChanged."), 1u);
        EXPECT_EQ(log.CountContaining("There are conflicting options of the message: OnLayersChanged"), 1u);
        // One line for the float parameter of OnTransformChanged and two for OnLayersChanged make
        // three.
        EXPECT_EQ(log.Count(), 3u);
        // Repeated names are merged into the existing message, so three more descriptors add no
        // ids.
        EXPECT_EQ(GetMessageHandler()->GetMessageCount(), 60);
        EXPECT_EQ(GetMessageHandler()->GetMessageParameterType(Messages::kTransformChanged.messageID),
                  kMessageParamInt);
        // A definition that lost the conflict still receives the shared id, so it names the same
        // message as the built-in one.
        EXPECT_EQ(otherParameter.messageID, Messages::kTransformChanged.messageID);
    }
    // Gone descriptors leave the registry.
    log.Clear();
    RebuildMessageTables([] {});
    EXPECT_EQ(log.Count(), 0u);
}

// The object carries a mesh renderer, its base class, a behaviour and a script, so one send shows
// who is reached and who is passed over.
TEST_F(SceneMessages, SendMessageReachesExactlyTheComponentsWhoseClassHandlesIt)
{
    GameObject* object = MakeGameObject("target");
    Attach<SceneTestMeshRenderer>(*object);
    Attach<SceneTestRendererBase>(*object);
    Attach<SceneTestBehaviour>(*object);
    Attach<SceneTestScript>(*object);
    SceneEvents().clear();

    // The renderer handler is registered on the base only; the mesh renderer inherits it.
    MessagePayload payload = MessagePayload::FromInt(1);
    object->SendMessage(Messages::kTransformChanged, payload);
    // Delivery follows list order: the mesh renderer, class id 23, was attached before the base.
    // The behaviour and the script add no event.
    EXPECT_EQ(SceneEvents(), (Strings{"Renderer:OnTransformChanged:23", "Renderer:OnTransformChanged:25"}));

    // The script's general handler takes script messages only.
    SceneEvents().clear();
    MessagePayload pause = MessagePayload::FromBool(true);
    object->SendMessage(Messages::kApplicationPause, pause);
    object->SendMessage(Messages::kDidModifyMesh, payload);
    // The second send leaves no trace, since kDidModifyMesh is not marked for scripts and no other
    // component here handles it.
    EXPECT_EQ(SceneEvents(), (Strings{"Script:OnApplicationPause"}));

    const MessageHandler* handler = GetMessageHandler();
    // Ties the script's bit to the kSendToScripts option for each id in the table, so a message
    // added later is covered without touching this loop.
    for (int id = 0; id < handler->GetMessageCount(); ++id)
        EXPECT_EQ(handler->HasMessageCallback(id, SceneTestScript::kClassID),
                  (handler->GetMessageDescriptor(id).options & kSendToScripts) != 0)
            << handler->GetMessageName(id);
    EXPECT_FALSE(handler->HasMessageCallback(Messages::kTransformChanged.messageID, SceneTestBehaviour::kClassID));
}

// The handler shortens the list while SendMessage is still walking it. The renderers are entries
// 2, 3 and 4. The first removes entry 3, which moves the third from 4 to 3, where delivery still
// finds it. By then the list has four entries, so the third has nothing after it to remove. The
// middle one never gets the message.
TEST_F(SceneMessages, HandlersMayRemoveComponentsDuringDelivery)
{
    GameObject* object = MakeGameObject("shrinking");
    Attach<SceneTestMeshRenderer>(*object);
    Attach<SceneTestMeshRenderer>(*object);
    Attach<SceneTestMeshRenderer>(*object);
    // Static, because the handler below captures nothing and so can't reach a local variable of
    // the test.
    static GameObject* s_Object;
    s_Object = object;
    RebuildMessageTables(
        []
        {
            RegisterMessageHandler(
                SceneTestMeshRenderer::kClassID, Messages::kDidModifyMesh,
                [](Object* receiver, int, MessagePayload&)
                {
                    SceneEvents().push_back("Mesh:" + std::to_string(receiver->GetInstanceID()));
                    // Every call drops the entry right after the receiver.
                    int index = s_Object->GetComponentIndex(static_cast<Norvo::Component*>(receiver));
                    // Keeps the last component from removing an entry past the end. The index is
                    // worked out anew on each call, since earlier removals move the entries.
                    if (index + 1 < s_Object->GetComponentCount())
                        s_Object->RemoveComponentAtIndex(index + 1);
                },
                0);
        });
    // Both ids are read before sending, as the removal shifts the indexes used here.
    const int first = object->GetComponentPtrAtIndex(2)->GetInstanceID();
    const int third = object->GetComponentPtrAtIndex(4)->GetInstanceID();
    SceneEvents().clear();
    MessagePayload payload;
    object->SendMessage(Messages::kDidModifyMesh, payload);
    EXPECT_EQ(SceneEvents(), (Strings{"Mesh:" + std::to_string(first), "Mesh:" + std::to_string(third)}));
}

// Only the registration with the wrong type is turned down: the focus handler from the same
// callback, for the same class, still takes effect.
TEST_F(SceneMessages, ParameterTypeMismatchIsReportedAndTheClassDoesNotGetTheMessage)
{
    LogCapture log;
    RebuildMessageTables(
        []
        {
            RegisterMessageHandler(
                SceneTestMeshRenderer::kClassID, Messages::kApplicationPause, [](Object*, int, MessagePayload&) {},
                kMessageParamFloat);
            RegisterMessageHandler(
                SceneTestMeshRenderer::kClassID, Messages::kApplicationFocus, [](Object*, int, MessagePayload&) {}, 0);
        });
    // The handler's type comes first in the text and the message's own second: 100002 is the float
    // given above, 100001 the bool that kApplicationPause declares.
    EXPECT_EQ(log.CountContaining("The message: OnApplicationPause in the class with classID: 23 uses a parameter "
                                  "type that is different from the message's parameter type: 100002 != 100001."),
              1u);
    const MessageHandler* handler = GetMessageHandler();
    EXPECT_FALSE(handler->HasMessageCallback(Messages::kApplicationPause.messageID, SceneTestMeshRenderer::kClassID));
    EXPECT_TRUE(handler->HasMessageCallback(Messages::kApplicationFocus.messageID, SceneTestMeshRenderer::kClassID));
    // The base does not get what a derived class registered.
    EXPECT_FALSE(handler->HasMessageCallback(Messages::kApplicationFocus.messageID, SceneTestRendererBase::kClassID));
}

TEST_F(SceneMessages, DispatcherAndWillHandle)
{
    GameObject* object = MakeGameObject("asker");
    auto* script = Attach<SceneTestScript>(*object);
    SceneEvents().clear();

    MessagePayload payload;
    // Dispatching to a receiver whose class has no handler does nothing, so callers needn't ask
    // beforehand.
    MessageDispatcher::HandleMessage(object, Messages::kTransformChanged, payload);
    MessageDispatcher::HandleMessage(object->GetComponentPtrAtIndex(0), Messages::kTransformChanged, payload);
    EXPECT_TRUE(SceneEvents().empty()) << "neither the game object nor the transform handles anything";
    MessageDispatcher::HandleMessage(script, Messages::kApplicationQuit, payload);
    EXPECT_EQ(SceneEvents(), (Strings{"Script:OnApplicationQuit"}));

    // Own handler: always; general handler: its will-handle test decides.
    EXPECT_TRUE(object->WillHandleMessage(Messages::kDidAddComponent));
    EXPECT_TRUE(object->WillHandleMessage(Messages::kApplicationQuit));
    // Makes the script's will-handle test answer no. The script's class bit for kApplicationQuit
    // doesn't change, which shows that WillHandleMessage asks the component as well as the table.
    script->m_ExecutionOrder = -1;
    EXPECT_FALSE(object->WillHandleMessage(Messages::kApplicationQuit));
    EXPECT_FALSE(object->WillHandleMessage(Messages::kDidModifyMesh));
}
} // namespace

// The fixture lives in the unnamed namespace closed above but can still be used here, as both are
// in the same source file.
TEST_F(SceneMessages, AClassBitCanBeSwitchedOffAndOnAgain)
{
    RebuildMessageTables(
        []
        {
            RegisterMessageHandler(
                SceneTestMeshRenderer::kClassID, Messages::kApplicationFocus, [](Object*, int, MessagePayload&) {}, 0);
        });
    MessageHandler* handler = GetMessageHandler();
    const int focus = Messages::kApplicationFocus.messageID;
    // Switching the bit off hides the handler without unregistering it, so switching it on again
    // needs no rebuild.
    handler->SetMessageCallbackBit(focus, SceneTestMeshRenderer::kClassID, false);
    EXPECT_FALSE(handler->HasMessageCallback(focus, SceneTestMeshRenderer::kClassID));
    handler->SetMessageCallbackBit(focus, SceneTestMeshRenderer::kClassID, true);
    EXPECT_TRUE(handler->HasMessageCallback(focus, SceneTestMeshRenderer::kClassID));
    // Ids outside the table are ignored.
    handler->SetMessageCallbackBit(-1, SceneTestMeshRenderer::kClassID, true);
    // GetClassCount() is one past the last valid class index, as -1 is one before the first
    // message id, so the two calls try both ends of the table.
    handler->SetMessageCallbackBit(focus, handler->GetClassCount(), true);
    // The base class still has no bit for this message: neither the switching nor the out-of-range
    // calls spilled over to it.
    EXPECT_FALSE(handler->HasMessageCallback(focus, SceneTestRendererBase::kClassID));
}
