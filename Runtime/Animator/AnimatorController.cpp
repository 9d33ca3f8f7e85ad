/*
 * Reads, writes, replaces and frees a controller's blob, and keeps the names and clip bindings
 * that go with it. Transfer moves the fields in their stored order, then AwakeFromLoad builds the
 * bindings from the blob and the clips. A null m_Controller is the common sign of having no usable
 * data, and every later step tests for it. Bindings can be dropped at any time, because
 * GetClipBindings builds them again on demand. The destructor, SetAsset and the clip-change
 * handler tell the users first and free afterwards, so that users can let go of pointers that are
 * still valid.
 */
#include "Runtime/Animator/AnimatorController.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "Runtime/Animation/Clip/AnimationClip.h"
#include "Runtime/AnimationCore/Blob/CopyBlob.h"
#include "Runtime/AnimationCore/Controller/ControllerConstant.h"
#include "Runtime/AnimationCore/Controller/ControllerValidation.h"
#include "Runtime/Animator/ControllerClipBindings.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Runtime/Objects/Scene/MessageIdentifier.h"
#include "Runtime/Objects/Serialize/StreamedBinaryRead.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"

NORVO_IMPLEMENT_OBJECT_CLASS(AnimatorController)

namespace
{
const uint32_t kControllerBlockSize = 4096;
// The stored size is only a reservation hint; a blob takes at most this many bytes in memory per stream
// byte, so a larger claim is capped to that.
const uint64_t kControllerBytesPerStreamByte = 8;

// One "m_TOS" entry as it is stored.
struct ControllerTOSEntry
{
    uint32_t first = 0;
    std::string second;

    static const char* GetTypeString() { return "pair"; }
    // Reading, writing and the type tree all pass through this one function, so the id comes
    // before the string in each of them.
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TRANSFER(first);
        TRANSFER(second);
    }
};
} // namespace

// Blob and bindings have separate allocators, so a clip change can free the bindings and leave the
// blob in place.
AnimatorController::AnimatorController(MemLabel label)
    : RuntimeAnimatorController(label), m_Allocator(kControllerBlockSize), m_BindingsAllocator(kMemAnimation)
{
}

AnimatorController::~AnimatorController()
{
    // Told while the blob still exists, then unlinked, so the base class has no one left to tell again.
    NotifyUsers();
    GetUsers().Clear();
    m_TOS.clear();
    // Resetting m_Allocator below would not free the bindings, which come from
    // m_BindingsAllocator.
    ClearClipBindings();
    m_Controller = nullptr;
    m_Allocator.Reset();
}

void AnimatorController::InitializeClass()
{
    kinemo::RegisterControllerConstantRenames();
    RegisterMessageHandler(ClassID::kAnimatorController, Messages::kDidModifyMotion,
                           &AnimatorController::OnDidModifyMotion, Messages::kDidModifyMotion.parameterClassID);
}

void AnimatorController::OnDidModifyMotion(Object* receiver, int, MessagePayload&)
{
    // The bindings read the clips' runtime blobs, which the change may have freed.
    AnimatorController& controller = *static_cast<AnimatorController*>(receiver);
    controller.NotifyUsers();
    // Only cleared here; the next GetClipBindings rebuilds them, so several clip changes in a row
    // cost one rebuild if nobody asks in between.
    controller.ClearClipBindings();
}

// Returns null without a blob or when the build fails. A failed build leaves the pointer null, so
// the next call tries again and logs again.
const ControllerClipBindings* AnimatorController::GetClipBindings()
{
    if (!m_ClipBindings && m_Controller)
        BuildClipBindings();
    return m_ClipBindings;
}

// Dereferences m_Controller unchecked, so callers must make sure that it is set.
void AnimatorController::BuildClipBindings()
{
    ClearClipBindings();
    m_ClipBindings = BuildControllerClipBindings(*m_Controller, m_AnimationClips, m_BindingsAllocator);
    if (!m_ClipBindings)
        NORVO_ERROR_OBJECT(std::string("Animator controller ") + GetName() + " could not allocate its clip bindings",
                           GetInstanceID());
}

void AnimatorController::ClearClipBindings()
{
    DestroyControllerClipBindings(m_ClipBindings, m_BindingsAllocator);
    // Nulling the pointer prevents a second destroy and is what makes GetClipBindings build anew.
    m_ClipBindings = nullptr;
}

void AnimatorController::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    if (m_ClipBindings || !m_Controller)
        return;
    RegisterClipDependencies();
    BuildClipBindings();
}

// An unknown id gives an empty string, which the caller cannot tell from a stored empty name.
std::string AnimatorController::StringFromID(uint32_t id) const
{
    const auto found = m_TOS.find(id);
    return found == m_TOS.end() ? std::string() : found->second;
}

void AnimatorController::SetAsset(const kinemo::ControllerConstant* constant, const PathHashTable& tos,
                                  const AnimationClipVector& clips)
{
    // Staged first, so the controller's own constant can be given again.
    kinemo::memory::ChainedAllocator staging(kControllerBlockSize);
    size_t size = 0;
    const void* image = constant ? kinemo::CopyBlob(*constant, staging, size) : nullptr;
    // Copied before anything is released, since GetTOS hands out a reference and the caller may
    // pass this controller's own table back.
    PathHashTable names(tos);
    AnimationClipVector clipList(clips);
    NotifyUsers();
    m_Controller = nullptr;
    ClearClipBindings();
    m_ControllerSize = 0;
    m_Allocator.Reset();
    void* copy = image ? m_Allocator.Allocate(static_cast<uint32_t>(size), 16) : nullptr;
    if (copy)
    {
        // A plain byte copy is enough only because the image is one contiguous block whose inner
        // references do not depend on its address; the staging memory is gone after the return.
        std::memcpy(copy, image, size);
        m_Controller = static_cast<kinemo::ControllerConstant*>(copy);
        m_ControllerSize = static_cast<uint32_t>(size);
    }
    // Names and clips are taken even when the constant is null or the allocation failed; the
    // controller then has no blob and a size of 0. The old contents leave with the locals.
    m_TOS.swap(names);
    m_AnimationClips.swap(clipList);
}

void AnimatorController::ReportUnsoundData(const char* reason)
{
    NORVO_ERROR_OBJECT(std::string("Animator controller ") + GetName() + " holds unsound data (" + reason +
                           "); its animators stay uninitialized",
                       GetInstanceID());
    // Must be nulled together with the reset, which frees the memory it points to.
    // m_ControllerSize, the names and the clips are not touched here.
    m_Controller = nullptr;
    ClearClipBindings();
    m_Allocator.Reset();
}

template <class TransferFunction> void AnimatorController::TransferConstant(TransferFunction& transfer)
{
    constexpr kinemo::BlobTransferKind kind = kinemo::BlobTransferKindOf<TransferFunction>::value;
    if constexpr (kind == kinemo::BlobTransferKind::kTypeTree)
    {
        // The layout is described from a default local, so no blob is needed and m_Controller
        // stays as it is.
        kinemo::ControllerConstant layout;
        transfer.Transfer(layout, "m_Controller");
    }
    else if constexpr (kind == kinemo::BlobTransferKind::kRead || kind == kinemo::BlobTransferKind::kWrite)
    {
        if (!m_Controller)
        {
            // The stored size only sizes the block a read fills; a write of a controller without a blob
            // (one a read left without it keeps the stored size) writes the small default blob.
            uint64_t reserve = 0;
            // A claim of 1,000,000 bytes with 1,000 left in the stream reserves 8,000. The result
            // never exceeds the 32-bit stored size, so the cast below loses nothing.
            if constexpr (kind == kinemo::BlobTransferKind::kRead)
                reserve = std::min<uint64_t>(m_ControllerSize,
                                             kinemo::BlobBytesLeft(transfer) * kControllerBytesPerStreamByte);
            if (reserve > 0)
                m_Allocator.Reserve(static_cast<uint32_t>(reserve));
            m_Controller = kinemo::AllocateBlob<kinemo::ControllerConstant>(m_Allocator);
        }
        if (!m_Controller)
        {
            NORVO_ERROR_OBJECT(std::string("Animator controller ") + GetName() + " could not allocate its blob",
                               GetInstanceID());
            if constexpr (kind == kinemo::BlobTransferKind::kRead)
                kinemo::ReportBlobWithoutAllocator(transfer, "m_Controller");
            return;
        }
        // The nested transfers get the allocator through the user data. The earlier value is put
        // back because the names and clips go through the same transfer afterwards.
        void* previous = transfer.GetUserData();
        transfer.SetUserData(static_cast<kinemo::memory::Allocator*>(&m_Allocator));
        transfer.Transfer(*m_Controller, "m_Controller");
        transfer.SetUserData(previous);
        if constexpr (kind == kinemo::BlobTransferKind::kRead)
        {
            // Tested before the indices, since a read that ran out of data may have left the blob
            // half filled. Either failure drops the whole blob.
            if (transfer.GetCachedReader().IsOutOfBounds())
                ReportUnsoundData("the stored blob is corrupt");
            else if (!kinemo::ValidateControllerConstant(*m_Controller))
                ReportUnsoundData("an index lies outside its array");
        }
    }
    else
        (void)transfer;
}

template <class TransferFunction> void AnimatorController::TransferTOS(TransferFunction& transfer)
{
    constexpr kinemo::BlobTransferKind kind = kinemo::BlobTransferKindOf<TransferFunction>::value;
    if constexpr (kind == kinemo::BlobTransferKind::kTypeTree)
    {
        int32_t size = 0;
        transfer.BeginField("m_TOS", "map", &m_TOS, kNoTransferMetaFlags);
        transfer.BeginArray("Array", "Array", &size, kNoTransferMetaFlags);
        // One default entry stands for the element type; the table itself is not walked.
        ControllerTOSEntry entry;
        transfer.Transfer(entry, "data");
        transfer.EndArray();
        transfer.EndField();
    }
    else if constexpr (kind == kinemo::BlobTransferKind::kWrite)
    {
        int32_t size = static_cast<int32_t>(m_TOS.size());
        transfer.TransferBasicData(size);
        for (const auto& name : m_TOS)
        {
            ControllerTOSEntry entry{name.first, name.second};
            transfer.Transfer(entry, "data");
        }
    }
    else if constexpr (kind == kinemo::BlobTransferKind::kRead)
    {
        int32_t size = 0;
        transfer.TransferBasicData(size);
        // Cleared before the count is checked, so a rejected count leaves an empty table and not
        // the previous names.
        m_TOS.clear();
        const size_t kEntryBytes = 8; // id and string length
        // Each entry takes at least 8 bytes, so 100 bytes left allow 12 names, and a claim of 13
        // (104 bytes) is refused. The sign is tested first because a negative count would turn
        // huge in the unsigned product.
        if (size < 0 || static_cast<uint64_t>(size) * kEntryBytes > kinemo::BlobBytesLeft(transfer))
        {
            NORVO_ERROR_OBJECT(std::string("Animator controller ") + GetName() + " claims " + std::to_string(size) +
                                   " names, more than its data holds",
                               GetInstanceID());
            // No stream can hold a range this long, so the check is bound to fail; it is made for
            // its effect on the reader, as the result is not used.
            transfer.GetCachedReader().CheckReadRange(transfer.GetCachedReader().GetPosition(), ~uint64_t(0));
            return;
        }
        for (int32_t i = 0; i < size; ++i)
        {
            // Declared inside the loop because its string is moved into the table at the end of
            // each round.
            ControllerTOSEntry entry;
            transfer.Transfer(entry, "data");
            m_TOS.emplace(entry.first, std::move(entry.second));
        }
    }
    else
        (void)transfer;
}

// The order of these calls is the stored layout. The size has to precede the blob, since
// TransferConstant bases its reservation on it.
template <class TransferFunction> void AnimatorController::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_ControllerSize);
    TransferConstant(transfer);
    TransferTOS(transfer);
    TRANSFER(m_AnimationClips);
    transfer.Align();
}

NORVO_IMPLEMENT_TRANSFER(AnimatorController)
