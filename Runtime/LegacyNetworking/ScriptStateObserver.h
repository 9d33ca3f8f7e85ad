#pragma once
// A network view observing a script: the script's "OnSerializeNetworkView" (BitStream, NetworkMessageInfo)
// packs or reads the state through a managed BitStream that holds the packer for the length of the call.
class BitstreamPacker;
class MonoBehaviour;
struct NetworkViewID;

// Runs the method when the script has an instance, its game object is active and the method exists;
// answers the packer's changed flag (false when nothing ran).
bool SerializeScriptState(MonoBehaviour& behaviour, BitstreamPacker& packer, const NetworkViewID& viewID,
                          double timestamp, int sender);
