using System;

namespace SpriteToolkit
{
    // Added to the pen advance between the code points first and second (font units).
    [Serializable]
    public class sp2dFontKerningPair
    {
        public int first;
        public int second;
        public float amount;
    }
}
