// Lists shared by the whole UI system, one pool per element type: a list comes back empty, whatever it
// held when it was released. Take and release on every path; main thread only.
using System.Collections.Generic;

namespace NorvoEngine.UI
{
    public static class SharedListPool<T>
    {
        static readonly RecyclingPool<List<T>> s_Pool = new RecyclingPool<List<T>>(null, list => list.Clear());

        public static List<T> Get() { return s_Pool.Get(); }

        public static void Release(List<T> list) { s_Pool.Release(list); }
    }
}
