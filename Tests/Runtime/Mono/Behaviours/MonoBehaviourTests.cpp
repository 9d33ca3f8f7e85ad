#include "Tests/Runtime/Mono/Behaviours/ScriptBehaviourFixture.h"

namespace
{
using namespace ScriptBehaviourTesting;
using ScriptBehaviour = ScriptBehaviourFixture;

TEST_F(ScriptBehaviour, LifecycleOrderDisabledScriptsAndThrowingAwake)
{
    // An enabled script: Awake and OnEnable as it joins, Start before the first pass, then the passes.
    MonoBehaviour* script = AddScript("LifecycleScript");
    EXPECT_EQ(Drain(), "Awake,OnEnable");
    Frame();
    EXPECT_EQ(Drain(), "Start,FixedUpdate,Update,LateUpdate");
    Frame();
    EXPECT_EQ(Drain(), "FixedUpdate,Update,LateUpdate");
    script->SetEnabled(false);
    EXPECT_EQ(Drain(), "OnDisable");
    Frame();
    EXPECT_EQ(Drain(), "");

    // A disabled script gets Awake only; enabling it sends OnEnable, then Start before its first Update.
    MonoBehaviour* later = AddScript("LifecycleScript", false);
    EXPECT_EQ(Drain(), "Awake");
    Frame();
    EXPECT_EQ(Drain(), "");
    later->SetEnabled(true);
    EXPECT_EQ(Drain(), "OnEnable");
    Frame();
    EXPECT_EQ(Drain(), "Start,FixedUpdate,Update,LateUpdate");

    // Awake that throws: logged, the script is disabled and never gets OnEnable or Update.
    LogCapture capture;
    MonoBehaviour* thrower = AddScript("ThrowingAwakeScript");
    EXPECT_EQ(Drain(), "Awake");
    EXPECT_TRUE(capture.Contains("awake failed"));
    EXPECT_FALSE(thrower->GetEnabled());
    later->SetEnabled(false);
    Drain();
    Frame();
    EXPECT_EQ(Drain(), "");

    // Destruction sends OnDestroy after Awake.
    script->PrepareForGameObjectDestroy();
    EXPECT_EQ(Drain(), "OnDestroy");
}

TEST_F(ScriptBehaviour, AThrowingFrameMessageIsLoggedOnceAndTheOtherScriptsStillRun)
{
    MonoBehaviour* thrower = AddScript("ThrowingFrameScript");
    AddScript("LifecycleScript");
    Drain();
    for (int frame = 0; frame < 2; ++frame)
    {
        LogCapture capture;
        Frame();
        const std::string expected = frame == 0 ? "Start,ThrowFixed,FixedUpdate,ThrowUpdate,Update,ThrowLate,LateUpdate"
                                                : "ThrowFixed,FixedUpdate,ThrowUpdate,Update,ThrowLate,LateUpdate";
        EXPECT_EQ(Drain(), expected);
        EXPECT_EQ(capture.CountContaining("InvalidOperationException: fixed update failed"), 1u) << capture.All();
        EXPECT_EQ(capture.CountContaining("InvalidOperationException: update failed"), 1u) << capture.All();
        EXPECT_EQ(capture.CountContaining("InvalidOperationException: late update failed"), 1u) << capture.All();
        EXPECT_TRUE(thrower->GetEnabled());
    }
}

void DeactivateGameObjectOf(ScriptingObject* behaviour)
{
    auto* native = static_cast<MonoBehaviour*>(Scripting::GetCachedPtrFromWrapper(behaviour));
    if (native && native->GetGameObject())
        native->GetGameObject()->SetActive(false);
}

// The frame messages go only to scripts of active game objects: one whose Start deactivates its object
// gets none that frame, and a message sent outside the passes to a script of an inactive object runs
// nothing.
TEST_F(ScriptBehaviour, FrameMessagesSkipScriptsOfInactiveGameObjects)
{
    mono_add_internal_call("Game.DeactivatingStartScript::DeactivateGameObjectOf",
                           reinterpret_cast<const void*>(&DeactivateGameObjectOf));
    MonoBehaviour* deactivating = AddScript("DeactivatingStartScript");
    Drain();
    Frame();
    EXPECT_EQ(Drain(), "Start");
    EXPECT_FALSE(host->IsActive());

    host->SetActive(true);
    MonoBehaviour* lifecycle = AddScript("LifecycleScript");
    Frame();
    Drain();
    host->SetActive(false);
    Drain();
    lifecycle->Update();
    lifecycle->LateUpdate();
    deactivating->Update();
    EXPECT_EQ(Drain(), "");
    host->SetActive(true);
    Drain();
    lifecycle->Update();
    EXPECT_EQ(Drain(), "Update");
}

// Such an Update takes no direct entry: it goes through the invocation, every frame.
TEST_F(ScriptBehaviour, AnUpdateThatReturnsAValueIsStillSent)
{
    AddScript("ValueReturningUpdate");
    Drain();
    Frame();
    Frame();
    EXPECT_EQ(Drain(), "IntUpdate,IntUpdate");
}

TEST_F(ScriptBehaviour, InvokeRunsLaterAndCancelInvokeStopsIt)
{
    MonoBehaviour* script = AddScript("LifecycleScript");
    script->SetEnabled(false);
    Drain();
    script->Invoke("Ping", 0.0f, 0.0f);
    EXPECT_TRUE(script->IsInvoking("Ping"));
    Frame();
    EXPECT_EQ(Drain(), "Ping") << "a delay of 0 is due at once, even for a disabled script";
    EXPECT_FALSE(script->IsInvoking("Ping"));

    script->Invoke("Ping", 0.0f, 0.0f);
    script->Invoke("NoSuchMethod", 0.0f, 0.0f);
    script->CancelInvoke("Ping");
    EXPECT_FALSE(script->IsInvoking("Ping"));
    EXPECT_TRUE(script->IsInvokingAll());
    LogCapture capture;
    Frame();
    EXPECT_EQ(Drain(), "");
    EXPECT_EQ(capture.Count(), 0u) << "a missing method is ignored silently";
    script->CancelInvokeAll();
    EXPECT_FALSE(script->IsInvokingAll());
}

TEST_F(ScriptBehaviour, CoroutineYieldsResumeInTheirPhase)
{
    // Start runs in the startup phase of frame 0; where does the first yield resume?
    struct Case
    {
        int kind; // what the script yields: null, WaitForSeconds(0), WaitForFixedUpdate, WaitForEndOfFrame, 42
        int frame;
        const char* phase;
    };
    const Case cases[] = {
        {0, 1, "dynamic"}, {1, 1, "dynamic"}, {2, 0, "fixed"}, {3, 0, "end"}, {4, 1, "dynamic"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        s_Frame = 0;
        int kind = c.kind;
        void* arguments[1] = {&kind};
        Scripting::CallStaticMethod(ScriptClass("YieldScript"), "SetKind", arguments);
        MonoBehaviour* script = AddScript("YieldScript");
        std::string seen;
        for (int frame = 0; frame < 3 && seen.empty(); ++frame)
        {
            s_Frame = frame;
            for (const auto& phase :
                 {std::make_pair(kRunStartupFrame, "startup"), std::make_pair(kRunFixedFrameRate, "fixed"),
                  std::make_pair(kRunDynamicFrameRate, "dynamic"), std::make_pair(kEndOfFrame, "end")})
            {
                GetDelayedCallManager().Update(phase.first);
                std::string text = Drain();
                if (text.find("resumed") != std::string::npos && seen.empty())
                    seen = std::to_string(frame) + ":" + phase.second;
            }
        }
        EXPECT_EQ(seen, std::to_string(c.frame) + ":" + c.phase);
        script->SetEnabled(false);
    }
}

TEST_F(ScriptBehaviour, CoroutinesStartStopAndEnd)
{
    MonoBehaviour* script = AddScript("CoroutineHost");
    auto nextFrame = []
    {
        ++s_Frame;
        GetDelayedCallManager().Update(kRunDynamicFrameRate);
        return Drain();
    };
    EXPECT_EQ(script->StartCoroutineManaged("Immediate", nullptr), nullptr) << "ended in its first step";
    EXPECT_EQ(Drain(), "immediate");

    ScriptingObject* looping = script->StartCoroutineManaged("Looping", nullptr);
    EXPECT_NE(looping, nullptr);
    EXPECT_EQ(Drain(), "loop0");
    EXPECT_EQ(nextFrame(), "loop1");
    script->StopCoroutine("Looping");
    EXPECT_EQ(nextFrame(), "") << "a stopped coroutine's wait is cancelled";

    // An exception in a step is logged and ends the coroutine.
    LogCapture capture;
    script->StartCoroutineManaged("Throwing", nullptr);
    EXPECT_EQ(Drain(), "throwing");
    EXPECT_EQ(nextFrame(), "");
    EXPECT_TRUE(capture.Contains("step failed"));
    EXPECT_EQ(nextFrame(), "");

    // Deactivating the game object stops every coroutine.
    script->StartCoroutineManaged("Looping", nullptr);
    EXPECT_EQ(Drain(), "loop0");
    host->SetActive(false);
    EXPECT_EQ(nextFrame(), "");
    EXPECT_EQ(script->StartCoroutineManaged("Looping", nullptr), nullptr);
    EXPECT_TRUE(
        capture.Contains("Coroutine 'Looping' couldn't be started because the the game object 'host' is inactive!"));
    EXPECT_EQ(Drain(), "");
}

TEST_F(ScriptBehaviour, SendingByNameConvertsArguments)
{
    // Disabled on purpose: a message by name reaches disabled scripts too.
    AddScript("MessageScript", false);
    Drain();
    const WellKnownScriptingClasses& known = MonoTestRuntime::Get().GetWellKnown();
    int three = 3;
    float half = 2.5f;
    double quarter = -1.75;
    struct Case
    {
        const char* method;
        ScriptingObject* argument;
        const char* expected;
    };
    const Case cases[] = {
        {"TakeFloat", Scripting::Box(known.System_Int32, &three), "TakeFloat:3"},
        {"TakeInt", Scripting::Box(known.System_Single, &half), "TakeInt:2"},
        {"TakeInt", Scripting::Box(known.System_Double, &quarter), "TakeInt:-1"},
        {"TakeInt", Scripting::Box(known.System_Int32, &three), "TakeInt:3"},
        {"TakeString", reinterpret_cast<ScriptingObject*>(Scripting::StringToManaged("hi")), "TakeString:hi"},
        {"Inherited", nullptr, "Inherited"},
    };
    // Native locals are no roots the collector is sure to see (sanitizer builds keep frames on the
    // heap): each argument is pinned while it waits for its call, and a collection runs before the calls.
    std::vector<uint32_t> pins;
    for (const Case& c : cases)
        pins.push_back(Scripting::NewGCHandle(c.argument));
    Scripting::CallStaticMethod(ScriptClass("Collector"), "Collect", nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expected);
        EXPECT_TRUE(Scripting::SendScriptingMessage(*host, c.method, c.argument));
        EXPECT_EQ(Drain(), c.expected);
    }
    for (uint32_t pin : pins)
        Scripting::FreeGCHandle(pin);

    {
        // No native conversion from a string to int: the call goes to the reflection fallback, whose
        // failure comes back as a logged exception.
        LogCapture fallback;
        EXPECT_TRUE(Scripting::SendScriptingMessage(
            *host, "TakeInt", reinterpret_cast<ScriptingObject*>(Scripting::StringToManaged("7"))));
        EXPECT_TRUE(fallback.Contains("TakeInt")) << fallback.All();
        EXPECT_EQ(Drain(), "");
    }
    LogCapture capture;
    EXPECT_TRUE(Scripting::SendScriptingMessage(*host, "TakeTwo", Scripting::Box(known.System_Int32, &three)));
    EXPECT_TRUE(capture.Contains("Calling function TakeTwo with 1 parameter but the function requires 2."));
    EXPECT_TRUE(Scripting::SendScriptingMessage(*host, "TakeInt", nullptr));
    EXPECT_TRUE(capture.Contains("Calling function TakeInt with no parameters but the function requires 1."));
    EXPECT_EQ(Drain(), "");

    LogCapture silent;
    EXPECT_FALSE(Scripting::SendScriptingMessage(*host, "NobodyHasThis", nullptr));
    EXPECT_EQ(silent.Count(), 0u) << "a message without receiver is not reported";
    host->SetActive(false);
    EXPECT_FALSE(Scripting::SendScriptingMessage(*host, "Inherited", nullptr)) << "inactive game objects get nothing";
    EXPECT_EQ(Drain(), "");
}

TEST_F(ScriptBehaviour, ScriptAssetsResolveTheirClassAndShareOneCache)
{
    auto makeScript = [](const char* className)
    {
        auto* script =
            static_cast<MonoScript*>(Object::Produce(MonoScript::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        script->Init("", className, "Game", "Assembly-CSharp.dll", false);
        script->AwakeFromLoad(kDefaultAwakeFromLoad);
        return script;
    };
    struct Case
    {
        const char* className;
        int scriptType;
    };
    const Case cases[] = {
        {"LifecycleScript", 0}, {"AbstractScript", -4}, {"GenericScript`1", -6}, {"NotAScript", -2}, {"Missing", -7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(makeScript(c.className)->GetScriptType(), c.scriptType) << c.className;

    MonoScript* first = makeScript("LifecycleScript");
    MonoScript* second = makeScript("LifecycleScript");
    EXPECT_EQ(first->GetScriptCache(), second->GetScriptCache());
    EXPECT_EQ(first->GetScriptFullClassName(), "Game.LifecycleScript");
    EXPECT_EQ(makeScript("Missing")->GetScriptCache(), makeScript("Other")->GetScriptCache()) << "one ClassNotFound";

    // Rejected messages are reported once, while the table is built, and their slots stay empty.
    LogCapture capture;
    MonoScript* bad = makeScript("BadMessages");
    const MonoScriptCache& cache = *bad->GetScriptCache();
    EXPECT_TRUE(capture.Contains("Script error (BadMessages): Update() can not take parameters."));
    EXPECT_TRUE(capture.Contains("Script error (BadMessages): LateUpdate() can not be a coroutine."));
    EXPECT_EQ(capture.CountContaining("Script error"), 2u) << "a coroutine Start is no error";
    EXPECT_TRUE(cache.methods[kUpdate].IsNull());
    EXPECT_TRUE(cache.methods[kLateUpdate].IsNull());
    EXPECT_TRUE(cache.methods[kStart].IsNull());
    EXPECT_FALSE(cache.methods[kCoroutineStart].IsNull());
    EXPECT_FALSE(cache.methods[kAwake].IsNull());
    makeScript("BadMessages");
    EXPECT_EQ(capture.CountContaining("Script error"), 2u);

    std::string text;
    GetScriptTypeErrorMessage(text, -4, "");
    EXPECT_EQ(text, "The class named 'Unknown' is abstract. The script class can't be abstract!");
}

TEST_F(ScriptBehaviour, TextAssetDropsHighBytesOnlyFromInvalidText)
{
    struct Case
    {
        std::string text;
        bool keepBytes;
        std::string stored;
    };
    const Case cases[] = {
        {"plain ~text", false, "plain ~text"},
        {"caf\xC3\xA9", false, "caf\xC3\xA9"}, // valid UTF-8 stays whole
        {"a\xFF~\x7F\x80z", false, "a~z"},     // invalid: bytes above 126 go
        {"\xC3(", false, "("},                 // a truncated sequence is invalid
        {"a\xFF\x80z", true, "a\xFF\x80z"},    // raw bytes kept on request
    };
    auto* asset =
        static_cast<TextAsset*>(Object::Produce(TextAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    for (const Case& c : cases)
    {
        asset->SetScript(c.text, c.keepBytes);
        EXPECT_EQ(asset->GetScript(), c.stored) << c.text;
    }
    asset->SetScriptText("x\xFEy");
    EXPECT_EQ(asset->GetScript(), "xy");
    EXPECT_EQ(asset->GetScriptClassName(), "");
}

TEST_F(ScriptBehaviour, TwoThreadsGetTheSameWrapper)
{
    Object* target = Object::Produce(Norvo::GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    ScriptingObject* results[2] = {nullptr, nullptr};
    // The main thread and a worker (as the loading thread would) race to bind their own new wrapper.
    ScriptingClass* klass = MonoTestRuntime::Get().GetCommonClass(1);
    ScriptingObject* wrappers[2] = {MonoTestRuntime::Get().CreateInstance(klass),
                                    MonoTestRuntime::Get().CreateInstance(klass)};
    uint32_t keep[2] = {Scripting::NewGCHandle(wrappers[0]), Scripting::NewGCHandle(wrappers[1])};
    ScriptingDomain* domain = Scripting::GetCurrentDomain();
    std::thread worker(
        [&]
        {
            // Binding takes a GC handle, so the worker attaches, and detaches before it ends.
            ScriptingThread* thread = Scripting::AttachCurrentThread(domain);
            results[1] = Scripting::ConnectManagedWrapper(wrappers[1], target);
            Scripting::DetachThread(thread);
        });
    results[0] = Scripting::ConnectManagedWrapper(wrappers[0], target);
    worker.join();
    ASSERT_NE(results[0], nullptr);
    EXPECT_EQ(results[0], results[1]);
    EXPECT_EQ(Scripting::GetOrCreateManagedWrapper(target), results[0]);
    EXPECT_EQ(Scripting::GetManagedInstanceID(results[0]), target->GetInstanceID());
    EXPECT_EQ(Scripting::GetCachedPtrFromWrapper(results[0]), target);

    // A script component's wrapper is its instance: never made on request.
    Object* bare = Object::Produce(MonoBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    EXPECT_EQ(Scripting::GetOrCreateManagedWrapper(bare), nullptr);
    EXPECT_EQ(Scripting::GetOrCreateManagedWrapper(nullptr), nullptr);
    Scripting::FreeGCHandle(keep[0]);
    Scripting::FreeGCHandle(keep[1]);
}
} // namespace
