// Removing components where script components require them: requirements come from the script
// classes' attributes, and script components are of one kind by script class.
#include <string>
#include <vector>

#include "Runtime/Mono/ScriptClasses/ScriptComponentServices.h"
#include "Runtime/Player/Components/DestroyObject.h"
#include "Runtime/Player/Services/ScriptingServices.h"
#include "Tests/Runtime/Mono/Behaviours/ScriptBehaviourFixture.h"

namespace
{
using namespace ScriptBehaviourTesting;

// The scripting services are one global table reached by reference: SetUp keeps a copy before the
// script versions go in, and TearDown assigns it back, so other tests see what was there.
class ScriptComponentRemoval : public ScriptBehaviourFixture
{
  protected:
    void SetUp() override
    {
        ScriptBehaviourFixture::SetUp();
        saved = GetScriptingServices();
        InstallScriptComponentServices();
    }
    void TearDown() override
    {
        GetScriptingServices() = saved;
        ScriptBehaviourFixture::TearDown();
    }
    ScriptingServices saved;
};

struct RemovalCase
{
    const char* label;
    std::vector<const char*> scripts; // on a game object with a Transform, in order
    int removed;                      // index into scripts
    const char* reason;               // empty when the removal is allowed
};

TEST_F(ScriptComponentRemoval, ScriptRequirementsKeepWhatTheyNeed)
{
    // In the case with two LifecycleScripts, removing index 0 leaves the one at index 1 to meet
    // the requirement, so the reason is empty. A MessageScript in that place does not count, being
    // another script class.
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
        // Scripts are added disabled, since only their classes matter to the rule.
        for (const char* name : c.scripts)
            scripts.push_back(AddScriptTo(*gameObject, name, false));
        // Not empty at the start, so an allowed removal must clear the text and not just leave it.
        std::string reason = "stale";
        // An empty expected reason stands for an allowed removal, for which the call returns 1;
        // otherwise it returns 0.
        EXPECT_EQ(CanRemoveComponent(*scripts[static_cast<size_t>(c.removed)], reason), *c.reason ? 0 : 1);
        EXPECT_EQ(reason, c.reason);
    }
}
} // namespace
