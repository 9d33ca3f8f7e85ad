using System;
using Object = NorvoEngine.Object;

namespace SpriteToolkit
{
    // A named reference among a collection's build records; the game itself never builds from it.
    [Serializable]
    public class sp2dBuildNameEntry
    {
        public string name = "";
        public Object target;
    }
}
