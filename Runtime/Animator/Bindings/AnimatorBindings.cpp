/*
 * Gathers the animator's binding tables in one fixed order, then registers their calls or lists
 * their names. Both public functions walk the same list, so a table added to Tables is registered
 * and listed alike.
 */
#include "Runtime/Animator/Bindings/AnimatorBindings.h"

#include "Runtime/Animator/Bindings/AnimatorBindingTables.h"
#include "Runtime/Bindings/BindingRegistration.h"

namespace
{
std::vector<AnimatorBindingTable> Tables()
{
    return {GetAnimatorParameterBindingTable(),
            GetAnimatorBindingTable(),
            GetAnimatorBoneBindingTable(),
            GetAnimatorOverrideControllerBindingTable(),
            GetAvatarBindingTable(),
            GetHumanTraitBindingTable(),
            GetAnimatorUtilityBindingTable(),
            GetAvatarBuilderBindingTable()};
}
} // namespace

void RegisterAnimatorBindings()
{
    for (const AnimatorBindingTable& table : Tables())
        RegisterInternalCalls(table.calls, table.count);
}

// The returned pointers are the tables' own strings, not copies.
std::vector<const char*> GetAnimatorBindingNames()
{
    std::vector<const char*> names;
    for (const AnimatorBindingTable& table : Tables())
        for (size_t i = 0; i < table.count; ++i)
            names.push_back(table.calls[i].name);
    return names;
}
