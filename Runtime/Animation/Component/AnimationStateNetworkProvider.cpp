/*
 * Copies the enabled flag, weight and time of an Animation component's states to and from flat
 * network records. Records and states are matched by index alone, so both ends need the same
 * states in the same order. One shared provider object is created, registered and destroyed by the
 * two free functions at the end.
 */
#include "Runtime/Animation/Component/AnimationStateNetworkProvider.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Animation/Component/Animation.h"
#include "Runtime/Animation/State/AnimationState.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Objects/Managers/ModuleInterfaces.h"

namespace
{
AnimationStateNetworkProvider* s_Provider = nullptr;

// Limits the count to the states that exist: 5 records against 3 states give 3, and a negative
// count gives 0.
int ClampedCount(Animation& animation, int count)
{
    return std::max(0, std::min(count, animation.GetStateCount()));
}
} // namespace

int AnimationStateNetworkProvider::CountStates(Norvo::Component& component)
{
    // The cast is unchecked, so the component passed in must be an Animation.
    return static_cast<Animation&>(component).GetStateCount();
}

int AnimationStateNetworkProvider::ReadStates(Norvo::Component& component, NetworkStateRecord* records, int count)
{
    auto& animation = static_cast<Animation&>(component);
    const int n = records ? ClampedCount(animation, count) : 0;
    for (int i = 0; i < n; ++i)
    {
        const AnimationState& state = *animation.GetStateAtIndex(i);
        records[i].enabled = state.IsEnabled() ? 1 : 0;
        records[i].weight = state.GetWeight();
        records[i].time = static_cast<float>(state.GetTime());
    }
    return n;
}

int AnimationStateNetworkProvider::WriteStates(Norvo::Component& component, const NetworkStateRecord* records,
                                               int count)
{
    auto& animation = static_cast<Animation&>(component);
    const int n = records ? ClampedCount(animation, count) : 0;
    int applied = 0;
    for (int i = 0; i < n; ++i)
    {
        const NetworkStateRecord& record = records[i];
        // Tested before any setter runs, so a rejected record leaves its state wholly unchanged.
        // It is not counted either, and the return value can be below the number of records.
        if (std::isnan(record.weight) || std::isnan(record.time))
        {
            NORVO_ERROR("Animation state record from the network has a NaN weight or time; it is ignored");
            continue;
        }
        AnimationState& state = *animation.GetStateAtIndex(i);
        state.SetEnabled(record.enabled != 0);
        state.SetWeight(record.weight);
        state.SetTime(record.time);
        ++applied;
    }
    return applied;
}

void CreateAnimationStateNetworkProvider()
{
    // A repeated call keeps the existing object and just registers it again.
    if (!s_Provider)
        s_Provider = NORVO_NEW(AnimationStateNetworkProvider, kMemAnimation);
    SetIAnimationStateNetworkProvider(s_Provider);
}

void DestroyAnimationStateNetworkProvider()
{
    // Unregisters only this provider, so a different one set in the meantime stays. This happens
    // before the delete, so the interface does not point at a freed object.
    if (GetIAnimationStateNetworkProvider() == s_Provider)
        SetIAnimationStateNetworkProvider(nullptr);
    if (s_Provider)
        NORVO_DELETE(s_Provider, kMemAnimation);
    s_Provider = nullptr;
}
