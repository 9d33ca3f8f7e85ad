using System;
using NorvoEngine;
using Object = NorvoEngine.Object;

namespace SpriteToolkit
{
    // One platform variant a collection is built for.
    [Serializable]
    public class sp2dBuildPlatformEntry
    {
        public string name = "";
        public Object spriteCollection;

        public bool IsValid() { return name.Length > 0 && spriteCollection; }

        public void CopyFrom(sp2dBuildPlatformEntry other)
        {
            name = other.name;
            spriteCollection = other.spriteCollection;
        }
    }
}
