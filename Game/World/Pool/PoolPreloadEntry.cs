using System;
using NorvoEngine;

namespace World
{
    // How many instances of a prefab the pool creates up front.
    [Serializable]
    public class PoolPreloadEntry
    {
        public GameObject prefab;
        public int count;
    }
}
