// NorvoEngine.AnimatorUtility: a character's transform hierarchy taken apart and put back.
#include <string>
#include <vector>

#include "Runtime/Animator/AnimatorUtility.h"
#include "Runtime/Animator/Bindings/AnimatorBindingTables.h"
#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Bindings/ScriptingArrayAccess.h"
#include "Runtime/Objects/Core/ScriptingShims.h"
#include "Runtime/Objects/Scene/GameObject.h"

namespace
{
// Passes a script's request to flatten or restore a transform hierarchy on to AnimatorUtility,
// once the game object resolves. Flattening first copies the exposed names out of the managed
// array into native strings; restoring needs only the object. If no object results, neither call
// does any work.
void AnimatorUtility_OptimizeTransformHierarchy(ScriptingObject* gameObject, ScriptingArray* exposed)
{
    Norvo::GameObject* target = ScriptingObjectToObjectOrThrow<Norvo::GameObject>(gameObject);
    if (!target)
        return;
    std::vector<std::string> names;
    ScriptingString** strings = ScriptingArrayData<ScriptingString*>(exposed);
    // Null elements are skipped, so names may be shorter than the array: "Hand", null, "Head"
    // gives two names. Order and duplicates are kept.
    for (int i = 0; i < ScriptingArrayLength(exposed); ++i)
        if (strings[i])
            names.push_back(MonoStringToCpp(strings[i]));
    // Called even when no names were collected; an empty list is a valid request, not a reason to
    // return early.
    AnimatorUtility::OptimizeTransformHierarchy(*target, names);
}

void AnimatorUtility_DeoptimizeTransformHierarchy(ScriptingObject* gameObject)
{
    if (Norvo::GameObject* target = ScriptingObjectToObjectOrThrow<Norvo::GameObject>(gameObject))
        AnimatorUtility::DeoptimizeTransformHierarchy(*target);
}

// Written out by hand, so each string must be kept in step with its function.
const InternalCall kUtilityCalls[] = {
    {"NorvoEngine.AnimatorUtility::OptimizeTransformHierarchy",
     NORVO_BINDING(AnimatorUtility_OptimizeTransformHierarchy)},
    {"NorvoEngine.AnimatorUtility::DeoptimizeTransformHierarchy",
     NORVO_BINDING(AnimatorUtility_DeoptimizeTransformHierarchy)},
};
} // namespace

AnimatorBindingTable GetAnimatorUtilityBindingTable()
{
    // The count is computed from the array, so added entries are picked up without an edit here.
    return {kUtilityCalls, sizeof kUtilityCalls / sizeof kUtilityCalls[0]};
}
