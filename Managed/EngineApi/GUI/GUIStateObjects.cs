using System;
using System.Collections.Generic;

namespace NorvoEngine
{
    // Per-control state objects of the immediate-mode GUI, by control id.
    internal class ControlStateObjects
    {
        static Dictionary<int, object> s_StateCache = new Dictionary<int, object>();

        // The stored object when it is exactly of type t; otherwise a new one replaces it.
        internal static object GetOrCreateStateObject(Type t, int controlID)
        {
            object instance;
            if (s_StateCache.TryGetValue(controlID, out instance) && instance != null && instance.GetType() == t)
                return instance;
            instance = Activator.CreateInstance(t);
            s_StateCache[controlID] = instance;
            return instance;
        }

        // Raises KeyNotFoundException for an id with nothing stored.
        internal static object FindStateObject(Type t, int controlID)
        {
            object instance = s_StateCache[controlID];
            return t.IsInstanceOfType(instance) ? instance : null;
        }
    }
}
