// The root of every managed engine object: a wrapper of one native object. The engine writes both
// fields when it connects the wrapper; a wrapper whose native object is gone compares equal to null.
using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace NorvoEngine
{
    [StructLayout(LayoutKind.Sequential)]
    public class Object
    {
        // The two words of the reference data, read by native code at the offsets the runtime gives them.
        internal int m_InstanceID;
        internal IntPtr m_CachedPtr;

        public Object() { }

        public override bool Equals(object o) { return CompareBaseObjects(this, o as Object); }

        public override int GetHashCode() { return m_InstanceID; }

        public int GetInstanceID() { return m_InstanceID; }

        // A wrapper still holding its native pointer is alive (the engine clears the pointer when the
        // object goes, and answers the same way): only the other cases cost a call into the engine.
        // These tests run many times a frame in every script; the runtime inlines small methods only
        // when they call nothing, hence the hints. The pointer is read as a pointer: the runtime
        // inlines that read, but not IntPtr's comparison operators, which are a real call each.
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        static bool CompareBaseObjects(Object lhs, Object rhs)
        {
            bool lhsAlive = HoldsNativeObject(lhs), rhsAlive = HoldsNativeObject(rhs);
            if (lhsAlive && rhsAlive)
                return lhs.m_InstanceID == rhs.m_InstanceID;
            if ((lhsAlive && (object)rhs == null) || (rhsAlive && (object)lhs == null))
                return false;
            // Two unset references (a field never assigned tested against null) need no engine either.
            if ((object)lhs == null && (object)rhs == null)
                return true;
            return CompareBaseObjectsInternal(lhs, rhs);
        }

        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        static unsafe bool HoldsNativeObject(Object o)
        {
            return (object)o != null && o.m_CachedPtr.ToPointer() != null;
        }

        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        public static unsafe implicit operator bool(Object exists)
        {
            if ((object)exists == null)
                return false;
            if (exists.m_CachedPtr.ToPointer() != null)
                return true;
            return !CompareBaseObjectsInternal(exists, null);
        }

        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        public static bool operator ==(Object x, Object y) { return CompareBaseObjects(x, y); }

        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        public static bool operator !=(Object x, Object y) { return !CompareBaseObjects(x, y); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern bool CompareBaseObjectsInternal(Object lhs, Object rhs);

        public static Object Instantiate(Object original, Vector3 position, Quaternion rotation)
        {
            CheckNullArgument(original, "The object you want to instantiate is null.");
            return Internal_InstantiateSingle(original, position, rotation);
        }

        public static Object Instantiate(Object original)
        {
            CheckNullArgument(original, "The object you want to instantiate is null.");
            return Internal_CloneSingle(original);
        }

        static void CheckNullArgument(object arg, string message)
        {
            if (arg == null)
                throw new ArgumentException(message);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern Object Internal_CloneSingle(Object data);

        static Object Internal_InstantiateSingle(Object data, Vector3 pos, Quaternion rot)
        {
            return INTERNAL_CALL_Internal_InstantiateSingle(data, ref pos, ref rot);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern Object INTERNAL_CALL_Internal_InstantiateSingle(Object data, ref Vector3 pos, ref Quaternion rot);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Destroy(Object obj, float t);

        public static void Destroy(Object obj) { Destroy(obj, 0.0f); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void DestroyImmediate(Object obj, bool allowDestroyingAssets);

        public static void DestroyImmediate(Object obj) { DestroyImmediate(obj, false); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern Object[] FindObjectsOfType(Type type);

        public static T[] FindObjectsOfType<T>() where T : Object
        {
            Object[] found = FindObjectsOfType(typeof(T));
            T[] typed = new T[found.Length];
            for (int i = 0; i < found.Length; ++i)
                typed[i] = (T)found[i];
            return typed;
        }

        public static Object FindObjectOfType(Type type)
        {
            Object[] found = FindObjectsOfType(type);
            return found.Length > 0 ? found[0] : null;
        }

        public static T FindObjectOfType<T>() where T : Object { return (T)FindObjectOfType(typeof(T)); }

        // Assets and hidden objects included.
        public static Object[] FindObjectsOfTypeAll(Type type) { return Resources.FindObjectsOfTypeAll(type); }

        public extern string name
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        // Keeps the object, and what it references, through replacing scene loads; null or destroyed
        // objects are ignored.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void DontDestroyOnLoad(Object target);

        public extern HideFlags hideFlags
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void DestroyObject(Object obj, float t);

        public static void DestroyObject(Object obj) { DestroyObject(obj, 0.0f); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern Object[] FindSceneObjectsOfType(Type type);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern Object[] FindObjectsOfTypeIncludingAssets(Type type);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public override extern string ToString();
    }

    // The four hide-flag bits of an engine object.
    [Flags]
    public enum HideFlags
    {
        None = 0,
        HideInHierarchy = 1,
        HideInInspector = 2,
        DontSave = 4,
        NotEditable = 8,
        HideAndDontSave = 13,
    }
}
