using System.Collections.Generic;
using NorvoEngine;
using Object = NorvoEngine.Object;

namespace Flow
{
    // Compares engine objects by instance id, in managed code. The engine's own equality asks the engine
    // on every comparison, which made each lookup of the audio manager's tables a native call; a
    // destroyed object keeps its id, so it still finds its entries.
    public sealed class EngineObjectIdentity<T> : IEqualityComparer<T> where T : Object
    {
        public static readonly EngineObjectIdentity<T> Instance = new EngineObjectIdentity<T>();

        public bool Equals(T x, T y)
        {
            if (ReferenceEquals(x, y))
                return true;
            if (ReferenceEquals(x, null) || ReferenceEquals(y, null))
                return false;
            return x.GetInstanceID() == y.GetInstanceID();
        }

        public int GetHashCode(T item) { return ReferenceEquals(item, null) ? 0 : item.GetInstanceID(); }

        // The index of the last entry that is the item, or -1: removals of the newest entry cost one step.
        public static int LastIndexIn(List<T> list, T item)
        {
            for (int i = list.Count - 1; i >= 0; --i)
                if (Instance.Equals(list[i], item))
                    return i;
            return -1;
        }

        public static bool RemoveLast(List<T> list, T item)
        {
            int index = LastIndexIn(list, item);
            if (index < 0)
                return false;
            list.RemoveAt(index);
            return true;
        }
    }
}
