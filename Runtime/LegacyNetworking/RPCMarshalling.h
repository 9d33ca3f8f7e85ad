#pragma once
// Script remote procedure calls: the arguments of a call checked against the script method that the name
// finds and packed after the view id and mode (MarshalRPC), and an arriving call decoded and invoked on
// the first script of the view's game object whose method takes it (InvokeRPC). Only methods marked with
// the "RPC" attribute are called. Main thread only.
//
// Parameter stream: view id, mode (3 bits), for target 3 a relay flag (and, when set, the player index),
// then the arguments in declaration order; a last NetworkMessageInfo parameter is not sent but filled
// on arrival.
#include <cstdint>

#include "Platform/NetKit/NetAddress.h"
#include "Platform/NetKit/NetRpcFormat.h"
#include "Runtime/Mono/Serialization/Networking/NetworkViewID.h"

class BitStream;
class NetworkManager;
class NetworkView;
struct ScriptingArray;
namespace Norvo
{
class GameObject;
}

// False (after logging why) when no script has the method or an argument does not fit its declaration.
bool MarshalRPC(Norvo::GameObject& gameObject, const char* name, BitStream& stream, ScriptingArray* arguments);
// The stream stands at the first argument bit. timestamp: the kit's milliseconds. senderIndex: the player
// the call comes from, -1 for a call this peer runs for itself or one from no known player.
void InvokeRPC(Norvo::GameObject& gameObject, const char* name, BitStream& stream, int senderIndex,
               const NetworkViewID& viewID, uint64_t timestamp);
// Runs a script message that takes no arguments or a NetworkMessageInfo ("OnNetworkInstantiate") on every
// script of the game object that has it.
void SendNetworkMessage(Norvo::GameObject& gameObject, const char* name, int senderIndex, uint64_t timestamp);
// The kit's handler of every script call name.
void ReceiveRPC(const NetRpcCall& call);
// The scripting bridge's hook: a method marked "RPC" was found while a script class was read. Its name is
// registered with every network manager, and with every one made later.
void RegisterRPCName(const char* methodName);
void RegisterKnownRPCNames(NetworkManager& manager);
// Forgets the names (between tests).
void ClearKnownRPCNames();
