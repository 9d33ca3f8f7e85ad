#pragma once
// The animators to animate: a frame list and a physics list (update mode 1), each evaluated in one batch
// per pass. The animator class's start-up creates the manager and fills the four animator entries of
// PlayerLoopHooks; its clean-up clears them and frees the manager. Lists are unordered; each animator
// keeps its own position in them, so adding and removing cost no search. Main thread only; nothing may
// join or leave while a batch runs on the workers.
#include <vector>

class Animator;

class AnimatorManager
{
  public:
    // The batch step the passes end in: Animator::UpdateAnimators unless a test replaces it.
    typedef void (*BatchFunction)(Animator* const* animators, int count, float deltaTime, bool firstPass,
                                  bool secondPass, float unscaledDeltaTime);

    virtual ~AnimatorManager() = default;

    // Does nothing unless the animator is enabled, on an active game object and has a controller
    // reference. The caller adds only an animator that is in neither list.
    void AddAnimator(Animator& animator);
    void RemoveAnimator(Animator& animator);

    virtual void FixedFirstPass();
    virtual void FixedSecondPass();
    virtual void FirstPass();
    virtual void SecondPass();

    const std::vector<Animator*>& GetAnimators() const { return m_Animators; }
    const std::vector<Animator*>& GetPhysicsAnimators() const { return m_PhysicsAnimators; }
    void SetBatchFunction(BatchFunction batch) { m_Batch = batch; }

    // A frame with time in it; a game paused by a time scale of 0 still animates (with a scaled delta of 0).
    static bool ShouldAnimate(float deltaTime, float timeScale, float unscaledDeltaTime);

  private:
    void RunFixed(bool firstPass);
    void RunFrame(bool firstPass);

    std::vector<Animator*> m_Animators;
    std::vector<Animator*> m_PhysicsAnimators;
    BatchFunction m_Batch = nullptr;
};

void InitializeAnimatorManager();
void CleanupAnimatorManager();
// Null outside the animator class's lifetime.
AnimatorManager* GetAnimatorManager();
