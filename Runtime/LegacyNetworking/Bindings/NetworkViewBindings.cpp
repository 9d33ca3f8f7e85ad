// The internal calls of NorvoEngine.NetworkView (remote calls, the observed component, mode, id, group,
// scope, lookup), NorvoEngine.NetworkViewID and NorvoEngine.NetworkMessageInfo, and the view operations of
// NorvoEngine.Network (view ids, destruction, removing buffered calls). A view id crosses as its three words.
#include <cstring>

#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Foundation/Math/Quaternionf.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/LegacyNetworking/Bindings/LegacyNetworkingBindings.h"
#include "Runtime/LegacyNetworking/NetworkManager.h"
#include "Runtime/LegacyNetworking/NetworkView.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Objects/Scene/Component.h"

namespace
{
// Serves views, observed components and instantiated objects alike, so any of them can be missing:
// a null object becomes a null reference in the script and no wrapper is requested for it.
ScriptingObject* ViewWrapperOf(Object* object)
{
    return object ? Scripting::GetOrCreateManagedWrapper(object) : nullptr;
}

// Turns the managed self into its native view for the instance calls below. Each of them still
// tests the result, and with no view it does nothing or returns null, 0 or false.
NetworkView* ViewSelf(ScriptingObject* self)
{
    return ScriptingObjectToObjectOrThrow<NetworkView>(self);
}

// A null managed string becomes an empty name, so the conversion is reached only with a real
// string.
std::string NameText(ScriptingString* text)
{
    return text ? Scripting::ManagedStringToStdString(text) : std::string();
}

// NetworkView
void NetworkView_Internal_RPC(ScriptingObject* self, ScriptingString* name, int mode, ScriptingArray* arguments)
{
    // The temporary string from NameText lives until the end of this statement, so the character
    // pointer is good during the call and no longer; RPC has to copy the name if it wants to keep
    // it.
    if (NetworkView* view = ViewSelf(self))
        view->RPC(NameText(name).c_str(), mode, arguments);
}

void NetworkView_Internal_RPC_Target(ScriptingObject* self, ScriptingString* name, int target,
                                     ScriptingArray* arguments)
{
    // Same path as the call above, but the integer selects one player instead of a mode. The two
    // must not be mixed up, since both are plain ints and the compiler would accept either.
    if (NetworkView* view = ViewSelf(self))
        view->RPCToPlayer(NameText(name).c_str(), target, arguments);
}

ScriptingObject* NetworkView_get_observed(ScriptingObject* self)
{
    NetworkView* view = ViewSelf(self);
    // Two separate nulls end up the same for the script: no view, and a view that observes
    // nothing, which ViewWrapperOf passes on as null.
    return view ? ViewWrapperOf(view->GetObserved()) : nullptr;
}

void NetworkView_set_observed(ScriptingObject* self, ScriptingObject* component)
{
    // The component goes through the conversion without OrThrow, unlike self, because the view
    // itself is required while the observed component is optional, as the getter shows.
    if (NetworkView* view = ViewSelf(self))
        view->SetObserved(ScriptingObjectToObject<Norvo::Component>(component));
}

int NetworkView_get_stateSynchronization(ScriptingObject* self)
{
    NetworkView* view = ViewSelf(self);
    // The mode crosses as a plain int, and 0 is also the answer when there is no view.
    return view ? view->GetStateSynchronization() : 0;
}

void NetworkView_set_stateSynchronization(ScriptingObject* self, int mode)
{
    // The mode is handed on without a range check, so any limits are up to the view.
    if (NetworkView* view = ViewSelf(self))
        view->SetStateSynchronization(mode);
}

void NetworkView_Internal_GetViewID(ScriptingObject* self, NetworkViewID* id)
{
    // The id is returned through the pointer because it is wider than a plain result. With no view
    // nothing is written, and the caller's variable keeps what it held.
    if (NetworkView* view = ViewSelf(self))
        *id = view->GetViewID();
}

void NetworkView_INTERNAL_CALL_Internal_SetViewID(ScriptingObject* self, const NetworkViewID* id)
{
    // The id is read through the pointer only once a view is found; the pointer itself is not
    // tested, so the managed side must pass a real variable by reference.
    if (NetworkView* view = ViewSelf(self))
        view->SetViewID(*id);
}

int NetworkView_get_group(ScriptingObject* self)
{
    NetworkView* view = ViewSelf(self);
    return view ? view->GetGroup() : 0;
}

void NetworkView_set_group(ScriptingObject* self, int group)
{
    if (NetworkView* view = ViewSelf(self))
        view->SetGroup(group);
}

MonoBoolean NetworkView_SetScope(ScriptingObject* self, int player, MonoBoolean relevant)
{
    NetworkView* view = ViewSelf(self);
    // Any nonzero MonoBoolean counts as true, so a script value of 1 becomes a proper C++ bool.
    // The short circuit gives false without touching the scope when there is no view.
    return view && view->SetScope(player, relevant != 0);
}

ScriptingObject* NetworkView_INTERNAL_CALL_Find(const NetworkViewID* id)
{
    NetworkManager* network = GetNetworkManager();
    // A static lookup with no self: the network manager does the search. No manager and no view
    // found both reach the script as null.
    return network ? ViewWrapperOf(network->FindView(*id)) : nullptr;
}

// NetworkViewID
// Returned by value: twelve bytes come back in registers, as the runtime expects of an internal call.
NetworkViewID NetworkViewID_get_unassigned()
{
    return NetworkViewID::GetUnassigned();
}

MonoBoolean NetworkViewID_INTERNAL_CALL_Internal_IsMine(const NetworkViewID* id)
{
    NetworkManager* network = GetNetworkManager();
    // Ownership is the manager's knowledge, not part of what is read here from the id, so without
    // a manager no view counts as mine.
    return network && network->IsViewMine(*id);
}

void NetworkViewID_INTERNAL_CALL_Internal_GetOwner(const NetworkViewID* id, int* player)
{
    NetworkManager* network = GetNetworkManager();
    *player = network ? network->GetViewOwner(*id) : -1;
}

ScriptingString* NetworkViewID_INTERNAL_CALL_Internal_GetString(const NetworkViewID* id)
{
    // The temporary from ToString lives until the statement ends, long enough for the managed
    // string to be made from it.
    return Scripting::StringToManaged(id->ToString().c_str());
}

MonoBoolean NetworkViewID_INTERNAL_CALL_Internal_Compare(const NetworkViewID* a, const NetworkViewID* b)
{
    // Compares the ids alone and needs no network manager, so it also works while no networking is
    // available.
    return *a == *b;
}

// NetworkMessageInfo: asks for the managed class of views first, as its callers expect, and answers null.
ScriptingObject* NetworkMessageInfo_NullNetworkView(void*)
{
    return nullptr;
}

// Network
void Network_Internal_AllocateViewID(NetworkViewID* id)
{
    // The output is written on both paths: without a manager the script gets the unassigned id,
    // which it can test for, instead of an undefined one.
    NetworkManager* network = GetNetworkManager();
    *id = network ? network->AllocateViewID() : NetworkViewID::GetUnassigned();
}

ScriptingObject* Network_INTERNAL_CALL_Instantiate(ScriptingObject* prefab, const Vector3f* position,
                                                   const Quaternionf* rotation, int group)
{
    // Takes any Object as the source, not just a view, and converts it before the manager is
    // looked up, so a bad prefab is dealt with first even when there is no manager.
    Object* source = ScriptingObjectToObjectOrThrow<Object>(prefab);
    NetworkManager* network = GetNetworkManager();
    // Instantiate takes the source by reference, so a null must be stopped here; position and
    // rotation are also dereferenced only after this test.
    if (!source || !network)
        return nullptr;
    return ViewWrapperOf(network->Instantiate(*source, *position, *rotation, group));
}

void Network_INTERNAL_CALL_Destroy(const NetworkViewID* id)
{
    if (NetworkManager* network = GetNetworkManager())
        network->DestroyView(*id);
}

void Network_DestroyPlayerObjects(int player)
{
    if (NetworkManager* network = GetNetworkManager())
        network->DestroyPlayerObjects(player);
}

void Network_INTERNAL_CALL_Internal_RemoveRPCs(int player, const NetworkViewID* id, uint32_t groupMask)
{
    // Player, id and group mask go to the manager together and unchanged; which buffered calls
    // they select is decided there.
    if (NetworkManager* network = GetNetworkManager())
        network->RemoveRPCs(player, *id, groupMask);
}

// Builds both halves of an entry from the same two words: NetworkView and get_group give the
// managed name "NorvoEngine.NetworkView::get_group" and the function NetworkView_get_group.
// Renaming a function here therefore also changes the name the runtime looks up, which must match
// the managed declaration.
#define NORVO_VIEW_CALL(type, name)                                                                                    \
    {                                                                                                                  \
        "NorvoEngine." #type "::" #name, NORVO_BINDING(type##_##name)                                                  \
    }

// An entry naming a function that does not exist fails to compile, but a function left out of the
// table compiles and is simply not registered.
const InternalCall kNetworkViewBindings[] = {
    NORVO_VIEW_CALL(NetworkViewID, get_unassigned),
    NORVO_VIEW_CALL(NetworkViewID, INTERNAL_CALL_Internal_IsMine),
    NORVO_VIEW_CALL(NetworkViewID, INTERNAL_CALL_Internal_GetOwner),
    NORVO_VIEW_CALL(NetworkViewID, INTERNAL_CALL_Internal_GetString),
    NORVO_VIEW_CALL(NetworkViewID, INTERNAL_CALL_Internal_Compare),
    NORVO_VIEW_CALL(NetworkView, Internal_RPC),
    NORVO_VIEW_CALL(NetworkView, Internal_RPC_Target),
    NORVO_VIEW_CALL(NetworkView, get_observed),
    NORVO_VIEW_CALL(NetworkView, set_observed),
    NORVO_VIEW_CALL(NetworkView, get_stateSynchronization),
    NORVO_VIEW_CALL(NetworkView, set_stateSynchronization),
    NORVO_VIEW_CALL(NetworkView, Internal_GetViewID),
    NORVO_VIEW_CALL(NetworkView, INTERNAL_CALL_Internal_SetViewID),
    NORVO_VIEW_CALL(NetworkView, get_group),
    NORVO_VIEW_CALL(NetworkView, set_group),
    NORVO_VIEW_CALL(NetworkView, SetScope),
    NORVO_VIEW_CALL(NetworkView, INTERNAL_CALL_Find),
    NORVO_VIEW_CALL(Network, Internal_AllocateViewID),
    NORVO_VIEW_CALL(Network, INTERNAL_CALL_Instantiate),
    NORVO_VIEW_CALL(Network, INTERNAL_CALL_Destroy),
    NORVO_VIEW_CALL(Network, DestroyPlayerObjects),
    NORVO_VIEW_CALL(Network, INTERNAL_CALL_Internal_RemoveRPCs),
    NORVO_VIEW_CALL(NetworkMessageInfo, NullNetworkView),
};
} // namespace

void RegisterNetworkViewBindings()
{
    // Mono finds internal calls by name, so this has to run before a script first uses one of
    // them.
    RegisterInternalCalls(kNetworkViewBindings);
}
