// An object's place in the scene hierarchy: local and world position, rotation and scale, the parent
// and children, and conversions between local and world space. Main thread only.
using System;
using System.Collections;
using System.Runtime.CompilerServices;

// The tween library's update pass writes the local positions it moves through SetLocalPositionFrom.
[assembly: InternalsVisibleTo("Lerpwork")]

namespace NorvoEngine
{
    public class Transform : Component, IEnumerable
    {
        protected Transform() { }

        // World space.
        public Vector3 position
        {
            [MethodImpl(MethodImplOptions.AggressiveInlining)]
            get
            {
                Vector3 value;
                INTERNAL_get_position(this, out value);
                return value;
            }
            [MethodImpl(MethodImplOptions.AggressiveInlining)]
            set { INTERNAL_set_position(this, ref value); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_get_position(Transform self, out Vector3 value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_set_position(Transform self, ref Vector3 value);

        public Vector3 localPosition
        {
            [MethodImpl(MethodImplOptions.AggressiveInlining)]
            get
            {
                Vector3 value;
                INTERNAL_get_localPosition(this, out value);
                return value;
            }
            [MethodImpl(MethodImplOptions.AggressiveInlining)]
            set { INTERNAL_set_localPosition(this, ref value); }
        }

        // The localPosition setter's write of a value the caller holds, handed over where it lies: the
        // runtime's inlined setter first copies its argument. For callers that set many positions a frame.
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        internal static void SetLocalPositionFrom(Transform self, ref Vector3 value)
        {
            INTERNAL_set_localPosition(self, ref value);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_get_localPosition(Transform self, out Vector3 value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_set_localPosition(Transform self, ref Vector3 value);

        // Degrees, from the world rotation; reading back a set value can give an equivalent triple.
        public Vector3 eulerAngles
        {
            get { return rotation.eulerAngles; }
            set { rotation = Quaternion.Euler(value.x, value.y, value.z); }
        }

        // Degrees.
        public Vector3 localEulerAngles
        {
            [MethodImpl(MethodImplOptions.AggressiveInlining)]
            get
            {
                Vector3 value;
                INTERNAL_get_localEulerAngles(this, out value);
                return value;
            }
            [MethodImpl(MethodImplOptions.AggressiveInlining)]
            set { INTERNAL_set_localEulerAngles(this, ref value); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_get_localEulerAngles(Transform self, out Vector3 value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_set_localEulerAngles(Transform self, ref Vector3 value);

        public Vector3 right
        {
            get { return rotation * Vector3.right; }
            set { rotation = Quaternion.FromToRotation(Vector3.right, value); }
        }

        public Vector3 up
        {
            get { return rotation * Vector3.up; }
            set { rotation = Quaternion.FromToRotation(Vector3.up, value); }
        }

        public Vector3 forward
        {
            get { return rotation * Vector3.forward; }
            set { rotation = Quaternion.LookRotation(value); }
        }

        // World space.
        public Quaternion rotation
        {
            [MethodImpl(MethodImplOptions.AggressiveInlining)]
            get
            {
                Quaternion value;
                INTERNAL_get_rotation(this, out value);
                return value;
            }
            [MethodImpl(MethodImplOptions.AggressiveInlining)]
            set { INTERNAL_set_rotation(this, ref value); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_get_rotation(Transform self, out Quaternion value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_set_rotation(Transform self, ref Quaternion value);

        public Quaternion localRotation
        {
            [MethodImpl(MethodImplOptions.AggressiveInlining)]
            get
            {
                Quaternion value;
                INTERNAL_get_localRotation(this, out value);
                return value;
            }
            [MethodImpl(MethodImplOptions.AggressiveInlining)]
            set { INTERNAL_set_localRotation(this, ref value); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_get_localRotation(Transform self, out Quaternion value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_set_localRotation(Transform self, ref Quaternion value);

        public Vector3 localScale
        {
            [MethodImpl(MethodImplOptions.AggressiveInlining)]
            get
            {
                Vector3 value;
                INTERNAL_get_localScale(this, out value);
                return value;
            }
            [MethodImpl(MethodImplOptions.AggressiveInlining)]
            set { INTERNAL_set_localScale(this, ref value); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_get_localScale(Transform self, out Vector3 value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_set_localScale(Transform self, ref Vector3 value);

        // Re-parenting through this setter keeps the world position, which a UI element rarely wants.
        public Transform parent
        {
            get { return parentInternal; }
            set
            {
                if (this is RectTransform)
                    Debug.LogWarning("The parent of a RectTransform is being set through the parent property, which keeps its world position, rotation and scale; use SetParent(parent, false) to keep its layout in the new parent", this);
                parentInternal = value;
            }
        }

        internal extern Transform parentInternal
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public void SetParent(Transform parent) { SetParent(parent, true); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void SetParent(Transform parent, bool worldPositionStays);

        public Matrix4x4 worldToLocalMatrix
        {
            get
            {
                Matrix4x4 value;
                INTERNAL_get_worldToLocalMatrix(this, out value);
                return value;
            }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_get_worldToLocalMatrix(Transform self, out Matrix4x4 value);

        public Matrix4x4 localToWorldMatrix
        {
            get
            {
                Matrix4x4 value;
                INTERNAL_get_localToWorldMatrix(this, out value);
                return value;
            }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_get_localToWorldMatrix(Transform self, out Matrix4x4 value);

        public void Translate(Vector3 translation) { Translate(translation, Space.Self); }

        public void Translate(Vector3 translation, Space relativeTo)
        {
            if (relativeTo == Space.World)
                position += translation;
            else
                position += TransformDirection(translation);
        }

        public void Translate(float x, float y, float z) { Translate(new Vector3(x, y, z), Space.Self); }

        public void Translate(float x, float y, float z, Space relativeTo) { Translate(new Vector3(x, y, z), relativeTo); }

        public void Translate(Vector3 translation, Transform relativeTo)
        {
            if (relativeTo)
                position += relativeTo.TransformDirection(translation);
            else
                position += translation;
        }

        public void Translate(float x, float y, float z, Transform relativeTo) { Translate(new Vector3(x, y, z), relativeTo); }

        public void Rotate(Vector3 eulerAngles) { Rotate(eulerAngles, Space.Self); }

        public void Rotate(Vector3 eulerAngles, Space relativeTo)
        {
            Quaternion q = Quaternion.Euler(eulerAngles.x, eulerAngles.y, eulerAngles.z);
            if (relativeTo == Space.Self)
                localRotation = localRotation * q;
            else
                rotation = rotation * ((Quaternion.Inverse(rotation) * q) * rotation);
        }

        public void Rotate(float xAngle, float yAngle, float zAngle) { Rotate(new Vector3(xAngle, yAngle, zAngle), Space.Self); }

        public void Rotate(float xAngle, float yAngle, float zAngle, Space relativeTo)
        {
            Rotate(new Vector3(xAngle, yAngle, zAngle), relativeTo);
        }

        public void Rotate(Vector3 axis, float angle) { Rotate(axis, angle, Space.Self); }

        public void Rotate(Vector3 axis, float angle, Space relativeTo)
        {
            float radians = DegreesToRadians(angle);
            if (relativeTo == Space.Self)
                RotateAroundInternal(transform.TransformDirection(axis), radians);
            else
                RotateAroundInternal(axis, radians);
        }

        public void RotateAround(Vector3 point, Vector3 axis, float angle)
        {
            Vector3 p = position;
            Quaternion q = Quaternion.AngleAxis(angle, axis);
            Vector3 d = q * (p - point);
            position = point + d;
            RotateAroundInternal(axis, DegreesToRadians(angle));
        }

        // The product is taken in double precision, then rounded back.
        static float DegreesToRadians(float degrees) { return (float)((double)degrees * (double)0.0174532924f); }

        internal void RotateAroundInternal(Vector3 axis, float angle) { INTERNAL_CALL_RotateAroundInternal(this, ref axis, angle); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_CALL_RotateAroundInternal(Transform self, ref Vector3 axis, float angle);

        public void LookAt(Transform target) { LookAt(target, Vector3.up); }

        public void LookAt(Transform target, Vector3 worldUp)
        {
            if (target)
                LookAt(target.position, worldUp);
        }

        public void LookAt(Vector3 worldPosition, Vector3 worldUp) { INTERNAL_CALL_LookAt(this, ref worldPosition, ref worldUp); }

        public void LookAt(Vector3 worldPosition)
        {
            Vector3 worldUp = Vector3.up;
            INTERNAL_CALL_LookAt(this, ref worldPosition, ref worldUp);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_CALL_LookAt(Transform self, ref Vector3 worldPosition, ref Vector3 worldUp);

        // Rotation only.
        public Vector3 TransformDirection(Vector3 v)
        {
            Vector3 value;
            INTERNAL_CALL_TransformDirection(this, ref v, out value);
            return value;
        }

        public Vector3 TransformDirection(float x, float y, float z) { return TransformDirection(new Vector3(x, y, z)); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_CALL_TransformDirection(Transform self, ref Vector3 v, out Vector3 value);

        // Rotation only.
        public Vector3 InverseTransformDirection(Vector3 v)
        {
            Vector3 value;
            INTERNAL_CALL_InverseTransformDirection(this, ref v, out value);
            return value;
        }

        public Vector3 InverseTransformDirection(float x, float y, float z) { return InverseTransformDirection(new Vector3(x, y, z)); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_CALL_InverseTransformDirection(Transform self, ref Vector3 v, out Vector3 value);

        // Rotation and scale.
        public Vector3 TransformVector(Vector3 v)
        {
            Vector3 value;
            INTERNAL_CALL_TransformVector(this, ref v, out value);
            return value;
        }

        public Vector3 TransformVector(float x, float y, float z) { return TransformVector(new Vector3(x, y, z)); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_CALL_TransformVector(Transform self, ref Vector3 v, out Vector3 value);

        // Rotation and scale.
        public Vector3 InverseTransformVector(Vector3 v)
        {
            Vector3 value;
            INTERNAL_CALL_InverseTransformVector(this, ref v, out value);
            return value;
        }

        public Vector3 InverseTransformVector(float x, float y, float z) { return InverseTransformVector(new Vector3(x, y, z)); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_CALL_InverseTransformVector(Transform self, ref Vector3 v, out Vector3 value);

        // Scale, rotation and position up the parent chain.
        public Vector3 TransformPoint(Vector3 v)
        {
            Vector3 value;
            INTERNAL_CALL_TransformPoint(this, ref v, out value);
            return value;
        }

        public Vector3 TransformPoint(float x, float y, float z) { return TransformPoint(new Vector3(x, y, z)); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_CALL_TransformPoint(Transform self, ref Vector3 v, out Vector3 value);

        // Scale, rotation and position up the parent chain.
        public Vector3 InverseTransformPoint(Vector3 v)
        {
            Vector3 value;
            INTERNAL_CALL_InverseTransformPoint(this, ref v, out value);
            return value;
        }

        public Vector3 InverseTransformPoint(float x, float y, float z) { return InverseTransformPoint(new Vector3(x, y, z)); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_CALL_InverseTransformPoint(Transform self, ref Vector3 v, out Vector3 value);

        // The topmost ancestor, itself without a parent.
        public extern Transform root
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public extern int childCount
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void DetachChildren();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void SetAsFirstSibling();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void SetAsLastSibling();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void SetSiblingIndex(int index);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern int GetSiblingIndex();

        // Names separated by "/"; ".." is the parent and a leading "/" starts at the root.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern Transform Find(string name);

        // An approximation of the world scale.
        public Vector3 lossyScale
        {
            get
            {
                Vector3 value;
                INTERNAL_get_lossyScale(this, out value);
                return value;
            }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_get_lossyScale(Transform self, out Vector3 value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern bool IsChildOf(Transform parent);

        public Transform FindChild(string name) { return Find(name); }

        public IEnumerator GetEnumerator() { return new Enumerator(this); }

        // Set by the engine when the transform changes; scripts clear it.
        public extern bool hasChanged
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        // For game code that follows many transforms (the game assembly sees these): an id under which
        // every later setting of hasChanged (a write here or to a parent, a reparenting) is reported
        // once to TakeWatchedChanges, until the id is taken; one id a transform, one unwatch a watch.
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal extern int INTERNAL_WatchChanges();

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void INTERNAL_UnwatchChanges(int id);

        // Fills ids with the ids reported since the last take, oldest first, and returns their number;
        // those that did not fit stay for the next take.
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern int INTERNAL_TakeWatchedChanges(int[] ids);

        // Radians, about a world axis through the position.
        public void RotateAround(Vector3 axis, float angle) { INTERNAL_CALL_RotateAround(this, ref axis, angle); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_CALL_RotateAround(Transform self, ref Vector3 axis, float angle);

        // Radians, about a local axis.
        public void RotateAroundLocal(Vector3 axis, float angle) { INTERNAL_CALL_RotateAroundLocal(this, ref axis, angle); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_CALL_RotateAroundLocal(Transform self, ref Vector3 axis, float angle);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern Transform GetChild(int index);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern int GetChildCount();

        // The count is read at each step, so children added or removed during a walk are seen.
        sealed class Enumerator : IEnumerator
        {
            Transform outer;
            int currentIndex = -1;

            internal Enumerator(Transform outer) { this.outer = outer; }

            public object Current { get { return outer.GetChild(currentIndex); } }

            public bool MoveNext()
            {
                int count = outer.childCount;
                return ++currentIndex < count;
            }

            public void Reset() { currentIndex = -1; }
        }
    }
}
