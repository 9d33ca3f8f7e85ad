// A data-only script object without a game object. Made by CreateInstance; one made with `new` is
// warned about and still gets its native object from the constructor.
using System;
using System.Runtime.CompilerServices;

namespace NorvoEngine
{
    public class ScriptableObject : Object
    {
        public ScriptableObject() { Internal_CreateScriptableObject(this); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void Internal_CreateScriptableObject(ScriptableObject self);

        // Only checks that the native object still exists: the player keeps no dirty state.
        public void SetDirty() { INTERNAL_CALL_SetDirty(this); }
        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern void INTERNAL_CALL_SetDirty(ScriptableObject self);

        // Null, with the reason logged, when no script class of that name derives from ScriptableObject.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern ScriptableObject CreateInstance(string className);
        public static ScriptableObject CreateInstance(Type type) { return CreateInstanceFromType(type); }
        public static T CreateInstance<T>() where T : ScriptableObject { return (T)CreateInstance(typeof(T)); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        static extern ScriptableObject CreateInstanceFromType(Type type);
    }
}
