/*
 * Binds curve descriptions to live objects and checks what reading and writing through the result
 * does. A path, class ID and attribute are hashed by Binding(), then BindGenericFloat or
 * BindGenericPPtr resolves them against one game object, fills a GenericBindingTarget and returns
 * a value type, or -1 for a refusal. WriteFloat and ReadFloat afterwards work from that target
 * alone, without another lookup. The objects come from the fixture's Root / Arm / Hand hierarchy,
 * while custom bindings go through a handler registered in the shared binding cache.
 */
#include "Runtime/Animation/Generic/GenericAnimationBinding.h"

#include "Runtime/Objects/Managers/AnimationBindingCache.h"
#include "Runtime/Objects/Managers/IAnimationBinding.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Tests/Runtime/Animation/Generic/GenericBindingFixture.h"

using namespace GenericBindingTesting;

namespace
{
struct FieldCase
{
    const char* attribute;
    int expected; // value type id, -1 unbound
};

// Answers a fixed value and records writes; binds only attribute 7.
class RecordingBinding : public IAnimationBinding
{
  public:
    float GetFloatValue(const BoundCurve&) const override { return 0.25f; }
    void SetFloatValue(const BoundCurve& bound, float value) const override
    {
        written = value;
        writtenTo = bound.targetObject;
    }
    void SetPPtrValue(const BoundCurve&, int) const override {}
    int GetPPtrValue(const BoundCurve&) const override { return 0; }
    bool GenerateBinding(const std::string&, bool, uint32_t&) const override { return false; }
    int BindValue(Object& target, uint32_t attribute, BoundCurve& bound) const override
    {
        // The target is filled in before the attribute is judged, so a refusal shows only in the
        // returned -1.
        bound.targetObject = &target;
        bound.attribute = attribute;
        return attribute == 7 ? kBindingValueFloat : -1;
    }
    int GetValueType() const override { return kBindingValueFloat; }
    std::string GetPropertyName() const override { return std::string(); }
    std::string GetTypeName() const override { return std::string(); }

    // The interface's setters are const, so the record of the last write has to be mutable.
    mutable float written = 0;
    mutable Object* writtenTo = nullptr;
};
} // namespace

TEST_F(GenericBindingTest, EngineFieldsBindByTheirTypeAndFlags)
{
    FieldProbe& probe = AddProbe(*m_Arm);
    // m_Toggle and m_Count are both uint8_t; only the transfer flag on m_Toggle makes it bind as a
    // boolean. m_Hidden is a float like m_Speed but is refused for its flag, and a vector binds by
    // component, so m_Offset alone is refused while m_Offset.y is accepted.
    const FieldCase cases[] = {
        {"m_Speed", kBindingValueFloat},
        {"m_Flag", kBindingValueBool},
        {"m_Toggle", kBindingValueBool},
        {"m_Offset.y", kBindingValueFloat},
        {"m_Count", -1},
        {"m_Hidden", -1},
        {"m_Missing", -1},
        {"m_Offset", -1},
    };
    for (const FieldCase& c : cases)
    {
        // A fresh target for each case, so that a kind left by an accepted binding cannot show up
        // in the check of a refused one.
        GenericBindingTarget target;
        EXPECT_EQ(c.expected,
                  BindGenericFloat(Binding("Arm", kFieldProbeClassID, c.attribute), *m_Arm->GetGameObject(), target))
            << c.attribute;
        if (c.expected == -1)
            EXPECT_EQ(kFieldBindingNone, target.kind) << c.attribute << ": a refused binding leaves no target";
        else
            EXPECT_EQ(&probe, target.targetObject) << c.attribute;
    }
    GenericBindingTarget offset;
    BindGenericFloat(Binding("Arm", kFieldProbeClassID, "m_Offset.y"), *m_Arm->GetGameObject(), offset);
    // For plain fields the result of WriteFloat tells whether the stored value changed, not
    // whether the write was possible.
    EXPECT_TRUE(WriteFloat(offset, 2.5f));
    EXPECT_EQ(2.5f, probe.m_Offset.y);
    EXPECT_EQ(0.0f, probe.m_Offset.x) << "only the bound component is written";
    EXPECT_FALSE(WriteFloat(offset, 2.5f)) << "the same value again changes nothing";
    EXPECT_EQ(2.5f, ReadFloat(offset));
}

TEST_F(GenericBindingTest, BooleanFieldsStoreOneOrZeroAroundASmallDeadZone)
{
    FieldProbe& probe = AddProbe(*m_Arm);
    GenericBindingTarget flag;
    ASSERT_EQ(kBindingValueBool,
              BindGenericFloat(Binding("Arm", kFieldProbeClassID, "m_Toggle"), *m_Arm->GetGameObject(), flag));
    // The size of the value decides, not its sign: -0.5 is stored as 1, while 0.0005 lies inside
    // the dead zone and is stored as 0.
    EXPECT_TRUE(WriteFloat(flag, -0.5f));
    EXPECT_EQ(1, probe.m_Toggle);
    EXPECT_EQ(1.0f, ReadFloat(flag));
    // Change is judged on the stored byte: 0.7 becomes 1, which is already there, so nothing
    // changed although the float differs from -0.5.
    EXPECT_FALSE(WriteFloat(flag, 0.7f)) << "still 1";
    EXPECT_TRUE(WriteFloat(flag, 0.0005f));
    EXPECT_EQ(0, probe.m_Toggle);
}

TEST_F(GenericBindingTest, ActiveStateBindsBelowTheRootOnly)
{
    GenericBindingTarget target;
    // The empty path hashes to 0, the animated root. Class ID 1 addresses the game object itself,
    // so this test needs no probe.
    EXPECT_EQ(-1, BindGenericFloat(Binding("", 1, "m_IsActive"), *m_Root->GetGameObject(), target))
        << "the animated root cannot switch itself off";
    // Of the two game object properties tried here, m_IsActive binds and m_Layer does not.
    EXPECT_EQ(-1, BindGenericFloat(Binding("Arm", 1, "m_Layer"), *m_Arm->GetGameObject(), target));
    ASSERT_EQ(kBindingValueBool, BindGenericFloat(Binding("Arm", 1, "m_IsActive"), *m_Arm->GetGameObject(), target));
    EXPECT_EQ(1.0f, ReadFloat(target));
    // Unlike a field write, switching the active state reports false even though the state does
    // change, as the next checks show.
    EXPECT_FALSE(WriteFloat(target, 0.0f));
    EXPECT_FALSE(m_Arm->GetGameObject()->IsSelfActive());
    // Hand's own flag is untouched; it is inactive because its parent Arm is off, and it comes
    // back when Arm is switched on below.
    EXPECT_FALSE(m_Hand->GetGameObject()->IsActive());
    EXPECT_EQ(0.0f, ReadFloat(target));
    WriteFloat(target, 1.0f);
    EXPECT_TRUE(m_Hand->GetGameObject()->IsActive());
}

TEST_F(GenericBindingTest, OneTablePerClassAndAnimatorCurvesNeedNoTarget)
{
    AddProbe(*m_Arm);
    AddProbe(*m_Hand);
    GenericBindingTarget arm, hand;
    BindGenericFloat(Binding("Arm", kFieldProbeClassID, "m_Speed"), *m_Arm->GetGameObject(), arm);
    Object& handProbe = *m_Hand->GetGameObject()->FindComponentDerivedFrom(kFieldProbeClassID);
    // Taken between the two binds: if binding the second probe built a new table, the pointer
    // compared below would differ.
    const ClassFieldTable* table = GetAnimationBindingCache().GetClassFieldTable(kFieldProbeClassID, handProbe);
    BindGenericFloat(Binding("Arm/Hand", kFieldProbeClassID, "m_Speed"), *m_Hand->GetGameObject(), hand);
    EXPECT_EQ(table, GetAnimationBindingCache().GetClassFieldTable(kFieldProbeClassID, handProbe));
    // The table is shared by the class, but each target holds an address inside its own probe.
    EXPECT_NE(arm.address, hand.address);

    GenericBindingTarget animator;
    // A curve of class 95 is accepted as a float without any field being looked up. A result other
    // than -1 is therefore no proof that the target can be written; kind and targetObject stay
    // empty.
    EXPECT_EQ(kBindingValueFloat, BindGenericFloat(Binding("", 95, "Speed"), *m_Root->GetGameObject(), animator));
    EXPECT_EQ(kFieldBindingNone, animator.kind);
    EXPECT_EQ(nullptr, animator.targetObject);
}

TEST_F(GenericBindingTest, ObjectReferencesNeedACustomBindingOrAScript)
{
    AddProbe(*m_Arm);
    GenericBindingTarget target;
    // The last argument marks the curve as an object reference. The field exists and would bind as
    // a float, so it is the mismatch of curve and field that both functions refuse.
    EXPECT_EQ(-1,
              BindGenericPPtr(Binding("Arm", kFieldProbeClassID, "m_Speed", true), *m_Arm->GetGameObject(), target));
    EXPECT_EQ(-1,
              BindGenericFloat(Binding("Arm", kFieldProbeClassID, "m_Speed", true), *m_Arm->GetGameObject(), target))
        << "an object-reference curve on a float field";
}

TEST_F(GenericBindingTest, CustomBindingsBindThroughTheirHandler)
{
    FieldProbe& probe = AddProbe(*m_Arm);
    GenericBinding binding = Binding("Arm", kFieldProbeClassID, "");
    binding.customType = 21;
    // Replaces the hash that Binding() made from the attribute text; a custom binding hands this
    // number to its handler.
    binding.attribute = 7;
    GenericBindingTarget target;
    EXPECT_EQ(-1, BindGenericFloat(binding, *m_Arm->GetGameObject(), target)) << "no custom binding registered";

    RecordingBinding handler;
    GetAnimationBindingCache().RegisterBinding(kFieldProbeClassID, 21, &handler);
    EXPECT_EQ(kBindingValueFloat, BindGenericFloat(binding, *m_Arm->GetGameObject(), target));
    // The custom type itself becomes the target's kind, which is how later reads and writes find
    // their way to the handler.
    EXPECT_EQ(21, target.kind);
    EXPECT_EQ(0.25f, ReadFloat(target));
    // The handler's setter returns nothing, and the write reports false although the value
    // arrived.
    EXPECT_FALSE(WriteFloat(target, 3.0f));
    EXPECT_EQ(3.0f, handler.written);
    EXPECT_EQ(&probe, handler.writtenTo);
    binding.attribute = 8;
    EXPECT_EQ(-1, BindGenericFloat(binding, *m_Arm->GetGameObject(), target)) << "the handler refuses the property";
    EXPECT_EQ(-1, BindGenericFloat(binding, *m_Root->GetGameObject(), target)) << "no such component on the root";
    // The cache holds a pointer to a local object, so the entry must be cleared before the handler
    // goes out of scope. The checks above are EXPECT and not ASSERT, so a failing one still
    // reaches this line.
    GetAnimationBindingCache().RegisterBinding(kFieldProbeClassID, 21, nullptr);
}
