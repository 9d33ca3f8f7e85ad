// The native side of NorvoEngine.Transform: local and world position, rotation and scale, the matrices,
// space conversions, rotation about axes, the parent, children and siblings. Value types arrive and
// leave through pointers in their managed layouts; local getters read the fields without matrix work.
#include <cmath>

#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Foundation/Math/Matrix3x3f.h"
#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/Foundation/Math/QuaternionConversions.h"
#include "Runtime/Foundation/Math/Quaternionf.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Objects/Transform/TransformChangeWatch.h"

namespace
{
// Below this length a look direction or a local axis has no direction.
const float kMinimumDirectionLength = 0.00001f;

Transform* SelfTransform(ScriptingObject* self)
{
    return ScriptingObjectToObjectOrThrow<Transform>(self);
}

void Transform_INTERNAL_get_position(ScriptingObject* self, Vector3f* value)
{
    if (Transform* transform = SelfTransform(self))
        *value = transform->GetPosition();
}

void Transform_INTERNAL_set_position(ScriptingObject* self, const Vector3f* value)
{
    if (Transform* transform = SelfTransform(self))
        transform->SetPosition(*value);
}

void Transform_INTERNAL_get_localPosition(ScriptingObject* self, Vector3f* value)
{
    if (Transform* transform = SelfTransform(self))
        *value = transform->GetLocalPosition();
}

void Transform_INTERNAL_set_localPosition(ScriptingObject* self, const Vector3f* value)
{
    if (Transform* transform = SelfTransform(self))
        transform->SetLocalPosition(*value);
}

void Transform_INTERNAL_get_localEulerAngles(ScriptingObject* self, Vector3f* value)
{
    if (Transform* transform = SelfTransform(self))
        *value = transform->GetLocalEulerAngles();
}

void Transform_INTERNAL_set_localEulerAngles(ScriptingObject* self, const Vector3f* value)
{
    if (Transform* transform = SelfTransform(self))
        transform->SetLocalEulerAngles(*value);
}

void Transform_INTERNAL_get_rotation(ScriptingObject* self, Quaternionf* value)
{
    if (Transform* transform = SelfTransform(self))
        *value = transform->GetRotation();
}

void Transform_INTERNAL_set_rotation(ScriptingObject* self, const Quaternionf* value)
{
    if (Transform* transform = SelfTransform(self))
        transform->SetRotation(*value);
}

void Transform_INTERNAL_get_localRotation(ScriptingObject* self, Quaternionf* value)
{
    if (Transform* transform = SelfTransform(self))
        *value = transform->GetLocalRotation();
}

void Transform_INTERNAL_set_localRotation(ScriptingObject* self, const Quaternionf* value)
{
    if (Transform* transform = SelfTransform(self))
        transform->SetLocalRotation(*value);
}

void Transform_INTERNAL_get_localScale(ScriptingObject* self, Vector3f* value)
{
    if (Transform* transform = SelfTransform(self))
        *value = transform->GetLocalScale();
}

void Transform_INTERNAL_set_localScale(ScriptingObject* self, const Vector3f* value)
{
    if (Transform* transform = SelfTransform(self))
        transform->SetLocalScale(*value);
}

ScriptingObject* Transform_get_parentInternal(ScriptingObject* self)
{
    Transform* transform = SelfTransform(self);
    return transform ? Scripting::GetOrCreateManagedWrapper(transform->GetParent()) : nullptr;
}

// A gone parent counts as none.
void Transform_set_parentInternal(ScriptingObject* self, ScriptingObject* parent)
{
    if (Transform* transform = SelfTransform(self))
        transform->SetParent(ScriptingObjectToObject<Transform>(parent), kWorldPositionStays);
}

void Transform_SetParent(ScriptingObject* self, ScriptingObject* parent, int worldPositionStays)
{
    if (Transform* transform = SelfTransform(self))
        transform->SetParent(ScriptingObjectToObject<Transform>(parent),
                             worldPositionStays ? kWorldPositionStays : kLocalPositionStays);
}

void Transform_INTERNAL_get_worldToLocalMatrix(ScriptingObject* self, Matrix4x4f* value)
{
    if (Transform* transform = SelfTransform(self))
        *value = transform->GetWorldToLocalMatrix();
}

void Transform_INTERNAL_get_localToWorldMatrix(ScriptingObject* self, Matrix4x4f* value)
{
    if (Transform* transform = SelfTransform(self))
        *value = transform->GetLocalToWorldMatrix();
}

// Radians, about a world axis through the position.
void Transform_INTERNAL_CALL_RotateAround(ScriptingObject* self, const Vector3f* axis, float angle)
{
    if (Transform* transform = SelfTransform(self))
        transform->RotateAround(*axis, angle);
}

void Transform_INTERNAL_CALL_LookAt(ScriptingObject* self, const Vector3f* target, const Vector3f* up)
{
    Transform* transform = SelfTransform(self);
    if (!transform)
        return;
    const Vector3f forward = *target - transform->GetPosition();
    Quaternionf rotation;
    if (LookRotationToQuaternion(forward, *up, rotation))
    {
        transform->SetRotation(rotation);
        return;
    }
    const float length = Magnitude(forward);
    if (!(length > kMinimumDirectionLength))
        return;
    Matrix3x3f turn;
    turn.SetFromToRotation(Vector3f(0.0f, 0.0f, 1.0f), forward / length);
    MatrixToQuaternion(turn, rotation);
    transform->SetRotation(rotation);
}

template <Vector3f (Transform::*Convert)(const Vector3f&) const>
void Transform_Convert(ScriptingObject* self, const Vector3f* value, Vector3f* result)
{
    if (Transform* transform = SelfTransform(self))
        *result = (transform->*Convert)(*value);
}

ScriptingObject* Transform_get_root(ScriptingObject* self)
{
    Transform* transform = SelfTransform(self);
    return transform ? Scripting::GetOrCreateManagedWrapper(transform->GetRoot()) : nullptr;
}

int Transform_get_childCount(ScriptingObject* self)
{
    Transform* transform = SelfTransform(self);
    return transform ? transform->GetChildrenCount() : 0;
}

void Transform_DetachChildren(ScriptingObject* self)
{
    Transform* transform = SelfTransform(self);
    // Each step takes a child away; a child refused by SetParent would stay, so the loop is bounded.
    for (int remaining = transform ? transform->GetChildrenCount() : 0; remaining > 0; --remaining)
    {
        if (transform->GetChildrenCount() == 0)
            break;
        if (Transform* child = transform->GetChild(0))
            child->SetParent(nullptr, kWorldPositionStays);
    }
}

void Transform_SetAsFirstSibling(ScriptingObject* self)
{
    if (Transform* transform = SelfTransform(self))
        transform->SetAsFirstSibling();
}

void Transform_SetAsLastSibling(ScriptingObject* self)
{
    if (Transform* transform = SelfTransform(self))
        transform->SetAsLastSibling();
}

void Transform_SetSiblingIndex(ScriptingObject* self, int index)
{
    if (Transform* transform = SelfTransform(self))
        transform->SetSiblingIndex(index);
}

int Transform_GetSiblingIndex(ScriptingObject* self)
{
    Transform* transform = SelfTransform(self);
    return transform ? transform->GetSiblingIndex() : 0;
}

ScriptingObject* Transform_Find(ScriptingObject* self, ScriptingString* name)
{
    Transform* transform = SelfTransform(self);
    return transform ? Scripting::GetOrCreateManagedWrapper(transform->FindChildByPath(MonoStringToCpp(name).c_str()))
                     : nullptr;
}

void Transform_INTERNAL_get_lossyScale(ScriptingObject* self, Vector3f* value)
{
    if (Transform* transform = SelfTransform(self))
        *value = transform->GetLossyScale();
}

int Transform_IsChildOf(ScriptingObject* self, ScriptingObject* parent)
{
    Transform* transform = SelfTransform(self);
    if (!transform)
        return 0;
    Transform* other = ScriptingObjectToObjectOrThrow<Transform>(parent);
    return other && transform->IsChildOf(*other) ? 1 : 0;
}

int Transform_get_hasChanged(ScriptingObject* self)
{
    Transform* transform = SelfTransform(self);
    return transform && transform->GetHasChanged() ? 1 : 0;
}

void Transform_set_hasChanged(ScriptingObject* self, int value)
{
    if (Transform* transform = SelfTransform(self))
        transform->SetHasChanged(value != 0);
}

int Transform_INTERNAL_WatchChanges(ScriptingObject* self)
{
    Transform* transform = SelfTransform(self);
    return transform ? WatchTransformChanges(*transform) : -1;
}

void Transform_INTERNAL_UnwatchChanges(int id)
{
    UnwatchTransformChanges(id);
}

// A null array takes nothing.
int Transform_INTERNAL_TakeWatchedChanges(ScriptingArray* ids)
{
    if (!ids)
        return 0;
    const size_t length = Scripting::GetArrayLength(ids);
    if (length == 0)
        return 0;
    return TakeTransformChanges(static_cast<int*>(Scripting::GetArrayElementPtr(ids, 0, sizeof(int))),
                                static_cast<int>(length));
}

// Radians, about a local axis; an axis without length does nothing.
void Transform_INTERNAL_CALL_RotateAroundLocal(ScriptingObject* self, const Vector3f* axis, float angle)
{
    Transform* transform = SelfTransform(self);
    if (transform && SqrMagnitude(*axis) > kMinimumDirectionLength)
        transform->RotateAroundLocal(Normalize(*axis), angle);
}

ScriptingObject* Transform_GetChild(ScriptingObject* self, int index)
{
    Transform* transform = SelfTransform(self);
    if (!transform)
        return nullptr;
    if (index < 0 || index >= transform->GetChildrenCount())
    {
        Scripting::RaiseNorvoException("Transform child out of bounds");
        return nullptr;
    }
    return Scripting::GetOrCreateManagedWrapper(transform->GetChild(index));
}

const InternalCall kTransformCalls[] = {
    {"NorvoEngine.Transform::INTERNAL_get_position", NORVO_BINDING(Transform_INTERNAL_get_position)},
    {"NorvoEngine.Transform::INTERNAL_set_position", NORVO_BINDING(Transform_INTERNAL_set_position)},
    {"NorvoEngine.Transform::INTERNAL_get_localPosition", NORVO_BINDING(Transform_INTERNAL_get_localPosition)},
    {"NorvoEngine.Transform::INTERNAL_set_localPosition", NORVO_BINDING(Transform_INTERNAL_set_localPosition)},
    {"NorvoEngine.Transform::INTERNAL_get_localEulerAngles", NORVO_BINDING(Transform_INTERNAL_get_localEulerAngles)},
    {"NorvoEngine.Transform::INTERNAL_set_localEulerAngles", NORVO_BINDING(Transform_INTERNAL_set_localEulerAngles)},
    {"NorvoEngine.Transform::INTERNAL_get_rotation", NORVO_BINDING(Transform_INTERNAL_get_rotation)},
    {"NorvoEngine.Transform::INTERNAL_set_rotation", NORVO_BINDING(Transform_INTERNAL_set_rotation)},
    {"NorvoEngine.Transform::INTERNAL_get_localRotation", NORVO_BINDING(Transform_INTERNAL_get_localRotation)},
    {"NorvoEngine.Transform::INTERNAL_set_localRotation", NORVO_BINDING(Transform_INTERNAL_set_localRotation)},
    {"NorvoEngine.Transform::INTERNAL_get_localScale", NORVO_BINDING(Transform_INTERNAL_get_localScale)},
    {"NorvoEngine.Transform::INTERNAL_set_localScale", NORVO_BINDING(Transform_INTERNAL_set_localScale)},
    {"NorvoEngine.Transform::get_parentInternal", NORVO_BINDING(Transform_get_parentInternal)},
    {"NorvoEngine.Transform::set_parentInternal", NORVO_BINDING(Transform_set_parentInternal)},
    {"NorvoEngine.Transform::SetParent", NORVO_BINDING(Transform_SetParent)},
    {"NorvoEngine.Transform::INTERNAL_get_worldToLocalMatrix",
     NORVO_BINDING(Transform_INTERNAL_get_worldToLocalMatrix)},
    {"NorvoEngine.Transform::INTERNAL_get_localToWorldMatrix",
     NORVO_BINDING(Transform_INTERNAL_get_localToWorldMatrix)},
    {"NorvoEngine.Transform::INTERNAL_CALL_RotateAroundInternal", NORVO_BINDING(Transform_INTERNAL_CALL_RotateAround)},
    {"NorvoEngine.Transform::INTERNAL_CALL_LookAt", NORVO_BINDING(Transform_INTERNAL_CALL_LookAt)},
    {"NorvoEngine.Transform::INTERNAL_CALL_TransformDirection",
     NORVO_BINDING(Transform_Convert<&Transform::TransformDirection>)},
    {"NorvoEngine.Transform::INTERNAL_CALL_InverseTransformDirection",
     NORVO_BINDING(Transform_Convert<&Transform::InverseTransformDirection>)},
    {"NorvoEngine.Transform::INTERNAL_CALL_TransformVector",
     NORVO_BINDING(Transform_Convert<&Transform::TransformVector>)},
    {"NorvoEngine.Transform::INTERNAL_CALL_InverseTransformVector",
     NORVO_BINDING(Transform_Convert<&Transform::InverseTransformVector>)},
    {"NorvoEngine.Transform::INTERNAL_CALL_TransformPoint",
     NORVO_BINDING(Transform_Convert<&Transform::TransformPoint>)},
    {"NorvoEngine.Transform::INTERNAL_CALL_InverseTransformPoint",
     NORVO_BINDING(Transform_Convert<&Transform::InverseTransformPoint>)},
    {"NorvoEngine.Transform::get_root", NORVO_BINDING(Transform_get_root)},
    {"NorvoEngine.Transform::get_childCount", NORVO_BINDING(Transform_get_childCount)},
    {"NorvoEngine.Transform::DetachChildren", NORVO_BINDING(Transform_DetachChildren)},
    {"NorvoEngine.Transform::SetAsFirstSibling", NORVO_BINDING(Transform_SetAsFirstSibling)},
    {"NorvoEngine.Transform::SetAsLastSibling", NORVO_BINDING(Transform_SetAsLastSibling)},
    {"NorvoEngine.Transform::SetSiblingIndex", NORVO_BINDING(Transform_SetSiblingIndex)},
    {"NorvoEngine.Transform::GetSiblingIndex", NORVO_BINDING(Transform_GetSiblingIndex)},
    {"NorvoEngine.Transform::Find", NORVO_BINDING(Transform_Find)},
    {"NorvoEngine.Transform::INTERNAL_get_lossyScale", NORVO_BINDING(Transform_INTERNAL_get_lossyScale)},
    {"NorvoEngine.Transform::IsChildOf", NORVO_BINDING(Transform_IsChildOf)},
    {"NorvoEngine.Transform::get_hasChanged", NORVO_BINDING(Transform_get_hasChanged)},
    {"NorvoEngine.Transform::set_hasChanged", NORVO_BINDING(Transform_set_hasChanged)},
    {"NorvoEngine.Transform::INTERNAL_WatchChanges", NORVO_BINDING(Transform_INTERNAL_WatchChanges)},
    {"NorvoEngine.Transform::INTERNAL_UnwatchChanges", NORVO_BINDING(Transform_INTERNAL_UnwatchChanges)},
    {"NorvoEngine.Transform::INTERNAL_TakeWatchedChanges", NORVO_BINDING(Transform_INTERNAL_TakeWatchedChanges)},
    {"NorvoEngine.Transform::INTERNAL_CALL_RotateAround", NORVO_BINDING(Transform_INTERNAL_CALL_RotateAround)},
    {"NorvoEngine.Transform::INTERNAL_CALL_RotateAroundLocal",
     NORVO_BINDING(Transform_INTERNAL_CALL_RotateAroundLocal)},
    {"NorvoEngine.Transform::GetChild", NORVO_BINDING(Transform_GetChild)},
    {"NorvoEngine.Transform::GetChildCount", NORVO_BINDING(Transform_get_childCount)},
};
} // namespace

void RegisterTransformBindings()
{
    RegisterInternalCalls(kTransformCalls);
}
