// Before the assemblies are reloaded, script components let go of everything that names old classes.
#include "Runtime/Mono/ScriptClasses/EngineScriptingHooks.h"
#include "Tests/Runtime/Mono/Behaviours/ScriptBehaviourFixture.h"

namespace
{
using namespace ScriptBehaviourTesting;
using ScriptReload = ScriptBehaviourFixture;

TEST_F(ScriptReload, ReleasingManagedObjectsDropsScriptInstancesAndTheirCaches)
{
    MonoBehaviour* script = AddScript("LifecycleScript");
    Drain();
    ScriptingObject* instance = script->GetInstance();
    ASSERT_NE(instance, nullptr);
    ASSERT_NE(script->GetClass(), nullptr);
    // The handle keeps the wrapper alive after the component has let go of it, so that its cached
    // pointer can still be read at the end.
    uint32_t keep = Scripting::NewGCHandle(instance);
    Object* plain = Object::Produce(Norvo::GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    ASSERT_NE(Scripting::GetOrCreateManagedWrapper(plain), nullptr);

    // The hooks are one shared table. The engine's own are in place for this one call, then the
    // saved copy goes back, so that later tests find the table as it was.
    const ScriptingHooks saved = GetScriptingHooks();
    InstallEngineScriptingHooks();
    GetScriptingHooks().releaseManagedObjects();
    GetScriptingHooks() = saved;

    EXPECT_EQ(script->GetInstance(), nullptr);
    EXPECT_EQ(script->GetClass(), nullptr) << "the script cache names a class of the old assemblies";
    EXPECT_EQ(Scripting::GetCachedPtrFromWrapper(instance), nullptr) << "managed code cannot reach the component";
    // Objects without a script lose their wrappers as well.
    EXPECT_EQ(plain->GetCachedScriptingObject(), nullptr);
    Scripting::FreeGCHandle(keep);
}
} // namespace
