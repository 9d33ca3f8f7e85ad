// The component rules for script components: requirements and the one-per-object rule come from the
// script classes' attributes, and script components are of one kind by script class.
#include <string>
#include <vector>

#include "Runtime/Mono/ScriptClasses/ScriptComponentServices.h"
#include "Runtime/Objects/Core/ClassIDs.h"
#include "Runtime/Objects/Core/ScriptingShims.h"
#include "Runtime/Player/Components/AddComponent.h"
#include "Runtime/Player/Components/ComponentRequirements.h"
#include "Runtime/Player/Components/DestroyObject.h"
#include "Runtime/Player/Components/ScriptComponentRules.h"
#include "Runtime/Player/Services/ScriptingServices.h"
#include "Tests/Runtime/Mono/Behaviours/ScriptBehaviourFixture.h"

namespace
{
using namespace ScriptBehaviourTesting;

// Saves the scripting services and the runtime interface before the script versions are installed,
// and puts both back before the base deletes the objects. It also makes the script assets that the
// adding tests work with.
class ScriptComponentRules : public ScriptBehaviourFixture
{
  protected:
    void SetUp() override
    {
        ScriptBehaviourFixture::SetUp();
        saved = GetScriptingServices();
        savedRuntime = GetScriptingRuntimeInterface();
        InstallScriptComponentServices();
        auto& known = const_cast<WellKnownScriptingClasses&>(MonoTestRuntime::Get().GetWellKnown());
        // Written after the base has saved the well-known entries, so the base teardown also
        // undoes this one. The 1 is the parameter count.
        known.AttributeHelperEngine_GetParentTypeDisallowingMultipleInclusion = Scripting::FindMethod(
            MonoTestRuntime::Get().FindClass("NorvoEngine.dll", "NorvoEngine", "AttributeHelperEngine"),
            "GetParentTypeDisallowingMultipleInclusion", 1, 0);
        ASSERT_FALSE(known.AttributeHelperEngine_GetParentTypeDisallowingMultipleInclusion.IsNull());
        // One asset for each script class in the adding tests. MessageScript appears only in the
        // removal table and gets none; NoSuchScript is absent as well, as its test expects an
        // unknown name.
        for (const char* name :
             {"LifecycleScript", "NeedsLifecycle", "NeedsMore", "SingleScript", "SingleDerived", "NeedsSingle",
              "AbstractScript", "GenericScript`1", "NotAScript", "NeedsLifecycleTwice", "NeedsMeshAndSprite"})
        {
            auto* script = static_cast<MonoScript*>(
                Object::Produce(MonoScript::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
            script->Init("", name, "Game", "Assembly-CSharp.dll", false);
            if (std::string(name) == "AbstractScript")
                script->SetName("AbstractAsset"); // messages name the script asset; the others fall back to the class
            // Woken last, after the class names and any asset name are in place.
            script->AwakeFromLoad(kDefaultAwakeFromLoad);
        }
    }
    void TearDown() override
    {
        GetScriptingServices() = saved;
        SetScriptingRuntimeInterface(savedRuntime);
        ScriptBehaviourFixture::TearDown();
    }
    // Names come in component order, so comparing the list checks the order of adding as well as
    // the set. Transform leads because MakeGameObject adds it first.
    static std::vector<std::string> Components(Norvo::GameObject& gameObject)
    {
        std::vector<std::string> names;
        for (int i = 0; i < gameObject.GetComponentCount(); ++i)
            names.push_back(Norvo::ComponentDisplayName(*gameObject.GetComponentPtrAtIndex(i)));
        return names;
    }
    ScriptingServices saved;
    ScriptingRuntimeInterface savedRuntime;
};

struct RemovalCase
{
    const char* label;
    std::vector<const char*> scripts; // on a game object with a Transform, in order
    int removed;                      // index into scripts
    const char* reason;               // empty when the removal is allowed
};

TEST_F(ScriptComponentRules, ScriptRequirementsKeepWhatTheyNeed)
{
    // The dependents are listed in component order, so with NeedsLifecycle at index 1 and
    // NeedsMore at 2 the text names them that way round.
    const RemovalCase cases[] = {
        {"a required script",
         {"LifecycleScript", "NeedsLifecycle"},
         0,
         "Can't remove Game.LifecycleScript (Script) because Game.NeedsLifecycle (Script) depends on it"},
        {"every dependent is named, inherited attributes included",
         {"LifecycleScript", "NeedsLifecycle", "NeedsMore"},
         0,
         "Can't remove Game.LifecycleScript (Script) because Game.NeedsLifecycle (Script), Game.NeedsMore (Script) "
         "depends on it"},
        {"a second one of the same script class", {"LifecycleScript", "LifecycleScript", "NeedsLifecycle"}, 0, ""},
        {"another script class is not the same kind",
         {"LifecycleScript", "MessageScript", "NeedsLifecycle"},
         0,
         "Can't remove Game.LifecycleScript (Script) because Game.NeedsLifecycle (Script) depends on it"},
        {"the dependent itself", {"LifecycleScript", "NeedsLifecycle"}, 1, ""},
        {"a script nothing requires", {"MessageScript", "NeedsLifecycle"}, 0, ""},
    };
    for (const RemovalCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        Norvo::GameObject* gameObject = MakeGameObject("thing");
        std::vector<MonoBehaviour*> scripts;
        // Disabled scripts still count as dependents.
        for (const char* name : c.scripts)
            scripts.push_back(AddScriptTo(*gameObject, name, false));
        // Starts with text in it to prove that an allowed removal empties the reason.
        std::string reason = "stale";
        EXPECT_EQ(CanRemoveComponent(*scripts[static_cast<size_t>(c.removed)], reason), *c.reason ? 0 : 1);
        EXPECT_EQ(reason, c.reason);
    }
}

// One request and the object's full component list after it, whether it succeeded or not.
struct AddCase
{
    const char* label;
    std::vector<const char*> existing; // script classes added first, on a game object with a Transform
    const char* requested;
    const char* error; // empty when the request succeeds
    std::vector<std::string> components;
};

TEST_F(ScriptComponentRules, AddingScriptsPlansTheirRequirementsAndKeepsOnePerObject)
{
    // Requirements come ahead of the script that needs them: NeedsLifecycleTwice on a bare object
    // yields LifecycleScript, then NeedsLifecycle, then itself, with LifecycleScript planned once.
    // The one-per-object rule reaches across inheritance: SingleDerived already on the object
    // blocks SingleScript, and the message then gains a second line naming the class limited to
    // one.
    const AddCase cases[] = {
        {"a required script comes first",
         {},
         "NeedsLifecycle",
         "",
         {"Transform", "Game.LifecycleScript (Script)", "Game.NeedsLifecycle (Script)"}},
        {"inherited requirements, the built-in one already met",
         {},
         "NeedsMore",
         "",
         {"Transform", "Game.LifecycleScript (Script)", "Game.NeedsMore (Script)"}},
        {"a requirement met by an existing script",
         {"SingleScript"},
         "NeedsSingle",
         "",
         {"Transform", "Game.SingleScript (Script)", "Game.NeedsSingle (Script)"}},
        {"a script asked for twice in one request comes once",
         {},
         "NeedsLifecycleTwice",
         "",
         {"Transform", "Game.LifecycleScript (Script)", "Game.NeedsLifecycle (Script)",
          "Game.NeedsLifecycleTwice (Script)"}},
        {"scripts may repeat",
         {"LifecycleScript"},
         "LifecycleScript",
         "",
         {"Transform", "Game.LifecycleScript (Script)", "Game.LifecycleScript (Script)"}},
        {"a second one-per-object script",
         {"SingleScript"},
         "SingleScript",
         "Can't add 'SingleScript' to thing because a 'SingleScript' is already added to the game object!",
         {"Transform", "Game.SingleScript (Script)"}},
        {"a derived script holds the place",
         {"SingleDerived"},
         "SingleScript",
         "Can't add 'SingleScript' to thing because a 'SingleDerived' is already added to the game object!\nA "
         "GameObject can only contain one 'SingleScript' component",
         {"Transform", "Game.SingleDerived (Script)"}},
        {"an abstract script class",
         {},
         "AbstractScript",
         "Can't add script behaviour AbstractAsset. The script class can't be abstract!",
         {"Transform"}},
        {"a generic script class",
         {},
         "GenericScript`1",
         "Can't add script behaviour GenericScript`1. Generic MonoBehaviours are not supported!",
         {"Transform"}},
        {"a class that is no script",
         {},
         "NotAScript",
         "Can't add script behaviour NotAScript. The script needs to derive from MonoBehaviour!",
         {"Transform"}},
    };
    for (const AddCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        Norvo::GameObject* gameObject = MakeGameObject("thing");
        // Existing scripts go in by way of the fixture and not of Norvo::AddComponent, so only the
        // request itself is being tested.
        for (const char* name : c.existing)
            AddScriptTo(*gameObject, name, false);
        std::string error;
        // The class ID says only that a script is wanted; the script class passed with it tells
        // which.
        Norvo::Component* added =
            Norvo::AddComponent(*gameObject, MonoBehaviour::kClassID, ScriptClass(c.requested), &error);
        EXPECT_EQ(error, c.error);
        // The pointer and the text must agree: a component exactly when there is no error.
        EXPECT_EQ(added != nullptr, *c.error == 0);
        if (added)
        {
            // The returned component is the requested one, not one of the requirements added
            // before it.
            EXPECT_EQ(static_cast<MonoBehaviour*>(added)->GetClass(), ScriptClass(c.requested));
        }
        // Checked after failures too: a refused request must leave the object as it was.
        EXPECT_EQ(Components(*gameObject), c.components);
    }
}

TEST_F(ScriptComponentRules, ScriptsAreAddedByClassNameToo)
{
    Norvo::GameObject* gameObject = MakeGameObject("thing");
    std::string error;
    // A bare class name is enough, without namespace or assembly, and the requirements are planned
    // as for a request by class.
    EXPECT_NE(Norvo::AddComponentByName(*gameObject, "NeedsLifecycle", &error), nullptr) << error;
    EXPECT_EQ(Components(*gameObject),
              (std::vector<std::string>{"Transform", "Game.LifecycleScript (Script)", "Game.NeedsLifecycle (Script)"}));
    EXPECT_EQ(Norvo::AddComponentByName(*gameObject, "NoSuchScript", &error), nullptr);
    EXPECT_EQ(error, "Can't add component because class 'NoSuchScript' doesn't exist!");
}
// Stand-ins under the built-in names the conflict rules use.
template <int ID> class ComponentStandIn : public Norvo::Component
{
  public:
    explicit ComponentStandIn(MemLabel label) : Norvo::Component(label) {}
    // Reports the borrowed ID, so lookups that ask the object for its class ID take it for the
    // built-in component.
    int GetClassID() const override { return ID; }
    // Matches the factory signature the registry expects; the second argument is not used.
    static Object* Produce(MemLabel label, int) { return NORVO_NEW(ComponentStandIn, label, label); }
};

template <int ID> void RegisterStandIn(const char* name)
{
    // The name given here is the one that shows up in the conflict message.
    Object::RegisterClass(ID, ClassID::kComponent, name, static_cast<int>(sizeof(ComponentStandIn<ID>)),
                          &ComponentStandIn<ID>::Produce, false);
}

// A script's second requirement that conflicts with its first, which is only planned so far, refuses
// the whole request.
TEST_F(ScriptComponentRules, RequirementsThatConflictWithEachOtherAreRefused)
{
    // Both go in after the fixture's class tables were built, so the tables have to be rebuilt
    // before the request is made.
    RegisterStandIn<ClassID::kMeshFilter>("MeshFilter");
    RegisterStandIn<ClassID::kSpriteRenderer>("SpriteRenderer");
    Object::InitializeAllClasses(); // rebuilds the derivation table with the stand-ins
    // Drops what was worked out while these two classes were not registered.
    ResetComponentRequirementTables();
    Norvo::GameObject* gameObject = MakeGameObject("thing");
    std::string error;
    EXPECT_EQ(Norvo::AddComponent(*gameObject, MonoBehaviour::kClassID, ScriptClass("NeedsMeshAndSprite"), &error),
              nullptr);
    EXPECT_EQ(error, "Can't add component 'SpriteRenderer' to thing because it conflicts with the 'MeshFilter' derived "
                     "component!");
    // The MeshFilter met no conflict of its own, yet it must not be left behind when the request
    // fails.
    EXPECT_EQ(Components(*gameObject), (std::vector<std::string>{"Transform"}));
    ResetComponentRequirementTables();
}
} // namespace
