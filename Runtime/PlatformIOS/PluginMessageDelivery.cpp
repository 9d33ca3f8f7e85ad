/*
 * Drains the plug-in message queue and hands each message either to its own native function or to
 * a receiver that looks up the game object and calls its scripts. Arguments are converted to
 * managed objects just before the call, arrays recursively. A receiver reports its outcome as a
 * result code, and the drain turns the two failures into console lines and goes on with the next
 * message.
 */
#include "Runtime/PlatformIOS/PluginMessageDelivery.h"

#include <string>
#include <vector>

#include "Runtime/Foundation/Log/Console.h"
#include "Runtime/Mono/Embedding/ScriptingRuntime.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/ScriptClasses/ScriptingMessages.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/PlatformIOS/PluginMessageQueue.h"

namespace
{
// Names come from plug-ins and, through them, from the network: control characters are shown as
// '?' so a name cannot forge or break console lines.
std::string Printable(const std::string& text)
{
    std::string shown(text);
    // The cast matters where char is signed: bytes from 0x80 up would compare as negative and be
    // replaced, spoiling UTF-8 names. As it is, 0xC3 0xA9 stays and a line feed becomes '?'.
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = '?';
    return shown;
}

// The value must point to data of the named type's size; nothing checks it. A missing class gives
// null.
ScriptingObject* BoxCorlibValue(const char* typeName, void* value)
{
    ScriptingClass* klass = Scripting::GetClassByName(Scripting::GetCorlibImage(), "System", typeName);
    return klass ? Scripting::Box(klass, value) : nullptr;
}

ScriptingObject* ToManagedArgument(const PluginMessageArgument& argument);

// An object array of the converted elements; nested arrays become nested object arrays.
ScriptingObject* ToManagedArray(const std::vector<PluginMessageArgument>& elements)
{
    ScriptingClass* objectClass = Scripting::GetClassByName(Scripting::GetCorlibImage(), "System", "Object");
    if (!objectClass)
        return nullptr;
    ScriptingArray* array = Scripting::CreateArray(objectClass, sizeof(ScriptingObject*), elements.size());
    if (!array)
        return nullptr;
    // Elements without a value, or that could not be boxed, keep their place as null, so indexes
    // match the plug-in's array: 1, none, "a" gives an object array of three.
    for (size_t i = 0; i < elements.size(); ++i)
        Scripting::SetArrayObjectElement(array, i, ToManagedArgument(elements[i]));
    return reinterpret_cast<ScriptingObject*>(array);
}

ScriptingObject* ToManagedArgument(const PluginMessageArgument& argument)
{
    if (!IsScriptingRuntimeInitialized())
        return nullptr;
    switch (argument.kind)
    {
    case PluginMessageArgument::kInteger:
    {
        int32_t value = argument.integerValue;
        return BoxCorlibValue("Int32", &value);
    }
    case PluginMessageArgument::kFloat:
    {
        float value = argument.floatValue;
        return BoxCorlibValue("Single", &value);
    }
    case PluginMessageArgument::kString:
        // The length is passed explicitly, so the text does not depend on a terminating zero.
        return reinterpret_cast<ScriptingObject*>(
            Scripting::StringToManagedWithLength(argument.stringValue.data(), argument.stringValue.size()));
    case PluginMessageArgument::kArray:
        return ToManagedArray(argument.arrayValue);
    default:
        return nullptr;
    }
}
} // namespace

// The object is looked up first, so a message to a missing one costs no managed allocation. An
// argument of kind kNone is sent as null.
PluginMessageResult SendPluginMessageToScripts(const PluginMessage& message)
{
    Transform* transform = FindGameObjectTransformByPath(message.objectName.c_str());
    Norvo::GameObject* gameObject = transform ? transform->GetGameObject() : nullptr;
    if (!gameObject)
        return kPluginMessageObjectNotFound;
    ScriptingObject* argument = ToManagedArgument(message.argument);
    return Scripting::SendScriptingMessage(*gameObject, message.methodName.c_str(), argument)
               ? kPluginMessageDelivered
               : kPluginMessageNoReceiver;
}

void DeliverPluginMessages(PluginMessageQueue& queue, PluginMessageReceiver receiver)
{
    std::vector<PluginMessage> taken;
    // Repeats until the queue is empty. Messages are handled from a local batch, so a receiver may
    // queue new ones meanwhile; these are delivered in this same call, after the current batch.
    while (queue.TakeAll(taken))
    {
        for (const PluginMessage& message : taken)
        {
            // Such a message skips the object lookup and the result reporting. Only the argument's
            // text is handed over, whatever its kind, and the pointer is valid only while this
            // message is being handled.
            if (message.nativeReceiver)
            {
                message.nativeReceiver(message.argument.stringValue.c_str());
                continue;
            }
            switch (receiver(message))
            {
            case kPluginMessageObjectNotFound:
                ConsolePrintf("SendMessage: object %s not found!\n", Printable(message.objectName).c_str());
                break;
            case kPluginMessageNoReceiver:
                ConsolePrintf("SendMessage: object %s does not have receiver for function %s!\n",
                              Printable(message.objectName).c_str(), Printable(message.methodName).c_str());
                break;
            case kPluginMessageDelivered:
                break;
            }
        }
    }
}

void DeliverQueuedPluginMessages()
{
    DeliverPluginMessages(GetPluginMessageQueue());
}
