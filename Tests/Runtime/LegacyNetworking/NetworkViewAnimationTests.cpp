// A network view observing an Animation component: the owner's states (enabled, weight, time, in state
// order) reach the copy on another peer, an update goes out only when a weight or time moved by 0.01 or
// a state was switched, the bits of the initial state and of an update, and a peer without the
// animation module's state provider packing nothing.
#include <gtest/gtest.h>

#include <cstring>

#include "NetworkManagerFixture.h"
#include "Platform/NetKit/BitStream.h"
#include "Platform/NetKit/NetMessageIds.h"
#include "Platform/NetKit/NetPacket.h"
#include "Platform/NetKit/NetPeer.h"
#include "Runtime/Animation/Clip/AnimationClip.h"
#include "Runtime/Animation/Component/Animation.h"
#include "Runtime/Animation/State/AnimationState.h"
#include "Runtime/LegacyNetworking/NetworkManager.h"
#include "Runtime/LegacyNetworking/NetworkMessageIds.h"
#include "Runtime/LegacyNetworking/NetworkView.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Managers/ModuleInterfaces.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Player/Components/GameObjectUtility.h"
#include "Tests/Support/LogCapture.h"

namespace
{
class NetworkViewAnimationTest : public NetworkManagerTest
{
  protected:
    // A game object with an Animation of the clips "walk" and "run" and a view of `manager` observing it.
    NetworkView* MakeAnimatedView(NetworkManager* manager, const NetworkViewID& id)
    {
        SetManagerPtrInContext(ManagerContext::kNetworkManager, manager);
        Norvo::GameObject* go = Norvo::CreateGameObject("Dancer", "Transform", "Animation", "NetworkView", nullptr);
        SetManagerPtrInContext(ManagerContext::kNetworkManager, server);
        Animation* animation = go->QueryComponent<Animation>();
        animation->SetClips({PPtr<AnimationClip>(&Clip("walk")), PPtr<AnimationClip>(&Clip("run"))});
        NetworkView* view = go->QueryComponent<NetworkView>();
        view->SetObserved(animation);
        view->SetViewID(id);
        return view;
    }
    AnimationClip& Clip(const char* name)
    {
        auto* clip = static_cast<AnimationClip*>(
            Object::Produce(AnimationClip::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        clip->AwakeFromLoad(kDefaultAwakeFromLoad);
        clip->SetName(name);
        AnimationCurve curve;
        curve.AddKey(Keyframe(0.0f, 0.0f));
        curve.AddKey(Keyframe(2.0f, 1.0f));
        clip->SetCurve("", ClassID::kTransform, MonoScriptReference(), "m_LocalPosition.x", &curve);
        return *clip;
    }
    static AnimationState& State(NetworkView* view, int index)
    {
        return *view->GetGameObject()->QueryComponent<Animation>()->GetStateAtIndex(index);
    }
    static void Set(AnimationState& state, bool enabled, float weight, float time)
    {
        state.SetEnabled(enabled);
        state.SetWeight(weight);
        state.SetTime(time);
    }
    // One send tick of the server alone.
    void ServerTick()
    {
        s_Time += 0.1;
        server->NetworkUpdate();
    }
    // The next state message with `messageId` that reaches the client's peer, taken off it before the
    // client's manager sees it; false when none comes within a second.
    bool NextStateMessage(int messageId, std::vector<uint8_t>& bytes)
    {
        const uint64_t until = NetPeer::GetTime() + 1000;
        while (NetPeer::GetTime() < until)
        {
            while (NetPacket* packet = client->GetPeer().ReceiveRaw())
            {
                const bool found =
                    packet->length > 9 && packet->data[0] == kNetTimestamp && packet->data[9] == messageId;
                if (found)
                    bytes.assign(packet->data, packet->data + packet->length);
                client->GetPeer().DeallocatePacket(packet);
                if (found)
                    return true;
            }
            NetPeer::Sleep(1);
        }
        return false;
    }
};

// Reads a state message back as the observer wrote it: the header, then the values one by one.
struct StateReader
{
    explicit StateReader(const std::vector<uint8_t>& bytes) : stream(bytes.data(), bytes.size()) {}
    bool Header(int messageId, const NetworkViewID& expected)
    {
        uint8_t marker = 0, id = 0;
        uint64_t time = 0;
        NetworkViewID viewID;
        return stream.ReadUInt8(marker) && marker == kNetTimestamp && stream.ReadUInt64(time) && stream.ReadUInt8(id) &&
               id == messageId && viewID.Read(stream) && viewID == expected;
    }
    bool Bit()
    {
        bool bit = false;
        EXPECT_TRUE(stream.ReadBit(bit));
        return bit;
    }
    float Float()
    {
        uint32_t bits = 0;
        EXPECT_TRUE(stream.ReadUInt32(bits));
        float value;
        std::memcpy(&value, &bits, 4);
        return value;
    }
    BitStream stream;
};

TEST_F(NetworkViewAnimationTest, TheOwnersStatesReachTheCopyAndOnlyAChangeOfAHundredthIsSent)
{
    Join();
    NetworkView* owner = MakeAnimatedView(server, NetworkViewID::SceneID(1));
    NetworkView* copy = MakeAnimatedView(client, NetworkViewID::SceneID(1));
    Set(State(owner, 0), true, 0.75f, 0.5f);
    Set(State(owner, 1), false, 0.25f, 1.5f);
    server->SetDebugLevel(2);
    LogCapture log;
    Tick();
    ASSERT_TRUE(Pump([&] { return copy->HasReceivedInitialState(); }));
    EXPECT_TRUE(State(copy, 0).IsEnabled());
    EXPECT_EQ(State(copy, 0).GetWeight(), 0.75f);
    EXPECT_EQ(State(copy, 0).GetTime(), 0.5);
    EXPECT_FALSE(State(copy, 1).IsEnabled());
    EXPECT_EQ(State(copy, 1).GetWeight(), 0.25f);
    EXPECT_EQ(State(copy, 1).GetTime(), 1.5);

    // Less than a hundredth: nothing goes out.
    State(owner, 1).SetWeight(0.255f);
    Tick();
    EXPECT_EQ(log.CountContaining("Sending generic state update, broadcast on"), 0u);

    State(owner, 1).SetEnabled(true);
    Tick();
    ASSERT_TRUE(Pump([&] { return State(copy, 1).IsEnabled(); }));
    EXPECT_EQ(log.CountContaining("Sending generic state update, broadcast on"), 1u);
    EXPECT_EQ(State(copy, 1).GetWeight(), 0.25f) << "the small drift is still unsent";

    State(owner, 0).SetTime(1.25f);
    State(owner, 1).SetWeight(0.5f);
    Tick();
    ASSERT_TRUE(Pump([&] { return State(copy, 1).GetWeight() == 0.5f; }));
    EXPECT_EQ(State(copy, 0).GetTime(), 1.25);
    EXPECT_EQ(State(copy, 0).GetWeight(), 0.75f);
    EXPECT_TRUE(State(copy, 0).IsEnabled());
}

TEST_F(NetworkViewAnimationTest, EachStateIsAnEnabledBitThenItsWeightAndTimeBehindChangeBits)
{
    Join();
    const NetworkViewID id = NetworkViewID::SceneID(1);
    NetworkView* owner = MakeAnimatedView(server, id);
    NetworkView* copy = MakeAnimatedView(client, id);
    Set(State(owner, 0), true, 0.75f, 0.5f);
    Set(State(owner, 1), false, 0.0f, 0.0f);

    // The initial state against nothing: a zero costs its change bit alone.
    ServerTick();
    std::vector<uint8_t> initial;
    ASSERT_TRUE(NextStateMessage(kNetworkInitialState, initial));
    StateReader first(initial);
    ASSERT_TRUE(first.Header(kNetworkInitialState, id));
    EXPECT_TRUE(first.Bit());
    EXPECT_TRUE(first.Bit());
    EXPECT_EQ(first.Float(), 0.75f);
    EXPECT_TRUE(first.Bit());
    EXPECT_EQ(first.Float(), 0.5f);
    EXPECT_FALSE(first.Bit()); // disabled
    EXPECT_FALSE(first.Bit()); // weight 0
    EXPECT_FALSE(first.Bit()); // time 0
    EXPECT_LT(first.stream.GetNumberOfUnreadBits(), 8u) << "nothing follows but the last byte's padding";

    // The copy applies it as its manager would.
    first.stream.SetReadOffset(8 + 64 + 8);
    NetworkViewID readID;
    ASSERT_TRUE(readID.Read(first.stream));
    copy->ReceiveState(first.stream, NetworkMessageInfo(), kNetworkInitialState);
    EXPECT_TRUE(State(copy, 0).IsEnabled());
    EXPECT_EQ(State(copy, 0).GetWeight(), 0.75f);

    // An update against the initial state: only the run's weight moved.
    State(owner, 1).SetWeight(0.5f);
    ServerTick();
    std::vector<uint8_t> update;
    ASSERT_TRUE(NextStateMessage(kNetworkStateUpdate, update));
    StateReader second(update);
    ASSERT_TRUE(second.Header(kNetworkStateUpdate, id));
    EXPECT_TRUE(second.Bit());  // walk enabled
    EXPECT_FALSE(second.Bit()); // its weight unchanged
    EXPECT_FALSE(second.Bit()); // its time unchanged
    EXPECT_FALSE(second.Bit()); // run disabled
    EXPECT_TRUE(second.Bit());
    EXPECT_EQ(second.Float(), 0.5f);
    EXPECT_FALSE(second.Bit());
    EXPECT_LT(second.stream.GetNumberOfUnreadBits(), 8u);

    second.stream.SetReadOffset(8 + 64 + 8);
    ASSERT_TRUE(readID.Read(second.stream));
    copy->ReceiveState(second.stream, NetworkMessageInfo(), kNetworkStateUpdate);
    EXPECT_EQ(State(copy, 1).GetWeight(), 0.5f);
    EXPECT_EQ(State(copy, 0).GetWeight(), 0.75f) << "an unchanged value keeps the last one received";
    EXPECT_EQ(State(copy, 0).GetTime(), 0.5);
}

TEST_F(NetworkViewAnimationTest, WithoutTheStateProviderNothingIsPackedAndNoUpdateGoesOut)
{
    Join();
    const NetworkViewID id = NetworkViewID::SceneID(1);
    NetworkView* owner = MakeAnimatedView(server, id);
    Set(State(owner, 0), true, 0.75f, 0.5f);
    IAnimationStateNetworkProvider* provider = GetIAnimationStateNetworkProvider();
    ASSERT_NE(provider, nullptr) << "the Animation class's start-up installs it";
    SetIAnimationStateNetworkProvider(nullptr);

    ServerTick();
    std::vector<uint8_t> initial;
    EXPECT_TRUE(NextStateMessage(kNetworkInitialState, initial)) << "the initial state goes out regardless";
    StateReader reader(initial);
    EXPECT_TRUE(reader.Header(kNetworkInitialState, id));
    EXPECT_LT(reader.stream.GetNumberOfUnreadBits(), 8u);

    State(owner, 0).SetWeight(1.0f);
    ServerTick();
    std::vector<uint8_t> update;
    EXPECT_FALSE(NextStateMessage(kNetworkStateUpdate, update));
    SetIAnimationStateNetworkProvider(provider);
}
} // namespace
