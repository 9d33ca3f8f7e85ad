/*
 * Follows script objects from creation to destruction as managed code drives them. Scriptable
 * objects are created by type, by class name and with a managed new, and each way must end with a
 * managed instance and a native behaviour that point at each other and share a script asset. The
 * second test destroys game objects and behaviours through the scripting entry point, which
 * disables first and deletes in a later frame. The journal shows which callbacks ran, and captured
 * log text shows why a creation was refused.
 */
#include "Tests/Runtime/Mono/Behaviours/ScriptBehaviourFixture.h"

#include "Runtime/Mono/ScriptClasses/ScriptDestruction.h"

namespace
{
using namespace ScriptBehaviourTesting;
using ScriptObjects = ScriptBehaviourFixture;

// Registers an asset that creation can later find by itself. The tests never pass the returned
// pointer to the creating functions, they only compare it with what GetScript returns.
MonoScript* MakeScriptAsset(const char* className)
{
    auto* script =
        static_cast<MonoScript*>(Object::Produce(MonoScript::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    script->Init("", className, "Game", "Assembly-CSharp.dll", false);
    script->AwakeFromLoad(kDefaultAwakeFromLoad);
    return script;
}

// Goes from the managed instance to its native behaviour. A null instance gives null, so a failed
// creation can be passed in directly.
MonoBehaviour* NativeOf(ScriptingObject* instance)
{
    return instance ? static_cast<MonoBehaviour*>(Scripting::GetCachedPtrFromWrapper(instance)) : nullptr;
}

TEST_F(ScriptObjects, ScriptableObjectsAreCreatedByTypeByNameAndFromNew)
{
    // By type: bound to its script asset, awake and enabled at once, without a game object.
    MonoScript* settingsScript = MakeScriptAsset("Settings");
    ScriptingObject* byType = CreateScriptableObjectFromType(TypeOf("Settings"));
    ASSERT_NE(byType, nullptr);
    EXPECT_EQ(Drain(), "Settings.Awake,Settings.OnEnable");
    MonoBehaviour* native = NativeOf(byType);
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(native->GetGameObject(), nullptr);
    EXPECT_EQ(native->GetScriptType(), kScriptTypeScriptableObjectDerived);
    EXPECT_EQ(native->GetScript().Get(), settingsScript);
    // Both sides must carry the same instance ID, otherwise the managed object could not be
    // matched to its native one.
    EXPECT_EQ(Scripting::GetManagedInstanceID(byType), native->GetInstanceID());
    // A null type is refused quietly with a null result.
    EXPECT_EQ(CreateScriptableObjectFromType(nullptr), nullptr);

    // Unloading asks it to disable first and learns whether it survived.
    EXPECT_TRUE(native->WillUnloadScriptableObject());
    // The object counts as surviving although its OnDisable has just run.
    EXPECT_EQ(Drain(), "Settings.OnDisable");

    // By name: through the script asset of that class name.
    MakeScriptAsset("Finder");
    // Both classes have an asset, so the lookup by name succeeds and the refusal comes from the
    // base class check. "Unknown" has no asset and fails one step earlier, with a different
    // message.
    MakeScriptAsset("Vanished");
    struct Case
    {
        const char* name;
        const char* error; // null: created
    };
    const Case cases[] = {
        {"Settings", nullptr},
        {"Unknown", "Instance of Unknown couldn't be created because there is no script with that name."},
        {"Finder",
         "Instance of Finder couldn't be created. The the script class needs to derive from ScriptableObject."},
        {"Vanished",
         "Instance of Vanished couldn't be created. The the script class needs to derive from ScriptableObject."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so that text logged by an earlier one cannot satisfy the
        // check.
        LogCapture capture;
        ScriptingObject* made = CreateScriptableObjectFromName(c.name);
        if (c.error)
        {
            EXPECT_EQ(made, nullptr);
            EXPECT_TRUE(capture.Contains(c.error)) << capture.All();
            // A refused creation must not have run any callback.
            EXPECT_EQ(Drain(), "");
        }
        else
        {
            ASSERT_NE(made, nullptr);
            EXPECT_EQ(NativeOf(made)->GetScript().Get(), settingsScript);
            EXPECT_EQ(Drain(), "Settings.Awake,Settings.OnEnable");
        }
    }

    // With `new`: warned about, then bound to a native object all the same.
    LogCapture capture;
    ScriptingObject* made = Scripting::CallStaticMethod(ScriptClass("Settings"), "MadeWithNew", nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(capture.Contains("Game.Settings must be instantiated using the ScriptableObject.CreateInstance method "
                                 "instead of new Settings."))
        << capture.All();
    ASSERT_NE(NativeOf(made), nullptr);
    // The link is checked in both directions: the native object found from the instance must hold
    // that same instance.
    EXPECT_EQ(NativeOf(made)->GetInstance(), made);
    EXPECT_EQ(NativeOf(made)->GetScript().Get(), settingsScript);
    EXPECT_NE(Scripting::GetManagedInstanceID(made), 0);
    EXPECT_EQ(Drain(), "Settings.Awake,Settings.OnEnable");

    // Without a script asset there is nothing to disable before unloading.
    auto* unscripted =
        static_cast<MonoBehaviour*>(Object::Produce(MonoBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    // The class is set directly, so the behaviour has a class but no script asset. Draining
    // afterwards discards whatever setting the class wrote.
    unscripted->SetClass(ScriptClass("Settings"));
    Drain();
    EXPECT_TRUE(unscripted->WillUnloadScriptableObject());
    EXPECT_EQ(Drain(), "");

    // No class: only the missing-script warning.
    auto* bare =
        static_cast<MonoBehaviour*>(Object::Produce(MonoBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    // The capture opened for the `new` case is still active and receives this warning. No managed
    // instance is made.
    bare->SetClassForScriptableObject(nullptr);
    EXPECT_TRUE(capture.Contains("The referenced script on this Behaviour is missing!"));
    EXPECT_EQ(bare->GetInstance(), nullptr);
}

// Destroying from scripts works in two steps: the affected behaviours are disabled during the
// call, and the objects themselves go later.
TEST_F(ScriptObjects, DestroyFromScriptsDisablesAtOnceAndDestroysLater)
{
    Norvo::GameObject* root = MakeGameObject("root");
    Norvo::GameObject* child = MakeGameObject("child", root);
    Norvo::GameObject* grandchild = MakeGameObject("grandchild", child);
    // One script at each depth, so the journal shows how far down the immediate disabling reaches.
    MonoBehaviour* scripts[3] = {AddScriptTo(*root, "Doomed"), AddScriptTo(*child, "Doomed"),
                                 AddScriptTo(*grandchild, "Doomed")};
    // The IDs are taken up front because the game objects cannot be asked for them once they are
    // gone.
    int ids[3] = {root->GetInstanceID(), child->GetInstanceID(), grandchild->GetInstanceID()};

    // A game object without delay: its behaviours and those one level down stop now.
    Scripting::DestroyObjectFromScripting(root->GetInstanceID(), 0.0f);
    EXPECT_EQ(Drain(), "OnDisable:" + std::to_string(scripts[0]->GetInstanceID()) +
                           ",OnDisable:" + std::to_string(scripts[1]->GetInstanceID()));
    // Root and child, at depths 0 and 1, are off by now, while the grandchild at depth 2 has
    // received nothing yet.
    EXPECT_FALSE(scripts[0]->GetEnabled());
    EXPECT_FALSE(scripts[1]->GetEnabled());
    EXPECT_TRUE(scripts[2]->GetEnabled()) << "grandchildren wait for the destruction";
    // The object can still be found by its ID until the next frame has run.
    EXPECT_NE(Object::IDToPointer(ids[0]), nullptr);
    Frame();
    EXPECT_EQ(Object::IDToPointer(ids[0]), nullptr);

    // A behaviour with a delay stays enabled until it goes; a missing object is ignored.
    MonoBehaviour* later = AddScriptTo(*host, "Doomed");
    // Needed as a number, because destruction is requested by instance ID and not by pointer.
    int laterID = later->GetInstanceID();
    Drain();
    Scripting::DestroyObjectFromScripting(laterID, 5.0f);
    EXPECT_TRUE(later->GetEnabled());
    EXPECT_EQ(Drain(), "");
    // Relies on no object having an ID this far above the last one created. The call must simply
    // return.
    Scripting::DestroyObjectFromScripting(laterID + 1000, 0.0f);
    MonoBehaviour* now = AddScriptTo(*host, "Doomed");
    Drain();
    Scripting::DestroyObjectFromScripting(now->GetInstanceID(), 0.0f);
    // Without a delay a single behaviour is disabled during the call, just as the behaviours of a
    // game object are.
    EXPECT_FALSE(now->GetEnabled());
}
} // namespace
