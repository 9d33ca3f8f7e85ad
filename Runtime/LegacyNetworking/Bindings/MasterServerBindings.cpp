// The internal calls of NorvoEngine.MasterServer: the master server's endpoint, host registration,
// host-list queries and the host list as managed HostData objects.
#include <cstring>
#include <string>

#include "Platform/NetKit/NetAddress.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/LegacyNetworking/Bindings/LegacyNetworkingBindings.h"
#include "Runtime/LegacyNetworking/MasterServerInterface.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/Embedding/WellKnownScriptingClasses.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"

namespace
{
// A null string from the script counts as empty text, so the calls below need no null checks of
// their own.
std::string HostText(ScriptingString* text)
{
    return text ? Scripting::ManagedStringToStdString(text) : std::string();
}

// Writes one field of a new HostData by name. The runtime's collector does not move objects and
// needs no write barrier, so a reference is stored like a value.
template <class T> void SetField(ScriptingObject* object, ScriptingClass* klass, const char* name, T value)
{
    // A name the class does not have is skipped silently, leaving the object as created.
    // sizeof(value) bytes are copied, so T must be as wide as the managed field.
    ScriptingField* field = Scripting::GetFieldByName(klass, name);
    if (field)
        std::memcpy(reinterpret_cast<char*>(object) + Scripting::GetFieldOffset(field), &value, sizeof(value));
}

// Returns null when the object cannot be created; MasterServer_PollHostList then stores that null
// as the host's element.
ScriptingObject* NewHostData(ScriptingClass* klass, const HostRecord& host)
{
    ScriptingObject* object = Scripting::NewObject(klass);
    if (!object)
        return nullptr;
    ScriptingClass* stringClass = GetMonoManager().GetWellKnown().System_String;
    // A host can carry several addresses, so they become a managed string array of the same length
    // and order as host.IP.
    ScriptingArray* ips = Scripting::CreateArray(stringClass, sizeof(void*), host.IP.size());
    for (size_t i = 0; i < host.IP.size(); ++i)
        Scripting::SetArrayObjectElement(
            ips, i, reinterpret_cast<ScriptingObject*>(Scripting::StringToManaged(host.IP[i].c_str())));
    // int32_t is spelled out for the numbers so that four bytes are written whatever type the
    // record uses; for strings and the array the pointer type is deduced.
    SetField<int32_t>(object, klass, "m_Nat", host.useNat);
    SetField(object, klass, "m_GameType", Scripting::StringToManaged(host.gameType.c_str()));
    SetField(object, klass, "m_GameName", Scripting::StringToManaged(host.gameName.c_str()));
    SetField<int32_t>(object, klass, "m_ConnectedPlayers", host.connectedPlayers);
    SetField<int32_t>(object, klass, "m_PlayerLimit", host.playerLimit);
    SetField(object, klass, "m_IP", ips);
    SetField<int32_t>(object, klass, "m_Port", host.port);
    // The managed field is written as a 32-bit 0 or 1, since copying a bool would set only one of
    // its bytes.
    SetField<int32_t>(object, klass, "m_PasswordProtected", host.passwordProtected ? 1 : 0);
    SetField(object, klass, "m_Comment", Scripting::StringToManaged(host.comment.c_str()));
    SetField(object, klass, "m_GUID", Scripting::StringToManaged(host.guid.c_str()));
    return object;
}

// Without the interface the script gets an empty string rather than null.
ScriptingString* MasterServer_get_ipAddress()
{
    MasterServerInterface* master = GetMasterServerInterface();
    return Scripting::StringToManaged(master ? master->GetMasterServerAddress().ToString(false).c_str() : "");
}

void MasterServer_set_ipAddress(ScriptingString* ip)
{
    MasterServerInterface* master = GetMasterServerInterface();
    if (!master)
        return;
    // Works on a copy of the current address and stores it only once the name has been resolved
    // and parsed, so a failed lookup leaves the endpoint as it was.
    NetAddress address = master->GetMasterServerAddress();
    // The temporary from HostText lives until the end of this statement, which keeps the c_str()
    // pointer valid during the lookup. An empty result means that the name did not resolve.
    const std::string dotted = ResolveHostName(HostText(ip).c_str());
    if (!dotted.empty() && address.FromString(dotted))
        master->SetMasterServerAddress(address);
}

int MasterServer_get_port()
{
    MasterServerInterface* master = GetMasterServerInterface();
    return master ? master->GetMasterServerAddress().port : 0;
}

void MasterServer_set_port(int port)
{
    MasterServerInterface* master = GetMasterServerInterface();
    // Checked before the cast to 16 bits, which would otherwise turn 65537 into port 1. A refused
    // port changes nothing and raises no exception.
    if (!master || port < 0 || port > 0xFFFF)
        return;
    // Read, change, write back: only the port of the copy is replaced, so the IP stays.
    NetAddress address = master->GetMasterServerAddress();
    address.port = static_cast<uint16_t>(port);
    master->SetMasterServerAddress(address);
}

// Hands the script no result; the hosts are fetched separately through MasterServer_PollHostList.
void MasterServer_RequestHostList(ScriptingString* gameType)
{
    if (MasterServerInterface* master = GetMasterServerInterface())
        master->QueryHostList(HostText(gameType));
}

ScriptingArray* MasterServer_PollHostList()
{
    ScriptingClass* klass = GetMonoManager().GetWellKnown().HostData;
    MasterServerInterface* master = GetMasterServerInterface();
    // Without the interface the count is 0, so the loop never touches the null pointer and the
    // script gets an empty array.
    const size_t count = master && klass ? master->PollHostList().size() : 0;
    ScriptingArray* hosts = Scripting::CreateArray(klass, sizeof(void*), count);
    // The list is fetched again on each pass but the count was taken once, so it must not shrink
    // while the managed objects are being created.
    for (size_t i = 0; i < count; ++i)
        Scripting::SetArrayObjectElement(hosts, i, NewHostData(klass, master->PollHostList()[i]));
    return hosts;
}

// Null arguments reach the interface as empty strings, so it cannot tell a missing comment from an
// empty one.
void MasterServer_RegisterHost(ScriptingString* gameType, ScriptingString* gameName, ScriptingString* comment)
{
    if (MasterServerInterface* master = GetMasterServerInterface())
        master->RegisterHost(HostText(gameType), HostText(gameName), HostText(comment));
}

void MasterServer_UnregisterHost()
{
    if (MasterServerInterface* master = GetMasterServerInterface())
        master->UnregisterHost();
}

void MasterServer_ClearHostList()
{
    if (MasterServerInterface* master = GetMasterServerInterface())
        master->ClearHostList();
}

// A 0 can also mean that there is no interface yet.
int MasterServer_get_updateRate()
{
    MasterServerInterface* master = GetMasterServerInterface();
    return master ? master->GetUpdateRate() : 0;
}

void MasterServer_set_updateRate(int seconds)
{
    if (MasterServerInterface* master = GetMasterServerInterface())
        master->SetUpdateRate(seconds);
}

MonoBoolean MasterServer_get_dedicatedServer()
{
    MasterServerInterface* master = GetMasterServerInterface();
    return master && master->GetDedicatedServer();
}

void MasterServer_set_dedicatedServer(MonoBoolean dedicated)
{
    // The managed boolean is a number here; comparing with 0 makes any nonzero value true.
    if (MasterServerInterface* master = GetMasterServerInterface())
        master->SetDedicatedServer(dedicated != 0);
}

// Pastes the name into both the managed name and the function: get_port gives
// "NorvoEngine.MasterServer::get_port" and MasterServer_get_port. The two must therefore be kept
// in step when one is renamed.
#define NORVO_MASTER_CALL(name)                                                                                        \
    {                                                                                                                  \
        "NorvoEngine.MasterServer::" #name, NORVO_BINDING(MasterServer_##name)                                         \
    }

// A property takes two entries, one for get_ and one for set_; a function above that has no entry
// here is not registered for scripts.
const InternalCall kMasterServerBindings[] = {
    NORVO_MASTER_CALL(get_ipAddress),
    NORVO_MASTER_CALL(set_ipAddress),
    NORVO_MASTER_CALL(get_port),
    NORVO_MASTER_CALL(set_port),
    NORVO_MASTER_CALL(RequestHostList),
    NORVO_MASTER_CALL(PollHostList),
    NORVO_MASTER_CALL(RegisterHost),
    NORVO_MASTER_CALL(UnregisterHost),
    NORVO_MASTER_CALL(ClearHostList),
    NORVO_MASTER_CALL(get_updateRate),
    NORVO_MASTER_CALL(set_updateRate),
    NORVO_MASTER_CALL(get_dedicatedServer),
    NORVO_MASTER_CALL(set_dedicatedServer),
};
} // namespace

void RegisterMasterServerBindings()
{
    RegisterInternalCalls(kMasterServerBindings);
}
