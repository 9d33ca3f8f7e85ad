#include "Tests/Runtime/Mono/MonoTestRuntime.h"

#include "Runtime/Bindings/RegisterInternalCalls.h"
#include "Runtime/Foundation/Files/AbsolutePath.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ObjectScriptingInterface.h"
#include "Runtime/Mono/Embedding/ScriptingRuntime.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/ScriptClasses/Coroutine.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Mono/Serialization/BuiltinValues/ScriptBuiltinValues.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Tests/Support/LogCapture.h"

#include <gtest/gtest.h>

namespace
{
MonoManager* g_Manager = nullptr;
std::string g_StartupOutput;

void RaiseIcall(int kind, ScriptingString* message)
{
    std::string text = Scripting::ManagedStringToStdString(message);
    switch (kind)
    {
    case 0:
        Scripting::RaiseNullException("%s", text.c_str());
        return;
    case 1:
        Scripting::RaiseArgumentException("%s", text.c_str());
        return;
    case 2:
        Scripting::RaiseOutOfRangeException("%s", text.c_str());
        return;
    case 3:
        Scripting::RaiseSecurityException("%s", text.c_str());
        return;
    case 4:
        Scripting::RaiseNorvoException("%s", text.c_str());
        return;
    case 5:
        Scripting::RaiseSystemException("InvalidOperationException", "%s", text.c_str());
        return;
    case 6:
        Scripting::RaiseManagedException("System.IO", "IOException", "%s", text.c_str());
        return;
    case 7:
        Scripting::RaiseNullExceptionForObject(nullptr);
        return;
    case 8:
        Scripting::ThrowIfNull<ScriptingObject>(nullptr);
        return;
    case 9:
        Scripting::ThrowIfNull(message);
        return;
    case 10:
        Scripting::RaiseManagedException("NorvoTests", "NoSuchException", "%s", text.c_str());
        return;
    default:
        return;
    }
}

int AddIcall(int a, int b)
{
    return a + b;
}

// The classes the manager's class-id table is built from: 5 has no managed class of its own and
// inherits Component's; 4 resolves to its own class. Bases come before the classes derived from them.
void RegisterTestClasses()
{
    struct TestClass
    {
        int classID;
        int baseClassID;
        const char* name;
    };
    static const TestClass classes[] = {
        {0, -1, "Object"},   {1, 0, "GameObject"}, {2, 0, "Component"},       {4, 2, "Transform"},
        {5, 2, "Unmanaged"}, {8, 2, "Behaviour"},  {114, 8, "MonoBehaviour"},
    };
    for (const TestClass& c : classes)
        Object::RegisterClass(c.classID, c.baseClassID, c.name, static_cast<int>(sizeof(Object)), nullptr, true);
}

// Loads the manager against a registry of the test classes only, so its table is the same whichever
// test asks first; the registry is left empty for the fixture that follows.
MonoManager* LoadManagerWithTestClasses()
{
    if (Object::GetClassInfo(Object::kClassID))
        ADD_FAILURE() << "MonoTestRuntime::Get() must come before the fixture registers classes";
    EngineHostOptions hostOptions;
    hostOptions.resetServices = false;
    hostOptions.messages = false;
    hostOptions.managerContext = false;
    hostOptions.registerClasses = [&]
    { Object::RegisterClassCallbacks(Object::kClassID, &RegisterTestClasses, nullptr, nullptr, nullptr); };
    StartEngineHost(hostOptions);
    // Outside the object map, so fixtures that sweep or reset the object model leave it alone; it binds
    // itself to context slot 5.
    MonoManager* manager = NORVO_NEW(MonoManager, kMemBaseObject, kMemBaseObject);
    manager->GetAssemblyNames() = MonoTestRuntime::AssemblyNames();
    manager->AwakeFromLoad(kDefaultAwakeFromLoad);
    Object::CleanupAllClasses();
    StopEngineHost();
    return manager;
}

class MonoRuntimeEnvironment : public ::testing::Environment
{
  public:
    void TearDown() override { MonoTestRuntime::Shutdown(); }
};

const bool g_EnvironmentRegistered = (::testing::AddGlobalTestEnvironment(new MonoRuntimeEnvironment), true);
} // namespace

namespace MonoTestRuntime
{
std::string DataFolder()
{
    return NORVO_MONO_TEST_DATA_DIR;
}

std::string ManagedFolder()
{
    return DataFolder() + "/Managed";
}

std::vector<std::string> AssemblyNames()
{
    return {"NorvoEngine.dll", "Assembly-CSharp-firstpass.dll", "Assembly-CSharp.dll", "Missing-Plugin.dll"};
}

void RegisterTestInternalCalls()
{
    // The engine assembly's own members (script constructors, coroutine handles) need their bindings.
    RegisterAllInternalCalls();
    mono_add_internal_call("NorvoTests.Native::Raise", reinterpret_cast<const void*>(&RaiseIcall));
    mono_add_internal_call("NorvoTests.Native::Add", reinterpret_cast<const void*>(&AddIcall));
}

void Rebind()
{
    if (!g_Manager)
        return;
    SetManagerPtrInContext(ManagerContext::kMonoManager, g_Manager);
    g_Manager->PublishClassRecords();
}

MonoManager& Get()
{
    if (g_Manager)
    {
        if (GetMonoManagerPtr() != g_Manager)
            Rebind();
        return *g_Manager;
    }
    (void)g_EnvironmentRegistered;

    ScriptingHooks& hooks = GetScriptingHooks();
    SetBasePath(DataFolder());
    hooks.registerAllInternalCalls = &RegisterTestInternalCalls;

    LogCapture capture;
    InstallObjectScriptingInterface();
    bool started = InitializeScriptingRuntime({ManagedFolder()}, ManagedFolder());
    if (!started)
        ADD_FAILURE() << "the scripting runtime did not start";
    g_Manager = LoadManagerWithTestClasses();
    g_StartupOutput = capture.All();
    return *g_Manager;
}

const std::string& StartupOutput()
{
    Get();
    return g_StartupOutput;
}

void Shutdown()
{
    if (!g_Manager)
        return;
    NORVO_DELETE(g_Manager, kMemBaseObject);
    g_Manager = nullptr;
    // The runtime stays up: the process ends next, and the runtime's own clean-up spends about two
    // seconds waiting for its threads to park. Stopping is covered by the lifecycle test. Leak-checking
    // builds stop it, so that the finalisers release what managed objects still hold.
#if defined(__SANITIZE_ADDRESS__)
    CleanupScriptingRuntime();
    Coroutine::ProcessFinalizedCoroutines();
    FreeBuiltinValuesOfEndedRuntime();
#endif
}

int UnboxInt(ScriptingObject* boxed)
{
    return boxed ? *static_cast<int*>(mono_object_unbox(boxed)) : 0;
}

ScriptingClass* FixtureClass(const char* nameSpace, const char* name)
{
    return Get().FindClass("NorvoEngine.dll", nameSpace, name);
}

ScriptingMethod FixtureMethod(const char* className, const char* methodName, int argumentCount)
{
    return Scripting::FindMethod(FixtureClass("NorvoTests", className), methodName, argumentCount, 0);
}
} // namespace MonoTestRuntime
