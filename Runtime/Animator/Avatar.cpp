/*
 * Owns, serializes and answers questions about one avatar's rig. m_Avatar points into memory held
 * by m_Allocator, so the pointer is cleared before each reset of the allocator. A rig arrives
 * either through SetAsset, which copies a finished blob, or through Transfer, which reads the size
 * hint, the blob and the path table in that order. The human queries go through HumanOf, so they
 * agree on when an avatar counts as human.
 */
#include "Runtime/Animator/Avatar.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "Runtime/AnimationCore/Avatar/AvatarConstant.h"
#include "Runtime/AnimationCore/Blob/CopyBlob.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Objects/Serialize/FieldRenameRegistry.h"
#include "Runtime/Objects/Serialize/StreamedBinaryRead.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"

NORVO_IMPLEMENT_OBJECT_CLASS(Avatar)

namespace
{
const uint32_t kAvatarBlockSize = 4096;
// A stored blob size is only a reservation hint; a blob in memory takes at most this many bytes per
// stream byte (an empty pose: 4 bytes stored, 32 in memory), so a larger claim is capped to that.
const uint64_t kBlobBytesPerStreamByte = 8;

const kinemo::Human* HumanOf(const kinemo::AvatarConstant* constant)
{
    // A Human with an empty skeleton is treated like no Human, so callers may rely on at least one
    // node when the result is not null.
    if (!constant || constant->m_Human.IsNull())
        return nullptr;
    const kinemo::Human* human = constant->m_Human.Get();
    return !human->m_Skeleton.IsNull() && human->m_Skeleton->m_Count > 0 ? human : nullptr;
}

// One "m_TOS" entry as it is stored.
struct TOSEntry
{
    uint32_t first = 0;
    std::string second;

    static const char* GetTypeString() { return "pair"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TRANSFER(first);
        TRANSFER(second);
    }
};
} // namespace

Avatar::Avatar(MemLabel label) : NamedObject(label), m_Allocator(kAvatarBlockSize), m_Users(this) {}

Avatar::~Avatar()
{
    m_Users.SendMessage(Messages::kDidModifyAvatar);
    m_Users.Clear();
    m_TOS.clear();
    m_Avatar = nullptr;
    m_Allocator.Reset();
}

void Avatar::InitializeClass()
{
    // The second argument is the stored name and the third the member that takes its value;
    // CheckConsistency reads the skeleton under the newer name.
    RegisterFieldRename("AvatarConstant", "m_Skeleton", "m_AvatarSkeleton");
    RegisterFieldRename("AvatarConstant", "m_SkeletonPose", "m_AvatarSkeletonPose");
}

void Avatar::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // Sent after the base class has finished, and also when the read left no rig, so a user has to
    // test GetAsset before following it.
    m_Users.SendMessage(Messages::kDidModifyAvatar);
}

void Avatar::CheckConsistency()
{
    Super::CheckConsistency();
    const kinemo::Human* human = HumanOf(m_Avatar);
    if (!human || m_Avatar->m_AvatarSkeleton.IsNull())
        return;
    const uint32_t count = human->m_Skeleton->m_Count;
    // Only the length is compared: a human skeleton of 25 nodes with a stored count of 0 gets a
    // new map of 25 entries, while a map that already has 25 is kept without looking at its
    // values.
    if (m_Avatar->m_HumanSkeletonIndexCount == count)
        return;
    // The old map stays where it is: blob memory is only ever freed as a whole.
    int32_t* map = kinemo::AllocateBlobArray<int32_t>(m_Allocator, count);
    // Returning here leaves the old map and the old count in place, so the two still match each
    // other.
    if (!map)
        return;
    kinemo::SkeletonBuildIndexArray(map, *human->m_Skeleton, *m_Avatar->m_AvatarSkeleton);
    m_Avatar->m_HumanSkeletonIndexArray.Set(map);
    m_Avatar->m_HumanSkeletonIndexCount = count;
}

bool Avatar::IsHuman() const
{
    return HumanOf(m_Avatar) != nullptr;
}

bool Avatar::HasRootMotion() const
{
    // Only -1 means none; index 0, the first node, is a valid root-motion node.
    return m_Avatar && m_Avatar->m_RootMotionBoneIndex != -1;
}

float Avatar::GetHumanScale() const
{
    const kinemo::Human* human = HumanOf(m_Avatar);
    return human ? human->m_Scale : 1.0f;
}

float Avatar::GetLeftFeetBottomHeight() const
{
    const kinemo::Human* human = HumanOf(m_Avatar);
    return human ? kinemo::HumanFootHeight(*human, true) : 0.0f;
}

float Avatar::GetRightFeetBottomHeight() const
{
    const kinemo::Human* human = HumanOf(m_Avatar);
    return human ? kinemo::HumanFootHeight(*human, false) : 0.0f;
}

void Avatar::SetAsset(const kinemo::AvatarConstant* constant, const PathHashTable& tos)
{
    // The copy is staged before the old blocks go, so the avatar's own constant can be given again.
    kinemo::memory::ChainedAllocator staging(kAvatarBlockSize);
    // CopyBlob gathers the tree into one image of `size` bytes. The image is then moved with a
    // plain memcpy and the staging memory is freed on return, so a blob must not hold absolute
    // addresses into itself.
    size_t size = 0;
    const void* image = constant ? kinemo::CopyBlob(*constant, staging, size) : nullptr;
    // Copied before anything is released, because `tos` may be this avatar's own table as returned
    // by GetTOS.
    PathHashTable paths(tos);
    m_Avatar = nullptr;
    m_AvatarSize = 0;
    m_Allocator.Reset();
    void* copy = image ? m_Allocator.Allocate(static_cast<uint32_t>(size), 16) : nullptr;
    if (copy)
    {
        std::memcpy(copy, image, size);
        m_Avatar = static_cast<kinemo::AvatarConstant*>(copy);
        m_AvatarSize = static_cast<uint32_t>(size);
    }
    else if (constant)
        NORVO_ERROR_OBJECT(std::string("Avatar ") + GetName() + " could not allocate " + std::to_string(size) +
                               " bytes for its rig",
                           GetInstanceID());
    // The new paths are taken and the users are told in every case, including a null constant or a
    // failed allocation, where the avatar now has no rig.
    m_TOS.swap(paths);
    m_Users.SendMessage(Messages::kDidModifyAvatar);
}

kinemo::AvatarConstant* Avatar::CreateDefaultConstant(uint32_t reserve)
{
    // Reserving first lets a read of known size fill one block instead of chaining several. Null
    // comes back when the allocation fails, and TransferConstant tests for it.
    if (reserve > 0)
        m_Allocator.Reserve(reserve);
    return kinemo::AllocateBlob<kinemo::AvatarConstant>(m_Allocator);
}

void Avatar::ReportUnsoundData(const char* reason)
{
    NORVO_ERROR_OBJECT(std::string("Avatar ") + GetName() + " holds unsound rig data (" + reason +
                           "); the avatar is left without a rig",
                       GetInstanceID());
    // m_AvatarSize is left alone, and a read still goes on to the path table after this.
    m_Avatar = nullptr;
    m_Allocator.Reset();
}

template <class TransferFunction> void Avatar::TransferConstant(TransferFunction& transfer)
{
    // The kind is fixed at compile time, so each transfer type compiles only its own branch and
    // calls such as GetCachedReader need to exist only for reading.
    constexpr kinemo::BlobTransferKind kind = kinemo::BlobTransferKindOf<TransferFunction>::value;
    if constexpr (kind == kinemo::BlobTransferKind::kTypeTree)
    {
        // Describing the layout needs no rig, so a temporary constant is walked and the avatar
        // allocates nothing.
        kinemo::AvatarConstant layout;
        transfer.Transfer(layout, "m_Avatar");
    }
    else if constexpr (kind == kinemo::BlobTransferKind::kRead || kind == kinemo::BlobTransferKind::kWrite)
    {
        if (!m_Avatar)
        {
            // The stored size only sizes the block a read fills; a write of an avatar without a rig (one a
            // read left without it keeps the stored size) writes the small default constant.
            uint64_t reserve = 0;
            // With 1000 bytes left in the stream a claimed size of 4000000000 is cut to 8000,
            // while a claim of 5000 stays. The result never exceeds the 32-bit m_AvatarSize, so
            // the cast below loses nothing.
            if constexpr (kind == kinemo::BlobTransferKind::kRead)
                reserve = std::min<uint64_t>(m_AvatarSize, kinemo::BlobBytesLeft(transfer) * kBlobBytesPerStreamByte);
            m_Avatar = CreateDefaultConstant(static_cast<uint32_t>(reserve));
        }
        if (!m_Avatar)
        {
            NORVO_ERROR_OBJECT(std::string("Avatar ") + GetName() + " could not allocate its rig", GetInstanceID());
            if constexpr (kind == kinemo::BlobTransferKind::kRead)
                kinemo::ReportBlobWithoutAllocator(transfer, "m_Avatar");
            return;
        }
        // The blob transfer finds its allocator in the user data. The former value is put back
        // because the same transfer object carries on with other fields.
        void* previous = transfer.GetUserData();
        transfer.SetUserData(static_cast<kinemo::memory::Allocator*>(&m_Allocator));
        transfer.Transfer(*m_Avatar, "m_Avatar");
        transfer.SetUserData(previous);
        if constexpr (kind == kinemo::BlobTransferKind::kRead)
        {
            // The bounds are tested first: after an overrun the tree may be only partly filled, so
            // it is rejected without being inspected.
            if (transfer.GetCachedReader().IsOutOfBounds())
                ReportUnsoundData("the stored tree is corrupt");
            else if (const char* fault = kinemo::FindAvatarConstantFault(*m_Avatar))
                ReportUnsoundData(fault);
        }
    }
    else
        (void)transfer;
}

template <class TransferFunction> void Avatar::TransferTOS(TransferFunction& transfer)
{
    // The three branches have to agree on one layout, an element count followed by key and string
    // pairs; a change in one needs the same change in the others.
    constexpr kinemo::BlobTransferKind kind = kinemo::BlobTransferKindOf<TransferFunction>::value;
    if constexpr (kind == kinemo::BlobTransferKind::kTypeTree)
    {
        int32_t size = 0;
        transfer.BeginField("m_TOS", "map", &m_TOS, kNoTransferMetaFlags);
        transfer.BeginArray("Array", "Array", &size, kNoTransferMetaFlags);
        // A single sample entry is enough to describe the element type of the array.
        TOSEntry entry;
        transfer.Transfer(entry, "data");
        transfer.EndArray();
        transfer.EndField();
    }
    else if constexpr (kind == kinemo::BlobTransferKind::kWrite)
    {
        int32_t size = static_cast<int32_t>(m_TOS.size());
        transfer.TransferBasicData(size);
        for (const auto& path : m_TOS)
        {
            TOSEntry entry{path.first, path.second};
            transfer.Transfer(entry, "data");
        }
    }
    else if constexpr (kind == kinemo::BlobTransferKind::kRead)
    {
        int32_t size = 0;
        transfer.TransferBasicData(size);
        m_TOS.clear();
        const size_t kEntryBytes = 8; // key and string length
        // With 400 bytes left at most 50 entries are accepted. The product is formed in 64 bits so
        // that a large count cannot wrap, and the test comes before the loop so that a false count
        // adds no entries.
        if (size < 0 || static_cast<uint64_t>(size) * kEntryBytes > kinemo::BlobBytesLeft(transfer))
        {
            NORVO_ERROR_OBJECT(std::string("Avatar ") + GetName() + " claims " + std::to_string(size) +
                                   " transform paths, more than its data holds",
                               GetInstanceID());
            transfer.GetCachedReader().CheckReadRange(transfer.GetCachedReader().GetPosition(), ~uint64_t(0));
            return;
        }
        for (int32_t i = 0; i < size; ++i)
        {
            TOSEntry entry;
            transfer.Transfer(entry, "data");
            m_TOS.emplace(entry.first, std::move(entry.second));
        }
    }
    else
        (void)transfer;
}

template <class TransferFunction> void Avatar::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // Must precede the blob, because a read uses this value to size the block it reserves.
    TRANSFER(m_AvatarSize);
    TransferConstant(transfer);
    TransferTOS(transfer);
}

NORVO_IMPLEMENT_TRANSFER(Avatar)
