/*
 * Feeds the animators into the player loop's four animator callbacks: each callback forwards to
 * the one manager, which makes a single batch call over the frame list or the physics list. First
 * and second pass differ only in the two flags handed to the batch step. InitializeAnimatorManager
 * has to run before a callback can reach a manager, and CleanupAnimatorManager undoes it. The
 * lists hold plain pointers, so an animator must be removed before it is destroyed.
 */
#include "Runtime/Animator/AnimatorManager.h"

#include <cmath>

#include "Runtime/Animator/Animator.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Player/Loop/PlayerLoopHooks.h"
#include "Runtime/Player/Time/TimeManager.h"

namespace
{
AnimatorManager* s_Manager = nullptr;

void HookFixedSecondPass()
{
    if (s_Manager)
        s_Manager->FixedSecondPass();
}
void HookSecondPass()
{
    if (s_Manager)
        s_Manager->SecondPass();
}
void HookFirstPass()
{
    if (s_Manager)
        s_Manager->FirstPass();
}
void HookFixedFirstPass()
{
    if (s_Manager)
        s_Manager->FixedFirstPass();
}

// Fills the gap with the last entry instead of shifting: removing A from [A, B, C] gives [C, B],
// and C's stored position becomes 0. An animator that is not in this list is left alone, so a
// caller may try both lists.
void RemoveFrom(std::vector<Animator*>& list, Animator& animator, int Animator::*position)
{
    const int index = animator.*position;
    if (index < 0 || index >= static_cast<int>(list.size()) || list[static_cast<size_t>(index)] != &animator)
        return;
    Animator* last = list.back();
    list[static_cast<size_t>(index)] = last;
    last->*position = index;
    // Must follow the line above: when the animator is itself the last entry, both lines write the
    // same field and -1 has to win.
    animator.*position = -1;
    list.pop_back();
}
} // namespace

void AnimatorManager::AddAnimator(Animator& animator)
{
    Norvo::GameObject* gameObject = animator.GetGameObject();
    if (!animator.GetEnabled() || !gameObject || !gameObject->IsActive() || !animator.HasControllerReference())
        return;
    if (animator.GetUpdateMode() == Animator::kUpdateAnimatePhysics)
    {
        // The size before the push is the index the new entry gets.
        animator.m_FixedUpdateListIndex = static_cast<int>(m_PhysicsAnimators.size());
        m_PhysicsAnimators.push_back(&animator);
    }
    else
    {
        animator.m_UpdateListIndex = static_cast<int>(m_Animators.size());
        m_Animators.push_back(&animator);
    }
}

// Tries both lists because the update mode may have changed since the animator was added.
void AnimatorManager::RemoveAnimator(Animator& animator)
{
    RemoveFrom(m_Animators, animator, &Animator::m_UpdateListIndex);
    RemoveFrom(m_PhysicsAnimators, animator, &Animator::m_FixedUpdateListIndex);
}

bool AnimatorManager::ShouldAnimate(float deltaTime, float timeScale, float unscaledDeltaTime)
{
    if (deltaTime > 0)
        return true;
    // With time scale 0, delta 0 and unscaled delta 0.016 this is true; with time scale 1 and
    // delta 0 it is false.
    return std::fabs(timeScale) < 1e-6f && unscaledDeltaTime > 0;
}

void AnimatorManager::RunFixed(bool firstPass)
{
    const float fixedDelta = GetTimeManager().GetFixedDeltaTime();
    if (m_PhysicsAnimators.empty() || fixedDelta == 0)
        return;
    BatchFunction batch = m_Batch ? m_Batch : &Animator::UpdateAnimators;
    // Physics passes hand over 0 as the unscaled delta; only frame passes supply a real one.
    batch(m_PhysicsAnimators.data(), static_cast<int>(m_PhysicsAnimators.size()), fixedDelta, firstPass, !firstPass, 0);
}

void AnimatorManager::RunFrame(bool firstPass)
{
    const TimeManager& time = GetTimeManager();
    const float delta = time.GetDeltaTime();
    const float unscaled = static_cast<float>(time.GetUnscaledDeltaTime());
    if (m_Animators.empty() || !ShouldAnimate(delta, time.GetTimeScale(), unscaled))
        return;
    BatchFunction batch = m_Batch ? m_Batch : &Animator::UpdateAnimators;
    batch(m_Animators.data(), static_cast<int>(m_Animators.size()), delta, firstPass, !firstPass, unscaled);
}

void AnimatorManager::FixedFirstPass()
{
    RunFixed(true);
}

void AnimatorManager::FixedSecondPass()
{
    RunFixed(false);
}

void AnimatorManager::FirstPass()
{
    RunFrame(true);
}

void AnimatorManager::SecondPass()
{
    RunFrame(false);
}

void InitializeAnimatorManager()
{
    // A repeated call keeps the existing manager and its lists, and just sets the hooks again.
    if (!s_Manager)
        s_Manager = new AnimatorManager();
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    hooks.animatorFixedSecondPass = &HookFixedSecondPass;
    hooks.animatorSecondPass = &HookSecondPass;
    hooks.animatorFirstPass = &HookFirstPass;
    hooks.animatorFixedFirstPass = &HookFixedFirstPass;
}

void CleanupAnimatorManager()
{
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    // An entry is cleared only while it still points at this file's function, so a hook installed
    // by someone else survives.
    if (hooks.animatorFixedSecondPass == &HookFixedSecondPass)
        hooks.animatorFixedSecondPass = nullptr;
    if (hooks.animatorSecondPass == &HookSecondPass)
        hooks.animatorSecondPass = nullptr;
    if (hooks.animatorFirstPass == &HookFirstPass)
        hooks.animatorFirstPass = nullptr;
    if (hooks.animatorFixedFirstPass == &HookFixedFirstPass)
        hooks.animatorFixedFirstPass = nullptr;
    delete s_Manager;
    s_Manager = nullptr;
}

AnimatorManager* GetAnimatorManager()
{
    return s_Manager;
}
