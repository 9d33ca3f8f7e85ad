/*
 * Lets an animation curve read and write the enabled flag of a script component as a float.
 * GenerateBinding decides whether a curve's attribute is accepted, and the float getter and setter
 * find their component through BoundBehaviour. One instance, held in s_Binding, is shared with the
 * binding cache between Register and Unregister.
 */
#include "Runtime/Mono/ScriptClasses/MonoBehaviourPropertyBinding.h"

#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Mono/ScriptClasses/MonoBehaviour.h"
#include "Runtime/Objects/Managers/AnimationBindingCache.h"
#include "Runtime/Objects/Managers/BoundCurve.h"

namespace
{
MonoBehaviourPropertyBinding* s_Binding = nullptr;

// The target as a script component; null when it is gone or of another class.
MonoBehaviour* BoundBehaviour(const BoundCurve& bound)
{
    Object* target = bound.targetObject;
    return target && target->GetClassID() == MonoBehaviour::kClassID ? static_cast<MonoBehaviour*>(target) : nullptr;
}
} // namespace

// A target that is gone or of another class reads as 0, the same as a disabled behaviour.
float MonoBehaviourPropertyBinding::GetFloatValue(const BoundCurve& bound) const
{
    MonoBehaviour* behaviour = BoundBehaviour(bound);
    return behaviour && behaviour->GetEnabled() ? 1.0f : 0.0f;
}

void MonoBehaviourPropertyBinding::SetFloatValue(const BoundCurve& bound, float value) const
{
    // Values within 0.001 of zero count as off: 0.0005 disables, while 0.5 and -1 both enable.
    if (MonoBehaviour* behaviour = BoundBehaviour(bound))
        behaviour->SetEnabled(value > 0.001f || value < -0.001f);
}

void MonoBehaviourPropertyBinding::SetPPtrValue(const BoundCurve&, int) const {}

int MonoBehaviourPropertyBinding::GetPPtrValue(const BoundCurve&) const
{
    return 0;
}

bool MonoBehaviourPropertyBinding::GenerateBinding(const std::string& attribute, bool isPPtrCurve,
                                                   uint32_t& outAttribute) const
{
    outAttribute = 0;
    return !isPPtrCurve && attribute == "m_Enabled";
}

void MonoBehaviourPropertyBinding::Register()
{
    if (s_Binding)
        return;
    s_Binding = NORVO_NEW(MonoBehaviourPropertyBinding, kMemAnimation);
    GetAnimationBindingCache().RegisterBinding(MonoBehaviour::kClassID, kMonoBehaviourBindingType, s_Binding);
}

void MonoBehaviourPropertyBinding::Unregister()
{
    if (!s_Binding)
        return;
    // The cache entry is set to null before the delete, so the cache is not left with a dangling
    // pointer.
    GetAnimationBindingCache().RegisterBinding(MonoBehaviour::kClassID, kMonoBehaviourBindingType, nullptr);
    NORVO_DELETE(s_Binding, kMemAnimation);
    s_Binding = nullptr;
}
