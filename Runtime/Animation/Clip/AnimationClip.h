#pragma once
// One animation: the legacy curves the Animation component samples and scripts edit, and the runtime
// clip (m_MuscleClip, built offline) the Animator samples, with its binding table. The runtime clip lives
// in m_MuscleClipAllocator; dropping it frees every block at once. Main thread only.
//
//     clip->SetCurve("Arm", ClassID::kTransform, MonoScriptReference(), "m_LocalPosition.x", &curve);
//     std::pair<float, float> range = clip->GetRange(); // (0, 1) for a clip with nothing in it
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Animation/Clip/AnimationEvent.h"
#include "Runtime/Animation/Clip/ClipCurves.h"
#include "Runtime/Animation/Clip/ClipStateList.h"
#include "Runtime/Animation/Clip/Motion.h"
#include "Runtime/AnimationCore/Memory/ChainedAllocator.h"
#include "Runtime/Foundation/Math/AABB.h"

struct ClipMuscleConstant;

enum AnimationClipType
{
    kLegacyClip = 1,
    kGenericClip = 2,
    kHumanoidClip = 3
};

// Counts of the runtime clip's bindings and curves, for the Animator's statistics.
struct AnimationClipStats
{
    uint32_t size = 0;
    uint32_t positionCurves = 0;
    uint32_t rotationCurves = 0;
    uint32_t scaleCurves = 0;
    uint32_t muscleCurves = 0;
    uint32_t genericCurves = 0;
    uint32_t pptrCurves = 0;
    uint32_t totalCurves = 0;
    uint32_t constantCurves = 0;
    uint32_t denseCurves = 0;
    uint32_t streamedCurves = 0;
};

class AnimationClip : public Motion
{
    NORVO_DECLARE_OBJECT_CLASS(AnimationClip, ClassID::kAnimationClip, Motion)
    NORVO_DECLARE_TRANSFER()

  public:
    typedef std::vector<QuaternionCurve> QuaternionCurves;
    typedef std::vector<Vector3Curve> Vector3Curves;
    typedef std::vector<FloatCurve> FloatCurves;
    typedef std::vector<PPtrCurve> PPtrCurves;
    typedef std::vector<AnimationEvent> Events;

    explicit AnimationClip(MemLabel label);
    ~AnimationClip() override;

    // The class start-up: the renamed fields "m_UseCompression" and "m_MuscleClipInfo".
    static void InitializeClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // A type other than 1, 2 or 3 drops the runtime data and makes the clip legacy.
    void CheckConsistency() override;

    bool IsAnimatorMotion() const { return m_AnimationType == kGenericClip || m_AnimationType == kHumanoidClip; }
    int GetAnimationType() const { return m_AnimationType; }
    void SetAnimationType(int type) { m_AnimationType = type; }

    // Null unless a runtime clip was read or written and its stored size is not 0.
    ClipMuscleConstant* GetRuntimeMuscleClip() const;
    uint32_t GetMuscleClipSize() const { return m_MuscleClipSize; }
    void SetMuscleClipSize(uint32_t size) { m_MuscleClipSize = size; }
    const kinemo::memory::ChainedAllocator& GetMuscleClipAllocator() const { return m_MuscleClipAllocator; }
    const AnimationClipBindingConstant& GetBindingConstant() const { return m_ClipBindingConstant; }
    AnimationClipBindingConstant& GetBindingConstant() { return m_ClipBindingConstant; }
    void GetStatistics(AnimationClipStats& stats) const;

    // Ends every edit: optionally drops the runtime data, tells the users, forgets the cached range and
    // calls the clip-modified callback.
    void ClipWasModified(bool dropRuntimeData);

    float GetSampleRate() const { return m_SampleRate; }
    void SetSampleRate(float rate) { m_SampleRate = rate; }
    int GetWrapMode() const { return m_WrapMode; }
    void SetWrapMode(int mode) { m_WrapMode = mode; }
    const AABB& GetBounds() const { return m_Bounds; }
    void SetBounds(const AABB& bounds) { m_Bounds = bounds; }
    bool GetCompressed() const { return m_Compressed; }
    void SetCompressed(bool compressed) { m_Compressed = compressed; }
    bool GetUseHighQualityCurve() const { return m_UseHighQualityCurve; }

    // Editing (legacy clips only). A null curve removes; class id -1 is a type that is no component.
    void SetCurve(const std::string& path, int classID, MonoScriptReference script, const std::string& property,
                  const AnimationCurve* curve);
    void ClearCurves();
    void EnsureQuaternionContinuity();

    // Events stay sorted by time; a new event goes before those already at its time.
    void AddEvent(const AnimationEvent& event);
    bool HasEvents() const { return !m_Events.empty(); }
    const Events& GetEvents() const { return m_Events; }
    // Fires the events of the interval played since the last update (from > to: the clip looped).
    void FireAnimationEvents(float from, float to, Object& receiver) const;

    // (start, stop) of the curves and events, cached; (0, 1) when nothing contributes.
    std::pair<float, float> GetRange();
    float GetLength();

    // The stored forms of the rotation curves (used by the transfer).
    void CompressRotationCurves(std::vector<CompressedAnimationCurve>& compressed) const;
    void DecompressRotationCurves(const std::vector<CompressedAnimationCurve>& compressed);

    // The curves, in stored order, for the samplers and binders; they never change them.
    const QuaternionCurves& GetRotationCurves() const { return m_RotationCurves; }
    const Vector3Curves& GetPositionCurves() const { return m_PositionCurves; }
    const Vector3Curves& GetScaleCurves() const { return m_ScaleCurves; }
    const FloatCurves& GetFloatCurves() const { return m_FloatCurves; }
    const PPtrCurves& GetPPtrCurves() const { return m_PPtrCurves; }
    QuaternionCurves& GetRotationCurves() { return m_RotationCurves; }
    // The range copy fills a fresh clip's lists directly and ends with ClipWasModified.
    Vector3Curves& GetPositionCurves() { return m_PositionCurves; }
    Vector3Curves& GetScaleCurves() { return m_ScaleCurves; }
    FloatCurves& GetFloatCurves() { return m_FloatCurves; }
    PPtrCurves& GetPPtrCurves() { return m_PPtrCurves; }

    ClipStateList& GetAnimationStates() { return m_AnimationStates; }

  private:
    void DropRuntimeData();
    void CallClipModifiedCallback(AnimationClip* clip);
    // Reserves the stored size and places a default runtime clip when there is none; null on failure.
    // Reserves the stored size first, at most `reserveCap` bytes (a damaged size must not be reserved).
    ClipMuscleConstant* EnsureMuscleClip(uint64_t reserveCap = UINT64_MAX);
    template <class TransferFunction> void TransferRotationCurves(TransferFunction& transfer);
    template <class TransferFunction> void TransferMuscleClip(TransferFunction& transfer);
    template <class TransferFunction> void TransferMuscleClipData(TransferFunction& transfer);

    kinemo::memory::ChainedAllocator m_MuscleClipAllocator;
    ClipStateList m_AnimationStates;
    float m_SampleRate = 60.0f;
    bool m_Compressed = false;
    bool m_UseHighQualityCurve = true; // stored only
    int m_WrapMode = 0;
    QuaternionCurves m_RotationCurves;
    Vector3Curves m_PositionCurves;
    Vector3Curves m_ScaleCurves;
    FloatCurves m_FloatCurves;
    PPtrCurves m_PPtrCurves;
    Events m_Events;
    int m_AnimationType = kLegacyClip;
    ClipMuscleConstant* m_MuscleClip = nullptr;
    uint32_t m_MuscleClipSize = 0;
    AnimationClipBindingConstant m_ClipBindingConstant;
    std::pair<float, float> m_CachedRange{0.0f, 0.0f};
    AABB m_Bounds; // centre and extent zero
};
