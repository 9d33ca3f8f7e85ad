#pragma once
// The legacy Animation component: plays its clips on the transform hierarchy below its game object. It
// owns one AnimationState per clip (built on first use), plays, cross-fades, blends and queues them by
// name, and, linked into the legacy animation manager, advances and samples them each frame into the
// targets the curve binder resolved (AnimationUpdate.cpp, AnimationBlending.cpp). Culling type 1 animates
// only while a renderer below it is visible. Main thread only; nothing here is locked.
//
//     animation->CrossFade("Walk", 0.3f, kPlaySameLayer);
//     animation->PlayQueued("Wave", kQueueCompleteOthers, kPlaySameLayer);
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Animation/Binder/CurveTarget.h"
#include "Runtime/Animation/Manager/LegacyAnimationList.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Scene/Behaviour.h"

class AnimationClip;
class AnimationState;
class Renderer;
class Transform;

class Animation : public Behaviour, public LegacyAnimationUpdatable
{
    NORVO_DECLARE_OBJECT_CLASS(Animation, ClassID::kAnimation, Behaviour)
    NORVO_DECLARE_TRANSFER()

  public:
    enum PlayMode
    {
        kPlaySameLayer = 0,
        kQueueOnPlay = 1, // as a Play mode: queue a clone behind the layer's states
        kStopAll = 4,
    };
    enum QueueMode
    {
        kQueueCompleteOthers = 0,
        kQueuePlayNow = 2,
    };
    enum CullingType
    {
        kCullAlwaysAnimate = 0,
        kCullBasedOnRenderers = 1,
    };
    enum RebuildFlags
    {
        kRebuildCurveTargets = 1,
        kRebuildSortStates = 2,
    };
    static const int kMaxCachedStates = 32;

    // One curve of a target's blend, read at its state's wrapped time with its state's weight.
    struct BlendCurve
    {
        const void* curve = nullptr; // of the list the target's kind reads (the binder keeps them matched)
        int state = 0;               // index into the blend's list of states
        int kind = kCurveUnbound;    // the target's CurveTargetKind
    };
    // A curve's value: a position or scale in x, y, z, a rotation in x, y, z, w, a float in x.
    struct BlendValue
    {
        float x, y, z, w;
    };

    struct QueuedPlayback
    {
        int playMode = 0;
        float fadeLength = 0.0f;         // seconds
        AnimationState* state = nullptr; // owned by m_States
    };

    typedef std::vector<AnimationState*> States;
    typedef std::vector<PPtr<AnimationClip>> Clips;

    explicit Animation(MemLabel label);
    ~Animation() override;

    // Field renames of older files; the state code's start-up and clean-up run with these.
    static void InitializeClass();
    static void CleanupClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Deactivate(int mode) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // --- playback by name; a missing name is reported and plays nothing ---
    // False when the state is missing.
    bool Play(const std::string& name, int mode);
    void CrossFade(const std::string& name, float fadeLength, int mode);
    void Blend(const std::string& name, float targetWeight, float fadeLength);
    // The queued clone, or null.
    AnimationState* PlayQueued(const std::string& name, int queueMode, int mode);
    AnimationState* CrossFadeQueued(const std::string& name, float fadeLength, int queueMode, int mode);
    bool PlayDefaultAnimation(int mode);
    void Stop();
    void StopByName(const std::string& name);
    void Rewind();
    void RewindByName(const std::string& name);
    // Poses the current times at once.
    void Sample();
    bool IsPlaying() const;
    bool IsPlaying(const std::string& name);
    void SyncLayer(int layer);

    // --- states; these build them first ---
    AnimationState* GetState(const std::string& name);
    AnimationState* GetStateAtIndex(int index);
    int GetStateCount();
    void EnsureStates();
    const States& GetStates() const { return m_States; }

    // --- the operations behind the name-based ones ---
    void CrossFadeState(AnimationState& state, float fadeLength, int mode, bool clearQueue);
    void BlendState(AnimationState& state, float targetWeight, float fadeLength);
    AnimationState* QueueState(AnimationState& state, float fadeLength, int queueMode, int mode);
    AnimationState* CloneForQueue(AnimationState& state);

    // --- clips ---
    // INT32_MIN and INT32_MAX as first and last frame request no range.
    void AddClip(AnimationClip& clip, const std::string& newName, int firstFrame, int lastFrame, bool addLoopFrame);
    void RemoveClip(AnimationClip& clip);
    void RemoveClip(const std::string& name);
    int GetClipCount() const { return static_cast<int>(m_Animations.size()); }
    const Clips& GetClips() const { return m_Animations; }
    void SetClips(const Clips& clips) { m_Animations = clips; }
    AnimationClip* GetClip() const;
    void SetClip(AnimationClip* clip);

    // --- settings ---
    int GetWrapMode() const { return m_WrapMode; }
    // Also on every existing state, even those whose clip has its own mode.
    void SetWrapMode(int mode);
    bool GetPlayAutomatically() const { return m_PlayAutomatically; }
    void SetPlayAutomatically(bool play) { m_PlayAutomatically = play; }
    bool GetAnimatePhysics() const { return m_AnimatePhysics; }
    void SetAnimatePhysics(bool animatePhysics);
    int GetCullingType() const { return m_CullingType; }
    // 2 and 3 are kept as 1.
    void SetCullingType(int type);
    bool IsVisible() const { return m_IsVisible; }
    void SetVisible(bool visible);
    bool IsLinked() const { return m_ManagerLink.IsLinked(); }

    // --- the update (AnimationUpdate.cpp) ---
    void UpdateAnimation(double globalTime) override;
    void Tick(double globalTime);
    void SampleNow();

    // For the sampler's tests.
    const std::vector<CurveTarget>& GetCurveTargets() const { return m_CurveTargets; }
    const std::vector<Transform*>& GetAnimatedTransforms() const { return m_AnimatedTransforms; }
    int GetAnimatedTransformMask() const { return m_AnimatedTransformMask; }
    const std::vector<QueuedPlayback>& GetQueue() const { return m_PendingQueue; }
    const std::vector<Renderer*>& GetWatchedRenderers() const { return m_WatchedRenderers; }

  private:
    AnimationState* FindStateOrReport(const std::string& name);
    AnimationState* NewState(const std::string& name, AnimationClip& clip, bool isClone, int wrapMode);
    bool LegacyCheck(AnimationClip& clip);
    void ReportNotAttached(const AnimationState& state);
    void DestroyStateAt(size_t index);
    void ClearCurveTargets();

    // Culling (AnimationCulling.cpp).
    void RefreshVisibility();
    void UnregisterWatchedRenderers();
    bool AnyWatchedRendererVisible() const;
    static void OnRendererEvent(void* userData, Object* object, int eventCode);

    // The update's parts (AnimationUpdate.cpp).
    bool ProcessQueue();
    void SyncLayerTiming(int layer);
    bool CheckTargetsAlive();
    void CollectTargetObjects();
    void RebuildCurveTargets();
    void SortStates();
    bool RefreshActiveStates();
    void ResolveMaskedCurves();
    // Blending (AnimationBlending.cpp).
    void BlendMasked();
    void BlendTwoStates();
    void BlendAll();
    void BlendAdditive();
    void NotifyAnimatedTransforms();

    PPtr<AnimationClip> m_Animation;
    Clips m_Animations;
    int m_WrapMode = 0;
    bool m_PlayAutomatically = true;
    bool m_AnimatePhysics = false;
    int m_CullingType = kCullAlwaysAnimate;

    States m_States; // owned; layer descending, then name descending
    AnimationState* m_ActiveStates[kMaxCachedStates] = {};
    int m_ActiveStateCount = 0;
    std::vector<CurveTarget> m_CurveTargets;
    // BlendMasked's curves, resolved with the masks: target j blends entries [m_MaskedCurveStarts[j],
    // m_MaskedCurveStarts[j + 1]), in mask order, `state` indexing m_ActiveStates. They point into the
    // clips' curve lists, which stay put until a clip's curves change; that marks its states, and the
    // rebuild drops these.
    std::vector<BlendCurve> m_MaskedCurves;
    std::vector<uint32_t> m_MaskedCurveStarts;
    std::vector<BlendValue> m_MaskedValues; // BlendMasked's scratch, one per entry of m_MaskedCurves
    // The distinct (instance id, object) pairs of m_CurveTargets, for the alive check.
    struct TargetObject
    {
        int instanceID = 0;
        Object* object = nullptr;
    };
    std::vector<TargetObject> m_TargetObjects;
    std::vector<Transform*> m_AnimatedTransforms;
    int m_AnimatedTransformMask = 0;
    std::vector<Renderer*> m_WatchedRenderers;
    std::vector<QueuedPlayback> m_PendingQueue;
    std::vector<int> m_SyncedLayers; // ascending, distinct
    int m_RebuildFlags = 0;
    bool m_IsVisible = false;
    LegacyAnimationNode m_ManagerLink;
};
