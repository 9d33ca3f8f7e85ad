/*
 * Copies evaluated animation values into the scene by matching index: value i of a kind goes to
 * target i of that kind's list. Float and reference values share one loop, which must survive
 * callbacks that destroy the set while it writes, so it works on copies and puts off the freeing.
 * Transform values take a raw path or, with a RectTransform bound, a change-checked one. The
 * caller follows these transform writes with one of the notify functions, which flush the pending
 * changes from the root down.
 */
#include "Runtime/Animation/Generic/BindingSet.h"

#include <algorithm>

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
// Writes run the targets' after-load hooks and switch game objects on and off, whose callbacks may
// destroy this very set: it then only forgets its values, and is freed once the write stops. Destroyed
// targets are cleared all along, since the set keeps watching them.
template <class T, class Write>
void WriteTargets(BindingSet& set, std::vector<GenericBindingTarget>& targets, const T* values, uint32_t count,
                  Write write)
{
    if (count == 0)
        return;
    // The values' owner may go too: write from a copy (on the stack for the usual few fields).
    T small[32];
    std::vector<T> large;
    const T* copy = small;
    if (count > 32)
    {
        large.assign(values, values + count);
        copy = large.data();
    }
    else
        std::copy(values, values + count, small);
    ++set.writing;
    // Cleared with the set's other records when it is destroyed meanwhile.
    auto live = [&set](Object* object)
    { return !set.destroyPending && std::find(set.watched.begin(), set.watched.end(), object) != set.watched.end(); };
    // The object whose run of writes is open. With changed targets A, A, B, A is notified once,
    // right after the first write to B, and B after the loop. Targets ordered A, B, A would notify
    // A twice.
    Object* lastChanged = nullptr;
    for (uint32_t i = 0; i < count && !set.destroyPending; ++i)
    {
        // Taken by value because a callback during the write can clear the record in the list,
        // while the object pointer is still compared afterwards. Before a notification that
        // pointer has to be found in the watched list again.
        const GenericBindingTarget target = targets[i];
        if (target.kind == kFieldBindingNone)
            continue;
        if (write(target, copy[i]) && target.targetObject != lastChanged)
        {
            if (lastChanged && live(lastChanged))
                NotifyTargetObject(*lastChanged);
            lastChanged = target.targetObject;
        }
    }
    if (lastChanged && live(lastChanged))
        NotifyTargetObject(*lastChanged);
    // Writes can nest through callbacks, so only the outermost one, which brings the count back to
    // 0, may free the set. Nothing may touch the set after this.
    if (--set.writing == 0 && set.destroyPending)
        FreeBindingSet(&set);
}

// Or a child reference not yet resolved.
bool HasListenerOrNewParent(const Transform& transform)
{
    // A pending parent or sibling-order change counts like a listener, so the caller leaves such a
    // hierarchy to the ordinary notification. One hit anywhere below ends the search.
    if (transform.WantsTransformChanged() ||
        (transform.GetPendingChangeMask() & (kParentChanged | kSiblingOrderChanged)))
        return true;
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
    {
        if (!transform.IsChildResolved(i)) // resolving may load: main thread only
            return true;
        if (const Transform* child = transform.GetChild(i))
            if (HasListenerOrNewParent(*child))
                return true;
    }
    return false;
}
} // namespace

void WriteFloatValues(BindingSet& set, const kinemo::ValueArray& values)
{
    // The shorter of the two lengths wins: 5 values for 3 targets write 3, and 2 values for 3
    // targets leave the last target alone.
    const uint32_t count = std::min<uint32_t>(values.m_FloatCount, static_cast<uint32_t>(set.floatTargets.size()));
    WriteTargets(set, set.floatTargets, values.m_FloatValues.Get(), count,
                 [](const GenericBindingTarget& target, float value) { return WriteFloat(target, value); });
}

void WritePPtrValues(BindingSet& set, const kinemo::ValueArray& values)
{
    const uint32_t count = std::min<uint32_t>(values.m_IntCount, static_cast<uint32_t>(set.pptrTargets.size()));
    WriteTargets(set, set.pptrTargets, values.m_IntValues.Get(), count,
                 [](const GenericBindingTarget& target, int32_t id) { return WritePPtr(target, id); });
}

void WriteTransformValues(const BindingSet& set, const kinemo::ValueArray& values, const Transform* skip)
{
    // Kind by kind over flat lists: this runs for every animator every frame.
    const kinemo::float4* positions = values.m_PositionValues.Get();
    const kinemo::float4* rotations = values.m_QuaternionValues.Get();
    const kinemo::float4* scales = values.m_ScaleValues.Get();
    const uint32_t positionCount = std::min<uint32_t>(values.m_PositionCount, uint32_t(set.positionTargets.size()));
    const uint32_t rotationCount = std::min<uint32_t>(values.m_QuaternionCount, uint32_t(set.rotationTargets.size()));
    const uint32_t scaleCount = std::min<uint32_t>(values.m_ScaleCount, uint32_t(set.scaleTargets.size()));
    // One RectTransform sends the whole set through the checked path, plain transforms included.
    if (set.hasRectTransform)
    {
        TransformTarget target;
        for (uint32_t i = 0; i < positionCount; ++i)
            if ((target.transform = set.positionTargets[i]) && target.transform != skip)
            {
                target.attribute = kBindTransformPosition;
                WriteTransform(target, positions[i], true);
            }
        for (uint32_t i = 0; i < rotationCount; ++i)
            if ((target.transform = set.rotationTargets[i]) && target.transform != skip)
            {
                target.attribute = kBindTransformRotation;
                WriteTransform(target, rotations[i], true);
            }
        for (uint32_t i = 0; i < scaleCount; ++i)
            if ((target.transform = set.scaleTargets[i]) && target.transform != skip)
            {
                target.attribute = kBindTransformScale;
                WriteTransform(target, scales[i], true);
            }
        return;
    }
    for (uint32_t i = 0; i < positionCount; ++i)
    {
        Transform* transform = set.positionTargets[i];
        const kinemo::float4& p = positions[i];
        if (transform && transform != skip)
            transform->SetLocalPositionUnchecked(Vector3f(p.x, p.y, p.z));
    }
    for (uint32_t i = 0; i < rotationCount; ++i)
    {
        Transform* transform = set.rotationTargets[i];
        bool valid = false;
        // A rotation that cannot be normalised leaves the transform's current rotation in place
        // instead of writing the zero result.
        const Quaternionf rotation = NormalizedRotation(rotations[i], valid);
        if (transform && transform != skip && valid)
            transform->SetLocalRotationUnchecked(rotation);
    }
    for (uint32_t i = 0; i < scaleCount; ++i)
    {
        Transform* transform = set.scaleTargets[i];
        const kinemo::float4& s = scales[i];
        if (transform && transform != skip)
            transform->SetLocalScaleUnchecked(Vector3f(s.x, s.y, s.z));
    }
}

void WriteRootTransformValues(const BindingSet& set, const kinemo::ValueArray& values, Transform& root)
{
    const bool checked = set.hasRectTransform;
    const int32_t indexes[3] = {set.rootPositionIndex, set.rootRotationIndex, set.rootScaleIndex};
    const uint32_t attributes[3] = {kBindTransformPosition, kBindTransformRotation, kBindTransformScale};
    for (int slot = 0; slot < 3; ++slot)
    {
        uint32_t count = 0;
        const kinemo::float4* array = KindValues(values, attributes[slot], count);
        // An index of -1 means the root has no binding of this kind. With a count of 2, an index
        // of 2 is skipped too, so a shorter value array is not read past its end.
        if (indexes[slot] < 0 || static_cast<uint32_t>(indexes[slot]) >= count)
            continue;
        TransformTarget target;
        target.attribute = attributes[slot];
        target.transform = &root;
        WriteTransform(target, array[indexes[slot]], checked);
    }
    // Runs even when no slot was written, so changes already pending on the root go out as well.
    root.FlushDeferredChanges();
}

// True means nothing is left to send, which covers a null set and one that cannot change
// transforms. After false the changes are still pending, and NotifyTransforms has to send them.
bool NotifyTransformsQuietly(Transform& root, const BindingSet* set)
{
    if (!set || !set->transformMask)
        return true;
    if (HasListenerOrNewParent(root))
        return false;
    root.FlushDeferredChanges();
    return true;
}

void NotifyTransforms(Transform& root, const BindingSet* set, const SkeletonTransforms* skeleton)
{
    // A mask on either side is enough to need the flush; it is skipped when neither writer can
    // have changed a transform.
    if ((set && set->transformMask) || (skeleton && skeleton->transformMask))
        root.FlushDeferredChanges();
}
