/*
 * Builds the per-animator side of an animation set: it resolves hashed binding paths to the
 * transforms and components under one root, and gives the set its own value layout and value array
 * filled with defaults. One build takes those defaults from the live hierarchy, the other takes
 * the transform defaults from the avatar's pose; both then read the bound fields and let the
 * controller's float defaults overwrite what its curves drive. A value's position within its kind
 * (position, rotation, scale, float, reference) is the shared key between target lists, value
 * arrays and the skeleton table, so unresolved bindings keep their slot. Targets are watched for
 * destruction through object events, which must be removed before the set is freed.
 */
#include "Runtime/Animation/Generic/BindingSet.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/Animation/Generic/AnimationSetBindings.h"
#include "Runtime/Animation/Generic/BindingSetDetail.h"
#include "Runtime/AnimationCore/AnimationSet/AnimationSet.h"
#include "Runtime/AnimationCore/Avatar/AvatarConstant.h"
#include "Runtime/AnimationCore/Controller/ControllerConstant.h"
#include "Runtime/AnimationCore/Skeleton/Skeleton.h"
#include "Runtime/AnimationCore/Values/ValueArray.h"
#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/Foundation/Streams/Crc32.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/MeshRendering/Renderers/Skinned/SkinnedMeshRenderer.h"
#include "Runtime/Objects/Core/ClassIDs.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"

using namespace BindingSetDetail;

namespace
{
// A difference at or above this in any component keeps a constant transform binding.
const float kConstantTolerance = 0.00001f;

// Returns the first match. CollectPaths lists parents before children and siblings in order, so
// when two siblings share a name the earlier one receives the binding. The result points into
// `paths`, which must not grow while it is in use.
const TransformPathEntry* FindPath(const std::vector<TransformPathEntry>& paths, uint32_t hash)
{
    for (const TransformPathEntry& entry : paths)
        if (entry.pathHash == hash)
            return &entry;
    return nullptr;
}

kinemo::float4 ToFloat4(const Vector3f& v, float w)
{
    return kinemo::float4(v.x, v.y, v.z, w);
}

// Reads the local value in the layout of the value arrays. Position and scale leave w at 0, which
// ReduceConstants does not compare because it looks at three components for them.
kinemo::float4 CurrentValue(const Transform& transform, uint32_t attribute)
{
    switch (attribute)
    {
    case kBindTransformPosition:
        return ToFloat4(transform.GetLocalPosition(), 0);
    case kBindTransformRotation:
    {
        const Quaternionf& q = transform.GetLocalRotation();
        return kinemo::float4(q.x, q.y, q.z, q.w);
    }
    default:
        return ToFloat4(transform.GetLocalScale(), 0);
    }
}

// Declared ahead because Watch and Unwatch identify the registration by this function's address.
void OnTargetEvent(void* userData, Object* object, int eventCode);

// Several bindings often share one object, so the HasEvent test keeps a single registration and a
// single `watched` entry per object and set. Null is accepted, which lets callers pass the targets
// of unresolved bindings directly.
template <class Set> void Watch(Set& set, Object* object)
{
    if (!object || object->HasEvent(&OnTargetEvent, &set))
        return;
    object->AddEvent(&OnTargetEvent, &set);
    set.watched.push_back(object);
}

// Has to run while the set is still alive: the set's address is the event's user data, and an
// object that kept the registration would later call back into freed memory.
template <class Set> void Unwatch(Set& set)
{
    for (Object* object : set.watched)
        object->RemoveEvent(&OnTargetEvent, &set);
    set.watched.clear();
}

// Empties the slots that refer to the object instead of erasing them. Erasing would shift the
// later targets away from the values at the same index.
void ClearTargets(BindingSet& set, Object* object)
{
    for (TransformTarget& target : set.transformTargets)
        if (target.transform == object)
            target.transform = nullptr;
    // Compared as objects: the destroyed object need not be a transform.
    for (std::vector<Transform*>* kind : {&set.positionTargets, &set.rotationTargets, &set.scaleTargets})
        for (Transform*& transform : *kind)
            if (static_cast<Object*>(transform) == object)
                transform = nullptr;
    for (GenericBindingTarget& target : set.floatTargets)
        if (target.targetObject == object)
            target = GenericBindingTarget();
    for (GenericBindingTarget& target : set.pptrTargets)
        if (target.targetObject == object)
            target = GenericBindingTarget();
}

void OnTargetEvent(void* userData, Object* object, int eventCode)
{
    if (eventCode != kObjectEventWillDestroy)
        return;
    BindingSet* set = static_cast<BindingSet*>(userData);
    // The targets are cleared before the object leaves `watched`. Dropping it from that list
    // matters as well, since Unwatch would otherwise call RemoveEvent on an object that no longer
    // exists.
    ClearTargets(*set, object);
    set->watched.erase(std::remove(set->watched.begin(), set->watched.end(), object), set->watched.end());
}

// Gives the field that records where the root's own value of this kind lies. Null for an unknown
// attribute, so the caller tests it before writing.
int32_t* RootIndexOf(BindingSet& set, uint32_t attribute)
{
    switch (attribute)
    {
    case kBindTransformPosition:
        return &set.rootPositionIndex;
    case kBindTransformRotation:
        return &set.rootRotationIndex;
    case kBindTransformScale:
        return &set.rootScaleIndex;
    default:
        return nullptr;
    }
}

// Order of the three kinds in the counters and in each node's triple of the skeleton table:
// position 0, rotation 1, scale 2. Anything that is neither position nor rotation lands in the
// scale slot.
uint32_t KindSlot(uint32_t attribute)
{
    return attribute == kBindTransformPosition ? 0 : attribute == kBindTransformRotation ? 1 : 2;
}
} // namespace

namespace BindingSetDetail
{
// Walks the hierarchy depth first and carries the unfinished CRC state down, so each name is
// hashed once rather than once per descendant. The root has hash 0 and its name is left out: under
// it, a child "Hips" hashes as "Hips" and that child's "Spine" as "Hips/Spine". The root's entry
// is the first one pushed, which BuildBindingSetFromAvatar relies on.
void CollectPaths(Transform& transform, uint32_t crc, bool isRoot, const kinemo::Skeleton* skeleton,
                  const uint32_t* nameIDs, uint32_t nameCount, std::vector<TransformPathEntry>& paths)
{
    uint32_t state = crc;
    uint32_t hash = 0;
    if (!isRoot)
    {
        const char* name = transform.GetName();
        state = CrcUpdate(state, name, std::strlen(name));
        hash = CrcFinish(state);
    }
    // With `nameIDs` the index is the hash's position in that table and the skeleton is not asked;
    // otherwise it is the skeleton's node. It stays -1 when the transform matches neither.
    int32_t index = -1;
    if (nameIDs)
    {
        for (uint32_t n = 0; n < nameCount && index < 0; ++n)
            if (nameIDs[n] == hash)
                index = static_cast<int32_t>(n);
    }
    else if (skeleton)
        index = kinemo::SkeletonFindNode(*skeleton, hash);
    paths.push_back(TransformPathEntry{hash, &transform, index});
    // The separator goes into the state handed to the children, not into this transform's own
    // hash. Below the root the state starts afresh, so first-level paths have no leading slash.
    const uint32_t childState = isRoot ? CrcInit() : CrcUpdate(state, "/", 1);
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
        if (Transform* child = transform.GetChild(i))
            CollectPaths(*child, childState, false, skeleton, nameIDs, nameCount, paths);
}

const kinemo::Skeleton* AvatarSkeleton(const kinemo::AvatarConstant* avatar)
{
    return avatar && !avatar->m_AvatarSkeleton.IsNull() ? avatar->m_AvatarSkeleton.Get() : nullptr;
}

void OnSkeletonTargetEvent(void* userData, Object* object, int eventCode)
{
    if (eventCode != kObjectEventWillDestroy)
        return;
    // Replacing the pointer with null, rather than erasing it, keeps every other transform at its
    // index.
    SkeletonTransforms* set = static_cast<SkeletonTransforms*>(userData);
    std::replace(set->transforms.begin(), set->transforms.end(), static_cast<Transform*>(object),
                 static_cast<Transform*>(nullptr));
    set->watched.erase(std::remove(set->watched.begin(), set->watched.end(), object), set->watched.end());
}

// Scales to unit length: (0, 0, 0, 2) has a squared length of 4, a scale of 0.5 and becomes (0, 0,
// 0, 1). A zero length, or squares that overflow to infinity, clear `valid`; the returned
// quaternion is then not a rotation and must not be written.
Quaternionf NormalizedRotation(const kinemo::float4& q, bool& valid)
{
    const float lengthSquared = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    valid = lengthSquared > 0 && lengthSquared < INFINITY; // false for NaN too
    const float scale = valid ? 1.0f / std::sqrt(lengthSquared) : 0.0f;
    return Quaternionf(q.x * scale, q.y * scale, q.z * scale, q.w * scale);
}

// `target.transform` must not be null, as it is dereferenced without a test. `checked` chooses
// between the deferred and the unchecked setters of the transform; the values written are the same
// either way. An unknown attribute writes nothing.
void WriteTransform(const TransformTarget& target, const kinemo::float4& value, bool checked)
{
    Transform& transform = *target.transform;
    switch (target.attribute)
    {
    case kBindTransformPosition:
    {
        const Vector3f position(value.x, value.y, value.z);
        if (checked)
            transform.SetLocalPositionDeferred(position);
        else
            transform.SetLocalPositionUnchecked(position);
        break;
    }
    case kBindTransformRotation:
    {
        bool valid = false;
        const Quaternionf rotation = NormalizedRotation(value, valid);
        if (!valid)
            break; // a degenerate value leaves the rotation as it was
        if (checked)
            transform.SetLocalRotationDeferred(rotation);
        else
            transform.SetLocalRotationUnchecked(rotation);
        break;
    }
    case kBindTransformScale:
    {
        const Vector3f scale(value.x, value.y, value.z);
        if (checked)
            transform.SetLocalScaleDeferred(scale);
        else
            transform.SetLocalScaleUnchecked(scale);
        break;
    }
    default:
        break;
    }
}

// Returns the array of one kind together with its length. Callers test both the pointer and their
// index against `count`, since an unknown attribute gives null and 0.
const kinemo::float4* KindValues(const kinemo::ValueArray& values, uint32_t attribute, uint32_t& count)
{
    switch (attribute)
    {
    case kBindTransformPosition:
        count = values.m_PositionCount;
        return values.m_PositionValues.Get();
    case kBindTransformRotation:
        count = values.m_QuaternionCount;
        return values.m_QuaternionValues.Get();
    case kBindTransformScale:
        count = values.m_ScaleCount;
        return values.m_ScaleValues.Get();
    default:
        count = 0;
        return nullptr;
    }
}

// Releases only the registrations and the set object. DestroyBindingSet has already given the
// value array and its layout back to their allocator, which is not available here.
void FreeBindingSet(BindingSet* set)
{
    Unwatch(*set);
    NORVO_DELETE(set, kMemAnimation);
}
} // namespace BindingSetDetail

namespace
{
// current(i, value) reads binding i's value from the source; false when it has none.
template <class Current> uint32_t ReduceConstants(const AnimationSetBindings& bindings, Current current)
{
    // The result is a count of leading bindings to keep, because the layout can only be cut at its
    // end. With 4 animated bindings and constants at 4, 5 and 6, a difference at 5 alone gives 6:
    // binding 4 stays although it matches, and only 6 is dropped. With no difference the result is
    // 4.
    uint32_t result = bindings.animatedTransformCount;
    uint32_t valueAt = 0;
    for (uint32_t i = bindings.animatedTransformCount; i < bindings.transformBindings.size(); ++i)
    {
        const TransformBinding& binding = bindings.transformBindings[i];
        const uint32_t count = binding.attribute == kBindTransformRotation ? 4 : 3;
        const float* constant = bindings.constantValues.data() + valueAt;
        // Advanced before anything can skip the binding, so the next constant still starts at its
        // own values. A rotation followed by a position uses values 0 to 3 and then 4 to 6.
        valueAt += count;
        // If the constants run out before the bindings do, no comparison can be relied on, so
        // every binding is kept.
        if (valueAt > bindings.constantValues.size())
            return static_cast<uint32_t>(bindings.transformBindings.size());
        kinemo::float4 value;
        // A binding without a value at the source gives no reason to keep it. It still stays if a
        // later constant differs.
        if (!current(i, value))
            continue;
        const float scene[4] = {value.x, value.y, value.z, value.w};
        // The comparison is per component, so a rotation q and its negation, which turn the same
        // way, count as different. That merely keeps a binding that could have been dropped.
        for (uint32_t c = 0; c < count; ++c)
            if (std::fabs(scene[c] - constant[c]) >= kConstantTolerance)
            {
                result = i + 1;
                break;
            }
    }
    return result;
}

// The counterpart of CurrentValue for a pose node, with the same component layout, so both sources
// can feed ReduceConstants and the defaults.
kinemo::float4 PoseValue(const kinemo::xform& x, uint32_t attribute)
{
    switch (attribute)
    {
    case kBindTransformPosition:
        return kinemo::float4(x.t.x, x.t.y, x.t.z, 0);
    case kBindTransformRotation:
        return x.q;
    default:
        return kinemo::float4(x.s.x, x.s.y, x.s.z, 0);
    }
}

// Steps shared by both builds once the kept transform bindings are known: the kept layout and its
// value array, and the controller's own values where curves drive them.
bool CreateValues(BindingSet& set, const AnimationSetBindings& bindings, uint32_t kept,
                  kinemo::memory::Allocator& allocator)
{
    const kinemo::ValueArrayConstant& generic = *bindings.animationSet->m_GenericValues;
    // Dropped bindings shorten the layout from its end, which works because the constant
    // transforms are its last entries. With 10 values, 7 transform bindings and 5 kept, 2 are
    // dropped and 8 values remain.
    const uint32_t dropped = static_cast<uint32_t>(bindings.transformBindings.size()) - kept;
    set.valueConstant = kinemo::CloneValueArrayConstant(generic, generic.m_Count - dropped, allocator);
    // If this second allocation fails, the cloned layout stays in the set, and the caller's
    // DestroyBindingSet releases it.
    set.values = set.valueConstant ? kinemo::CreateValueArray(*set.valueConstant, allocator) : nullptr;
    return set.values != nullptr;
}

// Overwrites float values with the controller's defaults for parameters that curves drive. The map
// leads from a parameter to a float value, and a negative entry means that no curve drives it.
// `m_Index` is the parameter's place among the default floats, not its place in the parameter
// list. Parameters of other types are skipped.
void CopyControllerValues(const BindingSet& set, const kinemo::AnimationSet& animationSet,
                          const kinemo::ControllerConstant& controller)
{
    kinemo::ValueArray& values = *set.values;
    const kinemo::ValueArrayConstant* parameters = controller.m_Values.Get();
    const kinemo::ValueArray* defaults = controller.m_DefaultValues.Get();
    for (uint32_t p = 0; parameters && defaults && p < animationSet.m_ControllerValueCount; ++p)
    {
        const int32_t target = animationSet.m_ControllerValueMap[p];
        const kinemo::ValueConstant& parameter = parameters->m_ValueArray[p];
        if (target >= 0 && static_cast<uint32_t>(target) < values.m_FloatCount &&
            parameter.m_Type == kinemo::kFloatValue && parameter.m_Index < defaults->m_FloatCount)
            values.m_FloatValues[target] = defaults->m_FloatValues[parameter.m_Index];
    }
}

// Target i and value i belong together: float targets fill the float values and object references
// fill the int values. An unbound target leaves its value as CreateValueArray made it.
void ReadFieldValues(BindingSet& set)
{
    kinemo::ValueArray& values = *set.values;
    for (uint32_t i = 0; i < values.m_FloatCount && i < set.floatTargets.size(); ++i)
        if (set.floatTargets[i].kind != kFieldBindingNone)
            values.m_FloatValues[i] = ReadFloat(set.floatTargets[i]);
    for (uint32_t i = 0; i < values.m_IntCount && i < set.pptrTargets.size(); ++i)
        if (set.pptrTargets[i].kind != kFieldBindingNone)
            values.m_IntValues[i] = ReadPPtr(set.pptrTargets[i]);
}
} // namespace

// Compares the constants with the transforms' present local values. `transforms` is indexed like
// the transform bindings; a null or absent entry counts as having no value.
uint32_t ReduceConstantTransforms(const AnimationSetBindings& bindings, const std::vector<Transform*>& transforms)
{
    return ReduceConstants(bindings,
                           [&transforms, &bindings](uint32_t i, kinemo::float4& value)
                           {
                               const Transform* transform = i < transforms.size() ? transforms[i] : nullptr;
                               if (transform)
                                   value = CurrentValue(*transform, bindings.transformBindings[i].attribute);
                               return transform != nullptr;
                           });
}

// Returns null when the animation set or its generic values are absent, or when the values cannot
// be created. The caller owns the result and must pass the same allocator to DestroyBindingSet,
// because the values come from it while the set object itself does not.
BindingSet* BuildBindingSet(const AnimationSetBindings& bindings, Transform& root, const kinemo::AvatarConstant* avatar,
                            const kinemo::ControllerConstant& controller, bool reduceConstants,
                            kinemo::memory::Allocator& allocator)
{
    const kinemo::AnimationSet* animationSet = bindings.animationSet;
    if (!animationSet || !animationSet->m_GenericValues)
        return nullptr;
    const kinemo::Skeleton* skeleton = AvatarSkeleton(avatar);
    std::vector<TransformPathEntry> paths;
    CollectPaths(root, CrcInit(), true, skeleton, nullptr, 0, paths);

    // 1 and 2: the path entry of every transform binding, and how many of them to keep.
    const uint32_t transformCount = static_cast<uint32_t>(bindings.transformBindings.size());
    // These point into `paths`, so nothing may be added to that vector from here on. They are used
    // again for the skeleton table.
    std::vector<const TransformPathEntry*> found(transformCount, nullptr);
    std::vector<Transform*> transforms(transformCount, nullptr);
    for (uint32_t i = 0; i < transformCount; ++i)
    {
        found[i] = FindPath(paths, bindings.transformBindings[i].path);
        transforms[i] = found[i] ? found[i]->transform : nullptr;
    }
    uint32_t kept = reduceConstants ? ReduceConstantTransforms(bindings, transforms) : transformCount;
    BindingSet* set = NORVO_NEW(BindingSet, kMemAnimation);
    // True only if the whole constant tail went, which includes the case of there being no
    // constants. A partial reduction leaves it false.
    set->constantsDropped = reduceConstants && kept == bindings.animatedTransformCount;

    // 3: the transform targets, and the root's own bindings.
    uint32_t kindCounts[3] = {0, 0, 0};
    set->transformTargets.resize(kept);
    for (uint32_t i = 0; i < kept; ++i)
    {
        TransformTarget& target = set->transformTargets[i];
        target.attribute = bindings.transformBindings[i].attribute;
        target.transform = transforms[i];
        const uint32_t slot = KindSlot(target.attribute);
        if (target.transform)
        {
            // Any resolved binding, even a scale, raises the position and rotation flags together;
            // the scale flag needs a scale binding.
            set->transformMask |= kPositionChanged | kRotationChanged;
            if (target.attribute == kBindTransformScale)
                set->transformMask |= kScaleChanged;
            if (target.transform->GetClassID() == ClassID::kRectTransform)
                set->hasRectTransform = true;
            int32_t* rootIndex = RootIndexOf(*set, target.attribute);
            // The index counts within the kind, not over all bindings. With a child's position, a
            // child's rotation and then the root's position, `rootPositionIndex` becomes 1, the
            // place of that value among the positions.
            if (target.transform == &root && rootIndex)
                *rootIndex = static_cast<int32_t>(kindCounts[slot]);
        }
        // Counts unresolved bindings too, as they still occupy a value. For the same reason a null
        // transform is pushed into the list of its kind below.
        ++kindCounts[slot];
        std::vector<Transform*>& kind = slot == 0   ? set->positionTargets
                                        : slot == 1 ? set->rotationTargets
                                                    : set->scaleTargets;
        kind.push_back(target.transform);
    }

    // 4: the fields and references, on the game object of their path.
    set->floatTargets.resize(bindings.floatBindings.size());
    // If the path, or a game object on it, is not found, the target stays as constructed and keeps
    // its index, so later targets still line up with their values.
    for (size_t i = 0; i < bindings.floatBindings.size(); ++i)
        if (const TransformPathEntry* entry = FindPath(paths, bindings.floatBindings[i].path))
            if (Norvo::GameObject* gameObject = entry->transform->GetGameObject())
                BindGenericFloat(bindings.floatBindings[i], *gameObject, set->floatTargets[i]);
    set->pptrTargets.resize(bindings.pptrBindings.size());
    for (size_t i = 0; i < bindings.pptrBindings.size(); ++i)
        if (const TransformPathEntry* entry = FindPath(paths, bindings.pptrBindings[i].path))
            if (Norvo::GameObject* gameObject = entry->transform->GetGameObject())
                BindGenericPPtr(bindings.pptrBindings[i], *gameObject, set->pptrTargets[i]);

    // 5: the kept layout (the dropped constants are the last values), its value array, the layer flags.
    if (!CreateValues(*set, bindings, kept, allocator))
    {
        DestroyBindingSet(set, allocator);
        return nullptr;
    }
    set->layerRootMotion = LayerRootMotionFlags(controller, avatar);

    // 6: which values drive each skeleton node.
    if (skeleton)
    {
        // Each node has three slots, in KindSlot order, and -1 marks a component that no value
        // drives. The rotation of node 2 is at 3 * 2 + 1 = 7.
        set->skeletonTQSMap.assign(3 * static_cast<size_t>(skeleton->m_Count), -1);
        uint32_t counters[3] = {0, 0, 0};
        for (uint32_t i = 0; i < kept; ++i)
        {
            const uint32_t slot = KindSlot(bindings.transformBindings[i].attribute);
            const int32_t node = found[i] ? found[i]->index : -1;
            if (node >= 0 && static_cast<uint32_t>(node) < skeleton->m_Count)
                set->skeletonTQSMap[3 * static_cast<size_t>(node) + slot] = static_cast<int32_t>(counters[slot]);
            // Advances even when the binding has no node, to stay in step with the value arrays.
            ++counters[slot];
        }
    }

    // 7: watch every target.
    for (const TransformTarget& target : set->transformTargets)
        Watch(*set, target.transform);
    for (const GenericBindingTarget& target : set->floatTargets)
        Watch(*set, target.targetObject);
    for (const GenericBindingTarget& target : set->pptrTargets)
        Watch(*set, target.targetObject);

    // 8: the scene's values are the defaults; then the controller's own values where curves drive them.
    kinemo::ValueArray& values = *set->values;
    uint32_t counters[3] = {0, 0, 0};
    for (const TransformTarget& target : set->transformTargets)
    {
        uint32_t count = 0;
        // KindValues only offers a const view. The array written through it belongs to this set,
        // so removing the const is legitimate.
        kinemo::float4* kind = const_cast<kinemo::float4*>(KindValues(values, target.attribute, count));
        const uint32_t at = counters[KindSlot(target.attribute)]++;
        if (target.transform && kind && at < count)
            kind[at] = CurrentValue(*target.transform, target.attribute);
    }
    // The fields are read first and the controller's defaults second; the reverse order would let
    // the scene overwrite the values that curves drive.
    ReadFieldValues(*set);
    CopyControllerValues(*set, *animationSet, controller);
    return set;
}

// Takes transform values from the avatar's pose rather than from the scene, and leaves the
// transform target lists, the change mask and the root indices unfilled. Fields and references are
// still bound to the components found under `root`. Besides the other build's null cases, it
// returns null when the avatar has no skeleton.
BindingSet* BuildBindingSetFromAvatar(const AnimationSetBindings& bindings, Transform& root,
                                      const kinemo::AvatarConstant& avatar,
                                      const kinemo::ControllerConstant& controller, bool reduceConstants,
                                      kinemo::memory::Allocator& allocator)
{
    const kinemo::AnimationSet* animationSet = bindings.animationSet;
    const kinemo::Skeleton* skeleton = AvatarSkeleton(&avatar);
    if (!animationSet || !animationSet->m_GenericValues || !skeleton)
        return nullptr;
    // The fallback may itself be null. `nodeOf` then answers -1 for every path, so no constant is
    // found to differ and no node or default is filled in.
    const kinemo::SkeletonPose* pose =
        !avatar.m_DefaultPose.IsNull() ? avatar.m_DefaultPose.Get() : avatar.m_AvatarSkeletonPose.Get();
    std::vector<TransformPathEntry> paths;
    CollectPaths(root, CrcInit(), true, skeleton, avatar.m_SkeletonNameIDArray.Get(), avatar.m_SkeletonNameIDCount,
                 paths);
    // A node is returned only if the pose also has an entry for it, so callers may index
    // `pose->m_X` once they have seen a result of 0 or more.
    auto nodeOf = [skeleton, pose](uint32_t path)
    {
        const int32_t node = kinemo::SkeletonFindNode(*skeleton, path);
        return pose && node >= 0 && static_cast<uint32_t>(node) < pose->m_Count ? node : -1;
    };
    const uint32_t transformCount = static_cast<uint32_t>(bindings.transformBindings.size());
    const uint32_t kept = reduceConstants
                              ? ReduceConstants(bindings,
                                                [&](uint32_t i, kinemo::float4& value)
                                                {
                                                    const TransformBinding& binding = bindings.transformBindings[i];
                                                    const int32_t node = nodeOf(binding.path);
                                                    if (node >= 0)
                                                        value = PoseValue(pose->m_X[node], binding.attribute);
                                                    return node >= 0;
                                                })
                              : transformCount;
    BindingSet* set = NORVO_NEW(BindingSet, kMemAnimation);
    set->constantsDropped = reduceConstants && kept == bindings.animatedTransformCount;

    // Fields and references: the node of the path, then the transform standing for that node.
    auto entryOf = [&](uint32_t path) -> const TransformPathEntry*
    {
        if (path == 0)
            return &paths.front(); // the root itself, whatever its name
        // A path is not compared with the transforms' own hashes here. It is turned into a
        // skeleton node, and the transform with that index is taken, so the name table given to
        // CollectPaths must number its entries as the skeleton does.
        const int32_t node = kinemo::SkeletonFindNode(*skeleton, path);
        for (const TransformPathEntry& entry : paths)
            if (node >= 0 && entry.index == node)
                return &entry;
        return nullptr;
    };
    set->floatTargets.resize(bindings.floatBindings.size());
    for (size_t i = 0; i < bindings.floatBindings.size(); ++i)
        if (const TransformPathEntry* entry = entryOf(bindings.floatBindings[i].path))
            if (Norvo::GameObject* gameObject = entry->transform->GetGameObject())
                BindGenericFloat(bindings.floatBindings[i], *gameObject, set->floatTargets[i]);
    set->pptrTargets.resize(bindings.pptrBindings.size());
    for (size_t i = 0; i < bindings.pptrBindings.size(); ++i)
        if (const TransformPathEntry* entry = entryOf(bindings.pptrBindings[i].path))
            if (Norvo::GameObject* gameObject = entry->transform->GetGameObject())
                BindGenericPPtr(bindings.pptrBindings[i], *gameObject, set->pptrTargets[i]);
    if (!CreateValues(*set, bindings, kept, allocator))
    {
        DestroyBindingSet(set, allocator);
        return nullptr;
    }
    set->layerRootMotion = LayerRootMotionFlags(controller, &avatar);

    // The skeleton table by each binding's own node, and the default pose as the defaults.
    set->skeletonTQSMap.assign(3 * static_cast<size_t>(skeleton->m_Count), -1);
    kinemo::ValueArray& values = *set->values;
    uint32_t counters[3] = {0, 0, 0};
    for (uint32_t i = 0; i < kept; ++i)
    {
        const TransformBinding& binding = bindings.transformBindings[i];
        const uint32_t slot = KindSlot(binding.attribute);
        // Taken before the node test, so a binding that matches no node still uses up its place
        // among the values of its kind.
        const uint32_t at = counters[slot]++;
        const int32_t node = nodeOf(binding.path);
        if (node < 0)
            continue;
        set->skeletonTQSMap[3 * static_cast<size_t>(node) + slot] = static_cast<int32_t>(at);
        uint32_t count = 0;
        kinemo::float4* kind = const_cast<kinemo::float4*>(KindValues(values, binding.attribute, count));
        if (kind && at < count)
            kind[at] = PoseValue(pose->m_X[node], binding.attribute);
    }
    // This build has no transform targets, so only the owners of the bound fields and references
    // need watching.
    for (const GenericBindingTarget& target : set->floatTargets)
        Watch(*set, target.targetObject);
    for (const GenericBindingTarget& target : set->pptrTargets)
        Watch(*set, target.targetObject);
    ReadFieldValues(*set);
    CopyControllerValues(*set, *animationSet, controller);
    return set;
}

// Accepts null and a set whose build stopped half way. The values go at once, but during a write
// the set object has to outlive this call, so it is only marked. The pointers are cleared so that
// a set kept alive this way no longer refers to freed values.
void DestroyBindingSet(BindingSet* set, kinemo::memory::Allocator& allocator)
{
    if (!set)
        return;
    kinemo::DestroyValueArray(set->values, allocator);
    kinemo::DestroyValueArrayConstant(set->valueConstant, allocator);
    set->values = nullptr;
    set->valueConstant = nullptr;
    if (set->writing)
        set->destroyPending = true; // the write under way frees it
    else
        FreeBindingSet(set);
}

// Gives one flag per layer, telling whether the layer's mask lets the root motion bone through. A
// layer that is null keeps 0.
std::vector<uint8_t> LayerRootMotionFlags(const kinemo::ControllerConstant& controller,
                                          const kinemo::AvatarConstant* avatar)
{
    const kinemo::Skeleton* skeleton = AvatarSkeleton(avatar);
    const int32_t bone = avatar ? avatar->m_RootMotionBoneIndex : -1;
    // Without a usable skeleton or bone index the hash is 0, the value CollectPaths gives the
    // root, so the mask's entry for the root decides instead.
    const uint32_t boneHash =
        skeleton && bone >= 0 && static_cast<uint32_t>(bone) < skeleton->m_Count ? skeleton->m_ID[bone] : 0;
    std::vector<uint8_t> flags(controller.m_LayerCount, 0);
    for (uint32_t l = 0; l < controller.m_LayerCount; ++l)
    {
        const kinemo::LayerConstant* layer = controller.m_LayerArray[l].Get();
        if (!layer)
            continue;
        const kinemo::SkeletonMask* mask = layer->m_SkeletonMask.IsNull() ? nullptr : layer->m_SkeletonMask.Get();
        // An empty mask, which every stored layer has when none was set, lets every transform through.
        if (!mask || mask->m_Count == 0)
        {
            flags[l] = 1;
            continue;
        }
        // The first entry for the bone settles the flag: a weight of 0.5 gives 1 and a weight of 0
        // gives 0. A mask that has entries but none for the bone leaves the layer at 0.
        for (uint32_t e = 0; e < mask->m_Count; ++e)
            if (mask->m_Data[e].m_PathHash == boneHash)
            {
                flags[l] = mask->m_Data[e].m_Weight > 0 ? 1 : 0;
                break;
            }
    }
    return flags;
}
