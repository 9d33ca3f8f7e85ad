#pragma once
// The state-machine controller asset: one ControllerConstant blob in a private chained allocator (freed
// all at once), "m_TOS" (names by 32-bit id) and the clips its states play. AwakeFromLoad links the clips
// and builds the clip bindings (on the heap, since they read the clips' runtime blobs and are rebuilt
// when a clip changes); every animator that names the controller shares blob and bindings. A blob that
// fails validation is dropped with a message, so its animators stay uninitialized. Main thread only.
#include <cstdint>

#include "Runtime/Animation/HashPathToTable.h"
#include "Runtime/AnimationCore/Memory/ChainedAllocator.h"
#include "Runtime/AnimationCore/Memory/KinemoAllocator.h"
#include "Runtime/Animator/RuntimeAnimatorController.h"

class AnimatorController : public RuntimeAnimatorController
{
    NORVO_DECLARE_OBJECT_CLASS(AnimatorController, ClassID::kAnimatorController, RuntimeAnimatorController)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit AnimatorController(MemLabel label);
    // Tells the users while the blob still exists, then frees every block.
    ~AnimatorController() override;

    // The class start-up: answers "OnDidModifyMotion" from its clips.
    static void InitializeClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    const kinemo::ControllerConstant* GetControllerConstant() override { return m_Controller; }
    // Built again on request after a clip changed.
    const ControllerClipBindings* GetClipBindings() override;
    AnimationClipVector GetAnimationClips() const override { return m_AnimationClips; }
    std::string StringFromID(uint32_t id) const override;
    AnimationClipVector GetDependencyClips() const override { return GetAnimationClips(); }

    uint32_t GetControllerSize() const { return m_ControllerSize; }
    const PathHashTable& GetTOS() const { return m_TOS; }
    const kinemo::memory::ChainedAllocator& GetAllocator() const { return m_Allocator; }

    // For the scene builder and tests: copies `constant`'s tree into a fresh blob (the stored size
    // becomes its byte size), takes the names and clips, and drops the old bindings.
    void SetAsset(const kinemo::ControllerConstant* constant, const PathHashTable& tos,
                  const AnimationClipVector& clips);

  private:
    template <class TransferFunction> void TransferConstant(TransferFunction& transfer);
    template <class TransferFunction> void TransferTOS(TransferFunction& transfer);
    void ReportUnsoundData(const char* reason);
    static void OnDidModifyMotion(Object* receiver, int messageID, struct MessagePayload& payload);
    void BuildClipBindings();
    void ClearClipBindings();

    AnimationClipVector m_AnimationClips;
    kinemo::memory::ChainedAllocator m_Allocator;
    kinemo::ControllerConstant* m_Controller = nullptr;
    uint32_t m_ControllerSize = 0;
    ControllerClipBindings* m_ClipBindings = nullptr;
    kinemo::memory::KinemoAllocator m_BindingsAllocator;
    PathHashTable m_TOS;
};
