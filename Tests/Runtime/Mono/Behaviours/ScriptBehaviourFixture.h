/*
 * Sets up and takes down the engine around each script test, while the managed runtime itself is
 * shared between tests. SetUp borrows that runtime, fills in a few well-known entries, starts the
 * engine host with its class registry, and leaves an active host object and an empty journal.
 * Tests then attach scripts, drive them with Frame and read the journal through Drain. TearDown
 * deletes the objects, stops the host and puts the well-known entries back, so a derived fixture
 * should set up after the base and tear down before it.
 */
#pragma once
// The fixture of the script-component tests: a fresh class registry with the scene, manager, transform
// and script classes, a delayed-call manager on a test clock, one active game object ("host"), and the
// stand-in classes of the script assembly bound as well-known classes for the length of one test.
#include <gtest/gtest.h>

#include <vector>

#include <string>
#include <thread>

#include "Runtime/Foundation/Threads/MainThread.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingInvocation.h"
#include "Runtime/Mono/Embedding/ScriptingRuntime.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/ScriptClasses/Coroutine.h"
#include "Runtime/Mono/ScriptClasses/MonoBehaviour.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Mono/ScriptClasses/MonoScript.h"
#include "Runtime/Mono/ScriptClasses/MonoScriptCache.h"
#include "Runtime/Mono/ScriptClasses/ScriptableObjectCreation.h"
#include "Runtime/Mono/ScriptClasses/ScriptingMessages.h"
#include "Runtime/Mono/ScriptClasses/TextAsset.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Host/EngineHost.h"
#include "Runtime/Objects/Managers/DelayedCallManager.h"
#include "Runtime/Objects/Managers/ManagerClasses.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/SceneClasses.h"
#include "Runtime/Objects/Services/ObjectsServices.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Objects/Transform/TransformClasses.h"
#include "Tests/Runtime/Mono/MonoTestRuntime.h"
#include "Tests/Support/LogCapture.h"

namespace ScriptBehaviourTesting
{
// The frame count the delayed-call manager sees. Frame does not advance it, and it is one variable
// for the whole program, so a value set by one test lasts into the next.
inline int s_Frame = 0;
inline int CurrentFrame()
{
    return s_Frame;
}
// Time stands still, so results do not depend on how fast a test runs.
inline double CurrentTime()
{
    return 0.0;
}

// Runs a managed object's finaliser now, as the collector would.
inline void FinalizeManagedObject(ScriptingObject* object)
{
    ScriptingMethod finalize = Scripting::FindMethod(Scripting::GetObjectClass(object), "Finalize", 0, 0);
    ASSERT_FALSE(finalize.IsNull());
    ScriptingObject* exception = nullptr;
    // The exception is collected rather than lost, so a throwing finaliser fails the test.
    Scripting::InvokeMethod(finalize.method, object, nullptr, &exception);
    ASSERT_EQ(exception, nullptr);
}

class ScriptBehaviourFixture : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        MonoTestRuntime::Get();
        BindStandInWellKnownEntries();
        EngineHostOptions hostOptions;
        hostOptions.resetServices = false;
        // The fixture fills and clears its own manager slot, so the host leaves the context alone.
        hostOptions.managerContext = false;
        // The classes must be registered before the first Object::Produce below. MonoBehaviour's
        // cleanup callback is the counterpart of its initialiser and belongs to
        // Object::CleanupAllClasses in TearDown.
        hostOptions.registerClasses = [&]
        {
            RegisterSceneClasses();
            RegisterManagerClasses();
            RegisterTransformClasses();
            InstallTransformHierarchyServices();
            NORVO_REGISTER_CLASS_WITH_CALLBACKS(MonoBehaviour, &MonoBehaviour::InitializeClass, nullptr,
                                                &MonoBehaviour::CleanupClass);
            NORVO_REGISTER_CLASS(TextAsset);
            NORVO_REGISTER_CLASS(MonoScript);
        };
        StartEngineHost(hostOptions);
        delayed = static_cast<DelayedCallManager*>(
            Object::Produce(DelayedCallManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetManagerPtrInContext(8, delayed);
        DelayedCallTimeSource source;
        source.getCurTime = &CurrentTime;
        source.getFrameCount = &CurrentFrame;
        SetDelayedCallTimeSource(source);
        host = static_cast<Norvo::GameObject*>(
            Object::Produce(Norvo::GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        host->SetName("host");
        host->AwakeFromLoad(kDefaultAwakeFromLoad);
        host->Activate();
        // The journal is managed static state that outlives a test, so leftovers are read and
        // thrown away here.
        Drain();
    }
    void TearDown() override
    {
        // Pending calls are dropped while their targets still exist.
        delayed->ClearAll();
        SetManagerPtrInContext(8, nullptr);
        SetDelayedCallTimeSource(DelayedCallTimeSource());
        std::vector<Object*> remaining;
        // The host and the delayed-call manager are themselves among the objects found, which is
        // why the manager's slot was emptied first.
        Object::FindObjectsOfType(0, &remaining, false);
        DeleteObjectBatch(remaining);
        Object::CleanupAllClasses();
        StopEngineHost();
        // Last, so that the entries stay bound while script objects are being deleted.
        const_cast<WellKnownScriptingClasses&>(MonoTestRuntime::Get().GetWellKnown()) = savedWellKnown;
    }

    // The message parameter classes of the engine assembly and the engine's message fallback, bound for the
    // length of one test.
    void BindStandInWellKnownEntries()
    {
        auto& known = const_cast<WellKnownScriptingClasses&>(MonoTestRuntime::Get().GetWellKnown());
        // Copied before the first write; later, the copy would hold the test's own entries and
        // TearDown would restore those.
        savedWellKnown = known;
        MonoManager& manager = MonoTestRuntime::Get();
        known.BitStream = manager.FindClass("NorvoEngine.dll", "NorvoEngine", "BitStream");
        known.NetworkMessageInfo = manager.FindClass("NorvoEngine.dll", "NorvoEngine", "NetworkMessageInfo");
        Coroutine::RegisterFinalizerBinding();
        mono_add_internal_call("NorvoEngine.ScriptableObject::Internal_CreateScriptableObject",
                               reinterpret_cast<const void*>(&CreateScriptableObjectForManaged));
        known.SetupCoroutine_InvokeMember = Scripting::FindMethod(
            manager.FindClass("NorvoEngine.dll", "NorvoEngine", "SetupCoroutine"), "InvokeMember", 3, 0);
        known.AttributeHelperEngine_GetRequiredComponents =
            Scripting::FindMethod(manager.FindClass("NorvoEngine.dll", "NorvoEngine", "AttributeHelperEngine"),
                                  "GetRequiredComponents", 1, 0);
        // Not bound above: this checks that the shared runtime came with it.
        ASSERT_NE(known.WaitForSeconds, nullptr);
        ASSERT_FALSE(known.SetupCoroutine_InvokeMember.IsNull());
    }

    static ScriptingClass* ScriptClass(const char* name)
    {
        return MonoTestRuntime::Get().FindClass("Assembly-CSharp.dll", "Game", name);
    }
    static std::string Drain()
    {
        ScriptingObject* text = Scripting::CallStaticMethod(ScriptClass("Journal"), "Drain", nullptr);
        return Scripting::ManagedStringToStdString(reinterpret_cast<ScriptingString*>(text));
    }
    // A script component of the class on the host, enabled or not, woken as a loaded component is.
    MonoBehaviour* AddScript(const char* className, bool enabled = true)
    {
        auto* behaviour = static_cast<MonoBehaviour*>(
            Object::Produce(MonoBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        // The class is set before the component joins the host, since joining is what wakes it.
        // Disabling also comes first, so a script asked for as disabled is never enabled in
        // passing.
        behaviour->SetClass(ScriptClass(className));
        if (!enabled)
            behaviour->SetEnabled(false);
        host->AddComponentInternal(behaviour);
        return behaviour;
    }
    // An active game object with a transform, under `parent` when given.
    static Norvo::GameObject* MakeGameObject(const char* name, Norvo::GameObject* parent = nullptr)
    {
        auto* gameObject = static_cast<Norvo::GameObject*>(
            Object::Produce(Norvo::GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        gameObject->SetName(name);
        auto* transform =
            static_cast<Transform*>(Object::Produce(Transform::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        gameObject->AddComponentInternal(transform);
        // The parent needs a transform of its own, as the objects made here have; host is given
        // none. Linking comes before waking, so the object is already in its place in the
        // hierarchy when it becomes active.
        if (parent)
            transform->SetParent(static_cast<Transform*>(parent->GetTransform()));
        gameObject->AwakeFromLoad(kDefaultAwakeFromLoad);
        gameObject->Activate();
        return gameObject;
    }
    static MonoBehaviour* AddScriptTo(Norvo::GameObject& gameObject, const char* className, bool enabled = true)
    {
        auto* behaviour = static_cast<MonoBehaviour*>(
            Object::Produce(MonoBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        behaviour->SetClass(ScriptClass(className));
        if (!enabled)
            behaviour->SetEnabled(false);
        gameObject.AddComponentInternal(behaviour);
        return behaviour;
    }
    static ScriptingObject* TypeOf(const char* className) { return Scripting::GetTypeObject(ScriptClass(className)); }
    // One frame with exactly one fixed step. The delayed passes after the startup one each follow
    // the behaviours' pass they belong to, so a coroutine waiting for the fixed step resumes after
    // the fixed updates and before the ordinary ones, and one waiting for the end of the frame
    // resumes after the late updates.
    static void Frame()
    {
        GetDelayedCallManager().Update(kRunStartupFrame);
        GetFixedBehaviourManager().Update();
        GetDelayedCallManager().Update(kRunFixedFrameRate);
        GetBehaviourManager().Update();
        GetDelayedCallManager().Update(kRunDynamicFrameRate);
        GetLateBehaviourManager().Update();
        GetDelayedCallManager().Update(kEndOfFrame);
    }

    WellKnownScriptingClasses savedWellKnown;
    DelayedCallManager* delayed = nullptr;
    Norvo::GameObject* host = nullptr;
};
} // namespace ScriptBehaviourTesting
