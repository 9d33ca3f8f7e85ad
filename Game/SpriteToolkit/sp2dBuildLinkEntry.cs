using System;
using NorvoEngine;
using Object = NorvoEngine.Object;

namespace SpriteToolkit
{
    // A named link from a collection to another asset.
    [Serializable]
    public class sp2dBuildLinkEntry
    {
        public string name = "";
        public Object target;
        public int index = -1;

        public bool CompareTo(sp2dBuildLinkEntry other)
        {
            return name == other.name && target == other.target && index == other.index;
        }

        public void CopyFrom(sp2dBuildLinkEntry other)
        {
            name = other.name;
            target = other.target;
            index = other.index;
        }
    }
}
