using System;

namespace SpriteToolkit
{
    // One asset platform the toolkit knows: its name and how much larger its pixels are drawn.
    [Serializable]
    public class sp2dAssetPlatform
    {
        public string name = "";
        public float scale = 1.0f;

        public sp2dAssetPlatform(string name, float scale)
        {
            this.name = name;
            this.scale = scale;
        }
    }
}
