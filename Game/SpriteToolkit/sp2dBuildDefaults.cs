using System;
using NorvoEngine;

namespace SpriteToolkit
{
    // Defaults a collection's new sprites start from.
    [Serializable]
    public class sp2dBuildDefaults
    {
        public Vector3 scale = new Vector3(1, 1, 1);
        public int anchor = 4;
    }
}
