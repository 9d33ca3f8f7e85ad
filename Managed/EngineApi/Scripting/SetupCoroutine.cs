using System;
using System.Reflection;

namespace NorvoEngine
{
    // Calls a script method by name for the engine when it cannot pass the argument itself.
    internal sealed class SetupCoroutine
    {
        const BindingFlags kInstanceFlags = BindingFlags.InvokeMethod | BindingFlags.Public | BindingFlags.NonPublic |
                                            BindingFlags.Instance;
        const BindingFlags kStaticFlags = BindingFlags.InvokeMethod | BindingFlags.Public | BindingFlags.NonPublic |
                                          BindingFlags.Static;

        // A null argument calls the method without parameters.
        public static object InvokeMember(object behaviour, string name, object variable)
        {
            object[] args = variable == null ? null : new object[] { variable };
            return behaviour.GetType().InvokeMember(name, kInstanceFlags, null, behaviour, args, null, null, null);
        }

        public static object InvokeStatic(Type klass, string name, object variable)
        {
            object[] args = variable == null ? null : new object[] { variable };
            return klass.InvokeMember(name, kStaticFlags, null, null, args, null, null, null);
        }
    }
}
