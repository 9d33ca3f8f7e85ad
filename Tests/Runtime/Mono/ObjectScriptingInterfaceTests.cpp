/*
 * Checks that the function table given by GetScriptingRuntimeInterface and the Scripting helpers
 * work on the same wrapper: an instance id written through a helper is read back through the
 * table, and class, type, string and method queries agree with the classes the shared runtime
 * loaded.
 */
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Objects/Core/ScriptingShims.h"
#include "Tests/Runtime/Mono/MonoTestRuntime.h"

#include <gtest/gtest.h>

TEST(MonoObjectInterface, ObjectModelReachesWrappersThroughTheInstalledTable)
{
    MonoTestRuntime::Get();
    const ScriptingRuntimeInterface& runtime = GetScriptingRuntimeInterface();
    ASSERT_NE(nullptr, runtime.getInstanceID);

    ScriptingClass* transform = MonoTestRuntime::FixtureClass("NorvoEngine", "Transform");
    ScriptingObject* wrapper = Scripting::NewObject(transform);
    Scripting::SetInstanceIDInWrapper(wrapper, 77);
    EXPECT_EQ(77, runtime.getInstanceID(wrapper));
    EXPECT_EQ(0, runtime.getInstanceID(nullptr));
    // The wrapper's own address is just a recognisable non-null value: it is stored and compared,
    // not followed, and the field goes back to null before the test moves on.
    runtime.setCachedPtr(wrapper, reinterpret_cast<Object*>(wrapper));
    EXPECT_EQ(reinterpret_cast<Object*>(wrapper), runtime.getCachedPtr(wrapper));
    runtime.setCachedPtr(wrapper, nullptr);
    EXPECT_EQ(nullptr, runtime.getCachedPtr(wrapper));

    EXPECT_EQ(transform, ScriptingObjectGetClass(wrapper));
    EXPECT_EQ(transform, GetClassFromReflectionType(Scripting::GetTypeObject(transform)));
    EXPECT_EQ("text", MonoStringToCppString(Scripting::StringToManaged("text")));

    ScriptingMethod add = MonoTestRuntime::FixtureMethod("Calculator", "Add");
    EXPECT_EQ(2, GetMethodArgumentCount(&add));
    EXPECT_EQ(MonoTestRuntime::Get().GetWellKnown().System_Int32,
              Scripting::GetClassFromType(GetMethodParameterType(&add, 1)));
}
