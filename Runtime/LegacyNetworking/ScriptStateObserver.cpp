/*
 * Lets a script read or write its network state through a managed stream object that wraps the
 * caller's native packer. SerializeScriptState checks that the script can run, builds the stream
 * and the message info, invokes the cached method and then detaches the packer. The packer carries
 * the result: its changed flag is the answer.
 */
#include "Runtime/LegacyNetworking/ScriptStateObserver.h"

#include <cstring>

#include "Runtime/LegacyNetworking/ManagedMessageInfo.h"

#include "Runtime/Mono/Embedding/ScriptingInvocation.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/Embedding/WellKnownScriptingClasses.h"
#include "Runtime/Mono/ScriptClasses/MonoBehaviour.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Mono/ScriptClasses/MonoScriptCache.h"
#include "Runtime/Mono/Serialization/Networking/BitstreamPacker.h"
#include "Runtime/Objects/Scene/GameObject.h"

namespace
{
// Stores the pointer itself in the managed object by field offset; null detaches the stream. A
// class without the field is left unchanged.
void SetPacker(ScriptingObject* stream, BitstreamPacker* packer)
{
    ScriptingField* field = Scripting::GetFieldByName(Scripting::GetObjectClass(stream), "m_Ptr");
    if (field)
        std::memcpy(reinterpret_cast<char*>(stream) + Scripting::GetFieldOffset(field), &packer, sizeof(packer));
}
} // namespace

bool SerializeScriptState(MonoBehaviour& behaviour, BitstreamPacker& packer, const NetworkViewID& viewID,
                          double timestamp, int sender)
{
    ScriptingObject* instance = behaviour.GetInstance();
    const MonoScriptCache* cache = behaviour.GetScriptCache();
    Norvo::GameObject* gameObject = behaviour.GetGameObject();
    ScriptingClass* streamClass = GetMonoManager().GetWellKnown().BitStream;
    if (!instance || !cache || !gameObject || !gameObject->IsActive() || !streamClass)
        return false;
    const auto found = cache->methodsByName.find("OnSerializeNetworkView");
    if (found == cache->methodsByName.end())
        return false;
    // Managed objects may be created and invoked only on a thread attached to the runtime, so this
    // comes before NewObject.
    if (!Scripting::IsCurrentThreadAttached())
    {
        Scripting::ReportThreadNotAttached();
        return false;
    }
    ScriptingObject* stream = Scripting::NewObject(streamClass);
    SetPacker(stream, &packer);
    ManagedMessageInfo info = {timestamp, sender, {0, 0, 0}};
    std::memcpy(info.viewID, &viewID, sizeof(info.viewID));
    // The stream is a reference and goes in as the object itself; the info is a value type and
    // goes in by address.
    void* arguments[2] = {stream, &info};
    ScriptingObject* exception = nullptr;
    Scripting::InvokeMethod(found->second.method, instance, arguments, &exception);
    // The packer lives only for this call: a stream the script kept must not reach it.
    SetPacker(stream, nullptr);
    // An exception is logged but does not change the answer, which still reports what the packer
    // recorded before the throw.
    if (exception)
        Scripting::LogException(exception, behaviour.GetInstanceID(), nullptr);
    return packer.HasChanged();
}
