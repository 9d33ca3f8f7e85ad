using NorvoEngine;
using SpriteToolkit;

namespace Flow
{
    // Builds every sprite of the loaded scene once, so that the first frame a screen shows does not.
    public static class ScenePreparation
    {
        // Answers how many sprites were built.
        public static int PrepareSprites()
        {
            Object[] sprites = Object.FindObjectsOfType(typeof(sp2dBaseSprite));
            foreach (Object found in sprites)
                ((sp2dBaseSprite)found).ForceRebuild();
            return sprites.Length;
        }
    }
}
