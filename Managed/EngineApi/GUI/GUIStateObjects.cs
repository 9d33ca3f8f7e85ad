using System;
using System.Collections.Generic;

namespace NorvoEngine
{
    // Per-control state objects of the immediate-mode GUI, by control id.
    internal class GUIStateObjects
    {
        static Dictionary<int, object> s_StateCache = new Dictionary<int, object>();

        // The stored object when it is exactly of type t; otherwise a new one replaces it.
        internal static object GetStateObject(Type t, int controlID)
        {
            object instance;
            if (s_StateCache.TryGetValue(controlID, out instance) && instance != null && instance.GetType() == t)
                return instance;
            instance = Activator.CreateInstance(t);
            s_StateCache[controlID] = instance;
            return instance;
        }

        // Null when nothing is stored for the id or the stored object is not a t.
        internal static object QueryStateObject(Type t, int controlID)
        {
            object instance;
            if (!s_StateCache.TryGetValue(controlID, out instance))
                return null;
            return t.IsInstanceOfType(instance) ? instance : null;
        }
    }
}
