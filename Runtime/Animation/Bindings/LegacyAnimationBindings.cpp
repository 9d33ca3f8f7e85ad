/*
 * Gathers the five binding tables into one list that both registration and the name listing walk,
 * so the names come out in the order in which the calls are registered.
 */
#include "Runtime/Animation/Bindings/LegacyAnimationBindings.h"

#include "Runtime/Animation/Bindings/LegacyAnimationBindingTables.h"
#include "Runtime/Bindings/BindingRegistration.h"

namespace
{
std::vector<BindingTable> Tables()
{
    // A table missing from this list is neither registered nor named.
    return {GetAnimationBindingTable(), GetAnimationStateBindingTable(), GetAnimationEventBindingTable(),
            GetAnimationClipBindingTable(), GetSampleAnimationBindingTable()};
}
} // namespace

void RegisterLegacyAnimationBindings()
{
    for (const BindingTable& table : Tables())
        RegisterInternalCalls(table.calls, table.count);
}

std::vector<const char*> GetLegacyAnimationBindingNames()
{
    std::vector<const char*> names;
    for (const BindingTable& table : Tables())
        for (size_t i = 0; i < table.count; ++i)
            names.push_back(table.calls[i].name);
    return names;
}
