#pragma once
// The playback state of one clip inside a legacy Animation: its unwrapped and wrapped time, speed,
// wrap mode, blend weight and fades, the end-of-clip fade-out, the clip's events swept as the time
// passes them, and the transforms it mixes. Owned by its Animation (or a test owner), which advances
// it with UpdateAnimationTime and samples its clip at GetWrappedTime with GetWeight. Main thread only.
//
//     state.Init("Walk", clip, GetTimeManager().GetCurTime(), kWrapLoop, false);
//     state.SetEnabled(true);
//     state.SetWeightTarget(1.0f, 0.3f, false);
//     bool stopped = state.UpdateAnimationTime(GetTimeManager().GetCurTime(), owner);
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "Runtime/Animation/Clip/ClipStateList.h"

class AnimationClip;
class AnimationState;
class Transform;
namespace Norvo
{
class Component;
}

// The state's link in its clip's list of user states.
struct AnimationStateClipNode : ClipStateListNode
{
    AnimationState* owner = nullptr;
};

class AnimationState
{
  public:
    enum Flags : uint16_t
    {
        kFading = 0x0001,
        kEnabled = 0x0002,
        kStopWhenFaded = 0x0004,
        kDestroyWhenStopped = 0x0008,
        kOwnsCurves = 0x0010,
        kFadeOutStarted = 0x0020,
        kDestroyPending = 0x0040,
        kHasEvents = 0x0080,
        kIsClone = 0x0100,
        kEventSyncMask = 0x0600,
    };
    // Where the event sweep stands.
    enum EventSync : uint16_t
    {
        kEventsSynced = 0x0000,
        kEventsResyncNeeded = 0x0200,
        kEventsExhausted = 0x0400,
        kEventsPausedAtEvent = 0x0600,
    };
    enum DirtyBits : int
    {
        kDirtyBindings = 1, // curve bindings or mixing transforms
        kDirtyLayer = 2,    // layer or state list
    };

    AnimationState();
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    // Binds the state to a clip (null: none), disabled, weight 0, time 0, events to resync.
    void Init(const std::string& name, AnimationClip* clip, double globalTime, int wrapMode, bool isClone);

    void SetTime(float time);
    void SetWrapMode(int wrapMode);
    // The managed speed setter: resumes a sweep paused at an event one event further on.
    void SetSpeed(float speed);
    // Layer synchronisation's speed; the time advance uses it.
    void SetSyncedSpeed(float speed) { m_SyncedSpeed = speed; }
    // Scripts' direct writes: no event bookkeeping, and a running fade goes on from the new weight.
    void SetSpeedDirect(float speed) { m_Speed = speed; }
    void SetWeightDirect(float weight) { m_Weight = weight; }
    // Enabling starts counting time from the time manager's current time.
    void SetEnabled(bool enabled);
    // Disabled at time 0; the weight stays. A queued clone is marked for destruction.
    void Stop();

    void SetWeight(float weight, bool stopWhenFaded = false);
    // Fades the weight to `target` over `length` seconds; a running fade to the same target that is
    // faster keeps its speed.
    void SetWeightTarget(float target, float length, bool stopWhenFaded);
    // Moves the weight by dt of the running fade; true when the fade finished and stopped the state.
    bool UpdateFading(float dt, bool forceFinish);
    void SetFadeOutLength(float length) { m_FadeOutLength = length; }

    // Advances the time to `globalTime` (seconds, the time manager's clock), fires the events passed on
    // the owner's game object and runs the fades; true when the state stopped itself.
    bool UpdateAnimationTime(double globalTime, Norvo::Component& owner);

    // The curve references the owning Animation fills: `count` zeroed entries owned by this state.
    void AllocateCurves(int count);
    void FreeCurves();
    // Uses the other state's entries without owning them.
    void ShareCurves(const AnimationState& other);
    uint32_t* GetCurves() const { return m_Curves; }

    // Mixing transforms by instance id; an empty set mixes every transform.
    void AddMixingTransform(Transform& transform, bool recursive);
    void RemoveMixingTransform(Transform& transform);
    bool ShouldMixTransform(Transform& transform) const;

    // One more sample of a state that stopped in this update, at the time it stopped.
    void BeginSampleAtStop();
    void EndSampleAtStop();

    // The managed wrapper's handle; released (and the wrapper's native pointer cleared) with the state.
    uint32_t GetManagedWrapper() const { return m_ManagedWrapper; }
    void SetManagedWrapper(uint32_t handle) { m_ManagedWrapper = handle; }
    void ReleaseManagedWrapper();

    // The clip's change callback (installed by the legacy animation module): clip is null when it goes away.
    static void OnClipChanged(AnimationClip* clip, ClipStateList& states);

    const std::string& GetName() const { return m_Name; }
    void SetName(const std::string& name) { m_Name = name; }
    const std::string& GetParentName() const { return m_ParentName; }
    void SetParentName(const std::string& name) { m_ParentName = name; }
    AnimationClip* GetClip() const { return m_Clip; }
    int GetLayer() const { return m_Layer; }
    void SetLayer(int layer)
    {
        m_Layer = layer;
        m_DirtyMask |= kDirtyLayer;
    }
    float GetWeight() const { return m_Weight; }
    float GetTargetWeight() const { return m_TargetWeight; }
    float GetFadeSpeed() const { return m_FadeSpeed; }
    float GetWrappedTime() const { return m_WrappedTime; }
    double GetTime() const { return m_Time; }
    float GetStopWrappedTime() const { return m_StopWrappedTime; }
    float GetSpeed() const { return m_Speed; }
    float GetSyncedSpeed() const { return m_SyncedSpeed; }
    float GetPlayEndTime() const { return m_PlayEndTime; }
    float GetFadeOutLength() const { return m_FadeOutLength; }
    int GetWrapMode() const { return m_WrapMode; }
    int GetBlendMode() const { return m_BlendMode; }
    void SetBlendMode(int mode) { m_BlendMode = mode; }
    const std::pair<float, float>& GetClipRange() const { return m_ClipRange; }
    uint16_t GetFlags() const { return m_Flags; }
    bool HasFlag(uint16_t flag) const { return (m_Flags & flag) != 0; }
    void SetFlag(uint16_t flag, bool on) { m_Flags = on ? (m_Flags | flag) : (m_Flags & ~flag); }
    bool IsEnabled() const { return HasFlag(kEnabled); }
    bool IsFading() const { return HasFlag(kFading); }
    EventSync GetEventSync() const { return static_cast<EventSync>(m_Flags & kEventSyncMask); }
    int GetEventIndex() const { return m_EventIndex; }
    // Read and cleared by the owning Animation.
    int GetDirtyMask() const { return m_DirtyMask; }
    void ClearDirtyMask() { m_DirtyMask = 0; }

  private:
    void SetEventSync(EventSync sync) { m_Flags = static_cast<uint16_t>((m_Flags & ~kEventSyncMask) | sync); }
    void UpdatePlayEndTime();
    bool UpdateEndFadeOut(float dt);
    [[gnu::always_inline]] bool NextEventIsBeyond(float sweepTo) const;
    // The event sweep (AnimationStateEvents.cpp).
    void SweepEvents(double newTime, double oldTime, float oldWrapped, float delta, float newWrapped,
                     Norvo::Component& owner);
    bool FireEventsInRange(float toTime, bool forward, Norvo::Component& owner, float clipTime0, double unwrappedTime0,
                           bool mirror);

    uint32_t m_ManagedWrapper = 0;
    uint32_t* m_Curves = nullptr;
    float m_Weight = 0.0f;
    float m_WrappedTime = 0.0f;
    double m_Time = 0.0;
    double m_LastGlobalTime = 0.0;
    int32_t m_Layer = 0;
    float m_Speed = 1.0f;
    float m_SyncedSpeed = 1.0f;
    float m_PlayEndTime = 0.0f;
    float m_FadeOutLength = 0.0f;
    float m_TargetWeight = 0.0f;
    uint16_t m_Flags = 0;
    int32_t m_EventIndex = -1;
    int32_t m_DirtyMask = 0;
    int32_t m_WrapMode = 0;
    int32_t m_BlendMode = 0;
    float m_FadeSpeed = 0.0f;
    float m_StopWrappedTime = 0.0f;
    float m_SavedWeight = 0.0f;
    std::pair<float, float> m_ClipRange{0.0f, 0.0f};
    AnimationClip* m_Clip = nullptr;
    AnimationStateClipNode m_ClipUserNode;
    std::string m_Name;
    std::string m_ParentName;
    std::map<int32_t, bool> m_MixingTransforms; // transform instance id -> with its descendants
};
