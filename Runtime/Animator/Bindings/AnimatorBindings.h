#pragma once
// Registers the internal calls of the managed animator classes (Animator, Avatar, HumanTrait), once per
// process, before the engine assembly loads: the animation module's internal-call callback.
// StringToHash and the state records' calls stay with the bindings library. GetAnimatorBindingNames
// lists every name registered here, in registration order.
#include <vector>

void RegisterAnimatorBindings();
std::vector<const char*> GetAnimatorBindingNames();
