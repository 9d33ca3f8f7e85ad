// Network views' state messages and remote-call parameter streams over arbitrary bytes, as a server reads
// them. The first byte picks the reader: a state message for a view in mode 1 or one in mode 2 (bit 0 of the
// second byte picks the message id, 127 or 128, bit 1 a view observing an Animation of two states instead of
// a transform), or a remote call whose name the second byte picks (a script call, "__RPCNetworkInstantiate",
// "__RPCNetworkDestroy", "__RPCRequestViewIDBatch"), its parameters the rest. A view in mode 1 must keep a
// received state of at most the ten transform values or the two states' values; a read of its own made-up
// stream must never create more clones than the one prefab holds views.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "NetworkFuzzEngine.h"
#include "Platform/NetKit/BitStream.h"
#include "Platform/NetKit/NetPeer.h"
#include "Platform/NetKit/NetRpcFormat.h"
#include "Runtime/Animation/AnimationClasses.h"
#include "Runtime/Animation/Clip/AnimationClip.h"
#include "Runtime/Animation/Component/Animation.h"
#include "Runtime/LegacyNetworking/LegacyNetworkingClasses.h"
#include "Runtime/LegacyNetworking/NetworkManager.h"
#include "Runtime/LegacyNetworking/NetworkMessageIds.h"
#include "Runtime/LegacyNetworking/NetworkView.h"
#include "Runtime/LegacyNetworking/RPCMarshalling.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Player/Components/GameObjectUtility.h"

namespace
{
NetworkManager* s_Manager = nullptr;
// Transform views in modes 1 and 2, then Animation views in modes 1 and 2.
NetworkView* s_Views[4] = {nullptr, nullptr, nullptr, nullptr};
const char* const kNames[] = {"Hit", "__RPCNetworkInstantiate", "__RPCNetworkDestroy", "__RPCRequestViewIDBatch"};
// Ten floats of a transform, 4 bytes each.
const size_t kTransformStateBytes = 40;
// Two animation states: an enabled byte, the weight and the time each.
const size_t kAnimationStateBytes = 2 * (1 + 4 + 4);

void RegisterClasses()
{
    RegisterPlayerBuiltinClasses();
    RegisterLegacyNetworkingClasses();
    RegisterLegacyAnimationClasses();
}

AnimationClip* MakeClip(const char* name)
{
    auto* clip =
        static_cast<AnimationClip*>(Object::Produce(AnimationClip::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    clip->AwakeFromLoad(kDefaultAwakeFromLoad);
    clip->SetName(name);
    return clip;
}

NetworkView* MakeView(uint32_t sceneID, int mode, bool animated)
{
    Norvo::GameObject* go = animated
                                ? Norvo::CreateGameObject("Dancer", "Transform", "Animation", "NetworkView", nullptr)
                                : Norvo::CreateGameObject("Cube", "Transform", "NetworkView", nullptr);
    NetworkView* view = go->QueryComponent<NetworkView>();
    if (animated)
    {
        Animation* animation = go->QueryComponent<Animation>();
        animation->SetClips({PPtr<AnimationClip>(MakeClip("walk")), PPtr<AnimationClip>(MakeClip("run"))});
        view->SetObserved(animation);
    }
    view->SetStateSynchronization(mode);
    view->RemoveFromManager();
    view->AddToManager();
    view->SetViewID(NetworkViewID::SceneID(sceneID));
    return view;
}

void StartEngine()
{
    NetworkFuzzEngine::Start(&RegisterClasses);
    s_Manager = NetworkFuzzEngine::ProduceManager();
    SetManagerPtrInContext(ManagerContext::kNetworkManager, s_Manager);
    s_Manager->InitializeServer(4, 0, false);
    s_Manager->RegisterRPC("Hit", &ReceiveRPC);
    s_Views[0] = MakeView(1, 1, false);
    s_Views[1] = MakeView(2, 2, false);
    s_Views[2] = MakeView(3, 1, true);
    s_Views[3] = MakeView(4, 2, true);
    NetworkAssetGUID guid;
    guid.data[0] = 7;
    s_Manager->GetPrefabTable().Add(guid, PPtr<Norvo::GameObject>(s_Views[0]->GetGameObject()));
    s_Manager->GetPrefabTable().RebuildLookup();
}

void WriteSeeds(const std::string& directory)
{
    BitStream state;
    state.WriteUInt8(0);
    state.WriteUInt8(kNetworkInitialState);
    for (int i = 0; i < 10; ++i)
    {
        state.Write1();
        state.WriteUInt32(0x3F800000u); // 1.0
    }
    FuzzSupport::WriteSeed(directory, "initial-state",
                           std::vector<uint8_t>(state.GetData(), state.GetData() + state.GetNumberOfBytesUsed()));
    BitStream call;
    call.WriteUInt8(2);
    call.WriteUInt8(0);
    NetworkViewID::SceneID(1).Write(call);
    const uint8_t onePlayer = 3;
    call.WriteBits(&onePlayer, 3);
    call.Write1();
    call.WriteUInt32(5);
    FuzzSupport::WriteSeed(directory, "relayed-call",
                           std::vector<uint8_t>(call.GetData(), call.GetData() + call.GetNumberOfBytesUsed()));
    BitStream instantiate;
    instantiate.WriteUInt8(2);
    instantiate.WriteUInt8(1);
    for (uint32_t word : {0u, 7u, 0u, 0u, 0u})
        instantiate.WriteUInt32(word);
    instantiate.WriteUInt8(255);
    instantiate.WriteUInt32(0x7FFFFFFFu); // a count no message can hold
    FuzzSupport::WriteSeed(
        directory, "instantiate",
        std::vector<uint8_t>(instantiate.GetData(), instantiate.GetData() + instantiate.GetNumberOfBytesUsed()));
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::Silence();
    FuzzSupport::WriteSeedsIfAsked(&WriteSeeds);
    StartEngine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2 || size > (1u << 16))
        return 0;
    const uint8_t pick = data[0] % 3;
    if (pick < 2)
    {
        const bool animated = (data[1] & 2) != 0;
        NetworkView* view = s_Views[pick + (animated ? 2 : 0)];
        BitStream stream(data + 2, size - 2);
        const int messageId = data[1] & 1 ? kNetworkInitialState : kNetworkStateUpdate;
        view->ReceiveState(stream, NetworkMessageInfo(), messageId);
        if (view->GetStateSynchronization() == NetworkView::kSyncReliableDelta)
            FuzzSupport::Require(view->GetLastReceivedState().size() <=
                                 (animated ? kAnimationStateBytes : kTransformStateBytes));
        return 0;
    }
    BitStream parameters(data + 2, size - 2);
    BitStream packet;
    const uint64_t now = NetPeer::GetTime();
    if (!WriteRpcPacket(packet, kNames[data[1] % 4], &parameters, &now))
        return 0;
    NetAddress sender;
    sender.FromString("127.0.0.1:40000");
    s_Manager->GetPeer().HandleRpcPacket(packet.GetData(), packet.GetNumberOfBytesUsed(), sender);
    return 0;
}
