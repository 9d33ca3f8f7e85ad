/*
 * Checks that cloning a game object with a scripted child gives the copy a managed instance of its
 * own, carrying the source's field values. The clone hook is installed for one test and removed
 * before the engine goes down. The script's state is written and read by calling its methods
 * through the scripting runtime.
 */
#include "Runtime/Mono/ScriptClasses/EngineScriptingHooks.h"
#include "Runtime/Objects/Transform/CloneObject.h"
#include "Tests/Runtime/Mono/Behaviours/ScriptBehaviourFixture.h"

namespace
{
using namespace ScriptBehaviourTesting;

class ScriptClone : public ScriptBehaviourFixture
{
  protected:
    void SetUp() override
    {
        ScriptBehaviourFixture::SetUp();
        InstallScriptCloneHook();
    }
    void TearDown() override
    {
        SetCloneHooks(CloneHooks());
        ScriptBehaviourFixture::TearDown();
    }

    static ScriptingObject* Call(ScriptingObject* instance, const char* method)
    {
        // Searches base classes too and passes over static methods, as the call is made on an
        // instance.
        ScriptingInvocation invocation(Scripting::FindMethodInHierarchy(Scripting::GetObjectClass(instance), method,
                                                                        Scripting::kFilterRejectStatic));
        invocation.object = instance;
        ScriptingObject* exception = nullptr;
        ScriptingObject* result = invocation.Invoke(&exception);
        EXPECT_EQ(exception, nullptr) << method;
        return result;
    }
    static std::string Describe(MonoBehaviour& behaviour)
    {
        return Scripting::ManagedStringToStdString(
            reinterpret_cast<ScriptingString*>(Call(behaviour.GetInstance(), "Describe")));
    }
};

TEST_F(ScriptClone, AClonedScriptComponentGetsItsScriptAndTheSourceFieldValues)
{
    Norvo::GameObject* prefab = MakeGameObject("prefab");
    Norvo::GameObject* child = MakeGameObject("child", prefab);
    MonoBehaviour* source = AddScriptTo(*child, "CloneProbe");
    ASSERT_NE(source->GetInstance(), nullptr);
    // The values are set on the managed instance after it was made, so a clone that merely ran its
    // constructor would not show them.
    Call(source->GetInstance(), "Fill");

    auto* clone = static_cast<Norvo::GameObject*>(CloneObject(*prefab));
    ASSERT_NE(clone, nullptr);
    Transform* cloneRoot = static_cast<Transform*>(clone->GetTransform());
    ASSERT_EQ(cloneRoot->GetChildrenCount(), 1);
    Norvo::GameObject* cloneChild = cloneRoot->GetChild(0)->GetGameObject();
    auto* copied = static_cast<MonoBehaviour*>(cloneChild->FindComponentByClassID(MonoBehaviour::kClassID));
    ASSERT_NE(copied, nullptr);
    ASSERT_NE(copied, source);
    EXPECT_EQ(copied->GetClass(), source->GetClass());
    ASSERT_NE(copied->GetInstance(), nullptr);
    EXPECT_NE(copied->GetInstance(), source->GetInstance());
    // The same text from two different instances means the values were copied, and the source kept
    // its own.
    EXPECT_EQ(Describe(*copied), "kept:42");
    EXPECT_EQ(Describe(*source), "kept:42");
}
} // namespace
