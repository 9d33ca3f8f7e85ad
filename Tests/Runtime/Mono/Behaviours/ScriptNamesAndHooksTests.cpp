// Script class names as the component reports them, the components a script requires, the
// animation-applied hook of the awake step, and messages sent upwards from a receiver that destroys its
// own game object.
#include <set>

#include "Runtime/Mono/ScriptClasses/ObjectSearches.h"
#include "Runtime/Objects/Scene/ComponentUtility.h"
#include "Tests/Runtime/Mono/Behaviours/ScriptBehaviourFixture.h"

namespace
{
using namespace ScriptBehaviourTesting;
using ScriptNamesAndHooks = ScriptBehaviourFixture;

// Managed code calls this through the internal call registered in the last test, while the
// behaviour is still inside its message handler. It does nothing when the wrapper has no native
// object or the behaviour has no game object. Otherwise the whole hierarchy below that object goes
// too.
void DestroyGameObjectOf(ScriptingObject* behaviour)
{
    auto* native = static_cast<MonoBehaviour*>(Scripting::GetCachedPtrFromWrapper(behaviour));
    if (native && native->GetGameObject())
        Norvo::DestroyGameObjectHierarchy(*native->GetGameObject());
}

// The name can come from the class alone or from the script asset, and is empty when there is
// neither.
TEST_F(ScriptNamesAndHooks, ScriptClassNameIsNamespaceQualified)
{
    auto* unbound =
        static_cast<MonoBehaviour*>(Object::Produce(MonoBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    auto* script =
        static_cast<MonoScript*>(Object::Produce(MonoScript::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    script->Init("", "MessageScript", "Game", "Assembly-CSharp.dll", false);
    script->AwakeFromLoad(kDefaultAwakeFromLoad);
    // The behaviour starts out as a LifecycleScript and is then handed the MessageScript asset.
    // The assertion makes sure the class really followed the asset before the names are compared.
    MonoBehaviour* fromScript = AddScript("LifecycleScript", false);
    fromScript->SetScript(PPtr<MonoScript>(script));
    ASSERT_EQ(fromScript->GetClass(), ScriptClass("MessageScript"));
    struct Case
    {
        const char* label;
        MonoBehaviour* behaviour;
        std::string name;
    };
    const Case cases[] = {
        {"no class", unbound, ""},
        {"class without script asset", AddScript("LifecycleScript", false), "Game.LifecycleScript"},
        {"script asset", fromScript, "Game.MessageScript"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.behaviour->GetScriptClassName(), c.name);
    }

    // The call-failure message shows the class name without its namespace.
    LogCapture capture;
    // The call passes a single string and must fail. The expected text has the bare name directly
    // after "of class ", so "Game.MessageScript" would not match.
    Scripting::SendScriptingMessage(*host, "TakeTwo",
                                    reinterpret_cast<ScriptingObject*>(Scripting::StringToManaged("x")));
    EXPECT_TRUE(capture.Contains("Failed to call function TakeTwo of class MessageScript\n")) << capture.All();
}

// Compares the required types as a set of qualified names, since their order in the array is not
// part of the check.
TEST_F(ScriptNamesAndHooks, RequiredComponentsComeFromTheClassAttributes)
{
    auto* unbound =
        static_cast<MonoBehaviour*>(Object::Produce(MonoBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    EXPECT_EQ(unbound->GetRequiredComponents(), nullptr);
    struct Case
    {
        const char* className;
        std::set<std::string> required; // empty: no array
        // Checked separately because the set folds duplicates. NeedsLifecycle has three slots but
        // only two distinct entries, its one required class and "null" for the slots left over.
        size_t length;
    };
    // A script deriving directly from MonoBehaviour with one attribute gets the attribute's three slots.
    const Case cases[] = {
        {"LifecycleScript", {}, 0},
        {"NeedsLifecycle", {"Game.LifecycleScript", "null"}, 3},
        {"NeedsMore", {"Game.LifecycleScript", "NorvoEngine.Transform"}, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.className);
        ScriptingArray* types = AddScript(c.className, false)->GetRequiredComponents();
        // A class without requirements must return no array at all, not an empty one.
        if (c.required.empty())
        {
            EXPECT_EQ(types, nullptr);
            continue;
        }
        ASSERT_NE(types, nullptr);
        std::set<std::string> found;
        EXPECT_EQ(c.length, Scripting::GetArrayLength(types));
        for (size_t i = 0; i < Scripting::GetArrayLength(types); ++i)
        {
            ScriptingClass* klass = ScriptingTypeToClass(Scripting::GetArrayObjectElement(types, i));
            // A slot that yields no class is recorded as "null", so unused slots stay visible in
            // the comparison.
            found.insert(klass ? std::string(Scripting::GetClassNamespace(klass)) + "." + Scripting::GetClassName(klass)
                               : "null");
        }
        EXPECT_EQ(found, c.required);
    }
}

// Calls the awake step again on a script that is already awake, with different modes, and listens
// for the hook.
TEST_F(ScriptNamesAndHooks, AnimationAppliedHookRunsOnlyForItsAwakeModeOnActiveObjects)
{
    const int kAnimationApplied = 0x10;
    MonoBehaviour* script = AddScript("AnimatedScript");
    // Reading the first Awake here keeps it out of the cases. The default-mode case then also
    // shows that a repeated awake step does not call Awake a second time.
    EXPECT_EQ(Drain(), "Awake");
    struct Case
    {
        const char* label;
        int mode;
        bool active;
        const char* heard;
    };
    const Case cases[] = {
        {"default mode", kDefaultAwakeFromLoad, true, ""},
        {"animation applied", kAnimationApplied, true, "Applied"},
        {"animation applied, inactive", kAnimationApplied, false, ""},
    };
    // The inactive case has to stay last, because nothing activates the host again after it.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        if (!c.active)
            host->Deactivate(0);
        script->AwakeFromLoad(static_cast<AwakeFromLoadMode>(c.mode));
        EXPECT_EQ(Drain(), c.heard);
    }
}

// The receiver on the child destroys its own game object while the message is being delivered, so
// the walk must not go on to the parent from there.
TEST_F(ScriptNamesAndHooks, UpwardsStopsWhenAReceiverDestroysItsGameObject)
{
    // Registered before any message is sent, because the managed receiver needs the native
    // function when its handler runs.
    mono_add_internal_call("Game.SelfDestroyingReceiver::DestroyGameObjectOf",
                           reinterpret_cast<const void*>(&DestroyGameObjectOf));
    Norvo::GameObject* parent = MakeGameObject("parent");
    Norvo::GameObject* child = MakeGameObject("child", parent);
    AddScriptTo(*parent, "UpwardsReceiver");
    AddScriptTo(*child, "SelfDestroyingReceiver");
    // The ID is saved now because the child pointer must not be used once the object has been
    // destroyed.
    const int childID = child->GetInstanceID();
    Drain();

    // The call still reports a receiver, since one ran. The journal holds only "gone", with no
    // "parent" entry after it.
    EXPECT_TRUE(Scripting::SendScriptingMessageUpwards(*child, "Hello", nullptr));
    EXPECT_EQ(Drain(), "gone");
    EXPECT_EQ(Object::IDToPointer(childID), nullptr);
    // Sending to the parent directly shows that it survived and can hear the message, so its
    // earlier silence came from the walk stopping.
    EXPECT_TRUE(Scripting::SendScriptingMessageUpwards(*parent, "Hello", nullptr));
    EXPECT_EQ(Drain(), "parent");
}
} // namespace
