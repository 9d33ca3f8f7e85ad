#pragma once
// A controller that plays its base controller's state machines with some clips replaced. Constant and
// names come from the base; the clip list is the base's with each overridden clip swapped (a missing
// override falls back to the original; of several entries for one clip the first counts). Its clip
// bindings are built lazily from that list and dropped whenever the base, a clip or an override
// changes, and its users are told. Main thread only.
#include <vector>

#include "Runtime/AnimationCore/Memory/KinemoAllocator.h"
#include "Runtime/Animator/RuntimeAnimatorController.h"

struct AnimationClipOverride
{
    PPtr<AnimationClip> m_OriginalClip;
    PPtr<AnimationClip> m_OverrideClip;

    static const char* GetTypeString() { return "AnimationClipOverride"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_OriginalClip);
        TRANSFER(m_OverrideClip);
    }
};

class AnimatorOverrideController : public RuntimeAnimatorController
{
    NORVO_DECLARE_OBJECT_CLASS(AnimatorOverrideController, ClassID::kAnimatorOverrideController,
                               RuntimeAnimatorController)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit AnimatorOverrideController(MemLabel label);
    ~AnimatorOverrideController() override;

    // The class start-up: answers its base's and its clips' change notices.
    static void InitializeClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;

    const kinemo::ControllerConstant* GetControllerConstant() override;
    // Built on first request; null without a base controller.
    const ControllerClipBindings* GetClipBindings() override;
    AnimationClipVector GetAnimationClips() const override;
    std::string StringFromID(uint32_t id) const override;
    AnimationClipVector GetDependencyClips() const override;

    RuntimeAnimatorController* GetController() const;
    void SetController(RuntimeAnimatorController* controller);
    // effective: the override when it resolves, else the original; otherwise the stored override.
    AnimationClip* GetClipByName(const std::string& name, bool effective) const;
    void SetClipByName(const std::string& name, AnimationClip* clip);
    const std::vector<AnimationClipOverride>& GetOverrides() const { return m_Clips; }

  private:
    AnimationClipVector GetBaseClips() const;
    const AnimationClipOverride* FindOverride(const PPtr<AnimationClip>& original) const;
    void ClearClipBindings();
    void BuildClipBindings();
    void Changed();
    static void OnDependencyChanged(Object* receiver, int messageID, struct MessagePayload& payload);

    PPtr<RuntimeAnimatorController> m_Controller;
    std::vector<AnimationClipOverride> m_Clips;
    ControllerClipBindings* m_ClipBindings = nullptr;
    kinemo::memory::KinemoAllocator m_Allocator;
    UserNode m_BaseControllerUserNode;
};
