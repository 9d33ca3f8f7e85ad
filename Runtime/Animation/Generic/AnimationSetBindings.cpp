/*
 * Merges the bindings of a controller's clips into one value layout and records where each clip's
 * curves land in it. BuildAnimationSetBindings first collects the bindings in a sorted map, noting
 * which are animated and which stay constant, then deals out an index per kind, fills the index
 * tables of each clip, creates the layout and derives layer masks and parameter links from it. The
 * steps build on each other: value ids must be set before the masks and lookups that compare them.
 * A set, index table, layout or mask that cannot be made ends in DestroyAnimationSetBindings and a
 * null result.
 */
#include "Runtime/Animation/Generic/AnimationSetBindings.h"

#include <cstring>
#include <map>

#include "Runtime/Animation/Clip/AnimationClip.h"
#include "Runtime/Animation/Clip/ClipMuscleConstant.h"
#include "Runtime/Animation/Generic/CoreClipConstant.h"
#include "Runtime/Animation/Generic/GenericAnimationBinding.h"
#include "Runtime/AnimationCore/AnimationSet/AnimationSet.h"
#include "Runtime/AnimationCore/Blob/BlobTransfer.h"
#include "Runtime/AnimationCore/Clip/ClipConstant.h"
#include "Runtime/AnimationCore/Controller/ControllerConstant.h"
#include "Runtime/AnimationCore/Values/ValueArray.h"
#include "Runtime/AnimationCore/Values/ValueArrayMask.h"
#include "Runtime/AnimationCore/Values/WellKnownValueNames.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Objects/Core/ClassIDs.h"

namespace
{
// A binding only moves upwards: from not seen to constant when the first clip holds it as a
// constant, and to animated as soon as a clip animates it or holds different constants. Animated
// is final.
enum EntryState
{
    kNotSeen = 0,
    kConstantSoFar = 2,
    kAnimated = 3
};

struct SetEntry
{
    uint32_t kind = kinemo::kNoneValue;
    // -1 means no place in the layout: muscle bindings and unknown transform attributes keep it,
    // and FillClipIndexes passes over them.
    int32_t index = -1;
    uint32_t valueCount = 1;
    int state = kNotSeen;
    // Holds the constant of the first clip for comparison; BindingValueCount gives at most 4, so
    // the copy in Collect fits.
    float constants[8] = {};
};

bool IsTransformBinding(const GenericBinding& binding)
{
    return binding.classID == ClassID::kTransform;
}

// Transform bindings first by attribute and path; then class, floats before references, custom type,
// path, script and attribute.
struct BindingOrder
{
    // Bindings that compare equal share one map entry, so this order also decides which curves of
    // different clips drive the same value. For transforms only attribute and path count; script
    // and custom type are ignored. The -1 puts transforms ahead of the real class ids.
    bool operator()(const GenericBinding& a, const GenericBinding& b) const
    {
        const int classA = IsTransformBinding(a) ? -1 : static_cast<int>(a.classID);
        const int classB = IsTransformBinding(b) ? -1 : static_cast<int>(b.classID);
        if (classA != classB)
            return classA < classB;
        if (classA == -1)
            return a.attribute != b.attribute ? a.attribute < b.attribute : a.path < b.path;
        if (a.isPPtrCurve != b.isPPtrCurve)
            return a.isPPtrCurve < b.isPPtrCurve;
        if (a.customType != b.customType)
            return a.customType < b.customType;
        if (a.path != b.path)
            return a.path < b.path;
        if (a.script.GetInstanceID() != b.script.GetInstanceID())
            return a.script.GetInstanceID() < b.script.GetInstanceID();
        return a.attribute < b.attribute;
    }
};

typedef std::map<GenericBinding, SetEntry, BindingOrder> BindingMap;

uint32_t TransformKind(uint32_t attribute)
{
    switch (attribute)
    {
    case kBindTransformPosition:
        return kinemo::kPositionValue;
    case kBindTransformRotation:
        return kinemo::kQuaternionValue;
    case kBindTransformScale:
        return kinemo::kScaleValue;
    default:
        return kinemo::kNoneValue;
    }
}

// Curve positions run through the streamed clip, then the dense clip, then the constants, so a
// position at or above this sum lies in the constant clip.
uint32_t AnimatedCurveCount(const kinemo::ClipMuscleConstant& constant)
{
    const kinemo::Clip& clip = *constant.m_Clip;
    return clip.m_StreamedClip.curveCount + clip.m_DenseClip.m_CurveCount;
}

// p is the position of a binding's first curve, found by adding up the value counts of those
// before it. With 10 animated curves, a position binding at p = 12 reads constants 2 to 4. Only
// transforms can stay constant; other bindings are marked animated. A clip that lacks a binding
// does not change its state.
void Collect(const AnimationClip& clip, const kinemo::ClipMuscleConstant& constant, BindingMap& map)
{
    const uint32_t animated = AnimatedCurveCount(constant);
    const kinemo::ConstantClip& constants = constant.m_Clip->m_ConstantClip;
    uint32_t p = 0;
    for (const GenericBinding& binding : clip.GetBindingConstant().genericBindings)
    {
        const uint32_t count = BindingValueCount(binding);
        SetEntry& entry = map[binding];
        entry.valueCount = count;
        // A constant curve past the clip's constants (damaged data) counts as animated.
        const uint32_t at = p < animated ? 0 : p - animated;
        // Added in 64 bits, so a large offset cannot wrap round and pass the bounds test.
        if (p < animated || !IsTransformBinding(binding) || static_cast<uint64_t>(at) + count > constants.dataSize)
            entry.state = kAnimated;
        else if (entry.state == kNotSeen)
        {
            entry.state = kConstantSoFar;
            std::memcpy(entry.constants, constants.data.Get() + at, count * sizeof(float));
        }
        else if (entry.state == kConstantSoFar &&
                 std::memcmp(entry.constants, constants.data.Get() + at, count * sizeof(float)) != 0)
            entry.state = kAnimated;
        p += count;
    }
}

template <class T> bool AllocateIndexArray(T*& array, uint32_t count, kinemo::memory::Allocator& allocator)
{
    // With no value of this kind the pointer stays as it was and that counts as success; false
    // means only that the allocation failed.
    if (count == 0)
        return true;
    array = static_cast<T*>(allocator.Allocate(sizeof(T) * count, alignof(T)));
    if (!array)
        return false;
    // -1 says the clip has no curve for that value.
    for (uint32_t i = 0; i < count; ++i)
        array[i] = -1;
    return true;
}

struct KindCounts
{
    uint32_t floats = 0, pptrs = 0, positions = 0, rotations = 0, scales = 0;
};

// Fills the clip entry's five index tables from its curve order; a binding beyond the clip's curves or
// past the reach of 16-bit indexes stays unbound.
bool FillClipIndexes(const AnimationClip& clip, const kinemo::ClipMuscleConstant& constant, const BindingMap& map,
                     const KindCounts& counts, kinemo::AnimationSetClip& entry, kinemo::memory::Allocator& allocator)
{
    // Each table is as long as the whole layout's count of its kind, not the clip's own, because
    // set.index numbers values across all clips.
    if (!AllocateIndexArray(entry.m_PositionIndex, counts.positions, allocator) ||
        !AllocateIndexArray(entry.m_QuaternionIndex, counts.rotations, allocator) ||
        !AllocateIndexArray(entry.m_ScaleIndex, counts.scales, allocator) ||
        !AllocateIndexArray(entry.m_FloatIndex, counts.floats, allocator) ||
        !AllocateIndexArray(entry.m_IntIndex, counts.pptrs, allocator))
        return false;
    const uint32_t total = static_cast<uint32_t>(kinemo::GetClipCurveCount(constant));
    uint32_t p = 0;
    uint32_t animatedEnd = 0;
    for (const GenericBinding& binding : clip.GetBindingConstant().genericBindings)
    {
        const uint32_t count = BindingValueCount(binding);
        // The lookup cannot miss: Collect entered these same bindings for each live clip, and only
        // live clips come here.
        const SetEntry& set = map.find(binding)->second;
        if (p + count <= total && p + count <= 0x7FFF && set.index >= 0)
        {
            const int16_t at = static_cast<int16_t>(p);
            switch (set.kind)
            {
            case kinemo::kFloatValue:
                entry.m_FloatIndex[set.index] = at;
                break;
            case kinemo::kIntValue:
                entry.m_IntIndex[set.index] = at;
                break;
            case kinemo::kPositionValue:
                entry.m_PositionIndex[set.index] = at;
                break;
            case kinemo::kQuaternionValue:
                entry.m_QuaternionIndex[set.index] = at;
                break;
            case kinemo::kScaleValue:
                entry.m_ScaleIndex[set.index] = at;
                break;
            default:
                break;
            }
        }
        // Skipped bindings still take up their curves, so p moves on for them as well; otherwise
        // the later ones would be given the wrong positions.
        p += count;
        // An animated position (3 values), a constant rotation (4) and an animated float (1) give
        // animatedEnd 8, because the constant in the middle has to be counted to reach the float;
        // without the float it would be 3. The state is that of the merged set, so a curve
        // constant here but animated in another clip counts.
        if (set.state == kAnimated)
            animatedEnd = p;
    }
    // The muscle constant names curves by index, so the count has to reach past the largest of
    // them; with none, largest + 1 is 0.
    int32_t largest = -1;
    for (int32_t index : constant.m_IndexArray)
        largest = index > largest ? index : largest;
    entry.m_CurveCount =
        animatedEnd > static_cast<uint32_t>(largest + 1) ? animatedEnd : static_cast<uint32_t>(largest + 1);
    if (entry.m_CurveCount > total)
        entry.m_CurveCount = total;
    return true;
}

void FillLayerMask(const kinemo::LayerConstant& layer, const kinemo::ValueArrayConstant& values,
                   kinemo::ValueArrayMask& mask)
{
    // A stored layer always carries a skeleton mask; one that lists no transform masks nothing, as no mask.
    const kinemo::SkeletonMask* skeletonMask = layer.m_SkeletonMask.Get();
    if (skeletonMask && skeletonMask->m_Count == 0)
        skeletonMask = nullptr;
    for (uint32_t i = 0; i < values.m_Count; ++i)
    {
        const kinemo::ValueConstant& value = values.m_ValueArray[i];
        // Without a mask everything is on, and floats are on in any case. With no mask on is
        // already true, so the loop never touches the null pointer.
        bool on = !skeletonMask || value.m_Type == kinemo::kFloatValue;
        // For a transform value m_ID is its path, set in BuildAnimationSetBindings before the
        // masks are made; it is on when the mask lists that path with a weight above 0.
        for (uint32_t m = 0; !on && m < skeletonMask->m_Count; ++m)
            on = skeletonMask->m_Data[m].m_Weight > 0 && skeletonMask->m_Data[m].m_PathHash == value.m_ID;
        uint8_t* flags = nullptr;
        switch (value.m_Type)
        {
        case kinemo::kFloatValue:
            flags = mask.m_FloatValues.Get();
            break;
        case kinemo::kIntValue:
            flags = mask.m_IntValues.Get();
            break;
        case kinemo::kPositionValue:
            flags = mask.m_PositionValues.Get();
            break;
        case kinemo::kQuaternionValue:
            flags = mask.m_QuaternionValues.Get();
            break;
        case kinemo::kScaleValue:
            flags = mask.m_ScaleValues.Get();
            break;
        default:
            break;
        }
        if (flags)
            flags[value.m_Index] = on ? 1 : 0;
    }
}
} // namespace

// Collect and FillClipIndexes both step through a clip's curves with this count, so they agree on
// where each binding starts.
uint32_t BindingValueCount(const GenericBinding& binding)
{
    if (!IsTransformBinding(binding))
        return 1;
    if (binding.attribute == kBindTransformRotation)
        return 4;
    if (binding.attribute == kBindTransformPosition || binding.attribute == kBindTransformScale)
        return 3;
    return 1;
}

AnimationSetBindings* BuildAnimationSetBindings(const kinemo::ControllerConstant* controller,
                                                const std::vector<PPtr<AnimationClip>>& clips,
                                                kinemo::memory::Allocator& allocator)
{
    if (!controller)
        return nullptr;
    AnimationSetBindings* bindings = NORVO_NEW(AnimationSetBindings, kMemAnimation);
    const uint32_t clipCount = static_cast<uint32_t>(clips.size());
    kinemo::AnimationSet* set = kinemo::CreateAnimationSet(*controller, clipCount, allocator);
    bindings->animationSet = set;
    // Filled with null at once, so that slots match clip numbers even when a clip is missing or
    // gives no constant.
    bindings->clipConstants.assign(clipCount, nullptr);
    if (!set)
    {
        DestroyAnimationSetBindings(bindings, allocator);
        return nullptr;
    }
    set->m_IntegerRemapStride = 4;

    // 1 and 2: the clips' runtime blobs, and every binding they carry with its animated or constant state.
    std::vector<const AnimationClip*> live(clipCount, nullptr);
    BindingMap map;
    for (uint32_t k = 0; k < clipCount; ++k)
    {
        kinemo::AnimationSetClip& entry = set->m_Clips[k];
        entry.m_ClipIndex = static_cast<int32_t>(k);
        const AnimationClip* clip = clips[k];
        const ClipMuscleConstant* muscle = clip ? clip->GetRuntimeMuscleClip() : nullptr;
        if (!muscle)
            continue;
        kinemo::ClipMuscleConstant* constant = CreateCoreClipConstant(*muscle, clip->GetName(), allocator);
        if (!constant)
            continue;
        bindings->clipConstants[k] = constant;
        entry.m_Constant = constant;
        static_assert(sizeof(PPtr<Object>) == sizeof(int32_t), "the remap reads instance ids in place");
        const std::vector<PPtr<Object>>& mapping = clip->GetBindingConstant().pptrCurveMapping;
        // The table is not copied: it points into the clip's own mapping, which has to stay in
        // place while the set is used.
        entry.m_IntRemap = mapping.empty() ? nullptr : reinterpret_cast<const int32_t*>(mapping.data());
        entry.m_IntRemapCount = static_cast<uint32_t>(mapping.size());
        live[k] = clip;
        Collect(*clip, *constant, map);
    }

    // 3 to 5: animated entries in map order, then the constant ones; kinds and indexes in that order.
    std::vector<std::pair<const GenericBinding*, SetEntry*>> order;
    // Two passes put the animated entries before the constant ones while keeping map order inside
    // each group. That makes animatedTransformCount a simple boundary in transformBindings. The
    // stored pointers stay good because std::map does not move its nodes.
    for (int pass = 0; pass < 2; ++pass)
        for (auto& item : map)
            if ((item.second.state == kAnimated) == (pass == 0))
                order.emplace_back(&item.first, &item.second);
    KindCounts counts;
    for (auto& item : order)
    {
        const GenericBinding& binding = *item.first;
        SetEntry& entry = *item.second;
        if (IsTransformBinding(binding))
        {
            entry.kind = TransformKind(binding.attribute);
            uint32_t* counter = entry.kind == kinemo::kPositionValue     ? &counts.positions
                                : entry.kind == kinemo::kQuaternionValue ? &counts.rotations
                                : entry.kind == kinemo::kScaleValue      ? &counts.scales
                                                                         : nullptr;
            if (!counter)
                continue; // an unknown transform attribute animates nothing
            // Numbers are dealt per kind: two positions and a rotation get 0, 1 and 0.
            entry.index = static_cast<int32_t>((*counter)++);
            TransformBinding transform;
            transform.path = binding.path;
            transform.attribute = binding.attribute;
            bindings->transformBindings.push_back(transform);
            // constantValues runs alongside transformBindings from animatedTransformCount on: a
            // constant position and a constant rotation add 3 + 4 = 7 floats.
            if (entry.state == kAnimated)
                bindings->animatedTransformCount = static_cast<uint32_t>(bindings->transformBindings.size());
            else
                bindings->constantValues.insert(bindings->constantValues.end(), entry.constants,
                                                entry.constants + entry.valueCount);
        }
        else if (binding.isPPtrCurve)
        {
            entry.kind = kinemo::kIntValue;
            entry.index = static_cast<int32_t>(counts.pptrs++);
            bindings->pptrBindings.push_back(binding);
        }
        else if (IsMuscleBinding(binding))
            entry.kind = kinemo::kNoneValue;
        else
        {
            entry.kind = kinemo::kFloatValue;
            entry.index = static_cast<int32_t>(counts.floats++);
            bindings->floatBindings.push_back(binding);
        }
    }

    // 6: per clip, where each value of the layout comes from in the clip's curves.
    bool complete = true;
    for (uint32_t k = 0; complete && k < clipCount; ++k)
        if (live[k])
            complete = FillClipIndexes(*live[k], *bindings->clipConstants[k], map, counts, set->m_Clips[k], allocator);

    // 7: the layout, floats, then references, then transforms.
    const uint32_t transformCount = static_cast<uint32_t>(bindings->transformBindings.size());
    const uint32_t valueCount = counts.floats + counts.pptrs + transformCount;
    std::vector<uint32_t> kinds;
    kinds.reserve(valueCount);
    // The kinds follow the order in which floatBindings, pptrBindings and transformBindings were
    // filled, so values of one kind appear in the order of their indexes.
    kinds.insert(kinds.end(), counts.floats, kinemo::kFloatValue);
    kinds.insert(kinds.end(), counts.pptrs, kinemo::kIntValue);
    for (const TransformBinding& transform : bindings->transformBindings)
        kinds.push_back(TransformKind(transform.attribute));
    set->m_GenericValues =
        complete ? kinemo::CreateValueArrayConstantFromKinds(kinds.data(), valueCount, allocator) : nullptr;
    if (!set->m_GenericValues)
    {
        DestroyAnimationSetBindings(bindings, allocator);
        return nullptr;
    }
    kinemo::ValueConstant* values = set->m_GenericValues->m_ValueArray.Get();
    for (uint32_t i = 0; i < counts.floats; ++i)
        values[i].m_ID = bindings->floatBindings[i].attribute;
    for (uint32_t i = 0; i < counts.pptrs; ++i)
        values[counts.floats + i].m_ID = bindings->pptrBindings[i].attribute;
    for (uint32_t i = 0; i < transformCount; ++i)
        values[counts.floats + counts.pptrs + i].m_ID = bindings->transformBindings[i].path;

    // 8: what each layer may write.
    for (uint32_t l = 0; l < set->m_LayerCount; ++l)
    {
        set->m_LayerMasks[l] = kinemo::CreateValueArrayMask(*set->m_GenericValues, allocator);
        if (!set->m_LayerMasks[l])
        {
            DestroyAnimationSetBindings(bindings, allocator);
            return nullptr;
        }
        if (const kinemo::LayerConstant* layer = controller->m_LayerArray[l].Get())
            FillLayerMask(*layer, *set->m_GenericValues, *set->m_LayerMasks[l]);
    }

    // 9 and 10: Animator parameters driven by curves, and the gravity weight.
    const kinemo::ValueArrayConstant* parameters = controller->m_Values.Get();
    for (uint32_t i = 0; i < counts.floats; ++i)
    {
        const GenericBinding& binding = bindings->floatBindings[i];
        if (binding.classID != ClassID::kAnimator)
            continue;
        const int32_t parameter = kinemo::FindValueIndex(parameters, binding.attribute);
        // i serves as the layout index because floats come first in it. Parameters beyond the
        // set's controller value count are skipped.
        if (parameter >= 0 && static_cast<uint32_t>(parameter) < set->m_ControllerValueCount)
            set->m_ControllerValueMap[parameter] = static_cast<int32_t>(i);
    }
    set->m_GravityWeightIndex =
        kinemo::FindValueIndex(set->m_GenericValues, kinemo::GetWellKnownValueId(kinemo::kGravityWeightValueName));
    return bindings;
}

void DestroyAnimationSetBindings(AnimationSetBindings* bindings, kinemo::memory::Allocator& allocator)
{
    if (!bindings)
        return;
    // The set goes first, as its clip entries point at the constants freed next. Both come from
    // the allocator passed in, which must be the one used for building; the bindings object itself
    // belongs to kMemAnimation.
    kinemo::DestroyAnimationSet(bindings->animationSet, allocator);
    for (kinemo::ClipMuscleConstant* constant : bindings->clipConstants)
        DestroyCoreClipConstant(constant, allocator);
    NORVO_DELETE(bindings, kMemAnimation);
}
