#include "Runtime/Animation/Manager/LegacyAnimationManager.h"

#include "Runtime/Player/Loop/PlayerLoopHooks.h"
#include "Runtime/Player/Time/TimeManager.h"

namespace
{
LegacyAnimationManager* s_Manager = nullptr;

void UpdateLegacyAnimations()
{
    if (s_Manager)
        s_Manager->Update();
}
} // namespace

void LegacyAnimationManager::Update()
{
    TimeManager* time = GetTimeManagerPtr();
    if (!time)
        return;
    const double now = time->GetCurTime();
    LegacyAnimationList& list = time->IsUsingFixedTimeStep() ? m_PhysicsList : m_FrameList;
    // Each node goes back on the manager's list before its owner runs, so whatever the owner does to
    // this or other nodes (leaving, joining, being destroyed) never touches the walk's own list.
    LegacyAnimationList pending;
    pending.TakeAll(list);
    while (LegacyAnimationNode* node = pending.First())
    {
        list.PushBack(*node);
        node->owner->UpdateAnimation(now);
    }
}

LegacyAnimationManager* GetLegacyAnimationManager()
{
    return s_Manager;
}

void CreateLegacyAnimationManager()
{
    if (s_Manager)
        return;
    s_Manager = new LegacyAnimationManager();
    GetPlayerLoopHooks().legacyAnimationUpdate = &UpdateLegacyAnimations;
}

void DestroyLegacyAnimationManager()
{
    if (GetPlayerLoopHooks().legacyAnimationUpdate == &UpdateLegacyAnimations)
        GetPlayerLoopHooks().legacyAnimationUpdate = nullptr;
    delete s_Manager;
    s_Manager = nullptr;
}
