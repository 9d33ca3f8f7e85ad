// Setters that store a value only when it really changes and say so, so that components refresh
// (mark layout, vertices or material dirty) only on real changes.
using System.Collections.Generic;

namespace NorvoEngine.UI
{
    public static class PropertyChangeHelper
    {
        // Exact comparison of all four channels: a change of alpha alone is a change.
        public static bool SetColorIfChanged(ref Color current, Color newValue)
        {
            if (current.r == newValue.r && current.g == newValue.g && current.b == newValue.b && current.a == newValue.a)
                return false;
            current = newValue;
            return true;
        }

        public static bool SetValueIfChanged<T>(ref T current, T newValue) where T : struct
        {
            if (EqualityComparer<T>.Default.Equals(current, newValue))
                return false;
            current = newValue;
            return true;
        }

        // The type's own equality: for engine objects that compares the engine objects behind the references.
        public static bool SetReferenceIfChanged<T>(ref T current, T newValue) where T : class
        {
            if ((current == null && newValue == null) || (current != null && current.Equals(newValue)))
                return false;
            current = newValue;
            return true;
        }
    }
}
