// The internal calls of NorvoEngine.Network (starting, connecting, players and groups, the settings of
// the facilitator, tester and proxy, the connection tests) and NorvoEngine.NetworkPlayer (a player's
// addresses), each forwarded to the network manager.
#include <cstdlib>
#include <string>
#include <vector>

#include "Platform/NetKit/NetAddress.h"
#include "Platform/NetKit/NetPeer.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Bindings/ScriptingArrayAccess.h"
#include "Runtime/LegacyNetworking/Bindings/LegacyNetworkingBindings.h"
#include "Runtime/LegacyNetworking/LocalAddresses.h"
#include "Runtime/LegacyNetworking/NetworkManager.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/Embedding/WellKnownScriptingClasses.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"

namespace
{
// A null string becomes empty text, so a password left out and an empty password reach the manager
// alike.
std::string Text(ScriptingString* text)
{
    return text ? Scripting::ManagedStringToStdString(text) : std::string();
}

// Passes a zero-terminated pointer, so the managed text ends at the first zero character.
ScriptingString* Managed(const std::string& text)
{
    return Scripting::StringToManaged(text.c_str());
}

// The port half of an endpoint setter: out of range is refused, the address stays.
bool IsPort(int port)
{
    return port >= 0 && port <= 0xFFFF;
}

// Dotted text with or without a port; host names resolve first. False when it does not.
bool ParseAddress(ScriptingString* text, NetAddress& address)
{
    std::string value = Text(text);
    // Only the part before the first colon goes to the resolver. substr(colon) keeps the colon, so
    // "host:5000" looks up "host" and then parses the dotted result followed by ":5000".
    const size_t colon = value.find(':');
    const std::string host = colon == std::string::npos ? value : value.substr(0, colon);
    // An empty result means that the name did not resolve. `address` has not been touched at that
    // point, so the caller still holds the old endpoint.
    const std::string dotted = ResolveHostName(host.c_str());
    if (dotted.empty())
        return false;
    return address.FromString(colon == std::string::npos ? dotted : dotted + value.substr(colon));
}

// Network: start and connect
int Network_InitializeServer(int connections, int listenPort, MonoBoolean useNat)
{
    // With no manager the script gets an error code, not a value it could take for a started
    // server.
    NetworkManager* network = GetNetworkManager();
    return network ? network->InitializeServer(connections, listenPort, useNat != 0)
                   : kNetworkCreateSocketOrThreadFailure;
}

int Network_Internal_InitializeServerDeprecated(int connections, int listenPort)
{
    // The older form has no NAT argument and runs the same path with NAT switched off.
    return Network_InitializeServer(connections, listenPort, false);
}

int Network_Internal_ConnectToSingleIP(ScriptingString* ip, int remotePort, int localPort, ScriptingString* password)
{
    NetworkManager* network = GetNetworkManager();
    // Both strings are converted only when there is a manager; otherwise the socket failure code
    // is answered, as for the other ways to connect.
    return network ? network->ConnectToSingleIP(Text(ip), remotePort, localPort, Text(password))
                   : kNetworkCreateSocketOrThreadFailure;
}

int Network_Internal_ConnectToIPs(ScriptingArray* ips, int remotePort, int localPort, ScriptingString* password)
{
    NetworkManager* network = GetNetworkManager();
    // Leaves before the array is walked, so nothing is converted for a call that cannot succeed.
    if (!network)
        return kNetworkCreateSocketOrThreadFailure;
    std::vector<std::string> addresses;
    // A null element becomes an empty string instead of being dropped, so the list keeps the
    // array's length and order.
    for (int i = 0; i < ScriptingArrayLength(ips); ++i)
        addresses.push_back(Text(reinterpret_cast<ScriptingString*>(Scripting::GetArrayObjectElement(ips, i))));
    return network->ConnectToIPs(addresses, remotePort, localPort, Text(password));
}

int Network_Internal_ConnectToGuid(ScriptingString* guid, ScriptingString* password)
{
    NetworkManager* network = GetNetworkManager();
    if (!network)
        return kNetworkCreateSocketOrThreadFailure;
    NetGuid target;
    // The GUID travels as decimal text. strtoull stops at the first character that is not a digit,
    // so "12ab" gives 12, and text without a leading number gives 0, which is passed on like any
    // other target.
    target.g = std::strtoull(Text(guid).c_str(), nullptr, 10);
    return network->ConnectToGuid(target, 0, Text(password));
}

void Network_InitializeSecurity()
{
    if (NetworkManager* network = GetNetworkManager())
        network->InitializeSecurity();
}

void Network_Disconnect(int timeout)
{
    if (NetworkManager* network = GetNetworkManager())
        network->Disconnect(timeout, true);
}

void Network_CloseConnection(int player, MonoBoolean sendNotification)
{
    // The player is named by index, as in the other calls here; the managed flag becomes a plain
    // bool on the way.
    if (NetworkManager* network = GetNetworkManager())
        network->CloseConnection(player, sendNotification != 0);
}

// Network: players and groups
ScriptingArray* Network_get_connections()
{
    // The indices are copied first so that their number is known when the managed array is
    // created. With no manager the vector stays empty and the script gets an empty array, not
    // null.
    std::vector<int> players;
    if (NetworkManager* network = GetNetworkManager())
        network->CopyPlayerIndices(players);
    ScriptingClass* playerClass = GetMonoManager().GetWellKnown().NetworkPlayer;
    // A managed NetworkPlayer is written as one bare int32_t. Giving the managed struct another
    // field would break this layout, since the elements are filled directly.
    return NewScriptingArray<int32_t>(playerClass, players.size(),
                                      [&](int32_t* out)
                                      {
                                          for (size_t i = 0; i < players.size(); ++i)
                                              out[i] = players[i];
                                      });
}

// -1 stands for no player. The same function is also registered as
// NetworkPlayer::Internal_GetPlayerIndex at the end of the table, so a change here reaches both.
int Network_Internal_GetPlayer()
{
    NetworkManager* network = GetNetworkManager();
    return network ? network->GetPlayerIndex() : -1;
}

// Without a manager both this and Network_get_isServer answer false, so a false here does not
// imply a server.
MonoBoolean Network_get_isClient()
{
    NetworkManager* network = GetNetworkManager();
    return network && network->IsClient();
}

MonoBoolean Network_get_isServer()
{
    NetworkManager* network = GetNetworkManager();
    return network && network->IsServer();
}

int Network_get_peerType()
{
    NetworkManager* network = GetNetworkManager();
    // A missing manager reads as the disconnected state, so scripts need no separate case for it.
    return network ? network->GetPeerType() : kNetworkDisconnected;
}

void Network_SetLevelPrefix(int prefix)
{
    if (NetworkManager* network = GetNetworkManager())
        network->SetLevelPrefix(prefix);
}

// Like the average below, answers -1 without a manager, which keeps that case apart from a ping of
// 0.
int Network_GetLastPing(int player)
{
    NetworkManager* network = GetNetworkManager();
    return network ? network->GetLastPing(player) : -1;
}

int Network_GetAveragePing(int player)
{
    NetworkManager* network = GetNetworkManager();
    return network ? network->GetAveragePing(player) : -1;
}

// Receiving is switched per player and group in this one call; sending is split into a call for a
// group alone and a call for a group and one player.
void Network_SetReceivingEnabled(int player, int group, MonoBoolean enabled)
{
    if (NetworkManager* network = GetNetworkManager())
        network->SetReceivingEnabled(player, group, enabled != 0);
}

// Takes no player, unlike Network_Internal_SetSendingSpecific, which narrows the same switch to
// one of them.
void Network_Internal_SetSendingGlobal(int group, MonoBoolean enabled)
{
    if (NetworkManager* network = GetNetworkManager())
        network->SetSendingGlobal(group, enabled != 0);
}

void Network_Internal_SetSendingSpecific(int player, int group, MonoBoolean enabled)
{
    if (NetworkManager* network = GetNetworkManager())
        network->SetSendingSpecific(player, group, enabled != 0);
}

// Hands the result out through a pointer and needs no manager, since the clock belongs to the peer
// library. A count of 1500 gives 1.5: the cast comes before the division, so the fraction
// survives.
void Network_Internal_GetTime(double* time)
{
    *time = static_cast<double>(NetPeer::GetTime()) / 1000.0;
}

// Answered by a free function without asking the manager, so it works before one exists.
MonoBoolean Network_HavePublicAddress()
{
    return HavePublicAddress();
}

// Differs from Network_TestConnectionNAT only in the first argument, false here and true there.
// Both answer -2 when there is no manager to run the test.
int Network_TestConnection(MonoBoolean forceTest)
{
    NetworkManager* network = GetNetworkManager();
    return network ? network->TestConnection(false, forceTest != 0) : -2;
}

int Network_TestConnectionNAT(MonoBoolean forceTest)
{
    NetworkManager* network = GetNetworkManager();
    return network ? network->TestConnection(true, forceTest != 0) : -2;
}

// Network: settings
ScriptingString* Network_get_incomingPassword()
{
    NetworkManager* network = GetNetworkManager();
    // The conditional yields a std::string that lives until Managed returns, so the pointer taken
    // inside stays valid for the conversion.
    return Managed(network ? network->GetIncomingPassword() : std::string());
}

// A null from the script is passed on as an empty password.
void Network_set_incomingPassword(ScriptingString* password)
{
    if (NetworkManager* network = GetNetworkManager())
        network->SetIncomingPassword(Text(password));
}

// 0 is also the answer without a manager, so it does not prove that the level was set to 0.
int Network_get_logLevel()
{
    NetworkManager* network = GetNetworkManager();
    return network ? network->GetDebugLevel() : 0;
}

void Network_set_logLevel(int level)
{
    if (NetworkManager* network = GetNetworkManager())
        network->SetDebugLevel(level);
}

float Network_get_sendRate()
{
    NetworkManager* network = GetNetworkManager();
    return network ? network->GetSendRate() : 0.0f;
}

void Network_set_sendRate(float rate)
{
    if (NetworkManager* network = GetNetworkManager())
        network->SetSendRate(rate);
}

// False means either a stopped queue or no manager at all.
MonoBoolean Network_get_isMessageQueueRunning()
{
    NetworkManager* network = GetNetworkManager();
    return network && network->IsMessageQueueRunning();
}

void Network_set_isMessageQueueRunning(MonoBoolean running)
{
    if (NetworkManager* network = GetNetworkManager())
        network->SetMessageQueueRunning(running != 0);
}

int Network_get_minimumAllocatableViewIDs()
{
    NetworkManager* network = GetNetworkManager();
    return network ? network->GetMinimumAllocatableViewIDs() : 0;
}

void Network_set_minimumAllocatableViewIDs(int minimum)
{
    // Without a manager the value is dropped, not kept for later; a script that sets it too early
    // has to set it again. The same holds for the other setters here.
    if (NetworkManager* network = GetNetworkManager())
        network->SetMinimumAllocatableViewIDs(minimum);
}

// Reads a setting of the manager; the number of players actually connected comes from the length
// of Network_get_connections.
int Network_get_maxConnections()
{
    NetworkManager* network = GetNetworkManager();
    return network ? network->GetMaxConnections() : 0;
}

void Network_set_maxConnections(int connections)
{
    if (NetworkManager* network = GetNetworkManager())
        network->SetMaxConnections(connections);
}

MonoBoolean Network_get_useNat()
{
    NetworkManager* network = GetNetworkManager();
    return network && network->GetUseNat();
}

// Network_InitializeServer passes its own NAT flag as an argument and does not consult this
// setting on the way.
void Network_set_useNat(MonoBoolean on)
{
    if (NetworkManager* network = GetNetworkManager())
        network->SetUseNat(on != 0);
}

// The three service endpoints, each set by address text or port. The facilitator's getter resolves the
// default host first; the tester's and the proxy's do not.
struct Endpoint
{
    // Plain function pointers: the lambdas below capture nothing, which is what lets them convert.
    // The getter returns a value, so a change to it takes effect only when it is handed back
    // through `set`.
    NetAddress (*get)(NetworkManager& network);
    void (*set)(NetworkManager& network, const NetAddress& address);
};
// Since SetEndpointIP and SetEndpointPort read before they write, changing just the port or the
// address here also goes through the getter and its host lookup.
const Endpoint kFacilitator = {[](NetworkManager& n) { return n.GetFacilitatorAddress(); },
                               [](NetworkManager& n, const NetAddress& a) { n.SetFacilitatorAddress(a); }};
const Endpoint kTester = {[](NetworkManager& n) { return n.GetConnTesterAddress(); },
                          [](NetworkManager& n, const NetAddress& a) { n.SetConnTesterAddress(a); }};
const Endpoint kProxy = {[](NetworkManager& n) { return n.GetProxyAddress(); },
                         [](NetworkManager& n, const NetAddress& a) { n.SetProxyAddress(a); }};

// Shared by the three IP getters; empty text means that there is no manager.
ScriptingString* EndpointIP(const Endpoint& endpoint)
{
    NetworkManager* network = GetNetworkManager();
    return Managed(network ? endpoint.get(*network).ToString(false) : std::string());
}

void SetEndpointIP(const Endpoint& endpoint, ScriptingString* ip)
{
    NetworkManager* network = GetNetworkManager();
    if (!network)
        return;
    // Parsing works on a copy that starts as the current endpoint, and it is stored only on
    // success. A name that does not resolve therefore leaves the endpoint alone, and the script
    // gets no error.
    NetAddress address = endpoint.get(*network);
    if (ParseAddress(ip, address))
        endpoint.set(*network, address);
}

// Answers 0 without a manager, a value SetEndpointPort also accepts as a port.
int EndpointPort(const Endpoint& endpoint)
{
    NetworkManager* network = GetNetworkManager();
    return network ? endpoint.get(*network).port : 0;
}

void SetEndpointPort(const Endpoint& endpoint, int port)
{
    NetworkManager* network = GetNetworkManager();
    // Tested before the cast below, which would turn 65536 into 0. A negative or too large port is
    // ignored without an exception.
    if (!network || !IsPort(port))
        return;
    // Starts from the whole current endpoint so that the IP survives a change of port.
    NetAddress address = endpoint.get(*network);
    address.port = static_cast<uint16_t>(port);
    endpoint.set(*network, address);
}

// From here on each call only picks an endpoint for the shared helpers. The functions exist one by
// one because the registration table needs a named function for every managed accessor.
ScriptingString* Network_get_natFacilitatorIP()
{
    return EndpointIP(kFacilitator);
}
void Network_set_natFacilitatorIP(ScriptingString* ip)
{
    SetEndpointIP(kFacilitator, ip);
}
int Network_get_natFacilitatorPort()
{
    return EndpointPort(kFacilitator);
}
void Network_set_natFacilitatorPort(int port)
{
    SetEndpointPort(kFacilitator, port);
}
ScriptingString* Network_get_connectionTesterIP()
{
    return EndpointIP(kTester);
}
void Network_set_connectionTesterIP(ScriptingString* ip)
{
    SetEndpointIP(kTester, ip);
}
int Network_get_connectionTesterPort()
{
    return EndpointPort(kTester);
}
void Network_set_connectionTesterPort(int port)
{
    SetEndpointPort(kTester, port);
}
// Covers only where the proxy is; whether it is used and its password are set by separate calls
// below, in no order enforced here.
ScriptingString* Network_get_proxyIP()
{
    return EndpointIP(kProxy);
}
void Network_set_proxyIP(ScriptingString* ip)
{
    SetEndpointIP(kProxy, ip);
}
int Network_get_proxyPort()
{
    return EndpointPort(kProxy);
}
void Network_set_proxyPort(int port)
{
    SetEndpointPort(kProxy, port);
}

// False without a manager, the same answer as for a proxy that is switched off.
MonoBoolean Network_get_useProxy()
{
    NetworkManager* network = GetNetworkManager();
    return network && network->GetUseProxy();
}

void Network_set_useProxy(MonoBoolean on)
{
    if (NetworkManager* network = GetNetworkManager())
        network->SetUseProxy(on != 0);
}

// The password is returned to the script as plain text, or as an empty string without a manager.
ScriptingString* Network_get_proxyPassword()
{
    NetworkManager* network = GetNetworkManager();
    return Managed(network ? network->GetProxyPassword() : std::string());
}

void Network_set_proxyPassword(ScriptingString* password)
{
    if (NetworkManager* network = GetNetworkManager())
        network->SetProxyPassword(Text(password));
}

// NetworkPlayer
ScriptingString* NetworkPlayer_Internal_GetIPAddress(int player)
{
    NetworkManager* network = GetNetworkManager();
    // The managed player is only an index, so its address has to be looked up in the manager on
    // each call.
    return Managed(network ? network->GetPlayerIPAddress(player) : std::string());
}

int NetworkPlayer_Internal_GetPort(int player)
{
    NetworkManager* network = GetNetworkManager();
    return network ? network->GetPlayerPort(player) : 0;
}

ScriptingString* NetworkPlayer_Internal_GetGUID(int player)
{
    NetworkManager* network = GetNetworkManager();
    // The fallback is the text "0" and not an empty string as for addresses: GUIDs are decimal
    // text, and "0" reads back as 0 in Network_Internal_ConnectToGuid.
    return Managed(network ? network->GetPlayerGUID(player) : std::string("0"));
}

// Registered under NetworkPlayer but takes no index, so the answer does not depend on which player
// the script asks.
ScriptingString* NetworkPlayer_Internal_GetExternalIP()
{
    NetworkManager* network = GetNetworkManager();
    return Managed(network ? network->GetExternalIP() : std::string());
}

int NetworkPlayer_Internal_GetExternalPort()
{
    NetworkManager* network = GetNetworkManager();
    return network ? network->GetExternalPort() : 0;
}

// Comes from the machine's address lookup, not from the manager, so it answers even before
// networking is set up, unlike the local port below.
ScriptingString* NetworkPlayer_Internal_GetLocalIP()
{
    return Managed(GetLocalIP());
}

int NetworkPlayer_Internal_GetLocalPort()
{
    NetworkManager* network = GetNetworkManager();
    return network ? network->GetLocalPort() : 0;
}

ScriptingString* NetworkPlayer_Internal_GetLocalGUID()
{
    NetworkManager* network = GetNetworkManager();
    // Uses the same "0" fallback as the GUID of any other player, so both can be compared as text.
    return Managed(network ? network->GetLocalGUID() : std::string("0"));
}

// Both names come from the same two words: (Network, GetLastPing) gives
// "NorvoEngine.Network::GetLastPing" and the function Network_GetLastPing. A function that breaks
// the pattern needs a written-out entry.
#define NORVO_NET_CALL(type, name)                                                                                     \
    {                                                                                                                  \
        "NorvoEngine." #type "::" #name, NORVO_BINDING(type##_##name)                                                  \
    }
// Expands to two entries with a comma between them, so it fits only inside an initializer list and
// requires both the get_ and the set_ function to exist.
#define NORVO_NET_GET_SET(type, name) NORVO_NET_CALL(type, get_##name), NORVO_NET_CALL(type, set_##name)

// A function above becomes callable from scripts only through its entry here. The last entry is
// written out because its managed class and name differ from those of the function it shares.
const InternalCall kNetworkBindings[] = {
    NORVO_NET_CALL(Network, InitializeServer),
    NORVO_NET_CALL(Network, Internal_InitializeServerDeprecated),
    NORVO_NET_CALL(Network, Internal_ConnectToSingleIP),
    NORVO_NET_CALL(Network, Internal_ConnectToIPs),
    NORVO_NET_CALL(Network, Internal_ConnectToGuid),
    NORVO_NET_CALL(Network, InitializeSecurity),
    NORVO_NET_CALL(Network, Disconnect),
    NORVO_NET_CALL(Network, CloseConnection),
    NORVO_NET_CALL(Network, get_connections),
    NORVO_NET_CALL(Network, Internal_GetPlayer),
    NORVO_NET_CALL(Network, get_isClient),
    NORVO_NET_CALL(Network, get_isServer),
    NORVO_NET_CALL(Network, get_peerType),
    NORVO_NET_CALL(Network, SetLevelPrefix),
    NORVO_NET_CALL(Network, GetLastPing),
    NORVO_NET_CALL(Network, GetAveragePing),
    NORVO_NET_CALL(Network, SetReceivingEnabled),
    NORVO_NET_CALL(Network, Internal_SetSendingGlobal),
    NORVO_NET_CALL(Network, Internal_SetSendingSpecific),
    NORVO_NET_CALL(Network, Internal_GetTime),
    NORVO_NET_CALL(Network, HavePublicAddress),
    NORVO_NET_CALL(Network, TestConnection),
    NORVO_NET_CALL(Network, TestConnectionNAT),
    NORVO_NET_GET_SET(Network, incomingPassword),
    NORVO_NET_GET_SET(Network, logLevel),
    NORVO_NET_GET_SET(Network, sendRate),
    NORVO_NET_GET_SET(Network, isMessageQueueRunning),
    NORVO_NET_GET_SET(Network, minimumAllocatableViewIDs),
    NORVO_NET_GET_SET(Network, maxConnections),
    NORVO_NET_GET_SET(Network, useNat),
    NORVO_NET_GET_SET(Network, natFacilitatorIP),
    NORVO_NET_GET_SET(Network, natFacilitatorPort),
    NORVO_NET_GET_SET(Network, connectionTesterIP),
    NORVO_NET_GET_SET(Network, connectionTesterPort),
    NORVO_NET_GET_SET(Network, proxyIP),
    NORVO_NET_GET_SET(Network, proxyPort),
    NORVO_NET_GET_SET(Network, useProxy),
    NORVO_NET_GET_SET(Network, proxyPassword),
    NORVO_NET_CALL(NetworkPlayer, Internal_GetIPAddress),
    NORVO_NET_CALL(NetworkPlayer, Internal_GetPort),
    NORVO_NET_CALL(NetworkPlayer, Internal_GetGUID),
    NORVO_NET_CALL(NetworkPlayer, Internal_GetExternalIP),
    NORVO_NET_CALL(NetworkPlayer, Internal_GetExternalPort),
    NORVO_NET_CALL(NetworkPlayer, Internal_GetLocalIP),
    NORVO_NET_CALL(NetworkPlayer, Internal_GetLocalPort),
    NORVO_NET_CALL(NetworkPlayer, Internal_GetLocalGUID),
    // The player's own index, as Network.player reads it.
    {"NorvoEngine.NetworkPlayer::Internal_GetPlayerIndex", NORVO_BINDING(Network_Internal_GetPlayer)},
};
} // namespace

void RegisterNetworkBindings()
{
    RegisterInternalCalls(kNetworkBindings);
}

// The single entry point for all the tables: a new set of bindings has to be called from here, or
// its internal calls stay unregistered.
void RegisterLegacyNetworkingBindings()
{
    RegisterNetworkBindings();
    RegisterMasterServerBindings();
    RegisterNetworkViewBindings();
    RegisterBitStreamBindings();
    RegisterPingBindings();
}
