#include "Runtime/LegacyNetworking/RPCMarshalling.h"
#include "Runtime/LegacyNetworking/ManagedMessageInfo.h"

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "Platform/NetKit/BitStream.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Math/Quaternionf.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/LegacyNetworking/NetworkLog.h"
#include "Runtime/LegacyNetworking/NetworkManager.h"
#include "Runtime/LegacyNetworking/NetworkView.h"
#include "Runtime/LegacyNetworking/ScratchArena.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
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
// The runtime's type kinds of the parameters a call may have.
enum TypeEnum
{
    kTypeBool = 2,
    kTypeByte = 5,
    kTypeInt = 8,
    kTypeFloat = 12,
    kTypeString = 14,
    kTypeValueType = 17,
    kTypeArray = 29,
};

enum class ArgumentKind
{
    kBool,
    kInt, // also a NetworkPlayer, which is its index
    kFloat,
    kString,
    kViewID,
    kVector3,
    kQuaternion,
    kArray,
    kMessageInfo,
    kUnsupported,
};

// The strings' limit: the encoder takes at most 4096 characters, so a longer one would arrive cut.
const size_t kMaxStringBytes = 4095;
// More parameters than any script method declares in practice; the invoke's argument list is on the stack
// so that the collector sees the strings and arrays in it.
const int kMaxParameters = 32;

std::set<std::string>& KnownNames()
{
    static std::set<std::string> names;
    return names;
}

bool IsArrayElement(ScriptingClass* element)
{
    const WellKnownScriptingClasses& known = GetMonoManager().GetWellKnown();
    return element &&
           (element == known.System_Boolean || element == known.System_Byte || element == known.System_Int32 ||
            element == known.System_Single || element == known.NetworkPlayer || element == known.NetworkViewID ||
            element == known.Vector3 || element == known.Quaternion);
}

ArgumentKind KindOf(ScriptingMethodHandle* method, int index)
{
    ScriptingType* type = Scripting::GetMethodParameterType(method, index);
    ScriptingClass* klass = Scripting::GetMethodParameterClass(method, index);
    const WellKnownScriptingClasses& known = GetMonoManager().GetWellKnown();
    switch (type ? Scripting::GetTypeEnum(type) : 0)
    {
    case kTypeBool:
        return ArgumentKind::kBool;
    case kTypeInt:
        return ArgumentKind::kInt;
    case kTypeFloat:
        return ArgumentKind::kFloat;
    case kTypeString:
        return ArgumentKind::kString;
    case kTypeValueType:
        if (klass && klass == known.NetworkPlayer)
            return ArgumentKind::kInt;
        if (klass && klass == known.NetworkViewID)
            return ArgumentKind::kViewID;
        if (klass && klass == known.Vector3)
            return ArgumentKind::kVector3;
        if (klass && klass == known.Quaternion)
            return ArgumentKind::kQuaternion;
        if (klass && klass == known.NetworkMessageInfo)
            return ArgumentKind::kMessageInfo;
        return ArgumentKind::kUnsupported;
    case kTypeArray:
        return IsArrayElement(Scripting::GetArrayElementClass(klass)) ? ArgumentKind::kArray
                                                                      : ArgumentKind::kUnsupported;
    default:
        return ArgumentKind::kUnsupported;
    }
}

std::string TypeName(ScriptingType* type)
{
    char* name = type ? Scripting::GetTypeName(type) : nullptr;
    std::string text = name ? name : "";
    if (name)
        Scripting::FreeRuntimeMemory(name);
    return text;
}

enum class Lookup
{
    kFound,
    kAbsent,
    kError,
};

Lookup FindRPCMethod(MonoBehaviour* behaviour, const char* name, ScriptingMethod& out)
{
    if (!behaviour)
    {
        ReportPeerLogMessage("RPC call failed because the observed object is not a script.", kLogModeError);
        return Lookup::kError;
    }
    const MonoScriptCache* cache = behaviour->GetScriptCache();
    const auto found = cache ? cache->methodsByName.find(name) : decltype(cache->methodsByName.end()){};
    if (!cache || found == cache->methodsByName.end())
    {
        if (behaviour->GetInstance())
            return Lookup::kAbsent;
        ReportPeerLogMessage(
            Format("RPC call failed because the script couldn't be loaded. The function was '%s'.", name),
            kLogModeError, behaviour->GetInstanceID());
        return Lookup::kError;
    }
    ScriptingClass* rpc = GetMonoManager().GetWellKnown().RPC;
    if (!rpc || !Scripting::MethodHasAttribute(found->second.method, rpc))
    {
        ReportPeerLogMessage(
            Format("RPC call failed because the function '%s' in '%s' does not have the RPC attribute. You "
                   "need to add the RPC attribute in front of the function declaration",
                   name, Scripting::GetClassName(Scripting::GetMethodClass(found->second.method))),
            kLogModeError, behaviour->GetInstanceID());
        return Lookup::kError;
    }
    out = found->second;
    return Lookup::kFound;
}

void PackViewIDWords(BitstreamPacker& packer, void* words)
{
    NetworkViewID id;
    std::memcpy(&id, words, sizeof(id));
    packer.PackViewID(id);
    std::memcpy(words, &id, sizeof(id));
}

// Packs one supplied argument; false when the argument cannot be sent.
bool PackArgument(BitstreamPacker& packer, ArgumentKind kind, ScriptingObject* argument)
{
    void* value = kind == ArgumentKind::kString || kind == ArgumentKind::kArray ? nullptr : mono_object_unbox(argument);
    switch (kind)
    {
    case ArgumentKind::kBool:
    {
        bool flag = *static_cast<MonoBoolean*>(value) != 0;
        packer.PackBool(flag);
        return true;
    }
    case ArgumentKind::kInt:
        packer.PackInt(*static_cast<int32_t*>(value));
        return true;
    case ArgumentKind::kFloat:
        packer.PackFloat(*static_cast<float*>(value), 0.0f);
        return true;
    case ArgumentKind::kString:
    {
        std::string text = Scripting::ManagedStringToStdString(reinterpret_cast<ScriptingString*>(argument));
        if (text.size() > kMaxStringBytes)
        {
            // Sending it cut would hand the receiver another text than the caller's: the call fails.
            ReportLogMessage("Strings sent via RPC calls may not be larger than 4096 UTF8 characters", 0, "", 0,
                             kLogModeError);
            return false;
        }
        packer.PackString(text);
        return true;
    }
    case ArgumentKind::kViewID:
        PackViewIDWords(packer, value);
        return true;
    case ArgumentKind::kVector3:
        packer.PackVector3(*static_cast<Vector3f*>(value), 0.0f);
        return true;
    case ArgumentKind::kQuaternion:
        packer.PackQuaternion(*static_cast<Quaternionf*>(value), 0.0f);
        return true;
    case ArgumentKind::kArray:
    {
        ScriptingArray* array = reinterpret_cast<ScriptingArray*>(argument);
        const int elementSize = Scripting::GetArrayElementSize(Scripting::GetObjectClass(argument));
        int32_t count = static_cast<int32_t>(Scripting::GetArrayLength(array));
        packer.PackInt(count);
        if (count > 0)
            packer.PackBytes(static_cast<uint8_t*>(Scripting::GetArrayElementPtr(array, 0, elementSize)),
                             static_cast<uint32_t>(count) * static_cast<uint32_t>(elementSize));
        return true;
    }
    default:
        return false;
    }
}

// Checks the supplied arguments against the method and, when `write`, packs them.
bool CheckAndPack(ScriptingMethodHandle* method, ScriptingArray* arguments, BitstreamPacker& packer, bool write)
{
    const char* methodName = Scripting::GetMethodName(method);
    const int declared = Scripting::GetMethodParameterCount(method);
    const size_t supplied = arguments ? Scripting::GetArrayLength(arguments) : 0;
    if (supplied != static_cast<size_t>(declared) && supplied + 1 != static_cast<size_t>(declared))
    {
        ReportLogMessage(Format("Sending RPC '%s' failed because the number of supplied parameters doesn't match the "
                                "rpc declaration. Expected %d but got %zd parameters.",
                                methodName, declared, supplied),
                         0, "", 0, kLogModeError);
        return false;
    }
    for (int i = 0; i < declared; ++i)
    {
        const ArgumentKind kind = KindOf(method, i);
        if (static_cast<size_t>(i) == supplied)
        {
            if (kind == ArgumentKind::kMessageInfo)
                return true;
            ReportLogMessage(Format("Sending RPC '%s' failed because the number of supplied parameters doesn't match "
                                    "the RPC declaration. Expected %d but got %zd parameters.",
                                    methodName, declared, supplied),
                             0, "", 0, kLogModeError);
            return false;
        }
        ScriptingObject* argument = Scripting::GetArrayObjectElement(arguments, static_cast<size_t>(i));
        if (!argument)
        {
            ReportLogMessage(Format("Sending RPC failed because '%s' parameter %d was null", methodName, i), 0, "", 0,
                             kLogModeError);
            return false;
        }
        ScriptingClass* declaredClass = Scripting::GetMethodParameterClass(method, i);
        ScriptingClass* suppliedClass = Scripting::GetObjectClass(argument);
        if (declaredClass != suppliedClass)
        {
            ReportLogMessage(Format("Sending RPC failed because '%s' parameter %d didn't match the RPC declaration. "
                                    "Expected '%s' but got '%s'",
                                    methodName, i, TypeName(Scripting::GetMethodParameterType(method, i)).c_str(),
                                    Scripting::GetClassName(suppliedClass)),
                             0, "", 0, kLogModeError);
            return false;
        }
        if (kind == ArgumentKind::kUnsupported || kind == ArgumentKind::kMessageInfo)
        {
            ReportLogMessage(Format("Sending RPC failed because '%s' parameter %d (%s) is not supported.", methodName,
                                    i, TypeName(Scripting::GetMethodParameterType(method, i)).c_str()),
                             0, "", 0, kLogModeError);
            return false;
        }
        BitStream scratch;
        BitstreamPacker checker(&scratch, false);
        if (!PackArgument(write ? packer : checker, kind, argument))
            return false;
    }
    return true;
}

// Decodes one parameter into `slot` (the invoke's argument); false when the stream does not hold it.
bool DecodeArgument(BitstreamPacker& packer, ArgumentKind kind, ScriptingMethodHandle* method, int index,
                    ScratchArena& arena, void*& slot, const ManagedMessageInfo& info)
{
    const size_t sizes[] = {sizeof(MonoBoolean), 4, 4, 0, 12, 12, 16, 0, sizeof(ManagedMessageInfo)};
    void* value = nullptr;
    if (kind != ArgumentKind::kString && kind != ArgumentKind::kArray)
    {
        value = arena.Allocate(sizes[static_cast<int>(kind)]);
        if (!value)
            return false;
        slot = value;
    }
    switch (kind)
    {
    case ArgumentKind::kBool:
    {
        bool flag = false;
        packer.PackBool(flag);
        *static_cast<MonoBoolean*>(value) = flag ? 1 : 0;
        return true;
    }
    case ArgumentKind::kInt:
        packer.PackInt(*static_cast<int32_t*>(value));
        return true;
    case ArgumentKind::kFloat:
        packer.PackFloat(*static_cast<float*>(value), 0.0f);
        return true;
    case ArgumentKind::kString:
    {
        std::string text;
        packer.PackString(text);
        slot = Scripting::StringToManagedWithLength(text.data(), text.size());
        return true;
    }
    case ArgumentKind::kViewID:
        PackViewIDWords(packer, value);
        return true;
    case ArgumentKind::kVector3:
        packer.PackVector3(*static_cast<Vector3f*>(value), 0.0f);
        return true;
    case ArgumentKind::kQuaternion:
        packer.PackQuaternion(*static_cast<Quaternionf*>(value), 0.0f);
        return true;
    case ArgumentKind::kArray:
    {
        ScriptingClass* arrayClass = Scripting::GetMethodParameterClass(method, index);
        ScriptingClass* element = Scripting::GetArrayElementClass(arrayClass);
        const int elementSize = Scripting::GetArrayElementSize(arrayClass);
        int32_t count = 0;
        packer.PackInt(count);
        // The count comes off the wire: it must fit what is left before anything is made of that size.
        const uint64_t bytes = uint64_t(count < 0 ? 0 : count) * uint64_t(elementSize);
        if (!packer.IsOk() || count < 0 || bytes * 8 > packer.GetStream()->GetNumberOfUnreadBits())
            return false;
        ScriptingArray* array = Scripting::CreateArray(element, elementSize, static_cast<size_t>(count));
        if (count > 0)
            packer.PackBytes(static_cast<uint8_t*>(Scripting::GetArrayElementPtr(array, 0, elementSize)),
                             static_cast<uint32_t>(bytes));
        slot = array;
        return true;
    }
    case ArgumentKind::kMessageInfo:
        std::memcpy(value, &info, sizeof(info));
        return true;
    default:
        return false;
    }
}

// Decodes the arguments and invokes the method; false when the call did not run.
bool DecodeAndInvoke(MonoBehaviour& behaviour, const ScriptingMethod& method, BitStream& stream,
                     const ManagedMessageInfo& info)
{
    ScriptingMethodHandle* handle = method.method;
    const int declared = Scripting::GetMethodParameterCount(handle);
    void* arguments[kMaxParameters] = {};
    ScratchArena arena;
    BitstreamPacker packer(&stream, true);
    bool decoded = declared <= kMaxParameters;
    for (int i = 0; decoded && i < declared; ++i)
    {
        const ArgumentKind kind = KindOf(handle, i);
        decoded =
            kind != ArgumentKind::kUnsupported && DecodeArgument(packer, kind, handle, i, arena, arguments[i], info);
    }
    if (!decoded || !packer.IsOk())
    {
        ReportPeerLogMessage(
            Format("Failed to invoke arriving RPC method because the parameters didn't match the function "
                   "declaration. '%s' of '%s'.",
                   Scripting::GetMethodName(handle), Scripting::GetClassName(Scripting::GetMethodClass(handle))),
            kLogModeError, behaviour.GetInstanceID());
        return false;
    }
    if (!Scripting::IsCurrentThreadAttached())
    {
        Scripting::ReportThreadNotAttached();
        return false;
    }
    ScriptingObject* exception = nullptr;
    ScriptingObject* result = Scripting::InvokeMethod(handle, behaviour.GetInstance(), arguments, &exception);
    if (exception)
    {
        Scripting::LogException(exception, behaviour.GetInstanceID(), nullptr);
        return false;
    }
    behaviour.StartCoroutineIfEnumerator(result, method);
    return true;
}
} // namespace

bool MarshalRPC(Norvo::GameObject& gameObject, const char* name, BitStream& stream, ScriptingArray* arguments)
{
    BitstreamPacker packer(&stream, false);
    bool written = false;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        if (!Object::IsDerivedFromClassID(gameObject.GetComponentClassIDAtIndex(i), ClassID::kMonoBehaviour))
            continue;
        ScriptingMethod method;
        const Lookup found =
            FindRPCMethod(static_cast<MonoBehaviour*>(gameObject.GetComponentPtrAtIndex(i)), name, method);
        if (found == Lookup::kError)
            return false;
        if (found == Lookup::kAbsent)
            continue;
        // The arguments travel once, packed against the first script with the method; the others are checked.
        if (!CheckAndPack(method.method, arguments, packer, !written))
            return false;
        written = true;
    }
    if (!written)
        ReportPeerLogMessage(
            Format("RPC call failed because the function '%s' does not exist in the any script attached "
                   "to'%s'",
                   name, gameObject.GetName()),
            kLogModeError, gameObject.GetInstanceID());
    return written;
}

namespace
{
ManagedMessageInfo MessageInfo(int senderIndex, const NetworkViewID& viewID, uint64_t timestamp)
{
    ManagedMessageInfo info;
    info.timestamp = static_cast<double>(timestamp) / 1000.0;
    info.sender = senderIndex;
    std::memcpy(info.viewID, &viewID, sizeof(info.viewID));
    return info;
}
} // namespace

void SendNetworkMessage(Norvo::GameObject& gameObject, const char* name, int senderIndex, uint64_t timestamp)
{
    const ManagedMessageInfo info = MessageInfo(senderIndex, NetworkViewID::GetUnassigned(), timestamp);
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        if (!Object::IsDerivedFromClassID(gameObject.GetComponentClassIDAtIndex(i), ClassID::kMonoBehaviour))
            continue;
        MonoBehaviour* behaviour = static_cast<MonoBehaviour*>(gameObject.GetComponentPtrAtIndex(i));
        const MonoScriptCache* cache = behaviour ? behaviour->GetScriptCache() : nullptr;
        if (!behaviour || !behaviour->GetInstance() || !cache)
        {
            ReportPeerLogMessage(Format("Network instantiated object, %s, has a missing script component attached",
                                        gameObject.GetName()),
                                 kLogModeError, gameObject.GetInstanceID());
            continue;
        }
        const auto found = cache->methodsByName.find(name);
        if (found == cache->methodsByName.end())
            continue;
        BitStream empty;
        DecodeAndInvoke(*behaviour, found->second, empty, info);
    }
}

void InvokeRPC(Norvo::GameObject& gameObject, const char* name, BitStream& stream, int senderIndex,
               const NetworkViewID& viewID, uint64_t timestamp)
{
    const ManagedMessageInfo info = MessageInfo(senderIndex, viewID, timestamp);
    const uint32_t firstArgument = stream.GetReadOffset();
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        if (!Object::IsDerivedFromClassID(gameObject.GetComponentClassIDAtIndex(i), ClassID::kMonoBehaviour))
            continue;
        MonoBehaviour* behaviour = static_cast<MonoBehaviour*>(gameObject.GetComponentPtrAtIndex(i));
        ScriptingMethod method;
        const Lookup found = FindRPCMethod(behaviour, name, method);
        if (found == Lookup::kError)
            return;
        if (found == Lookup::kAbsent)
            continue;
        stream.SetReadOffset(firstArgument);
        if (DecodeAndInvoke(*behaviour, method, stream, info))
            return;
    }
    ReportPeerLogMessage(
        Format("RPC call failed because the function '%s' does not exist in any script attached to'%s'", name,
               gameObject.GetName()),
        kLogModeError, gameObject.GetInstanceID());
}

void ReceiveRPC(const NetRpcCall& call)
{
    NetworkManager* manager = GetNetworkManagerOfPeer(call.recipient);
    if (!manager)
        return;
    const char* name = call.functionName.c_str();
    const uint32_t bytes = (call.numberOfBitsOfData + 7) / 8;
    BitStream stream(call.input, bytes);
    NetworkViewID viewID;
    uint8_t mode = 0;
    if (!viewID.Read(stream) || !stream.ReadBits(&mode, 3))
    {
        NetworkError(*manager, Format("Received a damaged RPC '%s' from %s", name, call.sender.ToString().c_str()));
        return;
    }
    NetworkLog(*manager,
               Format("Received RPC '%s'- mode %d - sender %s", name, mode & 3, call.sender.ToString().c_str()));
    if ((mode & 3) == 3)
    {
        bool relay = false;
        if (!stream.ReadBit(relay))
            return;
        if (relay)
        {
            uint32_t target = 0;
            if (!manager->IsServer() || !stream.ReadUInt32(target))
                return;
            NetworkLog(*manager, Format("Relay RPC to specifc target - player ID %d", static_cast<int>(target)));
            BitStream relayed;
            viewID.Write(relayed);
            relayed.WriteBits(&mode, 3);
            relayed.Write0();
            relayed.WriteStream(stream);
            manager->RelayRPCToPlayer(name, relayed, static_cast<int>(target), manager->FindPlayerIndex(call.sender));
            return;
        }
    }
    NetworkView* view = manager->FindView(viewID);
    if (!view)
    {
        NetworkError(*manager, Format("Could't invoke RPC function '%s' because the networkView '%s' doesn't exist",
                                      name, viewID.ToString().c_str()));
        return;
    }
    if (!manager->IsReceivingEnabled(call.sender, view->GetGroup()))
    {
        NetworkInfo(*manager, Format("RPC %s is ignored since the group of the network view is disabled.", name));
        return;
    }
    const uint64_t timestamp = call.hasTimestamp ? call.remoteTimestamp : 0;
    // A call the server refuses (its buffer is full) runs nowhere.
    if (!manager->RelayRPC(name, mode, viewID, view->GetGroup(), timestamp, call.sender, BitStream(call.input, bytes)))
        return;
    if (Norvo::GameObject* gameObject = view->GetGameObject())
        InvokeRPC(*gameObject, name, stream, manager->SenderIndexOf(call), viewID, timestamp);
}

void RegisterRPCName(const char* methodName)
{
    if (!methodName || !KnownNames().insert(methodName).second)
        return;
    for (NetworkManager* manager : GetLiveNetworkManagers())
        manager->RegisterRPC(methodName, &ReceiveRPC);
}

void RegisterKnownRPCNames(NetworkManager& manager)
{
    for (const std::string& name : KnownNames())
        manager.RegisterRPC(name.c_str(), &ReceiveRPC);
}

void ClearKnownRPCNames()
{
    KnownNames().clear();
}
