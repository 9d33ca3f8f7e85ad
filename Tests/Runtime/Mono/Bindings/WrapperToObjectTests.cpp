// The conversion every binding starts with: a managed wrapper to the engine object of the class the
// binding names, through the wrapper's cached pointer or its instance id.
#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Tests/Runtime/Mono/Behaviours/ScriptBehaviourFixture.h"

namespace
{
using namespace ScriptBehaviourTesting;
using WrapperToObject = ScriptBehaviourFixture;

TEST_F(WrapperToObject, TakesTheObjectOfTheNamedClassOrABaseAndNothingElse)
{
    Transform* transform =
        static_cast<Transform*>(Object::Produce(Transform::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    ASSERT_NE(transform, nullptr);
    ScriptingObject* wrapper = Scripting::GetOrCreateManagedWrapper(transform);
    ASSERT_NE(wrapper, nullptr);
    ASSERT_EQ(Scripting::GetCachedPtrFromWrapper(wrapper), transform);

    for (bool cached : {true, false})
    {
        SCOPED_TRACE(cached ? "through the cached pointer" : "through the instance id");
        if (!cached)
            Scripting::SetCachedPtrInWrapper(wrapper, nullptr);
        EXPECT_EQ(ScriptingObjectToObject<Transform>(wrapper), transform);
        EXPECT_EQ(ScriptingObjectToObject<Norvo::Component>(wrapper), transform);
        EXPECT_EQ(ScriptingObjectToObject<Norvo::GameObject>(wrapper), nullptr);
    }
    Scripting::SetCachedPtrInWrapper(wrapper, transform);

    // A wrapper whose id is 0 stands for no object, whatever its cached pointer says.
    const int id = Scripting::GetManagedInstanceID(wrapper);
    Scripting::SetInstanceIDInWrapper(wrapper, 0);
    EXPECT_EQ(ScriptingObjectToObject<Transform>(wrapper), nullptr);
    Scripting::SetInstanceIDInWrapper(wrapper, id);
    EXPECT_EQ(ScriptingObjectToObject<Transform>(nullptr), nullptr);
}
} // namespace
