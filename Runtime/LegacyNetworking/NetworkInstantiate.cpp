// Network instantiation: a listed prefab is cloned on every peer ("__RPCNetworkInstantiate"), its views
// given the same ids everywhere; the server relays and buffers the call for players who join later.
#include <vector>

#include "Platform/NetKit/BitStream.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Math/Quaternionf.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/LegacyNetworking/NetworkLog.h"
#include "Runtime/LegacyNetworking/NetworkManager.h"
#include "Runtime/LegacyNetworking/NetworkView.h"
#include "Runtime/LegacyNetworking/RPCMarshalling.h"
#include "Runtime/Mono/Serialization/Networking/BitstreamPacker.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/CloneObject.h"
#include "Runtime/Objects/Transform/TempRemapTable.h"
#include "Runtime/Objects/Transform/Transform.h"

namespace
{
const char* const kInstantiateRPC = "__RPCNetworkInstantiate";
const int kModeAllBuffered = 6;
// Stands in the component index byte for "the game object itself", which leaves 0 to 254 for real
// component indexes.
const unsigned char kWholeGameObject = 255;
// A view id takes 16 bits at least: a count that the rest of the message cannot hold is damage.
const uint32_t kShortestViewIDBits = 16;

// Counts the views of the hierarchy (ids null), or gives them the ids in order, depth first: the game
// object's components in list order, then each child. `count` ends -1 when there were more views than ids.
void AssignViewIDs(Transform& transform, const NetworkViewID* ids, int& count, int& next)
{
    // Counting on the sender and assigning on each peer use this same walk, and that is what makes
    // ids[n] land on the same view everywhere. Any change to the order of the walk must be the
    // same on all peers.
    Norvo::GameObject* gameObject = transform.GetGameObject();
    for (int i = 0; gameObject && i < gameObject->GetComponentCount(); ++i)
    {
        if (!Object::IsDerivedFromClassID(gameObject->GetComponentClassIDAtIndex(i), ClassID::kNetworkView))
            continue;
        if (!ids)
        {
            ++count;
            continue;
        }
        // While assigning, `count` is the number of ids left. With 2 ids and 3 views, the third
        // view finds 0 left and turns it into -1.
        if (count <= 0)
        {
            count = -1;
            return;
        }
        static_cast<NetworkView*>(gameObject->GetComponentPtrAtIndex(i))->SetViewID(ids[next++]);
        --count;
    }
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
        if (Transform* child = transform.GetChild(i))
        {
            AssignViewIDs(*child, ids, count, next);
            // Carries the -1 up through all levels, so that no later sibling is visited once the
            // ids have run out.
            if (count < 0)
                return;
        }
}

// Parents get the message before their children, and each game object of the hierarchy gets its
// own.
void SendOnNetworkInstantiate(Transform& transform, int senderIndex, uint64_t timestamp)
{
    if (Norvo::GameObject* gameObject = transform.GetGameObject())
        SendNetworkMessage(*gameObject, "OnNetworkInstantiate", senderIndex, timestamp);
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
        if (Transform* child = transform.GetChild(i))
            SendOnNetworkInstantiate(*child, senderIndex, timestamp);
}

struct InstantiationHeader
{
    int32_t group = 0;
    NetworkAssetGUID guid;
    char componentIndex = 0;
    Vector3f position;
    Quaternionf rotation;
    std::vector<NetworkViewID> ids;
};

// Both directions of the parameters; false when a read ran out or the id count cannot be right.
bool PackHeader(BitstreamPacker& packer, InstantiationHeader& header)
{
    // The group has to stay first in the message: ReceiveInstantiate reads it alone, ahead of the
    // header, to decide whether the call is wanted at all.
    packer.PackInt(header.group);
    for (uint32_t& word : header.guid.data)
    {
        // The packer works on signed integers, so each word goes through one and back with its
        // bits unchanged. When writing, the word simply gets its own value again.
        int32_t value = static_cast<int32_t>(word);
        packer.PackInt(value);
        word = static_cast<uint32_t>(value);
    }
    packer.PackChar(header.componentIndex);
    packer.PackVector3(header.position, -1.0f);
    packer.PackQuaternion(header.rotation, -1.0f);
    // When writing, this is the real number of ids. When reading, the list is still empty and
    // PackInt replaces the 0 with the number from the message.
    int32_t count = static_cast<int32_t>(header.ids.size());
    packer.PackInt(count);
    if (packer.IsReading())
    {
        // Tested before the resize, so that a damaged count cannot demand a huge allocation: 64
        // unread bits allow at most 4 ids. The product is taken in 64 bits because a count of 2^28
        // times 16 would wrap to 0 in 32.
        if (!packer.IsOk() || count < 0 ||
            uint64_t(count) * kShortestViewIDBits > packer.GetStream()->GetNumberOfUnreadBits())
            return false;
        header.ids.resize(static_cast<size_t>(count));
    }
    for (NetworkViewID& id : header.ids)
        packer.PackViewID(id);
    return packer.IsOk();
}

// Reads the same bytes several times, each time through a stream of its own: the group alone, on a
// server the whole header for the ownership check, then the instantiation, and last the relay. No
// reader depends on how far another one got.
void ReceiveInstantiate(const NetRpcCall& call)
{
    NetworkManager* manager = GetNetworkManagerOfPeer(call.recipient);
    if (!manager)
        return;
    const uint32_t bytes = (call.numberOfBitsOfData + 7) / 8;
    BitStream stream(call.input, bytes);
    uint32_t group = 0;
    if (!stream.ReadUInt32(group))
        return;
    if (!manager->IsReceivingEnabled(call.sender, static_cast<int>(group)))
    {
        NetworkInfo(*manager, "Network.Instantiate was ignored since the group of the network view is disabled.");
        return;
    }
    if (manager->IsServer())
    {
        // A client names only ids of its own batches: anything else would take over other players' views.
        BitStream check(call.input, bytes);
        BitstreamPacker packer(&check, true);
        InstantiationHeader header;
        const int sender = manager->FindPlayerIndex(call.sender);
        // Starts from the result of the unpacking, so a damaged header is refused like one with
        // foreign ids. A header without ids passes, as a prefab need not contain views.
        bool own = PackHeader(packer, header);
        for (const NetworkViewID& id : header.ids)
            own = own && id.m_Type == NetworkViewID::kAllocatedID && manager->GetViewOwner(id) == sender;
        if (!own)
        {
            NetworkError(*manager, Format("Network.Instantiate from %s names view ids that are not its own; it was "
                                          "ignored",
                                          call.sender.ToString().c_str()));
            return;
        }
    }
    // 0 stands for a call that carried no timestamp.
    const uint64_t timestamp = call.hasTimestamp ? call.remoteTimestamp : 0;
    BitStream parameters(call.input, bytes);
    // A failed instantiation goes no further: relayed or buffered it would only fail again everywhere.
    if (!manager->InstantiateFromStream(parameters, manager->SenderIndexOf(call), timestamp))
        return;
    // The input is passed on as it came, not packed again, so every peer reads the very ids the
    // sender chose.
    manager->RelayRPC(kInstantiateRPC, kModeAllBuffered, NetworkViewID::GetUnassigned(), static_cast<int>(group),
                      timestamp, call.sender, BitStream(call.input, bytes));
}
} // namespace

void NetworkManager::RegisterInstantiateRPC()
{
    RegisterRPC(kInstantiateRPC, &ReceiveInstantiate);
}

// Packs the request once, sends it, and then builds the local copy by reading the same bytes
// through InstantiateFromStream, so the caller's copy is made exactly as the remote ones are. Null
// means that nothing was cloned here. Given a component, it returns the clone's component rather
// than its game object.
Object* NetworkManager::Instantiate(Object& prefab, const Vector3f& position, const Quaternionf& rotation, int group)
{
    if (m_PeerType == kNetworkDisconnected)
    {
        ReportLogMessage("Failed Network.Instantiate because we are not connected.", 0, "", 0, kLogModeError);
        return nullptr;
    }
    Norvo::GameObject* gameObject = nullptr;
    const bool whole = prefab.GetClassID() == Norvo::GameObject::kClassID;
    // The prefab list knows game objects only, so a component is looked up through the one it sits
    // on, and its index tells the receivers which component was meant.
    if (whole)
        gameObject = static_cast<Norvo::GameObject*>(&prefab);
    else if (Object::IsDerivedFromClassID(prefab.GetClassID(), ClassID::kComponent))
        gameObject = static_cast<Norvo::Component&>(prefab).GetGameObject();
    if (!gameObject)
    {
        ReportLogMessage(Format("The prefab '%s' reference must be a component or game object.", prefab.GetName()), 0,
                         "", 0, kLogModeError);
        return nullptr;
    }
    const NetworkAssetGUID* guid = m_Prefabs.FindGUID(gameObject->GetInstanceID());
    if (!guid)
    {
        ReportLogMessage(Format("The object %s must be a prefab in the project view.", gameObject->GetName()), 0, "", 0,
                         kLogModeError);
        return nullptr;
    }
    InstantiationHeader header;
    header.group = group;
    header.guid = *guid;
    header.componentIndex = static_cast<char>(
        whole ? kWholeGameObject : gameObject->GetComponentIndex(static_cast<Norvo::Component*>(&prefab)));
    header.position = position;
    header.rotation = rotation;
    int count = 0, next = 0;
    // First walk, without ids: it only counts the views, children included. One id is then
    // allocated for each, so a prefab with a view on its root and on two children takes 3.
    if (Transform* transform = static_cast<Transform*>(gameObject->GetTransform()))
        AssignViewIDs(*transform, nullptr, count, next);
    for (int i = 0; i < count; ++i)
        header.ids.push_back(AllocateViewID());

    BitStream stream;
    BitstreamPacker packer(&stream, false);
    PackHeader(packer, header);
    // Sent before anything is cloned, so a refused send leaves no object that exists on this peer
    // alone.
    if (!SendRPC(kInstantiateRPC, kModeAllBuffered, stream,
                 header.ids.empty() ? NetworkViewID::GetUnassigned() : header.ids.front(), group))
        return nullptr;
    // Back to the beginning, because the local instantiation has to read the message from its
    // first bit.
    stream.SetReadOffset(0);
    return InstantiateFromStream(stream, FindPlayerIndex(GetLocalAddress()), GetTimestamp());
}

// Common end of the local and the remote path. A damaged message, an unlisted asset, a prefab that
// is gone or a bad component index gives null before anything is cloned. A wrong number of ids is
// only reported, and the clone is still returned.
Object* NetworkManager::InstantiateFromStream(BitStream& stream, int senderIndex, uint64_t timestamp)
{
    BitstreamPacker packer(&stream, true);
    InstantiationHeader header;
    if (!PackHeader(packer, header))
    {
        NetworkError(*this, Format("Received a damaged Network.Instantiate from %s", SenderText().c_str()));
        return nullptr;
    }
    const auto entry = m_Prefabs.GetAssetToPrefab().find(header.guid);
    if (entry == m_Prefabs.GetAssetToPrefab().end())
    {
        ReportPeerLogMessage(
            "Network.Instantiate on the receiving client failed because the asset couldn't be found in the "
            "project",
            kLogModeError);
        return nullptr;
    }
    Norvo::GameObject* prefab = entry->second.Get();
    if (!prefab)
    {
        ReportPeerLogMessage("Network.Instantiate sent component but found asset is not a prefab.", kLogModeError);
        return nullptr;
    }
    Object* source = prefab;
    // Back to unsigned before comparing: where char is signed, the 255 for the whole game object
    // would otherwise read as -1 and never match.
    const unsigned char index = static_cast<unsigned char>(header.componentIndex);
    if (index != kWholeGameObject)
    {
        // The index comes from the message and the local prefab may have fewer components: with 3
        // of them, 0 to 2 pass.
        if (index >= prefab->GetComponentCount())
        {
            ReportPeerLogMessage("Network.Instantiate component index is out of bounds.", kLogModeError);
            return nullptr;
        }
        source = prefab->GetComponentPtrAtIndex(index);
    }
    // Collects what the cloning creates, so that AwakeClonedObjects can wake all of it in one go
    // once the hierarchy is complete.
    TempRemapTable cloned;
    Object* clone = InstantiateObjectWithoutAwake(*source, header.position, header.rotation, cloned);
    if (!clone)
        return nullptr;
    Norvo::GameObject* cloneObject = clone->GetClassID() == Norvo::GameObject::kClassID
                                         ? static_cast<Norvo::GameObject*>(clone)
                                         : static_cast<Norvo::Component*>(clone)->GetGameObject();
    Transform* transform = cloneObject ? static_cast<Transform*>(cloneObject->GetTransform()) : nullptr;
    int count = static_cast<int>(header.ids.size()), next = 0;
    AwakeClonedObjects(cloned);
    if (transform)
        AssignViewIDs(*transform, header.ids.data(), count, next);
    // Exactly 0 means that every id found its view. 3 ids for 2 views end at 1, and 2 ids for 3
    // views at -1. No ids for a prefab that has views ends away from 0 as well.
    if (count != 0)
        ReportPeerLogMessage("Network.Instantiate received non-matching number of view id's as contained in prefab",
                             kLogModeError);
    // Comes last, so that handlers of OnNetworkInstantiate find the views with their network ids
    // already set.
    if (transform)
        SendOnNetworkInstantiate(*transform, senderIndex, timestamp);
    return clone;
}
