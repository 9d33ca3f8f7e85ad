// Component messages to scripts: delivery through the method table and the message mask the script's
// methods ask for.
#include <string>
#include <unordered_map>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingInvocation.h"
#include "Runtime/Mono/Embedding/ScriptingRuntime.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/ScriptClasses/MonoBehaviour.h"
#include "Runtime/Mono/ScriptClasses/MonoBehaviourPropertyBinding.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Mono/ScriptClasses/MonoScriptCache.h"
#include "Runtime/Objects/Managers/ModuleInterfaces.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Serialize/FieldRenameRegistry.h"

namespace
{
// Bits of the message mask a game object combines from its components.
enum : uint32_t
{
    kMaskCollisionStay = 1,
    kMaskCollisionEnterExit = 2,
    kMaskWillRenderObject = 16,
    kMaskAnimatorMove = 64,
    kMaskAnimatorIK = 128,
    kMaskCollision2D = 256,
};

int MessageSlot(int messageID)
{
    return kFixedMethodCount + messageID;
}

// Whether the method's body does nothing but return: a base class's hook that a subclass leaves
// alone, as most UI components do with the rect and canvas hooks. Calling one through the runtime
// costs as much as a small script's frame and changes nothing, so messages skip it. Worked out once per
// method (the runtime starts once per process and unloads no domain, so a method's address names it
// for the run). Main thread.
bool HasEmptyBody(ScriptingMethodHandle* method)
{
    const unsigned char kNop = 0x00, kRet = 0x2A;
    static std::unordered_map<ScriptingMethodHandle*, bool> s_Empty;
    auto found = s_Empty.find(method);
    if (found != s_Empty.end())
        return found->second;
    bool empty = false;
    // No header for a method without a body of its own (abstract, internal call, native).
    if (MonoMethodHeader* header = mono_method_get_header(method))
    {
        uint32_t size = 0, maxStack = 0;
        const unsigned char* code = mono_method_header_get_code(header, &size, &maxStack);
        empty = code && size > 0 && code[size - 1] == kRet;
        for (uint32_t i = 0; empty && i + 1 < size; ++i)
            empty = code[i] == kNop;
        mono_metadata_free_mh(header);
    }
    s_Empty.emplace(method, empty);
    return empty;
}
} // namespace

void MonoBehaviour::InitializeClass()
{
    RegisterGeneralMessageHandler(kClassID, &HandleNotifyMessage, &CanHandleNotifyMessage);
    RegisterFieldRename("GUISkin", "customStyles", "m_CustomStyles");
    RegisterFieldRename("MonoBehaviour", "m_EditorClassIdentifier", "m_ScriptingClassIdentifier");
    MonoBehaviourPropertyBinding::Register();
}

void MonoBehaviour::CleanupClass()
{
    MonoBehaviourPropertyBinding::Unregister();
}

bool MonoBehaviour::CanHandleNotifyMessage(Object* receiver, int messageID, MessagePayload&)
{
    auto* behaviour = static_cast<MonoBehaviour*>(receiver);
    return behaviour->GetInstance() && !behaviour->Method(MessageSlot(messageID)).IsNull();
}

void MonoBehaviour::HandleNotifyMessage(Object* receiver, int messageID, MessagePayload& payload)
{
    auto* behaviour = static_cast<MonoBehaviour*>(receiver);
    const ScriptingMethod& method = behaviour->Method(MessageSlot(messageID));
    if (!behaviour->GetInstance() || method.IsNull())
        return;
    MessageHandler* handler = GetMessageHandler();
    if (!behaviour->GetEnabled() && handler && (handler->GetMessageDescriptor(messageID).options & kDontSendToDisabled))
        return;

    // A message without a payload has nothing to prepare: an empty method is skipped before the call
    // is set up.
    if (payload.type == 0 && HasEmptyBody(method.method))
        return;
    ScriptingInvocation invocation(method);
    invocation.object = behaviour->GetInstance();
    invocation.logObject = behaviour->GetInstanceID();
    switch (payload.type)
    {
    case 0:
        break;
    case kMessageParamInt:
        invocation.arguments.AddInt(payload.GetInt());
        break;
    case kMessageParamBool:
        invocation.arguments.AddBoolean(payload.GetInt() != 0);
        break;
    case kMessageParamFloat:
        // The payload carries the float's bits; converting them as an integer would hand over garbage.
        invocation.arguments.AddFloat(payload.GetFloat());
        break;
    case kMessageParamControllerColliderHit:
    {
        ScriptingObject* object = payload.scriptData;
        if (object && Scripting::GetMethodParameterCount(method.method) > 0)
        {
            ScriptingClass* expected = Scripting::GetClassFromType(Scripting::GetMethodParameterType(method.method, 0));
            ScriptingClass* actual = Scripting::GetObjectClass(object);
            if (expected && !Scripting::IsSubclassOf(actual, expected))
            {
                std::string text = std::string(Scripting::GetMethodName(method.method)) +
                                   " couldn't be called because the expected parameter " +
                                   Scripting::GetClassName(expected) + " doesn't match " +
                                   Scripting::GetClassName(actual) + ".";
                NORVO_ERROR_OBJECT(text.c_str(), behaviour->GetInstanceID());
                return;
            }
        }
        invocation.arguments.AddObject(object);
        break;
    }
    case kMessageParamCollision:
    {
        // The physics module makes the managed collision; without it the script gets null.
        IPhysics* physics = GetIPhysics();
        invocation.arguments.AddObject(physics ? physics->CreateCollisionObject(payload.GetObject<void>()) : nullptr);
        break;
    }
    case kMessageParamCollision2D:
    {
        // Made only for a method that takes it.
        ScriptingObject* (*convert)(void*) = GetScriptingHooks().collision2DToScripting;
        const bool wanted = convert && Scripting::GetMethodParameterCount(method.method) > 0;
        invocation.arguments.AddObject(wanted ? convert(payload.GetObject<void>()) : nullptr);
        break;
    }
    default:
        invocation.arguments.AddObject(Scripting::GetOrCreateManagedWrapper(payload.GetObject<Object>()));
        break;
    }
    if (HasEmptyBody(method.method))
        return;
    // A script method may take no parameter for a message that carries one.
    invocation.AdjustArgumentCount();
    ScriptingObject* exception = nullptr;
    ScriptingObject* result = invocation.Invoke(&exception);
    ScriptingClass* enumerator = nullptr;
    if (result && !exception && behaviour->IsInstanceAlive())
    {
        ScriptingType* type = Scripting::GetMethodReturnType(method.method);
        enumerator = type ? Scripting::GetClassFromType(type) : nullptr;
    }
    if (enumerator && enumerator == GetMonoManager().GetWellKnown().System_Collections_IEnumerator)
        behaviour->CreateCoroutine(result, method.method);
}

uint32_t MonoBehaviour::GetMessageMask()
{
    if (!GetInstance())
        return 0;
    auto has = [this](const MessageDescriptor& message)
    { return message.messageID >= 0 && !Method(MessageSlot(message.messageID)).IsNull(); };
    uint32_t mask = 0;
    if (has(Messages::kOnCollisionStay))
        mask |= kMaskCollisionStay;
    if (has(Messages::kOnCollisionEnter) || has(Messages::kOnCollisionExit))
        mask |= kMaskCollisionEnterExit;
    if (has(Messages::kOnWillRenderObject))
        mask |= kMaskWillRenderObject;
    if (has(Messages::kAnimatorMove))
        mask |= kMaskAnimatorMove;
    if (has(Messages::kAnimatorIK))
        mask |= kMaskAnimatorIK;
    if (has(Messages::kOnCollisionEnter2D) || has(Messages::kOnCollisionExit2D) || has(Messages::kOnCollisionStay2D))
        mask |= kMaskCollision2D;
    return mask;
}
