/*
 * Presents a base controller with some of its clips swapped, by taking the base's answers and
 * applying the override entries on top. Queries go to the base each time; only the clip bindings
 * are cached. Edits and change notices all end in Changed, which drops that cache and passes the
 * notice on to this controller's own users. The user node is what links it to the base's notices,
 * so it has to follow each change of base.
 */
#include "Runtime/Animator/AnimatorOverrideController.h"

#include "Runtime/Animation/Clip/AnimationClip.h"
#include "Runtime/Animator/ControllerClipBindings.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"

NORVO_IMPLEMENT_OBJECT_CLASS(AnimatorOverrideController)

AnimatorOverrideController::AnimatorOverrideController(MemLabel label)
    : RuntimeAnimatorController(label), m_Allocator(label), m_BaseControllerUserNode(this)
{
}

AnimatorOverrideController::~AnimatorOverrideController()
{
    // The bindings are freed here, while the allocator they came from still exists.
    ClearClipBindings();
    m_BaseControllerUserNode.Detach();
    m_Clips.clear();
}

void AnimatorOverrideController::InitializeClass()
{
    RegisterMessageHandler(ClassID::kAnimatorOverrideController, Messages::kDidModifyAnimatorController,
                           &AnimatorOverrideController::OnDependencyChanged,
                           Messages::kDidModifyAnimatorController.parameterClassID);
    RegisterMessageHandler(ClassID::kAnimatorOverrideController, Messages::kDidModifyMotion,
                           &AnimatorOverrideController::OnDependencyChanged,
                           Messages::kDidModifyMotion.parameterClassID);
}

void AnimatorOverrideController::OnDependencyChanged(Object* receiver, int, MessagePayload&)
{
    static_cast<AnimatorOverrideController*>(receiver)->Changed();
}

// The stale bindings go first, so a user that asks for them while being told gets a fresh build.
void AnimatorOverrideController::Changed()
{
    ClearClipBindings();
    NotifyUsers();
}

void AnimatorOverrideController::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // Loading fills the base reference directly, without SetController, so the link to the base's
    // notices is made here.
    if (RuntimeAnimatorController* base = m_Controller)
        m_BaseControllerUserNode.AttachTo(base->GetUsers());
    NotifyUsers();
}

const kinemo::ControllerConstant* AnimatorOverrideController::GetControllerConstant()
{
    RuntimeAnimatorController* base = m_Controller;
    return base ? base->GetControllerConstant() : nullptr;
}

std::string AnimatorOverrideController::StringFromID(uint32_t id) const
{
    RuntimeAnimatorController* base = m_Controller;
    return base ? base->StringFromID(id) : std::string();
}

AnimationClipVector AnimatorOverrideController::GetBaseClips() const
{
    RuntimeAnimatorController* base = m_Controller;
    return base ? base->GetAnimationClips() : AnimationClipVector();
}

// The result points into m_Clips and is valid only until that vector is changed.
const AnimationClipOverride* AnimatorOverrideController::FindOverride(const PPtr<AnimationClip>& original) const
{
    for (const AnimationClipOverride& entry : m_Clips)
        if (entry.m_OriginalClip == original)
            return &entry;
    return nullptr;
}

// Order and length stay those of the base: [A, B, C] with B overridden by X gives [A, X, C].
AnimationClipVector AnimatorOverrideController::GetAnimationClips() const
{
    AnimationClipVector clips = GetBaseClips();
    for (PPtr<AnimationClip>& clip : clips)
        if (const AnimationClipOverride* entry = FindOverride(clip))
            if (entry->m_OverrideClip.Get())
                clip = entry->m_OverrideClip;
    return clips;
}

// Unlike GetAnimationClips, takes the override reference even when it does not resolve. With B
// overridden by a missing clip, this list holds the missing reference where the other keeps B.
AnimationClipVector AnimatorOverrideController::GetDependencyClips() const
{
    AnimationClipVector clips = GetBaseClips();
    for (PPtr<AnimationClip>& clip : clips)
        if (const AnimationClipOverride* entry = FindOverride(clip))
            clip = entry->m_OverrideClip;
    return clips;
}

// The bindings stay owned by this controller and are freed at the next change, so callers must not
// keep the pointer past one. Without a base nothing is cached and each call tries the build again.
const ControllerClipBindings* AnimatorOverrideController::GetClipBindings()
{
    if (!m_ClipBindings)
        BuildClipBindings();
    return m_ClipBindings;
}

void AnimatorOverrideController::BuildClipBindings()
{
    ClearClipBindings();
    const kinemo::ControllerConstant* constant = GetControllerConstant();
    // Without a base the overrides are kept, so they apply again once a base is given.
    if (!constant)
        return;
    RegisterClipDependencies();
    m_ClipBindings = BuildControllerClipBindings(*constant, GetAnimationClips(), m_Allocator);
}

// Also runs when nothing has been built, and then hands null to the destroy call. Resetting the
// pointer is what makes the next GetClipBindings rebuild.
void AnimatorOverrideController::ClearClipBindings()
{
    DestroyControllerClipBindings(m_ClipBindings, m_Allocator);
    m_ClipBindings = nullptr;
}

RuntimeAnimatorController* AnimatorOverrideController::GetController() const
{
    return m_Controller;
}

void AnimatorOverrideController::SetController(RuntimeAnimatorController* controller)
{
    const int id = controller ? controller->GetInstanceID() : 0;
    // Setting the same base again keeps the bindings and sends no notice. A null controller
    // compares as id 0.
    if (id == m_Controller.GetInstanceID())
        return;
    m_BaseControllerUserNode.Detach();
    m_Controller = controller;
    // A controller overriding itself would hear its own notices without end.
    if (controller && controller != this)
        m_BaseControllerUserNode.AttachTo(controller->GetUsers());
    // Comes after the new base is stored, since users may query this controller in response. The
    // override entries are kept across the switch.
    Changed();
}

// The name is matched against the base's original clips, never against the replacements, and the
// first match decides.
AnimationClip* AnimatorOverrideController::GetClipByName(const std::string& name, bool effective) const
{
    for (const PPtr<AnimationClip>& reference : GetBaseClips())
    {
        AnimationClip* original = reference;
        if (!original || name != original->GetName())
            continue;
        const AnimationClipOverride* entry = FindOverride(reference);
        if (!entry)
            return nullptr;
        AnimationClip* replacement = entry->m_OverrideClip;
        // For an entry whose override is missing, effective gives the original and otherwise the
        // result is null.
        return effective && !replacement ? original : replacement;
    }
    return nullptr;
}

// A name that no base clip has changes nothing and sends no notice. Passing null keeps an entry
// with an empty override, so the original plays again.
void AnimatorOverrideController::SetClipByName(const std::string& name, AnimationClip* clip)
{
    for (const PPtr<AnimationClip>& reference : GetBaseClips())
    {
        AnimationClip* original = reference;
        if (!original || name != original->GetName())
            continue;
        bool found = false;
        for (AnimationClipOverride& entry : m_Clips)
            if (entry.m_OriginalClip == reference)
            {
                // Updates the first matching entry, the one FindOverride returns; a later
                // duplicate would have no effect.
                entry.m_OverrideClip = clip;
                found = true;
                break;
            }
        if (!found)
            m_Clips.push_back({reference, PPtr<AnimationClip>(clip)});
        Changed();
        return;
    }
}

// Only the base reference and the overrides are transferred; the bindings are derived from them
// and rebuilt on request.
template <class TransferFunction> void AnimatorOverrideController::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Controller);
    TRANSFER(m_Clips);
}

NORVO_IMPLEMENT_TRANSFER(AnimatorOverrideController)
