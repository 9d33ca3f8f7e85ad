using NorvoEngine;

namespace SpriteToolkit
{
    // Wraps an asset in the resources folder so that it is loaded only when it is asked for.
    public class sp2dResourceAsset : ScriptableObject
    {
        public Object objectReference;
    }
}
