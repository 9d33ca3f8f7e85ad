// The animatable fields of an mcs-compiled script: numbers and flags inside the instance, direct fields
// holding engine objects, never fields holding scripts.
#include "Runtime/Animation/Generic/GenericAnimationBinding.h"
#include "Runtime/Objects/Managers/ClassFieldTable.h"
#include "Tests/Runtime/Mono/Behaviours/ScriptBehaviourFixture.h"

namespace
{
using ScriptBehaviourTesting::ScriptBehaviourFixture;

// Scripts get their field tables from GetScriptFieldTable, which keeps one for each managed class,
// so the tables outlive a single call and have to be released between tests.
class ScriptFieldTableTest : public ScriptBehaviourFixture
{
  protected:
    void TearDown() override
    {
        // Released before the base TearDown, so that no table is kept once the script set-up it
        // describes is taken down.
        ReleaseGenericBindingTables();
        ScriptBehaviourFixture::TearDown();
    }
};
} // namespace

TEST_F(ScriptFieldTableTest, FloatsFlagsAndEngineObjectsAreBoundButScriptsAreNot)
{
    MonoBehaviour* script = AddScript("AnimatedFields");
    // The offsets from the table are applied to this managed instance further down, so nothing
    // below works without it.
    ASSERT_NE(nullptr, script->GetInstance());
    const ClassFieldTable& table = *GetScriptFieldTable(*script);
    // Fields are found by the hash of their name; one that cannot be animated is simply absent and
    // gives null.
    const FieldBinding* speed = table.Find(FieldPathHash("speed"));
    ASSERT_NE(nullptr, speed);
    EXPECT_EQ(kFieldBindingFloat, speed->kind);
    const FieldBinding* armed = table.Find(FieldPathHash("armed"));
    ASSERT_NE(nullptr, armed);
    EXPECT_EQ(kFieldBindingBool, armed->kind);
    EXPECT_EQ(nullptr, table.Find(FieldPathHash("count"))) << "an integer is no animatable value";
    const FieldBinding* target = table.Find(FieldPathHash("target"));
    ASSERT_NE(nullptr, target);
    EXPECT_EQ(kFieldBindingObjectReference, target->kind);
    EXPECT_EQ(ClassID::kTransform, target->referencedClassID);
    EXPECT_EQ(nullptr, table.Find(FieldPathHash("buddy"))) << "a field of a script class is no object reference";
    EXPECT_EQ(&table, GetScriptFieldTable(*AddScript("AnimatedFields"))) << "one table per managed class";

    // Written through the table: the float in the instance, the reference as the object's wrapper.
    GenericBindingTarget speedTarget;
    // The offset counts from the start of the managed instance, not from the native script object,
    // so that is the base of the address.
    speedTarget.address = reinterpret_cast<char*>(script->GetInstance()) + speed->offset;
    speedTarget.kind = speed->kind;
    speedTarget.targetObject = script;
    EXPECT_TRUE(WriteFloat(speedTarget, 4.5f));
    EXPECT_EQ(4.5f, ReadFloat(speedTarget));
    // The copy keeps the script as target object; only the address and the kind differ between the
    // two fields.
    GenericBindingTarget targetTarget = speedTarget;
    targetTarget.address = reinterpret_cast<char*>(script->GetInstance()) + target->offset;
    targetTarget.kind = target->kind;
    Object* transform = MakeGameObject("target")->GetTransform();
    ASSERT_NE(nullptr, transform);
    // A reference that was never set reads as instance ID 0.
    EXPECT_EQ(0, ReadPPtr(targetTarget));
    EXPECT_TRUE(WritePPtr(targetTarget, transform->GetInstanceID()));
    EXPECT_EQ(transform->GetInstanceID(), ReadPPtr(targetTarget));
    // As with floats, writing the reference that is already there reports no change.
    EXPECT_FALSE(WritePPtr(targetTarget, transform->GetInstanceID()));
}
