// The internal calls of NorvoEngine.Ping: the managed ping holds its PingTime in "m_Ptr" (one reference,
// the script's); the network manager's ping worker takes a second one while it pings.
#include <string>

#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Bindings/ManagedPtrField.h"
#include "Runtime/LegacyNetworking/Bindings/LegacyNetworkingBindings.h"
#include "Runtime/LegacyNetworking/NetworkManager.h"
#include "Runtime/LegacyNetworking/PingTime.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"

namespace
{
PingTime* PingOf(ScriptingObject* self)
{
    return static_cast<PingTime*>(GetManagedPtrField(self));
}

void Ping_CUSTOM_Ctor(ScriptingObject* self, ScriptingString* address)
{
    const std::string text = address ? Scripting::ManagedStringToStdString(address) : std::string();
    PingTime* ping = new PingTime(text);
    SetManagedPtrField(self, ping);
    // Without a network manager nothing pings it: the ping stays not done, time -1.
    if (NetworkManager* network = GetNetworkManager())
        network->QueuePing(ping);
}

void Ping_DestroyPing(ScriptingObject* self)
{
    if (PingTime* ping = PingOf(self))
    {
        SetManagedPtrField(self, nullptr);
        ping->Release();
    }
}

bool Ping_get_isDone(ScriptingObject* self)
{
    PingTime* ping = PingOf(self);
    return ping && ping->IsDone();
}

int Ping_get_time(ScriptingObject* self)
{
    PingTime* ping = PingOf(self);
    return ping ? ping->GetTime() : -1;
}

ScriptingString* Ping_get_ip(ScriptingObject* self)
{
    PingTime* ping = PingOf(self);
    return Scripting::StringToManaged(ping ? ping->GetAddress().c_str() : "");
}

const InternalCall kPingBindings[] = {
    {"NorvoEngine.Ping::.ctor", NORVO_BINDING(Ping_CUSTOM_Ctor)},
    {"NorvoEngine.Ping::DestroyPing", NORVO_BINDING(Ping_DestroyPing)},
    {"NorvoEngine.Ping::get_isDone", NORVO_BINDING(Ping_get_isDone)},
    {"NorvoEngine.Ping::get_time", NORVO_BINDING(Ping_get_time)},
    {"NorvoEngine.Ping::get_ip", NORVO_BINDING(Ping_get_ip)},
};
} // namespace

void RegisterPingBindings()
{
    RegisterInternalCalls(kPingBindings);
}
