/*
 * Decides which script methods may enter a script class's method table, judging them by their
 * parameters. A method found for a fixed slot is compared with a parameter list built for that
 * slot, while a method named like a component message is compared with that message's descriptor.
 * A refusal on either path is logged against the script asset, and a refused message method never
 * reaches its slot. The message pass looks methods up by name in the cache, so methodsByName has
 * to be filled before it runs.
 */
#include "Runtime/Mono/ScriptClasses/ScriptCacheMessages.h"

#include <string>
#include <vector>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Mono/ScriptClasses/MonoScriptCache.h"
#include "Runtime/Mono/ScriptClasses/ObjectSearches.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Scene/MessageHandler.h"

void ReportScriptCacheError(const std::string& text, int context)
{
    // The identifier falls back to 0 while no manager exists, so an error can still be logged
    // then.
    int identifier = GetMonoManagerPtr() ? GetMonoManagerPtr()->GetInstanceID() : 0;
    ReportLogMessage(text.c_str(), 0, "Runtime/Mono/MonoScriptCache", 0, 2052, context, identifier);
}

namespace
{
// One parameter that a fixed slot asks for. The name is held beside the class because the class
// pointer can be null and the error text must still name the type.
struct Expected
{
    ScriptingClass* klass;
    const char* name;
};

// The parameter lists of the fixed slots; an empty list for the other slots.
std::vector<Expected> ExpectedParameters(int slot, int parameterCount)
{
    const WellKnownScriptingClasses& known = GetMonoManager().GetWellKnown();
    switch (slot)
    {
    case kRenderImageFilter:
        return {{known.RenderTexture, "RenderTexture"}, {known.RenderTexture, "RenderTexture"}};
    case kSerializeNetView:
        // Two signatures are valid here, so the method's own count picks the list. One parameter
        // selects the single BitStream; any other count selects the pair, so a method with 0 or 3
        // parameters is then refused for not having exactly 2.
        if (parameterCount == 1)
            return {{known.BitStream, "BitStream"}};
        return {{known.BitStream, "BitStream"}, {known.NetworkMessageInfo, "NetworkMessageInfo"}};
    case kNetworkInstantiate:
        return {{known.NetworkMessageInfo, "NetworkMessageInfo"}};
    case kAudioFilterRead:
        // The array class is built from its element class, so it is null when System_Single is
        // null; the caller then accepts only a System_Object parameter in this place.
        return {{known.System_Single ? Scripting::GetArrayClass(known.System_Single, 1) : nullptr, "Single[]"},
                {known.System_Int32, "Int32"}};
    default:
        return {};
    }
}

// Both checks let a parameter of this class through, as it can hold any argument. The null test
// keeps a null parameter class from equalling a null System_Object.
bool IsCoreObject(ScriptingClass* klass)
{
    ScriptingClass* object = GetMonoManager().GetWellKnown().System_Object;
    return klass && klass == object;
}

// Tries one way of fitting after another and stops at the first that holds. CheckMessageMethod has
// already turned away a null parameter class and a parameterClassID of 0.
bool IsMessageParameterAccepted(ScriptingClass* parameter, const MessageDescriptor& message)
{
    const WellKnownScriptingClasses& known = GetMonoManager().GetWellKnown();
    int expected = message.parameterClassID;
    if (message.scriptParameterName)
    {
        ScriptingClass* named = Scripting::GetEngineClass(message.scriptParameterName, true);
        if (named && parameter == named)
            return true;
    }
    if (IsCoreObject(parameter))
        return true;
    if (expected == kMessageParamCollision2D && parameter == known.Collision2D && parameter)
        return true;
    if (expected == kMessageParamCollision && parameter == known.Collision && parameter)
        return true;
    // The value is read as an engine class ID only below kMessageParamInt and only when a class is
    // registered under it.
    if (expected >= 0 && expected < kMessageParamInt && Object::GetClassInfo(expected))
    {
        int parameterClassID = ScriptingClassToClassIDWithBases(parameter);
        // The test runs from the message's class up to the parameter's: a message carrying a class
        // derived from Component accepts a Component parameter, but one carrying Component does
        // not accept the derived class.
        if (parameterClassID >= 0 && Object::IsDerivedFromClassID(expected, parameterClassID))
            return true;
    }
    if (expected == kMessageParamControllerColliderHit)
        return true;
    if (expected == kMessageParamBool && parameter == known.System_Boolean && parameter)
        return true;
    // An enum counts as its underlying type.
    ScriptingClass* element = Scripting::GetArrayElementClass(parameter);
    // The second test of the element keeps two null classes from counting as a match.
    if (expected == kMessageParamInt && element == known.System_Int32 && element)
        return true;
    if (expected == kMessageParamFloat && element == known.System_Single && element)
        return true;
    return false;
}

std::string ExpectedTypeName(const MessageDescriptor& message)
{
    int expected = message.parameterClassID;
    if (expected == kMessageParamCollision2D)
        return "Collision2D";
    if (expected == kMessageParamCollision)
        return "Collision";
    if (expected >= 0 && expected < kMessageParamInt && Object::GetClassInfo(expected))
        return Object::GetClassNameForID(expected);
    // Reached by the remaining kinds, such as int, float and bool; without a descriptor name the
    // error ends in an empty type name.
    return message.scriptParameterName ? message.scriptParameterName : "";
}

// Empty when the method fits the message, else the reason.
std::string CheckMessageMethod(ScriptingMethodHandle* method, const MessageDescriptor& message)
{
    int count = Scripting::GetMethodParameterCount(method);
    if (count >= 2)
        return "The message must have 0 or 1 parameters.\n";
    // A method without parameters fits every message, so this comes before any look at what the
    // message carries.
    if (count == 0)
        return "";
    if (message.parameterClassID == 0)
        return "The message may not have any parameters.\n";
    ScriptingClass* parameter = Scripting::GetClassFromType(Scripting::GetMethodParameterType(method, 0));
    if (parameter && IsMessageParameterAccepted(parameter, message))
        return "";
    // Each reason ends in a line break because FillMessageSlots appends its closing sentence
    // directly.
    return "This message parameter has to be of type: " + ExpectedTypeName(message) + "\n";
}
} // namespace

bool AcceptFixedSlotParameters(ScriptingClass* klass, int slot, ScriptingMethodHandle* method, int context)
{
    int count = Scripting::GetMethodParameterCount(method);
    std::vector<Expected> expected = ExpectedParameters(slot, count);
    const char* className = Scripting::GetClassName(klass);
    const char* methodName = Scripting::GetMethodName(method);
    // Comparing the counts first also keeps expected[i] in range in the loop below. A slot without
    // a list expects 0 parameters.
    if (count != static_cast<int>(expected.size()))
    {
        ReportScriptCacheError(std::string("Script error (") + className + "): " + methodName + ".\n" +
                                   "The function must have exactly " + std::to_string(expected.size()) +
                                   " parameters.\n" + "The function will be ignored.",
                               context);
        return false;
    }
    for (int i = 0; i < count; ++i)
    {
        ScriptingClass* declared = Scripting::GetClassFromType(Scripting::GetMethodParameterType(method, i));
        // The expected class must derive from the declared one, so a method may declare a base
        // class of what it is handed. A null expected class leaves System_Object as the only
        // accepted type.
        bool accepted = declared && (IsCoreObject(declared) ||
                                     (expected[i].klass && Scripting::IsSubclassOf(expected[i].klass, declared)));
        if (accepted)
            continue;
        // The first mismatch ends the check, but the message lists the whole signature, for
        // example "RenderTexture and RenderTexture".
        std::string names;
        for (size_t j = 0; j < expected.size(); ++j)
            names += (j ? " and " : "") + std::string(expected[j].name);
        ReportScriptCacheError(std::string("Script error(") + className + "): " + methodName + ".\n" +
                                   "The function parameters have to be of type: " + names + ".\n" +
                                   "The function will be ignored.",
                               context);
        return false;
    }
    return true;
}

void FillMessageSlots(MonoScriptCache& cache, int context)
{
    MessageHandler* handler = GetMessageHandler();
    if (!handler)
        return;
    int messageCount = handler->GetMessageCount();
    // Every message gets a slot, including those never sent to scripts, so the index is always
    // kFixedMethodCount plus the message ID: ID 3 lies three places after the first message slot.
    // Without a handler the table keeps its size.
    cache.methods.resize(static_cast<size_t>(kFixedMethodCount + messageCount));
    for (int id = 0; id < messageCount; ++id)
    {
        MessageDescriptor message = handler->GetMessageDescriptor(id);
        if (!(message.options & kSendToScripts) || !message.name)
            continue;
        auto it = cache.methodsByName.find(message.name);
        // A class that doesn't implement the message is the normal case and is passed over without
        // a log entry.
        if (it == cache.methodsByName.end())
            continue;
        std::string reason = CheckMessageMethod(it->second.method, message);
        if (reason.empty())
            cache.methods[static_cast<size_t>(kFixedMethodCount + id)] = it->second;
        else
            ReportScriptCacheError(
                std::string("Script error: ") + message.name + "\n" + reason + "The message will be ignored.", context);
    }
}
