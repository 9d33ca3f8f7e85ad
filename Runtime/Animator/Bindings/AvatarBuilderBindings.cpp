// NorvoEngine.AvatarBuilder: a new Avatar built from a game object's hierarchy. The managed description
// is read field by field at the offsets the runtime gives its value types; a build error is logged and
// the (invalid) avatar is returned all the same.
#include <string>

#include "Runtime/Animator/Avatar.h"
#include "Runtime/Animator/AvatarBuilder.h"
#include "Runtime/Animator/Bindings/AnimatorBindingTables.h"
#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Bindings/ScriptObjectCreation.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Objects/Core/ScriptingShims.h"
#include "Runtime/Objects/Scene/GameObject.h"

namespace
{
// A boxed value's fields follow the object header (vtable and sync words); unboxed data has none.
const int kObjectHeaderSize = static_cast<int>(2 * sizeof(void*));

// One managed value type's field reader.
class ValueLayout
{
  public:
    // The class is looked up by name once per layout. A failed lookup leaves it null, which Valid
    // reports and the readers below tolerate.
    explicit ValueLayout(const char* className) : m_Class(Scripting::GetEngineClass(className, false)) {}
    bool Valid() const { return m_Class != nullptr; }
    MonoClass* Class() const { return m_Class; }
    // Mono reports a value type's field offsets as if the value were boxed, so the header size is
    // taken off to address unboxed data. On a 64-bit platform the header is 16 bytes, and a field
    // reported at 24 is read at byte 8 of the value. A missing class or field gives T(), which is
    // null for pointers and 0 for numbers. T must match the managed field's size and layout, since
    // the bytes are reinterpreted without any check.
    template <class T> T Read(const char* value, const char* field) const
    {
        MonoClassField* handle = m_Class ? mono_class_get_field_from_name(m_Class, field) : nullptr;
        if (!handle)
            return T();
        return *reinterpret_cast<const T*>(value + static_cast<int>(mono_field_get_offset(handle)) - kObjectHeaderSize);
    }
    // For a value type embedded in another one. The address returned is the start of the inner
    // value's unboxed data, so it can be passed as the value to another layout's Read. Null means
    // the class or field was not found.
    const char* Address(const char* value, const char* field) const
    {
        MonoClassField* handle = m_Class ? mono_class_get_field_from_name(m_Class, field) : nullptr;
        return handle ? value + static_cast<int>(mono_field_get_offset(handle)) - kObjectHeaderSize : nullptr;
    }

  private:
    MonoClass* m_Class;
};

// A null managed string becomes an empty one, so callers need no test of their own.
std::string Text(ScriptingString* string)
{
    return string ? MonoStringToCpp(string) : std::string();
}

// Arrays of value types store their elements inline, so each callback receives a pointer to
// unboxed data inside the array, ready for ValueLayout::Read. A null array or an unknown class
// runs no callbacks and leaves the caller's list empty.
template <class Each> void ForEachElement(MonoArray* array, const ValueLayout& layout, Each each)
{
    if (!array || !layout.Valid())
        return;
    // The stride comes from the runtime's class, so it includes the padding of the managed layout,
    // which the native struct need not share.
    const int size = mono_class_array_element_size(layout.Class());
    const uintptr_t count = mono_array_length(array);
    for (uintptr_t i = 0; i < count; ++i)
        each(static_cast<const char*>(mono_array_addr_with_size(array, size, i)));
}

// The argument points at the unboxed HumanDescription value. Strings and numbers are copied into
// native storage, so the result keeps no pointers into managed memory. The root-motion bone name
// is not read and stays empty; only the generic build sets it.
HumanDescription CopyDescription(const char* managed)
{
    // The layouts are created once per call, before the loops, so the class lookups are not
    // repeated for each element; the field lookups still are.
    const ValueLayout description("HumanDescription"), human("HumanBone"), limit("HumanLimit"),
        skeleton("SkeletonBone");
    HumanDescription native;
    ForEachElement(description.Read<MonoArray*>(managed, "skeleton"), skeleton,
                   [&](const char* element)
                   {
                       SkeletonBone bone;
                       bone.m_Name = Text(skeleton.Read<ScriptingString*>(element, "name"));
                       bone.m_Position = skeleton.Read<Vector3f>(element, "position");
                       bone.m_Rotation = skeleton.Read<Quaternionf>(element, "rotation");
                       bone.m_Scale = skeleton.Read<Vector3f>(element, "scale");
                       native.m_Skeleton.push_back(bone);
                   });
    ForEachElement(description.Read<MonoArray*>(managed, "human"), human,
                   [&](const char* element)
                   {
                       HumanBone bone;
                       bone.m_BoneName = Text(human.Read<ScriptingString*>(element, "m_BoneName"));
                       bone.m_HumanName = Text(human.Read<ScriptingString*>(element, "m_HumanName"));
                       // The limit is a struct stored inside the bone, not a reference, so it is
                       // read through its address with its own layout. If the field is not found,
                       // the bone keeps HumanLimit's defaults: zeros, and not modified.
                       if (const char* range = human.Address(element, "limit"))
                       {
                           bone.m_Limit.m_Min = limit.Read<Vector3f>(range, "m_Min");
                           bone.m_Limit.m_Max = limit.Read<Vector3f>(range, "m_Max");
                           bone.m_Limit.m_Center = limit.Read<Vector3f>(range, "m_Center");
                           bone.m_Limit.m_AxisLength = limit.Read<float>(range, "m_AxisLength");
                           // As the managed flag reads it: any value but 0 uses the defaults.
                           bone.m_Limit.m_Modified = limit.Read<int32_t>(range, "m_UseDefaultValues") == 0;
                       }
                       native.m_Human.push_back(bone);
                   });
    // These assignments replace the native defaults, such as 0.5 for the twists and 0.05 for the
    // stretches, with whatever the managed value holds.
    native.m_ArmTwist = description.Read<float>(managed, "m_ArmTwist");
    native.m_ForeArmTwist = description.Read<float>(managed, "m_ForeArmTwist");
    native.m_UpperLegTwist = description.Read<float>(managed, "m_UpperLegTwist");
    native.m_LegTwist = description.Read<float>(managed, "m_LegTwist");
    native.m_ArmStretch = description.Read<float>(managed, "m_ArmStretch");
    native.m_LegStretch = description.Read<float>(managed, "m_LegStretch");
    native.m_FeetSpacing = description.Read<float>(managed, "m_FeetSpacing");
    return native;
}

// Both entry points end here. The avatar is filled first and awakened afterwards, so AwakeFromLoad
// sees the built data, and the managed wrapper is made last. Null is returned only if no avatar
// object could be created or the wrapper call gives none; a failed build does not stop the
// sequence.
ScriptingObject* Build(Norvo::GameObject& gameObject, const HumanDescription& description, int type, int options)
{
    Avatar* avatar = NewObjectForScript<Avatar>();
    if (!avatar)
        return nullptr;
    std::string error;
    AvatarBuilder::BuildAvatar(error, *avatar, gameObject, description, type, options);
    if (!error.empty())
        NORVO_ERROR(error);
    avatar->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return Scripting::GetOrCreateManagedWrapper(avatar);
}

// The managed struct is passed by reference, so description addresses its fields directly with no
// object header, as ValueLayout expects. Both arguments are checked before the description is
// copied.
ScriptingObject* AvatarBuilder_INTERNAL_CALL_BuildHumanAvatar(ScriptingObject* go, const char* description)
{
    Norvo::GameObject* gameObject = ScriptingObjectToObjectOrThrow<Norvo::GameObject>(go);
    if (!gameObject || !description)
        return nullptr;
    return Build(*gameObject, CopyDescription(description), AvatarBuilder::kHumanoid,
                 AvatarBuilder::kFilterBySkeletonNames);
}

// A generic rig uses only the root-motion name from the description: the bone lists stay empty and
// the other parameters keep their native defaults. A null name is passed on as an empty string.
ScriptingObject* AvatarBuilder_BuildGenericAvatar(ScriptingObject* go, ScriptingString* rootMotionTransformName)
{
    Norvo::GameObject* gameObject = ScriptingObjectToObjectOrThrow<Norvo::GameObject>(go);
    if (!gameObject)
        return nullptr;
    HumanDescription description;
    description.m_RootMotionBoneName = Text(rootMotionTransformName);
    return Build(*gameObject, description, AvatarBuilder::kGeneric, 0);
}

// The human build carries the INTERNAL_CALL_ prefix in its managed name and the generic one does
// not; each string has to match its managed declaration exactly.
const InternalCall kBuilderCalls[] = {
    {"NorvoEngine.AvatarBuilder::INTERNAL_CALL_BuildHumanAvatar",
     NORVO_BINDING(AvatarBuilder_INTERNAL_CALL_BuildHumanAvatar)},
    {"NorvoEngine.AvatarBuilder::BuildGenericAvatar", NORVO_BINDING(AvatarBuilder_BuildGenericAvatar)},
};
} // namespace

AnimatorBindingTable GetAvatarBuilderBindingTable()
{
    return {kBuilderCalls, sizeof kBuilderCalls / sizeof kBuilderCalls[0]};
}
