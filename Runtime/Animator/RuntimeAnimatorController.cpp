/*
 * Links a controller to the clips it depends on and to the objects that use it, so that users hear
 * of changes and of its destruction.
 */
#include "Runtime/Animator/RuntimeAnimatorController.h"

#include "Runtime/Animation/Clip/AnimationClip.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"

NORVO_IMPLEMENT_OBJECT_CLASS(RuntimeAnimatorController)

RuntimeAnimatorController::RuntimeAnimatorController(MemLabel label)
    : NamedObject(label), m_UserList(this), m_DependencyList(this)
{
}

RuntimeAnimatorController::~RuntimeAnimatorController()
{
    // Users are told first, while the list still holds them; clearing it earlier would leave
    // nobody to notify.
    NotifyUsers();
    m_DependencyList.Clear();
    m_UserList.Clear();
}

void RuntimeAnimatorController::NotifyUsers()
{
    m_UserList.SendMessage(Messages::kDidModifyAnimatorController);
}

void RuntimeAnimatorController::RegisterClipDependencies()
{
    const AnimationClipVector clips = GetDependencyClips();
    // The old links are dropped before the current clips are added, so repeated calls do not
    // accumulate them. Null clip references are skipped.
    m_DependencyList.Clear();
    m_DependencyList.Reserve(static_cast<int>(clips.size()));
    for (const PPtr<AnimationClip>& reference : clips)
        if (AnimationClip* clip = reference)
            clip->AddUser(m_DependencyList);
}

template <class TransferFunction> void RuntimeAnimatorController::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

NORVO_IMPLEMENT_TRANSFER(RuntimeAnimatorController)
