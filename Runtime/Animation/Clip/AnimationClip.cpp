/*
 * Handles a clip's life cycle, its stored form and the statistics of its runtime clip. Loading
 * fills the curves and the runtime clip through Transfer, after which AwakeFromLoad announces the
 * new content; edits announce theirs through ClipWasModified. The runtime record, its size, its
 * allocator and its binding table belong together and are dropped together. A transfer that needs
 * the record gets it from EnsureMuscleClip, which creates it on first use inside the clip's own
 * allocator.
 */
#include "Runtime/Animation/Clip/AnimationClip.h"

#include <algorithm>
#include <limits>
#include <new>
#include <string>

#include "Runtime/Animation/Clip/AnimationClipHooks.h"
#include "Runtime/Animation/Clip/ClipMuscleConstant.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Objects/Serialize/FieldRenameRegistry.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"

NORVO_IMPLEMENT_OBJECT_CLASS(AnimationClip)

namespace
{
const uint32_t kMuscleClipBlockSize = 4096;
// A runtime clip in memory against its stored bytes (offset pointers and alignment), and the slack on top.
const uint64_t kMuscleClipBytesPerStoredByte = 4;
const uint64_t kMuscleClipReserveSlack = 4096;
// "m_Compressed" and "m_UseHighQualityCurve" carry this meta flag in the type tree.
const TransferMetaFlags kClipSettingMetaFlag = 16;

// An inverted interval, start above stop, marks the cached range as out of date.
const std::pair<float, float> kRangeNotComputed(std::numeric_limits<float>::infinity(),
                                                -std::numeric_limits<float>::infinity());
} // namespace

AnimationClip::AnimationClip(MemLabel label) : Motion(label), m_MuscleClipAllocator(kMuscleClipBlockSize) {}

AnimationClip::~AnimationClip()
{
    // Null tells the callback that the clip is going away. This comes first because the callback
    // is also handed m_AnimationStates, which is unlinked further down.
    CallClipModifiedCallback(nullptr);
    DropRuntimeData();
    NotifyUsers(Messages::kDidModifyMotion);
    m_ClipBindingConstant.Clear();
    m_Events.clear();
    m_PPtrCurves.clear();
    m_FloatCurves.clear();
    m_ScaleCurves.clear();
    m_PositionCurves.clear();
    m_RotationCurves.clear();
    m_AnimationStates.UnlinkAll();
    m_MuscleClipAllocator.Reset();
}

void AnimationClip::InitializeClass()
{
    RegisterFieldRename("AnimationClip", "m_UseCompression", "m_Compressed");
    RegisterFieldRename("AnimationClip", "m_MuscleClipInfo", "m_AnimationClipSettings");
}

void AnimationClip::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // The same steps as ClipWasModified, except that the runtime data stays, since it may just
    // have been loaded.
    NotifyUsers(Messages::kDidModifyMotion);
    m_CachedRange = kRangeNotComputed;
    CallClipModifiedCallback(this);
}

void AnimationClip::CheckConsistency()
{
    Super::CheckConsistency();
    if (m_AnimationType != kLegacyClip && !IsAnimatorMotion())
    {
        // Only the runtime data goes; the curves and events are kept for use as a legacy clip.
        DropRuntimeData();
        m_AnimationType = kLegacyClip;
    }
}

ClipMuscleConstant* AnimationClip::GetRuntimeMuscleClip() const
{
    // The size is tested as well because EnsureMuscleClip places a default record even for a clip
    // whose stored size is 0, for instance while writing.
    return m_MuscleClip && m_MuscleClipSize != 0 ? m_MuscleClip : nullptr;
}

void AnimationClip::DropRuntimeData()
{
    // The record lies in the allocator's memory, so the pointer must not outlive the reset. The
    // bindings go too, as they describe the curves of the dropped clip.
    m_MuscleClip = nullptr;
    m_MuscleClipSize = 0;
    m_MuscleClipAllocator.Reset();
    m_ClipBindingConstant.Clear();
}

void AnimationClip::CallClipModifiedCallback(AnimationClip* clip)
{
    if (ClipModifiedCallback callback = GetClipModifiedCallback())
        callback(clip, m_AnimationStates);
}

void AnimationClip::ClipWasModified(bool dropRuntimeData)
{
    // Dropping comes before the notifications so that neither the users nor the callback can pick
    // up the outdated runtime clip.
    if (dropRuntimeData)
        DropRuntimeData();
    NotifyUsers(Messages::kDidModifyMotion);
    m_CachedRange = kRangeNotComputed;
    CallClipModifiedCallback(this);
}

ClipMuscleConstant* AnimationClip::EnsureMuscleClip(uint64_t reserveCap)
{
    if (m_MuscleClip)
        return m_MuscleClip;
    // The minimum is never above m_MuscleClipSize, which has 32 bits, so the cast loses nothing.
    m_MuscleClipAllocator.Reserve(static_cast<uint32_t>(std::min<uint64_t>(m_MuscleClipSize, reserveCap)));
    void* memory = m_MuscleClipAllocator.Allocate(sizeof(ClipMuscleConstant), alignof(ClipMuscleConstant));
    if (memory)
        m_MuscleClip = new (memory) ClipMuscleConstant();
    return m_MuscleClip;
}

void AnimationClip::GetStatistics(AnimationClipStats& stats) const
{
    stats = AnimationClipStats();
    // Set before the early return: a clip with a size but no record reports that size with every
    // count at 0.
    stats.size = m_MuscleClipSize;
    if (!m_MuscleClip || m_MuscleClipSize == 0)
        return;
    // A binding adds to the total and to at most one kind. A Transform binding whose attribute is
    // not 1, 2 or 3 shows in the total alone.
    for (const GenericBinding& binding : m_ClipBindingConstant.genericBindings)
    {
        ++stats.totalCurves;
        if (binding.classID == ClassID::kTransform)
        {
            if (binding.attribute == 1)
                ++stats.positionCurves;
            else if (binding.attribute == 2)
                ++stats.rotationCurves;
            else if (binding.attribute == 3)
                ++stats.scaleCurves;
        }
        else if (binding.isPPtrCurve)
            ++stats.pptrCurves;
        else if (binding.classID == ClassID::kAnimator && binding.customType == 8)
            ++stats.muscleCurves;
        else
            ++stats.genericCurves;
    }
    // Without clip data these three counts stay 0, while the binding counts above remain valid.
    if (const ClipData* clip = m_MuscleClip->m_Clip.Get())
    {
        stats.constantCurves = clip->m_ConstantClip.dataSize;
        stats.denseCurves = clip->m_DenseClip.m_CurveCount;
        stats.streamedCurves = clip->m_StreamedClip.curveCount;
    }
}

// Compressed clips store their rotations quantised: the plain vector travels empty and the compressed
// one is built from (or rebuilds) m_RotationCurves.
template <class TransferFunction> void AnimationClip::TransferRotationCurves(TransferFunction& transfer)
{
    std::vector<CompressedAnimationCurve> compressed;
    if (transfer.IsReading())
    {
        QuaternionCurves rotations;
        // Both lists are read whatever the flag says, in the order they are written, so that the
        // reader stands at the right place for the next field.
        transfer.Transfer(rotations, "m_RotationCurves", kHideInEditorMask);
        transfer.Transfer(compressed, "m_CompressedRotationCurves", kHideInEditorMask);
        if (m_Compressed)
            DecompressRotationCurves(compressed);
        else
            m_RotationCurves.swap(rotations);
    }
    else if (transfer.IsWriting() && m_Compressed)
    {
        QuaternionCurves empty;
        CompressRotationCurves(compressed);
        transfer.Transfer(empty, "m_RotationCurves", kHideInEditorMask);
        transfer.Transfer(compressed, "m_CompressedRotationCurves", kHideInEditorMask);
    }
    else
    {
        // Reached by uncompressed writing and by transfers that neither read nor write; the
        // compressed list is empty here but still takes its place in the layout.
        transfer.Transfer(m_RotationCurves, "m_RotationCurves", kHideInEditorMask);
        transfer.Transfer(compressed, "m_CompressedRotationCurves", kHideInEditorMask);
    }
}

template <class TransferFunction> void AnimationClip::TransferMuscleClip(TransferFunction& transfer)
{
    if constexpr (kinemo::BlobTransferKindOf<TransferFunction>::value == kinemo::BlobTransferKind::kTypeTree)
    {
        // Describing the layout needs no data of this clip, so a temporary serves and nothing is
        // allocated in the clip.
        ClipMuscleConstant layout;
        transfer.Transfer(layout, "m_MuscleClip");
    }
    else
        TransferMuscleClipData(transfer);
}

template <class TransferFunction> void AnimationClip::TransferMuscleClipData(TransferFunction& transfer)
{
    uint64_t reserveCap = UINT64_MAX;
    if constexpr (kinemo::BlobTransferKindOf<TransferFunction>::value == kinemo::BlobTransferKind::kRead)
    {
        // The blob in memory is at most a few times its stored bytes: a stored size beyond that is damage,
        // reported, and only what the bytes left could hold is reserved.
        const uint64_t left = transfer.GetCachedReader().GetBytesLeftInRange();
        // With 100 bytes left the cap is 4 * 100 + 4096 = 4496, so a stored size of 10000 is
        // reported and only 4496 bytes are reserved. The check is skipped when a record exists,
        // because EnsureMuscleClip then reserves nothing.
        reserveCap = kMuscleClipBytesPerStoredByte * left + kMuscleClipReserveSlack;
        if (!m_MuscleClip && m_MuscleClipSize > reserveCap)
            NORVO_ERROR_OBJECT(std::string("Animation Clip ") + GetName() + ": its runtime clip size " +
                                   std::to_string(m_MuscleClipSize) + " is more than the " + std::to_string(left) +
                                   " bytes left can hold",
                               GetInstanceID());
    }
    ClipMuscleConstant* muscleClip = EnsureMuscleClip(reserveCap);
    if (!muscleClip)
    {
        NORVO_ERROR_OBJECT(std::string("Animation Clip ") + GetName() + " could not allocate its runtime clip",
                           GetInstanceID());
        if constexpr (kinemo::BlobTransferKindOf<TransferFunction>::value == kinemo::BlobTransferKind::kRead)
            kinemo::ReportBlobWithoutAllocator(transfer, "m_MuscleClip");
        return;
    }
    // The allocator is handed to the nested transfer through the user data. The earlier value must
    // come back afterwards, or later fields would be transferred with this clip's allocator in its
    // place.
    void* previous = transfer.GetUserData();
    transfer.SetUserData(static_cast<kinemo::memory::Allocator*>(&m_MuscleClipAllocator));
    transfer.Transfer(*muscleClip, "m_MuscleClip");
    transfer.SetUserData(previous);
}

template <class TransferFunction> void AnimationClip::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(4);
    TRANSFER(m_AnimationType);
    // Must precede the rotation curves: reading chooses between the two stored lists by this flag.
    transfer.Transfer(m_Compressed, "m_Compressed", kClipSettingMetaFlag);
    transfer.Transfer(m_UseHighQualityCurve, "m_UseHighQualityCurve", kClipSettingMetaFlag);
    transfer.Align();
    TransferRotationCurves(transfer);
    transfer.Transfer(m_PositionCurves, "m_PositionCurves", kHideInEditorMask);
    transfer.Transfer(m_ScaleCurves, "m_ScaleCurves", kHideInEditorMask);
    transfer.Transfer(m_FloatCurves, "m_FloatCurves", kHideInEditorMask);
    transfer.Transfer(m_PPtrCurves, "m_PPtrCurves", kHideInEditorMask);
    TRANSFER(m_SampleRate);
    TRANSFER(m_WrapMode);
    TRANSFER(m_Bounds);
    // Must precede the runtime clip, whose memory is reserved from this size.
    TRANSFER(m_MuscleClipSize);
    TransferMuscleClip(transfer);
    TRANSFER(m_ClipBindingConstant);
    transfer.Transfer(m_Events, "m_Events", kHideInEditorMask);
}

NORVO_IMPLEMENT_TRANSFER(AnimationClip)
