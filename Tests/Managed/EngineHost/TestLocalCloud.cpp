/*
 * Lets managed tests set up the local cloud and play the part of another device changing it.
 * LocalCloudInstall creates it over a container, and the other calls convert their managed
 * arguments and forward to the object GetNimbexCloud returns. Changes go in through the conflict,
 * key and file calls, Drain runs on demand, and the reset count and call log let a test check what
 * happened.
 */
#include "Tests/Managed/EngineHost/TestLocalCloud.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "Libraries/Nimbex/NimbexCloud.h"
#include "Platform/LocalCloud/LocalCloud.h"
#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Mono/Embedding/InternalCallRegistry.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingRuntime.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/Embedding/WellKnownScriptingClasses.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Objects/Core/ScriptingShims.h"

namespace
{
void LocalCloudInstall(ScriptingString* container)
{
    InstallNimbexCloud(MonoStringToCpp(container));
}

void LocalCloudDrain()
{
    // Draining is a call of its own, so a test decides when it happens relative to its other
    // steps.
    GetNimbexCloud().Drain();
}

void LocalCloudSetSilent(MonoBoolean silent)
{
    GetNimbexCloud().SetSilent(silent != 0);
}

void LocalCloudSetRefusing(MonoBoolean refusing)
{
    GetNimbexCloud().SetRefusing(refusing != 0);
}

void LocalCloudWriteConflict(ScriptingString* path, ScriptingString* contents, int64_t modificationTime)
{
    // Managed code passes a signed 64-bit time, while this entry takes an unsigned one;
    // LocalCloudSetModificationTime passes its seconds on signed.
    GetNimbexCloud().OtherDeviceWritesConflict(MonoStringToCpp(path), MonoStringToCpp(contents),
                                               static_cast<uint64_t>(modificationTime));
}

// type 0 deletes the key; the value text is read by the type's code.
void LocalCloudSetKey(ScriptingString* key, int type, ScriptingString* text)
{
    // The value arrives as text whatever its type, so one managed signature serves them all. With
    // the int type "12" is stored as 12, with the float type "0.5" as 0.5; text that does not
    // start with a number gives 0.
    const std::string value = MonoStringToCpp(text);
    CloudValue stored;
    // Set before the type is examined, so a deletion, which matches none of the branches, still
    // carries its type and leaves the value fields as constructed.
    stored.type = type;
    if (type == kCloudValueInt)
        stored.intValue = std::atoi(value.c_str());
    else if (type == kCloudValueFloat)
        stored.floatValue = std::strtof(value.c_str(), nullptr);
    else if (type == kCloudValueString)
        stored.stringValue = value;
    GetNimbexCloud().OtherDeviceSetsKey(MonoStringToCpp(key), stored);
}

void LocalCloudChangeFile(ScriptingString* path, ScriptingString* contents, MonoBoolean remove)
{
    // The contents are converted and passed on even when remove is set.
    GetNimbexCloud().OtherDeviceChangesFile(MonoStringToCpp(path), MonoStringToCpp(contents), remove != 0);
}

void LocalCloudSetModificationTime(ScriptingString* path, int64_t seconds)
{
    GetNimbexCloud().SetModificationTime(MonoStringToCpp(path), seconds);
}

int LocalCloudResetCount()
{
    return GetNimbexCloud().ResetCount();
}

ScriptingArray* LocalCloudCallLog()
{
    // The log is taken once, so the array length and the loop agree on the number of entries.
    const std::vector<std::string> calls = GetNimbexCloud().CallLog();
    // Elements are references to managed strings, hence the pointer-sized element. An empty log
    // gives an empty array, not null.
    ScriptingArray* array =
        Scripting::CreateArray(GetMonoManager().GetWellKnown().System_String, sizeof(void*), calls.size());
    for (size_t i = 0; i < calls.size(); ++i)
        Scripting::SetArrayObjectElement(
            array, i, reinterpret_cast<ScriptingObject*>(Scripting::StringToManaged(calls[i].c_str())));
    return array;
}
} // namespace

void RegisterTestLocalCloudInternalCalls()
{
    // Each row pairs a managed name with its function. The functions have different signatures, so
    // they are stored as untyped pointers, and each must match the managed declaration of its name
    // by hand.
    const struct
    {
        const char* name;
        const void* function;
    } calls[] = {
        {"NorvoTests.LocalCloud::Install", reinterpret_cast<const void*>(&LocalCloudInstall)},
        {"NorvoTests.LocalCloud::Drain", reinterpret_cast<const void*>(&LocalCloudDrain)},
        {"NorvoTests.LocalCloud::SetSilent", reinterpret_cast<const void*>(&LocalCloudSetSilent)},
        {"NorvoTests.LocalCloud::SetRefusing", reinterpret_cast<const void*>(&LocalCloudSetRefusing)},
        {"NorvoTests.LocalCloud::WriteConflict", reinterpret_cast<const void*>(&LocalCloudWriteConflict)},
        {"NorvoTests.LocalCloud::SetKey", reinterpret_cast<const void*>(&LocalCloudSetKey)},
        {"NorvoTests.LocalCloud::ChangeFile", reinterpret_cast<const void*>(&LocalCloudChangeFile)},
        {"NorvoTests.LocalCloud::SetModificationTime", reinterpret_cast<const void*>(&LocalCloudSetModificationTime)},
        {"NorvoTests.LocalCloud::ResetCount", reinterpret_cast<const void*>(&LocalCloudResetCount)},
        {"NorvoTests.LocalCloud::CallLog", reinterpret_cast<const void*>(&LocalCloudCallLog)},
    };
    // A new call needs only a row in the table above.
    for (const auto& call : calls)
        Scripting::RegisterInternalCall(call.name, call.function);
}
