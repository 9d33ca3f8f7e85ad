/*
 * Binds an Animator to its avatar, controller and transforms, and writes evaluated values back to
 * the scene. Rebind is the hub: on an active GameObject it frees the old bindings, creates the
 * avatar data and then the controller data, and collects renderers for culling; last it settles
 * manager membership. The evaluation data hangs off m_EvaluationSet, and m_BoundState records how
 * far it is built. Notices about a changed avatar, controller or motion only clear the bindings.
 * Renderer events keep m_Visible current and can trigger an immediate update when the animator
 * comes into view.
 */
#include "Runtime/Animator/Animator.h"

#include <string>

#include "Runtime/Animation/Component/AnimatorClipSampler.h"
#include "Runtime/Animation/Generic/AnimationSetBindings.h"
#include "Runtime/Animation/Generic/BindingSet.h"
#include "Runtime/AnimationCore/AnimationSet/AnimationSet.h"
#include "Runtime/AnimationCore/Avatar/AvatarConstant.h"
#include "Runtime/AnimationCore/Blob/BlobTransfer.h"
#include "Runtime/AnimationCore/Clip/MuscleCurveNames.h"
#include "Runtime/AnimationCore/Controller/ControllerConstant.h"
#include "Runtime/AnimationCore/Evaluation/AvatarRecords.h"
#include "Runtime/AnimationCore/Evaluation/ControllerRecords.h"
#include "Runtime/AnimationCore/Evaluation/StateMachineRecords.h"
#include "Runtime/AnimationCore/Values/ValueArray.h"
#include "Runtime/Animator/AnimatorManager.h"
#include "Runtime/Animator/Avatar.h"
#include "Runtime/Animator/AvatarRootSearch.h"
#include "Runtime/Animator/KinemoAnimation.h"
#include "Runtime/Animator/RuntimeAnimatorController.h"
#include "Runtime/MeshRendering/Renderers/Renderer.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Player/Time/TimeManager.h"

NORVO_IMPLEMENT_OBJECT_CLASS(Animator)

namespace
{
// Transform-change bits the avatar root follows.
const int kAvatarXFollowsPosition = 1;
const int kAvatarXFollowsRotation = 2;
const int kAvatarXFollowsScale = 8;
// Bools shown in the inspector's threaded form.
const TransferMetaFlags kAnimatorBoolFlag = 0x800000;
} // namespace

// Both user nodes carry this animator. BuildBindings attaches them to the avatar's and the
// controller's user lists, and ClearBindings detaches them.
Animator::Animator(MemLabel label)
    : Behaviour(label), m_Allocator(kMemAnimation), m_AvatarUserNode(this), m_ControllerUserNode(this),
      m_Playback(kMemAnimation)
{
}

// Raised by destruction, deactivation and each call that adds to or removes from the manager, even
// when the lists end up unchanged. Nothing here lowers it, so two differing readings show that one
// of these happened in between.
uint32_t Animator::s_LiveChanges = 0;
uint32_t Animator::s_BindingsCleared = 0;
int Animator::s_PassDepth = 0;

Animator::~Animator()
{
    ++s_LiveChanges;
    // The live data is normally gone with the deactivation before; a destruction without one (or a
    // second call) must not leak it or leave the manager holding this animator.
    if (AnimatorManager* manager = GetAnimatorManager())
        manager->RemoveAnimator(*this);
    ClearBindings();
    ClearCullingRenderers();
}

void Animator::InitializeClass()
{
    RegisterMessageHandler(ClassID::kAnimator, Messages::kTransformChanged, &Animator::OnTransformChangedMessage,
                           Messages::kTransformChanged.parameterClassID);
    // The controller, motion and avatar notices share one handler, since the reaction to each is
    // the same.
    RegisterMessageHandler(ClassID::kAnimator, Messages::kDidModifyAnimatorController, &Animator::OnNotice,
                           Messages::kDidModifyAnimatorController.parameterClassID);
    RegisterMessageHandler(ClassID::kAnimator, Messages::kDidModifyMotion, &Animator::OnNotice,
                           Messages::kDidModifyMotion.parameterClassID);
    RegisterMessageHandler(ClassID::kAnimator, Messages::kDidModifyAvatar, &Animator::OnNotice,
                           Messages::kDidModifyAvatar.parameterClassID);
    RegisterMessageHandler(ClassID::kAnimator, Messages::kDidAddComponent, &Animator::OnDidAddComponent,
                           Messages::kDidAddComponent.parameterClassID);
    // The manager comes first, then the evaluation and sampler hooks; CleanupClass undoes these
    // three in reverse order.
    InitializeAnimatorManager();
    InstallKinemoAnimation();
    SetAnimatorClipSampler(&Animator::SampleClipOn);
    // Clip bindings find muscle curves by these names' ids from the first clip loaded on.
    kinemo::InitMuscleCurveNames();
}

void Animator::CleanupClass()
{
    SetAnimatorClipSampler(nullptr);
    RemoveKinemoAnimation();
    CleanupAnimatorManager();
}

void Animator::OnNotice(Object* receiver, int, MessagePayload&)
{
    // Nothing is rebuilt here, so the animator stays uninitialized until BuildBindings runs again.
    static_cast<Animator*>(receiver)->ClearBindings();
}

void Animator::OnTransformChangedMessage(Object* receiver, int, MessagePayload& payload)
{
    Animator& animator = *static_cast<Animator*>(receiver);
    // Before initialization m_AvatarMemory may be null. A change skipped here is not lost, because
    // InitializeAvatar copies the full transform when it creates that memory.
    if (!animator.IsInitialized())
        return;
    const int flags = payload.GetInt();
    Transform* transform = static_cast<Transform*>(animator.GetGameObject()->GetTransform());
    kinemo::xform& x = animator.m_EvaluationSet.m_AvatarMemory->m_AvatarX;
    // Each bit refreshes its own part: flags of 9 (1 + 8) update x.t and x.s and leave x.q as it
    // was.
    if (flags & kAvatarXFollowsPosition)
    {
        const Vector3f p = transform->GetPosition();
        x.t = kinemo::float4(p.x, p.y, p.z, 0);
    }
    if (flags & kAvatarXFollowsRotation)
    {
        const Quaternionf q = transform->GetRotation();
        x.q = kinemo::float4(q.x, q.y, q.z, q.w);
    }
    if (flags & kAvatarXFollowsScale)
    {
        const Vector3f s = transform->GetLossyScale();
        x.s = kinemo::float4(s.x, s.y, s.z, 1);
    }
}

void Animator::OnDidAddComponent(Object* receiver, int, MessagePayload& payload)
{
    Animator& animator = *static_cast<Animator*>(receiver);
    // The new component may receive "OnAnimatorMove".
    animator.m_NoAnimatorMoveReceiver = false;
    Object* component = payload.GetObject<Object>();
    // The payload may hold no object or a component of another class; the list of watched
    // renderers is then left alone.
    if (component && Object::IsDerivedFromClassID(component->GetClassID(), ClassID::kRenderer))
        animator.InitializeVisibilityCulling();
}

void Animator::OnMessageMaskChanged(uint32_t mask)
{
    Super::OnMessageMaskChanged(mask);
    m_NoAnimatorMoveReceiver = false;
}

void Animator::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    m_NoAnimatorMoveReceiver = false;
    // Loading may have changed m_UpdateMode while the animator still sits in the list of the
    // former mode. Leaving the manager here lets UpdateManagerMembership, the last step of Rebind,
    // enter it again if it should be listed.
    if (!IsInRightList())
        RemoveFromManager();
    Rebind();
}

void Animator::ResetToDefaults()
{
    // The fields are set directly and not through the setters, so nothing is rebound and no
    // manager list changes here.
    m_CullingMode = kCullAlwaysAnimate;
    m_ApplyRootMotion = true;
    m_UpdateMode = kUpdateNormal;
    m_HasTransformHierarchy = true;
}

void Animator::Deactivate(int mode)
{
    ++s_LiveChanges;
    Super::Deactivate(mode);
    // Bindings and renderer callbacks go only after the base class has finished its own
    // deactivation.
    ClearBindings();
    ClearCullingRenderers();
}

void Animator::AddToManager()
{
    ++s_LiveChanges;
    m_NoAnimatorMoveReceiver = false;
    // The test for list membership keeps the animator from being entered twice.
    if (AnimatorManager* manager = GetAnimatorManager())
        if (!IsInManagerList())
            manager->AddAnimator(*this);
}

void Animator::RemoveFromManager()
{
    ++s_LiveChanges;
    if (AnimatorManager* manager = GetAnimatorManager())
        manager->RemoveAnimator(*this);
}

bool Animator::IsInRightList() const
{
    // Normal and unscaled time share one list, so an animator switched between them is still in
    // the right place. An index of -1 means absent from that list, and for an unknown mode no list
    // is right.
    if (m_UpdateMode == kUpdateNormal || m_UpdateMode == kUpdateUnscaledTime)
        return m_UpdateListIndex != -1;
    if (m_UpdateMode == kUpdateAnimatePhysics)
        return m_FixedUpdateListIndex != -1;
    return false;
}

void Animator::SetAvatar(Avatar* avatar)
{
    // Ids are compared, with 0 for no avatar, so setting the same avatar again returns before the
    // full rebind.
    const int id = avatar ? avatar->GetInstanceID() : 0;
    if (id == m_Avatar.GetInstanceID())
        return;
    m_Avatar = avatar;
    Rebind();
}

void Animator::SetRuntimeAnimatorController(RuntimeAnimatorController* controller)
{
    const int id = controller ? controller->GetInstanceID() : 0;
    if (id == m_Controller.GetInstanceID())
        return;
    m_Controller = controller;
    Rebind();
}

Avatar* Animator::GetAvatar() const
{
    return m_Avatar;
}

RuntimeAnimatorController* Animator::GetRuntimeAnimatorController() const
{
    return m_Controller;
}

void Animator::SetHasTransformHierarchy(bool has)
{
    if (has == m_HasTransformHierarchy)
        return;
    // InitializeController picks the kind of binding by this flag and InitializeAvatar passes it
    // on when creating the output, so both have to be built again.
    m_HasTransformHierarchy = has;
    Rebind();
}

void Animator::SetUpdateMode(int mode)
{
    if (mode == m_UpdateMode)
        return;
    m_UpdateMode = mode;
    // Through the behaviour, so only an animator the behaviour has added comes back.
    if (IsAddedToManager())
    {
        // m_UpdateMode already holds the new mode, so leaving and joining again places the
        // animator in the list that belongs to it.
        RemoveFromManager();
        AddToManager();
    }
}

void Animator::SetCullingMode(int mode)
{
    if (mode == m_CullingMode)
        return;
    m_CullingMode = mode;
    InitializeVisibilityCulling();
}

// Without an active GameObject the first two steps return early and leave existing bindings and
// renderers as they are; manager membership is settled all the same.
void Animator::Rebind()
{
    BuildBindings();
    InitializeVisibilityCulling();
    UpdateManagerMembership();
}

// Works both bits out afresh from the evaluation set. After InitializeAvatar alone, a human avatar
// gives kBoundHuman without kBoundInitialized, because no controller memory is attached yet; the
// other bit follows once InitializeController has succeeded.
void Animator::UpdateBoundState()
{
    const AnimatorEvaluationSet& set = m_EvaluationSet;
    uint8_t state = 0;
    if (set.m_AvatarMemory && !set.m_AvatarMemory->m_ControllerMemory.IsNull())
        state |= kBoundInitialized;
    if (set.m_AvatarConstant && kinemo::AvatarIsHuman(*set.m_AvatarConstant))
        state |= kBoundHuman;
    m_BoundState = state;
}

int Animator::GetLayerCount() const
{
    // A failed controller build can leave m_ControllerConstant set, so the bound state decides
    // here and not the pointer.
    return IsInitialized() ? static_cast<int>(m_EvaluationSet.m_ControllerConstant->m_LayerCount) : 0;
}

void Animator::BuildBindings()
{
    Norvo::GameObject* gameObject = GetGameObject();
    if (!gameObject || !gameObject->IsActive())
        return;
    // The initializers below overwrite the pointers in the evaluation set without freeing them, so
    // the previous build must be gone first.
    ClearBindings();
    const kinemo::AvatarConstant* avatarConstant = nullptr;
    if (Avatar* avatar = m_Avatar)
    {
        avatarConstant = avatar->GetAsset();
        m_AvatarUserNode.AttachTo(avatar->GetUsers());
    }
    InitializeAvatar(avatarConstant);
    RuntimeAnimatorController* controller = m_Controller;
    if (!controller || !m_EvaluationSet.m_AvatarMemory)
        return;
    // Attached before the constant and the clip bindings are tested, so the animator is among the
    // controller's users even when those are not available yet.
    m_ControllerUserNode.AttachTo(controller->GetUsers());
    const kinemo::ControllerConstant* constant = controller->GetControllerConstant();
    const ControllerClipBindings* bindings = controller->GetClipBindings();
    if (constant && bindings)
        InitializeController(*constant, *bindings);
}

void Animator::InitializeAvatar(const kinemo::AvatarConstant* avatarConstant)
{
    AnimatorEvaluationSet& set = m_EvaluationSet;
    set.m_AvatarConstant = avatarConstant;
    if (!avatarConstant)
    {
        // With no avatar, or one without an asset, an empty constant is made here.
        // m_OwnsAvatarConstant tells ClearBindings to free it, whereas an avatar's own constant is
        // only borrowed.
        set.m_AvatarConstant =
            kinemo::CreateAvatarConstant(nullptr, nullptr, nullptr, nullptr, nullptr, -1, kinemo::xform(), m_Allocator);
        set.m_OwnsAvatarConstant = set.m_AvatarConstant != nullptr;
        // Returning here leaves m_AvatarMemory null, which makes BuildBindings stop before the
        // controller.
        if (!set.m_AvatarConstant)
            return;
    }
    set.m_AvatarMemory = kinemo::CreateAvatarMemory(m_Allocator);
    set.m_AvatarInput = kinemo::CreateAvatarInput(m_Allocator);
    set.m_AvatarWorkspace = kinemo::CreateAvatarWorkspace(*set.m_AvatarConstant, m_Allocator);
    set.m_AvatarOutput = kinemo::CreateAvatarOutput(*set.m_AvatarConstant, m_HasTransformHierarchy, m_Allocator);
    UpdateBoundState();
    CopyTransformToAvatarX();
}

void Animator::InitializeController(const kinemo::ControllerConstant& controller,
                                    const AnimationSetBindings& setBindings)
{
    AnimatorEvaluationSet& set = m_EvaluationSet;
    const kinemo::AnimationSet* animationSet = setBindings.animationSet;
    if (!animationSet || !animationSet->m_GenericValues || !set.m_AvatarWorkspace || !set.m_AvatarOutput ||
        !set.m_AvatarInput)
        return;
    const kinemo::AnimationSet& bindings = *animationSet;
    const kinemo::ValueArrayConstant* generic = bindings.m_GenericValues;
    const kinemo::ValueArray* defaults = nullptr;
    Transform* transform = static_cast<Transform*>(GetGameObject()->GetTransform());
    // There are three ways to bind: to the transform hierarchy, to the avatar's skeleton when
    // there is no such hierarchy, or to plain values. The first two replace generic and defaults
    // with those of the binding set. The last keeps the animation set's constant and creates the
    // defaults itself, owned through m_GenericDefaults.
    if (m_HasTransformHierarchy && transform)
    {
        set.m_BindingSet =
            BuildBindingSet(setBindings, *transform, set.m_AvatarConstant, controller, false, m_Allocator);
        if (!set.m_BindingSet)
            return;
        generic = set.m_BindingSet->valueConstant;
        defaults = set.m_BindingSet->values;
        // An Animator anywhere below this transform turns writing in the job off;
        // WriteGenericValues writes the transforms itself when the job has not.
        m_WritesTransformsInJob = !HasNestedAnimator(*transform);
    }
    else if (transform && !set.m_AvatarConstant->m_AvatarSkeleton.IsNull())
    {
        // An optimised hierarchy: the values drive the avatar's skeleton nodes, written by the pose job.
        set.m_BindingSet =
            BuildBindingSetFromAvatar(setBindings, *transform, *set.m_AvatarConstant, controller, false, m_Allocator);
        if (!set.m_BindingSet)
            return;
        if (Transform* root = GetAvatarRoot())
            set.m_RootChildBindings = BuildRootChildBindings(*root, *set.m_AvatarConstant);
        generic = set.m_BindingSet->valueConstant;
        defaults = set.m_BindingSet->values;
    }
    else
        defaults = set.m_GenericDefaults = kinemo::CreateValueArray(*generic, m_Allocator);
    set.m_ControllerConstant = &controller;
    set.m_AnimationSetBindings = &bindings;
    const uint32_t layers = controller.m_LayerCount;
    set.m_RootMotionLayerMask = kinemo::AllocateBlobArray<uint8_t>(m_Allocator, layers);
    const std::vector<uint8_t> rootMotionLayers =
        set.m_BindingSet ? set.m_BindingSet->layerRootMotion : LayerRootMotionFlags(controller, set.m_AvatarConstant);
    // Layers beyond the end of the list get 0: with 3 layers and a list of {1, 0} the mask becomes
    // 1, 0, 0.
    for (uint32_t l = 0; l < layers && set.m_RootMotionLayerMask; ++l)
        set.m_RootMotionLayerMask[l] = l < rootMotionLayers.size() ? rootMotionLayers[l] : 0;
    kinemo::ControllerBindings& binding = set.m_GenericBindings;
    binding.m_DynamicValuesConstant = generic;
    binding.m_DynamicValuesDefault = defaults;
    // This points into a vector held by the binding set, so that vector must not be resized while
    // the bindings are in use. An empty map is passed on as null.
    binding.m_SkeletonTQSMap = set.m_BindingSet && !set.m_BindingSet->skeletonTQSMap.empty()
                                   ? set.m_BindingSet->skeletonTQSMap.data()
                                   : nullptr;
    binding.m_RootMotionLayerMask = set.m_RootMotionLayerMask;
    binding.m_Avatar = set.m_AvatarConstant;
    binding.m_Controller = &controller;
    binding.m_AnimationSet = &bindings;

    kinemo::ControllerMemory* memory =
        kinemo::CreateControllerMemory(controller, *set.m_AvatarConstant, bindings, *generic, m_Allocator);
    set.m_ClipEvaluationMemory = kinemo::CreateAnimationSetMemory(bindings, false, m_Allocator);
    set.m_AvatarWorkspace->m_ControllerWorkspace =
        kinemo::CreateControllerWorkspace(controller, *set.m_AvatarConstant, bindings, *generic, m_Allocator);
    set.m_AvatarOutput->m_Values = kinemo::CreateValueArray(*generic, m_Allocator);
    // The output starts from the defaults, so reading it before the first evaluation yields those
    // values.
    if (set.m_AvatarOutput->m_Values && defaults)
        kinemo::CopyValueArray(*defaults, *set.m_AvatarOutput->m_Values);
    if (layers > 0)
        set.m_AvatarInput->m_GotoStateInfos = kinemo::AllocateBlobArray<kinemo::GotoStateInfo>(m_Allocator, layers);
    if (!memory || !set.m_ClipEvaluationMemory || !set.m_AvatarWorkspace->m_ControllerWorkspace)
    {
        // The memory is not attached to the avatar memory yet, so ClearBindings would not find it
        // and it has to be freed here.
        kinemo::DestroyControllerMemory(memory, m_Allocator);
        return; // stays uninitialized; ClearBindings frees the rest
    }
    // Attached last, because UpdateBoundState takes this pointer as the sign that the animator is
    // initialized.
    set.m_AvatarMemory->m_ControllerMemory.Set(memory);
    UpdateBoundState();
}

void Animator::WriteGenericTransforms()
{
    AnimatorEvaluationSet& set = m_EvaluationSet;
    const kinemo::ValueArray* values = set.m_AvatarOutput ? set.m_AvatarOutput->m_Values : nullptr;
    Transform* transform = static_cast<Transform*>(GetGameObject()->GetTransform());
    if (!set.m_BindingSet || !values || !transform)
        return;
    // The animator's own transform is passed on only when root motion is applied and the avatar is
    // human or has a root motion node; otherwise the call gets null.
    const bool rootMoves = m_ApplyRootMotion && (kinemo::AvatarIsHuman(*set.m_AvatarConstant) ||
                                                 kinemo::AvatarHasRootMotionNode(*set.m_AvatarConstant));
    WriteTransformValues(*set.m_BindingSet, *values, rootMoves ? transform : nullptr);
}

uint32_t Animator::s_PoseWritePass = 0;

void Animator::WriteGenericValues(uint32_t pass)
{
    AnimatorEvaluationSet& set = m_EvaluationSet;
    const kinemo::ValueArray* values = set.m_AvatarOutput ? set.m_AvatarOutput->m_Values : nullptr;
    Transform* transform = static_cast<Transform*>(GetGameObject()->GetTransform());
    if (!set.m_BindingSet || !values || !transform)
        return;
    // Only read here: a store would take the line from the worker whose job writes it next frame.
    const bool written = m_PoseWritePass == pass && m_TransformsWritten;
    // The written flag counts only together with its pass number. If the job wrote in pass 6 and
    // this is pass 7, written is false and the transforms are written here.
    if (!written)
        WriteGenericTransforms();
    // Needed both when the write was done just above and when the job wrote without notifying.
    if (!written || !m_TransformsNotified)
        NotifyTransforms(*transform, set.m_BindingSet);
    // The field writes come last: their callbacks may destroy this animator or its bindings.
    const int id = GetInstanceID();
    BindingSet* bindingSet = set.m_BindingSet;
    WritePPtrValues(*bindingSet, *values);
    // The order of these tests matters. The id lookup comes first and reads no member, so members
    // are touched only if this object still exists. The binding set is compared next, which stops
    // the float writes if a callback cleared the bindings.
    if (Object::IDToPointer(id) == this && set.m_BindingSet == bindingSet && IsInitialized())
        WriteFloatValues(*bindingSet, *values);
}

bool Animator::HasNestedAnimator(Transform& transform) const
{
    // Looks at descendants only and not at the transform passed in, so the animator's own
    // component does not count. The recursion ends at the first Animator found.
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
        if (Transform* child = transform.GetChild(i))
        {
            Norvo::GameObject* gameObject = child->GetGameObject();
            if ((gameObject && gameObject->FindComponentDerivedFrom(ClassID::kAnimator)) || HasNestedAnimator(*child))
                return true;
        }
    return false;
}

void Animator::ClearBindings()
{
    ++s_BindingsCleared;
    // Renderers bound to the skeleton drop their bone mapping first.
    InvokeEvent(kObjectEventAnimatorClearBindings);
    // Uninitialized before anything is freed.
    m_BoundState = 0;
    AnimatorEvaluationSet& set = m_EvaluationSet;
    kinemo::DestroyAnimationSetMemory(set.m_ClipEvaluationMemory, m_Allocator);
    // The controller workspace is reached through the avatar workspace, so it is freed and
    // unlinked before its holder is destroyed further down.
    if (set.m_AvatarWorkspace)
    {
        kinemo::DestroyControllerWorkspace(set.m_AvatarWorkspace->m_ControllerWorkspace, m_Allocator);
        set.m_AvatarWorkspace->m_ControllerWorkspace = nullptr;
    }
    kinemo::DestroyAvatarOutput(set.m_AvatarOutput, m_Allocator);
    kinemo::DestroyAvatarInput(set.m_AvatarInput, m_Allocator);
    // Controller memory is freed on its own only while m_FlatMemorySize is 0, and before the
    // avatar memory through which it is reached.
    if (set.m_FlatMemorySize == 0 && set.m_AvatarMemory && !set.m_AvatarMemory->m_ControllerMemory.IsNull())
        kinemo::DestroyControllerMemory(set.m_AvatarMemory->m_ControllerMemory.Get(), m_Allocator);
    kinemo::DestroyAvatarMemory(set.m_AvatarMemory, m_Allocator);
    kinemo::DestroyAvatarWorkspace(set.m_AvatarWorkspace, m_Allocator);
    kinemo::DestroyValueArray(set.m_GenericDefaults, m_Allocator);
    DestroyBindingSet(set.m_BindingSet, m_Allocator);
    DestroyRootChildBindings(set.m_RootChildBindings);
    m_Allocator.Deallocate(set.m_RootMotionLayerMask);
    // The cast applies only to a constant created by InitializeAvatar; one borrowed from an avatar
    // is left alone. It goes late, after the workspace and output that were created from it.
    if (set.m_OwnsAvatarConstant)
        kinemo::DestroyAvatarConstant(const_cast<kinemo::AvatarConstant*>(set.m_AvatarConstant), m_Allocator);
    // Drops all the freed pointers at once, so a second call, as when destruction follows
    // deactivation, does not free them again.
    set = AnimatorEvaluationSet();
    m_BoneNodes.clear();
    m_BonePosePending = false;
    m_WritesTransformsInJob = false;
    m_TransformsWritten = false;
    m_TransformsNotified = false;
    m_PoseWritePass = 0;
    m_ChildrenQuiet = false;
    m_ControllerUserNode.Detach();
    m_AvatarUserNode.Detach();
}

void Animator::UpdateManagerMembership()
{
    // Being listed takes both a controller reference and a behaviour that has been added. Nothing
    // happens when the current state already fits.
    const bool shouldBeListed = HasControllerReference() && IsAddedToManager();
    if (shouldBeListed && !IsInManagerList())
        AddToManager();
    else if (!shouldBeListed && IsInManagerList())
        RemoveFromManager();
}

void Animator::InitializeVisibilityCulling()
{
    Norvo::GameObject* gameObject = GetGameObject();
    if (!gameObject || !gameObject->IsActive())
        return;
    // The former callbacks are removed first; otherwise collecting again would register this
    // animator twice on the same renderer.
    ClearCullingRenderers();
    if (m_CullingMode != kCullBasedOnRenderers)
    {
        // The other culling modes watch no renderers, so the animator simply counts as visible.
        m_Visible = true;
        return;
    }
    if (Transform* transform = static_cast<Transform*>(gameObject->GetTransform()))
        CollectRenderers(*transform);
    // From the renderers as the last culling left them; their events keep it current from here on. (An
    // animator that was visible before would otherwise stay so until a renderer it never saw leaves view.)
    m_Visible = AnyRendererVisible();
}

// Walks the whole subtree and takes one renderer from each GameObject that has any. Ids are kept
// instead of pointers, so later lookups can tell when a renderer no longer exists.
void Animator::CollectRenderers(Transform& transform)
{
    if (Norvo::GameObject* gameObject = transform.GetGameObject())
        if (Norvo::Component* renderer = gameObject->FindComponentDerivedFrom(ClassID::kRenderer))
        {
            m_Renderers.push_back(renderer->GetInstanceID());
            renderer->AddEvent(&Animator::OnRendererEvent, this);
        }
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
        if (Transform* child = transform.GetChild(i))
            CollectRenderers(*child);
}

void Animator::ClearCullingRenderers()
{
    for (int id : m_Renderers)
        if (Object* renderer = Object::IDToPointer(id))
            renderer->RemoveEvent(&Animator::OnRendererEvent, this);
    // Swapping with an empty vector also gives its memory back, which clear() would not promise.
    std::vector<int>().swap(m_Renderers);
}

// With no renderers, or none left alive, the answer is false, so under renderer-based culling such
// an animator counts as not visible.
bool Animator::AnyRendererVisible() const
{
    for (int id : m_Renderers)
        if (const Object* object = Object::IDToPointer(id))
            if (static_cast<const Renderer*>(static_cast<const Norvo::Component*>(object))->IsVisible())
                return true;
    return false;
}

void Animator::OnRendererEvent(void* userData, Object* renderer, int eventCode)
{
    Animator& animator = *static_cast<Animator*>(userData);
    switch (eventCode)
    {
    case kObjectEventBecameVisible:
        animator.SetVisible(true);
        break;
    case kObjectEventBecameInvisible:
        // One renderer in view is enough to be visible, but one leaving view settles nothing
        // alone, so the others are asked.
        animator.SetVisible(animator.AnyRendererVisible());
        break;
    case kObjectEventWillDestroy:
    {
        std::vector<int>& watched = animator.m_Renderers;
        const int id = renderer ? renderer->GetInstanceID() : 0;
        for (size_t i = 0; i < watched.size(); ++i)
            if (watched[i] == id)
            {
                // The last id fills the gap, since order does not matter: taking 11 out of {11,
                // 12, 13} leaves {13, 12}. This comes before the visibility check so that the
                // renderer being destroyed no longer counts.
                watched[i] = watched.back();
                watched.pop_back();
                break;
            }
        animator.SetVisible(animator.AnyRendererVisible());
        break;
    }
    default:
        break;
    }
}

void Animator::SetVisible(bool visible)
{
    const bool cameIntoView = !m_Visible && visible;
    // Stored before the early returns, so the state is current even when no update follows.
    m_Visible = visible;
    // Not from inside a pass (a script's renderer change there): the pass writes what it writes.
    if (!cameIntoView || !IsPlayModeActive() || s_PassDepth > 0)
        return;
    TimeManager* time = GetTimeManagerPtr();
    const float deltaTime = time ? time->GetDeltaTime() : 0.0f;
    // No update is made while time stands still or the animator is unlisted. EnsureBindings is
    // tested last and has to succeed before m_AvatarMemory is dereferenced below.
    if (deltaTime == 0 || !IsInManagerList() || !EnsureBindings())
        return;
    kinemo::AvatarMemory& memory = *m_EvaluationSet.m_AvatarMemory;
    // The former value is saved and handed to UpdateAnimators, because the flag itself is forced
    // to true for this update.
    const bool firstEval = memory.m_FirstEval;
    memory.m_FirstEval = true;
    memory.m_SkeletonPoseOutputReady = false;
    Animator* self = this;
    UpdateAnimators(&self, 1, deltaTime, firstEval, true, 0);
}

void Animator::CopyTransformToAvatarX()
{
    Norvo::GameObject* gameObject = GetGameObject();
    Transform* transform = gameObject ? static_cast<Transform*>(gameObject->GetTransform()) : nullptr;
    if (!transform || !m_EvaluationSet.m_AvatarMemory)
        return;
    // OnTransformChangedMessage refreshes these same fields one by one, so the two must agree: the
    // fourth component is 0 for position and 1 for scale.
    kinemo::xform& x = m_EvaluationSet.m_AvatarMemory->m_AvatarX;
    const Vector3f p = transform->GetPosition();
    const Quaternionf q = transform->GetRotation();
    const Vector3f s = transform->GetLossyScale();
    x.t = kinemo::float4(p.x, p.y, p.z, 0);
    x.q = kinemo::float4(q.x, q.y, q.z, q.w);
    x.s = kinemo::float4(s.x, s.y, s.z, 1);
}

Transform* Animator::GetAvatarRoot() const
{
    Norvo::GameObject* gameObject = GetGameObject();
    Transform* transform = gameObject ? static_cast<Transform*>(gameObject->GetTransform()) : nullptr;
    if (!transform)
        return nullptr;
    // The bound constant is preferred; before binding, the avatar's asset stands in. If there is
    // no constant or the search finds nothing, the animator's own transform is returned, so null
    // means that there is no transform at all.
    const kinemo::AvatarConstant* constant = m_EvaluationSet.m_AvatarConstant;
    if (!constant)
    {
        Avatar* avatar = m_Avatar;
        constant = avatar ? avatar->GetAsset() : nullptr;
    }
    Transform* root = constant ? FindAvatarRoot(*constant, *transform, m_HasTransformHierarchy) : nullptr;
    return root ? root : transform;
}

template <class TransferFunction> void Animator::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // The order of the fields and the place of the Align call make up the stored layout, so moving
    // either changes how existing data is read.
    transfer.SetVersion(3);
    TRANSFER(m_Avatar);
    TRANSFER(m_Controller);
    TRANSFER(m_CullingMode);
    TRANSFER(m_UpdateMode);
    TRANSFER_WITH_FLAGS(m_ApplyRootMotion, kAnimatorBoolFlag);
    transfer.Align();
    TRANSFER_WITH_FLAGS(m_HasTransformHierarchy, kAnimatorBoolFlag);
    TRANSFER(m_AllowConstantClipSamplingOptimization);
}

NORVO_IMPLEMENT_TRANSFER(Animator)
