// A minimal stand-in for the engine's object model, used by the native tests of the scripting bridge:
// the engine's Object layout and its exception class.
using System;
using System.Runtime.InteropServices;

namespace NorvoEngine
{
    public class NorvoException : Exception
    {
        public NorvoException() { }
        public NorvoException(string message) : base(message) { }
    }

    [StructLayout(LayoutKind.Sequential)]
    public class Object
    {
        internal int m_InstanceID;
        internal IntPtr m_CachedPtr;

        public int GetInstanceID() { return m_InstanceID; }
    }

    public class Component : Object { }
    public class Behaviour : Component { }
    public class MonoBehaviour : Behaviour { }
    public class Transform : Component { }
    public class GameObject : Object { }
}
