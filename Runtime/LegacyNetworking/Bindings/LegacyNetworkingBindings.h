#pragma once
// The legacy networking internal calls: those of NorvoEngine.Network and NetworkPlayer
// (NetworkBindings.cpp) and of NorvoEngine.MasterServer (MasterServerBindings.cpp). Registered once per
// process by the application's internal-call hook. A player crosses as its 32-bit index. Before the
// network manager or the master-server interface exists a call does nothing and answers the default
// (0, false, empty text, -1 for a player index).

void RegisterLegacyNetworkingBindings();

// The two halves, registered by RegisterLegacyNetworkingBindings.
void RegisterNetworkBindings();
void RegisterMasterServerBindings();
// NorvoEngine.NetworkView, NetworkViewID, NetworkMessageInfo and the view calls of Network.
void RegisterNetworkViewBindings();
void RegisterBitStreamBindings();
// NorvoEngine.Ping: a script's ICMP ping through the network manager's ping worker.
void RegisterPingBindings();
