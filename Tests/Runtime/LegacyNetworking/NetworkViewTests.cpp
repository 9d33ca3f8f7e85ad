// Network views over real peers on 127.0.0.1: a server's view sending its transform to a client's copy
// (initial state first, then updates only on change), mode 0, scope and groups, updates without an
// initial state, and the server refusing the state of a view from anyone but its owner.
#include <gtest/gtest.h>

#include "NetworkManagerFixture.h"
#include "Platform/NetKit/BitStream.h"
#include "Platform/NetKit/NetMessageIds.h"
#include "Platform/NetKit/NetPeer.h"
#include "Runtime/Foundation/Math/Quaternionf.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/LegacyNetworking/NetworkManager.h"
#include "Runtime/LegacyNetworking/NetworkMessageIds.h"
#include "Runtime/LegacyNetworking/NetworkView.h"
#include "Runtime/Mono/Serialization/Networking/BitstreamPacker.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Player/Components/GameObjectUtility.h"
#include "Tests/Support/LogCapture.h"

namespace
{
class NetworkViewTest : public NetworkManagerTest
{
  protected:
    // A game object with a transform and a view that belongs to `manager`.
    NetworkView* MakeView(NetworkManager* manager, const NetworkViewID& id, int mode = 1)
    {
        // Server and client managers live in one process while the context names a single network
        // manager, so `manager` stands in it just while the object is created. The fixture's
        // server is put back at once, or later code that asks the context would reach the wrong
        // peer.
        SetManagerPtrInContext(ManagerContext::kNetworkManager, manager);
        Norvo::GameObject* go = Norvo::CreateGameObject("Cube", "Transform", "NetworkView", nullptr);
        SetManagerPtrInContext(ManagerContext::kNetworkManager, server);
        NetworkView* view = go->QueryComponent<NetworkView>();
        view->SetStateSynchronization(mode);
        // Taken out and added again once the mode is set, so that the view is registered with its
        // final mode; the id goes last, to a view that is already registered.
        view->RemoveFromManager();
        view->AddToManager();
        view->SetViewID(id);
        return view;
    }
    // Dereferences without a check: the object must have a transform, as those from MakeView do.
    static Transform& TransformOf(NetworkView* view)
    {
        return *static_cast<Transform*>(view->GetGameObject()->GetTransform());
    }
};

// MakeView assigns no observed component, so the result is the view's own choice. The tests below
// rely on it when they move the transform to change a view's state.
TEST_F(NetworkViewTest, AViewObservesItsOwnTransformByDefault)
{
    NetworkView* view = MakeView(server, NetworkViewID::SceneID(1));
    EXPECT_EQ(view->GetObserved(), view->GetGameObject()->GetTransform());
}

TEST_F(NetworkViewTest, TheFirstSendIsAnInitialStateThenUpdatesOnlyOnChange)
{
    Join();
    // Two views with the same id, one on each manager, are the two ends of one networked object.
    NetworkView* sent = MakeView(server, NetworkViewID::SceneID(1));
    NetworkView* copy = MakeView(client, NetworkViewID::SceneID(1));
    // Sends are counted by their log lines, for which the server's debug level is raised first.
    server->SetDebugLevel(2);
    LogCapture log;
    // Nothing moved, the initial state still goes out.
    Tick();
    EXPECT_EQ(log.CountContaining("Sending generic initial state update, broadcast on"), 1u);
    ASSERT_TRUE(Pump([&] { return copy->HasReceivedInitialState(); }));
    Tick();
    // The transform still holds what the initial state carried, so the second tick has nothing to
    // send.
    EXPECT_EQ(log.CountContaining("Sending generic state update"), 0u);

    TransformOf(sent).SetLocalPosition(Vector3f(1.0f, 2.0f, 3.0f));
    Tick();
    EXPECT_EQ(log.CountContaining("Sending generic state update, broadcast on"), 1u);
    // Waiting for x is enough: y and z travel in the same message. Small whole numbers are exact
    // as floats, so plain equality holds.
    ASSERT_TRUE(Pump([&] { return TransformOf(copy).GetLocalPosition().x == 1.0f; }));
    EXPECT_EQ(TransformOf(copy).GetLocalPosition().y, 2.0f);
    EXPECT_EQ(TransformOf(copy).GetLocalPosition().z, 3.0f);
    Tick();
    EXPECT_EQ(log.CountContaining("Sending generic state update, broadcast on"), 1u);
    // The change went out once as an update and caused no second initial state.
    EXPECT_EQ(log.CountContaining("Sending generic initial state update"), 1u);
}

TEST_F(NetworkViewTest, ModeZeroNeverSendsAndAnOutOfScopePlayerGetsNothing)
{
    Join();
    NetworkView* off = MakeView(server, NetworkViewID::SceneID(1), 0);
    // Left in mode 1, so that scope alone can keep this view silent; the other one stays in scope
    // and has mode 0 alone against it.
    NetworkView* hidden = MakeView(server, NetworkViewID::SceneID(2));
    MakeView(client, NetworkViewID::SceneID(1), 0);
    NetworkView* hiddenCopy = MakeView(client, NetworkViewID::SceneID(2));
    server->SetDebugLevel(2);
    LogCapture log;
    // SetScope takes a player number, while the flags are kept by slot: player 1, the first
    // client, has index 0.
    EXPECT_TRUE(hidden->SetScope(1, false));
    EXPECT_TRUE(log.Contains("Scope index 0 is now out of scope for SceneID: 2 Level Prefix: 0"));
    // Moved so that there is a change to send, which mode 0 must still hold back.
    TransformOf(off).SetLocalPosition(Vector3f(5.0f, 0.0f, 0.0f));
    Tick();
    Tick();
    // This prefix matches initial states and updates alike, so one check covers both views.
    EXPECT_FALSE(log.Contains("Sending generic"));
    EXPECT_FALSE(hiddenCopy->HasReceivedInitialState());
    // No player 9 is connected: the call returns false and logs, whatever flag was asked for.
    EXPECT_FALSE(hidden->SetScope(9, true));
    EXPECT_TRUE(log.Contains("Player index 9 not found when setting scope in network view SceneID: 2 Level Prefix: 0"));
}

TEST_F(NetworkViewTest, ADisconnectForgetsTheOwnerAndWhatWasSentButKeepsTheScope)
{
    Join();
    NetworkView* view = MakeView(server, NetworkViewID::SceneID(1));
    ASSERT_NE(view->GetOwnerAddress().binaryAddress, 0u);
    // This send marks slot 0 as having its initial state. It has to come before the view leaves
    // scope, or there would be no mark for the disconnect to forget.
    Tick();
    EXPECT_TRUE(view->SetScope(1, false));
    server->Disconnect(200, true);
    EXPECT_EQ(view->GetOwnerAddress().binaryAddress, 0u);
    // IsInScope takes the slot, so 0 here is the player that SetScope called 1.
    EXPECT_FALSE(view->IsInScope(0));

    // The next player in slot 0 finds no flag left to clear: only the send itself marks it.
    server->SetDebugLevel(1);
    LogCapture log;
    Join();
    Tick();
    // Had the mark from the earlier tick survived, the new player in slot 0 would be taken for one
    // that already has the state, and the count would be 0.
    EXPECT_EQ(log.CountContaining("Initial state being sent to index 0"), 1u);
}

TEST_F(NetworkViewTest, ScopeGrowsInScopeAndGroupsStayBelowThirtyTwo)
{
    NetworkView* view = MakeView(server, NetworkViewID::SceneID(1));
    view->OnPlayerSlotAllocated(1); // two slots
    // Slot 5 lies past the two that exist and still reads as in scope. It is asked for first so
    // that the scope has to grow by several slots at once.
    EXPECT_TRUE(view->IsInScope(5));
    // Slots 2 to 4 lie between the old end and the slot asked for, and must be in scope too.
    for (int slot = 2; slot <= 4; ++slot)
        EXPECT_TRUE(view->IsInScope(slot)) << slot;

    LogCapture log;
    // 31 is the highest group. 32 and -1 each leave it in place and log one error, hence the count
    // of 2.
    view->SetGroup(31);
    EXPECT_EQ(view->GetGroup(), 31);
    view->SetGroup(32);
    EXPECT_EQ(view->GetGroup(), 31);
    view->SetGroup(-1);
    EXPECT_EQ(view->GetGroup(), 31);
    EXPECT_EQ(log.CountContaining("Groups must be between 0 and 31."), 2u);
}

// A state message as a peer sends it: time stamp, id, view id, then the ten transform values plainly.
BitStream StateMessage(int messageId, const NetworkViewID& id, float x)
{
    BitStream stream;
    stream.WriteUInt8(kNetTimestamp);
    stream.WriteUInt64(0);
    stream.WriteUInt8(static_cast<uint8_t>(messageId));
    id.Write(stream);
    // With false the packer writes to the stream instead of reading from it.
    BitstreamPacker packer(&stream, false);
    Vector3f position(x, 0.0f, 0.0f), scale(1.0f, 1.0f, 1.0f);
    Quaternionf rotation(0.0f, 0.0f, 0.0f, 1.0f);
    // Position, rotation, scale: 3 + 4 + 3 values, in the order the receiver reads them.
    packer.PackVector3(position, 0.0f);
    packer.PackQuaternion(rotation, 0.0f);
    packer.PackVector3(scale, 0.0f);
    return stream;
}

TEST_F(NetworkViewTest, AnUpdateBeforeAnyInitialStateIsIgnoredInModeOneAndAppliedInModeTwo)
{
    // No connection is needed, because the message is handed to ReceiveState directly.
    NetworkView* reliable = MakeView(client, NetworkViewID::SceneID(1), 1);
    NetworkView* unreliable = MakeView(client, NetworkViewID::SceneID(2), 2);
    LogCapture log;
    for (NetworkView* view : {reliable, unreliable})
    {
        // Reading uses a stream up, so each view gets a message of its own.
        BitStream message = StateMessage(kNetworkStateUpdate, view->GetViewID(), 4.0f);
        message.IgnoreBits(8 + 64 + 8); // time-stamp marker, time, message id
        // The id is read off as well, since ReceiveState expects the stream to stand at the first
        // transform value.
        NetworkViewID id;
        id.Read(message);
        view->ReceiveState(message, NetworkMessageInfo(), kNetworkStateUpdate);
    }
    EXPECT_TRUE(log.Contains("Received state update for view ID SceneID: 1 Level Prefix: 0 but no initial state has "
                             "ever been sent. Ignoring message."));
    EXPECT_EQ(TransformOf(reliable).GetLocalPosition().x, 0.0f);
    EXPECT_EQ(TransformOf(unreliable).GetLocalPosition().x, 4.0f);
}

TEST_F(NetworkViewTest, AServerTakesAViewsStateOnlyFromItsOwner)
{
    Join();
    // The server's own view (scene ids belong to the server) and a view of the client's first batch.
    NetworkView* serverOwned = MakeView(server, NetworkViewID::SceneID(1), 2);
    // Ids 0 to 49 are the server's batch and the client's start at 50, so both peers resolve this
    // id to player 1.
    const NetworkViewID clientID = NetworkViewID::AllocatedID(50);
    NetworkView* clientOwned = MakeView(server, clientID, 2);
    NetworkView* clientCopy = MakeView(client, clientID, 2);
    // One owner seen from two sides: the client knows itself by its local address, the server by
    // the address of player 1.
    EXPECT_EQ(clientCopy->GetOwnerAddress(), client->GetLocalAddress());
    EXPECT_EQ(clientOwned->GetOwnerAddress(), server->GetPlayerAddress(1));

    LogCapture log;
    // The permitted direction goes first. It shows that a client's state does reach the server, so
    // the refusal below can be put down to ownership.
    TransformOf(clientCopy).SetLocalPosition(Vector3f(7.0f, 0.0f, 0.0f));
    Tick();
    ASSERT_TRUE(Pump([&] { return TransformOf(clientOwned).GetLocalPosition().x == 7.0f; }));

    // An initial state, so that the rule about updates without one cannot be the reason for the
    // refusal. It goes straight through the peer, past the client's manager and views.
    BitStream forged = StateMessage(kNetworkInitialState, serverOwned->GetViewID(), 9.0f);
    ASSERT_TRUE(client->GetPeer().Send(forged, kNetHighPriority, kNetReliableOrdered, 0, client->GetServerAddress()));
    // A refused packet changes no state to wait for, so the log line is the signal that it
    // arrived.
    ASSERT_TRUE(Pump([&] { return log.Contains("which does not own it. Packet was ignored."); }));
    EXPECT_EQ(TransformOf(serverOwned).GetLocalPosition().x, 0.0f);
}
TEST_F(NetworkViewTest, SceneIdsAreRepairedWhenTheyAreNoneOrTaken)
{
    MakeView(server, NetworkViewID::SceneID(4));
    NetworkView* other = MakeView(server, NetworkViewID::SceneID(9));
    // One above the highest id in use, 9, although 5 to 8 are free.
    EXPECT_EQ(server->NextSceneViewID(), NetworkViewID::SceneID(10));
    LogCapture log;
    // An id held by the very view that asks is valid. With no view given, the same id counts as
    // taken and is replaced.
    EXPECT_EQ(server->ValidateSceneViewID(NetworkViewID::SceneID(9), other), NetworkViewID::SceneID(9));
    EXPECT_EQ(server->ValidateSceneViewID(NetworkViewID::SceneID(9), nullptr), NetworkViewID::SceneID(10));
    EXPECT_TRUE(log.Contains("Fixing invalid scene view ID SceneID: 9 Level Prefix: 0"));
    // Scene id 0 and an id of the allocated kind are no usable scene ids. The answer stays 10 each
    // time because validating an id does not register it.
    EXPECT_EQ(server->ValidateSceneViewID(NetworkViewID::SceneID(0), nullptr), NetworkViewID::SceneID(10));
    EXPECT_EQ(server->ValidateSceneViewID(NetworkViewID::AllocatedID(3), nullptr), NetworkViewID::SceneID(10));
}

TEST_F(NetworkViewTest, AViewOutlivingItsManagerNoLongerReachesIt)
{
    NetworkView* view = MakeView(client, NetworkViewID::SceneID(1));
    // The manager goes first, and the fixture's pointer is cleared so that it does not dangle.
    DestroySingleObject(client);
    client = nullptr;
    EXPECT_EQ(view->GetManager(), nullptr);
    // Neither call has a result to check: the test passes if they run without a manager.
    view->SetGroup(3);
    view->SendState(NetAddress{0, 0}, true);
    DestroySingleObject(view->GetGameObject());
}

TEST_F(NetworkViewTest, AClientDestroysOnlyItsOwnViewsAndEveryPeerHonoursOnlyTheOwner)
{
    Join();
    const NetworkViewID scene = NetworkViewID::SceneID(1), mine = NetworkViewID::AllocatedID(50);
    MakeView(server, scene);
    MakeView(client, scene);
    MakeView(server, mine);
    MakeView(client, mine);
    LogCapture log;
    // Player 0 is the server, so the client refuses on its own side.
    client->DestroyPlayerObjects(0);
    EXPECT_TRUE(log.Contains("A client can only destroy his own player objects, 0 is a remote player"));

    client->DestroyPlayerObjects(1);
    ASSERT_TRUE(Pump([&] { return server->FindView(mine) == nullptr; }));
    // Cleared so that the wait below can match only a message from the next step.
    log.Clear();
    EXPECT_NE(client->FindView(scene), nullptr); // scene views belong to the server

    // The client destroys its copy of the server's view; the server keeps the original.
    client->DestroyView(scene);
    // The request does reach the server, which checks the owner itself and does not rely on the
    // client's check.
    ASSERT_TRUE(Pump([&] { return log.Contains("which does not own it, was ignored"); }));
    EXPECT_NE(server->FindView(scene), nullptr);
}
TEST_F(NetworkViewTest, AStateThatCannotReachAPlayerIsReportedForEachSuchPlayerAndReachesTheRest)
{
    // Three players, the server's connections to two of them dropped without a word, so that their
    // records stay: the state goes to the one still connected, and each of the others is a failed send.
    Join();
    std::vector<NetworkManager*> others;
    for (int i = 0; i < 2; ++i)
    {
        // The fixture provides one client, so the two further ones are produced and reset by hand.
        others.push_back(static_cast<NetworkManager*>(
            Object::Produce(NetworkManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault)));
        others.back()->ResetToDefaults();
        ASSERT_EQ(others.back()->ConnectToSingleIP("127.0.0.1", server->GetLocalPort(), 0, ""), 0);
    }
    ASSERT_TRUE(Pump(
        [&]
        {
            // These managers are not the fixture's, so the predicate updates them on each poll to
            // let their connections complete.
            for (NetworkManager* other : others)
                other->NetworkUpdate();
            return server->GetPlayers().size() == 3;
        }));
    // Player 1 is the fixture's client from Join, and its connection is the one kept.
    for (const NetworkPlayerRecord& record : server->GetPlayers())
        if (record.address != server->GetPlayerAddress(1))
            server->GetPeer().CloseConnection(record.address, false);
    // The view is made after the drop, so its first tick owes an initial state to all three
    // records: two sends fail and one arrives.
    MakeView(server, NetworkViewID::SceneID(1));
    NetworkView* copy = MakeView(client, NetworkViewID::SceneID(1));
    LogCapture log;
    Tick();
    EXPECT_EQ(log.CountContaining("Failed to send initial update"), 2u);
    EXPECT_TRUE(Pump([&] { return copy->HasReceivedInitialState(); }));
}
} // namespace
